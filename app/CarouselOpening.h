#pragma once
// The home screen's carousel: choosing a card or a layout and opening it,
// its zoom and paging.

#include "app/HomePart.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ScrollView.h"

#include <memory>
#include <string>

namespace ui {
class TapGestureRecognizer;
}

namespace ornivel {

class CarouselOpening : public HomePart {
public:
    using HomePart::HomePart;

    void didSelectItem(ui::CollectionView&, ui::IndexPath);
    void openProjectAtCarouselItem();
    void openTemplateAtPickerItem(ui::IndexPath);
    void layoutMockupButtons();
    std::shared_ptr<ui::View> viewForZooming(ui::ScrollView&);
    void scrollViewDoubleTappedWithRecognizer(ui::TapGestureRecognizer&);
    void scrollViewDidZoom(ui::ScrollView&);
    void callFrontAddLogo();
    // Ends an opening that could not show the editor: input back on, the
    // loading animation gone, and the user told why.
    void abandonOpening(const std::string& reason);
    // The carousel's middle card follows every settled scroll; other scroll
    // views are handed to the wizard's picker handling.
    void scrollViewDidEndDecelerating(ui::ScrollView&);
    void scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate);
    void scrollViewDidEndScrollingAnimation(ui::ScrollView&);
    // Makes the card nearest the carousel's middle the current page.
    void settleCarouselPage();
    // A scroll of the carousel comes to rest with a card in its middle, one
    // card further at least (app/CarouselResting.cpp).
    void scrollViewWillBeginDragging(ui::ScrollView&);
    void scrollViewWillEndDragging(ui::ScrollView&, gfx::Point& target);

private:
    // Where the carousel's offset stood when the current drag began.
    double m_dragStartX { 0 };
    // Set from a tap until its opening starts, so a second tap opens nothing.
    bool m_openingScheduled { false };
};

} // namespace ornivel
