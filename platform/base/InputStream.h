#pragma once

#include "platform/base/Error.h"
#include "platform/base/Value.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace base {

// Reads bytes from a file or from memory, as NSInputStream does: open, read
// into a buffer until at end, an error when the file can't be read.
class InputStream {
public:
    static std::unique_ptr<InputStream> withFile(const std::filesystem::path&);
    static std::unique_ptr<InputStream> withData(Data);
    ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    void open();
    void close();
    // Bytes read, 0 at end, -1 on error (see streamError()).
    ptrdiff_t read(uint8_t* buffer, size_t maxLength);
    bool hasBytesAvailable() const;
    bool atEnd() const;
    const std::optional<Error>& streamError() const { return m_error; }

private:
    InputStream() = default;

    std::filesystem::path m_path;
    std::FILE* m_file { nullptr };
    Data m_data;
    size_t m_offset { 0 };
    bool m_fromMemory { false };
    bool m_atEnd { false };
    std::optional<Error> m_error;
};

}
