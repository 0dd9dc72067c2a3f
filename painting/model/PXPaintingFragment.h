#pragma once

#include "painting/model/Forward.h"
#include "platform/gfx/Rect.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

namespace px {

class PXLayer;

// The pixels of one rectangle of a layer, kept so they can be put back: an
// undo step, its redo, or a removed layer's whole contents. Straight RGBA,
// rows from the rectangle's lowest y up. Soon after creation the pixels are
// compressed into a file of the process's private temporary folder and the
// copy in memory is dropped; the file goes with the fragment.
class PXPaintingFragment : public std::enable_shared_from_this<PXPaintingFragment> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    using Ptr = std::shared_ptr<PXPaintingFragment>;

    // Starts the background write and returns at once. No pixels (a failed
    // read) gives a fragment that writes nothing and changes nothing.
    static Ptr paintingFragmentWithData(std::optional<PXBytes> data, const gfx::Rect& bounds);
    PXPaintingFragment(Passkey, std::optional<PXBytes> data, const gfx::Rect& bounds);
    ~PXPaintingFragment();
    PXPaintingFragment(const PXPaintingFragment&) = delete;
    PXPaintingFragment& operator=(const PXPaintingFragment&) = delete;

    const gfx::Rect& bounds() const { return m_bounds; }
    // The pixels: from memory while held, else the file inflated; none when
    // there were none or the file cannot be read.
    std::optional<PXBytes> data() const;
    std::optional<std::filesystem::path> cachedFilename() const;
    void setCachedFilename(std::optional<std::filesystem::path>);
    size_t bytesUsed() const;

    // The layer's current pixels in the same rectangle.
    Ptr inverseFragment(PXLayer&) const;
    // Replaces the rectangle of the layer's texture with the pixels and marks
    // the layer changed. The painting's context is current.
    void applyInLayer(PXLayer&) const;

    // The next file path: "<counter>.data" in the private folder.
    static std::filesystem::path uniqueFilename();
    // The process's private folder for fragment files, made on first use
    // under the temporary directory and removed when the process exits.
    // Empty when it cannot be made: fragments then keep their pixels in memory.
    static const std::filesystem::path& temporaryFolder();
    // A new folder "PXPaintingFragment-XXXXXX" in the parent; empty on failure.
    static std::filesystem::path makePrivateFolder(const std::filesystem::path& parent);
    // Waits until every background write started so far is done (tests,
    // and callers that must know the files are written).
    static void waitForPendingWrites();

private:
    void writeInBackground();

    mutable std::mutex m_mutex;
    std::optional<PXBytes> m_data;
    std::optional<std::filesystem::path> m_cachedFilename;
    gfx::Rect m_bounds;
};

}
