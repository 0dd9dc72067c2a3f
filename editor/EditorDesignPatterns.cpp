// Design-pattern layers: the pattern panel above the bottom menu, and the
// editor's side of a tile tap: which layer the pattern lands on, how it is
// trimmed, tinted (vector designs) and sized, and the undo step recorded
// before the active layer changes.
#include "editor/EditorDevice.h"
#include "editor/QVCropImage.h"
#include "editor/QVDrawingViewController.h"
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

std::shared_ptr<ui::View> QVDrawingViewController::shownDesignPanelView() const
{
    if (!m_designPanel)
        return nullptr;
    auto panelView = m_designPanel->viewIfLoaded();
    return panelView && panelView->superview() ? panelView : nullptr;
}

void QVDrawingViewController::showDesignPatternPanel(const std::string& tabName)
{
    isChildViewShowing = true;
    auto root = view();
    auto touch = touchView.lock();
    if (!touch || !bottomMenuView)
        return;
    double height = designPanelHeight();
    double width = touch->frame().width();
    double y = bottomMenuView->frame().origin.y - height;
    auto panel = panelFromStoryboard<QVBrushSettingsViewController>("EmojiBarView");
    panel->tabName = tabName;
    panel->view()->setTag(kDesignPanelTag);
    panel->heightValue = height;
    panel->widthValue = width;
    auto panelView = panel->view();
    panelView->setFrame({ root->frame().width(), y, width, height });
    if (paintTools().mainColorPickerView()) {
        auto f = paintTools().mainColorPickerView()->frame();
        paintTools().mainColorPickerView()->setFrame({ root->frame().width(), f.origin.y, width, f.height() });
    }
    // The panel lives as long as its view is shown.
    m_designPanel = panel;
    root->addSubview(panelView);
    auto strip = paintTools().mainColorPickerView();
    double stripHeight = strip ? strip->frame().height() : 0;
    ui::View::animate(0.2, [weak = weakEditor(), panelView, strip, touch, y, width, height, stripHeight] {
        panelView->setFrame({ 0, y, width, height });
        if (strip)
            strip->setFrame({ 0, y - stripHeight, touch->frame().width(), strip->frame().height() });
        auto self = weak.lock();
        if (!self)
            return;
        if (!editor::isPad())
            self->layerFrame().placeResizeButtonsAtBottom();
        self->applyZoomButtonRowRule(height + stripHeight);
    });
    panel->delegate = std::static_pointer_cast<QVBrushSettingsViewControllerDelegate>(sharedEditor());
    root->bringSubviewToFront(notchBackground);
    auto layer = panelView->layer();
    layer->setShadowOffset({ 0, -3 });
    layer->setShadowRadius(4);
    layer->setShadowOpacity(0.15);
    layer->setMasksToBounds(false);
}

void QVDrawingViewController::applyDesignPattern(bool apply)
{
    if (auto border = layerFrame().resizingBorderView(); border && !border->isHidden())
        layerFrame().commitActiveTransform();
    if (activeTabName == "Vector") {
        if (toolSettings)
            toolSettings->transparency = 1;
        applyVectorDesign();
    } else if (apply) {
        auto target = prepareDesignTarget(false);
        auto name = base::UserDefaults::standard().stringForKey("DESIGN_PATTERN_IMAGE_NAME").value_or("");
        auto picture = editor::bundleImage(name, activeTabName == "Wallpaper" ? "jpg" : "png");
        if (target && picture)
            placePatternPicture(picture, activeTabName == "Brand");
        afterDelay(0.5, [](QVDrawingViewController& self) {
            auto cancel = self.layerFrame().resizeDeleteButton();
            auto border = self.layerFrame().resizingBorderView();
            if (cancel && cancel->isHidden() && border) {
                border->setHidden(true);
                self.layerFrame().showResizeBorderWithButtons();
            }
        });
        layerFrame().prepareActiveLayerForGestures();
    }
    reloadLayerPreviews();
    scheduleAutosave();
}

std::shared_ptr<ui::ImageView> QVDrawingViewController::prepareDesignTarget(bool vectorTab)
{
    auto record = activeRecord();
    bool needsNewLayer = !record || !record->imageView || record->imageView->image() || record->layerName == "Text";
    if (needsNewLayer) {
        addLayerRecord();
        record = activeRecord();
    } else {
        static const std::string kNamedTabs[] = { "Wallpaper", "Brand", "Vector", "QR" };
        std::string name = "Extra";
        for (auto const& tab : kNamedTabs) {
            if (activeTabName == tab && (!vectorTab || tab != "QR"))
                name = tab;
        }
        record->layerName = name;
        layerFrame().showResizeBorderWithButtons();
    }
    return record ? record->imageView : nullptr;
}

void QVDrawingViewController::placePatternPicture(const gfx::Image& picture, bool fit)
{
    auto record = activeRecord();
    auto card = layerContainerViewMain.lock();
    auto container = layerContainerView.lock();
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
    imageView.setCenter(viewCenterPoint);
    layerFrame().updateResizeBorderFrame();
    didUserMakeChanges = true;
    base::DispatchQueue::main().async([weak = weakEditor()] {
        if (auto self = weak.lock())
            self->selectAddedLayerClosure();
    });
    if (currentlyEditingLabel && currentlyEditingLabel->isUserInteractionEnabled())
        currentlyEditingLabel = nullptr;
}

void QVDrawingViewController::applyVectorDesign()
{
    // A pending transform was committed by applyDesignPattern: committing it
    // again here would need two undos to take it back.
    auto target = prepareDesignTarget(true);
    auto name = base::UserDefaults::standard().stringForKey("DESIGN_PATTERN_IMAGE_NAME").value_or("");
    auto picture = editor::bundleImage(name, "png");
    gfx::Color tint = gfx::Color::black();
    if (toolSettings)
        tint = toolSettings->primaryColor;
    if (target && picture)
        placePatternPicture(tintedImage(picture, tint), true);
    afterDelay(0.5, [](QVDrawingViewController& self) {
        auto cancel = self.layerFrame().resizeDeleteButton();
        auto border = self.layerFrame().resizingBorderView();
        if (cancel && cancel->isHidden() && border) {
            border->setHidden(true);
            self.layerFrame().showResizeBorderWithButtons();
        }
        self.attachLayerTapRecognizers();
    });
    layerFrame().prepareActiveLayerForGestures();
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
