// EditorDesignPatterns: design-pattern layers: the pattern panel above the bottom menu, and the
// editor's side of a tile tap: which layer the pattern lands on, how it is
// trimmed, tinted (vector designs) and sized, and the undo step recorded
// before the active layer changes.
#include "editor/EditorDesignPatterns.h"
#include "editor/shared/EditorDevice.h"
#include "editor/EditorAutosave.h"
#include "editor/ImageTint.h"
#include "editor/PictureLayers.h"
#include "editor/ScreenSurroundings.h"
#include "editor/LayerListPanel.h"
#include "editor/QVCropImage.h"
#include "editor/EditorPanels.h"
#include "editor/CardSideState.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorButtonRow.h"
#include "editor/PanelFromStoryboard.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerFrame.h"

#include "editor/paint/QVToolSettings.h"

#include "components/SwatchColorPicker.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/QVDrawingLayer.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewController.h"

namespace ornivel {
namespace {

// Slides a pattern panel in above the bottom menu and turns a chosen pattern into a picture on a
// layer. The pattern's file name arrives through user defaults, and the open tab decides how it is
// loaded and sized. applyDesignPattern settles a pending transform, then prepareDesignTarget makes
// the receiving layer the active one. placePatternPicture looks the active record up again instead
// of being given the view, so the target has to be prepared first. The frame around the new
// picture is refreshed later, after a delay.
constexpr int kDesignPanelTag = 84;

// Phones get 100, large pads 170 and other pads 150; the panel's top edge and the undo button
// layout both follow from this value.
double designPanelHeight()
{
    if (!editor::isPad())
        return 100;
    return editor::isLargePadPro() ? 170 : 150;
}

}

// The panel controller stays held after its view leaves the screen, so the superview decides
// whether it counts as shown. Asking with viewIfLoaded keeps the query from loading a view.
std::shared_ptr<ui::View> EditorDesignPatterns::shownDesignPanelView() const
{
    if (!m_designPanel)
        return nullptr;
    auto panelView = m_designPanel->viewIfLoaded();
    return panelView && panelView->superview() ? panelView : nullptr;
}

void EditorDesignPatterns::showDesignPatternPanel(const std::string& tabName)
{
    m_panels.setChildViewShowing(true);
    auto root = m_screen.controller.sharedAs<ui::ViewController>()->view();
    auto touch = m_screen.workArea();
    if (!touch || !m_panels.bottomMenuView())
        return;
    double height = designPanelHeight();
    double width = touch->frame().width();
    double y = m_panels.bottomMenuView()->frame().origin.y - height;
    auto panel = editor::panelFromStoryboard<QVBrushSettingsViewController>(*m_screen.controller.sharedAs<ui::ViewController>(), "EmojiBarView");
    panel->tabName = tabName;
    panel->view()->setTag(kDesignPanelTag);
    panel->heightValue = height;
    panel->widthValue = width;
    auto panelView = panel->view();
    // The panel starts just beyond the root's right edge, and the animation below brings it to x
    // 0.
    panelView->setFrame({ root->frame().width(), y, width, height });
    if (auto const& strip = m_parts.tools->colorMenus().mainColorPickerView()) {
        auto f = strip->frame();
        strip->setFrame({ f.origin.x, f.origin.y, width, f.height() });
        m_parts.tools->colorMenus().parkMainColorPicker();
    }
    // The panel lives as long as its view is shown.
    m_designPanel = panel;
    root->addSubview(panelView);
    auto strip = m_parts.tools->colorMenus().mainColorPickerView();
    double stripHeight = strip ? strip->frame().height() : 0;
    // The colour strip ends directly on top of the panel. With the menu at y 700, a panel 100 high
    // and a strip 50 high, the panel lands at 600, the strip at 550, and the undo and redo buttons
    // are laid out for 150. Without a strip its height counts as 0.
    ui::View::animate(0.2, [weak = weakRole(*this), panelView, strip, touch, y, width, height, stripHeight] {
        panelView->setFrame({ 0, y, width, height });
        if (strip)
            strip->setFrame({ 0, y - stripHeight, touch->frame().width(), strip->frame().height() });
        auto self = weak.lock();
        if (!self)
            return;
        if (!editor::isPad())
            self->m_parts.frame->placeResizeButtonsAtBottom();
        self->m_parts.row->layoutUndoRedoButtons(height + stripHeight);
    });
    panel->delegate = m_panels.weak_from_this();
    // Adding the panel put it over its siblings, so the notch background has to be raised again
    // afterwards.
    root->bringSubviewToFront(m_parts.turns->notchBackground());
    auto layer = panelView->layer();
    layer->setShadowOffset({ 0, -3 });
    layer->setShadowRadius(4);
    layer->setShadowOpacity(0.15);
    // The shadow falls outside the panel's bounds, and clipping to them would cut it off.
    layer->setMasksToBounds(false);
}

void EditorDesignPatterns::applyDesignPattern(bool apply)
{
    // This must come before a target is chosen: that can make another layer active, and the
    // pending transform belongs to the present one.
    if (auto border = m_parts.frame->resizingBorderView(); border && !border->isHidden())
        m_parts.frame->commitActiveTransform();
    // The Vector tab places its design whatever the value of apply; the other tabs need it to be
    // true.
    if (m_screen.openTabName() == "Vector") {
        if (auto settings = m_screen.toolSettings())
            settings->transparency = 1;
        applyVectorDesign();
        m_panels.clearVectorDismiss();
    } else if (apply) {
        auto target = prepareDesignTarget(false);
        auto name = base::UserDefaults::standard().stringForKey("DESIGN_PATTERN_IMAGE_NAME").value_or("");
        // Wallpapers are loaded as jpg, and patterns of the other tabs as png.
        auto picture = editor::bundleImage(name, m_screen.openTabName() == "Wallpaper" ? "jpg" : "png");
        if (target && picture)
            placePatternPicture(picture, m_screen.openTabName() == "Brand");
        showFrameAfterPattern(false);
        m_parts.frame->prepareActiveLayerForGestures();
    }
    m_parts.list->reloadLayerPreviews();
    m_parts.autosave->scheduleAutosave();
}

std::shared_ptr<ui::ImageView> EditorDesignPatterns::prepareDesignTarget(bool vectorTab)
{
    auto record = m_parts.stack->activeRecord();
    // A text layer has no picture of its own but is still taken as occupied, so a pattern never
    // lands in it. A layer that already has a picture is likewise left alone.
    bool needsNewLayer = !record || !record->imageView || record->imageView->image() || record->layerName == "Text";
    if (needsNewLayer) {
        m_parts.stack->addLayerRecord();
        record = m_parts.stack->activeRecord();
    } else {
        static const std::string kNamedTabs[] = { "Wallpaper", "Brand", "Vector", "QR" };
        // This name stays when the open tab is not in the list, and also for QR when the call
        // comes from the vector path.
        std::string name = "Extra";
        for (auto const& tab : kNamedTabs) {
            if (m_screen.openTabName() == tab && (!vectorTab || tab != "QR"))
                name = tab;
        }
        record->layerName = name;
        m_parts.frame->showResizeBorderWithButtons();
    }
    return record ? record->imageView : nullptr;
}

void EditorDesignPatterns::placePatternPicture(const gfx::Image& picture, bool fit)
{
    auto record = m_parts.stack->activeRecord();
    auto card = m_panels.layerContainerViewMain();
    auto container = m_panels.layerContainerView();
    if (!record || !record->imageView || !card || !container)
        return;
    auto trim = QVCropImage().cropRecty(picture);
    // A pattern without a visible pixel leaves the layer as it was.
    if (!trim)
        return;
    auto& imageView = *record->imageView;
    double m = std::min(card->bounds().width(), card->bounds().height());
    // A reused view may still carry a transform, which has to go before the frame below can set
    // the size directly.
    imageView.setTransform(gfx::AffineTransform::identity());
    gfx::Size size { m, m };
    double aspect = trim->width() / trim->height();
    auto c = container->frame().size;
    if (fit) {
        size.width = aspect * size.width;
        // The longer side of the trimmed picture is measured against the container, and the size
        // shrinks only if it reaches or exceeds it. On a 300 by 500 card and container, a 200 by
        // 100 trim starts at 600 by 300, q is 2, giving 300 by 150, and the division by 1.25
        // leaves 240 by 120.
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
            // On a 500 by 300 card and container, a trim half as wide as it is tall starts at 150
            // by 150, grows to 300 by 300 to meet the height, and the check below then takes it to
            // 500 by 500.
            scaleTo(c.height / size.height);
            if (size.width < c.width && size.height == c.height)
                scaleTo(c.width / size.width);
        }
    }
    imageView.setFrame({ 0, 0, size.width, size.height });
    imageView.setImage(picture.cropped(*trim));
    imageView.setCenter(m_parts.turns->viewCenterPoint());
    m_parts.frame->updateResizeBorderFrame();
    m_side.didUserMakeChanges = true;
    // The selection waits for a later turn of the main queue, and is dropped if this part is gone
    // by then.
    base::DispatchQueue::main().async([weak = weakRole(*this)] {
        if (auto self = weak.lock())
            self->m_parts.pictures->selectAddedLayerClosure();
    });
    if (m_parts.stack->currentlyEditingLabel && m_parts.stack->currentlyEditingLabel->isUserInteractionEnabled())
        m_parts.stack->currentlyEditingLabel = nullptr;
}

