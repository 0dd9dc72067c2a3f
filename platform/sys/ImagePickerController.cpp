// The image picker: a grid of the photo library folder's pictures to choose from.
#include "platform/sys/ImagePickerController.h"

#include "platform/gfx/Font.h"
#include "platform/sys/UserDirectories.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace sys {

namespace {

// Builds a four-column grid of thumbnails from the source type's folders and reports the tapped
// picture or the cancellation. loadView calls loadAssets and then makes one button per asset;
// m_assets, m_thumbnails and m_buttons share one index, which a button's handler captures and pick
// uses to find the file. The source type has to be set before the view loads, because the folders
// are read then. Without a live delegate the picker dismisses itself.
constexpr double kBarHeight = 56;
constexpr int kColumns = 4;
constexpr double kSpacing = 2;
// Decoding is done up front on the main thread; a Pictures folder of
// thousands of photos shows its newest ones.
constexpr size_t kMaximumPictures = 120;

}

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController& picker)
{
    picker.dismiss(true);
}

std::shared_ptr<ImagePickerController> ImagePickerController::create()
{
    return std::make_shared<ImagePickerController>();
}

ImagePickerController::ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type)
{
    return type != ImagePickerSourceType::Camera;
}

std::vector<std::filesystem::path> ImagePickerController::folders() const
{
    switch (m_sourceType) {
    case ImagePickerSourceType::PhotoLibrary:
        return { PhotoLibrary::shared().folder(), UserDirectories::pictures() };
    case ImagePickerSourceType::SavedPhotosAlbum:
        return { PhotoLibrary::shared().folder() };
    case ImagePickerSourceType::Camera:
        // Camera yields no folders, so loadAssets finds nothing and loadView shows the note
        // instead of a grid.
        break;
    }
    return {};
}

void ImagePickerController::loadAssets()
{
    m_assets.clear();
    m_thumbnails.clear();
    std::vector<PhotoAsset> found;
    for (auto& folder : folders()) {
        auto assets = PhotoLibrary::assetsInFolder(folder);
        // Each folder's list goes in reversed. The sort below is stable, so pictures with equal
        // creation dates keep this order, the first folder's ahead of the second's.
        found.insert(found.end(), assets.rbegin(), assets.rend());
    }
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.creationDate > b.creationDate; });
    for (auto& asset : found) {
        // The limit counts decoded pictures, not files tried: if the 10 newest of 150 files do not
        // decode, the loop reads on to the 130th file before it has 120.
        if (m_assets.size() == kMaximumPictures)
            break;
        // Pictures that do not decode are left out rather than shown blank.
        auto image = gfx::Image::fromFile(asset.path);
        if (!image)
            continue;
        // Both lists grow together so that one index fits both. Only the small thumbnail is kept;
        // the full image is released at the end of the pass.
        m_assets.push_back(asset);
        m_thumbnails.push_back(image.aspectFilled({ 160, 160 }, 1));
    }
}

