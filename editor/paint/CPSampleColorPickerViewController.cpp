// The card's background colour panel: it slides up with one colour picker and its brightness slider.
#include "editor/paint/CPSampleColorPickerViewController.h"

#include "components/DeviceClass.h"
#include "editor/paint/CPBrightnessSlider.h"
#include "editor/paint/CPColorInfoView.h"
#include "editor/paint/CPColorMapView.h"
#include "editor/paint/CPColorPickerView.h"
#include "editor/paint/CPColorValues.h"
#include "components/HexColorText.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <numbers>

namespace ornivel {
namespace {

// Seconds that viewDidLoad leaves before the first colour is given to the picker.
// updatePickerVariables reads color when the delay ends, so a value assigned to it in the meantime
// still counts.
constexpr double kDeferredSetUp = 0.1;
// The length of "#" and six digits, the form hexStringFromColor writes.
constexpr size_t kHexTextLength = 7;

// True holds back the opening slide in viewDidLayoutSubviews, false lets the next layout run it.
// The flag lives in the user defaults, so it is shared by all instances and outlasts each of them.
void setAnimateView(bool value)
{
    base::UserDefaults::standard().setBool(value, CPSampleColorPickerViewController::kAnimateViewKey);
}

bool animateView()
{
    return base::UserDefaults::standard().boolForKey(CPSampleColorPickerViewController::kAnimateViewKey);
}

// The upright brightness slider by device: its drawn size and its centre
// measured from the right edge and the top.
struct SliderPlacement {
    // Measured before the slider is turned upright: the width becomes its height on screen.
    gfx::Size alignment;
    double fromRight;
    double centerY;
};

SliderPlacement sliderPlacement()
{
    if (ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad) {
        auto pad = CurrentDeviceCheck::getIPadDeviceName();
        // With a centre at 115, a slider 190 long spans 20 to 210 once upright. The smaller pad's
        // spans 25 to 145, a tall phone's 16 to 136 and the other phones' 15 to 105.
        if (pad == IPadDeviceType::iPadProDevice || pad == IPadDeviceType::iPadProDevice11)
            return { { 190, 20 }, 35, 115 };
        return { { 120, 15 }, 35, 85 };
    }
    auto text = CurrentDeviceCheck().getDeviceNameText();
    if (text == "iPhoneX" || text == "iPhoneXMax")
        return { { 120, 12 }, 27, 76 };
    return { { 90, 12 }, 27.5, 60 };
}

std::shared_ptr<ui::Window> keyWindow()
{
    return ui::Application::shared().keyWindow();
}

}

std::shared_ptr<CPSampleColorPickerViewController> CPSampleColorPickerViewController::create()
{
    struct Made : CPSampleColorPickerViewController { };
    return std::make_shared<Made>();
}

void CPSampleColorPickerViewController::registerScene(const std::string& storyboardName)
{
    ui::Storyboard::registerScene(storyboardName, "ToolSettingsBarView", [] { return create(); });
}

void CPSampleColorPickerViewController::loadView()
{
    // A provisional size. The first layout pass replaces it with the frame held in xValue, yValue,
    // widthValue and heightValue.
    auto screen = ui::Screen::main().bounds();
    auto root = ui::View::create({ 0, 0, screen.width(), 170 });
    root->setBackgroundColor(gfx::Color::white());
    setView(root);

    m_bgView = ui::ImageView::create(root->bounds());
    m_bgView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->addSubview(m_bgView);
    bgView = m_bgView;

    colorPickerView = CPColorPickerView::create(root->bounds());
    colorPickerView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->addSubview(colorPickerView);

    // The colour panel opens the hexadecimal entry.
    m_infoViewButton = ui::Button::create(ui::ButtonType::Custom, {});
    // The button starts with an empty frame and is a subview of the picker, like the colour panel
    // it covers, so viewDidLayoutSubviews can copy the panel's frame without converting it.
    colorPickerView->addSubview(m_infoViewButton);
    infoViewButton = m_infoViewButton;
    m_primaryColorLabel = ui::Label::create();
    m_primaryColorLabel->setHidden(true);
    root->addSubview(m_primaryColorLabel);
    primaryColorLabel = m_primaryColorLabel;

    m_hexTextField = ui::TextField::create();
    m_hexTextField->setHidden(true);
    m_hexTextField->setTextColor(gfx::Color::white());
    m_hexTextField->setBackgroundColor(colorFromHexString("181818", 1));
    m_hexTextField->setTextAlignment(gfx::TextAlignment::Center);
    root->addSubview(m_hexTextField);
    hexTextField = m_hexTextField;

    // A grabber at the top edge closes the panel, as the downward swipe does.
    m_closeButton = ui::Button::create(ui::ButtonType::Custom, { root->bounds().width() / 2 - 24, 0, 48, 14 });
    m_closeButton->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin);
    auto grabber = ui::View::create({ 8, 5, 32, 4 });
    grabber->setBackgroundColor(gfx::Color::lightGray());
    grabber->layer()->setCornerRadius(2);
    // The grabber is only drawn, 8 points in from each side of the button. If it took touches
    // itself, a tap on it would not reach the button below.
    grabber->setUserInteractionEnabled(false);
    m_closeButton->addSubview(grabber);
    root->addSubview(m_closeButton);
    closeButton = m_closeButton;

