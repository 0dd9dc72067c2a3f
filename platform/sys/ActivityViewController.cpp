// The share sheet: the activities offered for pictures and texts, and what each does with them.
#include "platform/sys/ActivityViewController.h"

#include "platform/base/AsciiText.h"
#include "platform/base/FileManager.h"
#include "platform/gfx/ExportedPng.h"
#include "platform/base/UUID.h"
#include "platform/sys/ImageFormat.h"
#include "platform/sys/Pasteboard.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/sys/UserDirectories.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"

#include <algorithm>

namespace sys {

namespace {

// Builds a share sheet for a list of pictures and texts and carries out the action picked on it.
// One table of activities feeds the rest: availableActivities() filters it by content and
// exclusions, loadView() makes a button for each one left, and run() applies the same filter again
// before acting. A tap goes through perform(), which dismisses the sheet, runs the activity once
// the dismissal calls back, and passes the outcome to finish(). cancel() takes the same way out
// without running anything, and finish() lets the completion handler hear at most one outcome per
// controller.
constexpr double kRowHeight = 50;
constexpr double kPanelWidth = 320;

// The desktop's activities, in the order the sheet shows them.
struct OfferedActivity {
    // Refers to a constant from ActivityType.h, which lives as long as the program. An entry built
    // from a temporary string would be left dangling.
    const ActivityType& type;
    const char* title;
    // When set, the activity is left out unless at least one item holds a picture.
    bool needsImage;
};

const std::vector<OfferedActivity>& offeredActivities()
{
    static const std::vector<OfferedActivity> offered {
        { Activity::saveToCameraRoll, "Save Image", true },
        { Activity::saveToFolder, "Save to Folder", false },
        { Activity::openInDefaultApplication, "Open", false },
        { Activity::copyToPasteboard, "Copy", false },
    };
    return offered;
}

std::string fileURL(const std::filesystem::path& path) { return "file://" + base::percentEncode(path.string(), "/"); }

// Tries the plain name first, then counts up from 2: with "Image.png" and "Image 2.png" present
// the result is "Image 3.png". The name is found but not reserved, so each file must be written
// before the next name is asked for, as writeItems() does; otherwise two items of the same name
// would get one path.
std::filesystem::path unusedPath(const std::filesystem::path& folder, const std::string& stem, const std::string& extension)
{
    auto path = folder / (stem + extension);
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = folder / (stem + " " + std::to_string(n) + extension);
    return path;
}

}

std::shared_ptr<ActivityViewController> ActivityViewController::create(std::vector<ActivityItem> items)
{
    return std::make_shared<ActivityViewController>(std::move(items));
}

ActivityViewController::ActivityViewController(std::vector<ActivityItem> items)
    : m_items(std::move(items))
{
    setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
}

std::filesystem::path ActivityViewController::saveFolder() const
{
    return m_saveFolder.empty() ? UserDirectories::downloads() : m_saveFolder;
}

std::vector<gfx::Image> ActivityViewController::images() const
{
    std::vector<gfx::Image> result;
    for (auto& item : m_items)
        if (item.image)
            result.push_back(item.image);
    return result;
}

// An item with a picture counts as a picture alone: text it also carries is left out here, as are
// empty texts.
std::vector<std::string> ActivityViewController::texts() const
{
    std::vector<std::string> result;
    for (auto& item : m_items)
        if (!item.image && !item.text.empty())
            result.push_back(item.text);
    return result;
}

// Items without any picture or text give an empty list, which leaves a sheet with only Cancel. The
// exclusions are read on each call: loadView() uses them once to make the buttons, so they must be
// set before the view loads, while run() reads them afresh.
std::vector<ActivityType> ActivityViewController::availableActivities() const
{
    std::vector<ActivityType> result;
    bool hasImage = !images().empty();
    if (!hasImage && texts().empty())
        return result;
    for (auto& offered : offeredActivities()) {
        if (offered.needsImage && !hasImage)
            continue;
        if (std::find(excludedActivityTypes.begin(), excludedActivityTypes.end(), offered.type)
            != excludedActivityTypes.end())
            continue;
        result.push_back(offered.type);
    }
    return result;
}

// An identifier that is not in the table comes back unchanged as its own title.
std::string ActivityViewController::titleFor(const ActivityType& type)
{
    for (auto& offered : offeredActivities())
        if (offered.type == type)
            return offered.title;
    return type;
}

// Null when no button was made for the type, which is also the case before loadView() has run.
std::shared_ptr<ui::Button> ActivityViewController::buttonForActivity(const ActivityType& type) const
{
    for (auto& [activity, button] : m_buttons)
        if (activity == type)
            return button;
    return nullptr;
}

// Writes the pictures first and then the texts, and returns the paths in that order. The first
// failure ends the work with its error; files already written stay in the folder, but their paths
// are not returned.
base::Result<std::vector<std::filesystem::path>> ActivityViewController::writeItems(const std::filesystem::path& folder) const
{
    auto& files = base::FileManager::defaultManager();
    if (auto made = files.createDirectory(folder); !made)
        return made.error();
    std::vector<std::filesystem::path> written;
    for (auto& item : m_items) {
        if (!item.image)
            continue;
        // The bytes decide the format, not the item's name. Only PNG or JPEG bytes are written
        // unchanged; anything else falls back to a PNG made from the pixels, so the extension
        // matches the content.
        auto format = sniffDataFormat(item.imageFile);
        bool ownFile = format == DataFormat::PNG || format == DataFormat::JPEG;
        auto path = unusedPath(folder, item.name.empty() ? "Image" : item.name, ownFile ? std::string(fileExtensionOf(format)) : ".png");
        if (auto result = files.writeData(ownFile ? item.imageFile : gfx::exportedPngData(item.image), path); !result)
            return result.error();
        written.push_back(path);
    }
    for (auto& text : texts()) {
        auto path = unusedPath(folder, "Text", ".txt");
        if (auto result = files.writeString(text, path); !result)
            return result.error();
        written.push_back(path);
    }
    return written;
}

// Can be called without the sheet, so the type is checked here too: an excluded or unknown type,
// or one that needs a picture when there is none, returns an error before anything is written.
base::Result<void> ActivityViewController::run(const ActivityType& type)
{
    auto offered = availableActivities();
    if (std::find(offered.begin(), offered.end(), type) == offered.end())
        return base::Error::withDescription("OrnivelActivityErrorDomain", 1, "The activity is not offered: " + type);
    if (type == Activity::saveToCameraRoll) {
        for (auto& item : m_items) {
            if (!item.image)
                continue;
            // The picture's own file is preferred to its pixels when there is one. A failure stops
            // the loop, and pictures saved before it are not taken back.
            auto saved = item.imageFile.empty() ? PhotoLibrary::shared().saveImage(item.image)
                                                : PhotoLibrary::shared().saveImageData(item.imageFile);
            if (!saved)
                return saved.error();
        }
    } else if (type == Activity::saveToFolder) {
        if (auto written = writeItems(saveFolder()); !written)
            return written.error();
    } else if (type == Activity::openInDefaultApplication) {
        // A new folder for each run keeps its files apart from those of earlier shares. All files
        // are written before the first is opened, so a failed write opens nothing.
        auto folder = base::FileManager::defaultManager().temporaryDirectory() / "Shared" / base::UUID().uuidString();
        auto written = writeItems(folder);
        if (!written)
            return written.error();
        for (auto& path : written.value())
            ui::Application::shared().openURL(fileURL(path));
    } else if (type == Activity::copyToPasteboard) {
        Pasteboard::general().setItems(images(), texts());
    }
    return {};
}

void ActivityViewController::finish(std::optional<ActivityType> type, bool completed, std::optional<base::Error> error)
{
    if (m_finished)
        return;
    // Set before the handler is called, so a handler that leads back here cannot be called a
    // second time.
    m_finished = true;
    if (completionWithItemsHandler)
        completionWithItemsHandler(std::move(type), completed, std::move(error));
}

void ActivityViewController::perform(const ActivityType& type)
{
    // The strong reference keeps the controller alive until the dismissal's callback has run. The
    // type is captured by copy because the caller's reference may be gone by then.
    auto self = sharedAs<ActivityViewController>();
    dismiss(true, [self, type] {
        auto result = self->run(type);
        if (result)
            self->finish(type, true, std::nullopt);
        else
            self->finish(type, false, result.error());
    });
}

void ActivityViewController::cancel()
{
    auto self = sharedAs<ActivityViewController>();
    dismiss(true, [self] { self->finish(std::nullopt, false, std::nullopt); });
}

void ActivityViewController::loadView()
{
    auto root = ui::View::create(ui::Screen::main().bounds());
    // The cover follows its window when the window turns; the panel is
    // placed again in the new shape.
    root->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->setBackgroundColor(gfx::Color::grey(0, 0.3));
    m_panel = ui::View::create();
    m_panel->setBackgroundColor(gfx::Color::grey(0.97));
    m_panel->layer()->setCornerRadius(12);
    root->addSubview(m_panel);

    // The controller owns its buttons, so a strong reference inside their actions would be a cycle
    // that keeps both alive. Locking it for the call holds the controller while the action runs.
    auto weak = std::weak_ptr(sharedAs<ActivityViewController>());
    auto addButton = [&](const std::string& title, std::function<void(ActivityViewController&)> action) {
        auto button = ui::Button::create(ui::ButtonType::System);
        button->setTitle(title);
        button->addTarget(this, ui::ControlEvent::TouchUpInside, [weak, action](auto&) {
            if (auto self = weak.lock())
                action(*self);
        });
        m_panel->addSubview(button);
        return button;
    };
    for (auto& type : availableActivities())
        m_buttons.emplace_back(type, addButton(titleFor(type), [type](auto& self) { self.perform(type); }));
    m_cancel = addButton("Cancel", [](auto& self) { self.cancel(); });
    setView(root);
}

void ActivityViewController::viewDidLayoutSubviews()
{
    auto root = viewIfLoaded();
    if (!root || !m_panel)
        return;
    // One row for each activity and one for Cancel: four activities give 5 * 50 = 250.
    double height = kRowHeight * static_cast<double>(m_buttons.size() + 1);
    gfx::Size size { std::min(kPanelWidth, root->bounds().width()), height };
    // Without a living source view there is nothing to point at, so even a pad gets the sheet at
    // the bottom.
    bool popover = ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad
        && !m_popover.sourceView.expired();
    if (popover) {
        m_panel->setFrame(m_popover.contentFrame(size, root->bounds()));
    } else {
        // Centred, with 8 units above the bottom safe area. In a 390 by 844 root with an inset of
        // 34, a panel of 320 by 250 starts at x = 35 and y = 844 - 250 - 8 - 34 = 552.
        auto bounds = root->bounds();
        m_panel->setFrame({ (bounds.width() - size.width) / 2, bounds.height() - size.height - 8 - root->safeAreaInsets().bottom,
            size.width, size.height });
    }
    // Rows are placed in the panel's own coordinates; y ends just below the last activity, where
    // Cancel goes.
    double y = 0;
    for (auto& [type, button] : m_buttons) {
        button->setFrame({ 0, y, size.width, kRowHeight });
        y += kRowHeight;
    }
    m_cancel->setFrame({ 0, y, size.width, kRowHeight });
}

}
