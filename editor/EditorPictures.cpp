// The editor's small services around pictures: colours from hex text and the
// share sheet for a picture.
#include "editor/EditorPictures.h"

#include "editor/shared/EditorDevice.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Scanner.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/sys/ActivityViewController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace ornivel {
namespace editorpictures {

// Turns hex colour text into a colour, and hands a picture to the system share sheet. hexColor
// gets its value from hexValue, so both read a text the same way. shareImage stands apart and
// returns once the sheet is presented; the rest happens later, in the sheet's completion handler
// and then in a delayed call on the main queue.
uint32_t hexValue(const std::string& hex)
{
    base::Scanner scanner(hex, "#");
    return scanner.scanHexInt().value_or(0);
}

gfx::Color hexColor(const std::string& hex, double alpha)
{
    uint32_t value = hexValue(hex);
    // "A4A3A1" gives the bytes 164, 163 and 161, so about 0.643, 0.639 and 0.631. Bits above 23
    // are masked away.
    return gfx::Color::rgb(((value >> 16) & 255) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0, alpha);
}

void shareImage(const gfx::Image& picture, ui::ViewController& presenter, const std::shared_ptr<ui::View>& anchor,
    std::function<void()> afterExported)
{
    auto sheet = sys::ActivityViewController::create({ sys::ActivityItem::withImage(picture) });
    if (editor::isPad()) {
        auto& popover = sheet->popoverPresentation();
        popover.sourceView = anchor;
        popover.permittedArrowDirections = ui::PopoverArrowDirection::Up;
        // The source is a single point: an anchor of 200 by 400 gives (100, 100). Without an
        // anchor no rect is set.
        if (anchor)
            popover.sourceRect = { anchor->frame().width() / 2, anchor->frame().height() / 4, 1, 1 };
    }
    sheet->completionWithItemsHandler = [afterExported = std::move(afterExported)](std::optional<sys::ActivityType>,
                                            bool completed, std::optional<base::Error>) {
        // A cancelled share shows no message and doesn't run afterExported.
        if (!completed)
            return;
        auto& overlay = kit::StatusOverlay::shared();
        overlay.setMinimumDismissTimeInterval(0);
        overlay.showSuccess("Image Exported");
        base::DispatchQueue::main().asyncAfter(1.0, [afterExported] {
            if (afterExported)
                afterExported();
        });
    };
    presenter.present(sheet, true);
}

}

} // namespace ornivel
