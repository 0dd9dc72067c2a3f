// Reads the visual format language of constraints.
#include "platform/ui/layout/VisualFormat.h"

#include "platform/ui/View.h"

#include <cctype>
#include <charconv>

namespace ui {

namespace {

// Turns a layout string such as "|-[a(>=50)]-[b]|" into layout constraints in one pass from left
// to right. VisualFormat::parse strips white space and hands the rest to a Parser, whose methods
// share m_position and move it on as they accept text. Sizes are added while a view is read,
// spacings once both neighbours are known, and alignments last. A fault throws a ParseError, which
// run() turns into the result's error, so a caller gets the whole set of constraints or none.
struct Predicate {
    LayoutRelation relation { LayoutRelation::Equal };
    double constant { 0 };
    std::shared_ptr<View> view; // a size predicate may name another view
    LayoutPriority priority { LayoutPriorityLevel::required };
};

// A gap between two neighbours of the format: none (flush), standard, or predicates.
struct Connection {
    // Set for a bare "-". When it is false and there are no predicates, the neighbours touch.
    bool standard { false };
    std::vector<Predicate> predicates;
};

struct ParseError {
    std::string message;
};

class Parser {
public:
    // The text and both maps are held by reference, so they must outlive the parser.
    Parser(std::string_view text, const std::map<std::string, double>& metrics,
        const std::map<std::string, std::shared_ptr<View>>& views)
        : m_text(text)
        , m_metrics(metrics)
        , m_views(views)
    {
    }

    // Meant for one call per parser: the position is not rewound and the constraints are moved
    // out.
    VisualFormat::Result run(LayoutFormatOptions options)
    {
        try {
            parseFormat(options);
        } catch (const ParseError& error) {
            // Constraints gathered before the fault are dropped. The position counts from 0 in the
            // text without white space, which is why that same text is quoted.
            return { {}, error.message + " at position " + std::to_string(m_position) + " of \"" + std::string(m_text) + "\"" };
        }
        return { std::move(m_constraints), std::nullopt };
    }

private:
    void parseFormat(LayoutFormatOptions options)
    {
        bool vertical = false;
        // Without a prefix the format is horizontal, so "H:" is accepted and changes nothing.
        if (consume("V:"))
            vertical = true;
        else
            consume("H:");
        m_leading = vertical ? LayoutAttribute::Top : LayoutAttribute::Leading;
        m_trailing = vertical ? LayoutAttribute::Bottom : LayoutAttribute::Trailing;
        m_size = vertical ? LayoutAttribute::Height : LayoutAttribute::Width;

        bool leadingSuperview = consume("|");
        std::optional<Connection> leadingConnection;
        if (leadingSuperview)
            leadingConnection = parseConnection();

        std::vector<std::shared_ptr<View>> items;
        // Holds the connection read just before the next view. It is empty only when the format
        // does not start with "|", and then the first view does not look at it.
        std::optional<Connection> pending = leadingConnection;
        while (true) {
            if (!peek('['))
                throw ParseError { "expected a view" };
            auto view = parseView();
            if (items.empty()) {
                if (leadingSuperview)
                    addSpacing(superviewOf(view), view, *pending, Edge::SuperviewLeading);
            } else {
                addSpacing(items.back(), view, *pending, Edge::Siblings);
            }
            items.push_back(view);
            pending = parseConnection();
            if (!peek('['))
                break;
        }
        // The loop ends with the connection after the last view still pending. "[a]-|" uses it up
        // here, "[a]" leaves a flush one that means nothing, and "[a]-" or "[a]-8-" is an error
        // because the gap leads nowhere.
        if (consume("|")) {
            addSpacing(items.back(), superviewOf(items.back()), *pending, Edge::SuperviewTrailing);
        } else if (pending->standard || !pending->predicates.empty()) {
            throw ParseError { "a connection must end at a view or the superview" };
        }
        if (!atEnd())
            throw ParseError { "unexpected text after the format" };

        // Left until the end because it needs the full list of views.
        addAlignment(items, options, vertical);
    }

    std::shared_ptr<View> parseView()
    {
        expect('[');
        std::string name = parseName();
        auto found = m_views.find(name);
        // A name mapped to a null view counts as missing, so later code can use the view without
        // checking.
        if (found == m_views.end() || !found->second)
            throw ParseError { "\"" + name + "\" is not a key in the views dictionary" };
        auto view = found->second;
        if (consume("(")) {
            // Each predicate becomes its own constraint: "[a(>=50,<=100)]" adds two on the size of
            // a.
            for (auto& predicate : parsePredicateList(true))
                addSize(view, predicate);
        }
        expect(']');
        return view;
    }