void EditorDesignPatterns::applyVectorDesign()
{
    // A pending transform was committed by applyDesignPattern: committing it
    // again here would need two undos to take it back.
    auto target = prepareDesignTarget(true);
    auto name = base::UserDefaults::standard().stringForKey("DESIGN_PATTERN_IMAGE_NAME").value_or("");
    auto picture = editor::bundleImage(name, "png");
    // Black is the tint when there are no tool settings to give a primary colour.
    gfx::Color tint = gfx::Color::black();
    if (auto settings = m_screen.toolSettings())
        tint = settings->primaryColor;
    if (target && picture)
        placePatternPicture(editor::tintedImage(picture, tint), true);
    showFrameAfterPattern(true);
    m_parts.frame->prepareActiveLayerForGestures();
}

void EditorDesignPatterns::showFrameAfterPattern(bool attachTaps)
{
    afterDelay(*this, 0.5, [attachTaps](EditorDesignPatterns& self) {
        auto& frame = *self.m_parts.frame;
        auto cancel = frame.resizeDeleteButton();
        auto border = frame.resizingBorderView();
        // A visible delete button means the frame is already up, so it is left as it is.
        if (cancel && cancel->isHidden() && border) {
            border->setHidden(true);
            frame.showResizeBorderWithButtons();
        }
        if (attachTaps)
            self.m_parts.stack->attachLayerTapRecognizers();
    });
}

} // namespace ornivel
