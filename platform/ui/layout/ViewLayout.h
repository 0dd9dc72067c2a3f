#pragma once

#include "platform/ui/layout/LayoutConstraint.h"

#include <algorithm>
#include <memory>

namespace ui {

// What a view keeps for constraint layout: the constraints installed on it,
// whether its constraint pass is due, and how strongly it resists growing
// (hugging) and shrinking (compression resistance) past its intrinsic size.
class ViewLayout {
public:
    const LayoutConstraints& constraints() const { return m_constraints; }
    void add(const std::shared_ptr<LayoutConstraint>& constraint)
    {
        if (std::find(m_constraints.begin(), m_constraints.end(), constraint) == m_constraints.end())
            m_constraints.push_back(constraint);
    }
    void remove(const std::shared_ptr<LayoutConstraint>& constraint) { std::erase(m_constraints, constraint); }

    bool needsUpdateConstraints() const { return m_needsUpdateConstraints; }
    void setNeedsUpdateConstraints(bool needs) { m_needsUpdateConstraints = needs; }

    LayoutPriority huggingPriority(LayoutAxis axis) const { return m_hugging[index(axis)]; }
    void setHuggingPriority(LayoutPriority priority, LayoutAxis axis) { m_hugging[index(axis)] = priority; }
    LayoutPriority compressionResistancePriority(LayoutAxis axis) const { return m_compression[index(axis)]; }
    void setCompressionResistancePriority(LayoutPriority priority, LayoutAxis axis) { m_compression[index(axis)] = priority; }

private:
    static int index(LayoutAxis axis) { return axis == LayoutAxis::Horizontal ? 0 : 1; }

    LayoutConstraints m_constraints;
    bool m_needsUpdateConstraints { true };
    LayoutPriority m_hugging[2] { LayoutPriorityLevel::defaultLow, LayoutPriorityLevel::defaultLow };
    LayoutPriority m_compression[2] { LayoutPriorityLevel::defaultHigh, LayoutPriorityLevel::defaultHigh };
};

}
