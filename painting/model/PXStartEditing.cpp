// The change that opens a recorded history: the device, its system and the history version.
#include "painting/model/PXStartEditing.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXEngineFunctions.h"
#include "platform/base/Scanner.h"

#include <array>
#include <sys/utsname.h>

namespace px {

namespace {

// Captures the environment a recording is made in and gates its replay on the history version.
// startEditing fills a fresh change from the running device, and the coder pair stores and
// restores those values under matching keys. On replay, applying the change leaves the painting
// untouched and only reports whether the stored version is one this engine can play.
const PXCodingRegistration<PXStartEditing> registration("PXStartEditing");

// Reads exactly three integers, so "1.0.7" becomes {1, 0, 7}. A scan that finds no integer gives
// nullopt, and text after the third number is not looked at.
std::optional<std::array<int64_t, 3>> versionNumbers(std::string_view text)
{
    base::Scanner scanner(text, ".");
    std::array<int64_t, 3> numbers {};
    for (auto& number : numbers) {
        auto scanned = scanner.scanInteger();
        if (!scanned)
            return std::nullopt;
        number = *scanned;
    }
    return numbers;
}

std::string systemVersionText()
{
    utsname name {};
    if (uname(&name) != 0)
        return {};
    return name.release;
}

}

std::shared_ptr<PXStartEditing> PXStartEditing::startEditing()
{
    auto change = std::make_shared<PXStartEditing>();
    change->m_deviceID = PXDeviceID();
    change->m_deviceModel = UIDeviceHardware::platform();
    change->m_historyVersion = kHistoryVersion;
    change->m_systemVersion = systemVersionText();
    return change;
}

bool PXStartEditing::canPlayHistoryVersion(std::string_view version)
{
    auto newest = versionNumbers(kHistoryVersion);
    auto asked = versionNumbers(version);
    if (!newest || !asked)
        return false;
    // Arrays compare element by element from the left, as numbers: {1, 0, 10} is newer than {1, 0,
    // 7} and is refused, although "1.0.10" would sort first as text. Equal and older versions
    // play.
    return *asked <= *newest;
}

bool PXStartEditing::applyToPaintingAnimated(PXPainting&, int32_t, int32_t, bool)
{
    return canPlayHistoryVersion(m_historyVersion);
}

std::string PXStartEditing::description() const
{
    return PXSimpleDocumentChange::description() + " deviceID:" + m_deviceID + " deviceModel:" + m_deviceModel
        + " historyVersion:" + m_historyVersion + " systemVersion:" + m_systemVersion;
}

void PXStartEditing::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    PXSimpleDocumentChange::updateWithPXDecoder(decoder, deep);
    // A string the decoder does not return becomes empty instead of failing the decoding.
    m_deviceID = decoder.decodeStringForKey("deviceID").value_or("");
    m_deviceModel = decoder.decodeStringForKey("deviceModel").value_or("");
    m_historyVersion = decoder.decodeStringForKey("historyVersion").value_or("");
    m_systemVersion = decoder.decodeStringForKey("systemVersion").value_or("");
    m_features = decoder.decodeArrayForKey("features");
}

void PXStartEditing::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    PXSimpleDocumentChange::encodeWithPXCoder(coder, deep);
    coder.encodeString(m_deviceID, "deviceID");
    coder.encodeString(m_deviceModel, "deviceModel");
    coder.encodeString(m_historyVersion, "historyVersion");
    coder.encodeString(m_systemVersion, "systemVersion");
    // startEditing sets no features, so the pointer passed here is null unless setFeatures or
    // decoding supplied an array.
    coder.encodeArray(m_features.get(), "features");
}

}
