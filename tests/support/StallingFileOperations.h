#pragma once

#include "storage/StorageFileOperations.h"

#include <future>
#include <utility>

using namespace ornivel;

// Card storage's file operations on a slow disk: the first file written
// reaches it, then the writer stalls until let go, as a save half way
// through when something else touches the same folder.
class StallingFileOperations : public StorageFileOperations {
public:
    explicit StallingFileOperations(std::shared_future<void> letGo)
        : m_letGo(std::move(letGo))
    {
    }
    base::Result<void> write(const base::Data& data, const Path& path) override
    {
        auto written = StorageFileOperations::write(data, path);
        if (std::exchange(m_first, false))
            m_letGo.wait();
        return written;
    }

private:
    std::shared_future<void> m_letGo;
    bool m_first { true };
};
