#pragma once

#include "platform/ui/layout/Constraint.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ui::layout {

enum class SolverResult {
    Ok,
    Unsatisfiable,      // a required constraint contradicts the required ones already added
    DuplicateConstraint,
    UnknownConstraint,
    UnknownEditVariable,
};

// An incremental Cassowary solver: required constraints are hard, optional
// ones are satisfied as far as their priorities allow, by the dual simplex
// method over a tableau kept in a solved form between calls. Priorities are
// strict: the objective is minimised level by level (symbolic weights), so
// no amount of error at a lower priority outweighs any error at a higher one.
class Solver {
public:
    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    SolverResult addConstraint(const Constraint&);
    SolverResult removeConstraint(const Constraint&);
    bool hasConstraint(const Constraint&) const;

    // An edit variable takes suggested values at an optional priority (below required).
    SolverResult addEditVariable(const Variable&, double priority);
    SolverResult removeEditVariable(const Variable&);
    bool hasEditVariable(const Variable&) const;
    SolverResult suggestValue(const Variable&, double value);

    // Copies the solution into the variables.
    void updateVariables();

    void reset();

private:
    struct Symbol {
        enum class Type { Invalid, External, Slack, Error, Dummy };
        Type type { Type::Invalid };
        unsigned id { 0 };
        bool valid() const { return type != Type::Invalid; }
        friend bool operator<(Symbol a, Symbol b) { return a.id < b.id; }
        friend bool operator==(Symbol a, Symbol b) { return a.id == b.id; }
    };

    class Row;
    class Weight;
    class Objective;
    struct Tag {
        Symbol marker;
        Symbol other;
    };
    struct ConstraintInfo {
        Constraint constraint;
        Tag tag;
    };
    struct EditInfo {
        Variable variable;
        Constraint constraint;
        Tag tag;
        double constant { 0 };
    };
    struct VariableInfo {
        Variable variable;
        Symbol symbol;
    };

    Symbol makeSymbol(Symbol::Type);
    Symbol symbolFor(const Variable&);
    std::unique_ptr<Row> createRow(const Constraint&, Tag&);
    Symbol chooseSubject(const Row&, const Tag&) const;
    bool addWithArtificialVariable(const Row&);
    void substitute(Symbol, const Row&);
    bool optimize(Objective&);
    bool dualOptimize();
    static Symbol enteringSymbol(const Objective&);
    Symbol dualEnteringSymbol(const Row&) const;
    Symbol anyPivotableSymbol(const Row&) const;
    std::map<Symbol, std::unique_ptr<Row>>::iterator leavingRow(Symbol entering);
    std::map<Symbol, std::unique_ptr<Row>>::iterator markerLeavingRow(Symbol marker);
    void removeMarkerEffects(Symbol marker, double priority);
    static bool allDummies(const Row&);
    void rebuild();

    unsigned m_nextSymbol { 1 };
    std::map<Symbol, std::unique_ptr<Row>> m_rows;
    std::unordered_map<const void*, ConstraintInfo> m_constraints;
    std::vector<Constraint> m_order; // constraints in the order they were added, for rebuilding
    std::unordered_map<const void*, VariableInfo> m_variables;
    std::unordered_map<const void*, EditInfo> m_edits;
    std::vector<Symbol> m_infeasible;
    std::unique_ptr<Objective> m_objective;
    std::unique_ptr<Objective> m_artificial;
};

}
