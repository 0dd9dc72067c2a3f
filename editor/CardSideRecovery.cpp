// CardSideRecovery: what a side that opened damaged tells the person, and the
// flat preview drawn again for a side that opened without one.
#include "editor/CardSideRecovery.h"
#include "editor/EditorPanels.h"
#include "editor/CardSideParts.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardSideState.h"

#include "editor/CardSideCapture.h"
#include "editor/QVDrawingViewControllerDelegate.h"
#include "storage/CardSideReader.h"
#include "storage/CardSideStore.h"

#include "platform/base/Log.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ornivel {
namespace {

constexpr const char* kRebuiltTitle = "This side was rebuilt";
constexpr const char* kRebuiltText = "Its list of layers could not be read, so its layers were put back from their own files: "
                                     "pictures that fill the card at the bottom, texts on top. Check the order, then save to keep it; "
                                     "until you save, the side's files stay as they are.";
constexpr const char* kSkippedTitle = "Some parts of this side were left out";
constexpr const char* kSkippedText = "Their files stay as they are; saving the side keeps them.";

}

void CardSideRecovery::noteWhatOpeningLeftOut(const CardSideContents& contents)
{
    m_openingNotice.reset();
    std::string parts;
    for (auto& item : contents.skipped)
        parts += item + "\n";
    if (contents.recoveredFromLayerFiles)
        m_openingNotice = OpeningNotice { kRebuiltTitle, parts + kRebuiltText };
    else if (!contents.skipped.empty())
        m_openingNotice = OpeningNotice { kSkippedTitle, parts + kSkippedText };
    m_previewToRedraw = !contents.previewReadable && !contents.layers.empty();
}

void CardSideRecovery::tellWhatOpeningLeftOut()
{
    if (!m_openingNotice || m_shownNotice)
        return;
    // Said once the side is on screen: an editor held behind the mockup
    // keeps it for when it is shown.
    auto layers = m_parts.panels->layerContainerView();
    auto window = layers ? layers->window() : nullptr;
    if (!window || !layers->convertRect(layers->bounds(), nullptr).intersects(window->bounds()))
        return;
    base::log("Opened with a notice: " + m_openingNotice->title);
    m_shownNotice = kit::StyledAlertView::create();
    m_shownNotice->show(kit::StyledAlertStyle::Warning, m_openingNotice->title, m_openingNotice->text, "OK", 0);
}

void CardSideRecovery::redrawMissingPreview()
{
    if (!m_previewToRedraw)
        return;
    m_previewToRedraw = false;
    auto container = m_parts.panels->layerContainerView();
    if (!container)
        return;
    // As the flat preview is always drawn: without the card's colour.
    container->setBackgroundColor(gfx::Color::clear());
    cardsidestore::writeFlatImage(cardsidecapture::renderContainer(*container), m_state.drawingID, m_state.isFrontCardProject);
    base::log("The flat picture of the side was drawn again");
    if (auto opener = m_screen.opener())
        opener->updateMockupImage();
}

} // namespace ornivel
