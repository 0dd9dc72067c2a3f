// The editor's effects part: the preview files of the layer list, and the
// effects button with the image filter screen, whose result comes back as
// an "Effects" layer for the whole card side or in place of the active layer.
#include "editor/EditorEffects.h"
#include "editor/CardSideWork.h"
#include "editor/EditorCardSide.h"
#include "editor/EditorChrome.h"
#include "editor/EditorPanels.h"
#include "editor/EditorZoom.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerFrame.h"
#include "editor/LayerListPanel.h"
#include "editor/UndoableSetters.h"
#include "platform/ui/ViewController.h"
#include "editor/CardSideState.h"
#include "storage/CardProjectPaths.h"

#include "editor/shared/EditorDevice.h"
#include "editor/QVCropImage.h"
#include "editor/layers/LayerPreviewGround.h"
#include "editor/text/LabelPairing.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/CardSideStore.h"
#include "storage/PremadeLayout.h"
#include "storage/QVDrawingLayer.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/gfx/ImageContext.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <filesystem>

namespace ornivel {
namespace {


std::filesystem::path documentsFile(const char* name)
{
    return base::FileManager::defaultManager().documentsDirectory() / name;
}

void writeJPEG(const gfx::Image& picture, const std::filesystem::path& file)
{
    auto data = picture.jpegData(0.0);
    if (!data.empty())
        (void)base::FileManager::defaultManager().writeData(data, file, true);
}

gfx::Image renderView(ui::View& view)
{
    gfx::ImageContext context(view.bounds().size, false, ui::Screen::main().scale());
    view.layer()->renderInContext(context.context());
    return context.takeImage();
}

void warn(const std::string& title, const std::string& text, const std::string& close,
    std::optional<std::pair<std::string, std::function<void()>>> extra = {})
{
    auto alert = kit::StyledAlertView::create();
    alert->setIconTintColor(gfx::Color::white());
    if (extra)
        alert->addButton(extra->first, extra->second);
    alert->showWarning(title, text, close, 0);
}

}

gfx::Image EditorEffects::withBackground(const gfx::Image& picture, gfx::Color color, bool opaque)
{
    if (!picture)
        return picture;
    gfx::ImageContext context(picture.size(), opaque, picture.scale());
    auto& c = context.context();
    c.setFillColor(color);
    c.fillRect({ { 0, 0 }, picture.size() });
    c.drawImage(picture, gfx::Rect({ 0, 0 }, picture.size()));
    auto result = context.image();
    return result ? result : picture;
}

void EditorEffects::savePreviewLayers()
{
    auto folder = std::filesystem::path(cardpaths::drawingsFolderPath().string()) / "layerPreview";
    auto container = m_parts.panels->layerContainerView();
    double screenScale = ui::Screen::main().scale();
    // Views are read here; cropping, grounding and encoding a card-sized
    // picture take far longer than a turn, so they run on the side queue,
    // in order with the folder's clearing and the side's saves. The side
    // counts as unfinished until they are written.
    auto& queue = cardsidestore::sideQueue();
    queue.async([folder] { (void)base::FileManager::defaultManager().createDirectory(folder, true); });
    auto write = [&queue](std::function<gfx::Image()> preview, std::filesystem::path file) {
        queue.async([preview = std::move(preview), file = std::move(file)] { writeJPEG(preview(), file); });
    };
    auto const& layers = m_parts.stack->layers;
    auto labels = labelpairing::labelsOfRecords(layers, m_parts.stack->labels);
    for (size_t index = 0; index < layers.size(); ++index) {
        auto const& layer = layers[index];
        if (!layer || !layer->imageView)
            continue;
        auto const& imageView = layer->imageView;
        auto file = folder / (layer->layerID + ".jpg");
        if (auto const& picture = imageView->image()) {
            if (imageView->center() == premadefilling::kParkingPoint)
                continue;
            double x = container ? -(container->frame().origin.x * screenScale) : 0;
            write(
                [picture, x] {
                    // The crop is in pixels: a picture drawn at the screen's
                    // scale (a merged stroke, a code) is taken whole.
                    auto crop = picture.cropped({ x, 0, double(picture.pixelWidth()), double(picture.pixelHeight()) });
                    return crop ? withBackground(crop, layerpreview::groundFor(crop), true) : gfx::Image {};
                },
                file);
            continue;
        }
        if (layer->layerName == "Text") {
            // A freshly opened label stands on its layer's centre only to the
            // last bits: the pairing allows for that, as saving does.
            auto const& label = labels[index];
            if (!label)
                continue;
            if (label->isHidden()) {
                label->setHidden(false);
                auto render = renderView(*label);
                label->setHidden(true);
                // Written without a ground (black in the file), unless its
                // text is too dark to read on the list's rows.
                write(
                    [render] {
                        auto ground = layerpreview::groundFor(render);
                        return ground == layerpreview::listGround() ? render : withBackground(render, ground, true);
                    },
                    file);
            } else {
                auto render = renderView(*label);
                write([render] { return withBackground(render, layerpreview::groundFor(render), true); }, file);
            }
            continue;
        }
        write([blank = editor::bundleImage("blankLayer")] { return layerpreview::onCheckerGround(blank); }, file);
    }
    // The hold is let go on the main thread, where the side's work is counted.
    cardsidestore::afterQueuedSideWork([unfinished = std::make_shared<std::shared_ptr<void>>(m_parts.cardSide->sideWork().unfinishedStep())] {
        base::log("All background tasks are done!!");
        unfinished->reset();
    });
}

void EditorEffects::showEfxMenu()
{
    auto applyToProject = [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->presentImageFilter(false);
    };
    auto record = m_parts.stack->activeRecord();
    auto imageView = record ? record->imageView : nullptr;
    auto deletedCenter = m_parts.setters->deletedUndoLayerCenterPoint();
    if (imageView && imageView->image()) {
        if (imageView->center() != deletedCenter) {
            presentImageFilter(true);
            return;
        }
        auto const& layers = m_parts.stack->layers;
        bool anyShown = std::any_of(layers.rbegin(), layers.rend(), [deletedCenter](auto const& layer) {
            return layer && layer->imageView && layer->imageView->center() != deletedCenter;
        });
        if (anyShown)
            warn("Empty Layer", "You can't apply effects to deleted layer, apply effect to the project?", "Cancel",
                std::pair { std::string("Apply Effect"), applyToProject });
        else
            warn("Empty Project", "You can't apply effects to empty project. Add some design to apply effects", "Ok");
        return;
    }
    base::log("EMPTY Layer");
    bool changed = m_side.didUserMakeChanges;
    if (changed && record && record->layerName == "Text") {
        base::log("Text Layer");
        warn("Text Layer", "You can't add effects to text layer, apply effects to Project?", "Cancel",
            std::pair { std::string("Apply to project"), applyToProject });
    } else if (changed) {
        base::log("Empty Layer");
        warn("Empty Layer", "You can't apply effects to current layer. Apply effect to the Project?", "Cancel",
            std::pair { std::string("Apply Effect"), applyToProject });
    } else if (m_side.isNewDrawing) {
        warn("Empty Project", "You can't apply effects to empty project. Add some design to apply effects", "Ok");
    } else {
        warn("Empty Layer", "You can't apply effects to empty layer.", "Ok");
    }
}

void EditorEffects::presentImageFilter(bool forLayer)
{
    kit::StatusOverlay::shared().show();
    base::DispatchQueue::main().asyncAfter(0.05, [weak = weak_from_this(), forLayer] {
        auto part = weak.lock();
        if (!part)
            return;
        auto& self = *part;
        auto record = self.m_parts.stack->activeRecord();
        if (forLayer && record && record->imageView) {
            auto& view = *record->imageView;
            gfx::ImageContext context(view.bounds().size, false, ui::Screen::main().scale());
            context.context().drawImage(view.image(), gfx::Rect({ 0, 0 }, view.bounds().size));
            auto png = context.image().pngData();
            if (!png.empty())
                (void)base::FileManager::defaultManager().writeData(png, documentsFile("layerPreview.png"), true);
        }
        self.m_parts.zoom->holdCardStill();
        gfx::Image card = self.m_parts.cardSide->saving().renderCardImage();
        auto filter = kit::ImageFilterViewController::create(card);
        self.m_filterScreen = filter;
        filter->setDelegate(std::static_pointer_cast<kit::ImageFilterDelegate>(part));
        if (!forLayer)
            filter->setWholeCardMode(true);
        self.m_screen.controller.present(filter, true, [] { kit::StatusOverlay::shared().dismiss(); });
        self.closeLabelFrame();
    });
}

void EditorEffects::finishFilterScreen()
{
    (void)base::FileManager::defaultManager().removeItem(documentsFile("projectPreview.png"));
    (void)base::FileManager::defaultManager().removeItem(documentsFile("layerPreview.png"));
    if (m_filterScreen && m_filterScreen->isViewLoaded())
        EditorChrome::releaseSubviewsLater(m_filterScreen->view());
    m_filterScreen = nullptr;
}

void EditorEffects::imageFilterDidFinish(const gfx::Image& filtered)
{
    kit::StatusOverlay::shared().dismiss();
    // The result becomes the active layer: a label still being edited would
    // give it the label's place as the text tools follow the label.
    m_parts.stack->endLabelEditing();
    auto trim = QVCropImage().cropRecty(filtered);
    if (!trim) {
        // Nothing visible came back: there is nothing to place.
        finishFilterScreen();
        return;
    }
    m_parts.stack->insertNewLayerAtTop();
    auto record = m_parts.stack->activeRecord();
    if (!record || !record->imageView) {
        finishFilterScreen();
        return;
    }
    // The margin stays inside the picture, so the crop is not stretched to it.
    gfx::Rect pictureRect { 0, 0, double(filtered.pixelWidth()), double(filtered.pixelHeight()) };
    auto widened = gfx::Rect { trim->origin.x - 10, trim->origin.y - 10, trim->width() + 20, trim->height() + 20 }.intersection(pictureRect);
    // The filter was given the card drawn at its own size in points (one
    // pixel a point, not the screen's scale), so the result's pixels are
    // card points in that ratio.
    auto container = m_parts.panels->layerContainerView();
    double cardWidth = container ? container->bounds().width() : 0;
    double pixelsPerPoint = cardWidth > 0 ? filtered.pixelWidth() / cardWidth : filtered.scale();
    auto& imageView = *record->imageView;
    imageView.setImage(filtered.cropped(widened));
    imageView.setFrame({ widened.origin.x / pixelsPerPoint, widened.origin.y / pixelsPerPoint, widened.width() / pixelsPerPoint,
        widened.height() / pixelsPerPoint });
    placeAddedView(record->imageView);
    finishFilterScreen();
    record->layerName = "Effects";
    // The result is an edit of the side: Save writes it.
    m_side.didUserMakeChanges = true;
    m_parts.list->reloadLayerPreviews();
}

void EditorEffects::imageFilterDidFinishLayer(const gfx::Image& filtered)
{
    kit::StatusOverlay::shared().dismiss();
    auto old = m_parts.stack->activeRecord();
    auto trim = QVCropImage().cropRecty(filtered);
    if (!old || !old->imageView || !trim) {
        finishFilterScreen();
        return;
    }
    auto oldView = old->imageView;
    auto transform = oldView->transform();
    auto center = oldView->center();
    size_t oldIndex = size_t(m_parts.stack->activeLayerIndex);

    // The result takes the old layer's place in the stack; the old layer is
    // parked, as a delete parks it, so that undo can bring it back.
    m_parts.stack->insertNewLayerAtTop();
    auto record = m_parts.stack->activeRecord();
    if (!record || record == old || !record->imageView) {
        finishFilterScreen();
        return;
    }
    auto newView = record->imageView;
    double scale = ui::Screen::main().scale();
    newView->setImage(filtered.cropped(*trim));
    newView->setFrame({ trim->origin.x / scale, trim->origin.y / scale, trim->width() / scale, trim->height() / scale });
    newView->setCenter(center);
    newView->setTransform(transform);
    m_parts.stack->moveRecord(0, oldIndex, oldView);
    record->layerName = "Effects";
    m_parts.setters->swapLayerViews(newView, center, oldView);
    m_side.didUserMakeChanges = true;
    finishFilterScreen();
    m_parts.list->reloadLayerPreviews();
}

void EditorEffects::imageFilterDidCancel()
{
    if (m_filterScreen && m_filterScreen->isViewLoaded())
        EditorChrome::releaseSubviewsLater(m_filterScreen->view());
    m_filterScreen = nullptr;
    base::log("CANCELED");
}

void EditorEffects::closeLabelFrame()
{
    if (m_parts.stack->currentlyEditingLabel)
        m_parts.frame->resizeOKButtonPressed();
}

void EditorEffects::placeAddedView(const std::shared_ptr<ui::View>& view)
{
    m_parts.setters->setTranslate(view->center(), view, premadefilling::kParkingPoint);
}

} // namespace ornivel
