#pragma once

#include "platform/ui/View.h"
#include "platform/ui/layout/LayoutConstraint.h"

#include <memory>
#include <vector>

namespace ui {

enum class StackViewDistribution {
    Fill,        // arranged views keep their sizes; the one that hugs least takes up slack
    FillEqually, // arranged views share the length equally
};

enum class StackViewAlignment {
    Fill,     // across the axis, every view fills the stack
    Leading,  // against the leading (vertical stack) or top (horizontal stack) edge
    Center,
    Trailing, // against the trailing or bottom edge
    Top = Leading,
    Bottom = Trailing,
};

// Lays out its arranged subviews in a row or column with constraints it
// makes itself; hidden arranged views take no room. The stack's length
// follows its content unless it is constrained from outside; across the axis
// it hugs its widest view unless the alignment is fill.
class StackView : public View {
public:
    static std::shared_ptr<StackView> create(gfx::Rect frame = {});
    static std::shared_ptr<StackView> create(const std::vector<std::shared_ptr<View>>& arrangedSubviews);

    const std::vector<std::shared_ptr<View>>& arrangedSubviews() const { return m_arranged; }
    void addArrangedSubview(const std::shared_ptr<View>&);
    void insertArrangedSubview(const std::shared_ptr<View>&, size_t index);
    // Stops arranging the view; it stays a subview, as it does for the platform's stacks.
    void removeArrangedSubview(const std::shared_ptr<View>&);

    LayoutAxis axis() const { return m_axis; }
    void setAxis(LayoutAxis);
    StackViewDistribution distribution() const { return m_distribution; }
    void setDistribution(StackViewDistribution);
    StackViewAlignment alignment() const { return m_alignment; }
    void setAlignment(StackViewAlignment);
    double spacing() const { return m_spacing; }
    void setSpacing(double);

    void updateConstraints() override;
    void constraintPassWillRun() override;

protected:
    explicit StackView(gfx::Rect frame);

private:
    void arrangementChanged();
    std::vector<std::shared_ptr<View>> visibleArrangedSubviews() const;
    void rebuildConstraints();

    std::vector<std::shared_ptr<View>> m_arranged;
    LayoutAxis m_axis { LayoutAxis::Horizontal };
    StackViewDistribution m_distribution { StackViewDistribution::Fill };
    StackViewAlignment m_alignment { StackViewAlignment::Fill };
    double m_spacing { 0 };
    LayoutConstraints m_generated;
    std::vector<View*> m_builtFor; // the visible views the constraints were made for
};

}
