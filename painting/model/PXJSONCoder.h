#pragma once

#include "painting/model/PXCoder.h"
#include "painting/model/PXTar.h"
#include "painting/model/PXWorkQueue.h"
#include "platform/base/Forward.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace px {

// Side entries as the reader takes them: entry name to a data provider or bytes.
using PXSideEntries = std::map<std::string, PXValue>;

PXSideEntries PXSideEntriesFrom(const PXPackageContents&);
PXSideEntries PXSideEntriesFrom(const PXTarEntries&);

// Writes engine objects as compact JSON text in which every object names its
// type, with bulk data over 256 bytes kept aside as side entries; and reads
// that form back, rebuilding objects by type name.
class PXJSONCoder final : public PXCoder {
public:
    static constexpr size_t kInlineDataLimit = 256;
    static constexpr int kMaximumDepth = 200;

    explicit PXJSONCoder(std::shared_ptr<PXCodingProgress> progress = nullptr);

    void encodeArray(const PXArray*, PXKey) override;
    void encodeBoolean(bool, PXKey) override;
    void encodeColor(const std::optional<PXRGBAColor>&, PXKey) override;
    void encodeCountedSet(const PXCountedSet*, PXKey) override;
    void encodeData(const PXBytes*, PXKey, std::optional<std::string_view> mediaType) override;
    void encodeDataProvider(const std::shared_ptr<PXDataProvider>&, PXKey) override;
    void encodeDictionary(const PXDictionary*, PXKey) override;
    void encodeFloat(float, PXKey) override;
    void encodeInteger(int32_t, PXKey) override;
    void encodeObject(const PXCoding*, PXKey, bool deep) override;
    void encodePoint(gfx::Point, PXKey) override;
    void encodeRect(const gfx::Rect&, PXKey) override;
    void encodeSize(gfx::Size, PXKey) override;
    void encodeString(const std::string*, PXKey) override;
    void encodeTransform(const gfx::AffineTransform&, PXKey) override;
    void encodeUnknown(const PXValue&, PXKey) override;
    PXCodingProgress* progress() const override { return m_progress.get(); }
    void dispatch(std::function<void()>) override;
    std::shared_ptr<PXCoding> copy(const PXCoding&, bool deep) override;
    void update(PXCoding& target, const PXCoding& source) override;
    using PXCoder::encodeObject;
    using PXCoder::encodeString;

    void encodeKey(PXKey);
    std::string uniqueFilename(std::optional<std::string_view> prefix, std::string_view extension) const;

    const std::string& json() const { return m_json; }
    PXBytes jsonData();
    const PXPackageContents& binaryData();
    // The package content: the side entries plus the JSON text under `name`.
    PXPackageContents dataWithRootNamed(const std::string& name);
    void waitForQueue() { m_queue.wait(); }

    static std::string extensionForType(std::optional<std::string_view> mediaType);
    static std::optional<std::string> typeForExtension(std::string_view fileName);

    // Reading. Failures raise PXCodingException "Error in JSON data" or
    // "Unknown Class".
    PXValue decodeRoot(const std::string& name, const PXSideEntries& from);
    // Parses JSON text and rebuilds it (no side entries).
    PXValue decodeJSON(const PXBytes&);
    PXValue reconstruct(const base::Value&, const PXSideEntries* binary);
    static std::optional<PXBytes> dataFrom(const PXValue&);

private:
    PXValue reconstruct(const base::Value&, const PXSideEntries* binary, int depth);
    PXValue reconstructArray(const base::Value&, const PXSideEntries* binary, int depth);
    PXValue reconstructDictionary(const base::Value&, const PXSideEntries* binary, int depth);
    std::shared_ptr<PXDictionary> reconstructMembers(const base::Value&, const PXSideEntries* binary, int depth);
    void appendNumber(double);
    void appendText(std::string_view);
    void growTotal(size_t);
    void growCompleted();

    PXPackageContents m_binary;
    std::string m_json;
    std::shared_ptr<PXCodingProgress> m_progress;
    PXWorkQueue m_queue;
};

}
