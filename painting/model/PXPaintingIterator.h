#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace px {

class PXDocument;

// Opens named paintings one after another, hands each open document to
// `block` on the main queue and closes it before the next; calls `completed`
// after the last. An open that fails ends the walk without `completed`.
class PXPaintingIterator : public std::enable_shared_from_this<PXPaintingIterator> {
public:
    std::vector<std::string> paintings;
    uint64_t index { 0 };
    std::function<void(const std::shared_ptr<PXDocument>&)> block;
    std::function<void(const std::vector<std::string>&)> completed;

    void processNext();
};

}