void ImagePickerController::loadView()
{
    auto root = ui::View::create(ui::Screen::main().bounds());
    root->setBackgroundColor(gfx::Color::white());

    m_title = ui::Label::create();
    m_title->setFont(gfx::Font::boldSystemFont(17));
    m_title->setTextAlignment(gfx::TextAlignment::Center);
    m_title->setText(m_sourceType == ImagePickerSourceType::SavedPhotosAlbum ? "Ornivel" : "Photos");
    root->addSubview(m_title);

    // The handlers hold the controller weakly. It owns the buttons, so a strong capture would form
    // a cycle and keep the picker alive after its dismissal.
    auto weak = std::weak_ptr(sharedAs<ImagePickerController>());
    m_cancel = ui::Button::create(ui::ButtonType::System);
    m_cancel->setTitle(std::string("Cancel"));
    m_cancel->addTarget(this, ui::ControlEvent::TouchUpInside, [weak](auto&) {
        if (auto self = weak.lock())
            self->cancel();
    });
    root->addSubview(m_cancel);

    m_grid = ui::ScrollView::create();
    root->addSubview(m_grid);

    // Has to run before the loop, which takes its count from m_assets and its pictures from
    // m_thumbnails.
    loadAssets();
    for (size_t index = 0; index < m_assets.size(); ++index) {
        auto button = ui::Button::create(ui::ButtonType::Custom);
        button->setBackgroundImage(m_thumbnails[index]);
        button->addTarget(this, ui::ControlEvent::TouchUpInside, [weak, index](auto&) {
            if (auto self = weak.lock())
                self->pick(index);
        });
        m_grid->addSubview(button);
        m_buttons.push_back(button);
    }

    m_emptyNote = ui::Label::create();
    m_emptyNote->setTextAlignment(gfx::TextAlignment::Center);
    m_emptyNote->setNumberOfLines(0);
    m_emptyNote->setTextColor(gfx::Color::gray());
    // Camera is tested first because its asset list is empty too and would otherwise read "No
    // photos".
    if (m_sourceType == ImagePickerSourceType::Camera)
        m_emptyNote->setText("No camera is available.");
    else if (m_assets.empty())
        m_emptyNote->setText("No photos");
    m_emptyNote->setHidden(!m_assets.empty() && m_sourceType != ImagePickerSourceType::Camera);
    root->addSubview(m_emptyNote);
    setView(root);
}

void ImagePickerController::viewDidLayoutSubviews()
{
    auto root = viewIfLoaded();
    // The labels, the button and the grid are created in loadView, so without a view there is
    // nothing to place.
    if (!root)
        return;
    auto bounds = root->bounds();
    double top = root->safeAreaInsets().top;
    m_title->setFrame({ 80, top, bounds.width() - 160, kBarHeight });
    m_cancel->setFrame({ bounds.width() - 88, top + 8, 80, kBarHeight - 16 });
    m_grid->setFrame({ 0, top + kBarHeight, bounds.width(), bounds.height() - top - kBarHeight });
    m_emptyNote->setFrame({ 20, bounds.height() / 2 - 30, bounds.width() - 40, 60 });
    // Four cells share the width left by three gaps: at width 406, side is (406 - 6) / 4 = 100.
    // Index 5 is then column 1, row 1, at x = 102, y = 102.
    double side = (bounds.width() - kSpacing * (kColumns - 1)) / kColumns;
    for (size_t index = 0; index < m_buttons.size(); ++index) {
        double x = static_cast<double>(index % kColumns) * (side + kSpacing);
        double y = static_cast<double>(index / kColumns) * (side + kSpacing);
        m_buttons[index]->setFrame({ x, y, side, side });
    }
    // Rounds up so that a partly filled last row can be scrolled to: 9 buttons give (9 + 3) / 4 =
    // 3 rows, and 0 buttons give 0.
    size_t rows = (m_buttons.size() + kColumns - 1) / kColumns;
    m_grid->setContentSize({ bounds.width(), static_cast<double>(rows) * (side + kSpacing) });
}

std::shared_ptr<ui::Button> ImagePickerController::buttonForAsset(size_t index) const
{
    return index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void ImagePickerController::pick(size_t index)
{
    if (index >= m_assets.size())
        return;
    ImagePickerInfo info;
    // Decoded again from the file, since only thumbnails were kept. If the file no longer decodes,
    // the tap is ignored and the picker stays open.
    info.originalImage = gfx::Image::fromFile(m_assets[index].path);
    info.imageURL = m_assets[index].path;
    if (!info.originalImage)
        return;
    if (auto listener = delegate.lock())
        listener->imagePickerControllerDidFinishPicking(*this, info);
    else
        dismiss(true);
}

void ImagePickerController::cancel()
{
    if (auto listener = delegate.lock())
        listener->imagePickerControllerDidCancel(*this);
    else
        dismiss(true);
}

}
