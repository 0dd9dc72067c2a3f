#pragma once
// The wizard's template picker: the grid of premade layouts drawn with the
// form's texts, its paging and shuffling, and the card size switch.

#include "platform/gfx/Geometry.h"
#include "wizard/WizardStep.h"

#include <functional>
#include <optional>

namespace ui {
class CollectionView;
class Label;
class ScrollView;
}

namespace ornivel {

class TemplatePicker : public WizardStep {
public:
    using WizardStep::WizardStep;

    // Template picker (wizard/TemplatePicker.cpp).
    void showTemplatePicker();
    void playPickerPreviewAnimation();
    void addPickerSideLabels();
    // On phones the captions sit 35 points above the first column's front and
    // back; a size switch changes the cards' height, so they follow it.
    void placePhoneCaptionsOverTheirCards();
    // On pads each caption spans its column of cards; a resized window
    // changes the columns, so they follow them.
    void placePadCaptionsOverTheirColumns();
    // Hands each of the Front and Back captions, with its card's frame in the
    // grid, to `place`, when the device is (or is not) a pad.
    void placeCaptionsOverTheirCards(bool onPad,
        const std::function<void(ui::Label&, const gfx::Rect& card, ui::CollectionView&)>& place);
    void setupTemplatePicker();
    void closeLogoPicker();
    void shuffleTemplates();
    // The picker's grid: its item size, row spacing, scrolling header and end of scrolling.
    gfx::Size pickerItemSize() const;
    double pickerLineSpacing() const;
    void pickerDidScroll(ui::ScrollView&);
    void logoPickerDidEndDecelerating(ui::ScrollView&);
    // A scroll of the grid comes to rest with a layout in its middle, and
    // moves by at least one layout.
    void pickerWillBeginDragging(ui::ScrollView&);
    void pickerWillEndDragging(ui::ScrollView&, gfx::Point& target);
    // Card size switch (wizard/CardSizeSwitch.cpp).
    std::optional<double> roundedToThousandths(double);
    void switchExportSize();
};

} // namespace ornivel
