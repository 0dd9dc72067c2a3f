/*
 * Builds layout constraints from pairs of view attributes. Each concrete anchor type passes itself
 * to the shared template, whose methods accept only that same type, so relating a horizontal
 * anchor to a vertical one does not compile. The public methods all end in make(), which looks up
 * the views at that moment. Sizes additionally allow a multiplier or a bare constant.
 */
#pragma once

#include "platform/ui/layout/LayoutConstraint.h"

#include <memory>
#include <utility>

namespace ui {

// One attribute of one view, from which constraints are made:
// `a->leadingAnchor().constraintEqualTo(b->leadingAnchor(), 16)`.
// Anchors of different kinds (x, y, size) cannot be related to each other.
// The constraints come back inactive; activate them.
class LayoutAnchorBase {
public:
    // Null once the view is gone; an anchor does not keep it alive.
    std::shared_ptr<View> item() const { return m_item.lock(); }
    LayoutAttribute attribute() const { return m_attribute; }

protected:
    LayoutAnchorBase(std::weak_ptr<View> item, LayoutAttribute attribute)
        : m_item(std::move(item))
        , m_attribute(attribute)
    {
    }

    // A null `other` makes a constraint on this attribute alone, against the constant.
    std::shared_ptr<LayoutConstraint> make(LayoutRelation, const LayoutAnchorBase* other, double multiplier, double constant) const;

private:
    std::weak_ptr<View> m_item;
    LayoutAttribute m_attribute;
};

template<typename Self>
class LayoutAnchor : public LayoutAnchorBase {
public:
    std::shared_ptr<LayoutConstraint> constraintEqualTo(const Self& other, double constant = 0) const
    {
        // The constant is added to the other side: with 16, this anchor equals the other plus 16.
        return make(LayoutRelation::Equal, &other, 1, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualTo(const Self& other, double constant = 0) const
    {
        return make(LayoutRelation::GreaterThanOrEqual, &other, 1, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualTo(const Self& other, double constant = 0) const
    {
        return make(LayoutRelation::LessThanOrEqual, &other, 1, constant);
    }

protected:
    using LayoutAnchorBase::LayoutAnchorBase;
};

// The attribute is taken as given, so whoever makes the anchor must pass a horizontal one.
class LayoutXAxisAnchor : public LayoutAnchor<LayoutXAxisAnchor> {
public:
    LayoutXAxisAnchor(std::weak_ptr<View> item, LayoutAttribute attribute)
        : LayoutAnchor(std::move(item), attribute)
    {
    }
};

// Has the same body as the horizontal type; being a separate type is what keeps the axes apart.
class LayoutYAxisAnchor : public LayoutAnchor<LayoutYAxisAnchor> {
public:
    LayoutYAxisAnchor(std::weak_ptr<View> item, LayoutAttribute attribute)
        : LayoutAnchor(std::move(item), attribute)
    {
    }
};

// The overloads below would hide the inherited ones of the same name, so the using declarations
// bring those back.
class LayoutDimension : public LayoutAnchor<LayoutDimension> {
public:
    LayoutDimension(std::weak_ptr<View> item, LayoutAttribute attribute)
        : LayoutAnchor(std::move(item), attribute)
    {
    }

    using LayoutAnchor::constraintEqualTo;
    using LayoutAnchor::constraintGreaterThanOrEqualTo;
    using LayoutAnchor::constraintLessThanOrEqualTo;

    // size = multiplier × other size + constant
    std::shared_ptr<LayoutConstraint> constraintEqualTo(const LayoutDimension& other, double multiplier, double constant) const
    {
        // With multiplier 0.5 and constant 8, another size of 100 gives 58. Both numbers must be
        // written: a call with one number picks the inherited form, which takes it as the
        // constant.
        return make(LayoutRelation::Equal, &other, multiplier, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualTo(const LayoutDimension& other, double multiplier, double constant) const
    {
        return make(LayoutRelation::GreaterThanOrEqual, &other, multiplier, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualTo(const LayoutDimension& other, double multiplier, double constant) const
    {
        return make(LayoutRelation::LessThanOrEqual, &other, multiplier, constant);
    }

    std::shared_ptr<LayoutConstraint> constraintEqualToConstant(double constant) const
    {
        // The multiplier of 1 is only a filler, as there is no second size to scale.
        return make(LayoutRelation::Equal, nullptr, 1, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualToConstant(double constant) const
    {
        return make(LayoutRelation::GreaterThanOrEqual, nullptr, 1, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualToConstant(double constant) const
    {
        return make(LayoutRelation::LessThanOrEqual, nullptr, 1, constant);
    }
};

}
