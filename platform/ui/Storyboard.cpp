// Scenes by storyboard and identifier, made by factories registered at start-up; a documented registry.
#include "platform/ui/Storyboard.h"

#include "platform/base/Log.h"
#include "platform/ui/NavigationController.h"

namespace ui {

namespace {

struct SegueRecord {
    std::string destination;
    SegueKind kind;
};

struct Registry {
    std::map<std::string, std::map<std::string, Storyboard::Factory>> scenes;
    std::map<std::string, std::string> initial;
    // storyboard → source scene → segue → record
    std::map<std::string, std::map<std::string, std::map<std::string, SegueRecord>>> segues;
    std::map<std::string, Nib::Builder> nibs;
    // One storyboard per name, kept for the program's life: its controllers
    // reach it weakly, and a caller may drop the one `named` handed out.
    std::map<std::string, std::shared_ptr<Storyboard>> opened;
};

// Built on the first call, so registrations made while other static objects are being constructed
// still find a live registry whatever the order.
Registry& registry()
{
    static Registry instance;
    return instance;
}

}

Storyboard::Storyboard(std::string name)
    : m_name(std::move(name))
{
}

void Storyboard::registerScene(const std::string& storyboard, const std::string& identifier, Factory factory)
{
    registry().scenes[storyboard][identifier] = std::move(factory);
}

void Storyboard::setInitialScene(const std::string& storyboard, const std::string& identifier)
{
    registry().initial[storyboard] = identifier;
}

// Registering the same storyboard, source and segue again replaces the earlier record. The
// destination is not checked here; an unknown one shows up when performSegue tries to instantiate
// it.
void Storyboard::registerSegue(const std::string& storyboard, const std::string& source, const std::string& segue,
    const std::string& destination, SegueKind kind)
{
    registry().segues[storyboard][source][segue] = { destination, kind };
}

std::shared_ptr<Storyboard> Storyboard::named(const std::string& name)
{
    // Registered scenes alone make a storyboard exist. One with just an initial scene or segues
    // set is still reported as missing.
    if (!registry().scenes.contains(name)) {
        base::log("Could not find a storyboard named '" + name + "'");
        return nullptr;
    }
    auto& storyboard = registry().opened[name];
    if (!storyboard)
        storyboard = std::make_shared<Storyboard>(name);
    return storyboard;
}

void Storyboard::resetForTesting()
{
    auto nibs = std::move(registry().nibs);
    registry() = {};
    (void)nibs;
}

// Runs the scene's factory on each call and caches nothing. An empty factory counts as an unknown
// identifier, since calling an empty std::function throws.
std::shared_ptr<ViewController> Storyboard::instantiate(const std::string& identifier)
{
    auto& scenes = registry().scenes[m_name];
    auto it = scenes.find(identifier);
    if (it == scenes.end() || !it->second) {
        base::log("Storyboard '" + m_name + "' doesn't contain a view controller with identifier '" + identifier + "'");
        return nullptr;
    }
    auto controller = it->second();
    if (controller) {
        // Set before awakeFromNib so the controller can already use its storyboard and identifier
        // there; performSegue later looks up segues by that identifier. The weak pointer is empty
        // unless a shared_ptr owns this storyboard, as it does for those from `named`.
        controller->setStoryboard(weak_from_this());
        controller->setStoryboardIdentifier(identifier);
        controller->awakeFromNib();
    }
    return controller;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController()
{
    auto it = registry().initial.find(m_name);
    if (it == registry().initial.end())
        return nullptr;
    return instantiate(it->second);
}

// Answers false, with the source told nothing, when the source's scene has no such segue or the
// destination can't be made. The source must not be null.
bool Storyboard::performSegue(const std::shared_ptr<ViewController>& source, const std::string& identifier,
    const std::shared_ptr<Responder>& sender)
{
    auto& bySource = registry().segues[m_name];
    auto sourceIt = bySource.find(source->storyboardIdentifier());
    if (sourceIt == bySource.end())
        return false;
    auto segueIt = sourceIt->second.find(identifier);
    if (segueIt == sourceIt->second.end())
        return false;
    auto destination = instantiate(segueIt->second.destination);
    if (!destination)
        return false;
    StoryboardSegue segue(identifier, source, destination);
    // The source gets its chance to hand data to the destination before anything shows it.
    source->prepareForSegue(segue, sender);
    switch (segueIt->second.kind) {
    case SegueKind::Show:
        source->show(destination, sender);
        break;
    case SegueKind::Present:
        source->present(destination, true);
        break;
    case SegueKind::Embed:
        // The containment order matters: the child gets its parent first, then its view joins the
        // parent's, and the child hears about the move once both are done.
        source->addChild(destination);
        source->view()->addSubview(destination->view());
        destination->didMoveToParent(source);
        break;
    }
    return true;
}

void Nib::registerNib(const std::string& name, Builder builder)
{
    registry().nibs[name] = std::move(builder);
}

bool Nib::exists(const std::string& name)
{
    return registry().nibs.contains(name);
}

// The builder runs before awakeFromNib, so the owner's outlets are set by the time it is told. An
// owner that is null or not a view controller fails the cast and is simply not told.
std::vector<std::shared_ptr<View>> Nib::instantiate(const std::string& name, const std::shared_ptr<Responder>& owner)
{
    auto it = registry().nibs.find(name);
    if (it == registry().nibs.end()) {
        base::log("Could not load NIB in bundle with name '" + name + "'");
        return {};
    }
    auto views = it->second(owner);
    if (auto controller = std::dynamic_pointer_cast<ViewController>(owner))
        controller->awakeFromNib();
    return views;
}

void Nib::resetForTesting()
{
    registry().nibs.clear();
}

}
