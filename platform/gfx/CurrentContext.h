#pragma once

namespace gfx {

class Context;

// The stack of current drawing contexts, one per thread, as the platform
// keeps it: an ImageContext is current from its creation to its end, and
// the view layer pushes a view's context while the view draws. Drawing code
// that is handed no context asks currentContext(); it is null when nothing
// is being drawn.
Context* currentContext();
void pushContext(Context&);
// Removes the topmost entry of this context (contexts may end out of order).
void popContext(Context&);

}
