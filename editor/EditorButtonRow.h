#pragma once

// The undo, redo and zoom row above the bottom menu, and where the QR
// button stands beside the card. The row is placed over what stands below
// it (the bottom menu, or a panel that lifts it) and moved off the card
// when it would cover it; the QR symbol is kept between the card and the
// row. Neither slides across the card on its way: a move that would pass
// over it shows them at their new place, fading in. It calls the parts it
// reads by type and reaches the screen that owns it only through its
// `ScreenSurroundings`.

#include "editor/EditorZoom.h"
#include "editor/HeldPart.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Size.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ui {
class Button;
class View;
}

// The dark round plate the white QR symbol stands on (white alone vanishes
// on the light work area and on light cards), inside the button's 50 points.
namespace ornivel {

inline constexpr double kQRPlateSide = 28;

class EditorEffects;
class EditorPaintTools;
class EditorPanels;
class EditorQRPanel;
class EditorTextToolBar;
class EditorZoom;
struct ScreenSurroundings;

class EditorButtonRow : public std::enable_shared_from_this<EditorButtonRow> {
public:
    // The parts the row reads, asked at each use: the panels (the card's
    // outer container, which the row and the QR symbol keep off, the bottom
    // menu and the save tab), the text tool bar (its height above the bottom
    // menu), the QR panel (its button), the effects and the paint tools (the
    // top bar's other buttons, which a row moved above the card stays below,
    // and the open pen picker, which a card fitted above the row stays
    // below) and the zoom (which fits the card).
    struct Parts {
        HeldPart<EditorPanels> panels;
        HeldPart<EditorTextToolBar> textBar;
        HeldPart<EditorQRPanel> qrPanel;
        HeldPart<EditorEffects> effects;
        HeldPart<EditorPaintTools> tools;
        HeldPart<EditorZoom> zoom;
    };

    // `screen` is the editor screen's own; it outlives the part.
    EditorButtonRow(const ScreenSurroundings& screen, Parts parts);

    // The row's buttons, which the scene (or a test) makes and the view tree owns.
    void setButtons(const std::shared_ptr<ui::Button>& undo, const std::shared_ptr<ui::Button>& redo,
        const std::shared_ptr<ui::Button>& zoomMinus, const std::shared_ptr<ui::Button>& zoomPlus);
    std::shared_ptr<ui::Button> undoButton() const { return m_undoButton.lock(); }
    std::shared_ptr<ui::Button> redoButton() const { return m_redoButton.lock(); }
    std::shared_ptr<ui::Button> zoomMinusButton() const { return m_zoomMinusButton.lock(); }
    std::shared_ptr<ui::Button> zoomPlusButton() const { return m_zoomPlusButton.lock(); }

