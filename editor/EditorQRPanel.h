#pragma once

// The editor's QR panel: the QR button toggles the QR style strip, which
// slides up from the bottom edge as a child of the editor. Its "+" adds the
// card's QR code in the default style; a style restyles the side's QR layer.

#include "platform/gfx/Image.h"
#include "templates/QRTemplateSelectionDelegate.h"

#include <memory>
#include <string>

namespace ui {
class LayoutConstraint;
}

class QRTemplateSelectionViewController;
class QVDrawingViewController;

class EditorQRPanel : public QRTemplateSelectionDelegate {
public:
    // The editor owns its QR panel; the reference lives as long as the part.
    explicit EditorQRPanel(QVDrawingViewController& editor);
    ~EditorQRPanel() override;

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

    QVDrawingViewController& m_editor;
    std::shared_ptr<QRTemplateSelectionViewController> m_strip;
    // The strip's top edge, animated between closed and open.
    std::weak_ptr<ui::LayoutConstraint> m_stripTop;
    // The strip while it slides in: already on screen, not yet open.
    std::weak_ptr<QRTemplateSelectionViewController> m_slidingIn;
};
