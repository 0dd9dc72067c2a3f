// The wizard's own set-up, its steps, and what it asks of the screen that
// presents it.
#include "wizard/NewCardWizard.h"

#include "editor/QVDrawingViewController.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"

namespace ornivel {
namespace {

// Builds the wizard with its steps and passes its requests on to the screen that presents it. The
// host is held weakly, so a request locks it at the moment of the call: those that return nothing
// go through toHost and are dropped once the host has gone, while queries test the locked pointer
// themselves and answer with null, an empty value or none. Presenting a controller and finding the
// storyboard build on those queries. Deleting the new card's folder joins the host's drawings
// folder with the id kept in newCard.
template<typename Call>
void toHost(const std::shared_ptr<NewCardWizardHost>& host, Call call)
{
    if (host)
        call(*host);
}

}

std::shared_ptr<NewCardWizard> NewCardWizard::create(std::weak_ptr<NewCardWizardHost> host)
{
    // The constructor is private, which rules out make_shared. The shared_ptr must own the wizard
    // before self() can work.
    return std::shared_ptr<NewCardWizard>(new NewCardWizard(std::move(host)));
}

// The steps take a reference to a wizard still under construction, so their constructors must not
// call self(): no shared_ptr owns it yet.
NewCardWizard::NewCardWizard(std::weak_ptr<NewCardWizardHost> host)
    : m_host(std::move(host))
    , m_formStep(std::make_unique<CardForm>(*this))
    , m_pickerStep(std::make_unique<TemplatePicker>(*this))
    , m_mockupStep(std::make_unique<MockupScreen>(*this))
    , m_templateStep(std::make_unique<NewCardFromTemplate>(*this))
    , m_finalStep(std::make_unique<FinalScreen>(*this))
    , m_exportActions(std::make_unique<CardExportActions>(*this))
{
}

std::shared_ptr<ui::View> NewCardWizard::view() const
{
    auto container = wizardContainerView();
    // Callers may dereference the result without a test. Without a container they get a new,
    // detached view, a different one on each call.
    return container ? container : ui::View::create();
}

std::shared_ptr<ui::ViewController> NewCardWizard::presenter() const
{
    return wizardPresenter();
}

std::shared_ptr<ui::Storyboard> NewCardWizard::storyboard() const
{
    auto controller = presenter();
    return controller ? controller->storyboard() : nullptr;
}

void NewCardWizard::present(std::shared_ptr<ui::ViewController> controller, bool animated)
{
    // Without a presenter the controller is simply released when this returns.
    if (auto from = presenter())
        from->present(std::move(controller), animated);
}

std::shared_ptr<ui::View> NewCardWizard::wizardContainerView() const
{
    auto presenter = host();
    return presenter ? presenter->wizardContainerView() : nullptr;
}

std::shared_ptr<ui::ViewController> NewCardWizard::wizardPresenter() const
{
    auto presenter = host();
    return presenter ? presenter->wizardPresenter() : nullptr;
}

std::weak_ptr<sys::MailComposeViewControllerDelegate> NewCardWizard::cardMailDelegate() const
{
    auto presenter = host();
    return presenter ? presenter->cardMailDelegate() : std::weak_ptr<sys::MailComposeViewControllerDelegate> {};
}

std::optional<std::string> NewCardWizard::shownProjectPath() const
{
    auto presenter = host();
    return presenter ? presenter->shownProjectPath() : std::nullopt;
}

void NewCardWizard::setGalleryTouchesEnabled(bool enabled)
{
    toHost(host(), [enabled](auto& h) { h.setGalleryTouchesEnabled(enabled); });
}

std::string NewCardWizard::drawingsDirectoryURL() const
{
    auto presenter = host();
    return presenter ? presenter->drawingsDirectoryURL() : std::string();
}

void NewCardWizard::populateDrawings() { toHost(host(), [](auto& h) { h.populateDrawings(); }); }
void NewCardWizard::scheduleUnfinishedProjectRemoval() { toHost(host(), [](auto& h) { h.scheduleUnfinishedProjectRemoval(); }); }
void NewCardWizard::playTopAnimation() { toHost(host(), [](auto& h) { h.playTopAnimation(); }); }
void NewCardWizard::stopTopAnimation() { toHost(host(), [](auto& h) { h.stopTopAnimation(); }); }
void NewCardWizard::showLoadingAnimation() { toHost(host(), [](auto& h) { h.showLoadingAnimation(); }); }
void NewCardWizard::hideLoadingAnimation() { toHost(host(), [](auto& h) { h.hideLoadingAnimation(); }); }
void NewCardWizard::layoutMockupButtons() { toHost(host(), [](auto& h) { h.layoutMockupButtons(); }); }

void NewCardWizard::showSuccessHUD()
{
    showConfirmationAnimation(*view(), "SuccessAnimationHud", view()->bounds().center());
}

void NewCardWizard::deleteProjectFolder()
{
    auto& files = base::FileManager::defaultManager();
    auto folder = drawingsDirectoryURL();
    // The id becomes the last part of a path that is removed. An empty id or "." would name the
    // drawings folder itself, ".." its parent, and "a/b" something deeper, so these are refused;
    // "card1" passes.
    bool plainName = !newCard.newLogoID.empty() && newCard.newLogoID.find('/') == std::string::npos && newCard.newLogoID != "."
        && newCard.newLogoID != "..";
    if (files.fileExists(folder) && plainName) {
        auto path = folder + "/" + newCard.newLogoID;
        if (files.fileExists(path)) {
            base::log("Directory exists! " + path);
            (void)files.removeItem(path);
        }
    }
    // The id is cleared even if nothing was removed, so a second call finds no name to act on.
    newCard.newLogoID.clear();
}

} // namespace ornivel
