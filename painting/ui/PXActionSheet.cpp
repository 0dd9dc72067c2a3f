// An action sheet whose buttons each carry a block and a tag.
#include "painting/ui/PXActionSheet.h"

#include "platform/base/Bundle.h"

namespace px {

// Wraps a platform action sheet and maps a click on it back to a stored block. Blocks and tags sit
// in two parallel vectors, indexed by the button's position in the platform sheet. A click runs
// clickedButtonAtIndex(), which hands the block its tag, and then didDismiss(), which tells the
// delegate.
std::shared_ptr<PXTagProvider> PXTagProvider::tagProviderWithNumber(int32_t number)
{
    auto provider = std::make_shared<PXTagProvider>();
    provider->m_tag = number;
    return provider;
}

std::shared_ptr<PXActionSheet> PXActionSheet::sheet()
{
    auto sheet = std::make_shared<PXActionSheet>();
    sheet->m_sheet = ui::AlertController::create({}, {}, ui::AlertControllerStyle::ActionSheet);
    return sheet;
}

void PXActionSheet::addButtonWithTitle(const std::string& title, Action action)
{
    addButtonWithTitle(title, std::move(action), 0);
}

void PXActionSheet::addButtonWithTitle(const std::string& title, Action action, int32_t tag)
{
    // Read before the button is added, so the count is the position the new button will take.
    size_t index = m_sheet->actions().size();
    // A strong pointer would form a cycle, since this object owns the sheet that holds the block.
    // The caller must therefore keep this object alive until the click.
    std::weak_ptr<PXActionSheet> weak = weak_from_this();
    m_sheet->addAction(ui::AlertAction::create(title, ui::AlertActionStyle::Default, [weak, index](ui::AlertAction&) {
        if (auto self = weak.lock()) {
            self->clickedButtonAtIndex(index);
            self->didDismiss();
        }
    }));
    m_actions.push_back(std::move(action));
    m_tags.push_back(tag);
}

void PXActionSheet::addCancelButton()
{
    size_t index = m_sheet->actions().size();
    m_cancelIndex = index;
    std::weak_ptr<PXActionSheet> weak = weak_from_this();
    m_sheet->addAction(ui::AlertAction::create(base::localized("Cancel"), ui::AlertActionStyle::Cancel, [weak, index](ui::AlertAction&) {
        if (auto self = weak.lock()) {
            self->clickedButtonAtIndex(index);
            self->didDismiss();
        }
    }));
}

void PXActionSheet::clickedButtonAtIndex(size_t index)
{
    if (m_cancelIndex && index == *m_cancelIndex)
        return;
    // A button may have an empty block; the click then does nothing here, but the dismissal is
    // still reported.
    if (index >= m_actions.size() || !m_actions[index])
        return;
    // The provider lives just for this call, so a block that needs the tag later must copy the
    // number.
    auto provider = PXTagProvider::tagProviderWithNumber(m_tags[index]);
    m_actions[index](*provider);
}

void PXActionSheet::didDismiss()
{
    // The delegate may drop its last reference to this sheet.
    auto keepAlive = shared_from_this();
    if (auto delegate = m_delegate.lock())
        delegate->actionSheetDismissed(*this);
}

}
