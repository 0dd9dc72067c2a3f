// Each thread's stack of current drawing contexts.
#include "platform/gfx/CurrentContext.h"

namespace gfx {

namespace {

// Per thread, so drawing on a background queue never sees the main
// thread's contexts. Null whenever no drawing is in progress, so tests
// need no reset.
thread_local CurrentContextEntry* t_top = nullptr;

}

Context* currentContext()
{
    return t_top ? &t_top->m_context : nullptr;
}

CurrentContextEntry::CurrentContextEntry(Context& context)
    : m_context(context)
    , m_below(t_top)
{
    if (m_below)
        m_below->m_above = this;
    t_top = this;
}

CurrentContextEntry::~CurrentContextEntry()
{
    if (m_above)
        m_above->m_below = m_below;
    else
        t_top = m_below;
    if (m_below)
        m_below->m_above = m_above;
}

}
