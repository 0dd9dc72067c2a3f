// The undo, redo and zoom row: its place above the bottom menu or a panel,
// off the card, and the QR button's place between the card and the row.
#include "editor/EditorButtonRow.h"
#include "editor/EditorEffects.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/PenPicker.h"
#include "editor/ScreenSurroundings.h"

#include "editor/shared/EditorDevice.h"
#include "platform/base/DispatchQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace ornivel {
namespace {

constexpr double kQRMargin = 4;

// The box around `buttons` in `root`'s points; null without one.
gfx::Rect boxAround(const std::vector<std::shared_ptr<ui::Button>>& buttons, const ui::View& root)
{
    auto frame = gfx::Rect::null();
    for (auto const& button : buttons)
        frame = frame.unionWith(button->superview()->convertRect(button->frame(), &root));
    return frame;
}

// Where `view`'s frame lies in `root`'s points once its centre is `centre`.
gfx::Rect frameWithCentre(const ui::View& view, gfx::Point centre, const ui::View& root)
{
    auto now = view.center();
    return view.superview()->convertRect(view.frame().offsetBy(centre.x - now.x, centre.y - now.y), &root);
}

// Half the QR symbol's plate on screen: kQRPlateSide of the button's 50 points, scaled.
double qrSymbolHalf(const ui::Button& qrButton)
{
    return qrButton.frame().height() * kQRPlateSide / 50.0 / 2;
}

struct Place {
    std::shared_ptr<ui::View> view;
    gfx::Point centre;
};

// Moves the views to their centres together. Inside an animation they slide
// there, unless the way from where they stand to where they go passes over
// `card`: they then show up at the new place, fading in, rather than sweep
// across the card in front of the person's design.
void moveClearOfCard(const std::vector<Place>& places, const gfx::Rect& card, const ui::View& root)
{
    auto from = gfx::Rect::null();
    auto to = gfx::Rect::null();
    for (auto const& [view, centre] : places) {
        if (!view->superview())
            continue;
        from = from.unionWith(view->superview()->convertRect(view->frame(), &root));
        to = to.unionWith(frameWithCentre(*view, centre, root));
    }
    bool crosses = from != to && !card.isNull() && from.unionWith(to).intersects(card);
    for (auto const& [view, centre] : places) {
        if (!crosses || !view->superview()) {
            view->setCenter(centre);
            continue;
        }
        ui::View::performWithoutAnimation([&view, centre] {
            view->setCenter(centre);
            view->setAlpha(0);
        });
        view->setAlpha(1);
    }
}

}

EditorButtonRow::EditorButtonRow(const ScreenSurroundings& screen, Parts parts)
    : m_screen(screen)
    , m_parts(parts)
{
}

std::shared_ptr<ui::View> EditorButtonRow::cardView() const
{
    return m_parts.panels->layerContainerViewMain();
}

std::shared_ptr<ui::View> EditorButtonRow::bottomMenu() const
{
    return m_parts.panels->bottomMenuView();
}

std::shared_ptr<ui::Button> EditorButtonRow::qrPanelButton() const
{
    return m_parts.qrPanel->qrButton();
}

std::vector<std::shared_ptr<ui::Button>> EditorButtonRow::topBarButtons() const
{
    return { m_parts.panels->saveTabButton(), m_parts.effects->efxButton(), m_parts.tools->eraserButton() };
}

double EditorButtonRow::coveredTop() const
{
    return m_parts.tools->penPicker().penPickerReach();
}

void EditorButtonRow::fitCardAbove(double bottomInset, double topInset)
{
    m_parts.zoom->scheduleZoomToFit(bottomInset, topInset);
    // The fit starts 0.1 s from now and gives the card its frame at once.
    base::afterDelayWhileAlive(weak_from_this(), 0.15, [](EditorButtonRow& row) { row.keepQRButtonClearOfCard(); });
}

void EditorButtonRow::setButtons(const std::shared_ptr<ui::Button>& undo, const std::shared_ptr<ui::Button>& redo,
    const std::shared_ptr<ui::Button>& zoomMinus, const std::shared_ptr<ui::Button>& zoomPlus)
{
    m_undoButton = undo;
    m_redoButton = redo;
    m_zoomMinusButton = zoomMinus;
    m_zoomPlusButton = zoomPlus;
}

