#pragma once

// The editor's QR panel: the QR button toggles the QR style strip, which
// slides up from the bottom edge as a child of the editor. Its "+" adds the
// card's QR code in the default style; a style restyles the side's QR layer.
// It holds the card's QR code and the QR button, and reaches the screen that
// owns it only through the steps of `Screen`, which the editor sets once.

#include "platform/gfx/Image.h"
#include "storage/CardQRCode.h"
#include "templates/QRTemplateSelectionDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Button;
class LayoutConstraint;
class ViewController;
}

namespace ornivel {

struct CardSideState;
class QRTemplateSelectionViewController;
class QVDrawingLayer;

class EditorQRPanel : public QRTemplateSelectionDelegate, public std::enable_shared_from_this<EditorQRPanel> {
public:
    using Layers = std::vector<std::shared_ptr<QVDrawingLayer>>;

    // What the part reads and asks of the editor.
    struct Screen {
        // The editor: the strip is its child and slides over its view.
        std::function<std::shared_ptr<ui::ViewController>()> screen;
        // The side's layer records, index 0 on top.
        std::function<const Layers&()> layers;
        std::function<void(const gfx::Image&)> addCodeLayer;
        std::function<void(const std::string& text, const std::shared_ptr<QVDrawingLayer>&)> redrawCodeLayer;
        // Confirms the restyled layer: its resize frame closes.
        std::function<void()> confirmRestyle;
    };

    using QRCode = CardQRCode;

    // `side` is the card side's state (its project folder keeps the card's
    // contact), which outlives the part.
    EditorQRPanel(const CardSideState& side, Screen screen);
    ~EditorQRPanel() override;

    QRCode& qrCode() { return m_code; }
    const QRCode& qrCode() const { return m_code; }
    // The button over the card that toggles the strip.
    const std::shared_ptr<ui::Button>& qrButton() const { return m_button; }
    void setQRButton(std::shared_ptr<ui::Button> button) { m_button = std::move(button); }

    // The strip once it has slid in and until it closes; null otherwise.
    const std::shared_ptr<QRTemplateSelectionViewController>& qrTemplateSelectionViewController() const { return m_strip; }

    // Opens the strip, or closes it when it is open.
    void showQRTemplateOptions();
    void hideQRTemplateOptions();
    void didSelectQRTemplate(const std::string& templateName) override;
    void didSelectDefaultQRStyle() override;
    // Restyles the side's QR layer in the named style.
    void addQRTemplateLayer(const std::string& templateName);
    // The card's QR code in the default style of the "+" item; null when
    // the text cannot be encoded.
    static gfx::Image defaultStyleQRImage(const std::string& text);

private:
    // The text the card's code carries: the contact kept with the card, else
    // the one the wizard handed over while building it, else the one the
    // side's code holds. Without any the person is told, and there is none.
    std::optional<std::string> cardCodeText();
    // The text of the side's QR code as its picture shows it, kept with the
    // card when read; none when the side has no code that reads.
    std::optional<std::string> contactReadFromTheSidesCode();

    const CardSideState& m_side;
    Screen m_screen;
    QRCode m_code;
    std::shared_ptr<ui::Button> m_button;
    std::shared_ptr<QRTemplateSelectionViewController> m_strip;
    // The strip's top edge, animated between closed and open.
    std::weak_ptr<ui::LayoutConstraint> m_stripTop;
    // The strip while it slides in: already on screen, not yet open.
    std::weak_ptr<QRTemplateSelectionViewController> m_slidingIn;
};

} // namespace ornivel
