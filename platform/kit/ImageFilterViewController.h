#pragma once

#include "platform/gfx/Image.h"
#include "platform/kit/ImageFilter.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

// Told how the filter screen ended. The screen has already begun to close
// itself (Done and Cancel dismiss it) when the delegate hears of it.
class ImageFilterDelegate {
public:
    virtual ~ImageFilterDelegate() = default;
    // The filtered picture of the whole card side.
    virtual void imageFilterDidFinish(const gfx::Image&) = 0;
    // The filtered picture of the one layer.
    virtual void imageFilterDidFinishLayer(const gfx::Image&) = 0;
    virtual void imageFilterDidCancel() = 0;
};

// A full-screen screen that shows a picture, lets the user pick one of the
// colour filters and hands the filtered picture back. Given the whole card
// side, it filters that in whole-card mode; otherwise it filters the layer
// picture written beside it ("layerPreview.png" in the documents folder,
// the card side when that file cannot be read) and reports a layer result.
class ImageFilterViewController : public ui::ViewController {
public:
    static std::shared_ptr<ImageFilterViewController> create(gfx::Image picture);

    std::shared_ptr<ImageFilterDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ImageFilterDelegate> delegate) { m_delegate = std::move(delegate); }

    // Whole-card mode: the given picture is filtered and reported as the card side's.
    bool isWholeCardMode() const { return m_wholeCardMode; }
    void setWholeCardMode(bool on) { m_wholeCardMode = on; m_source = {}; }
    // Opened from the layer settings: a layer result, titled for the layer.
    bool isLayerSettingsMode() const { return m_layerSettingsMode; }
    void setLayerSettingsMode(bool on) { m_layerSettingsMode = on; }

    static std::filesystem::path layerPicturePath();

    // The picture being filtered (read on first use) and the result now shown.
    const gfx::Image& sourceImage();
    const gfx::Image& filteredImage() const { return m_filtered; }
    size_t selectedFilterIndex() const { return m_selected; }
    void selectFilter(size_t index);

    // The Done and Cancel buttons' actions.
    void done();
    void cancel();

    void loadView() override;
    void viewDidLayoutSubviews() override;

protected:
    explicit ImageFilterViewController(gfx::Image picture);

private:
    void showFiltered();
    void showThumbnails();
    // Places the bars, the picture and the filter strip for a view of this size.
    void layOutForSize(gfx::Size);

    gfx::Image m_cardPicture;
    gfx::Image m_source;
    gfx::Image m_filtered;
    size_t m_selected { 0 };
    bool m_wholeCardMode { false };
    bool m_layerSettingsMode { false };
    std::weak_ptr<ImageFilterDelegate> m_delegate;
    std::optional<gfx::Size> m_laidOutSize;
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::Button> m_cancelButton;
    std::shared_ptr<ui::Button> m_doneButton;
    std::shared_ptr<ui::ImageView> m_preview;
    std::vector<std::shared_ptr<ui::Button>> m_filterButtons;
    std::vector<std::shared_ptr<ui::ImageView>> m_filterThumbnails;
};

}