std::vector<std::shared_ptr<ui::Button>> EditorButtonRow::shownButtons() const
{
    std::vector<std::shared_ptr<ui::Button>> row;
    for (auto& weak : { m_undoButton, m_redoButton, m_zoomMinusButton, m_zoomPlusButton }) {
        if (auto button = weak.lock(); button && button->superview())
            row.push_back(button);
    }
    return row;
}

// The lowest edge of the top bar's buttons in `root`'s points.
double EditorButtonRow::topBarBottom(const ui::View& root) const
{
    double bottom = 0;
    for (auto const& button : topBarButtons()) {
        if (button && button->superview() && !button->isHidden())
            bottom = std::max(bottom, button->superview()->convertRect(button->frame(), &root).maxY());
    }
    return bottom;
}

void EditorButtonRow::layoutUndoRedoButtons(double raisedBy)
{
    auto menu = bottomMenu();
    if (!menu)
        return;
    double floor = menu->frame().origin.y - raisedBy;
    placeRow(floor - m_parts.textBar->height() + editor::undoRowOffset(), floor);
}

void EditorButtonRow::placeRow(double y, double floor, std::optional<gfx::Point> qrAt)
{
    auto undo = m_undoButton.lock();
    auto redo = m_redoButton.lock();
    auto minus = m_zoomMinusButton.lock();
    auto plus = m_zoomPlusButton.lock();
    auto root = m_screen.controller.view();
    if (!root || !undo || !redo)
        return;
    // Every centre is worked out before any is set: a view given two places
    // in one animation would start its slide from the first.
    m_floor = floor;
    // The screen's own middle: its centre is in its superview's points, far
    // off while the screen waits beside the window to slide in.
    double centerX = root->bounds().midX();
    std::vector<Place> row;
    gfx::Point undoAt { centerX - undo->frame().width() / 1.5, y + undo->frame().height() * 0.125 };
    gfx::Point redoAt { centerX + redo->frame().width() / 1.5, undoAt.y };
    row.push_back({ undo, undoAt });
    row.push_back({ redo, redoAt });
    if (minus)
        row.push_back({ minus, { undoAt.x - minus->frame().width() * 1.4, y } });
    if (plus)
        row.push_back({ plus, { redoAt.x + plus->frame().width() * 1.4, y } });

    auto card = cardView();
    auto cardFrame = card && card->superview() ? card->convertRect(card->bounds(), root.get()) : gfx::Rect::null();
    auto box = gfx::Rect::null();
    for (auto const& [view, centre] : row) {
        if (view->superview())
            box = box.unionWith(frameWithCentre(*view, centre, *root));
    }
    // A screen wider than tall: the card is fitted above the row rather
    // than the row moved off the card (there is no room beside it).
    auto screen = root->frame().size;
    // A card fitted anew above a panel (or back from there) has its new
    // frame at once: the row and the QR button are placed off that one.
    if (screen.width <= screen.height && !cardFrame.isNull() && followPanelUnderRow(floor, box)) {
        placeRow(y, floor, qrAt);
        return;
    }
    bool refitting = false;
    if (screen.width > screen.height && !box.isNull()) {
        FitAbove wanted { screen, std::max(0.0, screen.height - box.minY()), coveredTop() };
        refitting = m_fittedAbove != wanted;
        m_fittedAbove = wanted;
    } else {
        m_fittedAbove.reset();
        if (!cardFrame.isNull()) {
            double dy = shiftOffCard(box, cardFrame, floor, *root);
            for (auto& place : row)
                place.centre.y += dy;
            box = box.offsetBy(0, dy);
        }
    }
    moveClearOfCard(row, cardFrame, *root);

    auto qrButton = qrPanelButton();
    if (refitting) {
        // The QR button finds its place once the card has its new frame.
        if (qrButton && qrAt)
            qrButton->setCenter({ qrAt->x, qrButton->center().y });
        fitCardAbove(m_fittedAbove->bottomInset, m_fittedAbove->topInset);
        return;
    }
    if (!qrButton)
        return;
    if (qrAt)
        m_qrHomeX.reset();
    auto proposed = qrAt.value_or(qrButton->center());
    if (cardFrame.isNull() || !qrButton->superview()) {
        qrButton->setCenter(proposed);
        return;
    }
    moveClearOfCard({ { qrButton, qrCentreClearOfCard(proposed, box, cardFrame, *qrButton) } }, cardFrame, *root);
}

