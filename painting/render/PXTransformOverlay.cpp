// The control over the canvas that places something on the painting by pan, pinch and rotation.
#include "painting/render/PXTransformOverlay.h"

#include "painting/model/PXPainting.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/Bundle.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Toolbar.h"

#include <cmath>

namespace px {

namespace {

// Lets the user place a photo over the canvas, gathering each pan, pinch and turn into m_transform
// in document coordinates. The gesture handlers append only the change since their last call, then
// ask for one delayed ValueChanged, while flips are separate flags and are announced at once. The
// bars are built at the first layout that needs them, and their buttons lead to the accept and
// cancel blocks or the flips. Objects must come from create, which adds the recognisers once a
// shared pointer exists.
constexpr double barHeight = 44;

// Moves p to the origin, applies the step and moves back, so p stays put. Scaling by 2 about (10,
// 10) takes (12, 10) to (2, 0), then (4, 0), then (14, 10).
gfx::AffineTransform aboutPoint(const gfx::AffineTransform& step, gfx::Point p)
{
    auto toOrigin = gfx::AffineTransform::translation(-p.x, -p.y);
    auto back = gfx::AffineTransform::translation(p.x, p.y);
    return gfx::AffineTransform::concat(gfx::AffineTransform::concat(toOrigin, step), back);
}

}

std::shared_ptr<PXTransformOverlay> PXTransformOverlay::create(gfx::Rect frame)
{
    // Gives make_shared a public constructor to call.
    struct Constructible : PXTransformOverlay {
        explicit Constructible(gfx::Rect f)
            : PXTransformOverlay(f)
        {
        }
    };
    auto overlay = std::make_shared<Constructible>(frame);
    // Cannot move into the constructor, where no shared pointer owns the overlay yet and
    // sharedView has none to give.
    overlay->createGestureRecognizers();
    return overlay;
}

PXTransformOverlay::PXTransformOverlay(gfx::Rect frame)
    : ui::Control(frame)
{
    setOpaque(false);
    setBackgroundColor(std::nullopt);
    setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
}

void PXTransformOverlay::createGestureRecognizers()
{
    auto self = std::static_pointer_cast<PXTransformOverlay>(sharedView());
    // The overlay is given these recognisers, so their callbacks hold it weakly; a strong capture
    // could keep both alive for good.
    std::weak_ptr<PXTransformOverlay> weak = self;
    std::weak_ptr<ui::GestureRecognizerDelegate> delegate = std::static_pointer_cast<ui::GestureRecognizerDelegate>(self);

    auto pinch = ui::PinchGestureRecognizer::create();
    pinch->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
        if (auto overlay = weak.lock())
            overlay->handlePinchGesture(static_cast<ui::PinchGestureRecognizer&>(recognizer));
    });
    auto rotation = ui::RotationGestureRecognizer::create();
    rotation->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
        if (auto overlay = weak.lock())
            overlay->handleRotationGesture(static_cast<ui::RotationGestureRecognizer&>(recognizer));
    });
    auto pan = ui::PanGestureRecognizer::create();
    pan->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
        if (auto overlay = weak.lock())
            overlay->handlePanGesture(static_cast<ui::PanGestureRecognizer&>(recognizer));
    });
    auto doubleTap = ui::TapGestureRecognizer::create();
    doubleTap->setNumberOfTapsRequired(2);
    doubleTap->addTarget(this, [weak](ui::GestureRecognizer&) {
        if (auto overlay = weak.lock())
            overlay->accept();
    });

    for (const std::shared_ptr<ui::GestureRecognizer>& recognizer :
        std::initializer_list<std::shared_ptr<ui::GestureRecognizer>> { pinch, rotation, pan, doubleTap }) {
        recognizer->setDelegate(delegate);
        addGestureRecognizer(recognizer);
    }
}

void PXTransformOverlay::setPrompt(std::string prompt)
{
    // Kept even when there is no bar yet, because buildNavBar reads it later.
    m_prompt = std::move(prompt);
    if (m_navbar)
        m_navbar->setPrompt(m_prompt);
}

void PXTransformOverlay::setTitle(std::string title)
{
    m_title = std::move(title);
    if (m_navbar && m_navbar->topItem()) {
        m_navbar->topItem()->setTitle(m_title);
        m_navbar->reloadItems();
    }
}