    Connection parseConnection()
    {
        Connection connection;
        if (!consume("-"))
            return connection; // flush
        // A "-" directly before a view, a "|" or the end is the standard space. Anything else must
        // be a size closed by a second "-", as in "-8-".
        if (peek('[') || peek('|') || atEnd()) {
            connection.standard = true;
            return connection;
        }
        if (consume("("))
            connection.predicates = parsePredicateList(false);
        else
            connection.predicates.push_back(Predicate { LayoutRelation::Equal, parseConstant() });
        expect('-');
        return connection;
    }

    // After the opening parenthesis: predicates up to and including ")".
    std::vector<Predicate> parsePredicateList(bool allowViews)
    {
        // The list holds at least one predicate, so "()" fails in parseConstant. A predicate
        // without a relation means equal, and one without "@" is required.
        std::vector<Predicate> predicates;
        do {
            Predicate predicate;
            if (consume("=="))
                predicate.relation = LayoutRelation::Equal;
            else if (consume(">="))
                predicate.relation = LayoutRelation::GreaterThanOrEqual;
            else if (consume("<="))
                predicate.relation = LayoutRelation::LessThanOrEqual;
            if (allowViews && startsName()) {
                // Only size predicates may name a view, as in "[a(b)]" for equal sizes. The name
                // is peeked at first, so that parseConstant can still read it when it is a metric.
                std::string name = peekName();
                // A metric wins over a view of the same name. A name found in neither is reported
                // as a missing metric.
                if (!m_metrics.contains(name) && m_views.contains(name)) {
                    parseName();
                    predicate.view = m_views.at(name);
                } else {
                    predicate.constant = parseConstant();
                }
            } else {
                predicate.constant = parseConstant();
            }
            if (consume("@"))
                predicate.priority = static_cast<LayoutPriority>(parseConstant());
            if (predicate.priority <= 0 || predicate.priority > LayoutPriorityLevel::required)
                throw ParseError { "a priority must be between 1 and 1000" };
            predicates.push_back(predicate);
        } while (consume(","));
        expect(')');
        return predicates;
    }

    // Reads a metric name or a number with an optional sign, for both constants and priorities.
    double parseConstant()
    {
        if (startsName()) {
            std::string name = parseName();
            auto found = m_metrics.find(name);
            if (found == m_metrics.end())
                throw ParseError { "\"" + name + "\" is not a key in the metrics dictionary" };
            return found->second;
        }
        size_t start = m_position;
        if (m_position < m_text.size() && (m_text[m_position] == '-' || m_text[m_position] == '+'))
            ++m_position;
        while (m_position < m_text.size() && (std::isdigit(static_cast<unsigned char>(m_text[m_position])) || m_text[m_position] == '.'))
            ++m_position;
        double value = 0;
        auto text = m_text.substr(start, m_position - start);
        // std::from_chars takes a leading minus but not a plus, so "+5" is parsed as "5".
        if (text.starts_with('+'))
            text.remove_prefix(1);
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole run must be one number: "1.2.3" stops after "1.2" and is refused. The position
        // goes back to the start so the message points at the number.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            m_position = start;
            throw ParseError { "expected a number or a metric name" };
        }
        return value;
    }

    void addSize(const std::shared_ptr<View>& view, const Predicate& predicate)
    {
        // A named view gives a size equal to, at least or at most that view's size along the same
        // axis. Otherwise the constant stands alone, with no second item.
        auto constraint = predicate.view
            ? LayoutConstraint::create(view, m_size, predicate.relation, predicate.view, m_size, 1, 0)
            : LayoutConstraint::create(view, m_size, predicate.relation, nullptr, LayoutAttribute::NotAnAttribute, 1, predicate.constant);
        constraint->setPriority(predicate.priority);
        m_constraints.push_back(constraint);
    }

    // `later`'s leading edge relates to `earlier`'s trailing edge; the superview's
    // own edges stand in when one side is "|".
    enum class Edge { Siblings, SuperviewLeading, SuperviewTrailing };
    void addSpacing(const std::shared_ptr<View>& earlier, const std::shared_ptr<View>& later, const Connection& connection,
        Edge edge)
    {
        bool toSuperview = edge != Edge::Siblings;
        // At a superview both edges are on the same side, leading to leading or trailing to
        // trailing. Between siblings a trailing edge meets a leading one.
        LayoutAttribute earlierEdge = edge == Edge::SuperviewLeading ? m_leading : m_trailing;
        LayoutAttribute laterEdge = edge == Edge::SuperviewTrailing ? m_trailing : m_leading;

        std::vector<Predicate> predicates = connection.predicates;
        // A flush or standard gap carries no predicates, so one is made here: 0, 8 between
        // siblings or 20 at a superview.
        if (predicates.empty())
            predicates.push_back(Predicate { LayoutRelation::Equal,
                connection.standard ? (toSuperview ? VisualFormat::superviewSpacing : VisualFormat::siblingSpacing) : 0 });
        for (auto& predicate : predicates) {
            // The later item comes first, so constants and relations read as the size of the gap.
            // "|-[a]-8-[b]-|" gives a.leading = superview.leading + 20, b.leading = a.trailing + 8
            // and superview.trailing = b.trailing + 20.
            auto constraint = LayoutConstraint::create(later, laterEdge, predicate.relation, earlier, earlierEdge, 1, predicate.constant);
            constraint->setPriority(predicate.priority);
            m_constraints.push_back(constraint);
        }
    }

