// An incremental Cassowary solver for layout constraints.
#include "platform/ui/layout/Solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace ui::layout {

namespace {

// Pivoting leaves rounding residue: 0.1 + 0.2 - 0.3 comes out near 5.5e-17 in doubles and has to
// count as zero, or cancelled symbols would linger in the rows.
constexpr double epsilon = 1.0e-8;

bool nearZero(double value) { return std::fabs(value) < epsilon; }

}

// One row of the tableau: basic symbol = constant + Σ coefficient × symbol.
class Solver::Row {
public:
    explicit Row(double constant = 0)
        : m_constant(constant)
    {
    }

    const std::map<Symbol, double>& cells() const { return m_cells; }
    double constant() const { return m_constant; }

    // Returns the new constant so that suggestValue can test its sign in the same step.
    double add(double value) { return m_constant += value; }

    void insert(Symbol symbol, double coefficient = 1)
    {
        // Adds to a coefficient already present and drops the cell when the sum cancels. A
        // leftover near zero could otherwise be picked as a pivot, and solveFor would divide by
        // it.
        double& cell = m_cells[symbol];
        cell += coefficient;
        if (nearZero(cell))
            m_cells.erase(symbol);
    }

    void insert(const Row& other, double coefficient = 1)
    {
        m_constant += other.m_constant * coefficient;
        for (auto& [symbol, value] : other.m_cells)
            insert(symbol, value * coefficient);
    }

    void remove(Symbol symbol) { m_cells.erase(symbol); }

    void reverseSign()
    {
        // Allowed while the row still means `0 = this`, where flipping each sign changes nothing;
        // createRow uses it before a subject is chosen.
        m_constant = -m_constant;
        for (auto& cell : m_cells)
            cell.second = -cell.second;
    }

    // Rewrites `0 = this` as `symbol = …`.
    void solveFor(Symbol symbol)
    {
        // The symbol must be in the row. From 0 = 6 - 2x + 4y the factor is -1 / -2 = 0.5, which
        // gives x = 3 + 2y.
        double factor = -1.0 / m_cells.at(symbol);
        m_cells.erase(symbol);
        m_constant *= factor;
        for (auto& cell : m_cells)
            cell.second *= factor;
    }

    // Rewrites `lhs = this` as `rhs = …`.
    void solveFor(Symbol lhs, Symbol rhs)
    {
        // Bringing lhs over to the right restores the `0 = …` form. From s = 4 - 2x comes 0 = 4 -
        // 2x - s, and so x = 2 - 0.5s.
        insert(lhs, -1.0);
        solveFor(rhs);
    }

    double coefficientFor(Symbol symbol) const
    {
        auto it = m_cells.find(symbol);
        return it == m_cells.end() ? 0.0 : it->second;
    }

    void substitute(Symbol symbol, const Row& row)
    {
        auto it = m_cells.find(symbol);
        if (it == m_cells.end())
            return;
        // The coefficient is copied before the erase, which ends the iterator. With y = 1 + 3x and
        // x = 2 + z, the row becomes y = 7 + 3z.
        double coefficient = it->second;
        m_cells.erase(it);
        insert(row, coefficient);
    }

private:
    std::map<Symbol, double> m_cells;
    double m_constant { 0 };
};

// A symbolic weight: one coefficient per priority level, compared from the
// highest level down.
class Solver::Weight {
public:
    Weight() = default;
    Weight(double level, double value) { add(level, value); }

    void add(double level, double value)
    {
        double& cell = m_levels[level];
        cell += value;
        if (nearZero(cell))
            m_levels.erase(level);
    }
    void add(const Weight& other, double factor)
    {
        for (auto& [level, value] : other.m_levels)
            add(level, value * factor);
    }
    Weight scaled(double factor) const
    {
        Weight result;
        result.add(*this, factor);
        return result;
    }
    // The sign of the highest level that is not zero.
    int sign() const
    {
        // Lower levels count just when the higher ones cancel: -1 at 750 with +500 at 250 is
        // negative. No amount of low-priority error can therefore outweigh a higher-priority one.
        for (auto& [level, value] : m_levels) {
            if (!nearZero(value))
                return value < 0 ? -1 : 1;
        }
        return 0;
    }
    bool isZero() const { return sign() == 0; }
    friend bool operator<(const Weight& a, const Weight& b)
    {
        // Compares through the difference, so 1 at level 750 is greater than 100 at level 250.
        Weight difference = a;
        difference.add(b, -1);
        return difference.sign() < 0;
    }

private:
    // Sorted from high to low; sign() relies on meeting the highest level first.
    std::map<double, double, std::greater<double>> m_levels;
};