gfx::AffineTransform PXTransformOverlay::configureInitialPhotoTransform()
{
    auto owner = canvas();
    gfx::Size painting = owner && owner->painting() ? owner->painting()->dimensions() : gfx::Size {};
    gfx::Size photo = owner ? owner->photo().size() : gfx::Size {};
    // Centres the photo: 400 × 200 on a painting of 1000 × 800 starts at (300, 300). Any earlier
    // placement is replaced. Without a canvas both sizes are zero and so is the offset.
    m_transform = gfx::AffineTransform::translation((painting.width - photo.width) / 2, (painting.height - photo.height) / 2);
    return m_transform;
}

float PXTransformOverlay::cleanAngle(float radians)
{
    // In single precision, as the angle comes: 91° read back from a float stays 91.
    float degrees = std::fmod(static_cast<float>(radians * 57.29577951308232), 360.0f);
    // fmod keeps the sign, so negative angles are brought into the range from 0 to 360. For
    // example, -1.58 radians is about -90.5°, becomes 269.5° and snaps to three quarters of a
    // turn.
    if (degrees < 0)
        degrees += 360;
    if (degrees > 89 && degrees < 91)
        return 1.5707964f;
    if (degrees > 179 && degrees < 181)
        return 3.1415927f;
    if (degrees > 269 && degrees < 271)
        return 4.712389f;
    // Zero lies at both ends of the range, so it needs two tests.
    if (degrees < 1 || degrees > 359)
        return 0;
    // Outside the one-degree windows the caller gets its own value back, not the folded one;
    // alignedTransform relies on this to see that nothing snapped.
    return radians;
}

gfx::AffineTransform PXTransformOverlay::alignedTransform() const
{
    const auto& t = m_transform;
    // Angle and scale are read from where the x axis lands: a = 0 and b = 2 mean a quarter turn at
    // scale 2. This works because the steps are moves, even scalings and turns, with the flips
    // held apart.
    float angle = static_cast<float>(std::atan2(t.b, t.a));
    float scale = std::sqrt(static_cast<float>(t.a * t.a + t.b * t.b));
    float snapped = cleanAngle(angle);
    // Returning the stored transform avoids rounding it through a rebuild.
    if (snapped == angle)
        return m_transform;
    return gfx::AffineTransform::identity().translated(t.tx, t.ty).scaled(scale, scale).rotated(snapped);
}

// The step is applied after what is already there, so it works in document coordinates and not in
// the photo's own.
void PXTransformOverlay::append(const gfx::AffineTransform& step)
{
    m_transform = gfx::AffineTransform::concat(m_transform, step);
}

gfx::Point PXTransformOverlay::documentLocation(const ui::GestureRecognizer& recognizer) const
{
    auto owner = canvas();
    if (!owner)
        return {};
    return owner->convertPointToDocument(recognizer.location(owner.get()));
}

void PXTransformOverlay::handlePanGesture(ui::PanGestureRecognizer& recognizer)
{
    if (recognizer.state() != ui::GestureRecognizerState::Changed)
        return;
    auto owner = canvas();
    if (!owner)
        return;
    gfx::Point t = recognizer.translation(owner.get());
    // Goes from view points to device pixels to document pixels. With a screen scale of 2 and a
    // canvas scale of 0.5, the factor is 4, and a pan of 10 points moves the photo 40 document
    // pixels.
    float factor = static_cast<float>(ui::Screen::main().scale()) / owner->scale();
    // Resets the count so that the next call reports only new movement; otherwise earlier movement
    // would be added again.
    recognizer.setTranslation({ 0, 0 }, owner.get());
    append(gfx::AffineTransform::translation(t.x * factor, t.y * factor));
    delayedUpdateTransform();
}

void PXTransformOverlay::handlePinchGesture(ui::PinchGestureRecognizer& recognizer)
{
    float scale = static_cast<float>(recognizer.scale());
    if (recognizer.state() == ui::GestureRecognizerState::Began) {
        // Only sets the baseline; the photo changes from the next event on.
        m_initialScale = scale;
        return;
    }
    // The recogniser's scale is measured against the last one applied: from 1.2 to 1.5 is a change
    // of 1.25.
    float change = scale / m_initialScale;
    // A zero factor would collapse the transform to a point, and no later scaling could bring it
    // back.
    if (change == 0 || recognizer.state() != ui::GestureRecognizerState::Changed)
        return;
    append(aboutPoint(gfx::AffineTransform::scale(change, change), documentLocation(recognizer)));
    delayedUpdateTransform();
    m_initialScale = scale;
}

