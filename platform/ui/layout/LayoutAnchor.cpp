// Layout anchors, from which constraints are made.
#include "platform/ui/layout/LayoutAnchor.h"

namespace ui {

std::shared_ptr<LayoutConstraint> LayoutAnchorBase::make(LayoutRelation relation, const LayoutAnchorBase* other,
    double multiplier, double constant) const
{
    // Both views are locked here, so one already destroyed is passed as null. Without another
    // anchor only the constant remains.
    return LayoutConstraint::create(item(), m_attribute, relation, other ? other->item() : nullptr,
        other ? other->attribute() : LayoutAttribute::NotAnAttribute, multiplier, constant);
}

}
