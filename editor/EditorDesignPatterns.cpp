// Design-pattern layers: the pattern panel above the bottom menu, and the
// editor's side of a tile tap: which layer the pattern lands on, how it is
// trimmed, tinted (vector designs) and sized, and the undo step recorded
// before the active layer changes.
#include "editor/EditorDevice.h"
#include "editor/QVCropImage.h"
#include "editor/EditorPanels.h"
#include "editor/PictureLayers.h"
#include "editor/QVDrawingViewController.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorButtonRow.h"
#include "editor/PanelFromStoryboard.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/LayerFrame.h"

#include "editor/paint/QVToolSettings.h"

#include "components/SwatchColorPicker.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/QVDrawingLayer.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

namespace {

constexpr int kDesignPanelTag = 84;

double designPanelHeight()
{
    if (!editor::isPad())
        return 100;
    return editor::isLargePadPro() ? 170 : 150;
}

}

std::shared_ptr<ui::View> EditorPanels::shownDesignPanelView() const
{
    if (!m_designPanel)
        return nullptr;
    auto panelView = m_designPanel->viewIfLoaded();
    return panelView && panelView->superview() ? panelView : nullptr;
}

void EditorPanels::showDesignPatternPanel(const std::string& tabName)
{
    setChildViewShowing(true);
    auto root = m_editor.view();
    auto touch = m_editor.touchView.lock();
    if (!touch || !bottomMenuView())
        return;
    double height = designPanelHeight();
    double width = touch->frame().width();
    double y = bottomMenuView()->frame().origin.y - height;
    auto panel = editor::panelFromStoryboard<QVBrushSettingsViewController>(m_editor, "EmojiBarView");
    panel->tabName = tabName;
    panel->view()->setTag(kDesignPanelTag);
    panel->heightValue = height;
    panel->widthValue = width;
    auto panelView = panel->view();
    panelView->setFrame({ root->frame().width(), y, width, height });
    if (m_editor.paintTools().mainColorPickerView()) {
        auto f = m_editor.paintTools().mainColorPickerView()->frame();
        m_editor.paintTools().mainColorPickerView()->setFrame({ root->frame().width(), f.origin.y, width, f.height() });
    }
    // The panel lives as long as its view is shown.
    m_designPanel = panel;
    root->addSubview(panelView);
    auto strip = m_editor.paintTools().mainColorPickerView();
    double stripHeight = strip ? strip->frame().height() : 0;
    ui::View::animate(0.2, [weak = m_editor.weakEditor(), panelView, strip, touch, y, width, height, stripHeight] {
        panelView->setFrame({ 0, y, width, height });
        if (strip)
            strip->setFrame({ 0, y - stripHeight, touch->frame().width(), strip->frame().height() });
        auto self = weak.lock();
        if (!self)
            return;
        if (!editor::isPad())
            self->layerFrame().placeResizeButtonsAtBottom();
        self->buttonRow().applyZoomButtonRowRule(height + stripHeight);
    });
    panel->delegate = std::static_pointer_cast<QVBrushSettingsViewControllerDelegate>(m_editor.sharedEditor());
    root->bringSubviewToFront(m_editor.orientation().notchBackground());
    auto layer = panelView->layer();
    layer->setShadowOffset({ 0, -3 });
    layer->setShadowRadius(4);
    layer->setShadowOpacity(0.15);
    layer->setMasksToBounds(false);
}

void EditorPanels::applyDesignPattern(bool apply)
{
    if (auto border = m_editor.layerFrame().resizingBorderView(); border && !border->isHidden())
        m_editor.layerFrame().commitActiveTransform();
    if (m_editor.activeTabName == "Vector") {
        if (m_editor.toolSettings)
            m_editor.toolSettings->transparency = 1;
        applyVectorDesign();
    } else if (apply) {
        auto target = prepareDesignTarget(false);
        auto name = base::UserDefaults::standard().stringForKey("DESIGN_PATTERN_IMAGE_NAME").value_or("");
        auto picture = editor::bundleImage(name, m_editor.activeTabName == "Wallpaper" ? "jpg" : "png");
        if (target && picture)
            placePatternPicture(picture, m_editor.activeTabName == "Brand");
        showFrameAfterPattern(false);
        m_editor.layerFrame().prepareActiveLayerForGestures();
    }
    m_editor.reloadLayerPreviews();
    m_editor.autosave().scheduleAutosave();
}

