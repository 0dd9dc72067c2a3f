/*
 * Answers reads by key from a shared dictionary of members, while the typed decode methods
 * inherited from PXDecoder all go through its objectForKey(). It also carries the progress object
 * and a work queue of its own.
 */
#pragma once

#include "painting/model/PXDecoder.h"
#include "painting/model/PXWorkQueue.h"

#include <functional>
#include <memory>
#include <string_view>

namespace px {

// A decoder over one object's rebuilt members.
class PXDictionaryDecoder final : public PXDecoder {
public:
    PXDictionaryDecoder(std::shared_ptr<PXDictionary> members, std::shared_ptr<PXCodingProgress> progress);

    const PXValue& objectForKey(std::string_view key) const override;
    PXCodingProgress* progress() const override { return m_progress.get(); }
    void dispatch(std::function<void()>) override;
    void waitForQueue() override;

private:
    std::shared_ptr<PXDictionary> m_members;
    std::shared_ptr<PXCodingProgress> m_progress;
    PXWorkQueue m_queue;
};

}
