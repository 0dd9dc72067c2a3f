#pragma once

// The editor's QR panel: the QR button toggles the QR style strip, which
// slides up from the bottom edge as a child of the editor and stands on the
// bottom menu, whose tabs stay in reach. Its "+" adds the
// card's QR code in the default style; a style restyles the side's QR layer.
// It holds the card's QR code and the QR button, calls the parts it needs by
// type and reaches the screen that owns it only through its
// `ScreenSurroundings`.

#include "editor/HeldPart.h"
#include "platform/gfx/Image.h"
#include "storage/CardQRCode.h"
#include "templates/QRTemplateSelectionDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Button;
class LayoutConstraint;
class View;
class ViewController;
}

namespace ornivel {

class CardLayerStack;
struct CardSideState;
class EditorButtonRow;
class EditorPanels;
class LayerFrame;
class LayerListPanel;
class PictureLayers;
class QRTemplateSelectionViewController;
class QVDrawingLayer;
struct ScreenSurroundings;

class EditorQRPanel : public QRTemplateSelectionDelegate, public std::enable_shared_from_this<EditorQRPanel> {
public:
    // The parts it reads and asks: the stack (the side's layer records,
    // index 0 on top), the picture layers (which add and redraw a code's
    // layer), the layer list (its previews show a code's new look) and the
    // resize frame (closed to confirm a restyled layer), the panels (the
    // bottom menu the strip stands on, and the tab's panel it takes the
    // place of) and the row of undo and zoom buttons (lifted over the strip).
    struct Parts {
        HeldPart<CardLayerStack> stack;
        HeldPart<PictureLayers> pictures;
        HeldPart<LayerListPanel> list;
        HeldPart<LayerFrame> frame;
        HeldPart<EditorPanels> panels;
        HeldPart<EditorButtonRow> row;
    };

    using QRCode = CardQRCode;

    // `screen` is the editor screen's own (the strip is its child and slides
    // over its view) and `side` the card side's state (its project folder
    // keeps the card's contact); both outlive the part.
    EditorQRPanel(const ScreenSurroundings& screen, const CardSideState& side, Parts parts);
    ~EditorQRPanel() override;

    QRCode& qrCode() { return m_code; }
    const QRCode& qrCode() const { return m_code; }
    // The button over the card that toggles the strip.
    const std::shared_ptr<ui::Button>& qrButton() const { return m_button; }
    void setQRButton(std::shared_ptr<ui::Button> button) { m_button = std::move(button); }

    // The strip once it has slid in and until it closes; null otherwise.
    const std::shared_ptr<QRTemplateSelectionViewController>& qrTemplateSelectionViewController() const { return m_strip; }
    // The strip's view while it is on the screen (sliding in, open or
    // sliding out); null otherwise.
    std::shared_ptr<ui::View> stripView() const;

    // Opens the strip, or closes it when it is open.
    void showQRTemplateOptions();
    void hideQRTemplateOptions();
    // The open strip takes the height the window's new size gives it, still
    // standing on the bottom menu.
    void fitStripToWindow();
    void didSelectQRTemplate(const std::string& templateName) override;
    void didSelectDefaultQRStyle() override;
    // Restyles the side's QR layer in the named style.
    void addQRTemplateLayer(const std::string& templateName);
    // The card's QR code in the default style of the "+" item; null when
    // the text cannot be encoded.
    static gfx::Image defaultStyleQRImage(const std::string& text);

private:
    // The strip gone, the row goes back onto the bottom menu, unless a tab's
    // panel opened in the strip's place (which lifts the row itself).
    void lowerRowUnlessATabIsOpen();
    // The text the card's code carries: the contact kept with the card, else
    // the one the wizard handed over while building it, else the one the
    // side's code holds. Without any the person is told, and there is none.
    std::optional<std::string> cardCodeText();
    // The text of the side's QR code as its picture shows it, kept with the
    // card when read; none when the side has no code that reads.
    std::optional<std::string> contactReadFromTheSidesCode();

    // The editor screen as a view controller.
    std::shared_ptr<ui::ViewController> screen() const;

    const ScreenSurroundings& m_screen;
    const CardSideState& m_side;
    Parts m_parts;
    QRCode m_code;
    std::shared_ptr<ui::Button> m_button;
    std::shared_ptr<QRTemplateSelectionViewController> m_strip;
    // The strip's top edge, animated between closed and open.
    std::weak_ptr<ui::LayoutConstraint> m_stripTop;
    std::weak_ptr<ui::LayoutConstraint> m_stripHeight;
    // The strip while it slides in: already on screen, not yet open.
    std::weak_ptr<QRTemplateSelectionViewController> m_slidingIn;

    // The open strip's height in the window as it is, and how far its top
    // stands above the window's bottom edge.
    double stripHeight() const;
    double openStripRise() const;
};

} // namespace ornivel