// The objective: Σ weight × symbol + constant, with symbolic weights.
class Solver::Objective {
public:
    const std::map<Symbol, Weight>& cells() const { return m_cells; }
    const Weight& constant() const { return m_constant; }

    void insert(Symbol symbol, const Weight& weight)
    {
        Weight& cell = m_cells[symbol];
        cell.add(weight, 1);
        if (cell.isZero())
            m_cells.erase(symbol);
    }
    void insert(const Row& row, const Weight& weight)
    {
        // Symbols outside the basis stand at zero, so this constant is the objective's present
        // value. addWithArtificialVariable reads it to see whether phase one reached zero.
        m_constant.add(weight, row.constant());
        for (auto& [symbol, value] : row.cells())
            insert(symbol, weight.scaled(value));
    }
    void remove(Symbol symbol) { m_cells.erase(symbol); }
    Weight coefficientFor(Symbol symbol) const
    {
        auto it = m_cells.find(symbol);
        return it == m_cells.end() ? Weight() : it->second;
    }
    void substitute(Symbol symbol, const Row& row)
    {
        auto it = m_cells.find(symbol);
        if (it == m_cells.end())
            return;
        // Copied first, because the erase destroys the stored weight and the inserts below still
        // need it.
        Weight weight = it->second;
        m_cells.erase(it);
        insert(row, weight);
    }

private:
    std::map<Symbol, Weight> m_cells;
    Weight m_constant;
};

Solver::Solver()
    : m_objective(std::make_unique<Objective>())
{
}

Solver::~Solver() = default;

void Solver::reset()
{
    m_rows.clear();
    m_constraints.clear();
    m_order.clear();
    m_variables.clear();
    m_edits.clear();
    m_infeasible.clear();
    m_objective = std::make_unique<Objective>();
    m_artificial.reset();
    // Numbering can restart because the containers that held the old symbols have just been
    // emptied.
    m_nextSymbol = 1;
}

Solver::Symbol Solver::makeSymbol(Symbol::Type type)
{
    return Symbol { type, m_nextSymbol++ };
}

// Gives a variable one External symbol, made on first use and kept until reset, even if its
// constraints are removed. External symbols may take negative values, so the ratio tests pass over
// their rows.
Solver::Symbol Solver::symbolFor(const Variable& variable)
{
    auto it = m_variables.find(variable.identity());
    if (it != m_variables.end())
        return it->second.symbol;
    Symbol symbol = makeSymbol(Symbol::Type::External);
    m_variables.emplace(variable.identity(), VariableInfo { variable, symbol });
    return symbol;
}

bool Solver::hasConstraint(const Constraint& constraint) const
{
    return m_constraints.contains(constraint.identity());
}

SolverResult Solver::addConstraint(const Constraint& constraint)
{
    // Sameness goes by the constraint's identity.
    if (hasConstraint(constraint))
        return SolverResult::DuplicateConstraint;

    Tag tag;
    std::unique_ptr<Row> row = createRow(constraint, tag);
    Symbol subject = chooseSubject(*row, tag);

    // Here the required equalities already fix everything the constraint mentions. After x == 10,
    // adding x == 12 leaves a constant of 2 and is refused; a second constraint x == 10 leaves 0
    // and is accepted as redundant, with its dummy as the row's subject so that it can be found
    // again on removal.
    if (!subject.valid() && allDummies(*row)) {
        if (!nearZero(row->constant())) {
            // Undo the objective terms createRow added (none for required rows).
            return SolverResult::Unsatisfiable;
        }
        subject = tag.marker;
    }

    if (!subject.valid()) {
        if (!addWithArtificialVariable(*row)) {
            // The failed phase-one pivots leave the refused row folded into the
            // tableau; start again from the accepted constraints.
            rebuild();
            return SolverResult::Unsatisfiable;
        }
    } else {
        // A basic symbol may stand only on the left of its own row, so the subject is replaced in
        // the other rows and the objective before its row is stored.
        row->solveFor(subject);
        substitute(subject, *row);
        m_rows[subject] = std::move(row);
    }

    m_constraints.emplace(constraint.identity(), ConstraintInfo { constraint, tag });
    // Recorded only after success, so a rebuild replays accepted constraints and leaves out the
    // refused one. Optimizing at once keeps the tableau ready for the next change.
    m_order.push_back(constraint);
    optimize(*m_objective);
    return SolverResult::Ok;
}