// An upright screen: a panel (with its swatch strip) whose top lies over the
// card's lower part has the card fitted above it; once that panel closes or
// gets lower, the card goes back.
bool EditorButtonRow::followPanelUnderRow(double floor, const gfx::Rect& row)
{
    if (row.isNull())
        return false;
    auto& lifted = cardAbovePanel(PanelRoom::MovedIfItFits);
    if (lifted && floor > lifted->panelTop + 0.5) {
        putCardBackFromAbovePanel(PanelRoom::MovedIfItFits);
        return true;
    }
    if (lifted && std::abs(floor - lifted->panelTop) <= 0.5)
        return false;
    return fitCardAbovePanel(floor, PanelRoom::MovedIfItFits, row.height());
}

bool EditorButtonRow::fitCardAbovePanel(double panelTop, PanelRoom room)
{
    auto root = m_screen.controller.view();
    auto row = root ? boxAround(shownButtons(), *root) : gfx::Rect::null();
    return fitCardAbovePanel(panelTop, room, row.isNull() ? 0 : row.height());
}

bool EditorButtonRow::fitCardAbovePanel(double panelTop, PanelRoom room, double rowHeight)
{
    auto root = m_screen.controller.view();
    auto card = cardView();
    auto& lifted = cardAbovePanel(room);
    bool shrinks = room == PanelRoom::ShrunkWhileTyping;
    // A keyboard's second rise finds the card already out of its way.
    if (shrinks && lifted)
        return false;
    if (!root || !card || !card->superview())
        return false;
    auto cardFrame = card->convertRect(card->bounds(), root.get());
    auto place = m_parts.zoom->cardPlace();
    if (panelTop >= cardFrame.maxY() - 0.5 || !place)
        return false;
    double top = topBarBottom(*root);
    if (!shrinks) {
        // Centred in the room above the panel (as the fit places it), the
        // card must leave the top bar free above it and room for the row
        // below it; one the person enlarged is left alone.
        double margin = (panelTop - cardFrame.height()) / 2;
        if (cardFrame.minY() >= panelTop || margin < std::max(top, rowHeight))
            return false;
    }
    if (!lifted) {
        CardAbovePanel before { panelTop, *place, place->zoomScale, {} };
        if (shrinks) {
            auto buttons = shownButtons();
            if (auto qrButton = qrPanelButton(); qrButton && qrButton->superview())
                buttons.push_back(qrButton);
            for (auto const& button : buttons)
                before.buttons.push_back({ button, button->center(), button->isHidden() });
        }
        lifted = std::move(before);
    }
    lifted->panelTop = panelTop;
    double bottomInset = root->frame().height() - panelTop;
    ui::View::performWithoutAnimation([&] {
        for (auto const& [weak, centre, hidden] : lifted->buttons) {
            if (auto button = weak.lock())
                button->setHidden(true);
        }
        // The zoom's limits, closed, hold the person's zoom: the card is only moved.
        if (shrinks)
            m_parts.zoom->openZoomLimits();
        m_parts.zoom->zoomCardToFit(bottomInset, shrinks ? top : 0);
        if (shrinks)
            m_parts.zoom->closeZoomLimits();
    });
    if (auto fitted = m_parts.zoom->cardPlace())
        lifted->fittedScale = fitted->zoomScale;
    return true;
}

void EditorButtonRow::putCardBackFromAbovePanel(PanelRoom room)
{
    auto& lifted = cardAbovePanel(room);
    if (!lifted)
        return;
    auto record = std::move(*lifted);
    lifted.reset();
    auto now = m_parts.zoom->cardPlace();
    bool asFitted = now && std::abs(now->zoomScale - record.fittedScale) < 1e-9;
    ui::View::performWithoutAnimation([&] {
        if (asFitted)
            m_parts.zoom->putCard(record.before);
        else
            m_parts.zoom->zoomCardToFit(0);
        for (auto const& [weak, centre, hidden] : record.buttons) {
            if (auto button = weak.lock()) {
                button->setCenter(centre);
                button->setHidden(hidden);
            }
        }
    });
}

