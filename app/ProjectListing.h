#pragma once
// The home screen's listing: the carousel of the user's card projects read
// from the drawings folder, its cells, and the template picker's previews.

#include "app/HomePart.h"
#include "platform/base/Date.h"
#include "platform/gfx/Color.h"
#include "platform/ui/CollectionView.h"
#include "templates/TemplatePreview.h"

#include <optional>
#include <string>

namespace ornivel {

class ProjectListing : public HomePart {
public:
    using HomePart::HomePart;

    void viewDidAppear();
    void setupCarouselLayout();
    std::string drawingsDirectoryURL() const;
    void populateDrawings();
    std::optional<base::Date> fileAttributeDate(const std::string& atPath) const;
    int numberOfSections(ui::CollectionView&);
    int numberOfItems(ui::CollectionView&, int section);
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, ui::IndexPath);
    void loadMoreProjects();
    void removeAllSubviews(const std::shared_ptr<ui::View>&);
    // The colour a carousel card shows behind its picture, read from the front side's files.
    gfx::Color cardBackgroundColor(const std::string& projectPath);

    // What the picker's previews show: the card form's texts and the card size.
    templates::PreviewTexts cardFormPreviewTexts() const;
    templates::PreviewSettings previewSettings() const;
    // Draws picker item `at` into the emptied cell; a back with a QR code sets
    // the wizard's lastVCardText to the code's vCard text.
    void renderTemplatePreview(ui::IndexPath at, ui::View& cell);
};

} // namespace ornivel
