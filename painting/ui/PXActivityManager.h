#pragma once

#include "painting/model/PXActivity.h"
#include "platform/base/Coding.h"
#include "platform/base/Notification.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace px {

inline constexpr const char* PXActivityAddedNotification = "PXActivityAddedNotification";
inline constexpr const char* PXActivityRemovedNotification = "PXActivityRemovedNotification";
inline constexpr const char* PXActivityProgressChangedNotification = "PXActivityProgressChangedNotification";
inline constexpr const char* PXActivityKey = "activity";
inline constexpr const char* PXActivityIndexKey = "index";

// The running file activities, in the order they started. Each change is
// posted with the manager as object, the activity under "activity" and its
// row under "index"; while any activity runs the screen stays awake. The
// manager also fills a table with one row per activity. Main thread only.
class PXActivityManager : public std::enable_shared_from_this<PXActivityManager>, public ui::TableViewDataSource {
public:
    static std::shared_ptr<PXActivityManager> create();

    std::vector<std::shared_ptr<PXActivity>> activities;

    size_t count() const { return activities.size(); }
    void addActivity(const std::shared_ptr<PXActivity>&);
    // An activity that is not listed is ignored: there is no row to report.
    void removeActivity(const std::shared_ptr<PXActivity>&);
    void removeActivityWithFilepath(const std::string&);
    std::shared_ptr<PXActivity> activityWithFilepath(const std::string&) const;
    void updateProgressForFilepath(const std::string&, float progress);
    std::optional<size_t> indexOfActivity(const std::shared_ptr<PXActivity>&) const;
    std::string description() const;

    // The activity a notification of the manager carries.
    static std::shared_ptr<PXActivity> activityOf(const base::Notification&);

    // Table data source.
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath) override;

    static constexpr int titleLabelTag = 1;
    static constexpr int progressViewTag = 2;

protected:
    PXActivityManager() = default;

private:
    void post(const char* name, const std::shared_ptr<PXActivity>&, size_t index);
};

}
