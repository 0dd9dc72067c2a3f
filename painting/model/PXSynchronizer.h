#pragma once

#include "platform/base/Forward.h"
#include "platform/base/NotificationCenter.h"

#include <memory>

namespace px {

class PXDocument;

// Applies every change recorded on its document's painting at once, in one
// step and undoable, inside the recording call. Lives as long as its document.
class PXSynchronizer {
public:
    explicit PXSynchronizer(std::weak_ptr<PXDocument> document);
    ~PXSynchronizer();
    PXSynchronizer(const PXSynchronizer&) = delete;
    PXSynchronizer& operator=(const PXSynchronizer&) = delete;

    void documentChanged(const base::Notification&);

private:
    std::weak_ptr<PXDocument> m_document;
    base::NotificationCenter::ObserverId m_observer { 0 };
};

}
