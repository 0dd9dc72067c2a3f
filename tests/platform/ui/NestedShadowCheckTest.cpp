// Tests that shadows cast inside a shadowed layer draw alike in a frame on screen and in the damage check's whole frame.
#include "LiveFrameFixture.h"
#include "PixelDifference.h"

#include "platform/gfx/ImageContext.h"
#include "platform/ui/DamageCheck.h"
#include "platform/ui/View.h"

#include <string>

using namespace ui;

namespace {

constexpr double kScale = 2;

void castShadow(View& view, double radius)
{
    view.layer()->setShadowOpacity(0.6);
    view.layer()->setShadowRadius(radius);
    view.layer()->setShadowOffset({ 0, 3 });
}

// A panel casting a shadow, on which a strip of faded stamps comes, each
// casting its own shadow within the panel's: the panel's mask is drawn from the
// stamps, shadows and all.
class NestedShadowCheckTest : public LiveFrameFixture {
protected:
    void SetUp() override
    {
        LiveFrameFixture::SetUp();
        root = View::create({ 0, 0, 320, 480 });
        root->setBackgroundColor(gfx::Color::rgb(0.85, 0.85, 0.88));
        panel = View::create({ 20, 300, 280, 120 });
        castShadow(*panel, 8);
        note = View::create({ 10, 95, 40, 20 });
        note->setBackgroundColor(gfx::Color::rgb(0.2, 0.4, 0.9));
        panel->addSubview(note);
        root->addSubview(panel);
    }

    void showStamps()
    {
        for (int i = 0; i < 3; ++i) {
            auto stamp = View::create({ 10.0 + 90 * i, 20, 70, 70 });
            stamp->setBackgroundColor(gfx::Color::white());
            castShadow(*stamp, 4);
            // Faded without a group of its own, it keeps no pixels: drawn
            // each frame, shadow and all.
            stamp->layer()->setAllowsGroupOpacity(false);
            stamp->setAlpha(0.9);
            panel->addSubview(stamp);
        }
    }

    // The frame on screen, drawn whole as a window draws it.
    gfx::Image screenFrame()
    {
        RenderTracker::shared().setDrawsLiveFrames(true);
        gfx::ImageContext context(root->bounds().size, true, kScale);
        root->layer()->renderInSuperlayerSpace(context.context());
        RenderTracker::shared().setDrawsLiveFrames(false);
        return context.image();
    }
    // The whole frame the damage check draws first, changing nothing kept.
    gfx::Image checkFrame()
    {
        RenderTracker::shared().setDrawsLiveFrames(true);
        gfx::ImageContext context(root->bounds().size, true, kScale);
        renderLayerForCheck(*root->layer(), context.context(), true);
        RenderTracker::shared().setDrawsLiveFrames(false);
        return context.image();
    }

    std::shared_ptr<View> root;
    std::shared_ptr<View> panel;
    std::shared_ptr<View> note;
};

// The stamps come while a finger is down, and what the panel holds grows
// past twice its size, too far to stretch the mask it kept: its mask is
// made again, the stamps' shadows within it. The stamps, drawn after on
// the screen, draw their shadows in the frame as in the check's whole frame.
TEST_F(NestedShadowCheckTest, StampsComingUnderAFingerCastTheCheckFramesShadowsWhenThePanelsMaskIsMadeAgain)
{
    for (int i = 0; i < 3; ++i)
        screenFrame();
    RenderTracker::shared().setTouchesDown(1);
    showStamps();
    note->setFrame({ 10, -160, 260, 20 });
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame) + " under the finger");
        auto check = checkFrame();
        EXPECT_EQ(largestDifference(screenFrame(), check), 0);
        note->setFrame({ 10, -160.0 - 30 * (frame + 1), 260, 20 });
    }
    RenderTracker::shared().setTouchesDown(0);
}

}
