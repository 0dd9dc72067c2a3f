// The QR panel: the QR button toggles the QR style strip, which slides up
// from the bottom edge as a child of the editor. Its "+" adds the card's QR
// code in the default style; a style restyles the side's QR layer.
#include "editor/EditorDevice.h"
#include "editor/QVDrawingViewController.h"

#include "storage/QVDrawingLayer.h"
#include "templates/QRTemplateSelectionViewController.h"
#include "templates/QRTemplates.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/QRDocument.h"
#include "platform/kit/QRRenderer.h"
#include "platform/ui/layout/LayoutConstraint.h"

gfx::Image QVDrawingViewController::defaultStyleQRImage(const std::string& text)
{
    // The default style is "temp9" without its extra quiet zone, at level M.
    kit::QRDocument document(text, kit::QRErrorCorrection::M);
    QRTemplates::temp9(document);
    document.design.additionalQuietZone = 0;
    return kit::QRRenderer::render(document, 600, 216);
}

void QVDrawingViewController::showQRTemplateOptions()
{
    if (qrTemplateSelectionViewController) {
        hideQRTemplateOptions();
        return;
    }
    // A tap while the panel slides in would make a second panel that
    // nothing could close; the panel is opening already.
    if (m_qrPanelSlidingIn.lock())
        return;
    auto picker = QRTemplateSelectionViewController::create();
    picker->delegate = std::static_pointer_cast<QRTemplateSelectionDelegate>(sharedEditor());
    addChild(picker);
    auto root = view();
    auto panel = picker->view();
    panel->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(panel);

    double height = root->frame().height();
    double panelHeight = (editor::isPad() ? 0.12 : 0.16) * height;
    auto top = panel->topAnchor().constraintEqualTo(root->topAnchor(), height);
    ui::LayoutConstraint::activate({
        panel->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        panel->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        panel->heightAnchor().constraintEqualToConstant(panelHeight),
        top,
    });
    root->layoutIfNeeded();
    m_qrPanelTop = top;
    m_qrPanelSlidingIn = picker;
    top->setConstant(height - panelHeight);
    ui::View::animate(0.3, [root] { root->layoutIfNeeded(); }, [weak = weakEditor(), picker](bool) {
        auto self = weak.lock();
        if (!self)
            return;
        self->m_qrPanelSlidingIn.reset();
        picker->didMoveToParent(self);
        self->qrTemplateSelectionViewController = picker;
    });
}

void QVDrawingViewController::hideQRTemplateOptions()
{
    auto picker = qrTemplateSelectionViewController;
    if (!picker)
        return;
    picker->willMoveToParent(nullptr);
    auto root = view();
    if (auto top = m_qrPanelTop.lock())
        top->setConstant(root->frame().height());
    ui::View::animate(0.3, [root] { root->layoutIfNeeded(); }, [weak = weakEditor(), picker](bool) {
        picker->view()->removeFromSuperview();
        picker->removeFromParent();
        if (auto self = weak.lock(); self && self->qrTemplateSelectionViewController == picker)
            self->qrTemplateSelectionViewController = nullptr;
    });
}

void QVDrawingViewController::didSelectQRTemplate(const std::string& templateName)
{
    addQRTemplateLayer(templateName);
    auto picker = qrTemplateSelectionViewController;
    if (!picker)
        return;
    picker->willMoveToParent(nullptr);
    picker->view()->removeFromSuperview();
    picker->removeFromParent();
    qrTemplateSelectionViewController = nullptr;
}

void QVDrawingViewController::didSelectDefaultQRStyle()
{
    if (auto stored = base::UserDefaults::standard().stringForKey("qrCodeString"))
        qrCodeText = *stored;
    auto picture = defaultStyleQRImage(qrCodeText);
    if (!picture)
        return;
    addQRCodeLayer(picture);
}

void QVDrawingViewController::addQRTemplateLayer(const std::string& templateName)
{
    qrTemplate = templateName;
    base::log("TEST QR str: " + qrCodeText);
    for (auto const& layer : layers) {
        if (!layer || layer->layerName != "QR")
            continue;
        drawQRCodeImage(qrCodeText, layer);
        resizeOKButtonPressed();
        return;
    }
}