    m_clearButton = ui::Button::create(ui::ButtonType::Custom, { 10, 177, 119, 30 });
    m_clearButton->setTitle("Transparent");
    m_clearButton->setTitleColor(gfx::Color::darkGray());
    m_clearButton->setHidden(true);
    root->addSubview(m_clearButton);
    clearButton = m_clearButton;

    // The controller holds the buttons and the buttons hold these handlers, so the handlers keep a
    // weak pointer; a strong one would keep the controller alive for good.
    std::weak_ptr<CPSampleColorPickerViewController> weak = sharedAs<CPSampleColorPickerViewController>();
    auto wire = [&](const std::shared_ptr<ui::Button>& button, void (CPSampleColorPickerViewController::*action)()) {
        button->addTarget(button, ui::ControlEvent::TouchUpInside, [weak, action](ui::Control&) {
            if (auto self = weak.lock())
                ((*self).*action)();
        });
    };
    wire(m_infoViewButton, &CPSampleColorPickerViewController::infoViewAction);
    wire(m_closeButton, &CPSampleColorPickerViewController::closeMenu);
    wire(m_clearButton, &CPSampleColorPickerViewController::setTransparentColor);
}

void CPSampleColorPickerViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    currentDeviceCheck = std::make_shared<CurrentDeviceCheck>();
    // The stored flag may still be true from an earlier panel. Clearing it before the first layout
    // is what lets this one slide in.
    setAnimateView(false);
    std::weak_ptr<CPSampleColorPickerViewController> weak = sharedAs<CPSampleColorPickerViewController>();
    base::RunLoop::main().perform(this, "updatePickerVariables", kDeferredSetUp, [weak] {
        if (auto self = weak.lock())
            self->updatePickerVariables();
    });
    colorPickerView->addTarget(sharedAs<CPSampleColorPickerViewController>(), ui::ControlEvent::ValueChanged, [weak](ui::Control& sender) {
        if (auto self = weak.lock())
            self->colorDidChange(static_cast<CPColorPickerView&>(sender));
    });
    isSecondaryColorActive = false;
    if (isIconMenu) {
        base::RunLoop::main().perform(this, "delay", kDeferredSetUp, [weak] {
            if (auto self = weak.lock())
                self->delay();
        });
    }
    auto swipe = ui::SwipeGestureRecognizer::create();
    swipe->setDirection(ui::SwipeDirection::Down);
    swipe->addTarget(sharedAs<CPSampleColorPickerViewController>(), [weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->closeMenu();
    });
    view()->addGestureRecognizer(swipe);

    double width = view()->bounds().width();
    auto placement = sliderPlacement();
    // This call creates the slider. The picker's own layout makes only the map and the panel, so
    // without it there would be no slider to see.
    auto slider = colorPickerView->brightnessSlider();
    auto size = CPBrightnessSlider::frameForAlignmentRect({ { 0, 0 }, placement.alignment }).size;
    // Size and position are set through bounds and centre because the frame of a rotated view is
    // only its bounding box. The quarter turn to the left points the slider's right end upwards.
    slider->setBounds({ 0, 0, size.width, size.height });
    slider->setTransform(gfx::AffineTransform::rotation(-std::numbers::pi / 2));
    slider->setCenter({ width - placement.fromRight, placement.centerY });
    // Keeps the distance to the right edge when the root changes from the screen's width to
    // widthValue.
    slider->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin);

    if (isWallpaperView) {
        colorPickerView->setIsWallpaperView(true);
        if (m_clearButton) {
            // The y of 177 is provisional, as the panel's final height is not applied until
            // layout; viewDidLayoutSubviews then moves the button up if the panel is too low for
            // it.
            m_clearButton->setFrame({ 10, 177, CPColorPickerView::wallpaperClearButtonWidth(), m_clearButton->frame().height() });
            m_clearButton->setHidden(false);
        }
    }
}

