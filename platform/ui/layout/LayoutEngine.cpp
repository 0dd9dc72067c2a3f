// Places views that lay out by constraints, solving a whole tree's constraints together.
#include "platform/ui/layout/LayoutEngine.h"

#include "platform/base/Log.h"
#include "platform/ui/View.h"
#include "platform/ui/layout/LayoutConstraint.h"
#include "platform/ui/layout/Solver.h"

#include <map>
#include <optional>

namespace ui {

namespace {

using layout::Expression;
using layout::Relation;
using layout::Variable;

// One solve over a whole view tree. Each view taking part has its frame as
// four variables in the root's coordinates: left, top, width, height.
class TreeSystem {
public:
    // The walk loads the whole tree into the solver before values are read out, so frames can be
    // asked for as soon as construction ends. Constraints changed later are not picked up; each
    // caller builds a fresh system for its own use.
    explicit TreeSystem(View& root)
        : m_root(root)
    {
        collect(root);
        m_solver.updateVariables();
    }

    // Converts solved root coordinates into the superview's bounds coordinates. With a left of
    // 150, a superview left of 100 and a bounds origin of 20, x is 150 - 100 + 20 = 70, which
    // undoes the shift made in itemFor. The result is empty for the root and for a view that got
    // no item, such as a mask-translating leaf that no constraint names.
    std::optional<gfx::Rect> frameOf(View& view)
    {
        auto found = m_items.find(&view);
        auto superview = view.superview();
        if (found == m_items.end() || !superview)
            return std::nullopt;
        auto& parent = itemFor(*superview);
        m_solver.updateVariables();
        auto& item = found->second;
        gfx::Rect superBounds = superview->bounds();
        return gfx::Rect(item.left.value() - parent.left.value() + superBounds.origin.x,
            item.top.value() - parent.top.value() + superBounds.origin.y, item.width.value(), item.height.value());
    }

private:
    struct Item {
        Variable left { "left" }, top { "top" }, width { "width" }, height { "height" };
    };

    // Goes down from the root, superviews first. A view that translates its mask gets no item
    // here; one is made later if a constraint or a descendant needs it, which keeps unrelated
    // views out of the solver.
    void collect(View& view)
    {
        if (&view != &m_root && !view.translatesAutoresizingMaskIntoConstraints())
            itemFor(view);
        for (auto& constraint : view.viewLayout().constraints())
            addConstraint(*constraint);
        for (auto& subview : view.subviews())
            collect(*subview);
    }

    bool inTree(View& view) const
    {
        // Climbs towards the root. Running past the top leaves node null, which gives false; the
        // root itself counts as inside.
        View* node = &view;
        while (node && node != &m_root) {
            auto superview = node->superview();
            node = superview.get();
        }
        return node == &m_root;
    }

