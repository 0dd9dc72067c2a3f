// The gallery tests' fixture: a home screen over a temporary documents folder with card projects written in it.
#include "GalleryFixture.h"

#include "platform/gfx/ImageContext.h"
#include "storage/CardArchives.h"
#include "storage/LayerAttributes.h"
#include "storage/QVDrawingLayer.h"

using namespace ornivel;

namespace fs = std::filesystem;

// Gives each test a freshly reset virtual app over card projects written to disk. SetUp resets the
// shared UI objects, the stored defaults and the documents folder. A test then writes its cards
// with makeProject and calls launch, whose start-up lists what is on disk by then. gallery and
// carouselCardCenter read the result from the window, and TearDown closes that window before
// resetting the shared objects again.
void GalleryFixture::SetUp()
{
    ui::Application::shared().resetForTesting();
    ui::Screen::main().resetForTesting();
    ui::Device::current().resetForTesting();
    ui::RenderTracker::shared().resetForTesting();
    ui::Storyboard::resetForTesting();
    // A removal that fails is reported here instead of thrown and is not looked at. The
    // create_directories call below takes no error code, so a folder that can't be made does
    // throw.
    std::error_code ignored;
    fs::remove(base::UserDefaults::standardFile(), ignored);
    base::UserDefaults::resetStandard();
    fs::remove_all(base::FileManager::defaultManager().documentsDirectory(), ignored);
    fs::create_directories(drawingsFolder());
}

void GalleryFixture::TearDown()
{
    // The window is null in a test that never launched. It is let go before the host runs idle, so
    // work its closing leaves behind runs ahead of the resets.
    if (window) {
        window->setHidden(true);
        window.reset();
    }
    host.runUntilIdle();
    ui::Application::shared().resetForTesting();
    ui::Storyboard::resetForTesting();
    ui::Screen::main().resetForTesting();
}

void GalleryFixture::launch(std::shared_ptr<ui::ViewController> root)
{
    // SetUp reset the storyboards, so they are registered again before "Main" is looked up.
    registerAppStoryboards();
    window = ui::Window::create();
    window->setRootViewController(root ? root : ui::Storyboard::named("Main")->instantiateInitialViewController());
    window->makeKeyAndVisible();
    host.advance(0.5);
}

fs::path GalleryFixture::drawingsFolder() const
{
    return base::FileManager::defaultManager().documentsDirectory() / "drawings";
}

// Writes one card side: the layer list, the attributes in a file named after the layer ID, and the
// flat picture. A failed ASSERT returns from this function only, so makeProject would still go on.
void GalleryFixture::writeLayerList(
    const fs::path& side, const std::string& layerID, std::optional<std::string> backgroundHex, gfx::Color picture)
{
    fs::create_directories(side);
    auto layer = std::make_shared<QVDrawingLayer>();
    layer->layerID = layerID;
    layer->layerName = "Wallpaper";
    layer->visible = true;
    auto list = cardarchives::archiveLayerList({ layer });
    ASSERT_TRUE(list);
    ASSERT_TRUE(base::FileManager::defaultManager().writeData(*list, side / "layers.txt"));
    LayerAttributes attributes;
    attributes.bounds = { 0, 0, 350, 200 };
    // The centre is half the bounds, 350 / 2 and 200 / 2, so the layer covers the whole side.
    attributes.center = { 175, 100 };
    attributes.layerBackgroundColor = backgroundHex;
    auto data = attributes.archivedData(true);
    ASSERT_TRUE(data);
    ASSERT_TRUE(base::FileManager::defaultManager().writeData(*data, side / layerID));
    gfx::ImageContext context({ 350, 200 }, true, 1);
    context.context().setFillColor(picture);
    context.context().fillRect({ 0, 0, 350, 200 });
    ASSERT_TRUE(base::FileManager::defaultManager().writeData(context.image().pngData(), side / "flat.png"));
}

fs::path GalleryFixture::makeProject(
    const std::string& name, int minutesAgo, std::optional<std::string> backgroundHex, bool withBack)
{
    auto project = drawingsFolder() / name;
    // The age picks the hue: 10, 20 and 30 minutes give 3/7, 6/7 and 2/7. Ages a multiple of 7
    // apart share a colour.
    writeLayerList(project / "Front", "FRONT-" + name, backgroundHex, gfx::Color::hsb((minutesAgo % 7) / 7.0, 0.6, 0.9));
    if (withBack)
        writeLayerList(project / "Back", "BACK-" + name, backgroundHex, gfx::Color::gray());
    auto when = fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo);
    // Set after all the writing, since writing the list would stamp it with the present time.
    fs::last_write_time(project / "Front" / "layers.txt", when);
    return project;
}

std::shared_ptr<QVDrawingsViewController> GalleryFixture::gallery() const
{
    auto root = window ? window->rootViewController() : nullptr;
    // A test may wrap the gallery in a navigation controller, so its bottom screen is taken. The
    // result is null before launch or when another kind of screen stands there.
    if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root))
        root = navigation->viewControllers().empty() ? nullptr : navigation->viewControllers().front();
    return std::dynamic_pointer_cast<QVDrawingsViewController>(root);
}

gfx::Point GalleryFixture::carouselCardCenter(int item) const
{
    auto carousel = gallery()->carouselView;
    auto cell = carousel->cellForItem({ 0, item });
    // The carousel may have no cell for the item, so callers can check for a negative x.
    if (!cell)
        return { -1, -1 };
    return cell->convertPoint(cell->bounds().center(), window.get());
}