void CPSampleColorPickerViewController::viewDidLayoutSubviews()
{
    // Runs for the opening slide, not for every layout. While the flag is true, the root keeps
    // whatever frame it has, such as the raised one during hexadecimal entry.
    if (!animateView()) {
        auto root = view();
        gfx::Rect target { double(xValue), double(yValue), double(widthValue), double(heightValue) };
        // The root takes its final frame first, so that the parts below are placed against the
        // final size. It is then moved below the screen and animated back to the same target.
        root->setFrame(target);
        if (isWallpaperView && m_clearButton)
            m_clearButton->setFrame({ 10, CPColorPickerView::wallpaperClearButtonY(target.height()), CPColorPickerView::wallpaperClearButtonWidth(),
                m_clearButton->frame().height() });
        colorPickerView->setCenter({ target.width() / 2, colorPickerView->center().y });
        // Asking first matters, since colorMapView() would create the map.
        if (colorPickerView->hasColorMapView()) {
            auto map = colorPickerView->colorMapView();
            auto f = map->frame();
            map->setFrame({ f.origin.x, f.origin.y, f.width(), f.height() - 200 });
        }
        // The top edge starts at the screen's height, just out of sight, and only the y differs
        // from the target, so the panel rises straight up.
        root->setFrame({ target.origin.x, ui::Screen::main().bounds().height(), target.width(), target.height() });
        ui::View::animate(0.4, [root, target] { root->setFrame(target); });
        // Without this, the next layout pass would send the panel below the screen and start the
        // slide again.
        setAnimateView(true);
    }
    // The panel's button follows the colour panel.
    if (m_infoViewButton) {
        m_infoViewButton->setFrame(colorPickerView->colorInfoView()->frame());
        // The panel is made after the button: the button must stay over it to be tapped.
        colorPickerView->bringSubviewToFront(m_infoViewButton);
    }
    ui::ViewController::viewDidLayoutSubviews();
}

void CPSampleColorPickerViewController::viewWillDisappear(bool animated)
{
    // The overlay belongs to the window, not to this view. Left behind, it would cover the whole
    // screen and go on taking taps after the panel is gone.
    removeOverlay();
    ui::ViewController::viewWillDisappear(animated);
}

void CPSampleColorPickerViewController::updatePickerVariables()
{
    // Setting the colour sends no value-changed, so the delegate is not told of the starting
    // colour as if the user had picked it.
    colorPickerView->setColor(color);
}

// Shows the picker as unavailable for the icon menu: the slider, the panel's button and the map
// are all disabled, the slider is faded and the map is covered by a dark sheet.
void CPSampleColorPickerViewController::delay()
{
    auto slider = colorPickerView->brightnessSlider();
    slider->setEnabled(false);
    slider->setAlpha(0.3);
    if (m_infoViewButton)
        m_infoViewButton->setEnabled(false);
    auto map = colorPickerView->colorMapView();
    map->setEnabled(false);
    // The map's frame is copied once and not followed afterwards, so the map must have been laid
    // out by the time this runs.
    auto dim = ui::ImageView::create(map->frame());
    dim->setBackgroundColor(gfx::Color::darkGray());
    dim->setAlpha(0.65);
    colorPickerView->addSubview(dim);
}

