#pragma once

#include "platform/ui/layout/LayoutTypes.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class View;

// firstItem.firstAttribute  relation  multiplier × secondItem.secondAttribute + constant,
// kept at a priority. A constraint takes part in layout while it is active,
// that is installed on a view: activation installs it on the closest common
// ancestor of its items; `View::addConstraint` installs it on a given view.
// Items are held weakly: a constraint never keeps a view alive.
class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
public:
    static std::shared_ptr<LayoutConstraint> create(const std::shared_ptr<View>& item1, LayoutAttribute attribute1,
        LayoutRelation relation, const std::shared_ptr<View>& item2, LayoutAttribute attribute2,
        double multiplier = 1, double constant = 0);

    static void activate(const std::vector<std::shared_ptr<LayoutConstraint>>&);
    static void deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>&);

    // The constraints a visual format describes, e.g. "H:|-(>=margin)-[box(==label)]-|" with
    // "margin" in `metrics` and "box", "label" in `views`. A format that cannot be read gives
    // no constraints and a console line naming the fault.
    static std::vector<std::shared_ptr<LayoutConstraint>> constraints(std::string_view withVisualFormat,
        LayoutFormatOptions options, const std::map<std::string, double>& metrics,
        const std::map<std::string, std::shared_ptr<View>>& views);

    std::shared_ptr<View> firstItem() const { return m_firstItem.lock(); }
    LayoutAttribute firstAttribute() const { return m_firstAttribute; }
    LayoutRelation relation() const { return m_relation; }
    std::shared_ptr<View> secondItem() const { return m_secondItem.lock(); }
    LayoutAttribute secondAttribute() const { return m_secondAttribute; }
    double multiplier() const { return m_multiplier; }

    double constant() const { return m_constant; }
    void setConstant(double);

    LayoutPriority priority() const { return m_priority; }
    void setPriority(LayoutPriority);

    bool isActive() const { return m_active; }
    void setActive(bool);

    const std::string& identifier() const { return m_identifier; }
    void setIdentifier(std::string identifier) { m_identifier = std::move(identifier); }

    // The view the constraint is installed on, while active.
    std::shared_ptr<View> holder() const { return m_holder.lock(); }

    // For View::addConstraint / removeConstraint only.
    void installed(const std::shared_ptr<View>& holder);
    void uninstalled();

protected:
    LayoutConstraint() = default;

private:
    void itemsNeedLayout() const;

    std::weak_ptr<View> m_firstItem;
    LayoutAttribute m_firstAttribute { LayoutAttribute::NotAnAttribute };
    LayoutRelation m_relation { LayoutRelation::Equal };
    std::weak_ptr<View> m_secondItem;
    LayoutAttribute m_secondAttribute { LayoutAttribute::NotAnAttribute };
    double m_multiplier { 1 };
    double m_constant { 0 };
    LayoutPriority m_priority { LayoutPriorityLevel::required };
    bool m_active { false };
    std::string m_identifier;
    std::weak_ptr<View> m_holder;
};

using LayoutConstraints = std::vector<std::shared_ptr<LayoutConstraint>>;

}
