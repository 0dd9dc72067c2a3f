// Applies every change recorded on its document's painting at once, undoable, inside the recording call.
#include "painting/model/PXSynchronizer.h"

#include "painting/model/PXDocument.h"
#include "painting/model/PXDocumentChange.h"
#include "painting/model/PXNotifications.h"
#include "painting/model/PXPainting.h"

namespace px {

// Subscribes to change notifications for the document's painting and applies the change each one
// carries. The sender is picked once, at construction, while the handler reads the document's
// painting afresh and drops notifications from a different one. The document is held weakly, so
// this object does not keep it alive.
PXSynchronizer::PXSynchronizer(std::weak_ptr<PXDocument> document)
    : m_document(std::move(document))
{
    const void* sender = nullptr;
    if (auto held = m_document.lock())
        sender = held->painting().get();
    m_observer = base::NotificationCenter::defaultCenter().addObserver(PXDocumentChangedNotification, sender,
        [this](const base::Notification& notification) { documentChanged(notification); });
}

PXSynchronizer::~PXSynchronizer()
{
    // The callback captures `this`, so it must be unregistered before the object goes away.
    base::NotificationCenter::defaultCenter().removeObserver(m_observer);
}

void PXSynchronizer::documentChanged(const base::Notification& notification)
{
    auto document = m_document.lock();
    if (!document)
        return;
    auto painting = document->painting();
    if (!painting || notification.object != painting.get())
        return;
    auto change = PXUnboxed(notification, PXDocumentChangeKey).objectAs<PXDocumentChange>();
    if (change)
        change->applyAtOnce(*painting, true);
}

}