    void addAlignment(const std::vector<std::shared_ptr<View>>& items, LayoutFormatOptions options, bool vertical)
    {
        struct Option {
            LayoutFormatOptions option;
            LayoutAttribute attribute;
            bool forVertical; // the option aligns across a vertical format
        };
        static constexpr Option table[] = {
            { LayoutFormatOptions::AlignAllLeft, LayoutAttribute::Left, true },
            { LayoutFormatOptions::AlignAllRight, LayoutAttribute::Right, true },
            { LayoutFormatOptions::AlignAllLeading, LayoutAttribute::Leading, true },
            { LayoutFormatOptions::AlignAllTrailing, LayoutAttribute::Trailing, true },
            { LayoutFormatOptions::AlignAllCenterX, LayoutAttribute::CenterX, true },
            { LayoutFormatOptions::AlignAllTop, LayoutAttribute::Top, false },
            { LayoutFormatOptions::AlignAllBottom, LayoutAttribute::Bottom, false },
            { LayoutFormatOptions::AlignAllCenterY, LayoutAttribute::CenterY, false },
        };
        for (auto& entry : table) {
            if (!hasOption(options, entry.option))
                continue;
            // Views in a row can share a top edge but not a left one, so an option along the
            // format's own direction is refused.
            if (entry.forVertical != vertical)
                throw ParseError { "an alignment option must be across the format's direction" };
            // Each view is tied to the one before it, so n views give n - 1 constraints and a
            // single view gives none.
            for (size_t i = 1; i < items.size(); ++i)
                m_constraints.push_back(LayoutConstraint::create(items[i], entry.attribute, LayoutRelation::Equal, items[i - 1], entry.attribute));
        }
    }

    std::shared_ptr<View> superviewOf(const std::shared_ptr<View>& view)
    {
        auto superview = view->superview();
        if (!superview)
            throw ParseError { "\"|\" needs the view to have a superview" };
        return superview;
    }

    bool atEnd() const { return m_position >= m_text.size(); }
    bool peek(char c) const { return !atEnd() && m_text[m_position] == c; }
    // Moves the position only on a full match, so callers can try one token after another.
    bool consume(std::string_view token)
    {
        if (m_text.substr(m_position).starts_with(token)) {
            m_position += token.size();
            return true;
        }
        return false;
    }
    void expect(char c)
    {
        if (!peek(c))
            throw ParseError { std::string("expected '") + c + "'" };
        ++m_position;
    }
    bool startsName() const
    {
        return !atEnd() && (std::isalpha(static_cast<unsigned char>(m_text[m_position])) || m_text[m_position] == '_');
    }
    // Gives an empty string if no name character is next. Digits are accepted even in first place,
    // so callers check startsName() first.
    std::string peekName() const
    {
        size_t end = m_position;
        while (end < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[end])) || m_text[end] == '_'))
            ++end;
        return std::string(m_text.substr(m_position, end - m_position));
    }
    std::string parseName()
    {
        if (!startsName())
            throw ParseError { "expected a name" };
        std::string name = peekName();
        m_position += name.size();
        return name;
    }

    std::string_view m_text;
    size_t m_position { 0 };
    const std::map<std::string, double>& m_metrics;
    const std::map<std::string, std::shared_ptr<View>>& m_views;
    LayoutAttribute m_leading {};
    LayoutAttribute m_trailing {};
    LayoutAttribute m_size {};
    LayoutConstraints m_constraints;
};

}

VisualFormat::Result VisualFormat::parse(std::string_view format, LayoutFormatOptions options,
    const std::map<std::string, double>& metrics, const std::map<std::string, std::shared_ptr<View>>& views)
{
    // White space is dropped everywhere, even inside names, so a key containing a space cannot be
    // matched. The string lives until run() returns, as the parser only views it.
    std::string compact;
    for (char c : format) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            compact.push_back(c);
    }
    return Parser(compact, metrics, views).run(options);
}

}
