// The clipboard text fields and text views copy to and paste from, replaceable by the desktop's.
#include "platform/ui/Clipboard.h"

namespace ui {

namespace {

std::shared_ptr<Clipboard>& installed()
{
    static std::shared_ptr<Clipboard> clipboard = std::make_shared<Clipboard>();
    return clipboard;
}

}

Clipboard& Clipboard::current()
{
    return *installed();
}

void Clipboard::install(std::shared_ptr<Clipboard> clipboard)
{
    installed() = clipboard ? std::move(clipboard) : std::make_shared<Clipboard>();
}

}
