// Reads bytes from a file or from memory in pieces.
#include "platform/base/InputStream.h"

#include <cerrno>
#include <cstring>

namespace base {

namespace {

// The message names only the last path component, not the folder; the errno value becomes the
// error code.
Error errorFor(const std::filesystem::path& path, int errnoValue)
{
    Dictionary info;
    info.set(Error::kLocalizedDescriptionKey, path.filename().string() + ": " + std::strerror(errnoValue));
    return Error(kPOSIXErrorDomain, errnoValue, std::move(info));
}

}

std::unique_ptr<InputStream> InputStream::withFile(const std::filesystem::path& path)
{
    auto stream = std::unique_ptr<InputStream>(new InputStream());
    stream->m_path = path;
    return stream;
}

std::unique_ptr<InputStream> InputStream::withData(Data data)
{
    auto stream = std::unique_ptr<InputStream>(new InputStream());
    stream->m_data = std::move(data);
    stream->m_fromMemory = true;
    return stream;
}

InputStream::~InputStream()
{
    close();
}

void InputStream::open()
{
    // A failed open is not tried again: the error stays for the life of the stream.
    if (m_fromMemory || m_file || m_error)
        return;
    m_file = std::fopen(m_path.c_str(), "rb");
    if (!m_file)
        m_error = errorFor(m_path, errno);
}

void InputStream::close()
{
    // Clearing the pointer lets the destructor call this again after an explicit close.
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

ptrdiff_t InputStream::read(uint8_t* buffer, size_t maxLength)
{
    if (m_error)
        return -1;
    if (m_fromMemory) {
        // The offset never passes the size, so the subtraction can't wrap. Ten bytes read four at
        // a time give 4, 4 and 2.
        size_t count = std::min(maxLength, m_data.size() - m_offset);
        std::memcpy(buffer, m_data.data() + m_offset, count);
        m_offset += count;
        m_atEnd = m_offset >= m_data.size();
        return static_cast<ptrdiff_t>(count);
    }
    // Reading a file stream before open() or after close() is an error that sticks, not an end of
    // data.
    if (!m_file) {
        m_error = errorFor(m_path, EBADF);
        return -1;
    }
    size_t count = std::fread(buffer, 1, maxLength, m_file);
    // A short count means either a failure or the end, and only ferror tells which. An 8-byte file
    // read by fours reports its end on the third read, which returns 0; memory reports it with the
    // last byte.
    if (count < maxLength) {
        if (std::ferror(m_file)) {
            m_error = errorFor(m_path, EIO);
            return -1;
        }
        m_atEnd = true;
    }
    return static_cast<ptrdiff_t>(count);
}

bool InputStream::hasBytesAvailable() const
{
    if (m_error || m_atEnd)
        return false;
    return m_fromMemory ? m_offset < m_data.size() : m_file != nullptr;
}

bool InputStream::atEnd() const
{
    return m_atEnd;
}

}
