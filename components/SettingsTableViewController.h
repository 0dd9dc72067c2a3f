#pragma once

#include "components/Section.h"
#include "components/SwitchCellDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// A screen that shows `tableContents` in a grouped table under a band with a
// looping vector animation, in fixed colours, and turns taps and switch flips
// into the rows' actions, which always run later on the main queue.
// The app's settings screen subclasses it and assigns tableContents after viewDidLoad().
namespace ornivel {

class SettingsTableViewController : public ui::ViewController
    , public ui::TableViewDataSource
    , public ui::TableViewDelegate
    , public SwitchCellDelegate {
public:
    static std::shared_ptr<SettingsTableViewController> create(ui::TableViewStyle = ui::TableViewStyle::Grouped);
    ~SettingsTableViewController() override;

    bool clearsSelectionOnViewWillAppear() const { return m_clearsSelectionOnViewWillAppear; }
    void setClearsSelectionOnViewWillAppear(bool clears) { m_clearsSelectionOnViewWillAppear = clears; }
    const std::shared_ptr<ui::TableView>& tableView() const { return m_tableView; }
    void setTableView(std::shared_ptr<ui::TableView> table) { m_tableView = std::move(table); }
    const std::vector<std::shared_ptr<components::Section>>& tableContents() const { return m_tableContents; }
    // Stores the sections and reloads the table.
    void setTableContents(std::vector<std::shared_ptr<components::Section>>);

    // Adds a new looping animation above the table; it removes itself when its play ends or is interrupted.
    void setupBGAnimation();
    // Height of the animation band for a view width.
    static double bandHeight(double viewWidth);
    // How far the band's animation reaches below the band, into the table.
    static constexpr double kBandOverlap = 35;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // A view of a new width (the window turned) gets its band and table again.
    void viewDidLayoutSubviews() override;

    // Table answers.
    int numberOfSections(ui::TableView&) override;
    int numberOfRows(ui::TableView&, int section) override;
    std::optional<std::string> titleForHeader(ui::TableView&, int section) override;
    std::optional<std::string> titleForFooter(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath) override;
    bool canEditRow(ui::TableView&, ui::IndexPath) override { return false; }
    void willDisplayHeaderView(ui::TableView&, const std::shared_ptr<ui::View>&, int section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView&, int section) override;
    // Only selectable rows may be highlighted, and so chosen.
    bool shouldHighlightRow(ui::IndexPath) const;
    std::optional<ui::IndexPath> willSelectRow(ui::TableView&, ui::IndexPath) override;
    void didSelectRow(ui::TableView&, ui::IndexPath) override;

    void switchCell(SwitchCell&, bool didToggleSwitch) override;

    static gfx::Color colorFromHex(std::string_view hex, double alpha);
    // One hexadecimal number after any "#"; 0 when there is none.
    static uint32_t intFromHex(std::string_view hex);

protected:
    SettingsTableViewController();

private:
    std::shared_ptr<components::Row> rowAt(ui::IndexPath) const;
    // The band across the top of the view's present width, and the table below it.
    gfx::Rect bandFrame();
    void placeBandsAndTable();

    bool m_clearsSelectionOnViewWillAppear { true };
    std::shared_ptr<ui::TableView> m_tableView;
    double m_laidOutWidth { 0 };
    std::vector<std::shared_ptr<components::Section>> m_tableContents;
};

} // namespace ornivel
