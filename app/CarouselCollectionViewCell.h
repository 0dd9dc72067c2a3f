#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"

#include <memory>

// A card of the gallery's carousel: the front picture of one project, filling
// the cell, over the card's background colour.
namespace ornivel {

class CarouselCollectionViewCell : public ui::CollectionViewCell {
public:
    static constexpr const char* reuseIdentifier = "CarouselCollectionViewCell";
    static std::shared_ptr<CarouselCollectionViewCell> create();

    std::weak_ptr<ui::ImageView> image;

    void layoutSubviews() override;
    void prepareForReuse() override;

protected:
    CarouselCollectionViewCell();

private:
    void build();
    // The cell's view hierarchy owns the picture; `image` only points at it.
    std::shared_ptr<ui::ImageView> m_picture;
};

} // namespace ornivel
