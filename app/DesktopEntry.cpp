// The program's desktop entry text and its installation, one action per quick action.
#include "app/DesktopEntry.h"

#include "app/QVAppDelegate.h"
#include "platform/base/FileManager.h"
#include "platform/base/XdgDirectories.h"


namespace ornivel {
namespace desktopentry {

namespace {

struct Action {
    const char* name;
    const char* title;
    const char* suffix;
};

constexpr Action kActions[] = {
    { "FlyerPortrait", "New Portrait Flyer", QVAppDelegate::flyerPortrait },
    { "FlyerLandscape", "New Landscape Flyer", QVAppDelegate::flyerLandscape },
    { "NewProjectBox", "New Project", QVAppDelegate::newProjectBox },
};

// One argument of an Exec line, as the desktop entry rules have it: quoted
// in double quotes, inside which ", `, $ and \ take a backslash, '%' is
// doubled (it would start a field code), and then the value's own string
// escapes apply: every backslash is written twice, and line breaks and tabs
// as \n, \r and \t.
std::string quoted(const std::string& argument)
{
    std::string inQuotes = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            inQuotes += '\\';
        if (c == '%')
            inQuotes += '%';
        inQuotes += c;
    }
    inQuotes += '"';
    std::string out;
    for (char c : inQuotes) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

}

std::string text(const std::filesystem::path& executable)
{
    auto exec = quoted(executable.string());
    std::string out = "[Desktop Entry]\n"
                      "Type=Application\n"
                      "Name=Ornivel\n"
                      "Comment=Design business cards\n"
                      "Icon="
        + std::string(applicationId)
        + "\n"
          "Exec="
        + exec
        + "\n"
          "Terminal=false\n"
          "StartupWMClass="
        + std::string(applicationId)
        + "\n"
          "Categories=Graphics;\n"
          "Actions=";
    for (auto& action : kActions)
        out += std::string(action.name) + ";";
    out += "\n";
    for (auto& action : kActions) {
        out += std::string("\n[Desktop Action ") + action.name + "]\n";
        out += std::string("Name=") + action.title + "\n";
        out += "Exec=" + exec + " --action " + action.name + "\n";
    }
    return out;
}

std::optional<std::filesystem::path> install(const std::filesystem::path& executable)
{
    auto data = base::xdg::dataHome();
    if (!data)
        return std::nullopt;
    auto folder = *data / "applications";
    auto& files = base::FileManager::defaultManager();
    if (!files.isDirectory(folder) && !files.createDirectory(folder, true))
        return std::nullopt;
    auto file = folder / (std::string(applicationId) + ".desktop");
    if (!files.writeString(text(std::filesystem::absolute(executable)), file, true))
        return std::nullopt;
    return file;
}

std::optional<std::string> quickActionType(const std::string& actionName)
{
    for (auto& action : kActions) {
        if (actionName == action.name)
            return QVAppDelegate::quickActionType(action.suffix);
    }
    return std::nullopt;
}

}

} // namespace ornivel
