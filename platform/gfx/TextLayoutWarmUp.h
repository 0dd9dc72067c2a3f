#pragma once

#include <functional>
#include <vector>

namespace gfx {

class Font;

// Warms text layout for the calling thread on a worker: the worker makes
// this thread's text layout context and matches, sorts and shapes the fonts
// `fonts` lists while this thread goes on. This thread's first text layout
// then takes that context, waiting for the worker if it is still at work.
// What is laid out and drawn is the same as without the warm-up; only the
// font look-ups are done already.
//
// Fontconfig's configuration and the font map file are loaded before the
// worker starts, on this thread; `fonts` is called on the worker and may name
// fonts the font map holds.
//
// Does nothing on a thread that has laid out text already or has a warm-up
// under way.
void warmUpTextLayout(std::function<std::vector<Font>()> fonts);

}
