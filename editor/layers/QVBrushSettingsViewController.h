#pragma once

#include "platform/ui/CollectionView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace ornivel {

class QVBrushSettingsViewController;

// What the design-pattern panel asks of the panels that show it.
class QVBrushSettingsViewControllerDelegate {
public:
    virtual ~QVBrushSettingsViewControllerDelegate() = default;
    virtual void applyDesignPattern(bool apply) = 0;
    virtual void swipeDownMenuClose() = 0;
};

// The strip of pattern tiles above the bottom menu for the wallpaper, icon
// and vector tabs. A tap stores the pattern's name under
// "DESIGN_PATTERN_IMAGE_NAME" and asks the editor to apply it; a swipe down
// asks the editor to close the panel.
class QVBrushSettingsViewController
    : public ui::ViewController
    , public ui::CollectionViewDataSource
    , public ui::CollectionViewDelegate
    , public ui::GestureRecognizerDelegate {
public:
    static std::shared_ptr<QVBrushSettingsViewController> create();
    // Registers the "EmojiBarView" scene with the named storyboard.
    static void registerScene(const std::string& storyboardName = "Main");

    struct Tab {
        const char* name;
        int tiles;
        const char* previewPrefix;
        const char* patternPrefix;
    };
    // The tab's tiles and names; any unlisted name is the brand tab.
    static const Tab& tab(const std::string& tabName);
    static std::string previewName(const std::string& tabName, int item);
    static std::string patternName(const std::string& tabName, int item);

    std::string tabName;
    std::optional<ui::IndexPath> selectedPickerItemIndexPath;
    std::shared_ptr<ui::CollectionView> collectionView;
    double heightValue { 0 };
    double widthValue { 0 };
    std::weak_ptr<QVBrushSettingsViewControllerDelegate> delegate;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void swipeDownMenuCloseCall();

    int numberOfItems(ui::CollectionView&, int) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, ui::IndexPath) override;
    std::optional<gfx::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;
    void didSelectItem(ui::CollectionView&, ui::IndexPath) override;
    bool shouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override { return true; }

protected:
    QVBrushSettingsViewController() = default;

private:
    double tileInset() const;
};

} // namespace ornivel
