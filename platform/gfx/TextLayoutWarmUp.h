#pragma once

#include <functional>
#include <vector>

namespace gfx {

class Font;

// Warms text layout for the calling thread on a worker: the worker makes
// this thread's text layout context and matches, sorts and shapes the fonts
// `fonts` names (called on the worker, so resolving them through the font
// map happens there too) while this thread goes on. This thread's first text
// layout then takes that context, waiting for the worker if it is still at
// work. What is laid out and drawn is the same as without the warm-up; only
// the font look-ups are done already.
//
// Does nothing on a thread that has laid out text already or has a warm-up
// under way.
void warmUpTextLayout(std::function<std::vector<Font>()> fonts);

}
