// CardSideLoading: rebuilding a saved card side, its pictures and its text
// labels, from what storage reads.
#include "editor/CardSideLoading.h"
#include "editor/ScreenSurroundings.h"
#include "editor/LayerListPanel.h"
#include "editor/EditorPanels.h"
#include "editor/EditorCardSide.h"
#include "editor/CardLayerStack.h"

#include "editor/CardLayerViews.h"
#include "editor/CardSideWork.h"
#include "editor/QVDrawingViewControllerDelegate.h"
#include "editor/PremadeFillingViews.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardQRCode.h"
#include "storage/CardScale.h"
#include "storage/CardSideStore.h"
#include "storage/ColorText.h"
#include "storage/LabelTextShown.h"
#include "storage/PremadeLayout.h"
#include "storage/QVDrawingLayer.h"

#include "platform/base/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <cstdio>

namespace ornivel {
namespace {

// Six significant digits are enough for the log lines that use this: 5950 over a width of 375
// prints as 15.8667.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Builds one text label in steps that depend on each other: text and colours first, then the
// stored bounds and transform, then the font, and the centre last through placeLabelAfterLayout.
// Optional attributes that were not stored are skipped, so the fresh label keeps its own value for
// them.
void restoreLabel(EditorCardSide& side, ui::View& container, const std::shared_ptr<QVDrawingLayer>& record,
    const TextLabelAttributes& stored)
{
    // A provisional square to create the label in: a container 300 wide on a screen of scale 2
    // gives 150 by 150. The stored bounds set further down replace it.
    double s = container.frame().size.width / ui::Screen::main().scale();
    auto label = QVStickerLabelView::create({ 0, 0, s, s });
    label->setFrame({ 0, 0, s, s });
    label->setShowsContentShadow(false);
    label->setUserInteractionEnabled(false);
    auto& text = label->labelTextView;
    if (text) {
        // Only what a card can show is laid out; the rest stays with the label.
        auto whole = stored.text.value_or("");
        // This length is used as a cut in the whole string, so it relies on shownPart returning a
        // leading part of it.
        auto shownLength = labeltext::shownPart(whole).size();
        text->setText(std::string_view(whole).substr(0, shownLength));
        // The whole text is moved into the label here, so this has to come after setText has read
        // its part of it. A text that is shown in full leaves longStoredText unset.
        if (shownLength < whole.size())
            label->longStoredText = QVStickerLabelView::LongStoredText { std::move(whole), shownLength, text->text() };
        text->setFontName(stored.fontName.value_or(""));
        text->setShadow(stored.textShadow);
        text->setAlpha(stored.textAlpha);
        text->setForegroundColor(colorFromHexText(stored.textColor, 1));
    }
    label->resignFirstResponder();
    label->setHidden(!record->visible);
    auto& labels = side.layerStack().labels;
    // showOpenedSide walks the layers from last to first, so inserting at the front leaves the
    // labels in record order: for text layers A, B, C the list grows as C, then B C, then A B C.
    labels.insert(labels.begin(), label);
    container.addSubview(label);

    // Colour and opacity are applied only as a pair; with either one absent the stroke colour is
    // left alone.
    if (text && stored.strokeColor && stored.strokeTransparency)
        text->setStrokeColor(colorFromHexText(stored.strokeColor, *stored.strokeTransparency));
    auto& layer = *label->layer();
    layer.setShadowOffset({ stored.shadowOffsetX, stored.shadowOffsetY });
    if (stored.shadowTransparency)
        layer.setShadowOpacity(*stored.shadowTransparency);
    layer.setShadowColor(stored.restoredShadowColor());
    if (text && stored.underlineStyle)
        text->setUnderline(static_cast<gfx::UnderlineStyle>(*stored.underlineStyle));
    if (text && stored.strokeSize)
        text->setStrokeWidth(*stored.strokeSize);
    if (stored.shadowSize)
        layer.setShadowRadius(*stored.shadowSize);

    // The bounds carry the label's size without its transform, which is applied on top. The frame
    // is not set again after this point, since a frame describes the transformed box.
    label->setBounds(stored.viewBounds);
    label->setTransform(stored.viewTransform);
    if (text) {
        text->setBounds(stored.labelBounds);
        text->setFontSize(stored.fontSize);
        // Set after the plain name and size, so a stored font has the last word on both.
        if (stored.font)
            text->setFont(gfx::Font::named(stored.font->fontName, stored.font->pointSize));
        if (stored.textAlignment)
            text->setAlignment(gfx::textAlignmentFromRawValue(*stored.textAlignment));
        // The stored size was fitted with room for letters reaching past the
        // lines' ends: the text view takes that room again.
        QVStickerLabelView::fitSideInsetsToInk(*text);
    }
    // The label is not yet in its place when this returns; work that needs it there goes through
    // afterLabelsPlaced.
    side.layerViews().placeLabelAfterLayout(label, record, stored.viewCenter);
}

}

// What was read of the side, turned into the editor's views and labels.
void CardSideLoading::showOpenedSide(const CardSideContents& contents)
{
    // Checked again because the read ran in the background and the view may have gone since.
    // Leaving here keeps the records and the recovery notes as they were.
    auto container = m_parts.panels->layerContainerView();
    if (!container)
        return;
    bool isFront = m_state.isFrontCardProject;
    bool isNewProject = m_state.isNewProject;
    auto side = cardpaths::cardSideFolder(m_state.drawingID, isFront);
    auto& records = layerStack().layers;
    records.clear();

    for (auto& layer : contents.layers)
        records.push_back(layer.record);

    double containerWidth = container->frame().size.width;
    auto opener = m_screen.opener();
    // Without an opener the container's own size stands in for the project's.
    double projectWidth = opener ? opener->projectWidthValue() : containerWidth;
    double projectHeight = opener ? opener->projectHeightValue() : container->frame().size.height;
    auto scale = CardScale::forCard(projectWidth, projectHeight, containerWidth);
    bool european = CardScale::hasEuropeanProportions(projectWidth, projectHeight);
    base::log(number(scale.ry));
    // This branch only logs; the flag itself is used when a premade picture is filled.
    if (european) {
        double w = containerWidth;
        base::log(number(5950 / w) + " vvvx " + number(w / 5253 - w / 5950) + " " + number(scale.ry) + " 5253");
    }
    base::log(number(scale.ry));

    auto layout = m_side.premadeLayout();
    // The two flags cover different layers: this one decides for layers without a label archive,
    // the next for layers that have one.
    bool filling = premadefilling::isFillingPremadeLayout(isNewProject, layout);
    bool placeholderLabels = premadefilling::labelArchiveIsPlaceholder(layout, isFront, isNewProject);
    // Counts down with an unsigned index: three layers are visited as 2, 1, 0, and an empty side
    // never enters the loop.
    for (size_t index = contents.layers.size(); index-- > 0;) {
        auto& stored = contents.layers[index];
        auto& record = stored.record;
        m_side.layerViews().restoreLayerView(record, stored.attributes);
        cardlayerviews::showLayerView(record);
        if (record->layerName == layerkind::QR)
            base::log("QR TEST loading1");
        if (stored.image) {
            // Needs restoreLayerView to have run for this record, as imageView is used without a
            // check.
            record->imageView->setImage(stored.image);
            record->storedImage = stored.image;
            record->storedImageData = stored.imageData;
        }
        // Copied whether or not a picture was read, so a layer that lost its picture still carries
        // the names of its files.
        record->unreadableFiles = stored.unreadableFiles;
        base::log("ZZZZZZZUUU " + (side / cardside::labelArchiveName(record->layerID)).string());
        if (!stored.hasLabelArchive) {
            base::log("qr test layer.layerName " + record->layerName);
            base::log("qr test UCITAVANJE QRTEMP " + m_side.cardCode().qrTemplate);
            // Only a card being made from a layout has placeholders: a saved
            // wallpaper of an ordinary project keeps its picture and name.
            if (filling)
                premadefillingviews::fillPremadePicture(m_side, *container, record, layout, scale, european);
            continue;
        }
        // A layer whose archive exists but gave no label gets none in an ordinary project; its
        // record and view stay.
        if (placeholderLabels)
            premadefillingviews::fillPremadeLabel(m_side, *container, record, stored.label, layout, scale);
        else if (stored.label)
            restoreLabel(m_side, *container, record, *stored.label);
    }
    // The layer list's text previews are drawn from the labels, which stand
    // on their layers only once placed.
    m_side.layerViews().afterLabelsPlaced([weak = weakRole(*this)] {
        if (auto self = weak.lock())
            self->m_parts.list->reloadLayerPreviews();
    });
    // openExistingDrawing queues the steps that read these notes, and CardSideWork runs waiting
    // steps only after this function has returned.
    m_side.recovery().noteWhatOpeningLeftOut(contents);
}

// Returns before anything is loaded. Callers that need the views queue a whenIdle step after this
// call: run marks the work as running, so such a step waits until showOpenedSide is done.
void CardSideLoading::readSavedSide()
{
    if (!m_parts.panels->layerContainerView())
        return;
    // Reading and decoding the pictures, the long part, runs on the side
    // queue, after any save of this editor; the views are built here after.
    m_work->whenIdle([weak = weakRole(*this)] {
        auto self = weak.lock();
        if (!self)
            return;
        // The identifier and side are copied into the task, so the side queue never reads m_state.
        self->m_work->run(CardSideWork::Kind::Open,
            [weak, drawingID = self->m_state.drawingID, isFront = self->m_state.isFrontCardProject]() -> std::function<void()> {
                // Shared so that copying the returned function does not copy the decoded pictures.
                auto opened = std::make_shared<std::optional<CardSideContents>>(cardsidestore::open(drawingID, isFront));
                return [weak, opened] {
                    // When nothing could be opened, the records and views stay untouched, while
                    // run still hides the overlay and lets the waiting steps go.
                    if (auto self = weak.lock(); self && *opened)
                        self->showOpenedSide(**opened);
                };
            });
    });
}

} // namespace ornivel