void Solver::rebuild()
{
    // Constraints and edits are taken out first because reset clears both containers.
    std::vector<Constraint> constraints = std::move(m_order);
    std::vector<EditInfo> edits;
    for (auto& [identity, info] : m_edits)
        edits.push_back(info);
    reset();
    for (auto& constraint : constraints) {
        // Edit constraints are skipped here since addEditVariable makes new ones below. Those
        // start at 0, and suggestValue then brings back the last suggested value.
        bool isEdit = std::any_of(edits.begin(), edits.end(), [&](auto& edit) { return edit.constraint == constraint; });
        if (!isEdit)
            addConstraint(constraint);
    }
    for (auto& edit : edits) {
        addEditVariable(edit.variable, edit.constraint.priority());
        suggestValue(edit.variable, edit.constant);
    }
}

SolverResult Solver::removeConstraint(const Constraint& constraint)
{
    auto found = m_constraints.find(constraint.identity());
    if (found == m_constraints.end())
        return SolverResult::UnknownConstraint;
    Tag tag = found->second.tag;
    m_constraints.erase(found);
    // Also taken off the replay list, or a later rebuild would bring the constraint back.
    std::erase(m_order, constraint);

    // The error terms must leave the objective before the pivot below, while the rows still show
    // what those symbols stand for.
    if (tag.marker.type == Symbol::Type::Error)
        removeMarkerEffects(tag.marker, constraint.priority());
    if (tag.other.type == Symbol::Type::Error)
        removeMarkerEffects(tag.other, constraint.priority());

    auto rowIt = m_rows.find(tag.marker);
    if (rowIt != m_rows.end()) {
        m_rows.erase(rowIt);
    } else {
        // The marker is not basic, so it is pivoted in and replaced everywhere by its row. That
        // row is then dropped rather than stored, and the constraint goes with it.
        auto leaving = markerLeavingRow(tag.marker);
        if (leaving != m_rows.end()) {
            Symbol leavingSymbol = leaving->first;
            std::unique_ptr<Row> row = std::move(leaving->second);
            m_rows.erase(leaving);
            row->solveFor(leavingSymbol, tag.marker);
            substitute(tag.marker, *row);
        }
    }
    // With its error cost gone, the remaining constraints may have a better optimum.
    optimize(*m_objective);
    return SolverResult::Ok;
}

bool Solver::hasEditVariable(const Variable& variable) const
{
    return m_edits.contains(variable.identity());
}

SolverResult Solver::addEditVariable(const Variable& variable, double priority)
{
    if (hasEditVariable(variable))
        return SolverResult::DuplicateConstraint;
    // Starts as variable == 0, matching the 0 stored in EditInfo. The priority is capped below
    // required because suggestValue works through the two error symbols, and a required equality
    // gets a dummy instead.
    Constraint constraint(Expression(variable), Relation::Equal, std::min(priority, priority::required - 1));
    auto result = addConstraint(constraint);
    if (result != SolverResult::Ok)
        return result;
    m_edits.emplace(variable.identity(), EditInfo { variable, constraint, m_constraints.at(constraint.identity()).tag, 0 });
    return SolverResult::Ok;
}

SolverResult Solver::removeEditVariable(const Variable& variable)
{
    auto found = m_edits.find(variable.identity());
    if (found == m_edits.end())
        return SolverResult::UnknownEditVariable;
    // Copied because erasing the entry destroys the constraint it holds.
    Constraint constraint = found->second.constraint;
    m_edits.erase(found);
    return removeConstraint(constraint);
}

