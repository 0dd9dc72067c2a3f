#pragma once

#include "platform/gfx/Color.h"

#include <memory>
#include <optional>
#include <string>

namespace ornivel {

class NewCardWizard;
class QVDrawingViewController;
class QVDrawingViewControllerDelegate;

// Shows both sides' flat.png of the project in the mockup's two pictures,
// each on the card background its side stores; a side without a readable
// picture shows none.
void loadMockupPictures(NewCardWizard&, const std::string& projectID);

// A card editor from the screen's storyboard ("EditScreenVC"); null, with a
// console line, when the storyboard has none.
std::shared_ptr<QVDrawingViewController> makeCardEditor(NewCardWizard&);
// The screen as the editor's delegate.
std::shared_ptr<QVDrawingViewControllerDelegate> cardEditorDelegate(NewCardWizard&);

// Puts the two add-QR buttons on their cards, wherever the cards stand now.
void placeMockupQRButtons(NewCardWizard&);

// The mockup's frame for the view's present size: the Next row on the
// bottom edge, the scroll views under the header, the panel behind the
// cards ending on the Next row.
void placeMockupFrame(NewCardWizard&);

} // namespace ornivel
