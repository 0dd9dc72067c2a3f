#pragma once
// What the home screen puts around the wizard's card form: the header, the
// carousel's place, the delete bubble, the intro text and the "Digital
// Card" button.

#include "app/HomePart.h"

namespace ornivel {

class CardFormSurroundings : public HomePart {
public:
    using HomePart::HomePart;

    void setupCardFormSurroundings();
    // A touch on the screen's background ends typing and closes the delete prompt.
    void touchesBegan();
};

} // namespace ornivel
