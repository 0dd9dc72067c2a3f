#pragma once

// Exports: each side's exported picture is that side's own picture (its
// flat.png) on its own card colour, at the export's size; the back's QR code
// reads as the card's vCard (contact.vcf in its folder) unless a layer
// above it may hide it.

#include <filesystem>
#include <map>

namespace walk {

class Faults;

class ExportCheck {
public:
    explicit ExportCheck(Faults& faults)
        : m_faults(faults)
    {
    }

    // Checks each export file that appeared or changed since the last step.
    void afterStep();

private:
    void check(const std::filesystem::path& exported);

    Faults& m_faults;
    std::map<std::filesystem::path, std::filesystem::file_time_type> m_seen;
};

}
