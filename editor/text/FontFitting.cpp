// Sizes a sticker label's text to a rectangle and the label to its text.
#include "editor/text/FontFitting.h"

#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/gfx/EdgeInsets.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace ornivel {

double adjustFontSizeToFillRectProtocol::searchFontSize(double rectHeight, const std::function<double(double)>& heightAt)
{
    double low = 10;
    double high = 200;
    while (true) {
        double size = low + (high - low) * 0.5;
        double diff = rectHeight - heightAt(size);
        if (size == low || size == high)
            return diff < 0 ? size - 1 : size;
        if (diff < 0) {
            high = size - 1;
            if (low > high)
                return size;
        } else if (diff > 0) {
            low = size + 1;
            if (low > high)
                return size;
        } else {
            return size;
        }
    }
}

void adjustFontSizeToFillRectProtocol::fitFontSizeToRect(const gfx::Rect& rect, QVStickerLabelView& label, QVAttributedTextView& textView) const
{
    auto& labelText = label.labelTextView ? *label.labelTextView : textView;
    auto attributes = textView.textAttributes;
    auto text = labelText.text();
    double width = rect.size.width - 30;
    double size = searchFontSize(rect.size.height, [&](double candidate) {
        // A missing face measures with the default font rather than failing.
        attributes.font = gfx::Font::named(labelText.fontName(), candidate);
        return gfx::AttributedString(text, attributes).boundingSize(width).height;
    });
    labelText.setFontSize(size);
}

// The points a slanted or flourished face draws beyond the ends of its
// lines: a script capital reaching back before the first letter's origin, a
// last letter leaning past its advance.
static gfx::EdgeInsets inkOverhang(const gfx::AttributedString& text)
{
    gfx::TextLayout layout(text);
    auto ink = layout.inkRect();
    gfx::EdgeInsets overhang;
    if (ink.isNull())
        return overhang;
    // Under half a point is an antialiased edge, not a letter cut.
    auto room = [](double beyond) { return beyond > 0.5 ? std::ceil(beyond) : 0.0; };
    overhang.left = room(-ink.minX());
    overhang.right = room(ink.maxX() - layout.boxWidth());
    return overhang;
}

// The width the label's text takes, before the room for overhanging letters.
static double textWidth(const gfx::Size& box)
{
    return std::ceil(static_cast<double>(static_cast<float>(box.width))) + 24;
}

gfx::EdgeInsets adjustFontSizeToFillRectProtocol::fitSideInsetsToInk(QVAttributedTextView& textView)
{
    // A short text keeps its label's width (below), and so no room is added.
    auto overhang = textWidth(textView.attributedText().boundingSize()) >= 50 ? inkOverhang(textView.attributedText()) : gfx::EdgeInsets {};
    auto inset = textView.textContainerInset();
    if (inset.left != overhang.left || inset.right != overhang.right) {
        inset.left = overhang.left;
        inset.right = overhang.right;
        textView.setTextContainerInset(inset);
    }
    return overhang;
}

void adjustFontSizeToFillRectProtocol::fitWidthToContents(QVStickerLabelView& label, QVAttributedTextView& textView) const
{
    auto box = textView.attributedText().boundingSize();
    double w = textWidth(box);
    // The text view clips at its edges, and its lines start and end at them:
    // what a face draws beyond its lines' ends gets room of its own on each
    // side, the label that much wider, else a leaning last letter was cut.
    auto overhang = fitSideInsetsToInk(textView);
    // Short texts keep the label's width. (Taking the text view's width
    // here would narrow the label by the difference of the insets, 8
    // points, on every refit.)
    double contentWidth = w >= 50 ? w + overhang.left + overhang.right : label.bounds().size.width - 30;
    double h = std::max(std::ceil(static_cast<double>(static_cast<float>(box.height))) + 24, 50.0);
    // The text starts below the room its font's tallest glyphs need.
    double roomAbove = textView.textContainerInset().top;
    auto bounds = label.bounds();
    label.setBounds({ bounds.origin, { contentWidth + 30, h + 48 + roomAbove } });
}

} // namespace ornivel
