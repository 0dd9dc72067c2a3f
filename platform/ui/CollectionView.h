/*
 * Declares a scrolling view that shows a data source's items at the places a layout object gives
 * them. The data source supplies counts and cells, the delegate may refine selection and sizes,
 * and the layout reads both through the view while it prepares. The view shares ownership of its
 * layout but refers weakly to data source and delegate, so somebody else must keep those two
 * alive. Item positions are named by an IndexPath of section and item throughout, in the calls and
 * as the key of the visible cells.
 */
#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Declared ahead because the data source and delegate interfaces take the view by reference before
// the class is defined.
class CollectionView;

// The values run from 0 to 6 and are not bit flags, so a call names one position on one axis and
// cannot combine Top with Left.
enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    // The default of one section lets a source with a flat list implement just the two pure
    // virtual methods.
    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItems(CollectionView&, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, IndexPath) = 0;
    // Refuses by default. A source that returns true should override moveItem too, since the
    // default moveItem leaves the model in its old order.
    virtual bool canMoveItem(CollectionView&, IndexPath) { return false; }
    // The item has moved on screen already; the model follows.
    virtual void moveItem(CollectionView&, IndexPath /*from*/, IndexPath /*to*/) { }
};

// Selection call-backs and the flow layout's per-item questions; all optional.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual bool shouldSelectItem(CollectionView&, IndexPath) { return true; }
    virtual void didSelectItem(CollectionView&, IndexPath) { }
    virtual void didDeselectItem(CollectionView&, IndexPath) { }
    // An empty optional means "no answer" and the flow layout falls back on its own property. Zero
    // is an answer: a line spacing of 0 packs the lines, while nullopt gives the layout's value,
    // 10 unless set.
    virtual std::optional<gfx::Size> sizeForItem(CollectionView&, IndexPath) { return std::nullopt; }
    virtual std::optional<double> minimumLineSpacing(CollectionView&, int /*section*/) { return std::nullopt; }
    virtual std::optional<double> minimumInteritemSpacing(CollectionView&, int /*section*/) { return std::nullopt; }
    virtual std::optional<gfx::EdgeInsets> insetForSection(CollectionView&, int /*section*/) { return std::nullopt; }
};

// Items placed by a layout object, with cells made as items come into view
// and reused by identifier. Items are selected by tap or in code, and may
// be moved interactively (begin / update / end, usually from a long press).
class CollectionView : public ScrollView {
public:
    static std::shared_ptr<CollectionView> create(gfx::Rect frame, std::shared_ptr<CollectionViewLayout>);

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return m_layout; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout>);
    // Null once the source has been destroyed; otherwise the returned pointer keeps it alive while
    // the caller holds it.
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return m_dataSource.lock(); }
    // The new source is in place before reloadData runs, and reloadData runs before this returns,
    // so the source should be ready for questions when it is passed in.
    void setDataSource(std::weak_ptr<CollectionViewDataSource> source) { m_dataSource = std::move(source); reloadData(); }
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return m_collectionDelegate.lock(); }
    void setDelegate(std::weak_ptr<CollectionViewDelegate>);
    std::shared_ptr<View> backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<View>);

    void registerCell(std::string identifier, std::function<std::shared_ptr<CollectionViewCell>(const std::string&)> factory);
    // A reusable cell, else one from the registered factory, else a plain cell.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier, IndexPath);

    // Counts come from m_counts, not from a fresh question to the data source, so a changed model
    // does not show here until m_counts is filled again.
    int numberOfSections() const { return static_cast<int>(m_counts.size()); }
    int numberOfItems(int section) const;
    void reloadData();
    void reloadItems(const std::vector<IndexPath>&);

    std::shared_ptr<CollectionViewCell> cellForItem(IndexPath) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell&) const;
    std::optional<IndexPath> indexPathForItem(gfx::Point) const;
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(IndexPath) const;

    std::vector<IndexPath> indexPathsForSelectedItems() const;
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    void selectItem(std::optional<IndexPath>, bool animated, CollectionViewScrollPosition);
    void deselectItem(IndexPath, bool animated);
    void scrollToItem(IndexPath, CollectionViewScrollPosition, bool animated);

    // Interactive movement.
    bool beginInteractiveMovement(IndexPath);
    void updateInteractiveMovementTargetPosition(gfx::Point);
    void endInteractiveMovement();
    void cancelInteractiveMovement();

    void layoutSubviews() override;
    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;
    void touchesCancelled(const TouchSet&, const Event&) override;

protected:
    CollectionView(gfx::Rect frame, std::shared_ptr<CollectionViewLayout>);
    gfx::Point restingOffset(gfx::Point proposed, gfx::Point velocity) override;

private:
    void prepareLayoutIfNeeded();
    void recycle(const std::shared_ptr<CollectionViewCell>&);

    std::shared_ptr<CollectionViewLayout> m_layout;
    std::weak_ptr<CollectionViewDataSource> m_dataSource;
    std::weak_ptr<CollectionViewDelegate> m_collectionDelegate;
    std::shared_ptr<View> m_backgroundView;
    // One entry per section; its length is the number of sections.
    std::vector<int> m_counts;
    // Ordered by index path, so iteration follows the order of IndexPath and not the order in
    // which cells appeared.
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> m_visible;
    std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> m_reusable;
    std::map<std::string, std::function<std::shared_ptr<CollectionViewCell>(const std::string&)>> m_factories;
    // A single optional, so the view remembers at most one selected item even though
    // indexPathsForSelectedItems returns a vector.
    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_touched;
    std::optional<IndexPath> m_moving;
    gfx::Point m_movingCentre;
    gfx::Size m_preparedSize;
    bool m_allowsSelection { true };
};

}
