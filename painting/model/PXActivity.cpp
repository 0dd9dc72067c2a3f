// One file transfer with its progress, as the engine's activity list shows it.
#include "painting/model/PXActivity.h"

#include "platform/base/Bundle.h"

#include <array>
#include <cstdio>
#include <filesystem>

namespace px {

namespace {

struct TypeText {
    const char* titleFormat;
    const char* name;
};

// Indexed by PXActivity::Type, so the order must follow that enum: 2 is Import and selects the
// third entry.
constexpr std::array<TypeText, 4> kTypes { {
    { "Downloading “%@”", "DOWNLOAD" },
    { "Uploading “%@”", "UPLOAD" },
    { "Importing “%@”", "IMPORT" },
    { "Exporting “%@”", "EXPORT" },
} };

// The type is a plain integer that callers can set freely, so values outside the table give null,
// and both users check for it.
const TypeText* textFor(int32_t type)
{
    return type >= 0 && size_t(type) < kTypes.size() ? &kTypes[size_t(type)] : nullptr;
}

}

std::shared_ptr<PXActivity> PXActivity::activityWithFilePath(std::string filePath, int32_t type)
{
    return std::make_shared<PXActivity>(std::move(filePath), type);
}

PXActivity::PXActivity(std::string filePath, int32_t type)
    : m_type(type)
    , m_filePath(std::move(filePath))
{
}

// Unknown types give an empty title. The name is the last path component: "/path/a.pennix" shows
// as "a.pennix".
std::string PXActivity::title() const
{
    auto text = textFor(m_type);
    if (!text)
        return {};
    std::string format = base::localized(text->titleFormat);
    std::string name = std::filesystem::path(m_filePath).filename().string();
    // The placeholder is searched for after localization, since a translation may move it. A
    // format without one is returned unchanged.
    if (auto at = format.find("%@"); at != std::string::npos)
        format.replace(at, 2, name);
    return format;
}

std::string PXActivity::description() const
{
    char head[64];
    std::snprintf(head, sizeof head, "<PXActivity: %p>", static_cast<const void*>(this));
    char percent[32];
    // Progress is a fraction, so 0.5 prints as "50%", rounded to whole percent.
    std::snprintf(percent, sizeof percent, "%.0f%%", double(m_progress) * 100);
    auto text = textFor(m_type);
    return std::string(head) + ": " + (text ? text->name : "") + "; " + m_filePath + "; " + percent;
}

}
