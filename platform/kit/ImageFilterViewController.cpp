// The full-screen filter screen: a picture, filter thumbnails, Done and Cancel.
#include "platform/kit/ImageFilterViewController.h"

#include "platform/base/FileManager.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace kit {

namespace {

// The chosen filter's name and the frame round its picture.
const gfx::Color kChosenColor = gfx::Color::rgb8(0xFF, 0xCC, 0x00);

}

std::shared_ptr<ImageFilterViewController> ImageFilterViewController::create(gfx::Image picture)
{
    struct Made : ImageFilterViewController {
        explicit Made(gfx::Image p) : ImageFilterViewController(std::move(p)) { }
    };
    return std::make_shared<Made>(std::move(picture));
}

ImageFilterViewController::ImageFilterViewController(gfx::Image picture)
    : m_cardPicture(std::move(picture))
{
    setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
}

std::filesystem::path ImageFilterViewController::layerPicturePath()
{
    return std::filesystem::path(base::FileManager::defaultManager().documentsDirectory()) / "layerPreview.png";
}

const gfx::Image& ImageFilterViewController::sourceImage()
{
    if (m_source.isNull()) {
        if (!m_wholeCardMode)
            m_source = gfx::Image::fromFile(layerPicturePath());
        // A missing or unreadable layer picture falls back to the card side.
        if (m_source.isNull())
            m_source = m_cardPicture;
        m_filtered = ImageFilter::all()[m_selected].apply(m_source);
    }
    return m_source;
}

void ImageFilterViewController::selectFilter(size_t index)
{
    if (index >= ImageFilter::all().size())
        return;
    m_selected = index;
    m_filtered = ImageFilter::all()[index].apply(sourceImage());
    showFiltered();
}

void ImageFilterViewController::done()
{
    sourceImage();
    // The screen goes away first, so a delegate that presents something next
    // presents it from the screen underneath.
    dismiss(true);
    auto delegate = m_delegate.lock();
    if (!delegate)
        return;
    if (m_wholeCardMode)
        delegate->imageFilterDidFinish(m_filtered);
    else
        delegate->imageFilterDidFinishLayer(m_filtered);
}

void ImageFilterViewController::cancel()
{
    dismiss(true);
    if (auto delegate = m_delegate.lock())
        delegate->imageFilterDidCancel();
}

void ImageFilterViewController::showFiltered()
{
    if (m_preview)
        m_preview->setImage(m_filtered);
    for (size_t i = 0; i < m_filterButtons.size(); ++i) {
        bool chosen = i == m_selected;
        m_filterButtons[i]->setSelected(chosen);
        if (i < m_filterThumbnails.size()) {
            m_filterThumbnails[i]->layer()->setBorderWidth(chosen ? 2 : 0);
            m_filterThumbnails[i]->layer()->setBorderColor(kChosenColor);
        }
    }
}

void ImageFilterViewController::showThumbnails()
{
    if (m_filterThumbnails.empty())
        return;
    // Each filter is run on a picture only as large as its cell shows it.
    auto cell = m_filterThumbnails.front()->bounds().size;
    double scale = ui::Screen::main().scale();
    auto small = sourceImage().isNull() ? gfx::Image {} : sourceImage().aspectFitted(cell, scale);
    auto filters = ImageFilter::all();
    for (size_t i = 0; i < m_filterThumbnails.size() && i < filters.size(); ++i)
        m_filterThumbnails[i]->setImage(small.isNull() ? small : filters[i].apply(small));
}

void ImageFilterViewController::loadView()
{
    gfx::Rect screen = ui::Screen::main().bounds();
    auto root = ui::View::create(screen);
    // The bars keep out of a notched screen's top and its home indicator's band.
    auto safe = ui::Screen::main().safeAreaInsets();
    double top = std::max(20.0, safe.top);
    root->setBackgroundColor(gfx::Color::black());
    std::weak_ptr<ImageFilterViewController> weak = sharedAs<ImageFilterViewController>();

    auto title = ui::Label::create(gfx::Rect(80, top, screen.width() - 160, 44));
    title->setText(m_wholeCardMode ? "Card Effects" : m_layerSettingsMode ? "Layer Settings Effects" : "Layer Effects");
    title->setTextColor(gfx::Color::white());
    title->setTextAlignment(gfx::TextAlignment::Center);
    root->addSubview(title);

    auto makeButton = [](const std::string& text, gfx::Rect frame) {
        auto button = ui::Button::create(ui::ButtonType::System, frame);
        button->setTitle(text);
        button->setTitleColor(gfx::Color::white());
        return button;
    };
    auto cancelButton = makeButton("Cancel", gfx::Rect(8, top, 72, 44));
    cancelButton->addTarget(this, ui::ControlEvent::TouchUpInside, [weak](auto&) {
        if (auto self = weak.lock())
            self->cancel();
    });
    auto doneButton = makeButton("Done", gfx::Rect(screen.width() - 80, top, 72, 44));
    doneButton->addTarget(this, ui::ControlEvent::TouchUpInside, [weak](auto&) {
        if (auto self = weak.lock())
            self->done();
    });
    root->addSubview(cancelButton);
    root->addSubview(doneButton);

    // The filters as a strip of cells, each the picture through that filter
    // above its name: one row where eight cells have room, else two rows of
    // four, inset from the screen's sides.
    auto filters = ImageFilter::all();
    constexpr double kMargin = 8, kCellHeight = 84, kThumbnailHeight = 56, kNarrowestCell = 84;
    double usable = screen.width() - 2 * kMargin;
    size_t columns = usable / double(filters.size()) >= kNarrowestCell ? filters.size() : (filters.size() + 1) / 2;
    size_t rows = (filters.size() + columns - 1) / columns;
    double cellWidth = usable / double(columns);
    double stripTop = screen.height() - safe.bottom - 8 - double(rows) * kCellHeight;
    m_preview = ui::ImageView::create(gfx::Rect(0, top + 52, screen.width(), stripTop - 16 - (top + 52)));
    m_preview->setContentMode(ui::ContentMode::ScaleAspectFit);
    root->addSubview(m_preview);

    m_filterButtons.clear();
    m_filterThumbnails.clear();
    for (size_t i = 0; i < filters.size(); ++i) {
        gfx::Rect cell(kMargin + double(i % columns) * cellWidth, stripTop + double(i / columns) * kCellHeight, cellWidth, kCellHeight);
        auto thumbnail = ui::ImageView::create(gfx::Rect(cell.minX() + 6, cell.minY() + 4, cell.width() - 12, kThumbnailHeight - 8));
        thumbnail->setContentMode(ui::ContentMode::ScaleAspectFit);
        thumbnail->setUserInteractionEnabled(false);
        root->addSubview(thumbnail);
        m_filterThumbnails.push_back(thumbnail);

        auto button = makeButton(filters[i].name, cell);
        button->titleLabel()->setFont(gfx::Font::systemFont(13));
        button->setTitleColor(kChosenColor, ui::ControlState::Selected);
        button->setContentVerticalAlignment(ui::ContentVerticalAlignment::Bottom);
        button->setContentEdgeInsets({ 0, 4, 6, 4 });
        button->addTarget(this, ui::ControlEvent::TouchUpInside, [weak, i](auto&) {
            if (auto self = weak.lock())
                self->selectFilter(i);
        });
        root->addSubview(button);
        m_filterButtons.push_back(button);
    }
    setView(root);
    sourceImage();
    showThumbnails();
    showFiltered();
}

}
