/*
 * Represents linear expressions as a list of terms and a constant, built with ordinary arithmetic
 * operators. The binary operators work on copies through += and *=, so their operands stay
 * unchanged. Like terms are not merged: x + x keeps two terms, which value() adds up.
 */
#pragma once

#include "platform/ui/layout/Variable.h"

#include <vector>

namespace ui::layout {

struct Term {
    Variable variable;
    double coefficient { 1 };
};

// A linear expression: sum of coefficient × variable, plus a constant.
class Expression {
public:
    // Left implicit, as is the next constructor, so numbers and variables can stand directly in
    // sums.
    Expression(double constant = 0)
        : m_constant(constant)
    {
    }
    Expression(const Variable& variable, double coefficient = 1)
        : m_terms { Term { variable, coefficient } }
    {
    }

    const std::vector<Term>& terms() const { return m_terms; }
    double constant() const { return m_constant; }

    // The expression's value with the variables' current values.
    double value() const
    {
        double result = m_constant;
        for (auto& term : m_terms)
            result += term.coefficient * term.variable.value();
        return result;
    }

    Expression& operator+=(const Expression& other)
    {
        m_terms.insert(m_terms.end(), other.m_terms.begin(), other.m_terms.end());
        m_constant += other.m_constant;
        return *this;
    }
    Expression& operator*=(double factor)
    {
        for (auto& term : m_terms)
            term.coefficient *= factor;
        m_constant *= factor;
        return *this;
    }

    friend Expression operator+(Expression a, const Expression& b) { return a += b; }
    // Negates its own copy of b and adds it: (x + 3) - (y + 1) becomes x - y + 2.
    friend Expression operator-(Expression a, Expression b) { return a += (b *= -1); }
    friend Expression operator*(Expression a, double factor) { return a *= factor; }
    friend Expression operator*(double factor, Expression a) { return a *= factor; }

private:
    std::vector<Term> m_terms;
    double m_constant { 0 };
};

}