SolverResult Solver::suggestValue(const Variable& variable, double value)
{
    auto found = m_edits.find(variable.identity());
    if (found == m_edits.end())
        return SolverResult::UnknownEditVariable;
    EditInfo& info = found->second;
    // Changes constants instead of adding a constraint anew. For a value going from 10 to 14,
    // delta is 4: a basic marker's row drops by 4, a basic other symbol's row rises by 4.
    double delta = value - info.constant;
    info.constant = value;

    if (auto it = m_rows.find(info.tag.marker); it != m_rows.end()) {
        if (it->second->add(-delta) < 0)
            m_infeasible.push_back(it->first);
        dualOptimize();
        return SolverResult::Ok;
    }
    if (auto it = m_rows.find(info.tag.other); it != m_rows.end()) {
        if (it->second->add(delta) < 0)
            m_infeasible.push_back(it->first);
        dualOptimize();
        return SolverResult::Ok;
    }
    // With neither error symbol basic, rows containing the marker shift by delta times its
    // coefficient: x = 10 + plus - minus becomes x = 14 + plus - minus. Coefficients and objective
    // weights stay as they were, so repairing negative rows with the dual method is enough.
    for (auto& [symbol, row] : m_rows) {
        double coefficient = row->coefficientFor(info.tag.marker);
        if (coefficient != 0 && row->add(delta * coefficient) < 0 && symbol.type != Symbol::Type::External)
            m_infeasible.push_back(symbol);
    }
    dualOptimize();
    return SolverResult::Ok;
}

void Solver::updateVariables()
{
    for (auto& [identity, info] : m_variables) {
        auto it = m_rows.find(info.symbol);
        // Symbols outside the basis are zero, so a basic variable equals its row's constant: x =
        // 30 - s reads 30. A variable without a row reads 0.
        info.variable.setValue(it == m_rows.end() ? 0.0 : it->second->constant());
    }
}

std::unique_ptr<Solver::Row> Solver::createRow(const Constraint& constraint, Tag& tag)
{
    const Expression& expression = constraint.expression();
    auto row = std::make_unique<Row>(expression.constant());

    for (auto& term : expression.terms()) {
        if (nearZero(term.coefficient))
            continue;
        Symbol symbol = symbolFor(term.variable);
        // Basic symbols are expanded through their rows, so the new row is written in symbols
        // outside the basis alone.
        if (auto basic = m_rows.find(symbol); basic != m_rows.end())
            row->insert(*basic->second, term.coefficient);
        else
            row->insert(symbol, term.coefficient);
    }

    Weight weight(constraint.priority(), 1.0);
    switch (constraint.relation()) {
    case Relation::LessThanOrEqual:
    case Relation::GreaterThanOrEqual: {
        // The slack turns an inequality into an equation: x - 10 <= 0 becomes x - 10 + s = 0 with
        // s not negative. A >= takes the opposite sign.
        double coefficient = constraint.relation() == Relation::LessThanOrEqual ? 1.0 : -1.0;
        Symbol slack = makeSymbol(Symbol::Type::Slack);
        tag.marker = slack;
        row->insert(slack, coefficient);
        if (!constraint.isRequired()) {
            Symbol error = makeSymbol(Symbol::Type::Error);
            tag.other = error;
            // The error runs against the slack and lets the limit be passed at a price. In x - 10
            // + s - e = 0, an x of 13 needs e = 3, which costs 3 at this constraint's priority.
            row->insert(error, -coefficient);
            m_objective->insert(error, weight);
        }
        break;
    }
    case Relation::Equal:
        if (!constraint.isRequired()) {
            Symbol plus = makeSymbol(Symbol::Type::Error);
            Symbol minus = makeSymbol(Symbol::Type::Error);
            tag.marker = plus;
            tag.other = minus;
            // The pair measures distance on either side. For x == 50, an x of 53 gives plus = 3
            // and an x of 47 gives minus = 3, and both cost the same.
            row->insert(plus, -1.0);
            row->insert(minus, 1.0);
            m_objective->insert(plus, weight);
            m_objective->insert(minus, weight);
        } else {
            // A dummy is barred from entering the basis during optimization, so a required
            // equality cannot be loosened; it serves as the mark by which removeConstraint finds
            // the constraint's effects.
            Symbol dummy = makeSymbol(Symbol::Type::Dummy);
            tag.marker = dummy;
            row->insert(dummy);
        }
        break;
    }

    // chooseSubject counts on a constant that is not negative when it looks for a negative
    // coefficient.
    if (row->constant() < 0)
        row->reverseSign();
    return row;
}

