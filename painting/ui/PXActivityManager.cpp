// The running file activities in start order, posted as they change, keeping the screen awake.
#include "painting/ui/PXActivityManager.h"

#include "painting/ui/PXProgressView.h"
#include "painting/ui/PXSleepTimer.h"
#include "painting/render/SharpCenter.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <cstdio>

namespace px {

namespace {

// Keeps the list of running activities and serves it as table rows. Adding, removing or updating
// an activity changes the list or the activity first and posts afterwards, so an observer that
// asks for rows sees the new state. Adding and removing also pair a disable with an enable on the
// shared sleep timer, keyed by the activity. Lookups by path or pointer feed these methods, and
// cellForRow() builds one of two cell layouts depending on the activity's type.
constexpr const char* indeterminateIdentifier = "indeterminateIdentifier";
constexpr const char* progressIdentifier = "progressIdentifier";
// The 28 point progress view centred at 21 spans 7 to 35, which leaves 7 points before the title
// at 42.
constexpr double accessoryCenterX = 21;
constexpr double titleLeft = 42;
constexpr double titleRightInset = 10;

// Carries an activity in a notification's user info.
class PXActivityBox final : public base::Coding {
public:
    explicit PXActivityBox(std::shared_ptr<PXActivity> activity) : activity(std::move(activity)) { }
    std::string className() const override { return "PXActivityBox"; }
    // Both coder methods are empty: the box carries the pointer within the running program and
    // archives nothing.
    void encodeWithCoder(base::KeyedArchiver&) const override { }
    void initWithCoder(base::KeyedUnarchiver&) override { }
    std::shared_ptr<PXActivity> activity;
};

}

std::shared_ptr<PXActivityManager> PXActivityManager::create()
{
    struct Made : PXActivityManager { };
    return std::make_shared<Made>();
}

void PXActivityManager::post(const char* name, const std::shared_ptr<PXActivity>& activity, size_t index)
{
    base::Dictionary info;
    info.set(PXActivityKey, base::Value(std::make_shared<PXActivityBox>(activity)));
    info.set(PXActivityIndexKey, base::Value(uint64_t(index)));
    base::NotificationCenter::defaultCenter().post(name, this, std::move(info));
}

std::shared_ptr<PXActivity> PXActivityManager::activityOf(const base::Notification& notification)
{
    // Gives null when the key is absent or holds another kind of object, so callers must check the
    // result.
    auto box = notification.userInfo[PXActivityKey].objectAs<PXActivityBox>();
    return box ? box->activity : nullptr;
}

void PXActivityManager::addActivity(const std::shared_ptr<PXActivity>& activity)
{
    if (!activity)
        return;
    activities.push_back(activity);
    // The timer is given the activity itself, and removeActivity() must hand back the same one to
    // undo this.
    PXSleepTimer::sharedInstance().disableTimer(activity);
    post(PXActivityAddedNotification, activity, activities.size() - 1);
}

void PXActivityManager::removeActivity(const std::shared_ptr<PXActivity>& activity)
{
    // Found before the erase, because afterwards the row can no longer be looked up. With three
    // activities, removing the second posts index 1, and the third moves up into row 1.
    auto index = indexOfActivity(activity);
    if (!index)
        return;
    PXSleepTimer::sharedInstance().enableTimer(activity);
    activities.erase(activities.begin() + std::ptrdiff_t(*index));
    post(PXActivityRemovedNotification, activity, *index);
}

void PXActivityManager::removeActivityWithFilepath(const std::string& path)
{
    // An unknown path yields null, which removeActivity() ignores.
    removeActivity(activityWithFilepath(path));
}

std::shared_ptr<PXActivity> PXActivityManager::activityWithFilepath(const std::string& path) const
{
    // If two activities share a path, the one started first is found.
    auto found = std::ranges::find_if(activities, [&](const auto& activity) { return activity->filePath() == path; });
    return found == activities.end() ? nullptr : *found;
}

void PXActivityManager::updateProgressForFilepath(const std::string& path, float progress)
{
    auto activity = activityWithFilepath(path);
    if (!activity)
        return;
    activity->setProgress(progress);
    // The index is sure to exist, since the activity was just taken from the list.
    post(PXActivityProgressChangedNotification, activity, *indexOfActivity(activity));
}

std::optional<size_t> PXActivityManager::indexOfActivity(const std::shared_ptr<PXActivity>& activity) const
{
    auto found = std::ranges::find(activities, activity);
    // Null is refused even if the list were to contain it, so a result always names a real
    // activity.
    if (!activity || found == activities.end())
        return std::nullopt;
    return size_t(found - activities.begin());
}

std::string PXActivityManager::description() const
{
    char self[64];
    std::snprintf(self, sizeof self, "<PXActivityManager: %p>", static_cast<const void*>(this));
    std::string list = "(";
    // One entry per line, indented by four spaces and separated by commas; an empty list prints as
    // "()".
    for (size_t i = 0; i < activities.size(); ++i)
        list += std::string(i ? ",\n    " : "\n    ") + activities[i]->description();
    list += activities.empty() ? ")" : "\n)";
    return std::string(self) + ": " + list;
}

int PXActivityManager::numberOfRows(ui::TableView&, int)
{
    return int(activities.size());
}

std::shared_ptr<ui::TableViewCell> PXActivityManager::cellForRow(ui::TableView& table, ui::IndexPath indexPath)
{
    // A row outside the list gets a blank cell instead of reading past the end of the vector.
    if (indexPath.row() < 0 || size_t(indexPath.row()) >= activities.size())
        return ui::TableViewCell::create();
    auto const& activity = activities[size_t(indexPath.row())];
    bool importing = activity->type() == PXActivity::Import;
    // The two layouts have separate reuse identifiers, so a recycled spinner cell is not handed to
    // a row that needs a progress view.
    std::string identifier = importing ? indeterminateIdentifier : progressIdentifier;
    auto cell = table.dequeueReusableCell(identifier);
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, identifier);
        auto content = cell->contentView();
        auto area = content->bounds();
        // In a content area 320 wide the title starts at 42 and is 320 - 42 - 10 = 268 wide.
        auto label = ui::Label::create({ area.minX() + titleLeft, area.minY(), area.width() - titleLeft - titleRightInset, area.height() });
        label->setTag(titleLabelTag);
        label->setFont(gfx::Font::boldSystemFont(16));
        label->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
        content->addSubview(label);
        std::shared_ptr<ui::View> accessory;
        if (importing) {
            auto spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
            spinner->startAnimating();
            accessory = spinner;
        } else {
            accessory = PXProgressView::create({ 0, 0, 28, 28 });
            accessory->setTag(progressViewTag);
        }
        content->addSubview(accessory);
        setSharpCenter(*accessory, { accessoryCenterX, area.midY() });
    }
    // Runs for new and recycled cells alike, since a recycled one still shows its former row's
    // values. In a spinner cell no view has this tag, so the step is skipped.
    if (auto pie = std::dynamic_pointer_cast<PXProgressView>(cell->contentView()->viewWithTag(progressViewTag)))
        pie->setProgress(activity->progress());
    if (auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(titleLabelTag)))
        label->setText(activity->title());
    return cell;
}

}
