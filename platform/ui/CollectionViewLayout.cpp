// The base of collection view layouts, invalidated for the view to ask again.
#include "platform/ui/CollectionViewLayout.h"

#include "platform/ui/CollectionView.h"

namespace ui {

void CollectionViewLayout::invalidateLayout()
{
    m_prepared = false;
    if (auto view = m_collectionView.lock())
        view->setNeedsLayout();
}

}
