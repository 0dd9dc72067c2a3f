#pragma once

#include "platform/base/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <memory>

namespace px {

class PXActivityManager;

// The "Activity" screen: a table of the running activities that follows
// the manager's notifications row by row. A popover on a tablet; on a phone
// it carries a Done button.
class PXActivityController : public ui::ViewController, public ui::TableViewDelegate {
public:
    static std::shared_ptr<PXActivityController> create();
    ~PXActivityController() override;

    std::shared_ptr<ui::TableView> table;

    std::shared_ptr<PXActivityManager> activityManager() const { return m_activityManager.lock(); }
    // Observes this manager only, in place of any earlier one.
    void setActivityManager(const std::shared_ptr<PXActivityManager>&);

    void loadView() override;
    bool shouldAutorotate() const override { return true; }
    ui::InterfaceOrientationMask supportedInterfaceOrientations() const override { return ui::InterfaceOrientationMask::All; }

    void done();
    void activityAdded(const base::Notification&);
    void activityRemoved(const base::Notification&);
    void activityProgressChanged(const base::Notification&);

    static constexpr double tableWidth = 320;
    static constexpr double tableHeight = 374;

protected:
    PXActivityController();

private:
    std::weak_ptr<PXActivityManager> m_activityManager;
};

}
