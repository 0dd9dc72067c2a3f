// The editor's QR panel: the QR style strip that slides up from the bottom
// edge onto the bottom menu, the "+" that adds the card's QR code and the
// styles that restyle it.
#include "editor/EditorQRPanel.h"
#include "editor/CardLayerStack.h"
#include "editor/CardSideState.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorPanels.h"
#include "editor/LayerFrame.h"
#include "editor/LayerListPanel.h"
#include "editor/PictureLayers.h"
#include "editor/ScreenSurroundings.h"

#include "editor/shared/EditorDevice.h"
#include "components/Toast.h"
#include "storage/CardContact.h"
#include "storage/QVDrawingLayer.h"
#include "templates/QRTemplateCells.h"
#include "templates/QRTemplateSelectionViewController.h"
#include "templates/QRTemplates.h"
#include "platform/base/Log.h"
#include "platform/kit/QRCodeReader.h"
#include "platform/kit/QRDocument.h"
#include "platform/kit/QRRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/layout/LayoutConstraint.h"

#include <algorithm>

namespace ornivel {

EditorQRPanel::EditorQRPanel(const ScreenSurroundings& screen, const CardSideState& side, Parts parts)
    : m_screen(screen)
    , m_side(side)
    , m_parts(parts)
{
}

std::shared_ptr<ui::ViewController> EditorQRPanel::screen() const
{
    return m_screen.controller.sharedAs<ui::ViewController>();
}

EditorQRPanel::~EditorQRPanel() = default;

gfx::Image EditorQRPanel::defaultStyleQRImage(const std::string& text)
{
    // The default style is "temp9" without its extra quiet zone, at level M.
    kit::QRDocument document(text, kit::QRErrorCorrection::M);
    QRTemplates::temp9(document);
    document.design.additionalQuietZone = 0;
    return kit::QRRenderer::render(document, 600, 216);
}

void EditorQRPanel::showQRTemplateOptions()
{
    if (m_strip) {
        hideQRTemplateOptions();
        return;
    }
    // A tap while the strip slides in would make a second strip that
    // nothing could close; the strip is opening already.
    if (m_slidingIn.lock())
        return;
    // One panel stands on the bottom menu at a time: the strip takes the
    // place of the tab's panel that is open.
    if (!m_parts.panels->openPanelName().empty()) {
        m_parts.panels->closeActivePanel();
        // No tab is open while the strip is: none stays marked.
        if (auto indicator = m_parts.panels->activeTabIndicator())
            indicator->setHidden(true);
    }
    auto editor = screen();
    auto picker = QRTemplateSelectionViewController::create();
    picker->delegate = std::static_pointer_cast<QRTemplateSelectionDelegate>(shared_from_this());
    editor->addChild(picker);
    auto root = editor->view();
    auto panel = picker->view();
    panel->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(panel);

    double panelHeight = stripHeight();
    auto top = panel->topAnchor().constraintEqualTo(root->bottomAnchor());
    auto height = panel->heightAnchor().constraintEqualToConstant(panelHeight);
    ui::LayoutConstraint::activate({
        panel->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        panel->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        height,
        top,
    });
    root->layoutIfNeeded();
    m_stripTop = top;
    m_stripHeight = height;
    m_slidingIn = picker;
    top->setConstant(-openStripRise());
    ui::View::animate(0.3, [root, weak = weak_from_this(), panelHeight] {
        root->layoutIfNeeded();
        if (auto qr = weak.lock())
            qr->m_parts.row->layoutUndoRedoButtons(panelHeight);
    }, [weak = weak_from_this(), picker](bool) {
        auto qr = weak.lock();
        if (!qr)
            return;
        qr->m_slidingIn.reset();
        picker->didMoveToParent(qr->screen());
        qr->m_strip = picker;
    });
}

double EditorQRPanel::stripHeight() const
{
    // A share of the screen, but never less than a style's picture and caption
    // need (a short phone's share would cut the captions).
    double height = screen()->view()->frame().height();
    return std::max((editor::isPad() ? 0.12 : 0.16) * height, QRTemplateCell::fittingHeight());
}

double EditorQRPanel::openStripRise() const
{
    // Open, the strip stands on the bottom menu, as the tabs' panels do: over
    // the menu it would hide the tabs and take the taps meant for them. The
    // menu keeps its height and stays on the bottom edge through a turn, so
    // the strip is held to that edge by the menu's height.
    auto root = screen()->view();
    double height = root->frame().height();
    auto menu = m_parts.panels->bottomMenuView();
    double menuHeight = menu && menu->superview() == root ? std::max(0.0, height - menu->frame().minY()) : 0;
    return stripHeight() + menuHeight;
}

void EditorQRPanel::fitStripToWindow()
{
    // A closing strip keeps sliding down to the bottom edge.
    auto top = m_stripTop.lock();
    auto height = m_stripHeight.lock();
    if (!stripView() || !top || !height || top->constant() == 0)
        return;
    height->setConstant(stripHeight());
    top->setConstant(-openStripRise());
}

std::shared_ptr<ui::View> EditorQRPanel::stripView() const
{
    auto picker = m_strip ? m_strip : m_slidingIn.lock();
    if (!picker || !picker->isViewLoaded() || !picker->view()->superview())
        return nullptr;
    return picker->view();
}

void EditorQRPanel::hideQRTemplateOptions()
{
    auto picker = m_strip;
    if (!picker)
        return;
    picker->willMoveToParent(nullptr);
    auto root = screen()->view();
    if (auto top = m_stripTop.lock())
        top->setConstant(0);
    ui::View::animate(0.3, [root, weak = weak_from_this()] {
        root->layoutIfNeeded();
        if (auto qr = weak.lock())
            qr->lowerRowUnlessATabIsOpen();
    }, [weak = weak_from_this(), picker](bool) {
        picker->view()->removeFromSuperview();
        picker->removeFromParent();
        if (auto qr = weak.lock(); qr && qr->m_strip == picker)
            qr->m_strip = nullptr;
    });
}

void EditorQRPanel::didSelectQRTemplate(const std::string& templateName)
{
    addQRTemplateLayer(templateName);
    auto picker = m_strip;
    if (!picker)
        return;
    picker->willMoveToParent(nullptr);
    picker->view()->removeFromSuperview();
    picker->removeFromParent();
    m_strip = nullptr;
    lowerRowUnlessATabIsOpen();
}

void EditorQRPanel::lowerRowUnlessATabIsOpen()
{
    if (m_screen.openTabName().empty())
        m_parts.row->layoutUndoRedoButtons(0);
}

std::optional<std::string> EditorQRPanel::cardCodeText()
{
    if (auto kept = cardcontact::read(m_side.drawingID))
        m_code.qrCodeText = *kept;
    if (m_code.qrCodeText.empty())
        if (auto read = contactReadFromTheSidesCode())
            m_code.qrCodeText = *read;
    if (m_code.qrCodeText.empty()) {
        Toast::make(std::string(cardcontact::kNoContactMessage))->show();
        return std::nullopt;
    }
    return m_code.qrCodeText;
}

// A card made before cards kept their contact may still carry a code: its
// picture is read, and the contact it holds is kept with the card from now on.
std::optional<std::string> EditorQRPanel::contactReadFromTheSidesCode()
{
    for (auto const& layer : m_parts.stack->layers) {
        if (!layer || layer->layerName != "QR" || !layer->imageView)
            continue;
        auto text = kit::QRCodeReader::read(layer->imageView->image());
        if (!text || text->empty())
            continue;
        if (auto kept = cardcontact::write(m_side.drawingID, *text); !kept)
            base::log("The contact read from the card's QR code can't be kept: " + kept.error().localizedDescription());
        return text;
    }
    return std::nullopt;
}

void EditorQRPanel::didSelectDefaultQRStyle()
{
    auto text = cardCodeText();
    if (!text)
        return;
    auto picture = defaultStyleQRImage(*text);
    if (!picture)
        return;
    m_parts.pictures->addQRCodeLayer(picture);
}

void EditorQRPanel::addQRTemplateLayer(const std::string& templateName)
{
    m_code.qrTemplate = templateName;
    for (auto const& layer : m_parts.stack->layers) {
        if (!layer || layer->layerName != "QR")
            continue;
        auto text = cardCodeText();
        if (!text)
            return;
        m_parts.pictures->qrCodeImage(*text, layer);
        // The list, open or not, shows the code's new look.
        m_parts.list->reloadLayerPreviews();
        m_parts.frame->resizeOKButtonPressed();
        return;
    }
}

} // namespace ornivel
