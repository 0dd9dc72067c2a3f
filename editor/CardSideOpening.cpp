// EditorCardSide: the part itself and what its roles reach of it, deciding
// between a new drawing and a saved side when the editor starts, and the
// premade layout a card from the wizard is filled with.
#include "editor/EditorCardSide.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardLayerStack.h"

#include "editor/CardSideWork.h"
#include "editor/EditorAutosave.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/PictureLayers.h"
#include "editor/QVDrawingViewControllerDelegate.h"
#include "editor/paint/QVToolSettings.h"
#include "storage/AutosaveCopy.h"
#include "storage/CardQRCode.h"
#include "storage/QVDrawingLayer.h"
#include "storage/UnfinishedProject.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/UUID.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/View.h"

namespace ornivel {

EditorCardSide::EditorCardSide(const ScreenSurroundings& screen, CardSideParts parts, std::shared_ptr<CardSideWork> work)
    : m_screen(screen)
    , m_parts(std::move(parts))
    , m_work(std::move(work))
{
}

EditorCardSide::~EditorCardSide() = default;

CardSideRole::CardSideRole(EditorCardSide& side)
    : PartRole(side)
    , m_side(side)
    , m_screen(side.m_screen)
    , m_parts(side.m_parts)
    , m_state(side.m_state)
    , m_work(side.m_work)
{
}

CardLayerStack& CardSideRole::layerStack() const
{
    return m_side.layerStack();
}

// An empty drawing under a fresh project identifier.
void EditorCardSide::createNewDrawing()
{
    auto& drawingID = m_state.drawingID;
    drawingID = base::UUID().uuidString();
    m_state.isNewDrawing = true;
    // The card is empty: its first record is the only one and the active one.
    auto record = std::make_shared<QVDrawingLayer>();
    auto& records = layerStack().layers;
    layerStack().changeActiveLayer(0, [&] { records.insert(records.begin(), record); });
    m_layerViews.giveNewRecordItsView(record);
    layerStack().endLabelEditing();
    auto& defaults = base::UserDefaults::standard();
    defaults.setString(drawingID, "autosaveNameString");
    defaults.synchronize();
}

// The saved side of the project, loaded into the views.
void EditorCardSide::openExistingDrawing()
{
    auto const& drawingID = m_state.drawingID;
    if (autosavecopy::restoreBeforeOpening(drawingID, m_state.isFrontCardProject))
        base::log("The autosave copy of " + drawingID + " was put back before opening it");
    m_loading.readSavedSide();
    auto& defaults = base::UserDefaults::standard();
    defaults.setString(drawingID, "autosaveNameString");
    // The wizard's new card until it finishes: start-up removes it if the app ends first.
    if (m_state.isNewProject)
        unfinishedproject::mark(drawingID);
    defaults.synchronize();
    // Once the side is in the views (it is read in the background):
    m_work->whenIdle([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self)
            return;
        // The labels take their places 0.1 s after loading; the text layers become tappable well after.
        base::DispatchQueue::main().asyncAfter(2.0, [weak] {
            if (auto self = weak.lock())
                self->layerStack().attachLayerTapRecognizers();
        });
        // A new card takes the colour chosen in the wizard over the stored one.
        if (auto main = self->m_parts.panels->layerContainerViewMain(); main && self->m_state.isNewProject) {
            auto opener = self->m_screen.opener();
            auto color = opener ? opener->projectBackgroundColor() : std::nullopt;
            main->setBackgroundColor(color.value_or(gfx::Color::clear()));
        }
        self->m_recovery.redrawMissingPreview();
        self->m_recovery.tellWhatOpeningLeftOut();
    });
}

void EditorCardSide::startProject()
{
    m_parts.autosave->resumeForOpening();
    if (!m_state.drawingID.empty()) {
        openExistingDrawing();
        return;
    }
    // A new drawing starts with black as its drawing colour.
    if (auto settings = m_screen.toolSettings())
        settings->primaryColor = gfx::Color::black();
    createNewDrawing();
}

PremadeLayout EditorCardSide::premadeLayout() const
{
    PremadeLayout l;
    static_cast<PremadeCardContent&>(l) = m_screen.premadeContent();
    auto const& qr = cardCode();
    l.qrTemplate = qr.qrTemplate;
    l.qrSize = qr.qrSize;
    l.qrCenter = qr.qrCenter;
    l.qrCodeString = qr.qrCodeText;
    return l;
}

const CardQRCode& EditorCardSide::cardCode() const
{
    return m_parts.qrPanel->qrCode();
}

void EditorCardSide::drawCodeInto(const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer) const
{
    m_parts.pictures->drawQRCodeImage(text, layer);
}

} // namespace ornivel
