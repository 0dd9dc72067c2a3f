#pragma once

#include "components/OptionSelectable.h"
#include "components/Section.h"

#include <set>

// A section of options that behave as radio buttons under toggle(). It is
// made from options only; there is no way to make one from arbitrary rows.
namespace ornivel {

class RadioSection : public components::Section {
public:
    static std::shared_ptr<RadioSection> create(std::optional<std::string> title,
        std::vector<std::shared_ptr<OptionSelectable>> options, std::optional<std::string> footer = {});

    bool alwaysSelectsOneOption() const { return m_alwaysSelectsOneOption; }
    // True selects the first option when none is selected.
    void setAlwaysSelectsOneOption(bool);
    const std::vector<std::shared_ptr<OptionSelectable>>& options() const { return m_options; }
    void setOptions(std::vector<std::shared_ptr<OptionSelectable>> options) { m_options = std::move(options); }

    std::optional<int> indexOfSelectedOption() const;
    std::shared_ptr<OptionSelectable> selectedOption() const;
    // Selects the option and deselects the others (or deselects it when it was
    // selected and one need not stay selected); returns the positions that changed.
    std::set<int> toggle(const std::shared_ptr<OptionSelectable>&);

    // The options, as rows. Writing rows that are not all options is ignored.
    std::vector<std::shared_ptr<components::Row>> rows() const override;
    void setRows(std::vector<std::shared_ptr<components::Row>>) override;

protected:
    RadioSection(std::optional<std::string> title, std::vector<std::shared_ptr<OptionSelectable>> options, std::optional<std::string> footer);

private:
    bool m_alwaysSelectsOneOption { false };
    std::vector<std::shared_ptr<OptionSelectable>> m_options;
};

} // namespace ornivel
