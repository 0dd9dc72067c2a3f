// Filling a card side made from a premade layout: the layout's pictures,
// QR code and texts put into the layer views and labels the side opens with.
#include "editor/PremadeFillingViews.h"

#include "editor/EditorCardSide.h"
#include "editor/CardLayerStack.h"
#include "storage/CardQRCode.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardScale.h"
#include "storage/QVDrawingLayer.h"
#include "templates/BundleImage.h"
#include "templates/QRExportSize.h"
#include "templates/QRTemplates.h"

#include "platform/base/Log.h"
#include "platform/gfx/GeometryText.h"
#include "platform/kit/QRDocument.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace ornivel {
namespace {

// Where the layout's QR code stands on a side of `side` points: the layout's
// box, grown about its centre when it is too small for a long contact to
// read on the exported card.
gfx::Rect premadeCodeFrame(const EditorCardSide& storage, const PremadeLayout& layout, const CardScale& scale, gfx::Size side)
{
    // The size comes from the layout's frame and the position from its centre. A 40 by 40 frame at
    // (10, 10) has its middle at (30, 30); for a centre of (100, 60) it moves by (70, 30) and
    // starts at (80, 40).
    auto frame = premadefilling::qrFrame(layout, scale);
    auto center = premadefilling::qrCenter(layout, scale);
    // This document is not drawn. It is built and styled only so that modulesAcross can count the
    // modules legibleFrame needs.
    kit::QRDocument document(layout.qrCodeString, kit::QRErrorCorrection::H);
    QRTemplates::applyNamed(storage.cardCode().qrTemplate, document);
    return qrexport::legibleFrame(frame.offsetBy(center.x - frame.midX(), center.y - frame.midY()),
        qrexport::modulesAcross(document), side);
}

void drawPremadeQRCode(const EditorCardSide& storage, const std::shared_ptr<QVDrawingLayer>& record, const PremadeLayout& layout,
    const CardScale& scale, gfx::Size side)
{
    base::log("QR Code u layerima size: " + gfx::stringFromSize(layout.qrSize) + " " + gfx::stringFromPoint(layout.qrCenter));
    base::log("QR Code u layerima1");
    // Drawn as when the user picks the style, then placed in the layout's box.
    storage.drawCodeInto(layout.qrCodeString, record);
    base::log("QR Code KRAJ GOTOVO1");
    // The frame set below replaces whatever size the view had after drawing. It is the same
    // rectangle that fillPremadeLabel keeps texts clear of, so both have to go on using
    // premadeCodeFrame.
    auto legible = premadeCodeFrame(storage, layout, scale, side);
    gfx::Rect frame { 0, 0, legible.width(), legible.height() };
    auto center = legible.center();
    base::log("QR Code KRAJ GOTOVO");
    base::log("QR Code KRAJ GOTOVO " + gfx::stringFromRect(frame) + " " + gfx::stringFromPoint(center));
    // Size first, then centre, since setting the frame moves the centre. A legible frame of 60 by
    // 60 at (80, 40) gives a frame at the origin and a centre of (110, 70).
    record->imageView->setFrame(frame);
    record->imageView->setCenter(center);
}

// Texts lie above the code, so a line that runs on into the code's frame
// would cover modules. As in the layout's preview, a line that starts left of
// the code keeps its left edge and shrinks until it ends where the code
// begins; one that starts inside the grown code moves to its right.
void keepClearOfCode(QVStickerLabelView& label, ui::View& layerView, gfx::Rect code, double sideWidth)
{
    auto& text = label.labelTextView;
    auto frame = label.frame();
    // Both comparisons are strict, so a label that merely touches the code's edge is left as it
    // is.
    bool sharesRows = frame.minY() < code.maxY() && frame.maxY() > code.minY();
    if (!text || !sharesRows || frame.maxX() <= code.minX() || frame.minX() >= code.maxX())
        return;
    // With a code from 140 to 200, a label from 20 to 180 keeps its left edge and has 120 points
    // of room. One starting at 150, on a side 350 wide, moves to 200 and has 150.
    double left = frame.minX() < code.minX() ? frame.minX() : code.maxX();
    double right = frame.minX() < code.minX() ? code.minX() : sideWidth;
    // A short text keeps its label's width: shrinking stops when the label does.
    constexpr int kSteps = 40;
    // Each step takes 5 percent off the font size. If the width follows the font, 160 points fit
    // into 120 after six steps, at about 118. The limit of 40 steps ends the loop at roughly an
    // eighth of the first size even if the text still does not fit.
    for (int step = 0; step < kSteps && label.frame().width() > right - left; ++step) {
        double before = label.frame().width();
        text->setFontSize(text->fontSize() * 0.95);
        label.refitToText();
        if (label.frame().width() >= before)
            break;
    }
    // The centre is worked out from the width left after shrinking, which is what keeps the chosen
    // left edge in place.
    label.setCenter({ left + label.frame().width() / 2, label.center().y });
    // The layer's view follows the label in size and centre, so that the two still match after the
    // move.
    layerView.setBounds(text->bounds());
    layerView.setCenter(label.center());
}

}

