#pragma once

#include "platform/ui/layout/Expression.h"

#include <memory>

namespace ui::layout {

enum class Relation { LessThanOrEqual, Equal, GreaterThanOrEqual };

// Priorities run from 1 to 1000 as in layout constraints; 1000 is required.
// Below 1 are the solver's own weakest wishes (a view keeping its frame
// when nothing else places it).
namespace priority {
inline constexpr double required = 1000;
inline constexpr double defaultHigh = 750;
inline constexpr double defaultLow = 250;
inline constexpr double stay = 0;
}

// `expression relation 0` at a priority. Copies are the same constraint.
class Constraint {
public:
    Constraint(Expression expression, Relation relation, double priority = priority::required)
        : m_data(std::make_shared<Data>(std::move(expression), relation, priority))
    {
    }

    const Expression& expression() const { return m_data->expression; }
    Relation relation() const { return m_data->relation; }
    double priority() const { return m_data->priority; }
    bool isRequired() const { return m_data->priority >= priority::required; }
    const void* identity() const { return m_data.get(); }

    friend bool operator==(const Constraint& a, const Constraint& b) { return a.m_data == b.m_data; }

private:
    struct Data {
        Data(Expression e, Relation r, double p)
            : expression(std::move(e))
            , relation(r)
            , priority(p)
        {
        }
        Expression expression;
        Relation relation;
        double priority;
    };
    std::shared_ptr<Data> m_data;
};

// Builders that read like the equations: `left + width == right`.
inline Constraint operator==(const Expression& a, const Expression& b) { return { a - b, Relation::Equal }; }
inline Constraint operator<=(const Expression& a, const Expression& b) { return { a - b, Relation::LessThanOrEqual }; }
inline Constraint operator>=(const Expression& a, const Expression& b) { return { a - b, Relation::GreaterThanOrEqual }; }
inline Constraint operator|(const Constraint& c, double priority) { return { c.expression(), c.relation(), priority }; }

}
