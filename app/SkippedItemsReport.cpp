// The home screen: telling the user what start-up left out of the gallery.
#include "app/ProjectRecovery.h"

#include "app/QVDrawingsViewController.h"

#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StyledAlertView.h"

#include <algorithm>

namespace ornivel {
namespace {

namespace fs = std::filesystem;

// Settings files the user defaults moved aside because they could not be
// read; the names already reported are remembered, so each is told once.
constexpr const char* kReportedSettingsKey = "reportedUnreadableSettings";

std::vector<std::string> unreportedUnreadableSettings()
{
    auto& files = base::FileManager::defaultManager();
    auto folder = base::UserDefaults::standardFile().parent_path();
    auto prefix = base::UserDefaults::standardFile().filename().string() + ".corrupt-";
    auto entries = files.contentsOfDirectory(folder);
    if (!entries)
        return {};
    auto& defaults = base::UserDefaults::standard();
    std::vector<std::string> reported;
    if (auto known = defaults.arrayForKey(kReportedSettingsKey)) {
        for (auto& value : *known) {
            if (auto* name = value.string())
                reported.push_back(*name);
        }
    }
    std::vector<std::string> fresh;
    for (auto& name : *entries) {
        if (name.rfind(prefix, 0) == 0 && std::find(reported.begin(), reported.end(), name) == reported.end())
            fresh.push_back(name);
    }
    if (!fresh.empty()) {
        base::Array all;
        for (auto& name : reported)
            all.push_back(base::Value(name));
        for (auto& name : fresh)
            all.push_back(base::Value(name));
        defaults.setObject(base::Value(std::move(all)), kReportedSettingsKey);
        defaults.synchronize();
    }
    return fresh;
}

}

void ProjectRecovery::noteSkippedItem(const std::string& item)
{
    if (std::find(skippedItems.begin(), skippedItems.end(), item) != skippedItems.end())
        return;
    base::log("Skipped at start: " + item);
    skippedItems.push_back(item);
}

void ProjectRecovery::reportSkippedItems()
{
    for (auto& name : unreportedUnreadableSettings())
        noteSkippedItem("the settings file " + name + " (unreadable; the app started with default settings)");
    if (m_skippedItemsReported >= skippedItems.size())
        return;
    std::string text;
    for (size_t i = m_skippedItemsReported; i < skippedItems.size(); ++i)
        text += (text.empty() ? "" : "\n") + skippedItems[i];
    m_skippedItemsReported = skippedItems.size();
    // Nothing was deleted for being damaged: the files stay where they are.
    skippedItemsNotice = kit::StyledAlertView::create();
    skippedItemsNotice->show(kit::StyledAlertStyle::Warning, "Some items were left out", text, "OK", 0);
}

} // namespace ornivel