void PXTransformOverlay::handleRotationGesture(ui::RotationGestureRecognizer& recognizer)
{
    float rotation = static_cast<float>(recognizer.rotation());
    if (recognizer.state() == ui::GestureRecognizerState::Began) {
        m_initialAngle = rotation;
        return;
    }
    if (recognizer.state() != ui::GestureRecognizerState::Changed)
        return;
    // Only the turn since the last event: from 0.3 to 0.5 adds 0.2 radians.
    float delta = rotation - m_initialAngle;
    append(aboutPoint(gfx::AffineTransform::rotation(delta), documentLocation(recognizer)));
    delayedUpdateTransform();
    m_initialAngle = rotation;
}

void PXTransformOverlay::flipHorizontally()
{
    // m_transform is left alone, so a listener has to combine it with the flags.
    m_horizontalFlip = !m_horizontalFlip;
    updateTransform();
}

void PXTransformOverlay::flipVertically()
{
    m_verticalFlip = !m_verticalFlip;
    updateTransform();
}

void PXTransformOverlay::updateTransform()
{
    sendActions(ui::ControlEvent::ValueChanged);
}

void PXTransformOverlay::delayedUpdateTransform()
{
    auto& loop = base::RunLoop::main();
    // Replaces any update still waiting, so a pinch, turn and pan arriving together cause one
    // ValueChanged. It clears everything queued for this object, which matters if another delayed
    // call is added.
    loop.cancelAllPerforms(this);
    loop.perform(this, "updateTransform", 0, [weak = std::weak_ptr(std::static_pointer_cast<PXTransformOverlay>(sharedView()))] {
        if (auto overlay = weak.lock())
            overlay->updateTransform();
    });
}

void PXTransformOverlay::accept()
{
    // Reached from both the Accept button and a double tap; without a block it does nothing.
    if (m_acceptBlock)
        m_acceptBlock();
}

void PXTransformOverlay::cancel()
{
    if (m_cancelBlock)
        m_cancelBlock();
}

void PXTransformOverlay::layoutSubviews()
{
    ui::Control::layoutSubviews();
    // Layout can run many times, so both builders return at once when their bar exists. The
    // toolbar flag is read on each pass, so switching it on later takes effect at the next layout.
    buildNavBar();
    if (m_showToolbar)
        buildToolbar();
}

void PXTransformOverlay::buildNavBar()
{
    if (m_navbar)
        return;
    gfx::Rect area = bounds();
    m_navbar = ui::NavigationBar::create(gfx::Rect(area.minX(), area.minY(), area.width(), barHeight));
    m_navbar->setTranslucent(true);
    m_navbar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    std::weak_ptr<PXTransformOverlay> weak = std::static_pointer_cast<PXTransformOverlay>(sharedView());
    auto item = std::make_shared<ui::NavigationItem>();
    item->setTitle(m_title);
    item->setLeftBarButtonItem(ui::BarButtonItem::withTitle(base::localized("Cancel"), ui::BarButtonItemStyle::Plain, [weak] {
        if (auto overlay = weak.lock())
            overlay->cancel();
    }));
    item->setRightBarButtonItem(ui::BarButtonItem::withTitle(base::localized("Accept"), ui::BarButtonItemStyle::Plain, [weak] {
        if (auto overlay = weak.lock())
            overlay->accept();
    }));
    // Picks up a prompt set before the bar existed, as the item above does for the title.
    m_navbar->setPrompt(m_prompt);
    m_navbar->pushItem(item, false);
    addSubview(m_navbar);
}

void PXTransformOverlay::buildToolbar()
{
    if (m_toolbar)
        return;
    gfx::Rect area = bounds();
    // Sits on the bottom edge: in a view 600 high it starts at 556. The flexible top margin below
    // keeps it there when the height changes.
    m_toolbar = ui::Toolbar::create(gfx::Rect(area.minX(), area.height() - barHeight, area.width(), barHeight));
    m_toolbar->setItems(toolbarItems());
    m_toolbar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
    m_toolbar->setTranslucent(true);
    addSubview(m_toolbar);
}

std::vector<std::shared_ptr<ui::BarButtonItem>> PXTransformOverlay::toolbarItems()
{
    // The button actions also hold the overlay weakly, since it owns the toolbar that holds them.
    std::weak_ptr<PXTransformOverlay> weak = std::static_pointer_cast<PXTransformOverlay>(sharedView());
    return {
        ui::BarButtonItem::withTitle(base::localized("Flip Horizontally"), ui::BarButtonItemStyle::Plain, [weak] {
            if (auto overlay = weak.lock())
                overlay->flipHorizontally();
        }),
        ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::FlexibleSpace),
        ui::BarButtonItem::withTitle(base::localized("Flip Vertically"), ui::BarButtonItemStyle::Plain, [weak] {
            if (auto overlay = weak.lock())
                overlay->flipVertically();
        }),
    };
}

}
