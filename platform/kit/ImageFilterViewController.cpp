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

// The constructor is protected, which std::make_shared cannot reach, so a local subclass with a
// public constructor is built instead. The screen has to live in a shared pointer because loadView
// takes a weak pointer to it for the button handlers.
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

// Loads the source on first use and keeps it until setWholeCardMode clears it, after which the
// next call loads again for the new mode. The returned reference is to the member, so it shows
// whatever is loaded later.
const gfx::Image& ImageFilterViewController::sourceImage()
{
    if (m_source.isNull()) {
        if (!m_wholeCardMode)
            m_source = gfx::Image::fromFile(layerPicturePath());
        // A missing or unreadable layer picture falls back to the card side.
        if (m_source.isNull())
            m_source = m_cardPicture;
        // The result is made together with the source, so m_filtered matches the current selection
        // even if no filter was ever tapped.
        m_filtered = ImageFilter::all()[m_selected].apply(m_source);
    }
    return m_source;
}

// An index past the last filter is ignored and the selection stays. This also works before the
// view is loaded: showFiltered then finds no preview and no buttons, and loadView later shows the
// stored choice.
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
    // Called for its side effect: if the source was not loaded yet, or was cleared by a mode
    // change, this fills m_filtered before it is handed over.
    sourceImage();
    // The screen goes away first, so a delegate that presents something next
    // presents it from the screen underneath.
    dismiss(true);
    auto delegate = m_delegate.lock();
    if (!delegate)
        return;
    // Layer settings mode makes no difference here; it reports a layer result like the plain layer
    // mode.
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

// Takes the cell size from the first thumbnail's bounds, so layOutForSize must have run before.
// One size serves the whole strip because the cells are equal.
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
    root->setBackgroundColor(gfx::Color::black());
    // The handlers hold the screen weakly: the screen owns its buttons, and a strong pointer in
    // their handlers would keep it alive through itself.
    std::weak_ptr<ImageFilterViewController> weak = sharedAs<ImageFilterViewController>();

    m_title = ui::Label::create({});
    // Whole-card mode wins when both modes are on. The title is set just here, so the modes have
    // to be chosen before the view loads.
    m_title->setText(m_wholeCardMode ? "Card Effects" : m_layerSettingsMode ? "Layer Settings Effects" : "Layer Effects");
    m_title->setTextColor(gfx::Color::white());
    m_title->setTextAlignment(gfx::TextAlignment::Center);
    root->addSubview(m_title);

    auto makeButton = [](const std::string& text) {
        auto button = ui::Button::create(ui::ButtonType::System, {});
        button->setTitle(text);
        button->setTitleColor(gfx::Color::white());
        return button;
    };
    m_cancelButton = makeButton("Cancel");
    m_cancelButton->addTarget(this, ui::ControlEvent::TouchUpInside, [weak](auto&) {
        if (auto self = weak.lock())
            self->cancel();
    });
    m_doneButton = makeButton("Done");
    m_doneButton->addTarget(this, ui::ControlEvent::TouchUpInside, [weak](auto&) {
        if (auto self = weak.lock())
            self->done();
    });
    root->addSubview(m_cancelButton);
    root->addSubview(m_doneButton);

    m_preview = ui::ImageView::create({});
    m_preview->setContentMode(ui::ContentMode::ScaleAspectFit);
    root->addSubview(m_preview);

    // Both lists are rebuilt in filter order, so index i means the same filter in the buttons, the
    // thumbnails and ImageFilter::all().
    m_filterButtons.clear();
    m_filterThumbnails.clear();
    auto filters = ImageFilter::all();
    for (size_t i = 0; i < filters.size(); ++i) {
        auto thumbnail = ui::ImageView::create({});
        thumbnail->setContentMode(ui::ContentMode::ScaleAspectFit);
        thumbnail->setUserInteractionEnabled(false);
        root->addSubview(thumbnail);
        m_filterThumbnails.push_back(thumbnail);

        auto button = makeButton(filters[i].name);
        button->titleLabel()->setFont(gfx::Font::systemFont(13));
        button->setTitleColor(kChosenColor, ui::ControlState::Selected);
        button->setContentVerticalAlignment(ui::ContentVerticalAlignment::Bottom);
        button->setContentEdgeInsets({ 0, 4, 6, 4 });
        button->addTarget(this, ui::ControlEvent::TouchUpInside, [weak, i](auto&) {
            if (auto self = weak.lock())
                self->selectFilter(i);
        });
        // Added after its thumbnail, the button lies over it and covers the whole cell, so a tap
        // on the picture also picks the filter.
        root->addSubview(button);
        m_filterButtons.push_back(button);
    }
    setView(root);
    // Layout comes first because showThumbnails reads the cell size; the source comes before
    // showFiltered, which displays the m_filtered made with it.
    layOutForSize(screen.size);
    sourceImage();
    showThumbnails();
    showFiltered();
}

void ImageFilterViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    // A turned window gives the screen its new shape: the strip takes the
    // new width and its thumbnails are made again for the new cells.
    auto size = view()->bounds().size;
    // Before the first layout the optional is empty and equals no size, so that pass goes through.
    if (m_laidOutSize == size)
        return;
    // Read before layOutForSize overwrites it. A change of height alone moves the strip but leaves
    // the cell size as it was, so the thumbnails are kept.
    auto cellBefore = m_filterThumbnails.empty() ? gfx::Size {} : m_filterThumbnails.front()->bounds().size;
    layOutForSize(size);
    if (!m_filterThumbnails.empty() && m_filterThumbnails.front()->bounds().size != cellBefore)
        showThumbnails();
}

void ImageFilterViewController::layOutForSize(gfx::Size size)
{
    m_laidOutSize = size;
    // The bars keep out of a notched screen's top and its home indicator's band.
    auto safe = ui::Screen::main().safeAreaInsets();
    double top = std::max(20.0, safe.top);
    // The 80 left free on either side is a button's 8 margin plus its 72 width, so the title never
    // runs under Cancel or Done.
    m_title->setFrame(gfx::Rect(80, top, size.width - 160, 44));
    m_cancelButton->setFrame(gfx::Rect(8, top, 72, 44));
    m_doneButton->setFrame(gfx::Rect(size.width - 80, top, 72, 44));

    // The filters as a strip of cells, each the picture through that filter
    // above its name: one row where eight cells have room, else two rows of
    // four, inset from the screen's sides.
    size_t count = m_filterButtons.size();
    constexpr double kMargin = 8, kCellHeight = 84, kThumbnailHeight = 56, kNarrowestCell = 84;
    double usable = size.width - 2 * kMargin;
    // With eight filters, a width of 400 leaves 384 usable, 48 a cell, which is under 84: four
    // columns of 96 in two rows. A width of 800 gives 98 a cell and a single row. An odd count
    // rounds up, so the first row is the fuller one. At least one filter is needed, as the next
    // line divides by the columns.
    size_t columns = usable / double(count) >= kNarrowestCell ? count : (count + 1) / 2;
    size_t rows = (count + columns - 1) / columns;
    double cellWidth = usable / double(columns);
    // Worked up from the bottom: height 800, no bottom inset and two rows give 800 - 8 - 168 =
    // 624. With top at 20 the preview then runs from 72 to 608, 16 above the strip.
    double stripTop = size.height - safe.bottom - 8 - double(rows) * kCellHeight;
    m_preview->setFrame(gfx::Rect(0, top + 52, size.width, stripTop - 16 - (top + 52)));
    for (size_t i = 0; i < count; ++i) {
        gfx::Rect cell(kMargin + double(i % columns) * cellWidth, stripTop + double(i / columns) * kCellHeight, cellWidth, kCellHeight);
        // The picture takes 4 to 52 of the cell's 84 height, leaving the rest for the name, which
        // the button aligns to its bottom.
        m_filterThumbnails[i]->setFrame(gfx::Rect(cell.minX() + 6, cell.minY() + 4, cell.width() - 12, kThumbnailHeight - 8));
        m_filterButtons[i]->setFrame(cell);
    }
}

}
