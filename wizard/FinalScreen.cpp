// The final step: both sides side by side, the way back to the mockup and
// out of the wizard, and the save of the open editor.
#include "wizard/FinalScreen.h"

#include "wizard/NewCardWizard.h"

#include "components/LAAnimatedLabel.h"
#include "components/Toast.h"
#include "editor/QVDrawingViewController.h"
#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/ui/Screen.h"
#include "storage/UnfinishedProject.h"
#include "wizard/CardSharing.h"
#include "wizard/WizardLayout.h"

#include <algorithm>

namespace ornivel {
namespace {

using Screen = NewCardWizard;

std::shared_ptr<Screen> lockScreen(const std::weak_ptr<Screen>& weak)
{
    return weak.lock();
}

void clearUnfinishedProjectName()
{
    unfinishedproject::clear();
}

// An editor still loading is let go once it has loaded (or after 30 s). The
// wait holds it weakly: an editor nothing else keeps goes at once.
void releaseWhenLoaded(std::weak_ptr<QVDrawingViewController> weak, int poll)
{
    auto editor = weak.lock();
    if (!editor)
        return;
    if (editor->isFinishedLoading || poll >= 30) {
        editor->cleanEditView();
        return;
    }
    base::DispatchQueue::main().asyncAfter(1.0, [weak, poll] { releaseWhenLoaded(weak, poll + 1); });
}

struct CaptionMetrics {
    DeviceClass device;
    double fontSize;
    double height;
};
constexpr CaptionMetrics kCaptions[] = {
    { DeviceClass::iPadPro, 28, 60 },
    { DeviceClass::iPadPro11, 25, 55 },
    { DeviceClass::OtherPad, 21, 50 },
    { DeviceClass::iPhoneX, 17, 30 },
    { DeviceClass::iPhone6Plus, 17, 30 },
    { DeviceClass::iPhone6, 17, 30 },
    { DeviceClass::OtherPhone, 20, 30 },
};

std::shared_ptr<LAAnimatedLabel> makeCaption(gfx::Rect frame, const char* key, double fontSize, gfx::Color colour)
{
    auto caption = LAAnimatedLabel::create(frame);
    caption->setText(base::Bundle::main().localizedString(key));
    caption->setFont(gfx::Font::systemFont(fontSize, gfx::FontWeight::Medium));
    caption->setTextColor(colour);
    caption->setHidden(true);
    caption->setAnimationType(LAAnimationType::fade);
    caption->setTextAlignment(gfx::TextAlignment::Center);
    return caption;
}

// The title stands 30 points over the cards, but never higher than Back's
// bottom: on a narrow phone its words reach across the width Back stands in.
double titleTop(const FinalScreenViews& shown, double cardTop, double captionHeight)
{
    double top = cardTop - captionHeight - 30;
    return shown.finalBackBTN ? std::max(top, shown.finalBackBTN->frame().maxY()) : top;
}

void slide(const std::shared_ptr<ui::View>& panel, gfx::Point centre, std::function<void(bool)> completion = {})
{
    ui::View::animate(0.2, [&] { panel->setCenter(centre); }, std::move(completion));
}

}

void FinalScreen::callFinalScreen()
{
    base::log("SHOW FINAL SCREEN");
    if (!finalScreen.finalView)
        return;
    if (finalScreen.finalFrontImageView && mockup.mockupFrontImageView) {
        finalScreen.finalFrontImageView->setImage(mockup.mockupFrontImageView->image());
        finalScreen.finalFrontImageView->setBackgroundColor(mockup.mockupFrontImageView->backgroundColor());
    }
    if (finalScreen.finalBackImageView && mockup.mockupBackImageView) {
        finalScreen.finalBackImageView->setImage(mockup.mockupBackImageView->image());
        finalScreen.finalBackImageView->setBackgroundColor(mockup.mockupBackImageView->backgroundColor());
    }
    placeFinalCards(view()->frame().size);

    auto root = view();
    finalScreen.finalView->setCenter({ newCard.outsideViewXPoint, root->center().y });
    finalScreen.finalView->setHidden(false);
    root->bringSubviewToFront(finalScreen.finalView);
    std::weak_ptr<NewCardWizard> weak = self();
    slide(finalScreen.finalView, root->bounds().center(), [weak](bool) {
        if (auto self = lockScreen(weak))
            self->triggerSave();
        clearUnfinishedProjectName();
    });

    // The captions are made once; every showing hides them and fades them in again.
    if (finalScreen.finalText1) {
        finalScreen.finalText1->setHidden(true);
        if (finalScreen.finalText2)
            finalScreen.finalText2->setHidden(true);
    } else {
        auto device = currentDeviceClass();
        const auto& metrics = rowFor<CaptionMetrics>(kCaptions, device);
        double width = ui::Screen::main().bounds().width();
        double saveTop = finalScreen.finalSaveBTN ? finalScreen.finalSaveBTN->frame().minY() : root->bounds().height();
        finalScreen.finalText1 = makeCaption({ 0, saveTop - metrics.height - 10, width, metrics.height }, "Share your business card",
            metrics.fontSize, gfx::Color::lightGray());
        // On a tablet the icons speak for themselves: the share caption stays invisible.
        if (isPad(device))
            finalScreen.finalText1->setAlpha(0);
        finalScreen.finalView->addSubview(finalScreen.finalText1);
        double cardTop = finalScreen.finalFrontImageView ? finalScreen.finalFrontImageView->frame().minY() : 0;
        finalScreen.finalText2 = makeCaption({ 0, titleTop(finalScreen, cardTop, metrics.height), width, metrics.height }, "Your business card is ready",
            metrics.fontSize, gfx::Color::white());
        finalScreen.finalView->addSubview(finalScreen.finalText2);
    }
    base::DispatchQueue::main().asyncAfter(1.0, [weak] {
        auto self = lockScreen(weak);
        if (!self)
            return;
        for (const auto& caption : { self->finalScreen.finalText1, self->finalScreen.finalText2 }) {
            if (!caption)
                continue;
            caption->playAnimation(std::nullopt, 0.7);
            caption->setHidden(false);
        }
    });

    requestPhotoLibraryAccess();
    base::DispatchQueue::main().asyncAfter(1.0, [] {
        if (sys::PhotoLibrary::shared().authorizationStatus() != sys::PhotoAuthorizationStatus::Denied)
            return;
        Toast::make("Allow access to Photo Gallery in Settings, to be able to save to photo gallery.", 0, 3.5)->show();
    });
}

void FinalScreen::placeFinalCards(gfx::Size size)
{
    auto& shown = finalScreen;
    if (!shown.finalFrontImageView || !shown.finalBackImageView)
        return;
    auto back = shown.finalBackImageView->image();
    double bandMidY = shown.finalCenterBG ? shown.finalCenterBG->center().y : size.height / 2;
    auto frames = finalCardFrames(isPad(currentDeviceClass()), { { 0, 0 }, size }, back.isNull() ? gfx::Size {} : back.size(), bandMidY);
    if (!frames)
        return;
    double saveTop = shown.finalSaveBTN ? shown.finalSaveBTN->frame().minY() : size.height;
    double captionHeight = shown.finalText2 ? shown.finalText2->frame().height() : rowFor<CaptionMetrics>(kCaptions, currentDeviceClass()).height;
    if (size.width > size.height) {
        // Wider than tall: the cards stand between the title (under Back)
        // and the buttons, made smaller where the room asks for it.
        double headerBottom = shown.finalBackBTN ? shown.finalBackBTN->frame().maxY() : 0;
        double top = headerBottom + captionHeight + 40;
        double bottom = saveTop - captionHeight - 20;
        double room = bottom - top;
        double scale = room > 0 ? std::min(1.0, room / frames->front.height()) : 1.0;
        double midY = (top + bottom) / 2;
        auto fit = [&](gfx::Rect card, double grow) {
            double w = (card.width() - grow) * scale + grow, h = (card.height() - grow) * scale + grow;
            return gfx::Rect { card.midX() - w / 2, midY - h / 2, w, h };
        };
        frames = FinalCardFrames { fit(frames->front, 0), fit(frames->back, 0), fit(frames->frontWhite, 6), fit(frames->backWhite, 6) };
    }
    // On a short phone Back leaves no room for the title over the cards:
    // they move down under it.
    if (double shortfall = titleTop(shown, frames->front.minY(), captionHeight) + captionHeight - frames->front.minY(); shortfall > 0) {
        auto down = [shortfall](gfx::Rect card) { return card.offsetBy(0, shortfall); };
        frames = FinalCardFrames { down(frames->front), down(frames->back), down(frames->frontWhite), down(frames->backWhite) };
    }
    shown.finalFrontImageView->setFrame(frames->front);
    shown.finalBackImageView->setFrame(frames->back);
    if (shown.finalFrontWhiteView)
        shown.finalFrontWhiteView->setFrame(frames->frontWhite);
    if (shown.finalBackWhiteView)
        shown.finalBackWhiteView->setFrame(frames->backWhite);
    // The captions follow: the title over the cards, the share line over the buttons.
    if (shown.finalText2)
        shown.finalText2->setFrame({ 0, titleTop(shown, frames->front.minY(), captionHeight), size.width, captionHeight });
    if (shown.finalText1)
        shown.finalText1->setFrame({ 0, saveTop - captionHeight - 10, size.width, captionHeight });
}

void FinalScreen::closeFinalScreen()
{
    base::log("CLOSE FINAL SCREEN");
    if (!finalScreen.finalView)
        return;
    auto panel = finalScreen.finalView;
    slide(panel, { newCard.outsideViewXPoint, view()->center().y }, [panel](bool) { panel->setHidden(true); });
}

void FinalScreen::closeMockupScreen()
{
    base::log("CLOSE MOCKUP SCREEN");
    bool reopened = loadOldProject;
    if (loadOldProject) {
        playTopAnimation();
        loadOldProject = false;
        if (auto editor = editScreen) {
            triggerSave();
            clearUnfinishedProjectName();
            newCard.newLogoIndex = -1;
            newCard.newLogoID.clear();
            editScreen = nullptr;
            // An editor still loading is let go when it has loaded, so its
            // view, observers and canvas do not outlive the mockup.
            if (editor->isFinishedLoading) {
                editor->cleanEditView();
            } else {
                releaseWhenLoaded(editor, 0);
            }
        }
    }
    if (!mockup.mockupView)
        return;
    std::weak_ptr<NewCardWizard> weak = self();
    slide(mockup.mockupView, { newCard.outsideViewXPoint, view()->center().y }, [weak, reopened](bool) {
        auto self = lockScreen(weak);
        if (!self)
            return;
        self->mockup.mockupView->setHidden(true);
        // A card opened from the gallery may have been edited: the gallery
        // shows its pictures as they are now.
        if (reopened)
            self->populateDrawings();
        if (self->mockup.mockupFrontImageView)
            self->mockup.mockupFrontImageView->setImage({});
        if (self->mockup.mockupBackImageView)
            self->mockup.mockupBackImageView->setImage({});
    });
}

void FinalScreen::cardSideSaved()
{
    // The editors that build a new card's sides from a layout save too; the card is still in the making then.
    if (editScreen && !editScreen->sideState().isNewProject)
        clearUnfinishedProjectName();
}

void FinalScreen::triggerSave()
{
    if (editScreen)
        editScreen->finishEditing();
}

void FinalScreen::saveLogoForLater()
{
    base::log("Save logo For Later");
    std::weak_ptr<NewCardWizard> weak = self();
    base::DispatchQueue::main().asyncAfter(0.3, [weak] {
        auto self = lockScreen(weak);
        if (!self)
            return;
        clearUnfinishedProjectName();
        self->newCard.newLogoIndex = -1;
        self->newCard.newLogoID.clear();
        if (self->editScreen)
            self->editScreen->cleanEditView();
        self->editScreen = nullptr;
        self->closeFinalScreen();
        self->closeMockupScreen();
        self->closeLogoPicker();
    });
}

} // namespace ornivel
