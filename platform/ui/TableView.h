#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewCellSeparatorStyle { None, SingleLine };

// What a table shows. Sections default to one.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRows(TableView&, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath) = 0;
    virtual std::optional<std::string> titleForHeader(TableView&, int /*section*/) { return std::nullopt; }
    virtual std::optional<std::string> titleForFooter(TableView&, int /*section*/) { return std::nullopt; }
    virtual bool canEditRow(TableView&, IndexPath) { return true; }
    // The data source deletes (or inserts) in its model, then tells the table.
    virtual void commitEditing(TableView&, TableViewCellEditingStyle, IndexPath) { }
    virtual bool canMoveRow(TableView&, IndexPath) { return false; }
    // The row has moved on screen already; the model follows.
    virtual void moveRow(TableView&, IndexPath /*from*/, IndexPath /*to*/) { }
};

// Told about selection and asked for sizes; every method is optional.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRow(TableView&, IndexPath) { return std::nullopt; }
    virtual std::optional<double> heightForHeader(TableView&, int /*section*/) { return std::nullopt; }
    virtual std::optional<double> heightForFooter(TableView&, int /*section*/) { return std::nullopt; }
    virtual std::shared_ptr<View> viewForHeader(TableView&, int /*section*/) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooter(TableView&, int /*section*/) { return nullptr; }
    virtual void willDisplayHeaderView(TableView&, const std::shared_ptr<View>&, int /*section*/) { }
    // May redirect the selection (nullopt: none).
    virtual std::optional<IndexPath> willSelectRow(TableView&, IndexPath indexPath) { return indexPath; }
    virtual void didSelectRow(TableView&, IndexPath) { }
    virtual void didDeselectRow(TableView&, IndexPath) { }
    virtual TableViewCellEditingStyle editingStyleForRow(TableView&, IndexPath) { return TableViewCellEditingStyle::Delete; }
    virtual bool shouldIndentWhileEditing(TableView&, IndexPath) { return true; }
    virtual void accessoryButtonTapped(TableView&, IndexPath) { }
    virtual void willDisplayCell(TableView&, const std::shared_ptr<TableViewCell>&, IndexPath) { }
};

// Rows in sections, scrolling vertically. Cells are asked for as rows come
// into view and reused by identifier; rows are inserted, deleted, reloaded
// and moved in place, and an editing table shows delete and reorder controls.
class TableView : public ScrollView {
public:
    static constexpr double automaticDimension = -1;

    static std::shared_ptr<TableView> create(gfx::Rect frame = {}, TableViewStyle = TableViewStyle::Plain);

    TableViewStyle style() const { return m_style; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> source) { m_dataSource = std::move(source); reloadData(); }
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return m_tableDelegate.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate>);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; reloadData(); }
    double estimatedRowHeight() const { return m_estimatedRowHeight; }
    void setEstimatedRowHeight(double height) { m_estimatedRowHeight = height; }
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(double height) { m_sectionHeaderHeight = height; reloadData(); }
    double sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(double height) { m_sectionFooterHeight = height; reloadData(); }
    std::optional<gfx::Color> separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(std::optional<gfx::Color> color) { m_separatorColor = color; setNeedsLayout(); }
    TableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style) { m_separatorStyle = style; setNeedsLayout(); }
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsSelectionDuringEditing() const { return m_allowsSelectionDuringEditing; }
    void setAllowsSelectionDuringEditing(bool allows) { m_allowsSelectionDuringEditing = allows; }
    std::shared_ptr<View> tableHeaderView() const { return m_tableHeader; }
    void setTableHeaderView(std::shared_ptr<View>);
    std::shared_ptr<View> tableFooterView() const { return m_tableFooter; }
    void setTableFooterView(std::shared_ptr<View>);

    // Cells.
    void registerCell(std::string identifier, std::function<std::shared_ptr<TableViewCell>(const std::string&)> factory);
    // A cell for reuse, or a new one from the registered factory (null when neither).
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier, IndexPath);
    std::shared_ptr<TableViewCell> cellForRow(IndexPath) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell&) const;
    std::optional<IndexPath> indexPathForRow(gfx::Point) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::shared_ptr<View> headerView(int section) const;

    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    int numberOfRows(int section) const;
    gfx::Rect rectForRow(IndexPath) const;
    gfx::Rect rectForSection(int section) const;

    // How long inserted and deleted rows take to slide and fade in or out.
    double rowAnimationDuration() const { return m_rowAnimationDuration; }
    void setRowAnimationDuration(double seconds) { m_rowAnimationDuration = seconds; }

    // Data changes. Inside begin/end updates the data source is asked once, at
    // the end: deleted rows and sections are given as they were before the
    // updates, inserted ones as they are after, and the rows animate there.
    void reloadData();
    void beginUpdates();
    void endUpdates();
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});
    void insertRows(const std::vector<IndexPath>&, TableViewRowAnimation = TableViewRowAnimation::Automatic);
    void deleteRows(const std::vector<IndexPath>&, TableViewRowAnimation = TableViewRowAnimation::Automatic);
    void reloadRows(const std::vector<IndexPath>&, TableViewRowAnimation = TableViewRowAnimation::Automatic);
    void moveRow(IndexPath from, IndexPath to);
    void insertSections(const std::vector<int>&, TableViewRowAnimation = TableViewRowAnimation::Automatic);
    void deleteSections(const std::vector<int>&, TableViewRowAnimation = TableViewRowAnimation::Automatic);
    void reloadSections(const std::vector<int>&, TableViewRowAnimation = TableViewRowAnimation::Automatic);

    // Selection.
    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void selectRow(std::optional<IndexPath>, bool animated, TableViewScrollPosition);
    void deselectRow(IndexPath, bool animated);
    void scrollToRow(IndexPath, TableViewScrollPosition, bool animated);
    void scrollToNearestSelectedRow(TableViewScrollPosition, bool animated);

    // Editing.
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing, bool animated = false);

    void layoutSubviews() override;
    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;
    void touchesCancelled(const TouchSet&, const Event&) override;
    std::shared_ptr<View> hitTest(gfx::Point, const Event*) override;

