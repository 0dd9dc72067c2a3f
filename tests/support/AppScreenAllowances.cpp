// The screen checker's allowances for what the app draws on purpose, shared by the tour and the walker.
#include "tests/support/AppScreenAllowances.h"

#include "app/QVDrawingsViewController.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/QVDrawingViewController.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/paint/PXBarSlider.h"
#include "components/LAAnimatedLabel.h"
#include "components/ToastView.h"
#include "platform/kit/AnimationView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Control.h"
#include "wizard/NewCardWizard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <cmath>

using namespace ornivel;

namespace testsupport {

namespace {

bool isOrIsIn(const ui::View& view, const std::shared_ptr<ui::View>& root)
{
    if (!root)
        return false;
    for (const ui::View* at = &view; at;) {
        if (at == root.get())
            return true;
        auto parent = at->superview();
        at = parent.get();
    }
    return false;
}

// What the checker's overlap and contrast readings found on the tour that is
// not fixed yet, each named as a known fault, and the few overlaps the
// screens mean.
void allowWhatTheCheckerKnowsAsFaults(ScreenChecker& checker, const std::function<std::shared_ptr<QVDrawingsViewController>()>& home)
{
    auto editor = [home] { return home() ? home()->wizard().editScreen : nullptr; };

    // Meant: pop-ups and panels that are controls themselves.
    auto inLayerSettings = [editor](const ui::View& view) {
        auto shown = editor();
        return shown && shown->panels().settingsPopUp() && isOrIsIn(view, shown->panels().settingsPopUp()->view());
    };
    checker.allow({ ScreenFault::CoversCard, inLayerSettings,
        "a layer's settings open as a pop-up over the card, beside the chosen row, until its close button" });
    checker.allow({ ScreenFault::ControlCoversControl, inLayerSettings,
        "a layer's settings open as a pop-up over the screen's controls, until its close button" });
    checker.allow({ ScreenFault::ControlCoversControl,
        [](const ui::View& view) { return describeView(view).starts_with("CPColorPickerView"); },
        "the colour picker's panel is itself a control (it follows drags over its map and bars); its grabber and the "
        "Transparent button lie on its empty parts" });
}

}

void allowWhatTheAppMeans(ScreenChecker& checker, std::function<std::shared_ptr<QVDrawingsViewController>()> home)
{
    checker.setCard([home](const ui::View& view) {
        auto editor = home() ? home()->wizard().editScreen : nullptr;
        return editor && editor->view()->window() && &view == editor->panels().layerContainerViewMain().get();
    });
    // A toast's bubble, and the editor's hint banner (the eraser's advice),
    // lie for a few seconds over whatever is there.
    checker.setNote([home](const ui::View& view) {
        if (dynamic_cast<const ToastView*>(&view))
            return true;
        auto editor = home() ? home()->wizard().editScreen : nullptr;
        return editor && &view == editor->paintTools().hintBanner().infoLabelBlockErasing().get();
    });
    checker.allow({ ScreenFault::OutsideWindow,
        [home](const ui::View& view) { return home() && &view == home()->homeTemplate.get(); },
        "the gallery's bottom picture pulses to 1.005 times its size, half a point past each edge at its largest" });
    checker.allow({ ScreenFault::OutsideWindow,
        [home](const ui::View& view) { return home() && &view == home()->topAnimation.get(); },
        "the gallery's top animation is centred on its picture moved up by the device's offset (32 points on the 11-inch "
        "pad), so its box starts above the screen" });
    checker.allow({ ScreenFault::OutsideWindow,
        [](const ui::View& view) {
            auto parent = view.superview();
            return dynamic_cast<const kit::AnimationView*>(&view) && parent && parent->superview()
                && std::abs(view.frame().minY() + 35) < 1 && view.frame().width() == ui::Screen::main().bounds().width();
        },
        "the settings' animation band reaches 35 points above the screen's top, behind the bar" });
    checker.allow({ ScreenFault::OutsideWindow,
        [home](const ui::View& view) {
            return home() && &view == home()->view().get() && view.frame().minY() < 0
                && ui::Application::shared().keyboardFrame().height() > 0;
        },
        "while a form field is typed into, the home screen moves up by half the keyboard's height; the desktop draws no keyboard in the band that frees" });
    auto isInEditorFontStrip = [home](const ui::View& view, bool indicator) {
        auto editor = home() ? home()->wizard().editScreen : nullptr;
        if (!editor)
            return false;
        if (indicator)
            return &view == editor->textToolBar().activeFontIndicator().get();
        for (auto parent = view.superview(); parent; parent = parent->superview())
            if (parent == editor->textToolBar().fontPickerView())
                return true;
        return false;
    };
    checker.allow({ ScreenFault::OutsideWindow,
        [isInEditorFontStrip](const ui::View& view) { return isInEditorFontStrip(view, true); },
        "the shadow and outline modes park the font strip one screen width to the left until the label mode slides it "
        "back, and its active-font dot goes with it" });
    // The mockup's scroll view reaches under the Next row at the bottom (its
    // cards end above the row when not zoomed): zoomed in, a card's button
    // scrolled there lies under Next until the person scrolls it back up.
    checker.allow({ ScreenFault::ControlCoversControl,
        [home](const ui::View& view) {
            if (!home())
                return false;
            auto const& mockup = home()->wizard().mockup;
            auto scroll = mockup.mockupScrollView;
            auto next = mockup.mockupNextBTN;
            // A button of the cards, not the carrier that holds them all.
            if (!dynamic_cast<const ui::Control*>(&view) || !scroll || !next || scroll->zoomScale() <= scroll->minimumZoomScale()
                || !view.isDescendant(*scroll))
                return false;
            return view.convertRect(view.bounds(), nullptr).intersects(next->convertRect(next->bounds(), nullptr));
        },
        "zoomed in, the mockup's cards scroll under its Next row, and scroll back up from under it" });
    // On a pad the layout picker's title, card captions and size switch
    // stand over the grid, not in it, and follow its scrolling by hand.
    checker.allow({ ScreenFault::OutsideWindow,
        [home](const ui::View& view) {
            if (!home())
                return false;
            auto const& picker = home()->wizard().templatePicker;
            auto grid = picker.logoCollectionPicker.lock();
            bool header = &view == picker.sizeSwitch.get() || &view == picker.sizeSwitchTxtUS.get() || &view == picker.sizeSwitchTxtEU.get()
                || &view == picker.pickerCardsFrontText.get() || &view == picker.pickerCardsBackText.get()
                || &view == static_cast<const ui::View*>(picker.logoPickerText3.get());
            return header && grid && grid->contentOffset().y > 0 && view.convertRect(view.bounds(), nullptr).minY() < 0;
        },
        "the layout picker's header rides above the grid's first row: scrolled up with it, it leaves by the window's top" });
    // The brush size slider draws its bar 12 points inside its 44-point touch
    // frame, and the pen picker's shorter bar centres that frame on itself:
    // where the picker opens at the window's top edge, the frame's empty top
    // reaches past it while what the slider draws stays inside.
    checker.allow({ ScreenFault::OutsideWindow,
        [](const ui::View& view) {
            auto slider = dynamic_cast<const PXBarSlider*>(&view);
            auto window = view.window();
            if (!slider || !window)
                return false;
            auto thumb = slider->thumbRect();
            auto drawn = view.convertRect({ 0, thumb.minY(), view.bounds().width(), thumb.height() }, window.get());
            return window->bounds().contains(drawn);
        },
        "the brush size slider's touch frame reaches past the window's top above its bar, which stays inside" });
    allowWhatTheCheckerKnowsAsFaults(checker, home);
}

}
