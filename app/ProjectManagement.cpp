// The home screen's project handling: delete with its animation, duplicate, premade copies and the custom size fields.
#include "app/ProjectManagement.h"

#include "app/QVDrawingsViewController.h"

#include "components/DeviceClass.h"
#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/UUID.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"

#include <cctype>

namespace ornivel {
namespace {

namespace fs = std::filesystem;

// Copies the items of `source` into `destination` one by one, skipping (and
// logging) names already there; failures are left out quietly.
void copyItems(const std::string& source, const std::string& destination)
{
    auto& files = base::FileManager::defaultManager();
    auto names = files.contentsOfDirectory(source);
    // If the source can't be listed, nothing is copied and the destination stays as it was.
    if (!names)
        return;
    for (auto& name : *names) {
        auto target = destination + "/" + name;
        if (files.fileExists(target)) {
            base::log("File exists: " + target);
            continue;
        }
        (void)files.copyItem(source + "/" + name, target);
    }
}

// The platform's integer reading of a text: leading blanks, a sign, digits.
int64_t integerValue(const std::string& text)
{
    // Reading stops at the first character that doesn't fit, so " 12a" gives 12 and "-7" gives -7.
    // Empty text, or text that doesn't begin with a number, gives 0, which validateCustomSize()
    // treats as a field not filled in.
    size_t i = 0;
    // The cast is needed here and below: isspace and isdigit are undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // At or below this limit value * 10 + 9 still fits in an int64_t, so the next step can't
        // overflow. A longer number keeps the digits read so far.
        if (value > (INT64_MAX - 9) / 10)
            break;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// The bundle's folder of premade projects, in the first resource folder that has one.
std::string premadeProjectsFolder()
{
    auto resources = base::Bundle::main().resourceDirectories();
    for (auto& folder : resources) {
        if (base::FileManager::defaultManager().isDirectory(folder / "Logo Preview Projects"))
            return (folder / "Logo Preview Projects").string();
    }
    // With no match the path is still built, from the first resource folder, so the result isn't
    // proof that the folder exists.
    return (resources.empty() ? fs::path() : resources.front()).string() + "/Logo Preview Projects";
}

}

void ProjectManagement::deleteProjectAction()
{
    // An empty list or a negative page has no project to ask about, so no alert appears. The upper
    // bound is checked in deleteEmoji(), as the list can change while the alert is open.
    if (drawings.empty() || currentPage < 0)
        return;
    auto alert = kit::StyledAlertView::create();
    alert->setIconTintColor(gfx::Color::white());
    // The home screen is held weakly: a tap after it is gone deletes nothing.
    alert->addButton("Delete", [weak = m_home.weak_from_this()] {
        if (auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock()))
            self->deleteEmoji();
    });
    alert->showWarning("Deleting Project", "Are you sure you want to delete your project?", "Cancel", 0);
}

// Removes the current page's project from disk, then hides the reload of the carousel behind a
// picture of the old screen that fades away. The delete button is hidden even when the page turns
// out to be out of range.
void ProjectManagement::deleteEmoji()
{
    base::log("Delete " + std::to_string(currentPage));
    m_home.intro().hideDeleteButton();
    if (currentPage < 0 || currentPage >= int64_t(drawings.size()))
        return;
    // The path must be read before populateDrawings() below reloads the list that currentPage
    // points into. A project without a path gives empty text, which removeFileIfExists() ignores.
    removeFileIfExists(drawings[currentPage].imagePath.value_or(""));

    // The picture is taken before the list is reloaded, so it shows the old carousel, and before
    // it is added to the view, so it doesn't contain itself.
    auto root = view();
    auto snapshot = ui::ImageView::create(root->frame());
    snapshot->setImage(snapshotImage(root));
    root->addSubview(snapshot);
    populateDrawings();
    // The cover stays whole for 0.4 seconds while the new list settles, then fades over 0.2. The
    // closures hold the image view until it has been removed.
    base::DispatchQueue::main().asyncAfter(0.4, [snapshot] {
        ui::View::animate(0.2, [snapshot] { snapshot->setAlpha(0); }, [snapshot](bool) {
            snapshot->setImage({});
            snapshot->removeFromSuperview();
        });
    });
    showDeleteHUD();
}

void ProjectManagement::removeFileIfExists(const std::string& atPath)
{
    auto& files = base::FileManager::defaultManager();
    if (!atPath.empty() && files.fileExists(atPath))
        (void)files.removeItem(atPath);
}

gfx::Image ProjectManagement::snapshotImage(const std::shared_ptr<ui::View>& of)
{
    if (!of)
        return {};
    return of->snapshotImage(0, true);
}

// Copies into a new folder named by a fresh UUID, so the source's name is not carried over. This
// changes the disk only; unlike deleteEmoji(), it doesn't reload the carousel.
void ProjectManagement::duplicateProject(const std::optional<std::string>& sourcePath)
{
    auto& files = base::FileManager::defaultManager();
    auto destination = drawingsDirectoryURL() + "/" + base::UUID().uuidString();
    if (files.fileExists(destination))
        base::log("Directory exists! " + destination);
    else
        (void)files.createDirectory(destination, false);
    copyItems(sourcePath.value_or(""), destination);
}

void ProjectManagement::copyPremadeProject(const std::string& name)
{
    auto& files = base::FileManager::defaultManager();
    auto parent = drawingsDirectoryURL();
    auto destination = parent + "/" + base::UUID().uuidString();

    std::string base = premadeProjectsFolder();
    // The name is a layout number; anything that would leave the folder falls back to the blank project.
    bool plainName = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
    // A premade folder counts only if it holds layers.txt. The name "12" picks folder 12 when that
    // file is there, and the blank project otherwise.
    std::string source = plainName && files.fileExists(base + "/" + name + "/layers.txt") ? base + "/" + name
                                                                                            : base + "/Empty Project";

    if (files.fileExists(destination)) {
        base::log("Documents Directory exists! " + destination);
        destination = parent + "/" + base::UUID().uuidString();
    }
    (void)files.createDirectory(destination, true);
    // Set after the collision check, because that may have swapped the destination for a second
    // UUID; the ID has to match the folder that is really filled.
    wizard().newCard.newLogoID = fs::path(destination).filename().string();
    copyItems(source, destination);
}

void ProjectManagement::widthTextFieldDidChange()
{
    if (!widthField || !heightField)
        return;
    auto text = widthField->text();
    int64_t value = integerValue(text);
    // The length test also catches small values with many characters: "00012" reads as 12 but is
    // five long, so the field still jumps to the maximum.
    if (text.size() > 4 || value >= maxProjectSize)
        widthField->setText(maxProjectSizeTxt);
    // This passes the value typed, before any replacement, while validateCustomSize() reads the
    // field again and so draws the box from the replaced text.
    validateCustomSize(value);
}

void ProjectManagement::heighTextFieldDidChange()
{
    if (!widthField || !heightField)
        return;
    auto text = heightField->text();
    int64_t value = integerValue(text);
    if (text.size() > 4 || value >= maxProjectSize)
        heightField->setText(maxProjectSizeTxt);
    validateCustomSize(int64_t(customPreviewSize));
}

// Fits the preview box to the proportions of the two fields and animates it into place. The
// argument isn't a size to draw: it only selects how the box is worked out when one field is empty
// or zero.
void ProjectManagement::validateCustomSize(int64_t n)
{
    if (!widthField || !heightField || !customPreviewImageView)
        return;
    auto screen = ui::Screen::main().bounds();
    double r = screen.width() / screen.height();
    double p = customPreviewSize;
    double w0 = r < 1 ? r * p : p;
    double h0 = r < 1 ? p : r * p;
    double width = double(integerValue(widthField->text()));
    double height = double(integerValue(heightField->text()));
    double dW = double(defaultProjectSizeWidth);
    double dH = double(defaultProjectSizeHeight);

    gfx::Size box { w0, h0 };
    if (width != 0 || height != 0) {
        // With both fields filled in, the two branches give the same box: for 300 by 600 and p =
        // 200, the first has a = 0.5 and the second a = 2, and both end at 100 by 200.
        if (n == defaultProjectSizeWidth) {
            double a = width != 0 ? width / height : (dH / height) / r;
            if (a == 0)
                box = { w0, h0 };
            else if (a < 1)
                box = { a * p, p };
            else
                box = { p, p / a };
            // With no height, width / height above was a floating-point infinity, so that box is
            // replaced here. A width twice the default gives b = 0.5 and halves the box's height.
            if (height == 0) {
                double b = dW / width;
                box = b == 1 ? gfx::Size { p, p } : b < 1 ? gfx::Size { w0, b * h0 } : gfx::Size { w0 / b, h0 };
            }
        } else {
            double a = height != 0 ? height / width : (dW / width) / r;
            if (a == 0)
                box = { w0, h0 };
            else if (a < 1)
                box = { p, a * p };
            else
                box = { p / a, p };
            // The mirror case: with no width, the infinite ratio's box is replaced. A height twice
            // the default gives b = 0.5 and halves the box's width; half the default gives b = 2
            // and halves its height.
            if (width == 0) {
                double b = dH / height;
                box = b == 1 ? gfx::Size { p, p } : b < 1 ? gfx::Size { b * w0, h0 } : gfx::Size { w0, h0 / b };
            }
        }
    }

    auto root = view();
    auto frame = root->frame();
    auto c = root->center();
    bool pad = ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
    auto padClass = CurrentDeviceCheck::getIPadDeviceName();
    gfx::Point center;
    // The order of these tests matters: the two Pro classes come before the general iPad case, and
    // both before the frame's shape, so an iPad in landscape keeps its preview centred across the
    // screen.
    if (CurrentDeviceCheck::getDeviceName() == DeviceType::iPhone5)
        center = { c.x, 35 };
    else if (pad && (padClass == IPadDeviceType::iPadProDevice || padClass == IPadDeviceType::iPadProDevice11))
        center = { c.x, c.y / 3.5 };
    else if (pad)
        center = { c.x, c.y / 4.3 };
    else if (frame.width() > frame.height())
        center = { c.x / 3, c.y };
    else
        center = { c.x, c.y * 0.25 };
    auto preview = customPreviewImageView;
    ui::View::animate(0.6, [preview, box, center] {
        // The frame sets the size and the centre then moves the box. In the other order the
        // frame's 0, 0 origin would undo the placement.
        preview->setFrame({ 0, 0, box.width, box.height });
        preview->setCenter(center);
    });
}

// The quick actions only bring the app forward.
void ProjectManagement::openNewProjectBox() { }
void ProjectManagement::openNewProjectFlyerPortrait() { }
void ProjectManagement::openNewProjectFlyerLandscape() { }

} // namespace ornivel
