#pragma once
// The views of the wizard's screens, one record per screen (the card form,
// the template picker, the front and back mockup and the final screen), the
// picker's layouts and paging, and the card in the making.

#include "platform/kit/FloatingLabelTextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/View.h"
#include "templates/FrontCardItems.h"
#include "templates/TemplatePreview.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ornivel {

class LAAnimatedLabel;

// The card form: nine floating-label fields, each on its own plate.
struct CardFormViews {
    std::shared_ptr<kit::FloatingLabelTextField> companyTextfield = kit::FloatingLabelTextField::create();
    std::shared_ptr<kit::FloatingLabelTextField> sloganTextfield = kit::FloatingLabelTextField::create();
    std::shared_ptr<kit::FloatingLabelTextField> nameTextfield = kit::FloatingLabelTextField::create();
    std::shared_ptr<kit::FloatingLabelTextField> titleTextfield = kit::FloatingLabelTextField::create();
    std::shared_ptr<kit::FloatingLabelTextField> telephoneTextfield = kit::FloatingLabelTextField::create();
    std::shared_ptr<kit::FloatingLabelTextField> locationTextfield = kit::FloatingLabelTextField::create();
    std::shared_ptr<kit::FloatingLabelTextField> emailTextfield = kit::FloatingLabelTextField::create();
    std::shared_ptr<kit::FloatingLabelTextField> urlTextfield = kit::FloatingLabelTextField::create();
    std::shared_ptr<kit::FloatingLabelTextField> extraTextfield = kit::FloatingLabelTextField::create();
    std::shared_ptr<ui::ImageView> companyTextfieldBackground = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> sloganTextfieldBackground = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> nameTextfieldBackground = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> titleTextfieldBackground = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> telephoneTextfieldBackground = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> locationTextfieldBackground = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> emailTextfieldBackground = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> urlTextfieldBackground = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> extraTextfieldBackground = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> backgroundStripe;
    std::weak_ptr<ui::Button> submitLogoTextButton;
};

// The template picker: the grid of layouts, its card-size switch and labels.
struct TemplatePickerViews {
    std::shared_ptr<ui::Switch> sizeSwitch;
    std::shared_ptr<ui::Label> sizeSwitchTxtUS;
    std::shared_ptr<ui::Label> sizeSwitchTxtEU;
    std::weak_ptr<ui::CollectionView> logoCollectionPicker;
    std::shared_ptr<ui::Label> pickerCardsFrontText;
    std::shared_ptr<ui::Label> pickerCardsBackText;
    std::shared_ptr<ui::View> logoPickerView;
    std::shared_ptr<ui::Button> logoPickerBackBTN;
    std::shared_ptr<ui::ImageView> logoPickerTopBG;
    std::shared_ptr<LAAnimatedLabel> logoPickerText3;
    std::shared_ptr<ui::Button> loadMoreBTN;
};

// The front and back mockup of a new or opened card.
struct MockupViews {
    std::shared_ptr<ui::Button> mockupBackAddQRBTN = ui::Button::create(ui::ButtonType::System);
    std::shared_ptr<ui::Button> mockupFrontAddQRBTN = ui::Button::create(ui::ButtonType::System);
    std::shared_ptr<ui::View> mockupView;
    std::shared_ptr<ui::Label> mockupTitleLabel;
    std::shared_ptr<ui::Button> mockupBackBTN;
    std::shared_ptr<ui::ImageView> mockupFrontImageView;
    std::shared_ptr<ui::ImageView> mockupBackImageView;
    std::shared_ptr<ui::View> mockupImageViewBG;
    std::shared_ptr<ui::View> mockupScrollViewBG;
    std::shared_ptr<ui::ScrollView> mockupScrollView;
    std::shared_ptr<ui::ImageView> mockupNextIMV;
    std::shared_ptr<ui::Button> mockupFrontEditBTN;
    std::shared_ptr<ui::Button> mockupBackEditBTN;
    std::shared_ptr<ui::Button> mockupFrontAddLogoBTN;
    std::shared_ptr<ui::Button> mockupBackAddLogoBTN;
    std::shared_ptr<ui::Button> mockupNextBTN;
    std::shared_ptr<ui::ImageView> mockupTopBG;
};

// The final screen: both sides, Save and the five export buttons.
struct FinalScreenViews {
    std::shared_ptr<ui::ImageView> finalFrontImageView;
    std::shared_ptr<ui::ImageView> finalBackImageView;
    std::shared_ptr<ui::ImageView> finalFrontWhiteView = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> finalBackWhiteView = ui::ImageView::create();
    std::shared_ptr<ui::Button> finalSaveBTN;
    std::shared_ptr<ui::Button> download1BTN;
    std::shared_ptr<ui::Button> download2BTN;
    std::shared_ptr<ui::Button> download3BTN;
    std::shared_ptr<ui::Button> download4BTN;
    std::shared_ptr<ui::Button> download5BTN;
    std::shared_ptr<ui::Button> finalBackBTN;
    std::shared_ptr<LAAnimatedLabel> finalText1;
    std::shared_ptr<LAAnimatedLabel> finalText2;
    std::shared_ptr<ui::View> finalView;
    std::shared_ptr<ui::ImageView> finalTopBG;
    std::shared_ptr<ui::ImageView> finalCenterBG;
    std::shared_ptr<ui::ImageView> finalBottomBG;
};

// What the template picker shows: the premade layouts in their shown order,
// how many are paged in, the card size and where the card picture lies in a
// cell (shared by all cells).
struct TemplatePickerState {
    std::vector<FrontCardItems> frontCardItems;
    int64_t numberOfPremadeProjects { 278 };
    int64_t projectShowing { 0 };
    double sizeSwitchYDifference { 0 };
    bool sizeSwitchEUBool { false };
    // Where the grid's offset stood when the current drag began.
    gfx::Point dragStartOffset;
    templates::PreviewGeometry previewGeometry;
};

// The card in the making: its project, the picker item it came from, and
// the export and import steps still to come.
struct NewCardState {
    std::string newLogoID;
    int64_t newLogoIndex { -1 };
    double outsideViewXPoint { 0 };
    bool showImportDialog { false };
    bool showImportDialog2 { false };
    int64_t exportAllCounter { 0 };
};

} // namespace ornivel
