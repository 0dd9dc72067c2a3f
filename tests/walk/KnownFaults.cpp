#include "tests/walk/KnownFaults.h"

#include "app/QVDrawingsViewController.h"
#include "platform/kit/FloatingLabelTextField.h"
#include "platform/ui/Window.h"
#include "tests/walk/WalkApp.h"

namespace walk {

void allowKnownFaults(testsupport::ScreenChecker& checker, WalkApp& walk)
{
    using testsupport::ScreenFault;
    checker.allow({ ScreenFault::CoversCard, [&walk](const ui::View&) { return walk.cardMovedByPerson(); },
        "the person zoomed or panned the card, which may take it under the editor's controls" });
    checker.allowClass<kit::FloatingLabelTextField>(ScreenFault::TextCutOff,
        "a card-form field holding more text than it shows ends it with an ellipsis, even while it is typed into: the end "
        "being typed and the caret are not in view",
        true);
    checker.allow({ ScreenFault::OutsideWindow,
        [&walk](const ui::View& view) {
            auto home = walk.home();
            auto window = view.window();
            if (!home || !window || !view.isDescendant(*home->view()))
                return false;
            auto size = window->bounds().size;
            auto frame = view.convertRect(view.bounds(), nullptr);
            return size.width > size.height && frame.maxY() > size.height + 1;
        },
        "after a tablet turns wider than tall, pictures of the home screen keep the places and heights made for the "
        "upright window (a full-width picture 1112 high, the bottom decorations at y 1112) and reach below the window",
        true });
}

}