namespace premadefillingviews {

void fillPremadePicture(const EditorCardSide& side, ui::View& container, const std::shared_ptr<QVDrawingLayer>& record,
    const PremadeLayout& layout, const CardScale& scale, bool european)
{
    auto& view = record->imageView;
    // The rule is read from the layer's name before the cases run, because two of them rename the
    // layer to Brand.
    switch (premadefilling::pictureRule(record->layerName, layout, side.state().isFrontCardProject)) {
    case premadefilling::PictureRule::None:
        return;
    case premadefilling::PictureRule::Background: {
        auto picture = templates::bundleImage(layout.bgTemplateName, "jpg");
        if (!picture)
            base::log("The layout's background \"" + layout.bgTemplateName + "\" is missing");
        // Only the European case fits the picture to the container's size here, at the screen's
        // scale; otherwise it goes in as loaded.
        if (european && picture)
            picture = picture.aspectFilled(container.frame().size, ui::Screen::main().scale());
        view->setImage(picture);
        view->setFrame(container.frame());
        view->setCenter(container.center());
        record->layerName = layerkind::Brand;
        return;
    }
    case premadefilling::PictureRule::ParkedBlank:
        view->setImage(templates::bundleImage("blankLayer", "png"));
        view->setCenter(premadefilling::kParkingPoint);
        record->layerName = layerkind::Brand;
        return;
    case premadefilling::PictureRule::Logo: {
        auto picture = templates::bundleImage(layout.iconName, "png");
        // A missing icon colour and a clear one both mean that the logo keeps its own colours.
        if (picture && layout.iconColor && !(*layout.iconColor == gfx::Color::clear()))
            picture = picture.tinted(*layout.iconColor);
        view->setImage(picture);
        view->setFrame(premadefilling::logoFrame(layout, scale));
        view->setCenter(premadefilling::logoCenter(layout, scale));
        return;
    }
    case premadefilling::PictureRule::QRCode:
        drawPremadeQRCode(side, record, layout, scale, container.bounds().size);
        return;
    }
}

void fillPremadeLabel(EditorCardSide& side, ui::View& container, const std::shared_ptr<QVDrawingLayer>& record,
    const std::optional<TextLabelAttributes>& stored, const PremadeLayout& layout, const CardScale& scale)
{
    // A layer with no stored text, or whose text matches none of the layout's placeholders, gets
    // no label here and goes straight to the QR check at the end.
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
        label->layer()->setShadowColor(color);
        if (!row->text.empty()) {
            label->resignFirstResponder();
            auto& labels = side.layerStack().labels;
            // New labels go to the front of the list, while addSubview puts their views on top of
            // the container, so the first label listed is the one added last.
            labels.insert(labels.begin(), label);
            container.addSubview(label);
            label->setBounds(placed.bounds);
            if (text) {
                text->setFontName(row->fontName);
                text->setFontSize(placed.fontSize);
                text->setAlignment(gfx::TextAlignment::Center);
            }
            // What the closure below uses is captured by value, so it does not depend on this
            // function's locals still being there when it runs.
            auto rowCopy = *row;
            std::optional<gfx::Rect> code;
            // Asks what a QR layer on this side would be given, not what this text layer is. A
            // layout whose code belongs to the other side, or has no text, leaves nothing to keep
            // clear of.
            bool codeOnSide = premadefilling::pictureRule(layerkind::QR, layout, side.state().isFrontCardProject)
                == premadefilling::PictureRule::QRCode;
            if (codeOnSide && !layout.qrCodeString.empty())
                code = premadeCodeFrame(side, layout, scale, container.bounds().size);
            double sideWidth = container.bounds().width();
            side.layerViews().placeLabelAfterLayout(label, record, placed.center,
                [rowCopy, scale, code, sideWidth](QVStickerLabelView& label, QVDrawingLayer& record) {
                    auto* view = record.imageView.get();
                    // Rows not marked as corrected stay where they were placed, and the step that
                    // keeps them clear of the code is passed over too.
                    if (!rowCopy.corrected || !view)
                        return;
                    auto corrected = premadefilling::correctedCenter(label.center(), label.bounds().size.width,
                        label.frame().size.width, view->frame().size.width, rowCopy, scale);
                    // The corrected centre has to be set before keepClearOfCode runs, because that
                    // measures the label's frame at its current position.
                    label.setCenter(corrected);
                    view->setCenter(corrected);
                    if (code)
                        keepClearOfCode(label, *view, *code, sideWidth);
                });
            // Comes after the font name and size are set, so that the label is fitted to the text
            // as it will be shown.
            if (text)
                label->refitToText();
        } else {
            // A placeholder without text waits off the card, hidden; the next save drops it.
            auto parked = QVStickerLabelView::create(placed.initialFrame);
            parked->resignFirstResponder();
            auto& labels = side.layerStack().labels;
            labels.insert(labels.begin(), parked);
            container.addSubview(parked);
            parked->setBounds(placed.bounds);
            parked->setCenter(premadefilling::kParkingPoint);
            parked->setHidden(true);
            // Only the label is hidden, so moving the layer's own view to the parking point is
            // what takes it off the card.
            record->imageView->setCenter(premadefilling::kParkingPoint);
        }
    }
    // Runs whether or not a label was made. It draws the card's own code text, not the layout's,
    // and sets no frame or centre here.
    if (record->layerName == layerkind::QR) {
        base::log("QR Code u layerima0");
        base::log("QR Code u layerima1");
        side.drawCodeInto(side.cardCode().qrCodeText, record);
        base::log("QR Code u layerima2");
    }
}

}

} // namespace ornivel