std::shared_ptr<ui::ImageView> EditorPanels::prepareDesignTarget(bool vectorTab)
{
    auto record = m_editor.layerStack().activeRecord();
    bool needsNewLayer = !record || !record->imageView || record->imageView->image() || record->layerName == "Text";
    if (needsNewLayer) {
        m_editor.layerStack().addLayerRecord();
        record = m_editor.layerStack().activeRecord();
    } else {
        static const std::string kNamedTabs[] = { "Wallpaper", "Brand", "Vector", "QR" };
        std::string name = "Extra";
        for (auto const& tab : kNamedTabs) {
            if (m_editor.activeTabName == tab && (!vectorTab || tab != "QR"))
                name = tab;
        }
        record->layerName = name;
        m_editor.layerFrame().showResizeBorderWithButtons();
    }
    return record ? record->imageView : nullptr;
}

void EditorPanels::placePatternPicture(const gfx::Image& picture, bool fit)
{
    auto record = m_editor.layerStack().activeRecord();
    auto card = layerContainerViewMain();
    auto container = layerContainerView();
    if (!record || !record->imageView || !card || !container)
        return;
    auto trim = QVCropImage().cropRecty(picture);
    // A pattern without a visible pixel leaves the layer as it was.
    if (!trim)
        return;
    auto& imageView = *record->imageView;
    double m = std::min(card->bounds().width(), card->bounds().height());
    imageView.setTransform(gfx::AffineTransform::identity());
    gfx::Size size { m, m };
    double aspect = trim->width() / trim->height();
    auto c = container->frame().size;
    if (fit) {
        size.width = aspect * size.width;
        double q = trim->height() > trim->width() ? size.height / c.height : size.width / c.width;
        if (q >= 1)
            size = { size.width / q, size.height / q };
        size = { size.width / 1.25, size.height / 1.25 };
    } else {
        size = { size.width * aspect, size.height * aspect };
        auto scaleTo = [&](double factor) { size = { size.width * factor, size.height * factor }; };
        if (size.width < c.width && size.height == c.height) {
            scaleTo(c.width / size.width);
        } else if (size.height < c.height) {
            scaleTo(c.height / size.height);
            if (size.width < c.width && size.height == c.height)
                scaleTo(c.width / size.width);
        }
    }
    imageView.setFrame({ 0, 0, size.width, size.height });
    imageView.setImage(picture.cropped(*trim));
    imageView.setCenter(m_editor.orientation().viewCenterPoint());
    m_editor.layerFrame().updateResizeBorderFrame();
    m_editor.didUserMakeChanges = true;
    base::DispatchQueue::main().async([weak = m_editor.weakEditor()] {
        if (auto self = weak.lock())
            self->pictureLayers().selectAddedLayerClosure();
    });
    if (m_editor.layerStack().currentlyEditingLabel && m_editor.layerStack().currentlyEditingLabel->isUserInteractionEnabled())
        m_editor.layerStack().currentlyEditingLabel = nullptr;
}

void EditorPanels::applyVectorDesign()
{
    // A pending transform was committed by applyDesignPattern: committing it
    // again here would need two undos to take it back.
    auto target = prepareDesignTarget(true);
    auto name = base::UserDefaults::standard().stringForKey("DESIGN_PATTERN_IMAGE_NAME").value_or("");
    auto picture = editor::bundleImage(name, "png");
    gfx::Color tint = gfx::Color::black();
    if (m_editor.toolSettings)
        tint = m_editor.toolSettings->primaryColor;
    if (target && picture)
        placePatternPicture(m_editor.tintedImage(picture, tint), true);
    showFrameAfterPattern(true);
    m_editor.layerFrame().prepareActiveLayerForGestures();
}

void EditorPanels::showFrameAfterPattern(bool attachTaps)
{
    m_editor.afterDelay(0.5, [attachTaps](QVDrawingViewController& self) {
        auto cancel = self.layerFrame().resizeDeleteButton();
        auto border = self.layerFrame().resizingBorderView();
        if (cancel && cancel->isHidden() && border) {
            border->setHidden(true);
            self.layerFrame().showResizeBorderWithButtons();
        }
        if (attachTaps)
            self.layerStack().attachLayerTapRecognizers();
    });
}

void QVDrawingViewController::applyDesignPattern(bool apply)
{
    panels().applyDesignPattern(apply);
}

gfx::Image QVDrawingViewController::tintedImage(const gfx::Image& picture, gfx::Color color)
{
    if (!picture)
        return {};
    gfx::ImageContext context(picture.size(), false, picture.scale());
    auto& c = context.context();
    auto size = picture.size();
    // The mask is laid bottom-up, so the space is flipped first.
    c.translate(0, size.height);
    c.scale(1, -1);
    c.setBlendMode(gfx::BlendMode::Normal);
    c.clipToMask({ 0, 0, size.width, size.height }, picture);
    c.setFillColor(color);
    c.fillRect({ 0, 0, size.width, size.height });
    return context.image();
}