void CPSampleColorPickerViewController::infoViewAction()
{
    auto field = m_hexTextField;
    if (!field)
        return;
    // Each entry gets a new keyboard bound to the field. The controller keeps it in customKeyboard
    // until the next entry replaces it.
    customKeyboard = QVHexKeyboard::create(field);
    field->setHidden(false);
    auto panel = colorPickerView->colorInfoView();
    auto label = panel->hexColorLabel();
    // The field takes the label's place on screen with the same text and font, so the label is
    // hidden until hideKeyBoard shows it again.
    label->setHidden(true);
    field->setText(label->text());
    field->setFont(label->font());
    // The label lies inside the colour panel while the field is a child of the root, so the
    // rectangle has to be converted to the root's coordinates.
    auto labelFrame = label->convertRect(label->bounds(), view().get());
    // A little wider than the label, inside the panel's edges.
    double left = std::max(labelFrame.minX() - 4, 0.0);
    // A label from 2 to 44 gives a field from 0 to 48: the left side would be -2 and is held at 0,
    // the right side grows by the full 4.
    double right = std::min(labelFrame.maxX() + 4, view()->bounds().width());
    field->setFrame({ left, labelFrame.origin.y, right - left, labelFrame.height() });
    field->setInputView(customKeyboard);
    field->setMinimumFontSize(22);
    field->setAdjustsFontSizeToFitWidth(true);
    customKeyboard->delegate = std::static_pointer_cast<HexKeyboardDelegate>(sharedAs<CPSampleColorPickerViewController>());
    field->becomeFirstResponder();

    // Falls back to the window this view is in. With neither, there is no overlay and the keyboard
    // is not added here, and the bottom inset below counts as 0.
    auto window = keyWindow();
    if (!window)
        window = view()->window();
    if (window) {
        // A clear sheet over the whole window, the panel included, so a tap anywhere but on the
        // keyboard ends the entry. The tag is how removeOverlay finds it again, as no pointer to
        // it is kept.
        auto overlay = ui::View::create(ui::Screen::main().bounds());
        overlay->setBackgroundColor(gfx::Color::clear());
        overlay->setTag(kOverlayTag);
        std::weak_ptr<CPSampleColorPickerViewController> weak = sharedAs<CPSampleColorPickerViewController>();
        auto tap = ui::TapGestureRecognizer::create();
        tap->addTarget(overlay, [weak](ui::GestureRecognizer&) {
            if (auto self = weak.lock())
                self->hideKeyBoard();
        });
        overlay->addGestureRecognizer(tap);
        window->addSubview(overlay);
        // The keyboard shows at the bottom of the window, above the overlay.
        auto screen = ui::Screen::main().bounds();
        double height = customKeyboard->bounds().height();
        customKeyboard->setFrame({ 0, screen.height() - height, screen.width(), height });
        window->addSubview(customKeyboard);
    }

    comeToFront();
    double bottomInset = window ? window->safeAreaInsets().bottom : 0;
    auto root = view();
    auto keyboard = customKeyboard;
    double keyboardHeight = keyboard->bounds().height();
    // The panel stands on the keyboard. (Lifted by the keyboard's height
    // less a little from its place on the bottom menu, it would float above
    // the keyboard and hide that much more of the card.)
    ui::View::animate(0.2, [root, keyboard, bottomInset, keyboardHeight] {
        // The keyboard was placed flush with the bottom of the screen; this lifts it clear of the
        // safe area.
        if (bottomInset != 0)
            keyboard->setCenter({ keyboard->center().x, keyboard->center().y - bottomInset });
        // On a screen 812 high with a keyboard of 260 and an inset of 34, a panel 170 high goes to
        // y 348 and ends at 518, exactly where the lifted keyboard begins.
        auto f = root->frame();
        root->setFrame({ 0, ui::Screen::main().bounds().height() - keyboardHeight - bottomInset - f.height(), f.width(), f.height() });
    });
    // A layout pass during the entry must not run the opening slide, which would pull the panel
    // back down to its resting frame.
    setAnimateView(true);
    if (auto target = delegate.lock())
        target->colorPanelRaised(root->frame().minY());
}

void CPSampleColorPickerViewController::applyHexText(const std::string& text)
{
    // A half-typed code changes nothing: "#3a7f" is ignored, "#3a7f10" is applied. Only the length
    // is checked here, not the digits.
    if (text.size() != kHexTextLength)
        return;
    colorPickerView->colorInfoView()->hexColorLabel()->setText(text);
    color = colorFromHexString(text, 1);
    colorPickerView->setColor(color);
    // The delegate is told directly, because the picker's setColor does not send value-changed and
    // colorDidChange will not run.
    if (auto target = delegate.lock())
        target->setSelectedProjectColor(color);
}

void CPSampleColorPickerViewController::updatePreviewColor()
{
    // Goes through the same length check as the end of the entry, so calling this with an
    // unfinished code keeps the last complete colour.
    if (m_hexTextField)
        applyHexText(m_hexTextField->text());
}

