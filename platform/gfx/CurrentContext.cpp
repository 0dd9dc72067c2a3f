// Each thread's stack of current drawing contexts.
#include "platform/gfx/CurrentContext.h"

#include <algorithm>
#include <vector>

namespace gfx {

namespace {

// Per thread, so drawing on a background queue never sees the main
// thread's contexts. Empty whenever no drawing is in progress, so tests
// need no reset.
std::vector<Context*>& stack()
{
    thread_local std::vector<Context*> contexts;
    return contexts;
}

}

Context* currentContext()
{
    auto& contexts = stack();
    return contexts.empty() ? nullptr : contexts.back();
}

void pushContext(Context& context)
{
    stack().push_back(&context);
}

void popContext(Context& context)
{
    auto& contexts = stack();
    auto it = std::find(contexts.rbegin(), contexts.rend(), &context);
    if (it != contexts.rend())
        contexts.erase(std::next(it).base());
}

}
