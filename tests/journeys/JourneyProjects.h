#pragma once

#include "JourneyApp.h"

#include "platform/BuildConfig.h"
#include "platform/base/FileManager.h"
#include "platform/gfx/ImageContext.h"

#include <filesystem>
#include <string>

// Card projects for journeys, copied from the hand-written fixture project
// (its front: a wallpaper, a vector picture and a text label; the same as back).
namespace journeyprojects {

inline const std::filesystem::path kFixtureProject = std::filesystem::path(buildconfig::kSourceResourceDir).parent_path()
    / "tests" / "fixtures" / "card-project" / "drawings" / "5F1C2B8E-3A4D-4E6F-9A1B-2C3D4E5F6A7B";

inline std::filesystem::path copyFixture(const std::string& name)
{
    namespace fs = std::filesystem;
    auto project = JourneyApp::drawingsFolder() / name;
    fs::create_directories(project);
    fs::copy(kFixtureProject / "Front", project / "Front", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(kFixtureProject / "Front", project / "Back", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The hand-written project's flat pictures are tiny; the gallery and the
    // mockup size a card by its front picture, so each side gets one of a card's shape.
    for (auto side : { "Front", "Back" }) {
        gfx::ImageContext flat({ 350, 200 }, true, 1);
        flat.context().setFillColor(gfx::Color::rgb8(0x3C, 0x6E, 0x9F));
        flat.context().fillRect({ 0, 0, 350, 200 });
        (void)base::FileManager::defaultManager().writeData(flat.image().pngData(), project / side / "flat.png");
    }
    return project;
}

// Keeps a project folder as a test artefact.
void keepProject(const std::filesystem::path& project, const std::string& as);

}