    // Returns the view's item, creating it on first use together with those of its superviews. The
    // view must be the root or lie under it, since the recursion climbs until it meets the root.
    Item& itemFor(View& view)
    {
        if (auto found = m_items.find(&view); found != m_items.end())
            return found->second;
        auto [it, inserted] = m_items.emplace(&view, Item {});
        Item& item = it->second;
        if (&view == &m_root) {
            gfx::Rect bounds = view.bounds();
            // The root's corner is 0, 0 whatever its bounds origin; its subviews subtract that
            // origin when their own positions are built.
            add(Expression(item.left) == 0);
            add(Expression(item.top) == 0);
            add(Expression(item.width) == bounds.size.width);
            add(Expression(item.height) == bounds.size.height);
            return item;
        }

        auto superview = view.superview();
        // This call may add more items. The reference to item stays valid because inserting into a
        // std::map does not move its elements.
        Item& parent = itemFor(*superview);
        gfx::Rect superBounds = superview->bounds();
        gfx::Rect frame = alignmentFrame(view);
        // Positions are tied to the parent's variables rather than to fixed numbers, so a view
        // follows when the solver moves its parent. A frame x of 70 in bounds starting at 20 gives
        // parent.left + 50.
        Expression left = Expression(parent.left) + (frame.origin.x - superBounds.origin.x);
        Expression top = Expression(parent.top) + (frame.origin.y - superBounds.origin.y);

        if (view.translatesAutoresizingMaskIntoConstraints()) {
            add(Expression(item.left) == left);
            add(Expression(item.top) == top);
            add(Expression(item.width) == frame.size.width);
            add(Expression(item.height) == frame.size.height);
            return item;
        }

        // Where nothing else decides, a view keeps its current frame.
        double stay = layout::priority::stay;
        // Without these, a view given just a width would have nothing to fix its position, and a
        // variable outside the solver's basis reads 0 after updateVariables.
        add((Expression(item.left) == left) | stay);
        add((Expression(item.top) == top) | stay);
        add((Expression(item.width) == frame.size.width) | stay);
        add((Expression(item.height) == frame.size.height) | stay);

        gfx::Size intrinsic = view.intrinsicContentSize();
        auto& record = view.viewLayout();
        // Splits the intrinsic size into two one-sided wishes with separate priorities. For a size
        // of 100, a rival width of 120 at priority 500 beats a hugging priority of 250, while a
        // rival width of 80 at 500 loses to a compression resistance of 750.
        auto intrinsicConstraints = [&](const Variable& variable, double size, LayoutAxis axis) {
            if (size < 0)
                return; // no intrinsic metric on this axis
            add((Expression(variable) >= size) | record.compressionResistancePriority(axis));
            add((Expression(variable) <= size) | record.huggingPriority(axis));
        };
        intrinsicConstraints(item.width, intrinsic.width, LayoutAxis::Horizontal);
        intrinsicConstraints(item.height, intrinsic.height, LayoutAxis::Vertical);
        return item;
    }

    // Frame without the transform: centre and bounds size, as constraints see a view.
    static gfx::Rect alignmentFrame(View& view)
    {
        // A centre of 50, 40 with a size of 20 by 10 gives the origin 40, 35; applyFrame does the
        // reverse.
        gfx::Size size = view.bounds().size;
        gfx::Point center = view.center();
        return gfx::Rect(center.x - size.width / 2, center.y - size.height / 2, size.width, size.height);
    }

    std::optional<Expression> expressionFor(const std::shared_ptr<View>& view, LayoutAttribute attribute)
    {
        // Must come before itemFor, which counts on reaching the root from the view.
        if (!view || !inTree(*view))
            return std::nullopt;
        Item& item = itemFor(*view);
        switch (attribute) {
        case LayoutAttribute::Left:
        case LayoutAttribute::Leading:
            return Expression(item.left);
        case LayoutAttribute::Right:
        case LayoutAttribute::Trailing:
            // Far edges and centres are sums of the four variables, so they need none of their
            // own: left 10 and width 40 give right 50 and centre 30.
            return Expression(item.left) + Expression(item.width);
        case LayoutAttribute::Top:
            return Expression(item.top);
        case LayoutAttribute::Bottom:
            return Expression(item.top) + Expression(item.height);
        case LayoutAttribute::Width:
            return Expression(item.width);
        case LayoutAttribute::Height:
            return Expression(item.height);
        case LayoutAttribute::CenterX:
            return Expression(item.left) + Expression(item.width) * 0.5;
        case LayoutAttribute::CenterY:
            return Expression(item.top) + Expression(item.height) * 0.5;
        case LayoutAttribute::NotAnAttribute:
            break;
        }
        return std::nullopt;
    }

    static bool isSize(LayoutAttribute attribute)
    {
        return attribute == LayoutAttribute::Width || attribute == LayoutAttribute::Height;
    }

