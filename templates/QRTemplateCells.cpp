// The QR style strip's cells: the "+" item and one cell per QR style.
#include "templates/QRTemplateCells.h"

#include "platform/ui/layout/LayoutConstraint.h"

#include <cmath>

namespace ornivel {

template<typename Cell>
std::shared_ptr<Cell> makeTemplateCell(std::string reuseIdentifier)
{
    struct Constructible : Cell {
        explicit Constructible(std::string identifier) : Cell(std::move(identifier)) { }
    };
    auto cell = std::make_shared<Constructible>(std::move(reuseIdentifier));
    cell->build();
    return cell;
}

namespace {

constexpr double kTitleGap = 5;
constexpr double kPictureSide = 80;
constexpr double kTitleFontSize = 12;
constexpr double kCellMargin = 4;

// The strip runs to the screen's bottom edge: what a cell shows is centred
// in the part of it above the home indicator's band. A cell is laid out
// again whenever its insets change, as when the strip slides up into the band.
double raiseAboveBottomBand(const ui::View& cell)
{
    return -cell.safeAreaInsets().bottom / 2;
}

}

std::shared_ptr<AddTemplateCell> AddTemplateCell::create(std::string reuseIdentifier)
{
    return makeTemplateCell<AddTemplateCell>(std::move(reuseIdentifier));
}

AddTemplateCell::AddTemplateCell(std::string reuseIdentifier) : ui::CollectionViewCell(std::move(reuseIdentifier)) { }

void AddTemplateCell::build()
{
    plusLabel = ui::Label::create();
    plusLabel->setText("+");
    plusLabel->setTextAlignment(gfx::TextAlignment::Center);
    plusLabel->setFont(gfx::Font::systemFont(52));
    plusLabel->setTextColor(gfx::Color::white());
    plusLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto content = contentView();
    content->addSubview(plusLabel);
    m_middle = plusLabel->centerYAnchor().constraintEqualTo(content->centerYAnchor());
    ui::LayoutConstraint::activate({
        plusLabel->centerXAnchor().constraintEqualTo(content->centerXAnchor()),
        m_middle,
    });
}

void AddTemplateCell::layoutSubviews()
{
    m_middle->setConstant(raiseAboveBottomBand(*this));
    ui::CollectionViewCell::layoutSubviews();
}

std::shared_ptr<QRTemplateCell> QRTemplateCell::create(std::string reuseIdentifier)
{
    return makeTemplateCell<QRTemplateCell>(std::move(reuseIdentifier));
}

QRTemplateCell::QRTemplateCell(std::string reuseIdentifier) : ui::CollectionViewCell(std::move(reuseIdentifier)) { }

void QRTemplateCell::build()
{
    imageView = ui::ImageView::create();
    imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    imageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    titleLabel = ui::Label::create();
    titleLabel->setTextAlignment(gfx::TextAlignment::Center);
    titleLabel->setFont(gfx::Font::systemFont(kTitleFontSize));
    // The platform's label colour as it resolves on a dark appearance: the
    // strip is black, and black titles would not be seen.
    titleLabel->setTextColor(gfx::Color::white());
    titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto content = contentView();
    content->addSubview(imageView);
    content->addSubview(titleLabel);
    m_middle = imageView->centerYAnchor().constraintEqualTo(content->centerYAnchor());
    ui::LayoutConstraint::activate({
        imageView->widthAnchor().constraintEqualToConstant(kPictureSide),
        imageView->heightAnchor().constraintEqualToConstant(kPictureSide),
        imageView->centerXAnchor().constraintEqualTo(content->centerXAnchor()),
        m_middle,
        titleLabel->topAnchor().constraintEqualTo(imageView->bottomAnchor(), kTitleGap),
        titleLabel->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
        titleLabel->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
    });
}

void QRTemplateCell::layoutSubviews()
{
    // The picture and its title together are centred, not the picture alone.
    double title = titleLabel->intrinsicContentSize().height;
    m_middle->setConstant(raiseAboveBottomBand(*this) - (kTitleGap + title) / 2);
    ui::CollectionViewCell::layoutSubviews();
}

double QRTemplateCell::fittingHeight()
{
    return kPictureSide + kTitleGap + std::ceil(gfx::Font::systemFont(kTitleFontSize).lineHeight()) + 2 * kCellMargin;
}

void QRTemplateCell::configure(gfx::Image image, const std::string& title)
{
    imageView->setImage(std::move(image));
    titleLabel->setText(title);
}

} // namespace ornivel
