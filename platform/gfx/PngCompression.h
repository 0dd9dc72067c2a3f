#pragma once

namespace gfx {

// How hard a PNG encoding works on its size.
enum class PngCompression {
    // One libdeflate stream: what the app's own files (layer pictures,
    // autosave copies, previews) use, written often and read back by the app.
    Fast,
    // Also deflated with zlib as libpng does at its defaults, on another
    // thread, keeping the smaller stream: a file never larger than Cairo's
    // (libpng's) writer makes, for pictures a person takes away (card
    // exports, saved and shared pictures). Pictures over 8 MB of rows stay Fast.
    NeverLargerThanLibpng,
};

}
