// Layout constraints: activation installs one on the items' closest common ancestor.
#include "platform/ui/layout/LayoutConstraint.h"

#include "platform/base/Log.h"
#include "platform/ui/View.h"
#include "platform/ui/layout/VisualFormat.h"

namespace ui {

namespace {

// The closest view that is `a` or an ancestor of `a` and also `b` or an ancestor of `b`.
std::shared_ptr<View> commonAncestor(const std::shared_ptr<View>& a, const std::shared_ptr<View>& b)
{
    // A constraint on one view alone, such as a fixed width, is held by that view itself.
    if (!b)
        return a;
    // Walks up from `a` and returns the first view also found in the chain of `b`, hence the
    // closest. For siblings that is their parent; if `b` lies inside `a`, it is `a` itself.
    for (auto candidate = a; candidate; candidate = candidate->superview()) {
        for (auto other = b; other; other = other->superview()) {
            if (other == candidate)
                return candidate;
        }
    }
    return nullptr;
}

}

std::shared_ptr<LayoutConstraint> LayoutConstraint::create(const std::shared_ptr<View>& item1, LayoutAttribute attribute1,
    LayoutRelation relation, const std::shared_ptr<View>& item2, LayoutAttribute attribute2, double multiplier, double constant)
{
    // The constructor is protected, so std::make_shared needs this local subclass, whose own
    // constructor is public.
    struct Constructible : LayoutConstraint { };
    auto constraint = std::make_shared<Constructible>();
    constraint->m_firstItem = item1;
    constraint->m_firstAttribute = attribute1;
    constraint->m_relation = relation;
    constraint->m_secondItem = item2;
    // An attribute without a view to read it from is dropped.
    constraint->m_secondAttribute = item2 ? attribute2 : LayoutAttribute::NotAnAttribute;
    constraint->m_multiplier = multiplier;
    constraint->m_constant = constant;
    return constraint;
}

void LayoutConstraint::activate(const LayoutConstraints& constraints)
{
    // Each is activated by itself, so one that fails does not stop those after it.
    for (auto& constraint : constraints)
        constraint->setActive(true);
}

void LayoutConstraint::deactivate(const LayoutConstraints& constraints)
{
    for (auto& constraint : constraints)
        constraint->setActive(false);
}

LayoutConstraints LayoutConstraint::constraints(std::string_view withVisualFormat, LayoutFormatOptions options,
    const std::map<std::string, double>& metrics, const std::map<std::string, std::shared_ptr<View>>& views)
{
    auto result = VisualFormat::parse(withVisualFormat, options, metrics, views);
    if (result.error)
        base::log("Unable to parse constraint format: " + *result.error);
    return std::move(result.constraints);
}

void LayoutConstraint::setConstant(double constant)
{
    if (m_constant == constant)
        return;
    m_constant = constant;
    itemsNeedLayout();
}

void LayoutConstraint::setPriority(LayoutPriority priority)
{
    // Clamped before the comparison, so asking for more than required on a required constraint
    // changes nothing and causes no layout.
    priority = std::clamp(priority, 1.0f, LayoutPriorityLevel::required);
    if (m_priority == priority)
        return;
    m_priority = priority;
    itemsNeedLayout();
}

void LayoutConstraint::setActive(bool active)
{
    if (active == m_active)
        return;
    if (!active) {
        // The holder must drop the constraint from its own list, so removal goes through it. If
        // the holder is gone, only the state here is left to clear.
        if (auto holder = m_holder.lock())
            holder->removeConstraint(shared_from_this());
        else
            uninstalled();
        return;
    }
    auto first = firstItem();
    auto holder = first ? commonAncestor(first, secondItem()) : nullptr;
    if (!holder) {
        // Relating views of two separate trees has no meaning; the constraint stays inactive.
        base::log("Unable to activate constraint because its items have no common ancestor");
        return;
    }
    // The active flag is not set here but in installed().
    holder->addConstraint(shared_from_this());
}

void LayoutConstraint::installed(const std::shared_ptr<View>& holder)
{
    // A constraint sits on one view at a time. Leaving the previous holder comes first, because
    // uninstalled() clears the holder and the flag set below.
    if (auto previous = m_holder.lock(); previous && previous != holder)
        previous->removeConstraint(shared_from_this());
    m_holder = holder;
    // Must be set before the layout request, which does nothing for an inactive constraint.
    m_active = true;
    itemsNeedLayout();
}

void LayoutConstraint::uninstalled()
{
    // Requested while the holder and the flag are still set; after the two lines below it would
    // mark nothing.
    itemsNeedLayout();
    m_holder.reset();
    m_active = false;
}

void LayoutConstraint::itemsNeedLayout() const
{
    if (!m_active)
        return;
    if (auto holder = m_holder.lock()) {
        holder->setNeedsLayout();
        // The holder's own size may follow its content.
        if (auto superview = holder->superview())
            superview->setNeedsLayout();
    }
    // Marks the views that contain the items, not the items themselves. A missing second item or
    // one already destroyed is skipped.
    for (auto& item : { firstItem(), secondItem() }) {
        if (!item)
            continue;
        if (auto superview = item->superview())
            superview->setNeedsLayout();
    }
}

}
