// The height a table row needs to show its cell in full.
#include "platform/ui/TableRowHeight.h"

#include "platform/ui/layout/LayoutEngine.h"

#include <algorithm>
#include <limits>

namespace ui {

namespace {

constexpr double verticalMargin = 11;

bool usesConstraints(const View& content)
{
    return std::ranges::any_of(content.subviews(), [](auto& view) { return !view->translatesAutoresizingMaskIntoConstraints(); });
}

// The content view's height as its constraints want it: freed from its
// frame for a moment and pinned to the cell's width only.
double constrainedHeight(TableViewCell& cell, double width)
{
    auto& content = *cell.contentView();
    auto frame = content.frame();
    content.setTranslatesAutoresizingMaskIntoConstraints(false);
    std::vector<std::shared_ptr<LayoutConstraint>> pins {
        content.topAnchor().constraintEqualTo(cell.topAnchor()),
        content.leftAnchor().constraintEqualTo(cell.leftAnchor(), frame.minX()),
        content.widthAnchor().constraintEqualToConstant(std::max(0.0, width - (cell.bounds().width() - frame.width()))),
    };
    LayoutConstraint::activate(pins);
    double height = LayoutEngine::solvedFrame(content).height();
    LayoutConstraint::deactivate(pins);
    content.setTranslatesAutoresizingMaskIntoConstraints(true);
    content.setFrame(frame);
    return height;
}

double labelHeight(const std::shared_ptr<Label>& label)
{
    if (!label || label->isHidden())
        return 0;
    return label->sizeThatFits({ label->bounds().width(), 0 }).height;
}

}

double fittingRowHeight(TableViewCell& cell, double width, double minimum)
{
    // Laid out at the row's width so the labels know how wide they are.
    cell.setFrame({ 0, 0, width, std::max(cell.bounds().height(), minimum) });
    cell.layoutIfNeeded();
    if (usesConstraints(*cell.contentView()))
        return constrainedHeight(cell, width);
    double title = labelHeight(cell.textLabel()), detail = labelHeight(cell.detailTextLabel());
    double text = cell.style() == TableViewCellStyle::Subtitle ? title + detail : std::max(title, detail);
    return std::max(minimum, text + 2 * verticalMargin);
}

}
