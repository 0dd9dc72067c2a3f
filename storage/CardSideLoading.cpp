// QVDrawingViewController: rebuilding a saved card side, its pictures and its
// text labels, and filling a card made from a premade layout.
#include "editor/QVDrawingViewController.h"

#include "storage/CardProjectPaths.h"
#include "storage/CardScale.h"
#include "storage/CardSideFolder.h"
#include "storage/CardSideReader.h"
#include "storage/ColorText.h"
#include "storage/LabelTextShown.h"
#include "storage/PremadeLayout.h"
#include "storage/QVDrawingLayer.h"

#include "editor/text/QVStickerLabelView.h"
#include "templates/BundleImage.h"
#include "templates/QRExportSize.h"
#include "templates/QRTemplates.h"
#include "platform/kit/QRDocument.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/gfx/GeometryText.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <cstdio>

namespace {

// In seconds, counted from loading: restoreLabel() and fillPremadeLabel() both put off
// placeLabel() by this much on the main queue. Until then a label has its text and bounds, but its
// centre isn't set.
constexpr double kLabelPlacementDelay = 0.1;

// Copies the editor's layout fields into a plain value that the premadefilling functions take. It
// is a snapshot: a field of the editor changed later in the loading does not reach it.
PremadeLayout premadeLayoutOf(const QVDrawingViewController& e)
{
    PremadeLayout l;
    l.companyText = e.companyText;
    l.sloganText = e.sloganText;
    l.companyFontName = e.companyFontName;
    l.sloganFontName = e.sloganFontName;
    l.companyFontSize = e.companyFontSize;
    l.sloganFontSize = e.sloganFontSize;
    l.companyColor = e.companyColor;
    l.sloganColor = e.sloganColor;
    l.companySize = e.companySize;
    l.sloganSize = e.sloganSize;
    l.companyCenter = e.companyCenter;
    l.sloganCenter = e.sloganCenter;
    l.nameText = e.nameText;
    l.titleText = e.titleText;
    l.telephoneText = e.telephoneText;
    l.locationText = e.locationText;
    l.emailText = e.emailText;
    l.urlText = e.urlText;
    l.extraText = e.extraText;
    l.nameTxtFontSize = e.nameTxtFontSize;
    l.titleTxtFontSize = e.titleTxtFontSize;
    l.telephoneTxtFontSize = e.telephoneTxtFontSize;
    l.locationTxtFontSize = e.locationTxtFontSize;
    l.emailTxtFontSize = e.emailTxtFontSize;
    l.urlTxtFontSize = e.urlTxtFontSize;
    l.extraTxtFontSize = e.extraTxtFontSize;
    l.nameCenter = e.nameCenter;
    l.titleCenter = e.titleCenter;
    l.telephoneCenter = e.telephoneCenter;
    l.locationCenter = e.locationCenter;
    l.emailCenter = e.emailCenter;
    l.urlCenter = e.urlCenter;
    l.extraCenter = e.extraCenter;
    l.extraTxtFontName = e.extraTxtFontName;
    l.extraTxtSize = e.extraTxtSize;
    l.secondaryTxtColor = e.secondaryTxtColor;
    l.extraTxtColor = e.extraTxtColor;
    l.bgTemplateName = e.bgTemplateName;
    l.iconName = e.iconName;
    l.iconColor = e.iconColor;
    l.iconSize = e.iconSize;
    l.iconCenter = e.iconCenter;
    l.qrTemplate = e.qrTemplate;
    l.qrSize = e.qrSize;
    l.qrCenter = e.qrCenter;
    // The one pair whose names differ: the text encoded in the QR code.
    l.qrCodeStringg = e.qrCodeText;
    return l;
}

// For the log lines only: "%g" keeps six significant digits, so 5950 / 1004 gives "5.92629". Even
// the longest such output fits the 32 bytes.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Sets the label's centre and fits the layer's view to it: from then on the
// view's centre pairs the label with its layer when the side is saved.
void placeLabel(QVStickerLabelView& label, ui::ImageView* layerView, gfx::Point center)
{
    label.setCenter(center);
    // A label whose layer has no view still gets its centre.
    if (!layerView)
        return;
    // The size comes from the text view inside the label, while centre and transform come from the
    // label itself.
    if (label.labelTextView)
        layerView->setBounds(label.labelTextView->bounds());
    layerView->setCenter(label.center());
    layerView->setTransform(label.transform());
}

// Rebuilds a saved label in stages: a provisional square with its text, then the colours, stroke
// and shadow, then the stored bounds, transform and font. Its centre, and with it the fitting of
// the layer's view, follows in the delayed block at the end. Optional attributes that were not
// stored mostly leave the new label's own setting alone.
void restoreLabel(QVDrawingViewController& editor, ui::View& container, const std::shared_ptr<QVDrawingLayer>& record,
    const TextLabelAttributes& stored)
{
    // Only a starting size, replaced by the stored bounds below: a container 300 wide on a screen
    // of scale 3 gives a square of 100.
    double s = container.frame().size.width / ui::Screen::main().scale();
    auto label = QVStickerLabelView::create({ 0, 0, s, s });
    label->setFrame({ 0, 0, s, s });
    label->setShowsContentShadow(false);
    label->setUserInteractionEnabled(false);
    auto& text = label->labelTextView;
    if (text) {
        // Only what a card can show is laid out; the rest stays with the label.
        auto whole = stored.text.value_or("");
        auto shownLength = labeltext::shownPart(whole).size();
        text->setText(std::string_view(whole).substr(0, shownLength));
        // The text as the view returns it is kept beside the whole one, so it must be read after
        // setText(). The whole string is moved away here, so nothing below may use it.
        if (shownLength < whole.size())
            label->longStoredText = QVStickerLabelView::LongStoredText { std::move(whole), shownLength, text->text() };
        text->setFontName(stored.fontName.value_or(""));
        text->setShadow(stored.textShadow);
        text->setAlpha(stored.textAlpha);
        text->setForegroundColor(colorFromHexText(stored.textColor, 1));
    }
    label->resignFirstResponder();
    // loadDrawing() goes from the last layer to the first, so inserting at the front leaves the
    // labels in the order of the layer list: layers A, B, C arrive as C, B, A and end as A, B, C.
    editor.labels.insert(editor.labels.begin(), label);
    container.addSubview(label);

    // The stroke colour needs both its hex text and its transparency; with one missing, the label
    // keeps the stroke colour it has.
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

    // Bounds and transform are restored as a pair: for a turned label the frame is only the box
    // around it and would not give back the size.
    label->setBounds(stored.viewBounds);
    label->setTransform(stored.viewTransform);
    if (text) {
        text->setBounds(stored.labelBounds);
        text->setFontSize(stored.fontSize);
        // Set after the separate name and size, so a stored font has the last word over both.
        if (stored.font)
            text->setFont(gfx::Font::named(stored.font->fontName, stored.font->pointSize));
        if (stored.textAlignment)
            text->setTextAlignment(static_cast<gfx::TextAlignment>(*stored.textAlignment));
    }
    // The centre is copied because the stored attributes belong to loadDrawing()'s local contents,
    // which are gone when this runs. The captured record keeps the layer's view reachable.
    base::DispatchQueue::main().asyncAfter(kLabelPlacementDelay, [label, record, center = stored.viewCenter] {
        placeLabel(*label, record->imageView.get(), center);
    });
}

// Draws the code into the record's view, then works out its box in three steps: the layout's frame
// scaled to the card, moved to the layout's centre, and grown if its modules would be too small.
// The view is set last, so the drawing can't undo the placing.
void drawPremadeQRCode(QVDrawingViewController& editor, const std::shared_ptr<QVDrawingLayer>& record, const PremadeLayout& layout,
    const CardScale& scale, gfx::Size side)
{
    base::log("QR Code u layerima size: " + gfx::stringFromSize(layout.qrSize) + " " + gfx::stringFromPoint(layout.qrCenter));
    base::log("QR Code u layerima1");
    // Drawn as when the user picks the style, then placed in the layout's box.
    editor.drawQRCodeImage(layout.qrCodeStringg, record);
    base::log("QR Code KRAJ GOTOVO1");
    auto frame = premadefilling::qrFrame(layout, scale);
    auto center = premadefilling::qrCenter(layout, scale);
    // A layout's box can be too small for a long contact to read on the
    // exported card; the code then grows about its centre.
    kit::QRDocument document(layout.qrCodeStringg, kit::QRErrorCorrection::H);
    // This document serves to count the modules across; the visible code was drawn above.
    QRTemplates::applyNamed(editor.qrTemplate, document);
    // The offset brings the frame's middle onto the centre. A 200 × 200 frame at the origin has
    // its middle at (100, 100); for a centre of (700, 300) it moves by (600, 200).
    auto legible = qrexport::legibleFrame(frame.offsetBy(center.x - frame.midX(), center.y - frame.midY()),
        qrexport::modulesAcross(document), side);
    frame = { 0, 0, legible.width(), legible.height() };
    center = legible.center();
    base::log("QR Code KRAJ GOTOVO");
    base::log("QR Code KRAJ GOTOVO " + gfx::stringFromRect(frame) + " " + gfx::stringFromPoint(center));
    record->imageView->setFrame(frame);
    record->imageView->setCenter(center);
}

// Fills a layer that has no label archive. The rule depends on the record's present name, so the
// renaming to "Brand" must come after it is chosen; with None the layer stays as it was restored.
void fillPremadePicture(QVDrawingViewController& editor, ui::View& container, const std::shared_ptr<QVDrawingLayer>& record,
    const PremadeLayout& layout, const CardScale& scale, bool european)
{
    auto& view = record->imageView;
    switch (premadefilling::pictureRule(record->layerName, layout, editor.isFrontCardProject)) {
    case premadefilling::PictureRule::None:
        return;
    case premadefilling::PictureRule::Background: {
        auto picture = templates::bundleImage(layout.bgTemplateName, "jpg");
        if (!picture)
            base::log("The layout's background \"" + layout.bgTemplateName + "\" is missing");
        // The picture is scaled to cover the card and cropped, not stretched, since a European
        // card has other proportions than the 5950 wide layouts.
        if (european && picture)
            picture = picture.aspectFilled(container.frame().size, ui::Screen::main().scale());
        view->setImage(picture);
        view->setFrame(container.frame());
        view->setCenter(container.center());
        record->layerName = layerkind::Brand;
        return;
    }
    // The layer stays in the list under the name "Brand", but with a blank picture and its centre
    // at the parking point.
    case premadefilling::PictureRule::ParkedBlank:
        view->setImage(templates::bundleImage("blankLayer", "png"));
        view->setCenter(premadefilling::kParkingPoint);
        record->layerName = layerkind::Brand;
        return;
    case premadefilling::PictureRule::Logo: {
        auto picture = templates::bundleImage(layout.iconName, "png");
        // A clear colour counts as no tint, so the logo keeps its own colours.
        if (picture && layout.iconColor && !(*layout.iconColor == gfx::Color::clear()))
            picture = picture.tinted(*layout.iconColor);
        view->setImage(picture);
        view->setFrame(premadefilling::logoFrame(layout, scale));
        view->setCenter(premadefilling::logoCenter(layout, scale));
        return;
    }
    case premadefilling::PictureRule::QRCode:
        drawPremadeQRCode(editor, record, layout, scale, container.bounds().size);
        return;
    }
}

// Turns a placeholder label into the layout's text. The stored label serves only to find the row;
// size, font, colour and place come from the layout. A layer named as a QR code is drawn at the
// end whether or not a row was found.
void fillPremadeLabel(QVDrawingViewController& editor, ui::View& container, const std::shared_ptr<QVDrawingLayer>& record,
    const std::optional<TextLabelAttributes>& stored, const PremadeLayout& layout, const CardScale& scale)
{
    // A label that could not be read, or has no text, matches no row, and no label is made for it.
    auto row = stored && stored->text ? premadefilling::placeholderRow(layout, *stored->text) : std::nullopt;
    if (row) {
        auto placed = premadefilling::placement(*row, scale);
        auto label = QVStickerLabelView::create(placed.initialFrame);
        auto& text = label->labelTextView;
        auto color = row->color.value_or(gfx::Color::black());
        label->layer()->setShadowColor(gfx::Color::clear());
        label->setUserInteractionEnabled(false);
        label->layer()->setShadowRadius(0);
        label->layer()->setShadowOffset({ 0, 0 });
        if (text) {
            text->setStrokeWidth(0);
            text->setForegroundColor(color);
            text->setText(row->text);
            text->setStrokeColor(gfx::Color::clear());
        }
        // Replaces the clear colour set above. Radius and offset stay zero, so the shadow falls
        // straight behind the letters.
        label->layer()->setShadowColor(color);
        // With an empty text the label made above is never added to the editor or the card; a
        // parked one takes its place.
        if (!row->text.empty()) {
            label->resignFirstResponder();
            editor.labels.insert(editor.labels.begin(), label);
            container.addSubview(label);
            label->setBounds(placed.bounds);
            if (text) {
                text->setFontName(row->fontName);
                text->setFontSize(placed.fontSize);
                text->setTextAlignment(gfx::TextAlignment::Center);
            }
            auto rowCopy = *row;
            base::DispatchQueue::main().asyncAfter(kLabelPlacementDelay, [label, record, rowCopy, scale, center = placed.center] {
                auto* view = record->imageView.get();
                placeLabel(*label, view, center);
                if (!rowCopy.corrected || !view)
                    return;
                // The correction needs the width of the layer's view, which placeLabel() has just
                // set. Label and view both get the result, because a save pairs them by their
                // centres.
                auto corrected = premadefilling::correctedCenter(label->center(), label->bounds().size.width,
                    label->frame().size.width, view->frame().size.width, rowCopy, scale);
                label->setCenter(corrected);
                view->setCenter(corrected);
            });
            // Runs before the delayed block above, which therefore measures the refitted label.
            if (text)
                label->refitWidth();
        } else {
            // A placeholder without text waits off the card, hidden; the next save drops it.
            auto parked = QVStickerLabelView::create(placed.initialFrame);
            parked->resignFirstResponder();
            editor.labels.insert(editor.labels.begin(), parked);
            container.addSubview(parked);
            parked->setBounds(placed.bounds);
            parked->setCenter(premadefilling::kParkingPoint);
            parked->setHidden(true);
            record->imageView->setCenter(premadefilling::kParkingPoint);
        }
    }
    if (record->layerName == layerkind::QR) {
        base::log("QR Code u layerima0");
        base::log("QR Code u layerima1");
        editor.drawQRCodeImage(editor.qrCodeText, record);
        base::log("QR Code u layerima2");
    }
}

}

