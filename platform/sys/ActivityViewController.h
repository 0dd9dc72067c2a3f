#pragma once

#include "platform/base/Result.h"
#include "platform/gfx/Image.h"
#include "platform/sys/ActivityType.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sys {

// One thing to share: a picture or a text. A picture may come with its own
// file (PNG or JPEG bytes): activities that write files hand those bytes
// as they are, under the format's extension, rather than a PNG of the pixels.
struct ActivityItem {
    gfx::Image image;
    std::string text;
    std::vector<uint8_t> imageFile;
    // The name a picture is saved under, without extension ("Image" when none).
    std::string name;

    static ActivityItem withImage(gfx::Image image) { return { std::move(image), {}, {}, {} }; }
    static ActivityItem withImageFile(gfx::Image image, std::vector<uint8_t> file, std::string name = {})
    {
        return { std::move(image), {}, std::move(file), std::move(name) };
    }
    static ActivityItem withText(std::string text) { return { {}, std::move(text), {}, {} }; }
};

// The share sheet: the desktop's activities for the items (save pictures to
// the photo library, save them to a folder, open them with the default
// application, copy them) less the excluded types, and Cancel. It sits at
// the bottom of the screen, or beside its popover source on a pad. The
// completion hears which activity ran and whether it completed.
class ActivityViewController : public ui::ViewController {
public:
    using CompletionHandler = std::function<void(std::optional<ActivityType>, bool completed, std::optional<base::Error>)>;

    static std::shared_ptr<ActivityViewController> create(std::vector<ActivityItem>);

    const std::vector<ActivityItem>& items() const { return m_items; }
    std::vector<ActivityType> excludedActivityTypes;
    CompletionHandler completionWithItemsHandler;
    ui::PopoverPresentation& popoverPresentation() { return m_popover; }
    // Where "save to a folder" writes; the user's Downloads folder unless set.
    void setSaveFolder(std::filesystem::path folder) { m_saveFolder = std::move(folder); }
    std::filesystem::path saveFolder() const;

    // What the sheet offers for its items, in order, exclusions honoured.
    std::vector<ActivityType> availableActivities() const;
    static std::string titleFor(const ActivityType&);
    std::shared_ptr<ui::Button> buttonForActivity(const ActivityType&) const;
    std::shared_ptr<ui::Button> cancelButton() const { return m_cancel; }

    // What a tap on an activity's button does: dismiss, run it, report.
    void perform(const ActivityType&);
    void cancel();
    // Runs an activity on the items without the sheet.
    base::Result<void> run(const ActivityType&);

    void loadView() override;
    void viewDidLayoutSubviews() override;

    explicit ActivityViewController(std::vector<ActivityItem>);

private:
    void finish(std::optional<ActivityType>, bool completed, std::optional<base::Error>);
    std::vector<gfx::Image> images() const;
    std::vector<std::string> texts() const;
    // The items as files in `folder`, named so nothing there is overwritten.
    base::Result<std::vector<std::filesystem::path>> writeItems(const std::filesystem::path& folder) const;

    std::vector<ActivityItem> m_items;
    std::filesystem::path m_saveFolder;
    ui::PopoverPresentation m_popover;
    std::shared_ptr<ui::View> m_panel;
    std::vector<std::pair<ActivityType, std::shared_ptr<ui::Button>>> m_buttons;
    std::shared_ptr<ui::Button> m_cancel;
    bool m_finished { false };
};

}
