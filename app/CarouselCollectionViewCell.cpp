// The gallery carousel's card cell: a project's front picture over its background colour.
#include "app/CarouselCollectionViewCell.h"

namespace ornivel {

// The picture is added by build() after construction, so cells must come from here: layoutSubviews
// and prepareForReuse use it unchecked.
std::shared_ptr<CarouselCollectionViewCell> CarouselCollectionViewCell::create()
{
    struct Made : CarouselCollectionViewCell { };
    auto cell = std::make_shared<Made>();
    cell->build();
    return cell;
}

CarouselCollectionViewCell::CarouselCollectionViewCell()
    : ui::CollectionViewCell(reuseIdentifier)
{
}

void CarouselCollectionViewCell::build()
{
    m_picture = ui::ImageView::create(contentView()->bounds());
    m_picture->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_picture->setClipsToBounds(true);
    contentView()->addSubview(m_picture);
    image = m_picture;
}

void CarouselCollectionViewCell::layoutSubviews()
{
    ui::CollectionViewCell::layoutSubviews();
    // The bounds build() saw may not be the final ones, so the picture is fitted again at each
    // layout.
    m_picture->setFrame(contentView()->bounds());
}

void CarouselCollectionViewCell::prepareForReuse()
{
    ui::CollectionViewCell::prepareForReuse();
    // Otherwise a reused cell would show the previous project's card until its new picture is set.
    m_picture->setImage({});
}

} // namespace ornivel
