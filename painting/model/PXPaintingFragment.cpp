// A layer rectangle's pixels kept for undo, redo or a removed layer, soon written compressed to a private temporary file.
#include "painting/model/PXPaintingFragment.h"

#include "painting/model/PXDataAdditions.h"
#include "painting/model/PXLayer.h"
#include "platform/base/DispatchGroup.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace px {

namespace {

// The fragment files of this process live in a folder of their own: the
// temporary directory is shared with other processes (and with files left
// by earlier ones), and names from a counter that starts at 0 would collide
// there. The folder goes when the process exits.
// Without such a folder no fragment writes a file: the pixels stay in memory.
class PrivateFolder {
public:
    PrivateFolder()
        : m_path(PXPaintingFragment::makePrivateFolder(base::FileManager::defaultManager().temporaryDirectory()))
    {
    }
    ~PrivateFolder()
    {
        std::error_code error;
        if (m_path.filename().string().starts_with("PXPaintingFragment-"))
            std::filesystem::remove_all(m_path, error);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

base::DispatchGroup& pendingWrites()
{
    static base::DispatchGroup group;
    return group;
}

std::atomic<uint32_t> nameCounter { 0 };

std::optional<PXBytes> readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return PXBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool writeFileAtomically(const std::filesystem::path& path, const PXBytes& bytes)
{
    auto partial = path;
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}

std::filesystem::path PXPaintingFragment::makePrivateFolder(const std::filesystem::path& parent)
{
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    std::string pattern = (parent / "PXPaintingFragment-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data()))
        return made;
    return {};
}

const std::filesystem::path& PXPaintingFragment::temporaryFolder()
{
    static PrivateFolder folder;
    return folder.path();
}

std::filesystem::path PXPaintingFragment::uniqueFilename()
{
    uint32_t number = nameCounter.fetch_add(1);
    return temporaryFolder() / (std::to_string(number) + ".data");
}

void PXPaintingFragment::waitForPendingWrites()
{
    pendingWrites().wait();
}

PXPaintingFragment::Ptr PXPaintingFragment::paintingFragmentWithData(std::optional<PXBytes> data, const gfx::Rect& bounds)
{
    auto fragment = std::make_shared<PXPaintingFragment>(Passkey {}, std::move(data), bounds);
    fragment->writeInBackground();
    return fragment;
}

PXPaintingFragment::PXPaintingFragment(Passkey, std::optional<PXBytes> data, const gfx::Rect& bounds)
    : m_data(std::move(data))
    , m_bounds(bounds)
{
}

PXPaintingFragment::~PXPaintingFragment()
{
    if (m_cachedFilename) {
        std::error_code error;
        std::filesystem::remove(*m_cachedFilename, error);
    }
}

void PXPaintingFragment::writeInBackground()
{
    if (!m_data)
        return;
    // No private folder: the write fails and the pixels stay in memory, rather
    // than going to a shared folder under names other processes use too.
    if (temporaryFolder().empty())
        return;
    auto& group = pendingWrites();
    // The block keeps the fragment alive until its file is complete.
    base::DispatchQueue::global(base::QoS::Utility).async(group, [self = shared_from_this()] {
        auto path = uniqueFilename();
        // Only this block ever drops the pixels, so they can be read here
        // without a copy (or the lock) while others read them too.
        const PXBytes* pixels = nullptr;
        {
            std::lock_guard lock(self->m_mutex);
            pixels = self->m_data ? &*self->m_data : nullptr;
        }
        auto compressed = pixels ? compress(*pixels) : std::nullopt;
        if (!compressed || !writeFileAtomically(path, *compressed))
            return; // keep the pixels in memory; the file never appeared
        // Named only once written, so the fragment never removes a file it did not make.
        std::lock_guard lock(self->m_mutex);
        self->m_cachedFilename = path;
        self->m_data.reset();
    });
}

std::optional<PXBytes> PXPaintingFragment::data() const
{
    std::optional<std::filesystem::path> path;
    {
        std::lock_guard lock(m_mutex);
        if (m_data)
            return m_data;
        path = m_cachedFilename;
    }
    if (!path)
        return std::nullopt;
    auto compressed = readFile(*path);
    if (!compressed)
        return std::nullopt;
    return decompress(*compressed);
}

std::optional<std::filesystem::path> PXPaintingFragment::cachedFilename() const
{
    std::lock_guard lock(m_mutex);
    return m_cachedFilename;
}

void PXPaintingFragment::setCachedFilename(std::optional<std::filesystem::path> path)
{
    std::lock_guard lock(m_mutex);
    m_cachedFilename = std::move(path);
}

size_t PXPaintingFragment::bytesUsed() const
{
    auto bytes = data();
    return bytes ? bytes->size() : 0;
}

PXPaintingFragment::Ptr PXPaintingFragment::inverseFragment(PXLayer& layer) const
{
    return paintingFragmentWithData(layer.imageDataInRect(m_bounds), m_bounds);
}

void PXPaintingFragment::applyInLayer(PXLayer& layer) const
{
    auto pixels = data();
    int x = static_cast<int>(m_bounds.origin.x);
    int y = static_cast<int>(m_bounds.origin.y);
    int width = static_cast<int>(m_bounds.size.width);
    int height = static_cast<int>(m_bounds.size.height);
    if (!pixels || width <= 0 || height <= 0 || pixels->size() != static_cast<size_t>(width) * height * 4)
        return;
    glBindTexture(GL_TEXTURE_2D, layer.textureName());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels->data());
    layer.setIsSaved(0);
}

}