// Also keeps the symbol off the undo and zoom row: it goes into the gap
// between the card and the row, or above the card when that gap is narrow.
void EditorButtonRow::keepQRButtonClearOfCard()
{
    auto card = cardView();
    auto qrButton = qrPanelButton();
    auto root = m_screen.controller.view();
    if (!qrButton || !card || !card->superview() || !root)
        return;
    auto cardFrame = card->convertRect(card->bounds(), root.get());
    auto row = shownButtons();
    auto box = boxAround(row, *root);
    // A card fitted taller than before can reach down onto the row, which
    // was placed off the card's earlier frame: the row goes off it again.
    if (m_floor) {
        if (double dy = shiftOffCard(box, cardFrame, *m_floor, *root); dy != 0) {
            std::vector<Place> places;
            for (auto const& button : row)
                places.push_back({ button, { button->center().x, button->center().y + dy } });
            moveClearOfCard(places, cardFrame, *root);
            box = box.offsetBy(0, dy);
        }
    }
    auto centre = qrCentreClearOfCard(qrButton->center(), box, cardFrame, *qrButton);
    moveClearOfCard({ { qrButton, centre } }, cardFrame, *root);
}

gfx::Point EditorButtonRow::qrCentreClearOfCard(gfx::Point proposed, const gfx::Rect& row, const gfx::Rect& cardFrame,
    const ui::Button& qrButton)
{
    if (m_qrHomeX)
        proposed.x = *m_qrHomeX;
    m_qrHomeX.reset();
    double symbolHalf = qrSymbolHalf(qrButton);
    double rowTop = row.isNull() ? std::numeric_limits<double>::infinity() : row.minY();
    // A row moved above the card has the symbol above it, below the top
    // bar; where the bar leaves no room for it there, beside the row.
    if (!row.isNull() && row.maxY() <= cardFrame.minY()) {
        double aboveRow = row.minY() - symbolHalf - 2 * kQRMargin;
        auto root = m_screen.controller.view();
        if (!root || aboveRow - symbolHalf >= topBarBottom(*root))
            return { proposed.x, aboveRow };
        return besideRow(proposed.x, row, symbolHalf, *root).value_or(gfx::Point { proposed.x, aboveRow });
    }
    double top = proposed.y - symbolHalf;
    double bottom = proposed.y + symbolHalf;
    // Where the bars put it is kept while it lies between the card and the row.
    bool belowCard = top > cardFrame.maxY();
    bool aboveRow = bottom < rowTop;
    if (belowCard && aboveRow)
        return proposed;
    // In the gap between the card and the row when the symbol fits there
    // with a margin, else just above the card.
    constexpr double margin = kQRMargin;
    double y = cardFrame.minY() - symbolHalf - 2 * margin;
    if (std::isinf(rowTop))
        return { proposed.x, cardFrame.maxY() + symbolHalf + 2 * margin };
    if (rowTop - cardFrame.maxY() >= 2 * (symbolHalf + margin))
        return { proposed.x, (cardFrame.maxY() + rowTop) / 2 };
    // Above the card it would lie on the top bar (a short phone with the text
    // tools or the pen picker open, which brings Save down): it goes beside
    // the row when there is room there, so Save takes its taps.
    auto root = m_screen.controller.view();
    if (root && y - symbolHalf < topBarBottom(*root) + margin)
        return besideRow(proposed.x, row, symbolHalf, *root).value_or(gfx::Point { proposed.x, y });
    return { proposed.x, y };
}

std::optional<gfx::Point> EditorButtonRow::besideRow(double homeX, const gfx::Rect& row, double symbolHalf, const ui::View& root)
{
    double right = row.maxX() + 2 * kQRMargin + symbolHalf;
    double left = row.minX() - 2 * kQRMargin - symbolHalf;
    std::optional<double> x;
    if (right + symbolHalf <= root.bounds().width())
        x = right;
    else if (left - symbolHalf >= 0)
        x = left;
    if (!x)
        return std::nullopt;
    m_qrHomeX = homeX;
    return gfx::Point { *x, row.midY() };
}

// The card stays where it is (a click that chose a label must find it again
// under the pointer); the row goes off it instead: into the room between the
// card and `floor` (the top of what the row stands over) when it fits there,
// else into the room between the top bar and the card.
double EditorButtonRow::shiftOffCard(const gfx::Rect& row, const gfx::Rect& cardFrame, double floor, const ui::View& root) const
{
    if (row.isNull() || !row.intersects(cardFrame))
        return 0;
    double needed = row.height() + 2 * kQRMargin;
    if (floor - cardFrame.maxY() >= needed)
        return (cardFrame.maxY() + floor - row.height()) / 2 - row.minY();
    if (cardFrame.minY() - topBarBottom(root) >= needed)
        return cardFrame.minY() - kQRMargin - row.height() - row.minY();
    return 0;
}

} // namespace ornivel
