#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/layout/LayoutConstraint.h"

namespace ornivel {

template<typename Cell>
std::shared_ptr<Cell> makeTemplateCell(std::string reuseIdentifier);

// The first item of the QR style strip: a large "+" on the strip's black.
class AddTemplateCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<AddTemplateCell> create(std::string reuseIdentifier);

    std::shared_ptr<ui::Label> plusLabel;

    void layoutSubviews() override;

protected:
    explicit AddTemplateCell(std::string reuseIdentifier);

private:
    template<typename Cell>
    friend std::shared_ptr<Cell> makeTemplateCell(std::string);
    void build();

    std::shared_ptr<ui::LayoutConstraint> m_middle;
};

// One QR style of the strip: its preview picture over its title.
class QRTemplateCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<QRTemplateCell> create(std::string reuseIdentifier);

    // The picture may be null: the title then stands under an empty area.
    void configure(gfx::Image image, const std::string& title);
    // The height a cell needs to show its picture and its title whole, with
    // a small margin above and below (the strip is made at least this tall).
    static double fittingHeight();

    std::shared_ptr<ui::ImageView> imageView;
    std::shared_ptr<ui::Label> titleLabel;

    void layoutSubviews() override;

protected:
    explicit QRTemplateCell(std::string reuseIdentifier);

private:
    template<typename Cell>
    friend std::shared_ptr<Cell> makeTemplateCell(std::string);
    void build();

    std::shared_ptr<ui::LayoutConstraint> m_middle;
};

} // namespace ornivel
