#pragma once
// What every part of the home screen reaches: the screen that owns it and
// the screen's views and gallery state (the screen's own, by reference).

#include "app/Drawings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class AnimationView;
class StyledAlertView;
class WebPageView;
}

namespace ui {
class Button;
class CollectionView;
class ImageView;
class NavigationController;
class TextField;
class View;
class ViewController;
}

namespace ornivel {

class GalleryHandOffs;
class LAAnimatedLabel;
class NewCardWizard;
class QVDrawingsViewController;

// A part lives as long as the screen that owns it, so it holds the screen
// by reference. The references below name the screen's own members, so a
// part reads `carouselView` or `drawings` as the screen does.
class HomePart {
public:
    explicit HomePart(QVDrawingsViewController&);

protected:
    // The screen, for delayed work to hold weakly.
    std::shared_ptr<QVDrawingsViewController> self() const;
    std::shared_ptr<ui::View> view() const;
    NewCardWizard& wizard() const;
    const std::shared_ptr<NewCardWizard>& sharedWizard() const;
    // The screen's own operations its parts use.
    GalleryHandOffs& handOffs() const;
    std::string drawingsDirectoryURL() const;
    void populateDrawings();
    void releaseCachedEditor();
    void showDeleteHUD();
    void present(std::shared_ptr<ui::ViewController>, bool animated);
    std::shared_ptr<ui::NavigationController> navigationController() const;

    QVDrawingsViewController& m_home;
    std::shared_ptr<kit::WebPageView>& webView;
    const std::shared_ptr<LAAnimatedLabel>& bottomText;
    const std::shared_ptr<LAAnimatedLabel>& bottomText2;
    std::shared_ptr<ui::Button>& webbackButton;
    std::shared_ptr<ui::ImageView>& topHomeTemplate;
    std::shared_ptr<ui::ImageView>& homeTemplate;
    bool& triggerAnimation;
    std::shared_ptr<ui::Button>& qrButton;
    std::shared_ptr<ui::Button>& qrButtonHome;
    const std::shared_ptr<kit::AnimationView>& cellAnimationView;
    std::shared_ptr<ui::ImageView>& settingsIcon;
    std::shared_ptr<ui::Button>& settingsButton;
    std::shared_ptr<kit::AnimationView>& loadingAnimationView;
    std::shared_ptr<kit::AnimationView>& topAnimation;
    std::shared_ptr<ui::CollectionView>& carouselView;
    std::vector<Drawings>& drawings;
    int64_t& currentPage;
    std::shared_ptr<ui::ImageView>& aiDeleteBubbleImageView;
    std::shared_ptr<ui::Button>& deleteNOButton;
    std::shared_ptr<ui::Button>& deleteYESButton;
    bool& deleteTriggered;
    std::shared_ptr<ui::ImageView>& customPreviewImageView;
    std::shared_ptr<ui::TextField>& heightField;
    std::shared_ptr<ui::TextField>& widthField;
    double& customPreviewSize;
    int64_t& defaultProjectSizeWidth;
    int64_t& defaultProjectSizeHeight;
    std::string& maxProjectSizeTxt;
    int64_t& maxProjectSize;
    std::vector<std::string>& skippedItems;
    std::shared_ptr<kit::StyledAlertView>& skippedItemsNotice;
};

} // namespace ornivel
