// Writes bytes to a file or to memory in pieces.
#include "platform/base/OutputStream.h"

#include <cerrno>
#include <cstring>

namespace base {

namespace {

// Sends bytes to a stdio file or to a growing buffer in memory, as the factory used decides. A
// file stream must be opened before write(), while a memory stream takes bytes at once and open()
// does nothing to it. The first error stays in m_error and makes every later write fail.
Error errorFor(const std::filesystem::path& path, int errnoValue)
{
    Dictionary info;
    info.set(Error::kLocalizedDescriptionKey, path.filename().string() + ": " + std::strerror(errnoValue));
    return Error(kPOSIXErrorDomain, errnoValue, std::move(info));
}

}

std::unique_ptr<OutputStream> OutputStream::toFile(const std::filesystem::path& path, bool append)
{
    auto stream = std::unique_ptr<OutputStream>(new OutputStream());
    stream->m_path = path;
    stream->m_append = append;
    return stream;
}

std::unique_ptr<OutputStream> OutputStream::toMemory()
{
    auto stream = std::unique_ptr<OutputStream>(new OutputStream());
    stream->m_toMemory = true;
    return stream;
}

OutputStream::~OutputStream()
{
    close();
}

void OutputStream::open()
{
    // Opening an open stream again must do nothing: "wb" would empty the file.
    if (m_toMemory || m_file || m_error)
        return;
    m_file = std::fopen(m_path.c_str(), m_append ? "ab" : "wb");
    if (!m_file)
        m_error = errorFor(m_path, errno);
}

void OutputStream::close()
{
    if (m_file) {
        // fclose writes out what stdio still buffers, so a failed write may show up only here.
        if (std::fclose(m_file) != 0 && !m_error)
            m_error = errorFor(m_path, errno);
        m_file = nullptr;
    }
}

ptrdiff_t OutputStream::write(const uint8_t* buffer, size_t length)
{
    if (m_error)
        return -1;
    if (m_toMemory) {
        m_data.insert(m_data.end(), buffer, buffer + length);
        return static_cast<ptrdiff_t>(length);
    }
    if (!m_file) {
        m_error = errorFor(m_path, EBADF);
        return -1;
    }
    size_t written = std::fwrite(buffer, 1, length, m_file);
    if (written < length) {
        // EIO stands in when errno is 0, so the error does not carry the code for success.
        m_error = errorFor(m_path, errno ? errno : EIO);
        return -1;
    }
    return static_cast<ptrdiff_t>(written);
}

bool OutputStream::hasSpaceAvailable() const
{
    return !m_error && (m_toMemory || m_file);
}

}
