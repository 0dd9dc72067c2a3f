// The tool buttons and the swatch strip toggle as the editor's own layer and
// text code needs them, until the painting and colour tools bring their full
// behaviour (brush picker, eraser) in editor/paint/.
#include "editor/QVDrawingViewController.h"

#include "components/SwatchColorPicker.h"
#include "platform/base/DispatchQueue.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void QVDrawingViewController::activatepen4button()
{
    activeDrawingToolName = "ToolText";
    showEmojiTextTool();
}

// Only the bar closes here; `activeDrawingToolName` keeps the value it had.
void QVDrawingViewController::activatepen6button()
{
    closeTextToolBar();
}

void QVDrawingViewController::toggleMainColorPicker()
{
    // The colour wheels close first, whichever way the strip then goes and even when there is no
    // strip.
    if (customColorPickerShowing)
        closeColorPickerWheels();
    auto strip = mainColorPickerView;
    if (!strip)
        return;
    if (strip->isHidden()) {
        // Alpha drops to zero before the strip is unhidden, so it fades in from nothing instead of
        // flashing up at full strength.
        strip->setAlpha(0);
        strip->setHidden(false);
        ui::View::animate(0.2, [strip] { strip->setAlpha(1); });
    } else {
        // The strip is hidden only once the fade has ended. Alpha then returns to 1, so code that
        // merely unhides it gets a visible strip.
        ui::View::animate(0.2, [strip] { strip->setAlpha(0); }, [strip](bool) {
            strip->setHidden(true);
            strip->setAlpha(1);
        });
    }
}

void QVDrawingViewController::showHintBanner(const std::string& text)
{
    auto banner = infoLabelBlockErasing;
    // A hint that arrives while another is on screen is dropped, not queued; the first keeps its
    // text and its time.
    if (!banner || (!banner->isHidden() && banner->superview()))
        return;
    banner->setText(text);
    banner->setNumberOfLines(2);
    banner->setTextAlignment(gfx::TextAlignment::Center);
    banner->setTextColor(gfx::Color::white());
    banner->setBackgroundColor(gfx::Color::rgb(0, 0, 0, 0.65));
    banner->layer()->setCornerRadius(5);
    banner->setClipsToBounds(true);
    banner->setFont(gfx::Font::systemFont(13));
    // The centre sits one banner height above the menu: with the menu at 700 and a banner 40 high
    // it is 660, leaving a gap of 20.
    double top = bottomMenuView ? bottomMenuView->frame().origin.y : view()->frame().height();
    banner->setCenter({ view()->center().x, top - banner->frame().height() });
    banner->setAlpha(0);
    banner->setHidden(false);
    view()->addSubview(banner);
    ui::View::animate(0.3, [banner] { banner->setAlpha(1); });
    // Hiding and removing the banner after the fade is what lets the test at the top accept the
    // next hint.
    afterDelay(3.0, [](QVDrawingViewController& self) {
        auto banner = self.infoLabelBlockErasing;
        ui::View::animate(0.3, [banner] { banner->setAlpha(0); }, [banner](bool) {
            banner->setHidden(true);
            banner->removeFromSuperview();
        });
    });
}