Solver::Symbol Solver::chooseSubject(const Row& row, const Tag& tag) const
{
    // External symbols come first because they have no lower bound, so solving for one cannot
    // break a sign rule on itself.
    for (auto& [symbol, coefficient] : row.cells()) {
        if (symbol.type == Symbol::Type::External)
            return symbol;
    }
    // A new slack or error must not start below zero. From 0 = 5 - s, s is 5 and will do; from 0 =
    // 5 + s it would be -5, so the coefficient has to be negative. An invalid result sends
    // addConstraint to its dummy check or the artificial variable.
    auto pivotable = [](Symbol s) { return s.type == Symbol::Type::Slack || s.type == Symbol::Type::Error; };
    if (pivotable(tag.marker) && row.coefficientFor(tag.marker) < 0)
        return tag.marker;
    if (pivotable(tag.other) && row.coefficientFor(tag.other) < 0)
        return tag.other;
    return {};
}

bool Solver::allDummies(const Row& row)
{
    for (auto& [symbol, coefficient] : row.cells()) {
        if (symbol.type != Symbol::Type::Dummy)
            return false;
    }
    return true;
}

bool Solver::addWithArtificialVariable(const Row& row)
{
    // Phase one: the artificial symbol stands for the row's own value and is minimized. Reaching
    // zero means the row can hold together with the constraints already present.
    Symbol artificialSymbol = makeSymbol(Symbol::Type::Slack);
    m_rows[artificialSymbol] = std::make_unique<Row>(row);
    m_artificial = std::make_unique<Objective>();
    m_artificial->insert(row, Weight(0, 1.0));

    optimize(*m_artificial);
    bool success = m_artificial->constant().isZero();
    m_artificial.reset();

    // The artificial symbol can end up basic, at zero on success. It is then pivoted out so that
    // its column can be deleted; a row with no cells left is simply dropped.
    if (auto it = m_rows.find(artificialSymbol); it != m_rows.end()) {
        std::unique_ptr<Row> basic = std::move(it->second);
        m_rows.erase(it);
        if (basic->cells().empty())
            return success;
        Symbol entering = anyPivotableSymbol(*basic);
        if (!entering.valid())
            return false;
        basic->solveFor(artificialSymbol, entering);
        substitute(entering, *basic);
        m_rows[entering] = std::move(basic);
    }

    // Its column is wiped from the rows and the objective, so later pivots cannot bring the
    // artificial symbol back to a nonzero value.
    for (auto& [symbol, basicRow] : m_rows)
        basicRow->remove(artificialSymbol);
    m_objective->remove(artificialSymbol);
    return success;
}

void Solver::substitute(Symbol symbol, const Row& row)
{
    for (auto& [basic, basicRow] : m_rows) {
        basicRow->substitute(symbol, row);
        // A restricted symbol with a negative constant is queued for dualOptimize. External rows
        // are exempt, as coordinates may be negative.
        if (basic.type != Symbol::Type::External && basicRow->constant() < 0)
            m_infeasible.push_back(basic);
    }
    m_objective->substitute(symbol, row);
    // During phase one both objectives follow the pivots, so the real one is still correct when
    // the artificial one is discarded.
    if (m_artificial)
        m_artificial->substitute(symbol, row);
}

bool Solver::optimize(Objective& objective)
{
    // Bland-style choice (lowest symbol first) keeps degenerate pivots from cycling;
    // the bound guards against numerical trouble all the same.
    for (int iteration = 0; iteration < 100000; ++iteration) {
        // A negative weight means that raising this symbol from zero lowers the cost. The leaving
        // row is the one that limits the rise, and the two trade places until no such weight
        // remains.
        Symbol entering = enteringSymbol(objective);
        if (!entering.valid())
            return true;
        auto leaving = leavingRow(entering);
        if (leaving == m_rows.end())
            return false; // unbounded objective: cannot happen with error weights >= 0
        Symbol leavingSymbol = leaving->first;
        std::unique_ptr<Row> row = std::move(leaving->second);
        m_rows.erase(leaving);
        row->solveFor(leavingSymbol, entering);
        substitute(entering, *row);
        m_rows[entering] = std::move(row);
    }
    return false;
}

