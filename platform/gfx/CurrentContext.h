#pragma once

namespace gfx {

class Context;

// The stack of current drawing contexts, one per thread, as the platform
// keeps it: an ImageContext is current from its creation to its end.
// Drawing code that is handed no context asks currentContext(); it is null
// when nothing is being drawn.
Context* currentContext();

// One context on this thread's stack, for as long as the entry lives. It
// must end on the thread that made it. Entries may end out of order: the
// one that ends leaves the stack, and the rest keep their order.
//
// The entries are linked through themselves, so a thread's stack is one
// plain pointer: a thread that drew holds no memory of its own for it, and
// has nothing to free when it ends (worker threads live until the process
// exits).
class CurrentContextEntry {
public:
    explicit CurrentContextEntry(Context&);
    ~CurrentContextEntry();
    CurrentContextEntry(const CurrentContextEntry&) = delete;
    CurrentContextEntry& operator=(const CurrentContextEntry&) = delete;

private:
    friend Context* currentContext();

    Context& m_context;
    CurrentContextEntry* m_below { nullptr };
    CurrentContextEntry* m_above { nullptr };
};

}