    void addConstraint(const LayoutConstraint& constraint)
    {
        auto first = expressionFor(constraint.firstItem(), constraint.firstAttribute());
        if (!first)
            return; // its view left the tree
        Expression rhs(constraint.constant());
        if (constraint.secondAttribute() != LayoutAttribute::NotAnAttribute) {
            auto second = expressionFor(constraint.secondItem(), constraint.secondAttribute());
            if (!second)
                return;
            // For a width tied to a height with multiplier 2 and constant 10, a height of 30 asks
            // for a width of 70.
            rhs = *second * constraint.multiplier() + rhs;
        } else if (!isSize(constraint.firstAttribute())) {
            return; // a position needs something to be relative to
        }
        Relation relation = constraint.relation() == LayoutRelation::Equal ? Relation::Equal
            : constraint.relation() == LayoutRelation::LessThanOrEqual  ? Relation::LessThanOrEqual
                                                                        : Relation::GreaterThanOrEqual;
        layout::Constraint solverConstraint(*first - rhs, relation, constraint.priority());
        // A conflict with required constraints accepted earlier ends here, so the order of the
        // walk decides which one gives way. The retry one step below required can be missed at a
        // cost, yet still pulls the view as near as the others allow.
        if (m_solver.addConstraint(solverConstraint) == layout::SolverResult::Unsatisfiable) {
            std::string name = constraint.identifier().empty() ? std::string("a constraint") : "\"" + constraint.identifier() + "\"";
            base::log("Unable to simultaneously satisfy constraints: breaking " + name);
            m_solver.addConstraint(layout::Constraint(*first - rhs, relation, LayoutPriorityLevel::required - 1));
        }
    }

    void add(const layout::Constraint& constraint) { m_solver.addConstraint(constraint); }

    View& m_root;
    layout::Solver m_solver;
    std::map<View*, Item> m_items;
};

// A view without a superview is its own root.
std::shared_ptr<View> rootOf(View& view)
{
    std::shared_ptr<View> root = view.sharedView();
    while (auto superview = root->superview())
        root = superview;
    return root;
}

// Sets size and centre rather than the frame, since the solve ignores transforms. The bounds
// origin is kept, and values that already match are not written again.
void applyFrame(View& view, const gfx::Rect& frame)
{
    gfx::Rect bounds = view.bounds();
    if (bounds.size != frame.size)
        view.setBounds(gfx::Rect(bounds.origin, frame.size));
    gfx::Point center(frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2);
    if (view.center() != center)
        view.setCenter(center);
}

}

void LayoutEngine::updateConstraintsIfNeeded(View& view)
{
    view.constraintPassWillRun();
    auto subviews = view.subviews(); // a pass may add or remove subviews
    for (auto& subview : subviews)
        updateConstraintsIfNeeded(*subview);
    if (view.viewLayout().needsUpdateConstraints()) {
        // Cleared before the call, so a new request made inside updateConstraints stays marked for
        // the next pass.
        view.viewLayout().setNeedsUpdateConstraints(false);
        view.updateConstraints();
    }
}

void LayoutEngine::layoutIfNeeded(View& view)
{
    // Solving covers the whole tree, so a view with no constrained direct subview leaves before
    // that work starts.
    bool hasConstrainedSubview = false;
    for (auto& subview : view.subviews())
        hasConstrainedSubview = hasConstrainedSubview || !subview->translatesAutoresizingMaskIntoConstraints();
    if (!hasConstrainedSubview)
        return;

    auto root = rootOf(view);
    // Must run before TreeSystem is built, because its constructor reads the constraints straight
    // away. The subviews are fetched again afterwards, as the pass may have changed them.
    updateConstraintsIfNeeded(*root);
    TreeSystem system(*root);
    auto subviews = view.subviews();
    for (auto& subview : subviews) {
        if (subview->translatesAutoresizingMaskIntoConstraints())
            continue;
        if (auto frame = system.frameOf(*subview))
            applyFrame(*subview, *frame);
    }
}

gfx::Rect LayoutEngine::solvedFrame(View& view)
{
    auto root = rootOf(view);
    updateConstraintsIfNeeded(*root);
    TreeSystem system(*root);
    // The root, or a view that took no part in the solve, falls back to its present frame.
    return system.frameOf(view).value_or(view.frame());
}

}
