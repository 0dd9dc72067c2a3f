// Tests that setting a layer property to its own value asks for no frame.
#include "UiFixture.h"

#include "platform/gfx/ImageContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayerContentsCache.h"
#include "platform/ui/View.h"

#include <functional>

using namespace ui;

namespace {

// Setting a property to the value it holds changes nothing on screen: it
// must not ask for a frame (an idle window would draw and lay out forever)
// nor drop what was kept of the layer's drawing.
struct Setter {
    // Used as the test's suffix, so it must be unique in the table and made of letters, digits or
    // underscores.
    const char* name;
    // Writes back the value the layer holds after SetUp.
    std::function<void(Layer&)> same;
    // Must write a value that differs from the one after SetUp, or the generation would not rise
    // and the second half of the test would fail.
    std::function<void(Layer&)> other;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Setter. Without
// it a failure would print the struct as raw bytes.
void PrintTo(const Setter& setter, std::ostream* out)
{
    *out << setter.name;
}

// Each call makes a separate image. The "contents" row relies on that: a second swatch with equal
// pixels is expected to count as a new value.
gfx::Image swatch()
{
    gfx::ImageContext context({ 8, 8 }, false, 1);
    context.context().setFillColor(gfx::Color::red());
    context.context().fillRect({ 0, 0, 8, 8 });
    return context.image();
}

class SameValue : public UiFixture, public ::testing::WithParamInterface<Setter> {
protected:
    // Gives the layer known values for the table to repeat or change. The blue background must
    // match the "backgroundColor" row, which writes blue as a literal instead of reading it back.
    // Settling comes last, so that the changes made here are not still pending when a test starts.
    void SetUp() override
    {
        UiFixture::SetUp();
        parent = Layer::create();
        parent->setBounds({ 0, 0, 200, 200 });
        layer = Layer::create();
        layer->setFrame({ 10, 20, 80, 60 });
        layer->setBackgroundColor(gfx::Color::blue());
        layer->setShadowOpacity(0.5);
        layer->setContents(picture);
        parent->addSublayer(layer);
        settle();
    }

    // Renders once, turning the change marks into content versions.
    void settle()
    {
        // Laying out first clears the parent's layout mark, which the test later expects to find
        // still clear.
        parent->layoutIfNeeded();
        gfx::ImageContext context({ 200, 200 }, false, 1);
        parent->renderInContext(context.context());
    }

