// Lays out arranged subviews in a row or column with constraints of its own.
#include "platform/ui/StackView.h"

#include "platform/ui/layout/LayoutAnchor.h"

#include <algorithm>

namespace ui {

namespace {

// The attributes of one axis under neutral names, so that rebuildConstraints is written once for
// rows and columns.
struct Edges {
    LayoutAttribute leading, trailing, size, center;
};

Edges edgesAlong(LayoutAxis axis)
{
    if (axis == LayoutAxis::Horizontal)
        return { LayoutAttribute::Leading, LayoutAttribute::Trailing, LayoutAttribute::Width, LayoutAttribute::CenterX };
    // In a column, leading stands for the top and trailing for the bottom.
    return { LayoutAttribute::Top, LayoutAttribute::Bottom, LayoutAttribute::Height, LayoutAttribute::CenterY };
}

Edges edgesAcross(LayoutAxis axis)
{
    // Across a row means along a column, and the other way round.
    return edgesAlong(axis == LayoutAxis::Horizontal ? LayoutAxis::Vertical : LayoutAxis::Horizontal);
}

}

std::shared_ptr<StackView> StackView::create(gfx::Rect frame)
{
    struct Constructible : StackView {
        explicit Constructible(gfx::Rect f)
            : StackView(f)
        {
        }
    };
    return std::make_shared<Constructible>(frame);
}

std::shared_ptr<StackView> StackView::create(const std::vector<std::shared_ptr<View>>& arrangedSubviews)
{
    auto stack = create();
    for (auto& view : arrangedSubviews)
        stack->addArrangedSubview(view);
    return stack;
}

StackView::StackView(gfx::Rect frame)
    : View(frame)
{
}

void StackView::addArrangedSubview(const std::shared_ptr<View>& view)
{
    insertArrangedSubview(view, m_arranged.size());
}

void StackView::insertArrangedSubview(const std::shared_ptr<View>& view, size_t index)
{
    if (!view)
        return;
    // Taking the view out first makes inserting an arranged view a move. The index then counts
    // without it: in A, B, C, inserting A at 2 gives B, C, A. The cap comes after, as the list may
    // have become shorter.
    std::erase(m_arranged, view);
    index = std::min(index, m_arranged.size());
    m_arranged.insert(m_arranged.begin() + static_cast<std::ptrdiff_t>(index), view);
    // Constraints made from the view's own frame would compete with those the stack generates.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    // A view that is already a subview is not added again.
    if (view->superview().get() != this)
        addSubview(view);
    arrangementChanged();
}

void StackView::removeArrangedSubview(const std::shared_ptr<View>& view)
{
    // The view leaves the arrangement but remains a subview; the next rebuild no longer constrains
    // it.
    if (std::erase(m_arranged, view) > 0)
        arrangementChanged();
}

void StackView::setAxis(LayoutAxis axis)
{
    if (m_axis != axis) {
        m_axis = axis;
        arrangementChanged();
    }
}

void StackView::setDistribution(StackViewDistribution distribution)
{
    if (m_distribution != distribution) {
        m_distribution = distribution;
        arrangementChanged();
    }
}

void StackView::setAlignment(StackViewAlignment alignment)
{
    if (m_alignment != alignment) {
        m_alignment = alignment;
        arrangementChanged();
    }
}

void StackView::setSpacing(double spacing)
{
    if (m_spacing != spacing) {
        m_spacing = spacing;
        arrangementChanged();
    }
}

void StackView::arrangementChanged()
{
    // This only marks work to do; the constraints are rebuilt later, in updateConstraints. The
    // superview is marked too because the stack's own size may change with its content.
    setNeedsUpdateConstraints();
    setNeedsLayout();
    if (auto superview = this->superview())
        superview->setNeedsLayout();
}

std::vector<std::shared_ptr<View>> StackView::visibleArrangedSubviews() const
{
    std::vector<std::shared_ptr<View>> visible;
    for (auto& view : m_arranged) {
        // An arranged view that now has another superview stays in the list but gets no
        // constraints here.
        if (!view->isHidden() && view->superview().get() == this)
            visible.push_back(view);
    }
    return visible;
}

void StackView::updateConstraints()
{
    // The generated constraints are renewed before the base class does its part.
    rebuildConstraints();
    View::updateConstraints();
}

void StackView::constraintPassWillRun()
{
    // Showing or hiding an arranged view changes the arrangement without telling the stack.
    std::vector<View*> visible;
    for (auto& view : visibleArrangedSubviews())
        visible.push_back(view.get());
    // Order counts in this comparison as well as membership. The stack is marked only on a
    // difference, so passes without one cause no rebuild. The pointers in m_builtFor are compared,
    // never followed.
    if (visible != m_builtFor)
        setNeedsUpdateConstraints();
}

void StackView::rebuildConstraints()
{
    // The last set has to go first, or old constraints would stay in force beside the new ones.
    for (auto& constraint : m_generated)
        removeConstraint(constraint);
    m_generated.clear();

    auto visible = visibleArrangedSubviews();
    // Recorded before the early return below, so that a stack with nothing visible also matches on
    // the next pass and is not marked again.
    m_builtFor.clear();
    for (auto& view : visible)
        m_builtFor.push_back(view.get());
    if (visible.empty())
        return;

    auto self = std::static_pointer_cast<View>(shared_from_this());
    auto make = [&](const std::shared_ptr<View>& a, LayoutAttribute attributeA, LayoutRelation relation,
                    const std::shared_ptr<View>& b, LayoutAttribute attributeB, double constant = 0,
                    LayoutPriority priority = LayoutPriorityLevel::required) {
        // Reads as: a's attribute relates to b's attribute times 1 plus the constant. That is why
        // the trailing constraints name the stack first.
        auto constraint = LayoutConstraint::create(a, attributeA, relation, b, attributeB, 1, constant);
        constraint->setPriority(priority);
        m_generated.push_back(constraint);
    };

    Edges along = edgesAlong(m_axis);
    Edges across = edgesAcross(m_axis);

    // The views form a chain from the stack's leading edge to its trailing edge, so their lengths
    // and the stack's determine each other: three views of 50 with a spacing of 10 make 170.
    make(visible.front(), along.leading, LayoutRelation::Equal, self, along.leading);
    for (size_t i = 1; i < visible.size(); ++i) {
        make(visible[i], along.leading, LayoutRelation::Equal, visible[i - 1], along.trailing, m_spacing);
        // Each later view is tied to the first, which makes them all equally long.
        if (m_distribution == StackViewDistribution::FillEqually)
            make(visible[i], along.size, LayoutRelation::Equal, visible[0], along.size);
    }
    make(self, along.trailing, LayoutRelation::Equal, visible.back(), along.trailing);

    for (auto& view : visible) {
        switch (m_alignment) {
        case StackViewAlignment::Fill:
            make(view, across.leading, LayoutRelation::Equal, self, across.leading);
            make(self, across.trailing, LayoutRelation::Equal, view, across.trailing);
            break;
        case StackViewAlignment::Leading:
            make(view, across.leading, LayoutRelation::Equal, self, across.leading);
            // The inequality lets a view be thinner than the stack but not stick out of it.
            make(self, across.trailing, LayoutRelation::GreaterThanOrEqual, view, across.trailing);
            break;
        case StackViewAlignment::Center:
            make(view, across.center, LayoutRelation::Equal, self, across.center);
            // One edge is enough: a centred view sticks out equally on both sides, so holding the
            // leading edge inside holds the trailing one too.
            make(view, across.leading, LayoutRelation::GreaterThanOrEqual, self, across.leading);
            break;
        case StackViewAlignment::Trailing:
            make(self, across.trailing, LayoutRelation::Equal, view, across.trailing);
            make(view, across.leading, LayoutRelation::GreaterThanOrEqual, self, across.leading);
            break;
        }
    }
    if (m_alignment != StackViewAlignment::Fill) {
        // Across the axis the stack is as thick as its thickest view, unless held otherwise.
        auto fit = LayoutConstraint::create(self, across.size, LayoutRelation::Equal, nullptr, LayoutAttribute::NotAnAttribute, 1, 0);
        // This pulls the thickness towards zero, and the required edges above stop it at the
        // thickest view: views of 20 and 50 give 50. Its priority is one below the fitting level,
        // so that it yields to anything at that level or above. With Fill the views' edges are
        // tied to the stack's on both sides, and no such pull is added.
        fit->setPriority(LayoutPriorityLevel::fittingSizeLevel - 1);
        m_generated.push_back(fit);
    }
    // The stack keeps the same list in m_generated, which is how the next rebuild finds what to
    // remove.
    addConstraints(m_generated);
}

}
