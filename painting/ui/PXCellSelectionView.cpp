// The gradient background of a selected row.
#include "painting/ui/PXCellSelectionView.h"

#include "components/HexColorText.h"
#include "platform/ui/GradientLayer.h"

using namespace ornivel;

namespace px {

std::shared_ptr<PXCellSelectionView> PXCellSelectionView::create(gfx::Rect frame)
{
    struct Constructible : PXCellSelectionView {
        explicit Constructible(gfx::Rect f)
            : PXCellSelectionView(f)
        {
        }
    };
    return std::make_shared<Constructible>(frame);
}

PXCellSelectionView::PXCellSelectionView(gfx::Rect frame)
    : ui::View(frame, ui::GradientLayer::create())
    , m_startColor(colorFromHexString("#666466", 1))
    , m_endColor(colorFromHexString("#666466", 1))
{
    updateGradient();
}

void PXCellSelectionView::setStartColor(gfx::Color color)
{
    m_startColor = color;
    updateGradient();
}

void PXCellSelectionView::setEndColor(gfx::Color color)
{
    m_endColor = color;
    updateGradient();
}

void PXCellSelectionView::updateGradient()
{
    std::static_pointer_cast<ui::GradientLayer>(layer())->setColors({ m_startColor, m_endColor });
    // Under the gradient, where it never shows; what is drawn over a selected
    // row (the reorder grip) reads the row's colour from it.
    setBackgroundColor(m_startColor);
}

}
