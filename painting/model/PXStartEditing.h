#pragma once

#include "painting/model/PXSimpleDocumentChange.h"
#include "painting/model/PXValue.h"

#include <memory>
#include <string>
#include <string_view>

namespace px {

// The change that opens a recorded history: the device, its system and the
// history version the history was written with.
class PXStartEditing final : public PXSimpleDocumentChange {
public:
    // The newest history version this engine plays.
    static constexpr const char* kHistoryVersion = "1.0.7";

    static std::shared_ptr<PXStartEditing> startEditing();

    const std::string& deviceID() const { return m_deviceID; }
    void setDeviceID(std::string value) { m_deviceID = std::move(value); }
    const std::string& deviceModel() const { return m_deviceModel; }
    void setDeviceModel(std::string value) { m_deviceModel = std::move(value); }
    const std::string& historyVersion() const { return m_historyVersion; }
    void setHistoryVersion(std::string value) { m_historyVersion = std::move(value); }
    const std::string& systemVersion() const { return m_systemVersion; }
    void setSystemVersion(std::string value) { m_systemVersion = std::move(value); }
    const std::shared_ptr<PXArray>& features() const { return m_features; }
    void setFeatures(std::shared_ptr<PXArray> features) { m_features = std::move(features); }

    // Whether a history of that version ("M.m.p") can be played here.
    static bool canPlayHistoryVersion(std::string_view version);
    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    std::string description() const override;

    std::string codingTypeName() const override { return "PXStartEditing"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    std::string m_deviceID;
    std::string m_deviceModel;
    std::string m_historyVersion;
    std::string m_systemVersion;
    std::shared_ptr<PXArray> m_features;
};

}