// Loads the side in a fixed order: repair the folder, read it, replace the records, then build
// views from the bottom layer up. Without a container, or with an ID that can't name a folder, it
// returns before touching the present layers.
void QVDrawingViewController::loadDrawing()
{
    auto container = layerContainerView.lock();
    if (!container || !cardpaths::isSafeFolderName(drawingID))
        return;
    auto side = cardpaths::cardSideFolder(drawingID, isFrontCardProject);
    // An interrupted save left a side without its list: put the complete one back first.
    CardSideFolder(side).repair();
    auto contents = cardside::read(side);
    layers.clear();
    // The records are shared, not copied: the loop below completes the same objects the editor now
    // holds.
    for (auto& layer : contents.layers)
        layers.push_back(layer.record);

    double containerWidth = container->frame().size.width;
    auto opener = delegate.lock();
    // Without a delegate the project counts as being as wide as the container, so the vertical
    // divisor is 1.
    double projectWidth = opener ? opener->projectWidthValue() : containerWidth;
    double projectHeight = opener ? opener->projectHeightValue() : container->frame().size.height;
    auto scale = CardScale::forCard(projectWidth, projectHeight, containerWidth);
    bool european = CardScale::hasEuropeanProportions(projectWidth, projectHeight);
    base::log(number(scale.ry));
    if (european) {
        double w = containerWidth;
        base::log(number(5950 / w) + " vvvx " + number(w / 5253 - w / 5950) + " " + number(scale.ry) + " 5253");
    }
    base::log(number(scale.ry));

    auto layout = premadeLayoutOf(*this);
    // Two separate switches: this one applies to layers without a label archive, the next to
    // layers that have one.
    bool filling = premadefilling::isFillingPremadeLayout(isNewProject, layout);
    bool placeholderLabels = premadefilling::labelArchiveIsPlaceholder(layout, isFrontCardProject, isNewProject);
    // The index is tested before it is decremented, so three layers give 2, 1, 0 and an empty list
    // ends at once, although the type is unsigned.
    for (size_t index = contents.layers.size(); index-- > 0;) {
        auto& stored = contents.layers[index];
        auto& record = stored.record;
        restoreLayerView(record);
        showLayerView(record);
        if (record->layerName == layerkind::QR)
            base::log("QR TEST loading1");
        if (stored.image) {
            record->imageView->setImage(stored.image);
            record->storedImage = stored.image;
            record->storedImageData = stored.imageData;
        }
        // Bytes that could not be read move on with the record; otherwise they would be lost with
        // the local contents.
        record->unreadableFiles = stored.unreadableFiles;
        base::log("ZZZZZZZUUU " + (side / cardside::labelArchiveName(record->layerID)).string());
        // The flag is set even when the archive can't be decoded, so a damaged text layer is not
        // filled as a picture. Outside placeholder filling it simply gets no label.
        if (!stored.hasLabelArchive) {
            base::log("qr test layer.layerName " + record->layerName);
            base::log("qr test UCITAVANJE QRTEMP " + qrTemplate);
            // Only a card being made from a layout has placeholders: a saved
            // wallpaper of an ordinary project keeps its picture and name.
            if (filling)
                fillPremadePicture(*this, *container, record, layout, scale, european);
            continue;
        }
        if (placeholderLabels)
            fillPremadeLabel(*this, *container, record, stored.label, layout, scale);
        else if (stored.label)
            restoreLabel(*this, *container, record, *stored.label);
    }
}
