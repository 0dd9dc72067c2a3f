// View's constraint-layout members (the marked block of View.h).
#include "platform/ui/View.h"

#include "platform/ui/layout/LayoutEngine.h"

namespace ui {

// Keeps the constraints a view holds in step with each constraint's own record of its holder.
// Adding and removing go one constraint at a time through the view's ViewLayout, with null
// ignored, and the constraint is told afterwards. Changing a priority stores it, then marks the
// superview for layout.
void View::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint)
{
    if (!constraint)
        return;
    m_viewLayout.add(constraint);
    constraint->installed(sharedView());
}

void View::addConstraints(const LayoutConstraints& constraints)
{
    for (auto& constraint : constraints)
        addConstraint(constraint);
}

void View::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint)
{
    if (!constraint)
        return;
    m_viewLayout.remove(constraint);
    // Only the current holder may clear the record: a constraint since installed on another view
    // stays installed there.
    if (constraint->holder().get() == this)
        constraint->uninstalled();
}

void View::removeConstraints(const LayoutConstraints& constraints)
{
    auto copy = constraints; // the argument may be this view's own list
    for (auto& constraint : copy)
        removeConstraint(constraint);
}

void View::updateConstraintsIfNeeded()
{
    LayoutEngine::updateConstraintsIfNeeded(*this);
}

void View::setContentHuggingPriority(LayoutPriority priority, LayoutAxis axis)
{
    m_viewLayout.setHuggingPriority(priority, axis);
    if (auto superview = this->superview())
        superview->setNeedsLayout();
}

void View::setContentCompressionResistancePriority(LayoutPriority priority, LayoutAxis axis)
{
    m_viewLayout.setCompressionResistancePriority(priority, axis);
    if (auto superview = this->superview())
        superview->setNeedsLayout();
}

void View::removeConstraintsReachingOutside()
{
    auto inSubtree = [this](const std::shared_ptr<View>& item) { return item && (item.get() == this || item->isDescendant(*this)); };
    // Call this while the view still has its superview, since the walk starts there. Constraints
    // held inside the subtree stay.
    for (auto ancestor = superview(); ancestor; ancestor = ancestor->superview()) {
        // Gathered first, because removing while iterating would change the list being walked.
        LayoutConstraints leaving;
        for (auto& constraint : ancestor->constraints()) {
            if (inSubtree(constraint->firstItem()) || inSubtree(constraint->secondItem()))
                leaving.push_back(constraint);
        }
        ancestor->removeConstraints(leaving);
    }
}

}