void CPSampleColorPickerViewController::hideKeyBoard()
{
    auto field = m_hexTextField;
    view()->endEditing(true);
    colorPickerView->colorInfoView()->hexColorLabel()->setHidden(false);
    if (field) {
        field->setHidden(true);
        // The text has to be applied before the next line empties the field. An incomplete code is
        // dropped here, and the label shows its earlier text again.
        applyHexText(field->text());
        field->setText("");
    }
    // Removed before the animation starts, so a second tap during the half second cannot run this
    // method again.
    removeOverlay();
    if (auto target = delegate.lock())
        target->colorPanelLowered();
    auto root = view();
    // The resting frame is built from the four stored values, since the root's current frame is
    // the raised one.
    gfx::Rect target { double(xValue), double(yValue), double(widthValue), double(heightValue) };
    std::weak_ptr<QVHexKeyboard> keyboard = customKeyboard;
    std::weak_ptr<CPSampleColorPickerViewController> weak = sharedAs<CPSampleColorPickerViewController>();
    // The keyboard is taken away and the panel returned to its place among its siblings only after
    // the descent, so the panel stays in front while it moves. Both pointers are weak, so the
    // animation keeps neither object alive.
    ui::View::animate(0.5, [root, target] { root->setFrame(target); }, [keyboard, weak](bool) {
        if (auto keys = keyboard.lock())
            keys->removeFromSuperview();
        if (auto self = weak.lock())
            self->goBackToItsPlace();
    });
    if (field)
        field->resignFirstResponder();
}

void CPSampleColorPickerViewController::comeToFront()
{
    auto root = view();
    auto parent = root->superview();
    if (!parent)
        return;
    auto& siblings = parent->subviews();
    auto at = std::find(siblings.begin(), siblings.end(), root);
    // A panel that is missing from the list or already last has nothing above it. No neighbour is
    // recorded then, and goBackToItsPlace will do nothing.
    if (at == siblings.end() || at + 1 == siblings.end())
        return;
    // Siblings run from back to front, so the next one is the view directly above. It must be read
    // before the reorder: with card, panel, menu it records the menu, and the order then becomes
    // card, menu, panel.
    m_viewAboveBeforeEditing = *(at + 1);
    parent->bringSubviewToFront(root);
}

void CPSampleColorPickerViewController::goBackToItsPlace()
{
    auto above = m_viewAboveBeforeEditing.lock();
    // Forgetting the neighbour at once means each raise is undone at most once.
    m_viewAboveBeforeEditing.reset();
    auto root = view();
    // The neighbour may have been destroyed or moved to another parent during the entry; the panel
    // then stays in front.
    if (above && root->superview() && above->superview() == root->superview())
        root->superview()->insertSubview(root, above);
}

void CPSampleColorPickerViewController::removeOverlay()
{
    auto window = keyWindow();
    // The view is asked for only if it is already loaded, so that this clean-up does not itself
    // cause it to load.
    if (!window && isViewLoaded())
        window = view()->window();
    if (!window)
        return;
    // Finding nothing is normal: viewWillDisappear calls this whether or not an entry was open,
    // and after hideKeyBoard the overlay is already gone.
    if (auto overlay = window->viewWithTag(kOverlayTag)) {
        overlay->removeFromSuperview();
        overlay->resignFirstResponder();
    }
}

void CPSampleColorPickerViewController::colorDidChange(CPColorPickerView& picker)
{
    // Keeps color equal to what the delegate receives, as applyHexText does for typed codes.
    color = picker.color();
    if (auto target = delegate.lock())
        target->setSelectedProjectColor(picker.color());
    setAnimateView(false);
}

void CPSampleColorPickerViewController::closeMenu()
{
    // Layout passes while the panel is being closed must not start the opening slide again.
    setAnimateView(true);
    if (auto target = delegate.lock())
        target->closeColorPickerWheels();
    // Lets the next opening slide in, once 0.6 seconds have passed. The block captures nothing,
    // because the flag is in the user defaults, so it works even if this controller is gone by
    // then.
    base::DispatchQueue::main().asyncAfter(0.6, [] { setAnimateView(false); });
}

void CPSampleColorPickerViewController::setTransparentColor()
{
    // Only the delegate is told. color and the picker keep their last colour, so transparency is
    // not part of this panel's own state.
    if (auto target = delegate.lock())
        target->setTransparentBackground();
}

} // namespace ornivel
