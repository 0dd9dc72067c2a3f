#pragma once

// What a walk found wrong, each fault with its kind (the first words, which a
// shrunk walk must find again to count as the same failure) and its detail.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace walk {

struct Fault {
    std::string kind;
    std::string detail;
};

class Faults {
public:
    explicit Faults(std::filesystem::path out)
        : m_out(std::move(out))
    {
    }

    void add(std::string kind, std::string detail);
    // A fault met that is known and not mended yet: told at the end, the walk goes on.
    void addKnown(std::string description) { m_known.insert(std::move(description)); }
    const std::set<std::string>& known() const { return m_known; }
    bool any() const { return !m_faults.empty(); }
    const std::vector<Fault>& all() const { return m_faults; }
    // Where the walk keeps its pictures and lists.
    const std::filesystem::path& out() const { return m_out; }

private:
    std::filesystem::path m_out;
    std::vector<Fault> m_faults;
    std::set<std::string> m_known;
};

}
