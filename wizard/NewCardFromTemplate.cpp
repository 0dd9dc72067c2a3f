// A new two-sided card from a premade layout: each side is built by an
// off-screen card editor that saves it and reports back; then the mockup
// slides in.
#include "wizard/NewCardFromTemplate.h"

#include "wizard/NewCardWizard.h"

#include "editor/QVDrawingViewController.h"
#include "storage/CardContact.h"
#include "storage/CardQRCode.h"
#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"
#include "platform/kit/AnimationView.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "templates/FrontCardItems.h"
#include "templates/LayoutTextFace.h"
#include "wizard/MockupPictures.h"

namespace ornivel {
namespace {

using Screen = NewCardWizard;

// A preview cell that never appears, or an editor that never finishes
// loading, must not leave the window refusing touches for ever.
constexpr int kMaximumCellRetries = 20;  // 5 seconds at 250 ms
constexpr int kMaximumLoadingPolls = 30; // 30 seconds at 1 s

// The delayed blocks hold the wizard weakly and lock it here when they run, so a pending wait does
// not keep a closed wizard alive. Null means the wizard is gone and the step simply ends.
std::shared_ptr<Screen> lockScreen(const std::weak_ptr<Screen>& weak)
{
    return weak.lock();
}

// Ends a new card that cannot be made: the half-made project goes, the
// window takes touches again and the user hears why.
void abandonNewCard(Screen& screen)
{
    if (screen.editScreen) {
        screen.editScreen->cleanEditView();
        screen.editScreen = nullptr;
    }
    // The folder is deleted while the ID is still set. Clearing the ID afterwards also stops a
    // second side that is already scheduled, since continueProjectCreating checks for an empty ID
    // after its delay.
    if (!screen.newCard.newLogoID.empty())
        screen.deleteProjectFolder();
    screen.newCard.newLogoID.clear();
    screen.newCard.newLogoIndex = -1;
    screen.hideLoadingAnimation();
    if (auto window = screen.view()->window())
        window->setUserInteractionEnabled(true);
    auto& overlay = kit::StatusOverlay::shared();
    // The overlay is shared, and the album-save call-back moves it off centre for its own error,
    // so the offset is put back first.
    overlay.setOffsetFromCenter({ 0, 0 });
    overlay.showError(base::Bundle::main().localizedString("The card could not be made. Please try again."));
}

// Finds one text of the preview cell by its tag. The result is null when the tag is absent or
// belongs to another kind of view, and the callers then skip that text. The cell itself must not
// be null.
std::shared_ptr<ui::TextField> previewText(const std::shared_ptr<ui::CollectionViewCell>& cell, int tag)
{
    return std::dynamic_pointer_cast<ui::TextField>(cell->viewWithTag(tag));
}

// Fills the editor's back side from three sources: the words come from the form, the positions and
// the font from the layout, and the font sizes and colours from the preview cell. That is why
// buildSide waits for the cell before calling this.
void applyBackSide(Screen& screen, QVDrawingViewController& editor, const FrontCardItems& layout,
    const std::shared_ptr<ui::CollectionViewCell>& cell)
{
    if (!layout.bgTemplateName.value_or("").empty())
        editor.premade.bgTemplateName = "back" + *layout.bgTemplateName;
    if (!layout.qrTemplate.value_or("").empty()) {
        auto& qr = editor.qrCode();
        qr.qrTemplate = *layout.qrTemplate;
        qr.qrCenter = layout.qrCenter.value_or(gfx::Point {});
        qr.qrSize = layout.qrSize.value_or(gfx::Size {});
        editor.qrCode().qrCodeText = screen.lastVCardText;
    }
    // One row for each text of the back. The member pointers name where a text, its centre and its
    // font size go in the editor and where the layout keeps the centre, so a single loop serves
    // all the rows. A new text needs a row here and a text field with the same tag in the preview
    // cell.
    struct Line {
        std::shared_ptr<kit::FloatingLabelTextField> field;
        int tag;
        std::string PremadeCardContent::*text;
        gfx::Point PremadeCardContent::*centre;
        std::optional<gfx::Point> FrontCardItems::*layoutCentre;
        double PremadeCardContent::*fontSize;
        // Picks which of two shared colours the row writes. Name and title write the secondary
        // colour, the others the extra colour. Within a group the last filled row wins: with
        // telephone and email both filled in, the email preview's colour is kept.
        bool secondary;
    };
    const Line lines[] = {
        { screen.form.nameTextfield, 30, &PremadeCardContent::nameText, &PremadeCardContent::nameCenter, &FrontCardItems::nameCenter,
            &PremadeCardContent::nameTxtFontSize, true },
        { screen.form.titleTextfield, 31, &PremadeCardContent::titleText, &PremadeCardContent::titleCenter,
            &FrontCardItems::titleCenter, &PremadeCardContent::titleTxtFontSize, true },
        { screen.form.telephoneTextfield, 35, &PremadeCardContent::telephoneText, &PremadeCardContent::telephoneCenter,
            &FrontCardItems::telephoneCenter, &PremadeCardContent::telephoneTxtFontSize, false },
        { screen.form.locationTextfield, 36, &PremadeCardContent::locationText, &PremadeCardContent::locationCenter,
            &FrontCardItems::locationCenter, &PremadeCardContent::locationTxtFontSize, false },
        { screen.form.emailTextfield, 37, &PremadeCardContent::emailText, &PremadeCardContent::emailCenter,
            &FrontCardItems::emailCenter, &PremadeCardContent::emailTxtFontSize, false },
        { screen.form.urlTextfield, 38, &PremadeCardContent::urlText, &PremadeCardContent::urlCenter, &FrontCardItems::urlCenter,
            &PremadeCardContent::urlTxtFontSize, false },
        { screen.form.extraTextfield, 39, &PremadeCardContent::extraText, &PremadeCardContent::extraCenter,
            &FrontCardItems::extraCenter, &PremadeCardContent::extraTxtFontSize, false },
    };
    // The preview is a scaled picture of the card, so dividing by its scale gives the size on the
    // card: 6 points shown at a scale of 0.5 become 12. A scale that is not set yet counts as 1,
    // which avoids a division by zero.
    double scale = screen.pickerState.previewGeometry.premadeLogoScaleHeight > 0 ? screen.pickerState.previewGeometry.premadeLogoScaleHeight : 1;
    for (const auto& line : lines) {
        auto preview = previewText(cell, line.tag);
        // A text is copied only when the form has words for it and the preview has a field to
        // measure. Otherwise the editor's values for that row stay untouched.
        if (!line.field || line.field->text().empty() || !preview)
            continue;
        editor.premade.*line.text = line.field->text();
        editor.premade.extraTxtSize = layout.extraTxtSize.value_or(gfx::Size {});
        editor.premade.*line.centre = (layout.*line.layoutCentre).value_or(gfx::Point {});
        editor.premade.extraTxtFontName = templates::readableLayoutFace(layout.extraTxtFontName.value_or(""), layout.extraTxtFontName.value_or(""));
        // The size the preview shows, shrunk to fit a box that stops short of
        // the code, so the card's text stays off the code as well.
        editor.premade.*line.fontSize = preview->displayedFontSize() / scale;
        (line.secondary ? editor.premade.secondaryTxtColor : editor.premade.extraTxtColor) = preview->textColor();
        // The name row also sets the code's centre. If the layout has a QR template this repeats
        // the value set above; if it has none, this is the only place in this function that sets
        // it.
        if (line.tag == 30)
            editor.qrCode().qrCenter = layout.qrCenter.value_or(gfx::Point {});
    }
}

// The front's counterpart of applyBackSide, with the same sources: words from the form, places and
// faces from the layout, sizes and colours from the preview cell. Here the preview's width scale
// converts the font sizes, where the back uses the height scale.
void applyFrontSide(Screen& screen, QVDrawingViewController& editor, const FrontCardItems& layout,
    const std::shared_ptr<ui::CollectionViewCell>& cell)
{
    if (!layout.iconName.value_or("").empty()) {
        editor.premade.iconName = *layout.iconName;
        editor.premade.iconColor = layout.iconColor;
        editor.premade.iconSize = layout.iconSize.value_or(gfx::Size {});
        editor.premade.iconCenter = layout.iconCenter.value_or(gfx::Point {});
    }
    // Both sides start from the same layout name and differ in the prefix: a layout named "wave"
    // gives "frontwave" here and "backwave" in applyBackSide.
    if (!layout.bgTemplateName.value_or("").empty())
        editor.premade.bgTemplateName = "front" + *layout.bgTemplateName;
    // With forceSwapCompany set, the person's name and title stand in the places of the company
    // and the slogan. The fonts, boxes and centres are still the layout's company and slogan ones.
    auto companyField = screen.forceSwapCompany ? screen.form.nameTextfield : screen.form.companyTextfield;
    auto sloganField = screen.forceSwapCompany ? screen.form.titleTextfield : screen.form.sloganTextfield;
    double scale = screen.pickerState.previewGeometry.premadeLogoScaleWidth > 0 ? screen.pickerState.previewGeometry.premadeLogoScaleWidth : 1;
    if (auto preview = previewText(cell, 33); preview && companyField && !companyField->text().empty()) {
        editor.premade.companyText = companyField->text();
        editor.premade.companySize = layout.companySize.value_or(gfx::Size {});
        editor.premade.companyFontName = templates::readableLayoutFace(layout.companyFontName.value_or(""), layout.extraTxtFontName.value_or(""));
        // The size the preview shows, shrunk to fit the layout's box: a long
        // name at the layout's full size would run off both card edges.
        editor.premade.companyFontSize = preview->displayedFontSize() / scale;
        editor.premade.companyColor = preview->textColor();
    }
    // The slogan decides where the company name goes. With a slogan the name takes the layout's
    // centre. Without one it is moved by yPointOffset: a centre at y 40 with an offset of 10 puts
    // it at 50. A layout without an offset leaves it where it was.
    bool hasSlogan = sloganField && !sloganField->text().empty();
    if (auto preview = previewText(cell, 34); preview && hasSlogan) {
        editor.premade.sloganText = sloganField->text();
        editor.premade.sloganSize = layout.sloganSize.value_or(gfx::Size {});
        editor.premade.sloganCenter = layout.sloganCenter.value_or(gfx::Point {});
        editor.premade.sloganFontName = templates::readableLayoutFace(layout.sloganFontName.value_or(""), layout.extraTxtFontName.value_or(""));
        editor.premade.sloganFontSize = preview->displayedFontSize() / scale;
        editor.premade.sloganColor = preview->textColor();
        editor.premade.companyCenter = layout.companyCenter.value_or(gfx::Point {});
    } else if (!hasSlogan) {
        auto centre = layout.companyCenter.value_or(gfx::Point {});
        editor.premade.companyCenter = { centre.x, centre.y + layout.yPointOffset.value_or(0) };
    }
}

void buildSide(Screen& screen, bool isFirstSide, int attempt);

// The editor reports a side saved; it is dropped once it has finished
// loading (checked every second, for a bounded time), then `next` runs.
void waitForEditorThen(Screen& screen, const char* selector, int poll, std::function<void(Screen&)> next)
{
    // With no editor set there is nothing to wait for and `next` runs at once. An editor still
    // loading is checked again each second: polls 0 to 29 schedule another look, and poll 30 gives
    // the card up. As `next` may run now or much later, callers leave nothing to do after this
    // call.
    if (auto editor = screen.editScreen; editor && !editor->isFinishedLoading) {
        if (poll >= kMaximumLoadingPolls) {
            abandonNewCard(screen);
            return;
        }
        std::weak_ptr<NewCardWizard> weak = screen.self();
        base::RunLoop::main().perform(&screen, selector, 1.0, [weak, selector, poll, next] {
            if (auto self = lockScreen(weak))
                waitForEditorThen(*self, selector, poll + 1, next);
        });
        return;
    }
    next(screen);
}

// Builds one side in a new hidden editor: fill it from the layout, place it beside the screen,
// then finish and save it after short delays. newLogoIndex chooses the layout and the side;
// isFirstSide only tells the save whether another side follows. Each retry starts over with a
// fresh editor and a higher attempt number.
void buildSide(Screen& screen, bool isFirstSide, int attempt)
{
    auto editor = makeCardEditor(screen);
    screen.editScreen = editor;
    if (!editor) {
        abandonNewCard(screen);
        return;
    }
    editor->delegate = cardEditorDelegate(screen);
    editor->becomeFirstResponder();
    editor->isBackgroundProjSetup = true;

    if (!screen.newCard.newLogoID.empty()) {
        editor->sideState().drawingID = screen.newCard.newLogoID;
        editor->sideState().isNewProject = true;
        auto grid = screen.templatePicker.logoCollectionPicker.lock();
        auto index = screen.newCard.newLogoIndex;
        auto cell = grid ? grid->cellForItem({ 0, static_cast<int>(index) }) : nullptr;
        // Cells come in pairs, front then back, for each layout: cells 4 and 5 both lead to layout
        // 2.
        size_t layoutIndex = static_cast<size_t>(index / 2);
        // The negative index needs its own test. Integer division turns -1 / 2 into 0, so the
        // cleared index would otherwise pass the range check as layout 0.
        if (!cell || index < 0 || layoutIndex >= screen.pickerState.frontCardItems.size()) {
            base::log("couldn't get the cell for some reason " + std::to_string(index));
            screen.editScreen = nullptr;
            // Attempts 0 to 19 each wait 250 ms and try again, and attempt 20 gives up, which
            // makes 21 tries over about 5 seconds.
            if (attempt >= kMaximumCellRetries) {
                abandonNewCard(screen);
                return;
            }
            std::weak_ptr<NewCardWizard> weak = screen.self();
            base::DispatchQueue::main().asyncAfter(0.25, [weak, isFirstSide, attempt] {
                if (auto self = lockScreen(weak))
                    buildSide(*self, isFirstSide, attempt + 1);
            });
            return;
        }
        const auto& layout = screen.pickerState.frontCardItems[layoutIndex];
        // An even cell is a front and an odd one a back, the same rule continueProjectCreating
        // uses to find the other side.
        if (index % 2 == 1) {
            base::log("odd Number BACK CARD");
            applyBackSide(screen, *editor, layout, cell);
            editor->sideState().isFrontCardProject = false;
        } else {
            base::log("even Number FRONT CARD");
            applyFrontSide(screen, *editor, layout, cell);
            editor->sideState().isFrontCardProject = true;
        }
        screen.setProjectBackgroundColor(layout.backgroundColor);
    }

    auto bounds = screen.view()->frame();
    // The editor's view has to be in the window's hierarchy but out of sight, so it stands one
    // view width to the right: at x 375 for a view 375 wide.
    editor->view()->setFrame({ bounds.width(), 0, bounds.width(), bounds.height() });
    screen.view()->addSubview(editor->view());

    // The delayed steps hold the editor weakly. If the wizard lets it go in the meantime, they end
    // without saving.
    std::weak_ptr<QVDrawingViewController> weakEditor = editor;
    base::DispatchQueue::main().asyncAfter(0.5, [weakEditor, isFirstSide] {
        auto editor = weakEditor.lock();
        if (!editor)
            return;
        // The flat preview goes into the side the save has written.
        editor->finishEditing([weakEditor, isFirstSide](bool) {
            // saveCardSide gets false for the first side and true for the second, so the argument
            // marks the save that completes the card.
            base::DispatchQueue::main().asyncAfter(0.2, [weakEditor, isFirstSide] {
                if (auto editor = weakEditor.lock())
                    editor->saveCardSide(!isFirstSide);
            });
        });
    });
}

}

void NewCardFromTemplate::openEditorWithTemplate(bool isFirstSide)
{
    // The card's texts and its QR code come from the same form texts.
    lastVCardText = m_wizard.vCardFromCardInfoFields();
    buildSide(m_wizard, isFirstSide, 0);
}

// Runs in two passes after the first side. The first finds the editor, cleans it up and calls this
// method again a second later. The second finds none and, after two more seconds, starts the other
// side. The pauses therefore add up to about three seconds.
void NewCardFromTemplate::continueProjectCreating()
{
    waitForEditorThen(m_wizard, "continueProjectCreating", 0, [](Screen& screen) {
        // Moving the pointer out leaves screen.editScreen null, and that is how the second pass
        // knows the editor has been dealt with. A plain copy would repeat the first pass for ever.
        if (auto editor = std::move(screen.editScreen)) {
            base::log("IZP TEST");
            editor->cleanEditView();
            std::weak_ptr<NewCardWizard> weak = screen.self();
            base::RunLoop::main().perform(&screen, "continueProjectCreating", 1.0, [weak] {
                if (auto self = lockScreen(weak))
                    self->continueProjectCreating();
            });
            return;
        }
        auto index = screen.newCard.newLogoIndex;
        std::weak_ptr<NewCardWizard> weak = screen.self();
        base::DispatchQueue::main().asyncAfter(2.0, [weak, index] {
            auto self = lockScreen(weak);
            // The card may have been abandoned during the delay, and an empty ID shows that it
            // was.
            if (!self || self->newCard.newLogoID.empty())
                return;
            // Steps to the other cell of the same pair: from front 4 to back 5, or from back 5 to
            // front 4. Either side can thus be built first.
            self->newCard.newLogoIndex = index % 2 == 1 ? index - 1 : index + 1;
            self->openEditorWithTemplate(false);
        });
    });
}

// Ends the build after the second side: waits for the editor, drops it, stores the contact text
// and leads on to the mockup. A contact that cannot be stored is only logged, and the mockup still
// appears.
void NewCardFromTemplate::finishProjectCreating()
{
    waitForEditorThen(m_wizard, "finishProjectCreating", 0, [](Screen& screen) {
        // The move empties screen.editScreen, so a repeated call finds no editor and returns
        // without storing the contact or starting the mockup again.
        auto editor = std::move(screen.editScreen);
        if (!editor)
            return;
        base::log("IZP TEST");
        editor->cleanEditView();
        // Both sides are built: the card keeps its contact, so its code
        // carries it whatever the form holds later.
        if (auto kept = cardcontact::write(screen.newCard.newLogoID, screen.lastVCardText); !kept)
            base::log("The card's contact could not be kept: " + kept.error().localizedDescription());
        std::weak_ptr<NewCardWizard> weak = screen.self();
        base::RunLoop::main().perform(&screen, "continueWithMockupShowing", 1.0, [weak] {
            if (auto self = lockScreen(weak))
                self->continueWithMockupShowing();
        });
    });
}

// Lets `hidden` go once it has loaded. A side opened from the mockup
// meanwhile has already let it go and put its own editor in its place,
// which stays.
static void releaseLoadedEditor(Screen& screen, const std::weak_ptr<QVDrawingViewController>& hidden, int poll)
{
    auto editor = screen.editScreen;
    if (!editor || editor != hidden.lock())
        return;
    // Unlike waitForEditorThen, running out of polls does not abandon anything: the project
    // already exists, so the editor is cleaned up even if it never finished loading.
    if (!editor->isFinishedLoading && poll < kMaximumLoadingPolls) {
        std::weak_ptr<NewCardWizard> weak = screen.self();
        base::RunLoop::main().perform(&screen, "closeProjectCreating", 1.0, [weak, hidden, poll] {
            if (auto self = lockScreen(weak))
                releaseLoadedEditor(*self, hidden, poll + 1);
        });
        return;
    }
    editor->cleanEditView();
    screen.editScreen = nullptr;
}

void NewCardFromTemplate::closeProjectCreating()
{
    // The editor of an opened project only lends its background colour; it
    // is let go once it has loaded, or after a bounded wait.
    releaseLoadedEditor(m_wizard, editScreen, 0);
}

void NewCardFromTemplate::continueWithMockupShowing()
{
    base::log("All FINISHED");
    std::weak_ptr<NewCardWizard> weak = self();
    base::DispatchQueue::main().asyncAfter(0.12, [weak] {
        if (auto self = lockScreen(weak))
            self->showNewCardMockup();
    });
}

void NewCardFromTemplate::showNewCardMockup()
{
    // The order matters. placeMockupQRButtons works from the present frames of the pictures and
    // the logo buttons, so it has to follow the layout step that may move them.
    loadMockupPictures(m_wizard, newCard.newLogoID);
    layoutMockupButtons();
    placeMockupQRButtons(m_wizard);
    // Without a mockup view there is no slide whose end would turn touches back on, so it is done
    // here before leaving.
    if (!mockup.mockupView) {
        if (auto window = view()->window())
            window->setUserInteractionEnabled(true);
        return;
    }
    // The mockup waits beside the screen, hidden until it slides in.
    mockup.mockupView->setCenter({ newCard.outsideViewXPoint, view()->center().y });
    mockup.mockupView->setHidden(true);
    view()->bringSubviewToFront(mockup.mockupView);
    std::weak_ptr<NewCardWizard> weak = self();
    base::DispatchQueue::main().asyncAfter(0.4, [weak] {
        auto self = lockScreen(weak);
        if (!self)
            return;
        self->hideLoadingAnimation();
        self->mockup.mockupView->setHidden(false);
        ui::View::animate(0.2, [&] { self->mockup.mockupView->setCenter(self->view()->bounds().center()); },
            [weak](bool) {
                auto self = lockScreen(weak);
                if (!self)
                    return;
                // Touches come back only once the mockup has stopped at the centre, so nothing can
                // be tapped during the slide.
                if (auto window = self->view()->window())
                    window->setUserInteractionEnabled(true);
                auto& defaults = base::UserDefaults::standard();
                // Counts how often the hint has been shown. A missing value reads as 0, so it
                // plays for counts 0 to 4, five times in all, and is skipped from 5 on.
                auto shown = defaults.integerForKey("InfoZoomPrikaz");
                if (shown > 4)
                    return;
                defaults.setInteger(shown + 1, "InfoZoomPrikaz");
                defaults.synchronize();
                self->showCreatingAnimation();
            });
    });
}

// Lays a nearly opaque white cover and an animated hint over each picture. The hint fades in,
// plays, then fades out together with the cover, and both are removed at the end.
void NewCardFromTemplate::showCreatingAnimation()
{
    for (const auto& picture : { mockup.mockupFrontImageView, mockup.mockupBackImageView }) {
        if (!picture)
            continue;
        auto size = picture->bounds().size;
        auto cover = ui::ImageView::create({ 0, 0, size.width, size.height });
        cover->setBackgroundColor(gfx::Color::white());
        cover->setAlpha(0.9);
        picture->addSubview(cover);
        // Both hints take the front picture's width when there is one, while the height is that of
        // the picture they lie on.
        double width = mockup.mockupFrontImageView ? mockup.mockupFrontImageView->bounds().width() : size.width;
        auto hint = kit::AnimationView::create({ 0, 0, width, size.height });
        hint->setLoopMode(kit::AnimationLoopMode::repeat(4));
        hint->setAlpha(0);
        hint->setAnimationNamed("rotateright");
        picture->addSubview(hint);
        ui::View::animate(0.2, [&] { hint->setAlpha(1); },
            [hint, cover](bool) {
                // Each completion block holds the hint and the cover, so both are still there to
                // be faded and removed when the last step runs.
                hint->play([hint, cover](bool) {
                    ui::View::animate(0.4,
                        [&] {
                            hint->setAlpha(0);
                            cover->setAlpha(0);
                        },
                        [hint, cover](bool) {
                            hint->removeFromSuperview();
                            cover->removeFromSuperview();
                        });
                });
            });
    }
}

} // namespace ornivel
