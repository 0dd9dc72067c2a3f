// The undo, redo and zoom row: its place above the bottom menu or a panel,
// off the card, and the QR button's place between the card and the row.
#include "editor/EditorButtonRow.h"

#include "editor/EditorDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr double kQRMargin = 4;

// The box around `buttons` in `root`'s points; null without one.
gfx::Rect boxAround(const std::vector<std::shared_ptr<ui::Button>>& buttons, const ui::View& root)
{
    auto frame = gfx::Rect::null();
    for (auto const& button : buttons)
        frame = frame.unionWith(button->superview()->convertRect(button->frame(), &root));
    return frame;
}

// Half the QR symbol's plate on screen: kQRPlateSide of the button's 50 points, scaled.
double qrSymbolHalf(const ui::Button& qrButton)
{
    return qrButton.frame().height() * kQRPlateSide / 50.0 / 2;
}

}

EditorButtonRow::EditorButtonRow(Surroundings surroundings)
    : m_around(std::move(surroundings))
{
}

void EditorButtonRow::setButtons(const std::shared_ptr<ui::Button>& undo, const std::shared_ptr<ui::Button>& redo,
    const std::shared_ptr<ui::Button>& zoomMinus, const std::shared_ptr<ui::Button>& zoomPlus)
{
    m_undoButton = undo;
    m_redoButton = redo;
    m_zoomMinusButton = zoomMinus;
    m_zoomPlusButton = zoomPlus;
}

std::vector<std::shared_ptr<ui::Button>> EditorButtonRow::shownButtons() const
{
    std::vector<std::shared_ptr<ui::Button>> row;
    for (auto& weak : { m_undoButton, m_redoButton, m_zoomMinusButton, m_zoomPlusButton }) {
        if (auto button = weak.lock(); button && button->superview())
            row.push_back(button);
    }
    return row;
}

// The top of the row in `root`'s points; infinity without one.
double EditorButtonRow::buttonRowTop(const ui::View& root) const
{
    auto frame = boxAround(shownButtons(), root);
    return frame.isNull() ? std::numeric_limits<double>::infinity() : frame.minY();
}

// The lowest edge of the top bar's buttons in `root`'s points.
double EditorButtonRow::topBarBottom(const ui::View& root) const
{
    double bottom = 0;
    for (auto const& button : m_around.topBarButtons()) {
        if (button && button->superview() && !button->isHidden())
            bottom = std::max(bottom, button->superview()->convertRect(button->frame(), &root).maxY());
    }
    return bottom;
}

void EditorButtonRow::applyZoomButtonRowRule(double raisedBy)
{
    auto undo = m_undoButton.lock();
    auto redo = m_redoButton.lock();
    auto minus = m_zoomMinusButton.lock();
    auto plus = m_zoomPlusButton.lock();
    auto menu = m_around.bottomMenu();
    auto root = m_around.screenView();
    if (!menu || !root || !undo || !redo || !minus || !plus)
        return;
    double row = menu->frame().origin.y - m_around.textBarHeight() + editor::undoRowOffset() - raisedBy;
    double centerX = root->center().x;
    undo->setCenter({ centerX - undo->frame().width() / 1.5, row + undo->frame().height() * 0.125 });
    redo->setCenter({ centerX + redo->frame().width() / 1.5, undo->center().y });
    minus->setCenter({ undo->center().x - minus->frame().width() * 1.4, row });
    plus->setCenter({ redo->center().x + plus->frame().width() * 1.4, row });
    keepButtonRowOffCard(menu->frame().origin.y - raisedBy);
}

// Also keeps the symbol off the undo and zoom row: it goes into the gap
// between the card and the row, or above the card when that gap is narrow.
void EditorButtonRow::keepQRButtonClearOfCard()
{
    auto card = m_around.card();
    auto qrButton = m_around.qrButton();
    auto root = m_around.screenView();
    if (!qrButton || !card || !card->superview() || !root)
        return;
    auto cardFrame = card->convertRect(card->bounds(), root.get());
    double symbolHalf = qrSymbolHalf(*qrButton);
    double rowTop = buttonRowTop(*root);
    // A row moved above the card has the symbol above it.
    if (auto row = boxAround(shownButtons(), *root); !row.isNull() && row.maxY() <= cardFrame.minY()) {
        qrButton->setCenter({ qrButton->center().x, row.minY() - symbolHalf - 2 * kQRMargin });
        return;
    }
    double top = qrButton->center().y - symbolHalf;
    double bottom = qrButton->center().y + symbolHalf;
    // Where the bars put it is kept while it lies between the card and the row.
    bool belowCard = top > cardFrame.maxY();
    bool aboveRow = bottom < rowTop;
    if (belowCard && aboveRow)
        return;
    // In the gap between the card and the row when the symbol fits there
    // with a margin, else just above the card.
    constexpr double margin = kQRMargin;
    double y = cardFrame.minY() - symbolHalf - 2 * margin;
    if (std::isinf(rowTop))
        y = cardFrame.maxY() + symbolHalf + 2 * margin;
    else if (rowTop - cardFrame.maxY() >= 2 * (symbolHalf + margin))
        y = (cardFrame.maxY() + rowTop) / 2;
    qrButton->setCenter({ qrButton->center().x, y });
}

// The card stays where it is (a click that chose a label must find it again
// under the pointer); the row goes off it instead: into the room between the
// card and `floor` (the top of what the row stands over) when it fits there,
// else into the room between the top bar and the card.
void EditorButtonRow::keepButtonRowOffCard(double floor)
{
    auto card = m_around.card();
    auto root = m_around.screenView();
    if (!root)
        return;
    auto buttons = shownButtons();
    auto row = boxAround(buttons, *root);
    if (card && card->superview() && !row.isNull()) {
        auto cardFrame = card->convertRect(card->bounds(), root.get());
        double needed = row.height() + 2 * kQRMargin;
        std::optional<double> top;
        if (row.intersects(cardFrame) && floor - cardFrame.maxY() >= needed)
            top = (cardFrame.maxY() + floor - row.height()) / 2;
        else if (row.intersects(cardFrame) && cardFrame.minY() - topBarBottom(*root) >= needed)
            top = cardFrame.minY() - kQRMargin - row.height();
        if (top) {
            double dy = *top - row.minY();
            for (auto const& button : buttons)
                button->setCenter({ button->center().x, button->center().y + dy });
        }
    }
    keepQRButtonClearOfCard();
}