    // Places the row above the bottom menu, `raisedBy` points higher over a panel.
    void layoutUndoRedoButtons(double raisedBy);
    // Places the row with the zoom buttons' centres on `y` (undo and redo a
    // little lower) over what stands from `floor` down (a panel's top, or the
    // bottom menu's): a row that would lie on the card goes off it. The QR
    // button is proposed `qrAt` when given, then kept clear of the card. On a
    // screen wider than tall the card is fitted again above the row whenever
    // the row's top, the screen's size or the panel dropped from the top changed
    // (a panel or the pen picker opened or closed, a turn); on an upright one,
    // when an open panel reaches over the card (see `PanelRoom`).
    void placeRow(double y, double floor, std::optional<gfx::Point> qrAt = std::nullopt);
    // The next placing of the row fits the card above it again, whatever it
    // was fitted to before (the card was fitted by other means meanwhile).
    void forgetCardFit() { m_fittedAbove.reset(); }
    // After the card was fitted: moves the row off the card when the card
    // now reaches it, and the QR button just below the card when its symbol
    // would lie over the card's edge (white on a white card, it would vanish).
    void keepQRButtonClearOfCard();
    // How the card makes room for a panel risen from the bottom over its
    // lower part. `MovedIfItFits`: a panel the row stands over (the text tools
    // with their swatch strip on a short phone); the card, as the person
    // zoomed it, is centred in the room above the panel when it fits there
    // with the top bar free above it and room for the row below it, else
    // left alone. `ShrunkWhileTyping`: the colour panel on its hexadecimal
    // keyboard, whose overlay takes every tap meanwhile; the card is fitted,
    // as small as it must be, between the top bar and the panel, so that it
    // stays in sight, and the row and the QR button, of no use meanwhile,
    // step out of its way.
    enum class PanelRoom { MovedIfItFits, ShrunkWhileTyping };
    // Fits the card above the panel whose top is `panelTop` at once (not
    // through an animation of the zoom, which would start from the scroll
    // view's corner and pass under the QR button); whether it moved. A card
    // already fitted above a panel of the same kind keeps the place it is to
    // go back to.
    bool fitCardAbovePanel(double panelTop, PanelRoom);
    // The panel went: the card goes back where it stood, and the buttons as
    // they were. A card whose zoom changed meanwhile (the person zoomed, a
    // turn fitted it anew) keeps it and is centred in the whole room instead.
    void putCardBackFromAbovePanel(PanelRoom);

private:
    // The row's buttons on screen, and the box around them in `root`'s points (null without one).
    std::vector<std::shared_ptr<ui::Button>> shownButtons() const;
    double topBarBottom(const ui::View& root) const;
    // The card's room follows the panel the row stands over, `floor` being
    // its top: fitted above it, or back once it closes or gets lower; whether
    // the card moved.
    bool followPanelUnderRow(double floor, const gfx::Rect& row);
    // The fit above a panel, the row being `rowHeight` high.
    bool fitCardAbovePanel(double panelTop, PanelRoom, double rowHeight);
    // How far the row, its box in `root`'s points being `row`, moves to get off the card.
    double shiftOffCard(const gfx::Rect& row, const gfx::Rect& card, double floor, const ui::View& root) const;
    // Where the QR button's centre goes, proposed at `proposed`, with the row's box at `row`.
    gfx::Point qrCentreClearOfCard(gfx::Point proposed, const gfx::Rect& row, const gfx::Rect& card, const ui::Button& qrButton);
    // Where the QR symbol goes beside the row, `row` being its box: past its
    // right end, else its left end, on its middle line; none when neither
    // leaves room on the screen. The symbol's x `homeX` is kept to go back to.
    std::optional<gfx::Point> besideRow(double homeX, const gfx::Rect& row, double symbolHalf, const ui::View& root);

    // The screen's size and the insets the card was last fitted to above
    // the row; none once the screen is not wider than tall.
    struct FitAbove {
        gfx::Size screen;
        double bottomInset;
        double topInset;
        bool operator==(const FitAbove&) const = default;
    };

    // The card's outer container, the bottom menu, the QR button, the top bar's buttons.
    std::shared_ptr<ui::View> cardView() const;
    std::shared_ptr<ui::View> bottomMenu() const;
    std::shared_ptr<ui::Button> qrPanelButton() const;
    std::vector<std::shared_ptr<ui::Button>> topBarButtons() const;
    // How far down from the screen's top a panel dropped from the top bar
    // reaches (the open pen picker), 0 when none.
    double coveredTop() const;
    // Fits the card into the screen less these insets at the bottom and
    // top, then keeps the QR button clear of it: on a screen wider than
    // tall there is no room beside the card for the row, so the card goes
    // above it.
    void fitCardAbove(double bottomInset, double topInset);

    const ScreenSurroundings& m_screen;
    Parts m_parts;
    std::optional<FitAbove> m_fittedAbove;
    // What a panel risen over the card moved, to be put back: the card's
    // place, the zoom the fit left it at, and each button that stepped
    // aside with its centre and hidden state. One for each kind of panel, as
    // the colour panel may rise over the text tools.
    struct ButtonBefore {
        std::weak_ptr<ui::Button> button;
        gfx::Point centre;
        bool hidden;
    };
    struct CardAbovePanel {
        double panelTop;
        EditorZoom::CardPlace before;
        double fittedScale;
        std::vector<ButtonBefore> buttons;
    };
    std::array<std::optional<CardAbovePanel>, 2> m_cardAbovePanel;
    std::optional<CardAbovePanel>& cardAbovePanel(PanelRoom room) { return m_cardAbovePanel[static_cast<size_t>(room)]; }
    // The top of what the row last stood over, in the screen's points.
    std::optional<double> m_floor;
    // The QR button's x before it stepped beside the row (off the top bar);
    // it goes back there once it leaves the row's side.
    std::optional<double> m_qrHomeX;
    std::weak_ptr<ui::Button> m_undoButton;
    std::weak_ptr<ui::Button> m_redoButton;
    std::weak_ptr<ui::Button> m_zoomMinusButton;
    std::weak_ptr<ui::Button> m_zoomPlusButton;
};

} // namespace ornivel
