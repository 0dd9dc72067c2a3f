#pragma once

#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {
class ImageView;
class Label;
class Layer;
}

// The colour panel of the colour picker: a swatch of the colour above its
// hexadecimal text (the label with tag 56, which the screen's hexadecimal
// entry takes its text from).
namespace ornivel {

class CPColorInfoView : public ui::View {
public:
    static constexpr int kHexLabelTag = 56;
    static std::shared_ptr<CPColorInfoView> create(gfx::Rect frame = {});

    const gfx::Color& color() const { return m_color; }
    void setColor(const gfx::Color&);
    const std::shared_ptr<ui::Label>& hexColorLabel() const { return m_hexColorLabel; }
    const std::shared_ptr<ui::ImageView>& img() const { return m_img; }
    void setImg(std::shared_ptr<ui::ImageView> img) { m_img = std::move(img); }

    void layoutSubviews() override;
    void draw(gfx::Context&, gfx::Rect dirty) override;

protected:
    explicit CPColorInfoView(gfx::Rect);
    void init();

private:
    gfx::Color m_color { gfx::Color::white() };
    std::shared_ptr<ui::Label> m_hexColorLabel;
    std::shared_ptr<ui::Layer> m_borderLayer;
    std::shared_ptr<ui::ImageView> m_img;
};

} // namespace ornivel
