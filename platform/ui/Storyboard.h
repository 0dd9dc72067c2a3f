#pragma once

#include "platform/ui/ViewController.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// How a segue shows its destination.
enum class SegueKind { Show, Present, Embed };

class StoryboardSegue {
public:
    StoryboardSegue(std::string identifier, std::shared_ptr<ViewController> source,
        std::shared_ptr<ViewController> destination)
        : m_identifier(std::move(identifier))
        , m_source(std::move(source))
        , m_destination(std::move(destination))
    {
    }
    const std::string& identifier() const { return m_identifier; }
    std::shared_ptr<ViewController> source() const { return m_source; }
    std::shared_ptr<ViewController> destination() const { return m_destination; }

private:
    std::string m_identifier;
    std::shared_ptr<ViewController> m_source;
    std::shared_ptr<ViewController> m_destination;
};

// Scenes by storyboard name and identifier, made by factories the app
// registers at start-up (the scenes build their views in code). A documented
// registry; tests clear it with resetForTesting().
class Storyboard : public std::enable_shared_from_this<Storyboard> {
public:
    using Factory = std::function<std::shared_ptr<ViewController>()>;

    static void registerScene(const std::string& storyboard, const std::string& identifier, Factory);
    static void setInitialScene(const std::string& storyboard, const std::string& identifier);
    static void registerSegue(const std::string& storyboard, const std::string& sourceIdentifier,
        const std::string& segueIdentifier, const std::string& destinationIdentifier, SegueKind);
    // The storyboard, or null (with a console line) when nothing was registered under the name.
    static std::shared_ptr<Storyboard> named(const std::string& name);
    static void resetForTesting();

    const std::string& name() const { return m_name; }
    // A new controller of the scene, or null (with a console line) for an unknown identifier.
    std::shared_ptr<ViewController> instantiate(const std::string& identifier);
    template<typename T>
    std::shared_ptr<T> instantiateAs(const std::string& identifier)
    {
        return std::dynamic_pointer_cast<T>(instantiate(identifier));
    }
    std::shared_ptr<ViewController> instantiateInitialViewController();

    bool performSegue(const std::shared_ptr<ViewController>& source, const std::string& identifier,
        const std::shared_ptr<Responder>& sender);

    explicit Storyboard(std::string name);

private:
    std::string m_name;
};

// Nib-style loading: a named builder makes views and sets the owner's
// outlets (by whatever it knows of the owner's type), then the owner is told.
class Nib {
public:
    using Builder = std::function<std::vector<std::shared_ptr<View>>(const std::shared_ptr<Responder>& owner)>;

    static void registerNib(const std::string& name, Builder);
    static bool exists(const std::string& name);
    // The top-level views of the nib; empty (with a console line) for an unknown name.
    static std::vector<std::shared_ptr<View>> instantiate(const std::string& name, const std::shared_ptr<Responder>& owner);
    static void resetForTesting();
};

}
