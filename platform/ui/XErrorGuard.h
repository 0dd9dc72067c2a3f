#pragma once
// Keeps one harmless X error from ending the program. SDL wakes a window
// waiting for events from other threads by sending it a client message over
// a second connection; as the window closes, the X server may handle that
// send after the first connection destroyed the window, and Xlib's default
// answer to any error is to exit.

namespace ui {

// Installs, once per process and before SDL opens its display, an Xlib error
// handler that drops BadWindow for a sent event and hands every other error
// to the handler it replaced. Does nothing where libX11 cannot be loaded.
void ignoreEventsSentToClosedWindows();

}
