/*
 * Keeps callables in the order they were added and runs them inside main(); add them before it
 * starts, as it iterates the vector unlocked.
 */
#pragma once

#include "platform/base/Operation.h"

#include <functional>
#include <memory>
#include <vector>

namespace base {

// An operation that runs blocks, one after another.
class BlockOperation : public Operation {
public:
    static std::shared_ptr<BlockOperation> create(std::function<void()> block);
    void addExecutionBlock(std::function<void()> block);
    void main() override;

private:
    std::vector<std::function<void()>> m_blocks;
};

}
