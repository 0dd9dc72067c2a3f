#pragma once

#include "platform/gfx/EdgeInsets.h"
#include "platform/gfx/Rect.h"

#include <functional>

namespace ornivel {

class QVStickerLabelView;
class QVAttributedTextView;

// Sizes a sticker label's text to a rectangle and the label to its text.
// Adopters (the label view, the sticker image view) use these unchanged;
// they work only on their arguments.
class adjustFontSizeToFillRectProtocol {
public:
    // Sets the text view's font size: a halving search between 10 and 200
    // points for the size at which the text, wrapped to the rectangle's
    // width less 30, is as tall as the rectangle.
    void fitFontSizeToRect(const gfx::Rect&, QVStickerLabelView&, QVAttributedTextView&) const;
    // Sizes the label's bounds to its text (the text view follows with its
    // inset), with the text view's top inset (room for tall glyphs) added,
    // and sets its side insets to the room its letters need past their
    // lines' ends.
    void fitWidthToContents(QVStickerLabelView&, QVAttributedTextView&) const;

    // Sets the text view's side insets to the room its letters need past
    // their lines' ends, as a width fit does, keeping the label's size: for a
    // label given back a size it was fitted to (reopened, or by an undo).
    // Answers the insets set.
    static gfx::EdgeInsets fitSideInsetsToInk(QVAttributedTextView&);

    // The search alone: `heightAt(size)` measures the text at a size; the
    // answer is the size the search settles on (the last size tried, which
    // may be up to 3 points too tall).
    static double searchFontSize(double rectHeight, const std::function<double(double size)>& heightAt);

protected:
    ~adjustFontSizeToFillRectProtocol() = default;
};

} // namespace ornivel
