// The text tool bar's views: the scene's bar and controls, their wiring to
// the part, the start-up placements by device, the layout after a turn and
// the tear-down.
#include "editor/EditorTextToolBar.h"
#include "editor/CardGestureRules.h"
#include "editor/EditorPanels.h"
#include "editor/ScreenSurroundings.h"
#include "platform/ui/ViewController.h"

#include "components/ValueStepper.h"
#include "editor/EditorDevice.h"
#include "platform/base/DispatchQueue.h"
#include "platform/kit/ValuePopUpSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SwipeGestureRecognizer.h"

namespace ornivel {
namespace {

// The bar's own sizes: on a tablet its controls are made for a finger on a
// bar up to 170 points high, on a phone they fit a 110-point bar.
struct BarControlSizes {
    // Both return statements in barControlSizes fill these fields by position, so a new or moved
    // field needs the same change in both lists.
    double barHeight;
    double modeButton;      // the A, S and O buttons, square
    // Includes the button itself: 54 with a 46-point button leaves a gap of 8, and 33 with a
    // 28-point button leaves 5.
    double modeButtonStep;  // from one mode button's left edge to the next
    double modeButtonsX;    // the title button's left edge
    double modeLetter;      // their letters' size
    double caption;         // the captions' letters
    double captionHeight;
    double underlineButton;
};

BarControlSizes barControlSizes()
{
    // On a pad the start-up trims the mode buttons by 2 points (every pad
    // counts as a tall class), to 44.
    if (editor::isPad())
        return { editor::isLargePadPro() ? 170.0 : 140.0, 46, 54, 64, 20, 14, 18, 40 };
    return { 110, 28, 33, 38, 15, 11, 14, 26 };
}

// The label is made at the origin, so the width only sets the room for the text. Callers place it
// afterwards with setCenter.
std::shared_ptr<ui::Label> makeCaption(double width, std::string text)
{
    auto sizes = barControlSizes();
    auto label = ui::Label::create({ 0, 0, width, sizes.captionHeight });
    label->setText(std::move(text));
    label->setTextColor(gfx::Color::white());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setFont(gfx::Font::systemFont(sizes.caption));
    return label;
}

// The bar's size after a turn, by device: how much narrower than the short
// side, and its height.
struct TextPanelSize { double narrower; double height; };

// The heights repeat those of barControlSizes, from which buildViews works out its rows, so change
// both together. With a short side of 800, a pad that is not a large Pro gets a panel 450 by 140,
// and a phone gets one 800 by 110.
TextPanelSize textPanelSize()
{
    if (editor::isPad())
        return editor::isLargePadPro() ? TextPanelSize { 400, 170 } : TextPanelSize { 350, 140 };
    return { 0, 110 };
}

}

// Builds a new value on each call and touches no bar. recordSliderFramesAndDefaults stores the
// result in m_defaults.
TextStyleDefaults TextStyleDefaults::atStartUp()
{
    TextStyleDefaults defaults;
    defaults.defaultLabelColor = gfx::Color::white();
    defaults.defaultStrokeLabelColor = gfx::Color::darkGray();
    defaults.defaultShadowLabelColor = gfx::Color::clear();
    defaults.defaultLabelColorIndex = 9;
    defaults.defaultStrokeLabelColorIndex = 0;
    defaults.defaultShadowLabelColorIndex = -1;
    defaults.strokeLabelWidth = 0;
    defaults.defaultFontName = "AvenirNext-Medium";
    defaults.defaultUnderlineStyle = gfx::UnderlineStyle::None;
    defaults.defaultLabelTransparency = 100;
    defaults.defaultShadowTransparency = 100;
    defaults.defaultStrokeTransparency = 0;
    return defaults;
}

// The stepper and the alignment button exist from here on, before buildViews runs, though without
// a place. No taps are connected here, because shared_from_this works only once a shared pointer
// owns the bar.
EditorTextToolBar::EditorTextToolBar(const ScreenSurroundings& screen, CardSideState& side, Parts parts)
    : m_screen(screen)
    , m_side(side)
    , m_parts(parts)
    , m_stepper(ValueStepper::create())
    , m_AlignmentEditButton(ui::Button::create(ui::ButtonType::System))
{
}

EditorTextToolBar::~EditorTextToolBar() = default;

// A null button is skipped. The closure holds the bar weakly: the bar keeps its buttons, so a
// strong capture would tie the two in a cycle and neither would be freed.
void EditorTextToolBar::connectButton(const std::shared_ptr<ui::Button>& button, void (EditorTextToolBar::*action)())
{
    if (!button)
        return;
    button->addTarget(shared_from_this(), ui::ControlEvent::TouchUpInside, [weak = weak_from_this(), action](auto&) {
        if (auto bar = weak.lock())
            ((*bar).*action)();
    });
}

// Wires a whole drag: touch down registers the undo, each value change goes to the action, and the
// end of the touch clears the flag. Unlike connectButton it does not check for null, so the slider
// must exist already.
void EditorTextToolBar::connectSlider(const std::shared_ptr<kit::ValuePopUpSlider>& slider, void (EditorTextToolBar::*action)(double))
{
    auto owner = shared_from_this();
    auto weak = weak_from_this();
    slider->addTarget(owner, ui::ControlEvent::ValueChanged, [weak, action](ui::Control& sender) {
        if (auto bar = weak.lock())
            ((*bar).*action)(static_cast<ui::Slider&>(sender).value());
    });
    // The undo is registered at touch down, before the drag has changed a value, so that the style
    // from before the drag can be kept. Doing it on value changes would register one for each
    // small movement.
    slider->addTarget(owner, ui::ControlEvent::TouchDown, [weak](ui::Control&) {
        if (auto bar = weak.lock()) {
            bar->registerLabelStyleUndo();
            bar->m_sliderDragRegistered = true;
        }
    });
    // A touch can end inside the slider, outside it or by being cancelled. Without all three the
    // flag could stay true after the finger is gone.
    slider->addTarget(owner, ui::ControlEvent::TouchUpInside | ui::ControlEvent::TouchUpOutside | ui::ControlEvent::TouchCancel,
        [weak](ui::Control&) {
            if (auto bar = weak.lock())
                bar->m_sliderDragRegistered = false;
        });
}

// The step is a plain function pointer, so a lambda passed here cannot capture anything; it works
// on the bar it is handed.
void EditorTextToolBar::runLater(double delay, void (*step)(EditorTextToolBar&))
{
    base::afterDelayWhileAlive(weak_from_this(), delay, std::move(step));
}

// Only stores the buttons; buildViews connects their taps at its end. The three parameters share
// one type, so a swapped order would compile and give each button another's mode.
void EditorTextToolBar::connectModeButtons(const std::shared_ptr<ui::Button>& title, const std::shared_ptr<ui::Button>& shadow,
    const std::shared_ptr<ui::Button>& stroke)
{
    m_titleEditButton = title;
    m_shadowEditButton = shadow;
    m_strokeEditButton = stroke;
}

// Replaces the stepper made in the constructor. Null is allowed: layoutForOrientation and tearDown
// both check for it.
void EditorTextToolBar::setStepper(const std::shared_ptr<ValueStepper>& stepper)
{
    m_stepper = stepper;
}

// Builds an outer bar in the root and a background panel inside it, puts the controls on the panel
// and returns the panel. Control positions are therefore measured from the panel's corner, not the
// root's. The bar must already be owned by a shared pointer, since the wiring at the end calls
// shared_from_this.
std::shared_ptr<ui::View> EditorTextToolBar::buildViews(ui::View& root, double bottomMenuHeight)
{
    double width = root.bounds().width();
    double height = root.bounds().height();
    auto sizes = barControlSizes();
    double barHeight = sizes.barHeight;
    // The bar rests on the bottom menu: with a root 800 high, a menu of 50 and a phone bar of 110,
    // it runs from 640 to 750.
    m_textBlackOverview = ui::View::create({ 0, height - bottomMenuHeight - barHeight, width, barHeight });
    m_textBlackOverview->setBackgroundColor(gfx::Color::grey(0.08));
    m_textBlackOverview->setHidden(true);
    root.addSubview(m_textBlackOverview);
    m_textBlackOverviewBackground = ui::View::create(m_textBlackOverview->bounds());
    // The background has to follow the bar when layoutForOrientation gives it a new size; only the
    // outer view's frame is set there.
    m_textBlackOverviewBackground->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_textBlackOverviewBackground->setBackgroundColor(gfx::Color::grey(0.12));
    m_textBlackOverview->addSubview(m_textBlackOverviewBackground);
    auto& panel = m_textBlackOverviewBackground;

    auto styleButton = [&](double x, const char* title) {
        auto button = ui::Button::create(ui::ButtonType::Custom, { x, 8, sizes.modeButton, sizes.modeButton });
        button->setTitle(title);
        if (editor::isPad())
            button->titleLabel()->setFont(gfx::Font::systemFont(sizes.modeLetter));
        button->setTitleColor(gfx::Color::white());
        button->layer()->setBorderWidth(1);
        button->layer()->setBorderColor(gfx::Color::grey(0.5));
        panel->addSubview(button);
        return button;
    };
    // On a phone the left edges come to 38, 71 and 104. lineUpModeButtons later sets the second
    // and third from the title's centre instead.
    auto title = styleButton(sizes.modeButtonsX, "A");
    auto shadow = styleButton(sizes.modeButtonsX + sizes.modeButtonStep, "S");
    auto stroke = styleButton(sizes.modeButtonsX + 2 * sizes.modeButtonStep, "O");
    connectModeButtons(title, shadow, stroke);

    m_stepperLabel = makeCaption(editor::isPad() ? 110 : 80, "Opacity");
    m_stepperLabel->setCenter({ width / 2, editor::isPad() ? 72.0 : 48.0 });
    panel->addSubview(m_stepperLabel);

    // Controls of the shadow and stroke modes wait hidden at their home
    // places; a mode's set-up slides its own in and shows them.
    double sizeRowY = editor::isPad() ? 82 : 64;
    // Measured up from the bottom edge, so the row follows the bar's height: 92 on a 110-point
    // bar, 118 on 140 and 148 on 170.
    double offsetRowY = barHeight - (editor::isPad() ? 22 : 18);
    // On a phone the slider takes half the width but at most 200 points: a width of 360 gives 180,
    // and one of 414 gives 200 rather than 207.
    double sliderWidth = editor::isPad() ? width / 3 : std::min(200.0, width / 2);
    m_sizeSlider = kit::ValuePopUpSlider::create({ 0, 0, sliderWidth, 30 });
    m_sizeSlider->setMinimumValue(0);
    m_sizeSlider->setMaximumValue(10);
    m_sizeSlider->setCenter({ width / 2, sizeRowY });
    m_sizeSlider->setHidden(true);
    panel->addSubview(m_sizeSlider);
    m_sizeSliderLabel = makeCaption(editor::isPad() ? 130 : 100, "Shadow Size");
    m_sizeSliderLabel->setCenter({ width / 2, sizeRowY - 25 });
    m_sizeSliderLabel->setHidden(true);
    panel->addSubview(m_sizeSliderLabel);
    // The two offset sliders stand side by side with 20 points between them. At a width of 360
    // each is 120 wide with centres at 110 and 250, so they cover 50 to 170 and 190 to 310.
    m_offsetXSlider = kit::ValuePopUpSlider::create({ 0, 0, width / 3, 30 });
    // A shadow up to ten points either way suits every card size.
    m_offsetXSlider->setMinimumValue(-10);
    m_offsetXSlider->setMaximumValue(10);
    m_offsetXSlider->setCenter({ width / 2 - width / 6 - 10, offsetRowY });
    m_offsetXSlider->setHidden(true);
    panel->addSubview(m_offsetXSlider);
    m_offsetXSliderLabel = makeCaption(editor::isPad() ? 130 : 100, "Offset X");
    double captionAbove = editor::isPad() ? 26 : 18;
    m_offsetXSliderLabel->setCenter({ m_offsetXSlider->center().x, offsetRowY - captionAbove });
    m_offsetXSliderLabel->setHidden(true);
    panel->addSubview(m_offsetXSliderLabel);
    m_offsetYSlider = kit::ValuePopUpSlider::create({ 0, 0, width / 3, 30 });
    m_offsetYSlider->setMinimumValue(-10);
    m_offsetYSlider->setMaximumValue(10);
    m_offsetYSlider->setCenter({ width / 2 + width / 6 + 10, offsetRowY });
    m_offsetYSlider->setHidden(true);
    panel->addSubview(m_offsetYSlider);
    m_offsetYSliderLabel = makeCaption(editor::isPad() ? 130 : 100, "Offset Y");
    m_offsetYSliderLabel->setCenter({ m_offsetYSlider->center().x, offsetRowY - captionAbove });
    m_offsetYSliderLabel->setHidden(true);
    panel->addSubview(m_offsetYSliderLabel);
    // The three underline buttons all get the same centre and lie on top of one another, so they
    // must be spread out before they are shown together.
    auto underline = [&](const char* image) {
        double side = sizes.underlineButton;
        auto button = ui::Button::create(ui::ButtonType::Custom, { 0, 0, side, side });
        button->setImage(editor::iconFitting(editor::bundleImage(image), { side, side }, 0.6));
        button->setCenter({ width / 2, sizeRowY });
        button->setHidden(true);
        panel->addSubview(button);
        return button;
    };
    m_underlineNone = underline("text_underline_none");
    m_underlineSingle = underline("text_underline_single");
    m_underlineDouble = underline("text_underline_double");
    // A radius of 3 on a 6-point square makes a round dot. It stays in the panel's corner until
    // placeFontIndicator moves it.
    m_activeFontIndicator = ui::ImageView::create({ 0, 0, 6, 6 });
    m_activeFontIndicator->setBackgroundColor(gfx::Color::white());
    m_activeFontIndicator->layer()->setCornerRadius(3);
    panel->addSubview(m_activeFontIndicator);

    // The wiring comes last because connectSlider uses its slider unchecked and the members are
    // filled only above.
    connectButton(title, &EditorTextToolBar::seUpforTitleEditing);
    connectButton(shadow, &EditorTextToolBar::seUpForShadowEditing);
    connectButton(stroke, &EditorTextToolBar::seUpforStrokeEditing);
    connectButton(m_underlineNone, &EditorTextToolBar::setUnderlineStyleNone);
    connectButton(m_underlineSingle, &EditorTextToolBar::setUnderlineStyleSingle);
    connectButton(m_underlineDouble, &EditorTextToolBar::setUnderlineStyleDouble);
    connectSlider(m_sizeSlider, &EditorTextToolBar::sizeSliderChanged);
    connectSlider(m_offsetXSlider, &EditorTextToolBar::offsetWidthSliderChanged);
    connectSlider(m_offsetYSlider, &EditorTextToolBar::offsetHeightSliderChanged);
    return panel;
}

// Adjusts what buildViews placed, relative to where things stand now, so it is meant to run once:
// a second call would lift the underline buttons another 15 points and shrink the phone sliders
// from 0.7 to 0.49.
void EditorTextToolBar::placeControlsForDevice(bool tallPhone)
{
    auto root = m_screen.controller.view();
    if (tallPhone) {
        for (auto const& button : { m_underlineNone, m_underlineSingle, m_underlineDouble })
            if (button)
                button->setCenter({ button->center().x, button->center().y - 15 });
    }
    if (!editor::isPad()) {
        for (auto const& slider : { m_sizeSlider, m_offsetXSlider, m_offsetYSlider })
            if (slider)
                slider->setTransform(slider->transform().scaled(0.7, 0.7));
        if (m_sizeSlider)
            m_sizeSlider->setCenter({ root->center().x, m_sizeSlider->center().y });
    }
    auto title = titleEditButton();
    if (!title)
        return;
    auto phone = editor::phoneClass();
    if (phone == DeviceType::iPhone6) {
        title->setFrame(title->frame().offsetBy(7, 0));
    } else if (phone == DeviceType::iPhoneX) {
        // With the phone sizes the title goes from 28 points square at (38, 8) to 26 points square
        // at (53, 10). The other two get the same trim and drop but keep their left edges.
        auto f = title->frame();
        title->setFrame({ f.origin.x + 15, f.origin.y + 2, f.width() - 2, f.height() - 2 });
        for (auto const& button : { strokeEditButton(), shadowEditButton() }) {
            if (!button)
                continue;
            auto b = button->frame();
            button->setFrame({ b.origin.x, b.origin.y + 2, b.width() - 2, b.height() - 2 });
        }
    }
    // The frame is read again so that the alignment button follows the title's final place. A
    // title 26 points square at (53, 10) puts it at (18, 12), 24 points square.
    auto f = title->frame();
    double inset = editor::isPad() ? 50 : 35;
    m_AlignmentEditButton->setFrame({ f.origin.x - inset, f.origin.y + 2, f.width() - 2, f.height() - 2 });
}

// Without interactive the font strip and the delayed layout are skipped, but the alignment button
// is still set up.
void EditorTextToolBar::setUpFontStripAndAlignment(bool interactive)
{
    if (interactive && m_fontPickerView) {
        m_fontPickerView->setSizeComponentHidden(true);
        m_fontPickerView->delegate = weak_from_this();
        if (m_textBlackOverviewBackground)
            m_textBlackOverviewBackground->addSubview(m_fontPickerView);
    }
    if (interactive)
        runLater(1.0, [](EditorTextToolBar& bar) { bar.layoutTextToolBar(); });

    // The alignment button, made with the editor.
    m_AlignmentEditButton->setEnabled(true);
    connectButton(m_AlignmentEditButton, &EditorTextToolBar::seUpforAlignmentEditing);
    // The icon is fitted to the button's present frame, so placeControlsForDevice has to give the
    // button its size first.
    m_AlignmentEditButton->setImage(
        editor::iconFitting(editor::bundleImage("text_align_left_inactive"), m_AlignmentEditButton->frame().size, 0.8));
    if (m_textBlackOverviewBackground) {
        m_textBlackOverviewBackground->addSubview(m_AlignmentEditButton);
        m_textBlackOverviewBackground->bringSubviewToFront(m_AlignmentEditButton);
    }
}

// Run this after placeControlsForDevice, which scales and recentres the slider on phones;
// otherwise the frames kept here would be the old ones. The shadow frame keeps the left edge and
// half the width: 256 by 30 becomes 128 by 30.
void EditorTextToolBar::recordSliderFramesAndDefaults()
{
    if (m_sizeSlider) {
        m_sizeSliderOriginalFrame = m_sizeSlider->frame();
        m_sizeSliderShadowFrame = { m_sizeSliderOriginalFrame.origin,
            { m_sizeSliderOriginalFrame.width() / 2, m_sizeSliderOriginalFrame.height() } };
    }
    m_defaults = TextStyleDefaults::atStartUp();
}

// Call it once, after buildViews: each call adds another swipe recognizer to the bar.
void EditorTextToolBar::finishStartUp(gfx::Color popUpColor)
{
    if (m_textBlackOverview) {
        auto swipe = ui::SwipeGestureRecognizer::create();
        swipe->setDirection(ui::SwipeDirection::Down);
        swipe->setDelegate(std::shared_ptr<ui::GestureRecognizerDelegate>(m_parts.gestureRules.shared()));
        swipe->addTarget(shared_from_this(), [weak = weak_from_this()](ui::GestureRecognizer&) {
            if (auto bar = weak.lock())
                bar->m_parts.panels->swipeDownMenuClose();
        });
        m_textBlackOverview->addGestureRecognizer(swipe);
    }
    for (auto const& slider : { m_sizeSlider, m_offsetXSlider, m_offsetYSlider }) {
        if (!slider)
            continue;
        slider->setPopUpViewColor(popUpColor);
        slider->setMinimumTrackTintColor(gfx::Color::white());
    }
    if (m_textBlackOverview) {
        auto& layer = *m_textBlackOverview->layer();
        layer.setShadowOffset({ 0, 3 });
        layer.setShadowRadius(6);
        layer.setShadowOpacity(0.15);
        // Clipping to the bounds would cut off the shadow, which is drawn outside them.
        layer.setMasksToBounds(false);
    }
}

// Half the width makes a square button a circle, 13 for one of 26. The radius does not follow
// later size changes, so call this after the frames are final.
void EditorTextToolBar::roundModeButtons()
{
    for (auto const& button : { titleEditButton(), m_AlignmentEditButton, strokeEditButton(), shadowEditButton() }) {
        if (button)
            button->layer()->setCornerRadius(button->frame().width() / 2);
    }
}

// menuY is the line the bar's bottom edge rests on. With menuY 700 and a short side of 800, a
// 140-point pad bar gets the frame (0, 560, 450, 140). The frame is set first because the centres
// below are worked out from it. A touch centre moves the bar sideways only.
void EditorTextToolBar::layoutForOrientation(double menuY, double shortSide, std::optional<double> touchCenterX)
{
    if (m_textBlackOverview) {
        auto size = textPanelSize();
        m_textBlackOverview->setFrame({ 0, menuY - size.height, shortSide - size.narrower, size.height });
        if (touchCenterX)
            m_textBlackOverview->setCenter({ *touchCenterX, m_textBlackOverview->center().y });
        // Read after the optional move, so the stored centre is where the bar really ends up.
        m_tempTextBlackOverviewCenter = m_textBlackOverview->center();
        // The middle in the bar's own coordinates, 225 for a width of 450. The bar's centre would
        // be wrong here, since it is measured in the superview and shifts with touchCenterX.
        double half = m_textBlackOverview->frame().width() / 2;
        if (m_stepper) {
            m_tempStepperCenter = { half, m_stepper->center().y };
            m_stepper->setCenter(m_tempStepperCenter);
        }
        if (m_stepperLabel) {
            m_tempStepperLabelCenter = { half, m_stepperLabel->center().y };
            m_stepperLabel->setCenter(m_tempStepperLabelCenter);
        }
        lineUpModeButtons();
        if (m_fontPickerView) {
            m_fontPickerView->setCenter({ half, m_fontPickerView->center().y });
            m_tempFontPickerCenter = m_fontPickerView->center();
        }
    }
}

// Moves the buttons only when all three exist. With widths of 26 and the title's centre at 66, the
// others go to 97 and 128, which leaves 5 points between neighbours. The gaps are even only while
// the widths are equal.
void EditorTextToolBar::lineUpModeButtons()
{
    auto title = titleEditButton();
    auto shadow = shadowEditButton();
    auto stroke = strokeEditButton();
    if (title && shadow && stroke) {
        auto c = title->center();
        shadow->setCenter({ c.x + shadow->frame().width() + 5, c.y });
        stroke->setCenter({ c.x + shadow->frame().width() + stroke->frame().width() + 10, c.y });
    }
}

// Centres the dot on the font strip's bottom edge: a strip at y 30 and 60 high puts it at 90. The
// dot does not follow the strip by itself, so call this again after the strip moves.
void EditorTextToolBar::placeFontIndicator()
{
    if (m_fontPickerView && m_activeFontIndicator)
        m_activeFontIndicator->setCenter(
            { m_fontPickerView->center().x, m_fontPickerView->frame().origin.y + m_fontPickerView->frame().height() });
}

// Once m_textBlackOverview is null, layoutForOrientation does nothing. The stepper leaves its
// superview, but the member still holds it.
void EditorTextToolBar::tearDown()
{
    m_textBlackOverview = nullptr;
    if (m_stepper)
        m_stepper->removeFromSuperview();
}

} // namespace ornivel
