// Transactions grouping layer changes, with a completion when their animations stop.
#include "platform/ui/Transaction.h"

#include "platform/base/RunLoop.h"

#include <memory>
#include <vector>

namespace ui {

namespace {

// Counts the running animations of a transaction so that its completion runs once they have
// stopped. begin pushes a Group on a stack, and setCompletionBlock and animationAdded act on the
// innermost one. The callbacks from animationAdded share ownership of their Group, so it lives on
// after commit has popped it. The completion needs both the commit and a count of zero.
struct Group {
    int pending { 0 };
    bool committed { false };
    std::function<void()> completion;

    void finishIfDone()
    {
        if (!committed || pending > 0 || !completion)
            return;
        // Cleared before the call, so that a stop arriving during the callback cannot run it
        // twice.
        auto callback = std::move(completion);
        completion = nullptr;
        callback();
    }
};

// Open transactions, innermost last; only alive between begin and commit.
std::vector<std::shared_ptr<Group>>& open()
{
    static std::vector<std::shared_ptr<Group>> stack;
    return stack;
}

}

void Transaction::begin()
{
    open().push_back(std::make_shared<Group>());
}

void Transaction::commit()
{
    if (open().empty())
        return;
    auto group = open().back();
    open().pop_back();
    group->committed = true;
    if (group->pending == 0 && group->completion) {
        auto callback = std::move(group->completion);
        group->completion = nullptr;
        // Posted rather than called, so the code after commit runs first in this turn.
        base::RunLoop::main().post(std::move(callback));
    }
}

void Transaction::setCompletionBlock(std::function<void()> completion)
{
    if (!open().empty())
        open().back()->completion = std::move(completion);
}

std::function<void(bool)> Transaction::animationAdded()
{
    if (open().empty())
        return nullptr;
    auto group = open().back();
    ++group->pending;
    return [group](bool) {
        --group->pending;
        group->finishIfDone();
    };
}

}
