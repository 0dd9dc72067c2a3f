#pragma once

#include "platform/gfx/Rect.h"
#include "platform/gfx/Transform3D.h"
#include "platform/ui/IndexPath.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {

class CollectionView;

// Where and how one item shows; layouts hand out copies and may change them.
struct CollectionViewLayoutAttributes {
    IndexPath indexPath;
    gfx::Rect frame;
    double alpha { 1 };
    gfx::Transform3D transform3D;
    int zIndex { 0 };
    bool hidden { false };

    gfx::Point center() const { return frame.center(); }
    void setCenter(gfx::Point centre) { frame.origin = { centre.x - frame.width() / 2, centre.y - frame.height() / 2 }; }
    gfx::Size size() const { return frame.size; }
};

// Places a collection view's items. Subclasses compute positions in
// prepare() and answer the queries; the view asks again after invalidation.
class CollectionViewLayout : public std::enable_shared_from_this<CollectionViewLayout> {
public:
    virtual ~CollectionViewLayout() = default;

    std::shared_ptr<CollectionView> collectionView() const { return m_collectionView.lock(); }
    void setCollectionView(std::weak_ptr<CollectionView> view) { m_collectionView = std::move(view); }

    virtual void prepare() { }
    virtual gfx::Size collectionViewContentSize() const = 0;
    virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElements(const gfx::Rect&) const = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(IndexPath) const = 0;
    // Where a flick comes to rest (paging layouts snap here).
    virtual gfx::Point targetContentOffset(gfx::Point proposed, gfx::Point /*velocity*/) const { return proposed; }
    virtual bool shouldInvalidateLayout(const gfx::Rect& /*newBounds*/) const { return false; }
    // Asks for prepare() before the next layout pass.
    void invalidateLayout();
    bool isPrepared() const { return m_prepared; }
    void setPrepared(bool prepared) { m_prepared = prepared; }

private:
    std::weak_ptr<CollectionView> m_collectionView;
    bool m_prepared { false };
};

}
