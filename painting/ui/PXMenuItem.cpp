// One row of a pop-up menu: a title with an optional icon, or a separator.
#include "painting/ui/PXMenuItem.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace px {

// Carries a menu row from its making to the moment it is chosen. Static factories fill in a shared
// item, the menu that shows it attaches the label and icon view, and sendAction() runs the stored
// callback. Those views are held weakly, so setEnabled() dims what still exists and remembers the
// state regardless.
std::shared_ptr<PXMenuItem> PXMenuItem::separatorItem()
{
    auto item = std::make_shared<PXMenuItem>();
    item->m_separator = true;
    return item;
}

std::shared_ptr<PXMenuItem> PXMenuItem::itemWithTitle(std::string title, Action action, std::weak_ptr<void> target)
{
    return itemWithTitle(std::move(title), gfx::Image {}, std::move(action), std::move(target));
}

std::shared_ptr<PXMenuItem> PXMenuItem::itemWithTitle(std::string title, gfx::Image image, Action action,
    std::weak_ptr<void> target)
{
    auto item = std::make_shared<PXMenuItem>();
    item->m_title = std::move(title);
    item->m_image = std::move(image);
    item->m_action = std::move(action);
    // An empty weak pointer has no owner; one that expired later still has one.
    item->m_hasTarget = target.owner_before(std::weak_ptr<void> {}) || std::weak_ptr<void> {}.owner_before(target);
    // The move comes after the ownership test above, because a moved-from weak pointer is empty
    // and would look like no target.
    item->m_target = std::move(target);
    item->m_enabled = true;
    return item;
}

void PXMenuItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    double alpha = enabled ? 1.0 : 0.2;
    if (auto label = m_label.lock())
        label->setAlpha(alpha);
    if (auto imageView = m_imageView.lock())
        imageView->setAlpha(alpha);
}

float PXMenuItem::imageWidth() const
{
    return m_image ? static_cast<float>(m_image.size().width) : 0.0f;
}

bool PXMenuItem::sendAction()
{
    if (!m_action || (m_hasTarget && m_target.expired()))
        return false;
    // The callback may drop the last outside reference to this item, so a local one keeps the
    // sender alive until it returns. The item must already be owned by a shared_ptr, or
    // shared_from_this() throws.
    auto keep = shared_from_this();
    m_action(*this);
    return true;
}

}