    std::shared_ptr<Layer> parent;
    std::shared_ptr<Layer> layer;
    // Initialised with the fixture, before SetUp runs and hands it to the layer.
    gfx::Image picture = swatch();
};

// Runs the two setters in a fixed order against one starting generation. The same-value setter
// goes first, while the layer is as SetUp left it; since the generation has not moved after it,
// the later rise belongs to the other setter.
TEST_P(SameValue, AsksForNoFrameWhileAnotherValueDoes)
{
    auto& tracker = RenderTracker::shared();
    auto generation = tracker.generation();
    GetParam().same(*layer);
    EXPECT_EQ(tracker.generation(), generation) << "the same value asks for no frame";
    // Repeating a frame or bounds must not send the parent through layout either, which a
    // generation check alone would not tell.
    EXPECT_FALSE(parent->needsLayout());

    GetParam().other(*layer);
    EXPECT_GT(tracker.generation(), generation) << "a new value is drawn";
}

// The setter calls are pasted in as lambda bodies and use the parameter l that the macro declares.
// Commas inside a call's parentheses, as in setPosition({ 1, 2 }), don't split the macro
// arguments; a bare comma would. The lambdas capture nothing, so a row can't reach the fixture's
// members.
#define SETTER(name, same, other) Setter { name, [](Layer& l) { same; }, [](Layer& l) { other; } }
INSTANTIATE_TEST_SUITE_P(Table, SameValue,
    ::testing::Values(
        SETTER("position", l.setPosition(l.position()), l.setPosition({ 1, 2 })),
        SETTER("frame", l.setFrame(l.frame()), l.setFrame({ 0, 0, 30, 30 })),
        SETTER("bounds", l.setBounds(l.bounds()), l.setBounds({ 0, 0, 30, 30 })),
        SETTER("anchorPoint", l.setAnchorPoint(l.anchorPoint()), l.setAnchorPoint({ 0, 0 })),
        SETTER("zPosition", l.setZPosition(l.zPosition()), l.setZPosition(3)),
        SETTER("transform", l.setAffineTransform(l.affineTransform()), l.setAffineTransform(gfx::AffineTransform::scale(2, 2))),
        SETTER("opacity", l.setOpacity(l.opacity()), l.setOpacity(0.5)),
        SETTER("hidden", l.setHidden(l.isHidden()), l.setHidden(true)),
        SETTER("backgroundColor", l.setBackgroundColor(gfx::Color::blue()), l.setBackgroundColor(gfx::Color::red())),
        SETTER("borderWidth", l.setBorderWidth(l.borderWidth()), l.setBorderWidth(2)),
        SETTER("borderColor", l.setBorderColor(l.borderColor()), l.setBorderColor(gfx::Color::green())),
        SETTER("cornerRadius", l.setCornerRadius(l.cornerRadius()), l.setCornerRadius(4)),
        SETTER("masksToBounds", l.setMasksToBounds(l.masksToBounds()), l.setMasksToBounds(true)),
        SETTER("shadowColor", l.setShadowColor(l.shadowColor()), l.setShadowColor(gfx::Color::red())),
        SETTER("shadowOpacity", l.setShadowOpacity(l.shadowOpacity()), l.setShadowOpacity(0.2)),
        SETTER("shadowOffset", l.setShadowOffset(l.shadowOffset()), l.setShadowOffset({ 4, 4 })),
        SETTER("shadowRadius", l.setShadowRadius(l.shadowRadius()), l.setShadowRadius(9)),
        SETTER("contents", l.setContents(l.contents()), l.setContents(swatch())),
        SETTER("contentsGravity", l.setContentsGravity(l.contentsGravity()), l.setContentsGravity(ContentsGravity::Center)),
        SETTER("contentsScale", l.setContentsScale(l.contentsScale()), l.setContentsScale(2)),
        SETTER("mask", l.setMask(l.mask()), l.setMask(Layer::create()))),
    [](const auto& info) { return std::string(info.param.name); });
#undef SETTER

// The same holds for a view on screen: a still window laid out with the
// frames its views already have is not drawn again, and keeps its pixels.
class StillWindow : public UiFixture { };

// Sets the centre, alpha, hidden flag and transform to what they already are and expects the
// generation to stand still. The cache is emptied at both ends because it is shared between tests.
TEST_F(StillWindow, ViewsSetToTheirOwnGeometryStayStill)
{
    LayerContentsCache::shared().resetForTesting();
    auto card = View::create({ 20, 40, 200, 120 });
    card->setBackgroundColor(gfx::Color::rgb(0.9, 0.8, 0.7));
    card->layer()->setShadowOpacity(0.3);
    auto child = View::create({ 10, 10, 60, 40 });
    child->setBackgroundColor(gfx::Color::black());
    card->addSubview(child);
    window->addSubview(card);
    RenderTracker::shared().setDrawsLiveFrames(true);
    host.renderScreen(1);
    // A frame may ask for another one, so a second is drawn before the generation is read;
    // otherwise the count could still belong to the views' first appearance.
    host.renderScreen(1);

    auto generation = RenderTracker::shared().generation();
    child->setCenter(child->center());
    child->setAlpha(child->alpha());
    child->setHidden(child->isHidden());
    card->setTransform(card->transform());
    EXPECT_EQ(RenderTracker::shared().generation(), generation);
    RenderTracker::shared().setDrawsLiveFrames(false);
    LayerContentsCache::shared().resetForTesting();
}

}
