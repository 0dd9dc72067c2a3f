#pragma once

// The card editor: the screen that edits one side of one card project.
//
// One class, spread over several folders: this header declares all of its
// stored state (in a fixed order that the rest of the app relies on) and
// every method. The screen itself (start-up, zoom, panels, bars, exit, undo,
// previews) and its side of card storage are defined in editor/; layers and text
// in editor/layers/, painting and colour tools in editor/paint/. Each of those
// folders declares its methods only inside its own marked section below.
//
// Protocols whose answers live in another folder join the base list when
// that folder lands them (one line each, so merges stay simple).

#include "components/SwatchColorPicker.h"
#include "editor/QVDrawingViewControllerDelegate.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/text/FPFontPickerView.h"
#include "editor/layers/QVBrushSettingsViewController.h"
#include "editor/text/QVStickerLabelView.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "painting/render/PXCanvasControllerDelegate.h"
#include "storage/StorageFileOperations.h"
#include "templates/QRTemplateSelectionDelegate.h"
#include "platform/base/Result.h"
#include "platform/base/UndoManager.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/EdgeInsets.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ParagraphStyle.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/TextAttributes.h"
#include "platform/kit/ImageFilterViewController.h"
#include "platform/sys/ImagePickerController.h"
#include "platform/sys/MailComposeViewController.h"
#include "platform/sys/PrintInteractionController.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace base {
class Timer;
struct Notification;
}

namespace ui {
class Button;
class DisplayLink;
class ImageView;
class Label;
class LayoutConstraint;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class RotationGestureRecognizer;
class SwipeGestureRecognizer;
class TapGestureRecognizer;
class TextField;
class View;
class Window;
}

namespace kit {
class StyledAlertView;
class ValuePopUpSlider;
}

namespace gfx {
class Font;
}

namespace px {
class PXCanvas;
class PXDocument;
}

// Types of the other folders, named here only.
class QVDrawingLayer;
class QVStickerLabelView;
class QVStickerImageView;
class FPFontPickerView;
class QVLayersViewController;
class QVLayersSettingsVC;
class QVBrushSettingsViewController;
class QVToolSettings;
class PXQuorvinBrushesController;
class CPSampleColorPickerViewController;
class SwatchColorPicker;
class ValueStepper;
class QRTemplateSelectionViewController;
class QVDrawingsViewController;
class QVAppDelegate;