protected:
    TableView(gfx::Rect frame, TableViewStyle);

private:
    struct Section {
        double headerHeight { 0 };
        double footerHeight { 0 };
        std::vector<double> rowHeights;
        // Rows sized by their cells: measured once laid out, estimated until then.
        std::vector<bool> rowMeasured;
        std::optional<std::string> headerTitle;
        std::optional<std::string> footerTitle;
        double top { 0 };  // of the header, in the content
    };
    // Rows and sections inserted and deleted since the updates began.
    struct PendingUpdates {
        std::map<IndexPath, TableViewRowAnimation> deletedRows;
        std::map<IndexPath, TableViewRowAnimation> insertedRows;
        std::map<int, TableViewRowAnimation> deletedSections;
        std::map<int, TableViewRowAnimation> insertedSections;
        std::map<IndexPath, IndexPath> movedRows;  // from, as before, to, as after
        // Reloaded rows and sections, as before: the old cells leave as the new ones come in.
        std::map<IndexPath, TableViewRowAnimation> reloadedRows;
        std::map<int, TableViewRowAnimation> reloadedSections;
    };
    static gfx::Rect rowRect(const std::vector<Section>&, IndexPath, double width);
    static std::optional<int> sectionAfter(const PendingUpdates&, int oldSection);
    static std::optional<IndexPath> rowAfter(const PendingUpdates&, IndexPath oldRow);
    // The reloaded row an old row became, and how it comes in; none when it was not reloaded.
    static std::optional<TableViewRowAnimation> reloadOf(const PendingUpdates&, IndexPath oldRow);
    void applyUpdates();
    void animateUpdates(const PendingUpdates&, const std::vector<Section>& before, const std::map<IndexPath, gfx::Rect>& oldFrames,
        std::vector<std::pair<std::shared_ptr<View>, TableViewRowAnimation>> leaving);
    // Rows that survive keep their measured heights when `before` is given.
    void rebuildGeometry(const PendingUpdates* = nullptr, const std::vector<Section>* before = nullptr);
    void reloadKeeping(const PendingUpdates*, const std::vector<Section>* before);
    // Section tops and the content size from the heights known now.
    void restack();
    // The row's fixed height; none when its cell sizes it.
    std::optional<double> measuredRowHeight(IndexPath);
    double estimatedHeight() const { return m_estimatedRowHeight > 0 ? m_estimatedRowHeight : 44; }
    // Measures the row if it is still estimated. A row whose top is above the
    // visible top moves the offset by its change, so what shows stays still.
    bool measureRow(TableViewCell&, IndexPath);
    // Measures the estimated rows `area` meets, with cells made for the purpose where none shows.
    bool measureRowsIn(gfx::Rect area, bool showCells);
    // The shown cell of the row, made (and shown) when there is none yet.
    std::shared_ptr<TableViewCell> shownCell(IndexPath);
    // Each row's separator lives in its cell, so it moves and fades with the row.
    void placeSeparator(TableViewCell&);
    void recycle(const std::shared_ptr<TableViewCell>&);
    void configureCell(const std::shared_ptr<TableViewCell>&, IndexPath);
    std::shared_ptr<View> makeHeader(int section, bool footer);
    void updatesChanged();
    void endReorder(bool commit);

    TableViewStyle m_style;
    std::weak_ptr<TableViewDataSource> m_dataSource;
    std::weak_ptr<TableViewDelegate> m_tableDelegate;
    std::vector<Section> m_sections;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> m_visible;
    std::map<int, std::shared_ptr<View>> m_headers;
    std::map<int, std::shared_ptr<View>> m_footers;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> m_reusable;
    std::map<std::string, std::function<std::shared_ptr<TableViewCell>(const std::string&)>> m_factories;
    std::shared_ptr<View> m_tableHeader;
    std::shared_ptr<View> m_tableFooter;
    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_touchedRow;
    std::optional<gfx::Color> m_separatorColor;
    TableViewCellSeparatorStyle m_separatorStyle { TableViewCellSeparatorStyle::SingleLine };
    double m_rowHeight { automaticDimension };
    double m_estimatedRowHeight { 44 };
    double m_sectionHeaderHeight { automaticDimension };
    double m_sectionFooterHeight { automaticDimension };
    int m_updateDepth { 0 };
    PendingUpdates m_pending;
    double m_rowAnimationDuration { 0.3 };
    bool m_editing { false };
    bool m_allowsSelection { true };
    bool m_allowsSelectionDuringEditing { false };
    // Reordering: the row dragged, where it would land, and the finger's offset in the cell.
    std::optional<IndexPath> m_reorderFrom;
    IndexPath m_reorderTo;
    double m_reorderGrab { 0 };
    // How far rows measured during the current drag moved the offset; the
    // drag goes on from there rather than from where it began.
    double m_dragShift { 0 };
};

}
