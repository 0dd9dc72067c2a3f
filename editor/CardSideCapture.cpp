// Taking a snapshot of the open card side from the editor's views.
#include "editor/CardSideCapture.h"

#include "storage/ColorText.h"

#include "editor/text/LabelPairing.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/QVDrawingLayer.h"

#include "platform/gfx/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextView.h"

namespace ornivel {
namespace cardsidecapture {

// Reads the open side out of its live views into a snapshot that can be stored. The entry point
// pairs labels with records, then copies each record that is not null along with its view's
// geometry, its picture and the text attributes of its paired label. On request it also renders
// the layer container into one flat picture, and text views drop their editing marks for as long
// as that rendering lasts.
TextLabelAttributes labelAttributes(const QVStickerLabelView& label)
{
    TextLabelAttributes a;
    a.viewTransform = label.transform();
    a.viewCenter = label.center();
    a.viewBounds = label.bounds();
    auto& layer = *label.layer();
    a.shadowOffsetX = layer.shadowOffset().width;
    a.shadowOffsetY = layer.shadowOffset().height;
    a.shadowTransparency = static_cast<float>(layer.shadowOpacity());
    a.shadowSize = layer.shadowRadius();
    a.shadowColor = TextLabelAttributes::shadowColorText(layer.shadowColor());
    if (auto& text = label.labelTextView) {
        a.labelBounds = text->bounds();
        // When the label carries long stored text, that object picks what is saved, given the
        // shown text; otherwise the shown text is saved as it is.
        a.text = label.longStoredText ? label.longStoredText->textToSave(text->text()) : text->text();
        a.textColor = hexString(text->foregroundColor());
        if (auto font = text->font())
            a.font = TextLabelAttributes::FontDescription { font->fontName(), font->pointSize() };
        a.textAlignment = static_cast<int64_t>(text->alignment());
        a.fontName = text->fontName();
        a.textShadow = text->shadow();
        a.textAlpha = text->alpha();
        a.fontSize = text->fontSize();
        // The stroke's alpha is stored only beside a colour that could be written as text, so a
        // transparency never stands without its colour.
        if (auto stroke = text->strokeColor()) {
            a.strokeColor = hexString(stroke);
            if (a.strokeColor)
                a.strokeTransparency = stroke->alpha();
        }
        a.underlineStyle = static_cast<int64_t>(text->underline());
        a.strokeSize = text->strokeWidth();
    }
    return a;
}

namespace {

// The card's picture shows its content only: a label being edited keeps its
// caret and selection on screen but out of the picture, while it is taken.
class EditingMarksLeftOut {
public:
    explicit EditingMarksLeftOut(ui::View& root) { collect(root); }
    ~EditingMarksLeftOut()
    {
        for (auto& view : m_views)
            view->setDrawsEditingMarks(true);
    }
    EditingMarksLeftOut(const EditingMarksLeftOut&) = delete;
    EditingMarksLeftOut& operator=(const EditingMarksLeftOut&) = delete;

private:
    void collect(ui::View& view)
    {
        for (auto& subview : view.subviews()) {
            // Only views whose marks are on are switched off and remembered, so the destructor
            // does not turn marks on in a view that had them off before.
            if (auto text = std::dynamic_pointer_cast<ui::TextView>(subview); text && text->drawsEditingMarks()) {
                text->setDrawsEditingMarks(false);
                m_views.push_back(text);
            }
            collect(*subview);
        }
    }

    // Holding the views strongly keeps them alive until the destructor has given their marks back.
    std::vector<std::shared_ptr<ui::TextView>> m_views;
};

}

gfx::Image renderContainer(ui::View& container)
{
    auto size = container.bounds().size;
    // An empty or negative size gives an empty image before any view is touched or a context is
    // made.
    if (size.width <= 0 || size.height <= 0)
        return {};
    // Must stand before the rendering and live to the end of the function: the marks come back
    // only after the image has been taken.
    EditingMarksLeftOut marksLeftOut(container);
    gfx::ImageContext context(size, false, 1);
    container.layer()->renderInContext(context.context());
    return context.takeImage();
}

CardSideSnapshot capture(const CardSideViews& side, bool withFlatImage)
{
    CardSideSnapshot snapshot;
    auto const& container = side.cardLayers;
    auto const& main = side.card;
    std::optional<gfx::Color> background = main ? main->backgroundColor() : std::nullopt;

    // The result runs parallel to the side's records, so labels are looked up by record index and
    // not by position in the snapshot.
    auto labels = labelpairing::labelsOfRecords(side.records, side.labels);
    for (size_t index = 0; index < side.records.size(); ++index) {
        auto& record = side.records[index];
        // Null records are skipped and close up in the snapshot: records A, null, B give layers A,
        // B, while B's label is still found at index 2.
        if (!record)
            continue;
        CardSideSnapshot::Layer layer;
        // The snapshot gets a record of its own, so later changes to the side's record do not
        // reach these fields.
        layer.record = std::make_shared<QVDrawingLayer>();
        layer.record->layerID = record->layerID;
        layer.record->layerName = record->layerName;
        layer.record->visible = record->visible;
        layer.record->transparency = record->transparency;
        layer.unreadableFiles = record->unreadableFiles;
        auto& view = record->imageView;
        // A record without a view or an ID still yields a layer, but one with no attributes,
        // picture or label.
        if (view && !record->layerID.empty()) {
            LayerAttributes attributes;
            attributes.transform = view->transform();
            attributes.center = view->center();
            attributes.alpha = view->alpha();
            attributes.bounds = view->bounds();
            attributes.setCardBackground(background, side.backgroundChosen);
            layer.attributes = attributes;
            layer.image = view->image();
            // The stored bytes go along only while the view's picture still equals the one they
            // belong to; after a change imageData stays unset.
            if (layer.image && layer.image == record->storedImage)
                layer.imageData = record->storedImageData;
            if (auto& label = labels[index])
                layer.label = labelAttributes(*label);
        }
        snapshot.layers.push_back(std::move(layer));
    }
    if (withFlatImage && container) {
        // Clearing the container's colour leaves uncovered areas of the picture transparent; the
        // card's own colour travels in the layer attributes. The live container keeps the clear
        // colour afterwards.
        container->setBackgroundColor(gfx::Color::clear());
        snapshot.flatImage = renderContainer(*container);
    }
    return snapshot;
}

}

} // namespace ornivel
