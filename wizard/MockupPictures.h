#pragma once

#include "platform/gfx/Color.h"

#include <memory>
#include <optional>
#include <string>

class QVDrawingsViewController;
class QVDrawingViewController;
class QVDrawingViewControllerDelegate;

// Shows both sides' flat.png of the project in the mockup's two pictures;
// a side without a readable picture shows none.
void loadMockupPictures(QVDrawingsViewController&, const std::string& projectID);
// The card background of the editor the screen holds; none without one.
std::optional<gfx::Color> mockupCardBackground(const QVDrawingsViewController&);

// A card editor from the screen's storyboard ("EditScreenVC"); null, with a
// console line, when the storyboard has none.
std::shared_ptr<QVDrawingViewController> makeCardEditor(QVDrawingsViewController&);
// The screen as the editor's delegate.
std::shared_ptr<QVDrawingViewControllerDelegate> cardEditorDelegate(QVDrawingsViewController&);

// Puts the two add-QR buttons on their cards, wherever the cards stand now.
void placeMockupQRButtons(QVDrawingsViewController&);