bool Solver::dualOptimize()
{
    while (!m_infeasible.empty()) {
        Symbol leavingSymbol = m_infeasible.back();
        m_infeasible.pop_back();
        auto it = m_rows.find(leavingSymbol);
        // Queue entries can be stale or repeated, since later pivots may have mended the row or
        // taken its symbol out of the basis.
        if (it == m_rows.end() || nearZero(it->second->constant()) || it->second->constant() >= 0)
            continue;
        Symbol entering = dualEnteringSymbol(*it->second);
        if (!entering.valid())
            return false;
        std::unique_ptr<Row> row = std::move(it->second);
        m_rows.erase(it);
        row->solveFor(leavingSymbol, entering);
        substitute(entering, *row);
        m_rows[entering] = std::move(row);
    }
    return true;
}

Solver::Symbol Solver::enteringSymbol(const Objective& objective)
{
    for (auto& [symbol, weight] : objective.cells()) {
        if (symbol.type != Symbol::Type::Dummy && weight.sign() < 0)
            return symbol;
    }
    return {};
}

Solver::Symbol Solver::dualEnteringSymbol(const Row& row) const
{
    Symbol entering;
    std::optional<Weight> ratio;
    for (auto& [symbol, coefficient] : row.cells()) {
        // Raising a symbol with a positive coefficient lifts the negative constant. The smallest
        // ratio keeps the objective's weights from turning negative: for e = -4 + 2a + b with
        // weights 6 and 5, the ratios are 3 and 5, so a enters. Choosing b would leave a with
        // weight 6 - 10 = -4.
        if (coefficient > 0 && symbol.type != Symbol::Type::Dummy) {
            Weight r = m_objective->coefficientFor(symbol).scaled(1.0 / coefficient);
            if (!ratio || r < *ratio) {
                ratio = r;
                entering = symbol;
            }
        }
    }
    return entering;
}

// Used to replace a basic artificial symbol; externals and dummies do not qualify.
Solver::Symbol Solver::anyPivotableSymbol(const Row& row) const
{
    for (auto& [symbol, coefficient] : row.cells()) {
        if (symbol.type == Symbol::Type::Slack || symbol.type == Symbol::Type::Error)
            return symbol;
    }
    return {};
}

std::map<Solver::Symbol, std::unique_ptr<Solver::Row>>::iterator Solver::leavingRow(Symbol entering)
{
    double ratio = std::numeric_limits<double>::max();
    auto found = m_rows.end();
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        if (it->first.type == Symbol::Type::External)
            continue;
        double coefficient = it->second->coefficientFor(entering);
        if (coefficient < 0) {
            // How far the entering symbol can rise before this row hits zero. A constant of 6 with
            // coefficient -2 allows 3, and 4 with -4 allows 1, so the second row leaves; taking
            // the first would push the second below zero. The end iterator means that nothing
            // limits the rise.
            double r = -it->second->constant() / coefficient;
            if (r < ratio) {
                ratio = r;
                found = it;
            }
        }
    }
    return found;
}

// Picks the row through which a removed constraint's marker enters the basis. Restricted rows with
// a negative coefficient are preferred, then those with a positive one, each by smallest ratio so
// that the other restricted rows stay at or above zero. An external row is the last resort, used
// when no restricted row holds the marker.
std::map<Solver::Symbol, std::unique_ptr<Solver::Row>>::iterator Solver::markerLeavingRow(Symbol marker)
{
    double negativeRatio = std::numeric_limits<double>::max();
    double positiveRatio = std::numeric_limits<double>::max();
    auto first = m_rows.end();
    auto second = m_rows.end();
    auto third = m_rows.end();
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        double coefficient = it->second->coefficientFor(marker);
        if (coefficient == 0)
            continue;
        if (it->first.type == Symbol::Type::External) {
            third = it;
        } else if (coefficient < 0) {
            double r = -it->second->constant() / coefficient;
            if (r < negativeRatio) {
                negativeRatio = r;
                first = it;
            }
        } else {
            double r = it->second->constant() / coefficient;
            if (r < positiveRatio) {
                positiveRatio = r;
                second = it;
            }
        }
    }
    if (first != m_rows.end())
        return first;
    if (second != m_rows.end())
        return second;
    return third;
}

void Solver::removeMarkerEffects(Symbol marker, double priority)
{
    // Cancels the weight createRow gave this error symbol. If the symbol is basic, the objective
    // holds its row's expression in its place, so that expression is what gets subtracted.
    Weight weight(priority, -1.0);
    if (auto it = m_rows.find(marker); it != m_rows.end())
        m_objective->insert(*it->second, weight);
    else
        m_objective->insert(marker, weight);
}

}
