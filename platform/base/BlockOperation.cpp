// An operation that runs its blocks one after another.
#include "platform/base/BlockOperation.h"

namespace base {

// Makes an operation that already holds one block; an empty block leaves it with none.
std::shared_ptr<BlockOperation> BlockOperation::create(std::function<void()> block)
{
    auto operation = std::make_shared<BlockOperation>();
    operation->addExecutionBlock(std::move(block));
    return operation;
}

void BlockOperation::addExecutionBlock(std::function<void()> block)
{
    // An empty std::function would throw when main() called it, so it is dropped here.
    if (block)
        m_blocks.push_back(std::move(block));
}

void BlockOperation::main()
{
    for (auto& block : m_blocks) {
        // Asked before each block: cancelling skips the blocks not yet begun but lets a running
        // one finish.
        if (isCancelled())
            return;
        block();
    }
}

}
