#pragma once

#include "platform/base/Forward.h"

#include <functional>
#include <memory>

namespace px {

// The serial queue and group a coder or decoder makes on first use, for bulk
// work (a layer's pixel decoding) that the reader waits for.
class PXWorkQueue {
public:
    PXWorkQueue();
    ~PXWorkQueue();
    PXWorkQueue(const PXWorkQueue&) = delete;
    PXWorkQueue& operator=(const PXWorkQueue&) = delete;

    void dispatch(std::function<void()>);
    // Returns at once when nothing was ever dispatched.
    void wait();

    static constexpr const char* kLabel = "com.ornivel.painting.queue.PXDictionaryDecoder";

private:
    std::shared_ptr<base::DispatchQueue> m_queue;
    std::unique_ptr<base::DispatchGroup> m_group;
};

}
