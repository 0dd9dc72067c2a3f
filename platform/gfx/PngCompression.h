#pragma once

namespace gfx {

// How hard a PNG encoding works on its size.
enum class PngCompression {
    // libdeflate alone, in pieces on several threads: what the app's own
    // files (layer pictures, autosave copies, previews) use, written often
    // and read back by the app.
    Fast,
    // Each piece also deflated with zlib, searching a little harder than
    // libpng at its defaults, keeping the smaller: a file never larger than
    // Cairo's (libpng's) writer makes, nor than Fast, for pictures a person
    // takes away (card exports, saved and shared pictures). Pictures over
    // 8 MB of rows stay Fast.
    NeverLargerThanLibpng,
};

}