class QVDrawingViewController
    : public ui::ViewController
    , public sys::ImagePickerControllerDelegate
    , public ui::TextFieldDelegate
    , public ui::GestureRecognizerDelegate
    , public sys::PrintInteractionControllerDelegate
    , public sys::MailComposeViewControllerDelegate
    , public ui::ScrollViewDelegate
    , public kit::ImageFilterDelegate
    , public QRTemplateSelectionDelegate
    , public FPFontPickerViewDelegate
    , public QVLayersViewControllerDelegate
    , public QVLayersSettingsVCDelegate
    , public QVStickerLabelViewDelegate
    , public SwatchColorPickerDelegate
    , public QVBrushSettingsViewControllerDelegate
    , public px::PXCanvasControllerDelegate
    , public CPColorPickerViewControllerDelegate {
public:
    // The plain initialiser; the "EditScreenVC" scene (registered by
    // registerScene) is the usual way to make one.
    static std::shared_ptr<QVDrawingViewController> create();
    // Registers the "EditScreenVC" scene with the named storyboard.
    static void registerScene(const std::string& storyboardName = "Main");
    ~QVDrawingViewController() override;

    std::shared_ptr<QVDrawingViewController> sharedEditor() { return sharedAs<QVDrawingViewController>(); }
    std::weak_ptr<QVDrawingViewController> weakEditor() { return sharedEditor(); }

    // ======================================================================
    // Stored state, in declaration order. Plain storage: writing a property
    // refreshes nothing. Outlets marked weak are owned by the view tree.
    // ======================================================================
    std::string qrTemplate;                                           // 1
    gfx::Point qrCenter;                                              // 2
    gfx::Size qrSize;                                                 // 3
    std::string qrCodeStringg;                                        // 4
    std::string str;                                                  // 5
    std::shared_ptr<QRTemplateSelectionViewController> qrTemplateSelectionViewController; // 6
    std::weak_ptr<QVDrawingsViewController> drawingsViewController;  // 7
    std::shared_ptr<QVDrawingsViewController> sharedcontroller;      // 8
    bool isCacheCleared { false };                                    // 9
    std::string globalHEXColor { "2b2b2b" };                          // 10
    std::string globalHEXColorSecondary { "686868" };                 // 11
    std::shared_ptr<kit::ImageFilterViewController> efxViewController; // 12
    std::shared_ptr<ui::Button> qrButton;                             // 13
    std::weak_ptr<ui::Button> undoButton;                             // 14 outlet
    std::weak_ptr<ui::Button> redoButton;                             // 15 outlet
    std::shared_ptr<ValueStepper> stepper;                            // 16
    std::weak_ptr<ui::Button> titleEditButton;                        // 17 outlet
    std::shared_ptr<ui::Button> AlignmentEditButton;                  // 18
    std::weak_ptr<ui::Button> shadowEditButton;                       // 19 outlet
    std::weak_ptr<ui::Button> strokeEditButton;                       // 20 outlet
    std::weak_ptr<ui::ImageView> topBGView;                           // 21 outlet
    std::weak_ptr<ui::ImageView> checkerBoardImageView;               // 22 outlet
    std::weak_ptr<ui::ScrollView> projectScrollView;                  // 23 outlet
    std::shared_ptr<void> docController;                              // 24 never made on the desktop
    std::shared_ptr<PXQuorvinBrushesController> penPickerController;  // 25
    std::shared_ptr<ui::View> penPickerControllerIMV;                 // 26 outlet
    std::optional<double> penPickerPortraitWidth;                     // 27
    std::optional<double> penPickerLandscapeWidth;                    // 28
    std::optional<double> penPickerHeight;                            // 29
    std::weak_ptr<QVDrawingViewControllerDelegate> delegate;          // 30 the opener (it holds the editor)
    std::string drawingID;                                            // 31
    std::string iconName;                                             // 32
    std::optional<gfx::Color> iconColor;                              // 33
    std::string companyText;                                          // 34
    std::string companyFontName;                                      // 35
    double companyFontSize { 12.0 };                                  // 36
    std::optional<gfx::Color> companyColor;                           // 37
    std::string sloganText;                                           // 38
    std::string sloganFontName;                                       // 39
    double sloganFontSize { 12.0 };                                   // 40
    std::optional<gfx::Color> sloganColor;                            // 41
    std::string bgTemplateName;                                       // 42
    std::string extraTxtFontName;                                     // 43
    double nameTxtFontSize { 12.0 };                                  // 44
    double titleTxtFontSize { 12.0 };                                 // 45
    double locationTxtFontSize { 12.0 };                              // 46
    double telephoneTxtFontSize { 12.0 };                             // 47
    double emailTxtFontSize { 12.0 };                                 // 48
    double urlTxtFontSize { 12.0 };                                   // 49
    double extraTxtFontSize { 12.0 };                                 // 50
    std::optional<gfx::Color> extraTxtColor;                          // 51
    std::optional<gfx::Color> secondaryTxtColor;                      // 52
    gfx::Size extraTxtSize;                                           // 53
    std::string nameText;                                             // 54
    gfx::Point nameCenter;                                            // 55
    std::string titleText;                                            // 56
    gfx::Point titleCenter;                                           // 57
    std::string telephoneText;                                        // 58
    gfx::Point telephoneCenter;                                       // 59
    std::string locationText;                                         // 60
    gfx::Point locationCenter;                                        // 61
    std::string emailText;                                            // 62
    gfx::Point emailCenter;                                           // 63
    std::string urlText;                                              // 64
    gfx::Point urlCenter;                                             // 65
    std::string extraText;                                            // 66
    gfx::Point extraCenter;                                           // 67
    bool isNewProject { false };                                      // 68
    bool isFinisheLoading { false };                                  // 69
    bool isFrontCardProject { true };                                 // 70
    bool isBackgroundProjSetup { false };                             // 71
    gfx::Point iconCenter;                                            // 72
    gfx::Point companyCenter;                                         // 73
    gfx::Point sloganCenter;                                          // 74
    gfx::Size iconSize;                                               // 75
    gfx::Size companySize;                                            // 76
    gfx::Size sloganSize;                                             // 77
    std::shared_ptr<QVToolSettings> toolSettings;                     // 78
    // Index 0 is the top layer; an element may be null.
    std::vector<std::shared_ptr<QVDrawingLayer>> layers;              // 79
    std::vector<std::shared_ptr<QVStickerLabelView>> labels;          // 80
    int64_t activeLayerIndex { 0 };                                   // 81
    std::shared_ptr<ui::View> textBlackOverview;                      // 82 outlet
    std::shared_ptr<ui::View> textBlackOverviewBackground;            // 83 outlet
    std::shared_ptr<ui::Window> window;                               // 84
    bool isChildViewShowing { false };                                // 85
    std::string activeTabName;                                        // 86
    bool instagramExport { false };                                   // 87
    gfx::Point viewCenterPoint;                                       // 88
    gfx::Rect viewFrameRect;                                          // 89
    bool setUpBackgroundColor { false };                              // 90
    bool isRightTabsShowing { false };                                // 91
    bool didUserMakeChanges { false };                                // 92
    bool userDidChangeBackgroundColor { false };                      // 93
    bool areThereAnyWallpapers { false };                             // 94
    bool disableResizeGestures { false };                             // 95
    int64_t insertionInteger { 0 };                                   // 96
    std::optional<gfx::AffineTransform> originalImageViewTransform;   // 97
    std::optional<gfx::AffineTransform> originalImageViewPinchTransform; // 98
    gfx::Point originalImageViewCenter;                               // 99
    bool isUserTriggeringUndo { false };                              // 100
    gfx::Point deletedUndoLayerCenterPoint;                           // 101
    bool blockVectorDrawing { false };                                // 102
    bool disableTapGestures { false };                                // 103
    double maximumZoomScale { 0 };                                    // 104
    double minimumZoomScale { 0 };                                    // 105
    std::shared_ptr<ui::TextField> oddField;                          // 106
    std::shared_ptr<ui::TextField> evenField;                         // 107
    int64_t customWidth { 0 };                                        // 108
    int64_t customHeight { 0 };                                       // 109
    gfx::Point tempTextBlackOverviewCenter;                           // 110
    gfx::Point tempButtonTxtAddCenter;                                // 111
    int64_t tempCloseShareBubbleSize { 0 };                           // 112
    gfx::Point tempStepperCenter;                                     // 113
    gfx::Point tempStepperLabelCenter;                                // 114
    gfx::Point tempFontPickerCenter;                                  // 115
    gfx::Point tempUnderlineNoneCenter;                               // 116
    gfx::Point tempUnderlineSingleCenter;                             // 117
    gfx::Point tempUnderlineDoubleCenter;                             // 118
    gfx::Point tempOffsetXSliderCenter;                               // 119
    gfx::Point tempOffsetXSliderLabelCenter;                          // 120
    gfx::Point tempOffsetYSliderCenter;                               // 121
    gfx::Point tempOffsetYSliderLabelCenter;                          // 122
    gfx::Point tempSizeSliderCenter;                                  // 123
    gfx::Point tempStrokeSizeSliderCenter;                            // 124
    gfx::Point tempSizeSliderLabelCenter;                             // 125
    gfx::Point tempStrokeSizeSliderLabelCenter;                       // 126
    double originalZoomScale { 0 };                                   // 127
    std::shared_ptr<ui::Label> stepperLabel;                          // 128 outlet
    std::shared_ptr<ui::Label> sizeSliderLabel;                       // 129 outlet
    std::shared_ptr<kit::ValuePopUpSlider> sizeSlider;                // 130 outlet
    std::shared_ptr<ui::Label> offsetXSliderLabel;                    // 131 outlet
    std::shared_ptr<kit::ValuePopUpSlider> offsetXSlider;             // 132 outlet
    std::shared_ptr<ui::Label> offsetYSliderLabel;                    // 133 outlet
    std::shared_ptr<kit::ValuePopUpSlider> offsetYSlider;             // 134 outlet
    double strokeLabelWidth { 0 };                                    // 135
    std::shared_ptr<ui::Button> underlineNone;                        // 136 outlet
    std::shared_ptr<ui::Button> underlineSingle;                      // 137 outlet
    std::shared_ptr<ui::Button> underlineDouble;                      // 138 outlet
    bool titleEditingActive { false };                                // 139
    bool strokeEditingActive { false };                               // 140
    bool shadowEditingActive { false };                               // 141
    bool setVectorDismiss { false };                                  // 142
    bool isOnlyTap { false };                                         // 143
    double itemsPerRow { 3.0 };                                       // 144
    gfx::EdgeInsets sectionInsets { 20, 20, 20, 20 };                 // 145
    std::weak_ptr<QVAppDelegate> appDelegate;                         // 146 (it looks the open editor up)
    std::shared_ptr<ui::ImageView> shareBubblesBG;                    // 147
    gfx::Rect sizeSliderOriginalFrame;                                // 148
    gfx::Rect sizeSliderShadowFrame;                                  // 149
    std::shared_ptr<QVStickerImageView> textView;                     // 150
    std::shared_ptr<QVStickerLabelView> currentlyEditingLabel;        // 151
    std::shared_ptr<ui::ImageView> activeFontIndicator;               // 152 outlet
    std::shared_ptr<FPFontPickerView> fontPickerView;                 // 153
    std::optional<gfx::Color> defaultLabelColor;                      // 154
    std::optional<gfx::Color> defaultStrokeLabelColor;                // 155
    std::optional<gfx::Color> defaultShadowLabelColor;                // 156
    int64_t defaultLabelColorIndex { 0 };                             // 157
    double defaultShadowSize { 0 };                                   // 158
    double defaultStrokeSize { 0 };                                   // 159
    double defaultShadowOffsetX { 0 };                                // 160
    double defaultShadowOffsetY { 0 };                                // 161
    int64_t defaultStrokeLabelColorIndex { 0 };                       // 162
    int64_t defaultShadowLabelColorIndex { 0 };                       // 163
    double defaultLabelTransparency { 0 };                            // 164
    double defaultShadowTransparency { 0 };                           // 165
    double defaultStrokeTransparency { 0 };                           // 166
    std::optional<gfx::TextAlignment> currentTextAligment;            // 167
    std::string defaultFontName;                                      // 168
    std::optional<gfx::UnderlineStyle> defaultUnderlineStyle;         // 169
    std::shared_ptr<ui::PanGestureRecognizer> pan;                    // 170
    std::shared_ptr<ui::PinchGestureRecognizer> pinch;                // 171
    std::shared_ptr<ui::RotationGestureRecognizer> rotate;            // 172
    std::optional<gfx::Color> defaultToolsColor;                      // 173
    int64_t defaultVectorColorIndex { 0 };                            // 174
    bool toolsMenuActive { false };                                   // 175
    std::shared_ptr<SwatchColorPicker> mainColorPickerView;           // 176
    gfx::Rect originalFrame;                                          // 177
    gfx::Point originalPoint;                                         // 178
    std::shared_ptr<ui::PinchGestureRecognizer> zoomGesture;          // 179
    std::shared_ptr<ui::PanGestureRecognizer> scrollPanGesture;       // 180
    bool zoomRepeat { false };                                        // 181
    std::shared_ptr<base::Timer> zoomTimer;                           // 182
    std::weak_ptr<ui::Button> zoomPlusButton;                         // 183 outlet
    std::weak_ptr<ui::Button> zoomMinusButton;                        // 184 outlet
    std::shared_ptr<QVLayersViewController> layersViewController;     // 185
    std::weak_ptr<ui::View> layerContainerView;                       // 186 outlet
    std::weak_ptr<ui::View> layerContainerViewMain;                   // 187 outlet
    std::weak_ptr<ui::View> touchView;                                // 188 outlet
    std::weak_ptr<ui::Button> vectorTabButton;                        // 189 outlet
    std::weak_ptr<ui::Button> saveTabButton;                          // 190 outlet
    std::weak_ptr<ui::Button> importTabButton;                        // 191 outlet
    std::weak_ptr<ui::Button> backgroundTabButton;                    // 192 outlet
    std::weak_ptr<ui::ImageView> activeTabIndicator;                  // 193 outlet
    std::weak_ptr<ui::Button> textButtonAdd;                          // 194 outlet
    gfx::Point lastPoint;                                             // 195
    bool isNewDrawing { false };                                      // 196
    std::vector<std::any> drawingTools;                               // 197
    std::weak_ptr<ui::Button> efxButton;                              // 198 outlet
    std::weak_ptr<ui::ImageView> resizingBorderView;                  // 199 outlet
    std::shared_ptr<ui::ImageView> resizingCircleLeftUp;              // 200
    std::shared_ptr<ui::ImageView> resizingCircleLeftDown;            // 201
    std::shared_ptr<ui::ImageView> resizingCircleRightUp;             // 202
    std::shared_ptr<ui::ImageView> resizingCircleRightDown;           // 203
    std::shared_ptr<ui::Button> resizingCircleLeftUpButton;           // 204
    std::shared_ptr<ui::Button> resizingCircleLeftDownButton;         // 205
    std::shared_ptr<ui::Button> resizingCircleRightUpButton;          // 206
    std::shared_ptr<ui::Button> resizingCircleRightDownButton;        // 207
    std::weak_ptr<ui::Button> resizeDeleteButton;                     // 208 outlet
    std::weak_ptr<ui::Button> resizeOkButton;                         // 209 outlet
    std::weak_ptr<ui::Button> deleteLayerButton;                      // 210 outlet
    std::weak_ptr<ui::Button> closeLayerButton;                       // 211 outlet
    bool isShowingLandscapeView { false };                            // 212
    std::shared_ptr<ui::Button> pen4button;                           // 213 outlet
    std::shared_ptr<ui::Button> pen6button;                           // 214 outlet
    std::shared_ptr<ui::Button> toggleLayersButton;                   // 215 outlet
    std::shared_ptr<ui::Button> transformLayerButton;                 // 216 outlet
    std::shared_ptr<ui::ImageView> notchBackground;                   // 217
    std::shared_ptr<ui::View> bottomMenuView;                         // 218 outlet
    bool customColorPickerShowing { false };                          // 219
    std::shared_ptr<CPSampleColorPickerViewController> customColorPickerView; // 220
    bool wallpaperColorPickerShowing { false };                       // 221
    std::shared_ptr<CPSampleColorPickerViewController> wallpaperColorPickerView; // 222
    std::shared_ptr<QVLayersSettingsVC> settingsPopUp;                // 223
    std::shared_ptr<ui::Button> closeSettingsPopUpButton;             // 224
    gfx::Point resizeCancelPoint;                                     // 225
    std::optional<gfx::AffineTransform> resizeTransformPoint;         // 226
    gfx::Rect resizeLabelCancelRect;                                  // 227
    gfx::Point resizeLabelCancelPoint;                                // 228
    std::optional<gfx::AffineTransform> resizeLabelTransformPoint;    // 229
    std::string resizeCancelLabelText;                                // 230
    bool isResizePressed { false };                                   // 231
    std::string activeDrawingToolName { "Tool4" };                    // 232
    std::shared_ptr<ui::DisplayLink> displayLink;                     // 233
    std::shared_ptr<px::PXCanvas> canvas;                             // 234
    int64_t indexOfActiveBrush { 0 };                                 // 235
    std::optional<ui::DeviceOrientation> deviceOrientation;           // 236
    gfx::Rect prepActiveFrame;                                        // 237
    gfx::Image prepActiveImage;                                       // 238 null: none
    bool tempTextLayerDelay { false };                                // 239
    int64_t autosaveCount { 0 };                                      // 240
    bool triggerAutosave { false };                                   // 241
    std::shared_ptr<ui::Label> infoLabelBlockErasing;                 // 242
    std::shared_ptr<ui::Label> infoLabelUndoRedo;                     // 243
    std::shared_ptr<ui::ImageView> photoImageView;                    // 244
    std::shared_ptr<void> imageDataTask;                              // 245 never made on the desktop

    // ======================================================================
    // The editor screen (editor/)
    // ======================================================================

    // Platform overrides: scene, start-up, appearance, layout.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool canBecomeFirstResponder() const override { return true; }
    bool prefersStatusBarHidden() const override { return true; }
    base::UndoManager* undoManager() override { return &m_undoManager; }
    bool shouldAutorotate() const override { return true; }
    ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    void traitCollectionDidChange() override;

    // Zoom and scrolling.
    void scrollPan(ui::PanGestureRecognizer&);
    void zoomPinch(ui::PinchGestureRecognizer&);
    void zoomPlusAction();
    void zoomMinusAction();
    void zoomActionEnd();
    void zoomPlus();
    void zoomMinus();
    std::shared_ptr<ui::View> viewForZooming(ui::ScrollView&) override;
    void scrollViewDidEndZooming(ui::ScrollView&, const std::shared_ptr<ui::View>&, double scale) override;
    void centerCardInScrollView();
    void zoomCardToFit(double bottomInset);
    void scheduleZoomToFit(double bottomInset);
    void keyboardDidHide(const base::Notification&);

    // Start-up.
    void showResizeButtons(bool visible);
    void setUpSwatchColorPicker();
    void setUpLoadingHub();
    void applyDefaultBrushSize();
    void completeStartUp();
    // A new picture of exactly width × height points that the picture covers,
    // centred and cropped; null for a null picture.
    gfx::Image aspectFillImage(const gfx::Image&, double width, double height);

    // Text editing hooks.
    void fontPickerViewDidSelectFont(FPFontPickerView&, const gfx::Font& font) override;
    void stepperValueChanged(ValueStepper&);
    void hideResizeBorder();

    // Orientation and layout.
    void orientationChanged(const base::Notification*);
    void layoutForDeviceOrientation();
    void reopenActiveDesignTab();
    void closeActiveDesignTab();

    // Colours, folders, mail, share and picture import.
    gfx::Color colorFromHex(const std::string& hex, double alpha);
    uint32_t intFromHex(const std::string& hex);
    std::string drawingsFolderPath();
    std::filesystem::path cardSideFolderURL();
    void presentPhotoLibraryPicker();
    void imagePickerControllerDidCancel(sys::ImagePickerController&) override;
    void showCameraPrompt();
    void mailImage(const gfx::Image&);
    void shareImage(const gfx::Image&);
    void mailComposeControllerDidFinish(sys::MailComposeViewController&, sys::MailComposeResult,
        std::optional<base::Error>) override;
    void dismissPresentedScreen();
    void confirmExitWithoutSaving();

    // Side panels and canvas creation.
    void setUpSidePanels();
    void setUpCanvas(const std::shared_ptr<px::PXDocument>&, gfx::Size paintingSize);

    // QR panel (the editor answers the QR style picker's delegate protocol).
    void showQRTemplateOptions();
    void hideQRTemplateOptions();
    void didSelectQRTemplate(const std::string& templateName) override;
    void didSelectDefaultQRStyle() override;
    void addQRTemplateLayer(const std::string& templateName);
    // The card's QR code in the default style of the "+" item; null when
    // the text cannot be encoded.
    static gfx::Image defaultStyleQRImage(const std::string& text);

    // Chrome and exit.
    void dismissEditView();
    void cleanEditView();
    void clearSubviews(const std::shared_ptr<ui::View>&);
    void updateNavigationBarAppearance();
    void importAction();
    void startPhotoImport();
    void requestPhotoLibraryAccess();
    void showPhotoAccessDeniedAlert();
    void setTransparentBackground() override;
    void closeColorPickerWheels();
    void showWallpaperColorPicker();
    void menuDownSwipe(ui::GestureRecognizer&);
    void layoutResizeHandles();

    // Undo, redo and their banner.
    void undoNew();
    void redoNew();
    void showUndoRedoBanner(const std::string& text);
    void findAndDeleteOldLayers();

    // Layer previews, image filter and effects.
    void savePreviewLayers();
    void showEfxMenu();
    void presentImageFilter(bool forLayer);
    // The picture on a background colour, as the layer previews show it.
    static gfx::Image withBackground(const gfx::Image&, gfx::Color, bool opaque);
    void imageFilterDidFinish(const gfx::Image&) override;
    void imageFilterDidFinishLayer(const gfx::Image&) override;
    void imageFilterDidCancel() override;

    // Bottom menu panels.
    void showWallpapers();
    void showIconsDesigns();
    void showVectorDesigns();
    void closeActivePanel();
    void swipeDownMenuClose() override;
    void saveMenuActionSave();

    // Text tool bar.
    void showEmojiTextTool();
    void closeTextToolBar();
    void updateTextToolControls(bool enable);
    void recordTextToolHomePositions();
    void refreshTextToolControlsIfEditing();

    // Design-pattern layers.
    void showDesignPatternPanel(const std::string& tabName);
    void applyDesignPattern(bool apply) override;
    void applyVectorDesign();
    // The picture filled with the colour wherever it is not transparent;
    // null for a null picture.
    gfx::Image tintedImage(const gfx::Image&, gfx::Color);
    void commitActiveTransform();

    // Text tool bar and editor bars set-up.
    void setUpTextToolPanel();
    void prepareEditorBars();

    // ======================================================================
    // Card storage
    // What the screen offers to open, save and autosave its side. Defined in
    // editor/ (CardSideOpening, CardSideLoading, CardSideSaving, EditingEnd,
    // EditorAutosave, CardLayerViews, PictureLayers): they turn the views into
    // a snapshot, or what storage/ reads into views; storage/ works on values.
    // ======================================================================
    void startProject();
    void loadDrawing();
    // Saves the side when it changed and removes the autosave copy; true
    // when editing may end. A failed save tells the user why (an alert) and
    // keeps the autosave copy, and the caller keeps the editor open.
    bool finishEditing();
    base::Result<void> saveDrawing(bool withFlatImage);
    void saveCardSide(bool notifyFinished);
    gfx::Image renderCardImage();
    void deleteCurrentDrawing();
    void endEditingForQuickAction();
    void scheduleAutosave();
    void performAutosave();
    void saveAutosaveNow();
    void removeAutosaveBackup();
    void addQRCodeLayer(const gfx::Image& image);
    void drawQRCodeImage(const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer);
    // The part of the picture inside a rectangle of its pixels; null when
    // the rectangle misses the bitmap.
    gfx::Image cropImage(const gfx::Image&, gfx::Rect pixels);
    void selectAddedLayerClosure();
    void imagePickerControllerDidFinishPicking(sys::ImagePickerController&, const sys::ImagePickerInfo&) override;
    // Names a new layer record by the open tab and gives it its view.
    void setUpNewLayerRecord(const std::shared_ptr<QVDrawingLayer>&);
    // The disk the side is saved to (tests put a full one in its place).
    std::reference_wrapper<StorageFileOperations> sideFileOperations { StorageFileOperations::system() };
    // The alert that says a save failed, while it is up.
    std::shared_ptr<kit::StyledAlertView> saveFailureAlert;
    // ---- end of card storage ----

    // ======================================================================
    // Layers and text (editor/layers/)
    // Declared in advance so that the screen can call them; layers defines
    // them and adds its other methods (and its protocol answers) here.
    // ======================================================================
    std::shared_ptr<ui::ImageView> activeLayerImageView();
    void selectLayer(int64_t index);
    void highlightLayerWithTap(ui::GestureRecognizer*);
    void attachLayerTapRecognizers();
    void addLayerRecord();
    void insertNewLayerAtTop();
    void addNewLayerAndUpdate();
    void showLayerSettingsPopUp(double offsetY);
    void closeSettingsPopUp();
    void reloadLayerPreviews();
    void showResizeBorder();
    void showResizeBorderWithButtons();
    void updateResizeBorderFrame();
    void placeResizeButtonsAtBottom();
    void updateResizeButtonsPosition();
    void dismissResizeBorder();
    void prepareActiveLayerForGestures();
    void resizeOKButtonPressed();
    void resizeDeleteButtonPressed();
    void removeTwoFingerGestures();
    void handlePan(ui::PanGestureRecognizer&);
    void handlePinch(ui::PinchGestureRecognizer&);
    void handleRotate(ui::RotationGestureRecognizer&);
    void circleViewDidPanLeftUp(ui::PanGestureRecognizer&);
    void circleViewDidPanLeftDown(ui::PanGestureRecognizer&);
    void circleViewDidPanRightUp(ui::PanGestureRecognizer&);
    void circleViewDidPanRightDown(ui::PanGestureRecognizer&);
    void setTranslate(gfx::Point translate, const std::shared_ptr<ui::View>& view, gfx::Point undoTranslate);
    void textButtonAddAction();
    void setUpResizeButtonsAndView(QVStickerLabelView&);
    void syncTextToolControls();
    void lockTabButtonsBriefly();
    void resetVectorTabTitleColor(const std::string& tabName);
    void setActiveLayerHidden(bool hidden);
    void toggleLayerVisibility(int64_t index);
    void setActiveLayerOpacity(double opacity);
    void showEffectsForActiveLayer();
    void quickTransformActionCall();
    void toggleTransformOfActiveLayer();
    void transformActiveLayer();
    void deleteActiveLayer();
    void clearActiveLayer();
    void moveLayer(int64_t from, int64_t to);

    // Selection (tap recognisers, frame).
    void attachTextLayerTapRecognizers();
    void attachLabelTapRecognizers();
    bool shouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override { return true; }
    // The card's zoom pinch yields to the layer pinch while a layer is being transformed.
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override;
    bool shouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch&) override { return true; }
    // The labels that draw a "Text" record: those centred exactly on its image view.
    std::vector<std::shared_ptr<QVStickerLabelView>> labelsOf(const QVDrawingLayer&) const;
    // The label being edited loses the keyboard and its touches.
    void endLabelEditing();

    // Undoable setters; each registers its inverse before changing the views.
    void setTransform(const gfx::AffineTransform& transform, const std::shared_ptr<ui::View>& view, const gfx::AffineTransform& undoTransform);
    void setTransform2(const gfx::AffineTransform& transform, const std::shared_ptr<ui::ImageView>& view,
        const gfx::AffineTransform& undoTransform, const gfx::Image& image, gfx::Rect oldBounds, gfx::Point center);
    void setTransform3(const gfx::AffineTransform& transform, const std::shared_ptr<QVStickerLabelView>& label,
        const std::shared_ptr<ui::ImageView>& imageView, const gfx::AffineTransform& undoTransform, gfx::Rect oldBounds,
        gfx::Point center, const std::string& labelText, std::optional<gfx::Color> color);
    void setLabelTextUndoOf(const std::shared_ptr<QVStickerLabelView>& label, const std::string& labelText);
    void updateUndoRedoButtons();

    // Quick-transform handles and buttons.
    void closeLayerButtonPressed();
    // The second half of OK, once the commit has run: hides the frame and its buttons.
    void finishResizeOK();
    void deleteLayerButtonPressed();
    void scaleActiveLayerFromHandle(ui::PanGestureRecognizer&, int corner);

    // Layer records.
    void removeActiveLayerRecord();
    void ensureLayerPresent();
    void checkIfAnyLayerPresent();
    int64_t liveLayerCount() const;
    // A new record named from the active tab, with a full-size image view on top of the card.
    void prepareNewLayerRecord(QVDrawingLayer&);

    // Layer operations and reordering.
    void presentActiveLayerEffects();
    void showTransformWarning();
    void sendLayerFront();
    void sendLayerBack();
    void moveActiveLayer(int64_t index);

    // Text labels (editor/text/) and the sticker's call-backs.
    void labelTextChanged(QVStickerLabelView&) override;
    void labelViewDidStartEditing(QVStickerLabelView&) override;
    void textAddStepA(const std::shared_ptr<QVStickerLabelView>&, const std::shared_ptr<QVDrawingLayer>&);
    void textAddStepB();

    // Text styling.
    void seUpforTitleEditing();
    void seUpForShadowEditing();
    void seUpforStrokeEditing();
    void seUpforAlignmentEditing();
    void syncTextControlsWithLabel();
    // Title mode with its button marked, unless the title button already is.
    void showTitleModeSelected();
    // Records the label's look so that the styling change about to happen can be undone.
    void registerLabelStyleUndo();
    // The controls of the mode being left slide off the bar's left edge; those
    // of the mode entered come in from the right to their home places.
    void animateOutEditingModeControls();
    void animateInEditingModeControls();
    void setUnderlineStyleNone();
    void setUnderlineStyleSingle();
    void setUnderlineStyleDouble();
    void sizeSliderChanged(double value);
    void offsetWidthSliderChanged(double value);
    void offsetHeightSliderChanged(double value);
    void didSelectColorAtIndex(SwatchColorPicker&, int64_t index, gfx::Color color) override;
    // ---- end of layers and text ----

    // ======================================================================
    // Painting and colour tools (editor/paint/)
    // Declared in advance so that the screen can call them; paint defines
    // them and adds its other methods (and its protocol answers) here.
    // ======================================================================
    void activatepen4button();
    void activatepen6button();
    void closePenPicker();
    void updatePaintingBrush();
    void toggleLayersView();
    void toggleMainColorPicker();
    void showCustomColorMenu();
    void closeCustomColorMenu();
    void bounceTabButton(const std::shared_ptr<ui::Button>&);
    void placeLayersPanel(bool onScreen);
    void layoutBottomButtons(double panelHeight);
    void relayoutPanelsAfterRotation();
    void showHintBanner(const std::string& text);
    void showEraseHint(bool activeLayerIsText);
    void showEraseStartHint();
    void blockTextLayerErasing() override;
    void switchOffEraserIfActive();

    // Wires the painting tool and colour buttons, makes the tool settings
    // and the brush picker; the editor's loading runs it once.
    void setUpPaintingTools();
    void updateActiveIndex();
    // Opens the pen picker panel (true); the pen draws on the card while it is open.
    void togglePencilPicker(bool open);
    void layoutPenPicker(bool show, bool apply);
    // The colour picker screen's requirements.
    void setSelectedProjectColor(const gfx::Color&) override;

    // The canvas hands finished strokes and erasures over (stroke and erase hand-off).
    void prepNewCanvas(const std::vector<uint8_t>& png, gfx::Rect frame) override;
    void didEndDrawingNewCanvas() override;
    void didEndDrawingEraseCanvas(const std::vector<uint8_t>& png, gfx::Rect frame) override;
    std::shared_ptr<ui::ImageView> fetchImageForErase() override;
    void hiddeImageForErase() override;
    bool isActiveLayerTextLayer() override;
    bool isCanvasReturningImage();
    // The active layer's picture as the card shows it with the stroke on top,
    // in canvas points at the screen's scale.
    gfx::Image mergeStrokeImage(const ui::ImageView& stroke);
    // ---- end of painting and colour tools ----

