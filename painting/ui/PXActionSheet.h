#pragma once

#include "platform/ui/AlertController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace px {

// Hands a button's tag to its block.
class PXTagProvider {
public:
    static std::shared_ptr<PXTagProvider> tagProviderWithNumber(int32_t number);
    int32_t tag() const { return m_tag; }

private:
    int32_t m_tag { 0 };
};

class PXActionSheet;

class PXActionSheetDelegate {
public:
    virtual ~PXActionSheetDelegate() = default;
    virtual void actionSheetDismissed(PXActionSheet&) = 0;
};

// An action sheet whose buttons each carry a block and an integer tag; the
// delegate hears once when the sheet is gone, whichever button closed it.
class PXActionSheet : public std::enable_shared_from_this<PXActionSheet> {
public:
    using Action = std::function<void(PXTagProvider&)>;

    static std::shared_ptr<PXActionSheet> sheet();

    void addButtonWithTitle(const std::string& title, Action);
    void addButtonWithTitle(const std::string& title, Action, int32_t tag);
    // The localised "Cancel", last; it runs no block.
    void addCancelButton();

    // The platform sheet the caller shows.
    const std::shared_ptr<ui::AlertController>& platformSheet() const { return m_sheet; }
    std::shared_ptr<PXActionSheetDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PXActionSheetDelegate> delegate) { m_delegate = std::move(delegate); }
    size_t numberOfButtons() const { return m_sheet->actions().size(); }
    const std::vector<int32_t>& tags() const { return m_tags; }

    // What the platform sheet reports: a click on button n, then its dismissal.
    void clickedButtonAtIndex(size_t index);
    void didDismiss();

private:
    std::shared_ptr<ui::AlertController> m_sheet;
    std::vector<Action> m_actions;
    std::vector<int32_t> m_tags;
    std::weak_ptr<PXActionSheetDelegate> m_delegate;
    std::optional<size_t> m_cancelIndex;
};

}
