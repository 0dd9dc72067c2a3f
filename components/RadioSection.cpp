// A settings section of options that act as radio buttons.
#include "components/RadioSection.h"

namespace ornivel {

// Keeps a list of options and moves the selection among them when one is toggled, reporting the
// positions to redraw. The options are the section's only row storage: rows() and setRows()
// convert to and from them. Each option holds its own selected state, so the section searches for
// the current choice instead of remembering an index.
std::shared_ptr<RadioSection> RadioSection::create(std::optional<std::string> title,
    std::vector<std::shared_ptr<OptionSelectable>> options, std::optional<std::string> footer)
{
    struct Made : RadioSection {
        Made(std::optional<std::string> t, std::vector<std::shared_ptr<OptionSelectable>> o, std::optional<std::string> f)
            : RadioSection(std::move(t), std::move(o), std::move(f)) { }
    };
    return std::make_shared<Made>(std::move(title), std::move(options), std::move(footer));
}

// The base gets an empty row list because rows() is overridden to read m_options.
RadioSection::RadioSection(std::optional<std::string> title, std::vector<std::shared_ptr<OptionSelectable>> options,
    std::optional<std::string> footer)
    : components::Section(std::move(title), {}, std::move(footer))
    , m_options(std::move(options))
{
}

void RadioSection::setAlwaysSelectsOneOption(bool always)
{
    m_alwaysSelectsOneOption = always;
    // This goes through setSelected(), so an OptionRow chosen here also queues its action.
    if (always && !m_options.empty() && !indexOfSelectedOption())
        m_options.front()->setSelected(true);
}

std::optional<int> RadioSection::indexOfSelectedOption() const
{
    for (size_t i = 0; i < m_options.size(); ++i)
        if (m_options[i]->isSelected())
            return static_cast<int>(i);
    return std::nullopt;
}

std::shared_ptr<OptionSelectable> RadioSection::selectedOption() const
{
    auto index = indexOfSelectedOption();
    return index ? m_options[static_cast<size_t>(*index)] : nullptr;
}

std::set<int> RadioSection::toggle(const std::shared_ptr<OptionSelectable>& option)
{
    std::set<int> changed;
    if (option->isSelected()) {
        // The empty set tells the caller that nothing changed: the one required option was tapped
        // again.
        if (m_alwaysSelectsOneOption)
            return changed;
        // Options are matched by pointer, so two with equal titles stay distinct.
        for (size_t i = 0; i < m_options.size(); ++i)
            if (m_options[i] == option) {
                changed.insert(static_cast<int>(i));
                break;
            }
        option->setSelected(false);
        return changed;
    }
    // With options 0, 1 and 2 and 1 selected, toggling 2 deselects 1 first, then selects 2 and
    // returns {1, 2}.
    for (size_t i = 0; i < m_options.size(); ++i) {
        if (m_options[i] == option) {
            changed.insert(static_cast<int>(i));
        } else if (m_options[i]->isSelected()) {
            changed.insert(static_cast<int>(i));
            m_options[i]->setSelected(false);
        }
    }
    option->setSelected(true);
    return changed;
}

std::vector<std::shared_ptr<components::Row>> RadioSection::rows() const
{
    return { m_options.begin(), m_options.end() };
}

void RadioSection::setRows(std::vector<std::shared_ptr<components::Row>> rows)
{
    std::vector<std::shared_ptr<OptionSelectable>> options;
    for (auto& row : rows) {
        auto option = std::dynamic_pointer_cast<OptionSelectable>(row);
        // Returning before m_options is touched keeps the old list whole when a single row does
        // not fit.
        if (!option)
            return;
        options.push_back(std::move(option));
    }
    m_options = std::move(options);
}

} // namespace ornivel
