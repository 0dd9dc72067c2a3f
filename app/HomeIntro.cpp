// What surrounds the card form on the home screen: the looping top
// animation, the decorative pictures that fade in with the form, the
// carousel's delete bubble and the embedded web page.
#include "app/HomeIntro.h"

#include "app/QVDrawingsViewController.h"

#include "components/LAAnimatedLabel.h"
#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/ui/Screen.h"
#include "templates/BundleImage.h"
#include "components/DeviceClass.h"

namespace ornivel {
namespace {

using Screen = QVDrawingsViewController;

// The delayed steps below keep a weak pointer, so a pending one does not hold the home screen
// alive. Null means the screen has gone meanwhile, and the caller returns at once.
std::shared_ptr<Screen> lockScreen(const std::weak_ptr<Screen>& weak)
{
    return weak.lock();
}

// The offset is added to the y of topHomeTemplate's centre, in points: -7 lifts the animation, 20
// lowers it.
struct TopAnimationOffset {
    DeviceClass device;
    double offset;
};
constexpr TopAnimationOffset kTopAnimationOffsets[] = {
    { DeviceClass::iPhone6, -7 },
    { DeviceClass::iPhone6Plus, -10 },
    { DeviceClass::OtherPhone, 20 },
    { DeviceClass::iPhoneX, 20 },
    { DeviceClass::iPhoneXMax, 20 },
    { DeviceClass::iPhone5, 20 },
    { DeviceClass::iPadPro11, -32 },
    { DeviceClass::iPadPro105, -32 },
    { DeviceClass::iPadSmall, -27 },
    { DeviceClass::OtherPad, -20 },
};

// lineStep is the distance between the centres of the two intro lines. extraOffset is added to
// their y and nameRowOffset subtracted from it, so a larger nameRowOffset raises both lines.
struct IntroTextMetrics {
    DeviceClass device;
    double fontSize;
    double lineStep;
    double extraOffset;
    double nameRowOffset;
};
constexpr IntroTextMetrics kIntroText[] = {
    { DeviceClass::iPhone6Plus, 15, 21, 0, 0 },
    { DeviceClass::iPhone6, 15, 20, 0, 0 },
    // Two short lines between the header's buttons and the first plate.
    { DeviceClass::iPhone5, 13, 16, 0, 4 },
    { DeviceClass::iPhoneX, 15, 20, -10, 15 },
    { DeviceClass::iPhoneXMax, 20, 30, -10, 15 },
    { DeviceClass::OtherPhone, 20, 30, 0, 15 },
    { DeviceClass::iPadPro, 24, 33, 0, 15 },
    { DeviceClass::iPadPro11, 22, 30, 0, 15 },
    { DeviceClass::OtherPad, 20, 30, 15, 15 },
};

// Aspect fit keeps the picture's proportions whatever frame it gets, so a frame that does not
// match leaves empty margins instead of distorting it. Callers pass an alpha of 0 and reveal the
// picture later.
std::shared_ptr<ui::ImageView> fittedPicture(const char* name, gfx::Rect frame, double alpha)
{
    auto picture = ui::ImageView::create(frame);
    picture->setImage(templates::bundleImage(name));
    picture->setContentMode(ui::ContentMode::ScaleAspectFit);
    picture->setAlpha(alpha);
    return picture;
}

}

// A call while the animation runs changes nothing, so it does not jump back to its start. The
// placement needs topHomeTemplate, which is why setupAIText makes that picture first.
void HomeIntro::playTopAnimation()
{
    if (!topAnimation || topAnimation->isAnimationPlaying())
        return;
    placeTopAnimation();
    topAnimation->setLoopMode(kit::AnimationLoopMode::loop());
    // The end of an earlier run fades the view to 0 and takes it out of its parent; a new run has
    // to undo both.
    topAnimation->setAlpha(1);
    topAnimation->setAnimationNamed("Veltrano");
    topAnimation->setBackgroundBehavior(kit::AnimationBackgroundBehavior::PauseAndRestore);
    // Inserted beneath the settings button so that the button stays visible and tappable. That
    // works only among siblings, hence the test of the button's parent.
    if (settingsButton && settingsButton->superview() == view())
        view()->insertSubview(topAnimation, settingsButton);
    else
        view()->addSubview(topAnimation);
    // The handlers hold their own pointer, so the view lasts until its fade is over even if the
    // member is changed or cleared by then.
    auto animation = topAnimation;
    topAnimation->play([animation](bool) {
        ui::View::animate(0.4, [&] { animation->setAlpha(0); }, [animation](bool) { animation->removeFromSuperview(); });
    });
}

// Each call starts again from topHomeTemplate's frame, so repeated calls do not add up offsets or
// shrink the animation further. setupAIText calls it a second time once the title has its place.
void HomeIntro::placeTopAnimation()
{
    if (!topAnimation || !topHomeTemplate)
        return;
    topAnimation->setFrame(topHomeTemplate->frame());
    double offset = rowFor<TopAnimationOffset>(kTopAnimationOffsets, currentDeviceClass()).offset;
    topAnimation->setCenter({ topAnimation->center().x, topHomeTemplate->center().y + offset });
    // A short screen (the smallest phones, any screen wider than tall) has
    // the intro title close under the header: the animation shrinks towards
    // the top edge until it ends above it.
    auto frame = topAnimation->frame();
    // A title top of 0 or less gives no usable limit: the scale below would be zero or negative.
    double titleTop = bottomText->frame().minY();
    if (titleTop <= 0 || frame.maxY() <= titleTop)
        return;
    // Scaling y and height by the same factor puts the bottom edge exactly on the title's top.
    // With a frame at x 0, y 20, 300 wide and 80 high and a title top of 80, the scale is 0.8: y
    // 16, height 64, bottom 80. The width becomes 240 and x 30, which keeps the middle at 150.
    double scale = titleTop / frame.maxY();
    topAnimation->setFrame({ frame.midX() - frame.width() * scale / 2, frame.minY() * scale, frame.width() * scale, frame.height() * scale });
}

// The fade and the removal from the screen are left to the handler that playTopAnimation gave to
// play.
void HomeIntro::stopTopAnimation()
{
    if (topAnimation && topAnimation->isAnimationPlaying())
        topAnimation->stop();
}

// Builds everything invisible first, then reveals it in steps: the first line at once, the
// pictures after 0.6 seconds, the second line and the form after 1.2. Both labels must exist, as
// they are used unchecked, and the root view needs its size, because the frames are computed from
// it here.
void HomeIntro::setupAIText()
{
    auto root = view();
    double width = root->bounds().width(), height = root->bounds().height();
    // Pictures go beneath the carousel so that they do not cover its cards. Without a carousel
    // directly in the root view there is no sibling to insert under, and they go on top.
    auto below = [&](const std::shared_ptr<ui::View>& picture) {
        if (carouselView && carouselView->superview() == root)
            root->insertSubview(picture, carouselView);
        else
            root->addSubview(picture);
    };

    // The two intro lines above the form, revealed by a fade.
    const auto& intro = rowFor<IntroTextMetrics>(kIntroText, currentDeviceClass());
    const std::pair<const std::shared_ptr<LAAnimatedLabel>&, const char*> lines[] = {
        { bottomText, "Type info into fields that" },
        { bottomText2, "you want on your business cards" },
    };
    for (const auto& [label, key] : lines) {
        // The English sentence doubles as the key of its translation, so rewording it here also
        // changes which translation is looked up.
        label->setText(base::Bundle::main().localizedString(key));
        label->setFont(gfx::Font::systemFont(intro.fontSize, gfx::FontWeight::Light));
        label->setAnimationType(LAAnimationType::fade);
        label->setTextColor(gfx::Color::white());
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setHidden(true);
        // Beneath the wizard's panels: the intro belongs to the home screen
        // and must not show over a picker or a mockup that is already up.
        std::shared_ptr<ui::View> panel;
        // One label is inserted under the first panel met in the order of the subviews. Panels not
        // made yet are null and match nothing.
        for (const auto& subview : root->subviews())
            if (subview == wizard().templatePicker.logoPickerView || subview == wizard().mockup.mockupView || subview == wizard().finalScreen.finalView) {
                panel = subview;
                break;
            }
        if (panel)
            root->insertSubview(label, panel);
        else
            root->addSubview(label);
    }

    auto top = templates::bundleImage("topHomeTemplate");
    // The height follows from the picture's proportions at full width: a picture of 800 by 300 on
    // a screen 400 wide gets 150. A picture that is absent or has no width gives 0 instead of a
    // division by zero.
    double topHeight = top.isNull() || top.size().width <= 0 ? 0 : width * top.size().height / top.size().width;
    topHomeTemplate = fittedPicture("topHomeTemplate", { 0, 0, width, topHeight }, 0);
    below(topHomeTemplate);
    playTopAnimation();

    homeTemplate = fittedPicture("homeTemplate", {}, 0);
    below(homeTemplate);
    placeHomeTemplate();

    double carouselHeight = carouselView ? carouselView->frame().height() : 0;
    auto corner = templates::bundleImage("bottomLeftHomeImg");
    double cornerSide = 1.3 * carouselHeight;
    double cornerHeight = corner.isNull() || corner.size().height <= 0 ? cornerSide : corner.size().width / corner.size().height * cornerSide;
    auto left = fittedPicture("bottomLeftHomeImg", { 0, height - cornerSide, cornerSide, cornerHeight }, 0);
    auto right = fittedPicture("bottomLeftHomeImg", { width - cornerSide, height - cornerSide, cornerSide, cornerHeight }, 0);
    // One picture serves both corners; the right one is mirrored left to right.
    right->setTransform(gfx::AffineTransform {}.scaled(-1, 1));
    below(left);
    below(right);
    m_bottomLeftPicture = left;
    m_bottomRightPicture = right;
    // The mockup screen gets no copy of the corner picture: on its plain
    // ground beside "Next" it shows as a stray carousel card.

    placeIntroLines();
    // Started before the lines had their place: kept clear of them now.
    placeTopAnimation();
    bottomText->playAnimation(std::nullopt, 1.2);
    bottomText->setHidden(false);

    std::weak_ptr<QVDrawingsViewController> weak = self();
    base::DispatchQueue::main().asyncAfter(0.6, [weak, left, right, height] {
        auto self = lockScreen(weak);
        if (!self)
            return;
        auto move = [](const std::shared_ptr<ui::View>& view, double dy) {
            if (view)
                view->setCenter({ view->center().x, view->center().y + dy });
        };
        // Both are put one screen height lower, out of sight, and the animation below moves them
        // back by the same amount. A centre at 600 on a screen 800 high goes to 1400 and returns
        // to 600. The two shifts must stay equal, or the picture and the stripe end up away from
        // their places.
        move(self->homeTemplate, height);
        move(self->wizard().form.backgroundStripe, height);
        if (self->wizard().form.backgroundStripe)
            self->wizard().form.backgroundStripe->setAlpha(1);
        ui::View::animate(1.9, [&] {
            for (const auto& view : std::vector<std::shared_ptr<ui::View>> { self->topHomeTemplate, self->homeTemplate, left, right })
                if (view)
                    view->setAlpha(1);
            move(self->homeTemplate, -height);
            move(self->wizard().form.backgroundStripe, -height);
        });
    });
    // The pulse changes the transform while the slide changes the centre, so the two can run at
    // once. A factor of 1.005 widens a picture 400 wide by 2 points.
    auto pulse = homeTemplate;
    ui::View::animate(1.0, 0, ui::ViewAnimationOptions::Repeat | ui::ViewAnimationOptions::Autoreverse,
        [&] { pulse->setTransform(pulse->transform().scaled(1.005, 1.005)); });

    // The first line was started with the same 1.2, so the second follows it. The form's parts
    // fade in alongside; the plates stop at 0.1, a faint ground behind the fields.
    base::DispatchQueue::main().asyncAfter(1.2, [weak] {
        auto self = lockScreen(weak);
        if (!self)
            return;
        self->bottomText2->playAnimation(std::nullopt, 1.2);
        self->bottomText2->setHidden(false);
        ui::View::animate(1.2, [&] {
            if (auto submit = self->wizard().form.submitLogoTextButton.lock())
                submit->setAlpha(1);
            if (self->qrButtonHome) {
                self->qrButtonHome->setAlpha(1);
                self->qrButtonHome->setHidden(false);
            }
            for (const auto& plate : self->wizard().cardInfoFieldBackgrounds())
                if (plate)
                    plate->setAlpha(0.1);
            for (const auto& field : self->wizard().cardInfoFields())
                if (field)
                    field->setAlpha(1);
            if (self->carouselView)
                self->carouselView->setAlpha(1);
        });
    });
}

void HomeIntro::placeHomeTemplate()
{
    // Under the form's buttons, on the bottom edge, a little smaller than
    // the room there on pads and the notched phones, larger on the others.
    if (!homeTemplate)
        return;
    auto bounds = view()->bounds();
    double formBottom = 0;
    if (auto submit = wizard().form.submitLogoTextButton.lock())
        formBottom = submit->frame().maxY() + 20;
    // On a screen 400 by 800 with the button ending at 480, formBottom is 500 and 300 remain. A
    // picture of 800 by 700 would need 350 at full width, so 300 stands; then a pad gets about
    // 273, a notched phone about 231 and other phones 330.
    double fitted = bounds.height() - formBottom;
    if (auto image = homeTemplate->image(); !image.isNull() && image.size().width > 0) {
        fitted = std::min(fitted, bounds.width() * image.size().height / image.size().width);
        auto device = currentDeviceClass();
        if (isPad(device))
            fitted /= 1.1;
        else if (device == DeviceClass::iPhoneX || device == DeviceClass::iPhoneXMax)
            fitted /= 1.3;
        else
            fitted *= 1.1;
    }
    // Bounds and centre are set instead of the frame because the pulse keeps a scale on this
    // picture, and a frame set through a transform would not give the intended size.
    homeTemplate->setBounds({ 0, 0, bounds.width(), fitted });
    homeTemplate->setCenter({ bounds.midX(), bounds.height() - fitted / 2 });
}

// The name row must have its place before this runs, as both lines are measured upwards from its
// plate; without a plate they are measured from 0.
void HomeIntro::placeIntroLines()
{
    // The lines sit above the name row (half the top inset lower on notched screens).
    const auto& intro = rowFor<IntroTextMetrics>(kIntroText, currentDeviceClass());
    double plateTop = wizard().form.nameTextfieldBackground ? wizard().form.nameTextfieldBackground->frame().minY() : 0;
    double halfInset = ui::Screen::main().safeAreaInsets().top / 2;
    // For iPhoneX with the plate at 200 and a top inset of 44: 200 + 22 - 15 - 20 - 10 = 177 for
    // the second line, and 157 for the first, one lineStep higher.
    double y2 = plateTop + halfInset - intro.nameRowOffset - intro.lineStep + intro.extraOffset;
    double centreX = view()->bounds().midX();
    bottomText2->setCenter({ centreX, y2 });
    bottomText->setCenter({ centreX, y2 - intro.lineStep });
}

namespace {

struct DeleteBubbleMetrics {
    DeviceClass device;
    double buttonWidth;
    double buttonHeight;
    double bubbleHeight;
};
constexpr DeleteBubbleMetrics kDeleteBubble[] = {
    { DeviceClass::OtherPhone, 120, 45, 100 },
    { DeviceClass::iPhone5, 120, 45, 100 },
    { DeviceClass::iPhone6, 120, 45, 100 },
    { DeviceClass::iPhone6Plus, 120, 45, 100 },
    { DeviceClass::iPhoneX, 120, 45, 100 },
    { DeviceClass::iPhoneXMax, 120, 45, 100 },
    { DeviceClass::iPadPro, 220, 75, 180 },
    { DeviceClass::iPadPro11, 220, 65, 160 },
    { DeviceClass::iPadPro105, 220, 65, 160 },
    { DeviceClass::OtherPad, 220, 75, 140 },
};

}

// Makes the prompt invisible, at alpha 0, for showDeleteButton to reveal. Its places are computed
// once from the carousel's frame, so the carousel has to be laid out before.
void HomeIntro::setupDeleteBubble()
{
    auto root = view();
    const auto& metrics = rowFor<DeleteBubbleMetrics>(kDeleteBubble, currentDeviceClass());
    // Without a carousel an empty strip on the bottom edge stands in, so the same sums place the
    // prompt just above that edge.
    auto carousel = carouselView ? carouselView->frame() : gfx::Rect { 0, root->bounds().height(), root->bounds().width(), 0 };
    aiDeleteBubbleImageView = fittedPicture("aiDeleteBubble", { 0, 50, root->bounds().width() / 1.6, metrics.bubbleHeight }, 0);
    // With the carousel's top at 600 and the phone sizes, the bubble's centre is at 490 and it
    // spans 440 to 540. The buttons below span 545 to 590, which leaves 10 above the carousel.
    aiDeleteBubbleImageView->setCenter({ carousel.width() / 2, carousel.minY() - metrics.bubbleHeight - 10 });
    root->addSubview(aiDeleteBubbleImageView);

    double y = carousel.minY() - metrics.buttonHeight - 10;
    std::weak_ptr<QVDrawingsViewController> weak = self();
    auto make = [&](const char* image, double x, void (QVDrawingsViewController::*action)()) {
        auto button = ui::Button::create(ui::ButtonType::Custom, { x, y, metrics.buttonWidth, metrics.buttonHeight });
        button->setImage(templates::bundleImage(image));
        button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
        // The button belongs to the screen's view, so its handler holds the screen weakly to avoid
        // a cycle. It acts on the press, not on the release.
        button->addTarget(&m_home, ui::ControlEvent::TouchDown, [weak, action](ui::Control&) {
            if (auto self = weak.lock())
                ((*self).*action)();
        });
        button->setAlpha(0);
        root->addSubview(button);
        return button;
    };
    // The buttons meet at the middle: at 120 wide on a screen of 400 they take 80 to 200 and 200
    // to 320.
    double centreX = root->bounds().midX();
    deleteNOButton = make("aiCancelButton", centreX - metrics.buttonWidth, &QVDrawingsViewController::cancelDeletePrompt);
    deleteYESButton = make("aiDeleteButton", centreX, &QVDrawingsViewController::deleteEmoji);
}

// A prompt already shown is left alone. A second pass would find "Create a card" at alpha 0, clear
// m_submitMadeWayForPrompt, and hideDeleteButton would then not bring that button back.
void HomeIntro::showDeleteButton()
{
    if (!deleteNOButton || !deleteYESButton || deleteNOButton->alpha() == 1)
        return;
    deleteTriggered = true;
    // The prompt stands above the carousel, where the form's last button
    // lies: it comes to the front so that its two buttons take the taps.
    for (const auto& part : { std::static_pointer_cast<ui::View>(aiDeleteBubbleImageView),
             std::static_pointer_cast<ui::View>(deleteNOButton), std::static_pointer_cast<ui::View>(deleteYESButton) })
        if (auto parent = part ? part->superview() : nullptr)
            parent->bringSubviewToFront(part);
    // Starting from nothing lets the buttons grow to full size in the animation below.
    for (const auto& button : { deleteNOButton, deleteYESButton })
        button->setTransform(button->transform().scaled(0, 0));
    if (aiDeleteBubbleImageView)
        aiDeleteBubbleImageView->setAlpha(1);
    // On a short phone the prompt's buttons reach down over "Create a card",
    // which steps aside while they show.
    auto submit = wizard().form.submitLogoTextButton.lock();
    // A button that was invisible anyway is not marked, so hiding the prompt does not reveal it
    // before its time.
    m_submitMadeWayForPrompt = submit && submit->alpha() != 0 && overlapsPromptButtons(*submit);
    ui::View::animate(0.2, [&] {
        for (const auto& button : { deleteNOButton, deleteYESButton }) {
            button->setTransform({});
            button->setAlpha(1);
        }
        if (m_submitMadeWayForPrompt)
            submit->setAlpha(0);
        if (qrButton)
            qrButton->setAlpha(0);
        // The "Digital Card" button lies under the prompt's buttons.
        if (qrButtonHome)
            qrButtonHome->setAlpha(0);
    });
}

// Where the prompt's buttons stand when shown, whatever their scale now.
bool HomeIntro::overlapsPromptButtons(const ui::View& view) const
{
    auto frame = view.frame();
    for (const auto& button : { deleteNOButton, deleteYESButton }) {
        // Centre and bounds are untouched by the transform, while the frame of a button scaled to
        // 0 has no area and would overlap nothing. The view passed in must share the buttons'
        // parent, since the frames are compared directly.
        auto size = button->bounds().size;
        gfx::Rect shown { button->center().x - size.width / 2, button->center().y - size.height / 2, size.width, size.height };
        if (shown.intersects(frame))
            return true;
    }
    return false;
}

// May be called with no prompt up or before the prompt was made: the parts are checked for null,
// and qrButtonHome is brought back only if the prompt was showing.
void HomeIntro::hideDeleteButton()
{
    base::log("HID");
    bool wasShown = deleteTriggered;
    deleteTriggered = false;
    if (aiDeleteBubbleImageView)
        aiDeleteBubbleImageView->setAlpha(0);
    ui::View::animate(0.2, [&] {
        for (const auto& button : { deleteNOButton, deleteYESButton }) {
            if (!button)
                continue;
            // The scale multiplies what is there, so a second hide shrinks the buttons further;
            // showDeleteButton resets the transform, so nothing is carried over.
            button->setTransform(button->transform().scaled(0.01, 0.01));
            button->setAlpha(0);
        }
        if (qrButton)
            qrButton->setAlpha(1);
        if (qrButtonHome && wasShown)
            qrButtonHome->setAlpha(1);
        if (auto submit = wizard().form.submitLogoTextButton.lock(); submit && m_submitMadeWayForPrompt)
            submit->setAlpha(1);
    });
    // Cleared after the animation block, which reads it to decide whether "Create a card" comes
    // back.
    m_submitMadeWayForPrompt = false;
}

// Once the prompt is gone, the card nearest the middle is made the current page again.
void HomeIntro::cancelDeletePrompt()
{
    hideDeleteButton();
    if (carouselView)
        m_home.carousel().settleCarouselPage();
}

// Unhiding webView is also what lets the browser engine inside it start and load the page the
// first time. backButtonTapped reverses each step, so a view added to one belongs in the other
// too.
void HomeIntro::qrButtonAction()
{
    bottomText->setHidden(true);
    bottomText2->setHidden(true);
    if (webView)
        webView->setHidden(false);
    if (webbackButton)
        webbackButton->setHidden(false);
    if (qrButtonHome)
        qrButtonHome->setHidden(true);
}

// Called by the Back button's handler after the page has given up the keyboard. The page is
// hidden, not removed, so qrButtonAction can show the same view again.
void HomeIntro::backButtonTapped()
{
    bottomText->setHidden(false);
    bottomText2->setHidden(false);
    if (webView)
        webView->setHidden(true);
    if (webbackButton)
        webbackButton->setHidden(true);
    if (qrButtonHome)
        qrButtonHome->setHidden(false);
}

} // namespace ornivel
