#pragma once

#include <string_view>

namespace ui {

// Whether the desktop names a program for URLs of `scheme`, as xdg-open would
// find it: the type "x-scheme-handler/<scheme>" is the default or an added
// association of an installed desktop entry in a mimeapps.list, or an entry
// lists it in its MimeType key. Entries are looked for in the applications
// folders of $XDG_DATA_HOME and $XDG_DATA_DIRS; hidden entries, entries a
// mimeapps.list removes from the type, and names that are no valid scheme
// never count. The folders are read on every call, so a program installed
// meanwhile is found.
bool desktopHasURLSchemeHandler(std::string_view scheme);

}
