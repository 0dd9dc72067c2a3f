// The "Activity" screen: a table of the running file activities that follows their notifications.
#include "painting/ui/PXActivityController.h"

#include "painting/ui/PXActivityManager.h"
#include "painting/ui/PXProgressView.h"
#include "platform/base/Bundle.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"

namespace px {

namespace {

// Keeps a table in step with an activity manager, which is both its data source and the sender of
// the notifications observed here. Setting a manager registers three handlers; each reads the row
// from the notification and inserts, deletes or refreshes just that row. The manager and the view
// may arrive in either order: loadView() picks up a manager already set, and setActivityManager()
// updates a table already loaded.
std::optional<int> rowOf(const base::Notification& notification)
{
    auto const& index = notification.userInfo[PXActivityIndexKey];
    if (!index.isNumber())
        return std::nullopt;
    return int(index.integerValue());
}

}

std::shared_ptr<PXActivityController> PXActivityController::create()
{
    struct Made : PXActivityController { };
    return std::make_shared<Made>();
}

PXActivityController::PXActivityController()
{
    setTitle(base::localized("Activity"));
}

PXActivityController::~PXActivityController()
{
    // The observer key is this object's address as a plain pointer, the same one
    // setActivityManager() registers, so one call drops all three registrations.
    base::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
}

void PXActivityController::loadView()
{
    table = ui::TableView::create({ 0, 0, tableWidth, tableHeight }, ui::TableViewStyle::Plain);
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<PXActivityController>()));
    table->setDataSource(m_activityManager);
    table->setAllowsSelection(false);
    setPreferredContentSize({ tableWidth, tableHeight });
    setView(table);
    if (ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Phone) {
        // The button belongs to this controller's own navigation item, so its block holds the
        // controller weakly to avoid a cycle.
        navigationItem().setRightBarButtonItem(ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::Done,
            [weak = std::weak_ptr<PXActivityController>(sharedAs<PXActivityController>())] {
                if (auto self = weak.lock())
                    self->done();
            }));
    }
}

void PXActivityController::done()
{
    dismiss(true);
}

void PXActivityController::setActivityManager(const std::shared_ptr<PXActivityManager>& manager)
{
    m_activityManager = manager;
    if (table)
        table->setDataSource(manager);
    auto& center = base::NotificationCenter::defaultCenter();
    const void* self = this;
    // Clears the former manager's registrations first. A null manager stops here, leaving the
    // controller observing nothing.
    center.removeObserver(self);
    if (!manager)
        return;
    auto weak = std::weak_ptr<PXActivityController>(sharedAs<PXActivityController>());
    // Turns a member function into an observer block. The weak pointer means a notification that
    // comes after the controller is gone is ignored.
    auto forward = [weak](void (PXActivityController::*handler)(const base::Notification&)) {
        return [weak, handler](const base::Notification& notification) {
            if (auto controller = weak.lock())
                ((*controller).*handler)(notification);
        };
    };
    // Passing the manager as the object limits delivery to its own posts, so another manager's row
    // numbers cannot reach this table.
    center.addObserver(self, PXActivityAddedNotification, manager.get(), forward(&PXActivityController::activityAdded));
    center.addObserver(self, PXActivityRemovedNotification, manager.get(), forward(&PXActivityController::activityRemoved));
    center.addObserver(self, PXActivityProgressChangedNotification, manager.get(), forward(&PXActivityController::activityProgressChanged));
}

void PXActivityController::activityAdded(const base::Notification& notification)
{
    auto row = rowOf(notification);
    // Before loadView() there is no table to update; the rows are then read from the manager once
    // the table exists.
    if (!row || !table)
        return;
    // The manager has already appended the activity when it posts, so the data source's row count
    // agrees with this insertion.
    table->beginUpdates();
    table->insertRows({ ui::IndexPath::forRow(*row, 0) });
    table->endUpdates();
}

void PXActivityController::activityRemoved(const base::Notification& notification)
{
    auto row = rowOf(notification);
    if (!row || !table)
        return;
    // The index is the row the activity had before it was erased, which is the row the table still
    // shows.
    table->beginUpdates();
    table->deleteRows({ ui::IndexPath::forRow(*row, 0) });
    table->endUpdates();
}

void PXActivityController::activityProgressChanged(const base::Notification& notification)
{
    auto row = rowOf(notification);
    auto activity = PXActivityManager::activityOf(notification);
    if (!row || !activity || !table)
        return;
    auto cell = table->cellForRow(ui::IndexPath::forRow(*row, 0));
    // A row without a cell needs no work now: the manager sets the current progress when it next
    // fills a cell for it.
    if (!cell)
        return;
    // Import rows carry a spinner and no view with this tag, so the cast gives null and they are
    // left alone.
    if (auto pie = std::dynamic_pointer_cast<PXProgressView>(cell->contentView()->viewWithTag(PXActivityManager::progressViewTag)))
        pie->setProgress(activity->progress());
}

}
