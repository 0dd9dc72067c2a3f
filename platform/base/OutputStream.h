#pragma once

#include "platform/base/Error.h"
#include "platform/base/Value.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace base {

// Writes bytes to a file (replacing or appending) or to memory, as
// NSOutputStream does. The in-memory form's bytes are read with data().
class OutputStream {
public:
    static std::unique_ptr<OutputStream> toFile(const std::filesystem::path&, bool append = false);
    static std::unique_ptr<OutputStream> toMemory();
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    void open();
    void close();
    // Bytes written, -1 on error (see streamError()).
    ptrdiff_t write(const uint8_t* buffer, size_t length);
    ptrdiff_t write(const Data& data) { return write(data.data(), data.size()); }
    bool hasSpaceAvailable() const;
    const std::optional<Error>& streamError() const { return m_error; }
    // What an in-memory stream holds so far.
    const Data& data() const { return m_data; }

private:
    OutputStream() = default;

    std::filesystem::path m_path;
    std::FILE* m_file { nullptr };
    Data m_data;
    bool m_toMemory { false };
    bool m_append { false };
    std::optional<Error> m_error;
};

}
