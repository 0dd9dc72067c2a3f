#pragma once
// The home screen's intro and decorations: the looping top animation, the
// intro lines, the pictures that fade in with the form, the carousel's
// delete bubble, the web page's buttons, and the layout of the whole screen
// for a new size.

#include "app/HomePart.h"
#include "platform/gfx/Geometry.h"

#include <optional>

namespace ornivel {

class HomeIntro : public HomePart {
public:
    using HomePart::HomePart;

    // Home intro and web page (app/HomeIntro.cpp).
    void playTopAnimation();
    void stopTopAnimation();
    void setupAIText();
    void qrButtonAction();
    void backButtonTapped();
    void showDeleteButton();
    void hideDeleteButton();
    // The prompt goes without a deletion. A press on a neighbour card made
    // that card the current page; the card in the carousel's middle is it again.
    void cancelDeletePrompt();
    // The carousel's delete bubble, made with the card form.
    void setupDeleteBubble();
    // The two intro lines, centred above the form's name row wherever it stands.
    void placeIntroLines();
    // The pulsing picture under the form's buttons, on the bottom edge.
    void placeHomeTemplate();
    // The top animation over the top picture, ending above the intro title.
    void placeTopAnimation();

    // A new size of the view lays the gallery, the form and the wizard out again (app/HomeResize.cpp).
    void viewDidLayoutSubviews();
    void layOutForSize(gfx::Size old, gfx::Size size);
    // The intro's pictures back on the bottom edge, the delete prompt moved with the carousel.
    void placeBottomDecorations(gfx::Size size, double carouselDrop, double shift);

private:
    bool overlapsPromptButtons(const ui::View&) const;

    // Whether "Create a card" was faded for the delete prompt, to come back when it closes.
    bool m_submitMadeWayForPrompt { false };
    // The view's size the screen was last laid out for.
    std::optional<gfx::Size> m_laidOutSize;
    // The intro's pictures in the bottom corners, left then the mirrored right.
    std::shared_ptr<ui::ImageView> m_bottomLeftPicture;
    std::shared_ptr<ui::ImageView> m_bottomRightPicture;
};

} // namespace ornivel