protected:
    QVDrawingViewController();

private:
    // The card side's size in pixels, as the opener reports it; zero without an opener.
    gfx::Size projectPixelSize() const;
    // Runs `step` on the main queue after `delay` seconds unless the editor is gone.
    void afterDelay(double delay, std::function<void(QVDrawingViewController&)> step);
    // Adds a button action that reaches the editor only while it lives.
    void wire(const std::shared_ptr<ui::Button>&, ui::ControlEvent, void (QVDrawingViewController::*action)());
    void layoutTextToolOffsetSliders();
    void restTextTools();
    void layoutTextToolBar();
    void zoomStep(double target, gfx::Point keptOffset, bool syncAtEnd);
    void openZoomLimits();
    void closeZoomLimits();
    void syncCheckerBoard();
    void createResizeHandles();
    void applyZoomButtonRowRule(double raisedBy);
    // Moves the QR button just below the fitted card when its symbol would
    // lie over the card's edge (white on a white card, it would vanish).
    void keepQRButtonClearOfCard();
    void openDesignTab(const std::string& tabValue, const std::string& panelTabName, void (QVDrawingViewController::*action)());
    void placePatternPicture(const gfx::Image& picture, bool fit);

    // The text tool bar's controls that dim while no label is edited.
    std::vector<std::shared_ptr<ui::View>> textToolControls() const;
    // layers[activeLayerIndex], or null when the index is out of range.
    std::shared_ptr<QVDrawingLayer> activeRecord() const;
    // What a tap on the card chooses: the topmost shown layer under the
    // finger, even one whose view takes no touches just now.
    std::shared_ptr<ui::View> topmostLayerViewUnder(ui::GestureRecognizer&, const std::shared_ptr<ui::View>& hit) const;
    // A panel of the editor's own storyboard; an editor made in code (as in
    // tests) makes it directly.
    template<typename Panel>
    std::shared_ptr<Panel> panelFromStoryboard(const std::string& identifier)
    {
        if (auto board = storyboard()) {
            if (auto panel = board->instantiateAs<Panel>(identifier))
                return panel;
        }
        return Panel::create();
    }
    // The image view a design pattern lands on: the empty active layer,
    // renamed for the tab, or a new layer.
    std::shared_ptr<ui::ImageView> prepareDesignTarget(bool vectorTab);
    // Removes the hand-over files of the filter screen and lets the screen go.
    void finishFilterScreen();
    // Moves a record within `layers` (and its view above `below`), keeping it active.
    void moveRecord(size_t from, size_t to, const std::shared_ptr<ui::View>& below);
    // Shows one layer view at a centre and parks another, as one undoable step.
    void swapLayerViews(const std::shared_ptr<ui::View>& shown, gfx::Point shownCenter, const std::shared_ptr<ui::View>& parked);
    // Image views of layers at the parking point.
    std::vector<std::shared_ptr<ui::View>> parkedLayerViews() const;

    // The hint banner with a given text and its size on a tablet.
    void showBanner(const std::string& text, gfx::Size padSize);
    void switchEraserOff();
    // Takes the layer move, pinch and rotate gestures off the card.
    void detachLayerGestures();
    // Puts a picture into a layer view with its frame as one undo step whose
    // inverse restores the view's picture (none included), transform, bounds and centre.
    void setLayerPicture(const std::shared_ptr<ui::ImageView>& view, const gfx::Image& image, gfx::Rect frame);
    // The canvas shown over the card for the pen, or put away.
    void showCanvasForPen(bool show);
    // Two seconds after a hand-off: one autosave tick unless the user is painting again.
    void scheduleStrokeAutosaveCheck();

    base::UndoManager m_undoManager;
    // Set when editing ends and the autosave copy is removed: a copy pass
    // still waiting on the main queue then writes nothing, so a discarded
    // card is not brought back by the next start.
    bool m_editingEnded { false };
    // Layer views that an undo parked since the last gesture: only redo can
    // bring them back, so the next gesture removes them.
    std::vector<std::shared_ptr<ui::View>> m_parkedByUndo;
    // The design-pattern panel's view while it is on screen, else null. Found
    // through the panel itself: a tag lookup also meets the font strip's rows.
    std::shared_ptr<ui::View> shownDesignPanelView() const;
    // The design-pattern panel while its view is shown (tag 84).
    std::shared_ptr<QVBrushSettingsViewController> m_designPanel;
    // A photo library picker shown inside the editor's view (not presented).
    std::shared_ptr<sys::ImagePickerController> m_embeddedPicker;
    // The open QR panel's top edge, animated between closed and open.
    std::weak_ptr<ui::LayoutConstraint> m_qrPanelTop;
    // The QR panel while it slides in: already on screen, not yet open.
    std::weak_ptr<QRTemplateSelectionViewController> m_qrPanelSlidingIn;
    // Whose start state resizeCancelPoint and resizeTransformPoint (and the
    // label's cancel values) hold, so that a commit never takes another
    // layer's start as its own.
    std::weak_ptr<ui::View> m_transformStartView;
    // A slider drag of the text tools is one styling step: registered when
    // the finger goes down, not at every value it passes.
    bool m_sliderDragRegistered { false };
    std::weak_ptr<QVStickerLabelView> m_transformStartLabel;
};
