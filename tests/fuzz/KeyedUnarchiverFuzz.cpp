// Feeds arbitrary bytes to the keyed unarchiver, plainly and with secure
// decoding, with a record class registered so custom decoding runs too.
#include "platform/base/Coding.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"

#include <cstdint>
#include <cstdlib>

namespace {

class FuzzRecord : public base::Coding {
public:
    std::string className() const override { return "QVDrawingLayer"; }
    bool supportsSecureCoding() const override { return true; }
    void encodeWithCoder(base::KeyedArchiver&) const override { }
    void initWithCoder(base::KeyedUnarchiver& coder) override
    {
        m_name = coder.decodeObject("layerName").stringValue();
        m_visible = coder.decodeBool("visible");
        m_transparency = coder.decodeInt32("transparency");
        m_alpha = coder.decodeFloat("alpha");
        m_scale = coder.decodeDouble("scale");
        // Objects are only looked at, never kept: a hostile archive could tie
        // them into a reference cycle that outlives the run.
        m_hasNext = !coder.decodeObject("next").isNull();
    }

private:
    std::string m_name;
    bool m_visible { false };
    int32_t m_transparency { 0 };
    float m_alpha { 0 };
    double m_scale { 0 };
    bool m_hasNext { false };
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static bool registered = [] {
        base::ClassRegistry::shared().registerClass<FuzzRecord>("QVDrawingLayer");
        return true;
    }();
    (void)registered;
    base::Data data(bytes, bytes + size);

    auto plain = base::KeyedUnarchiver::unarchiveObject(data);
    if (plain.ok()) {
        // Whatever decodes must archive again.
        auto again = base::KeyedArchiver::archivedData(*plain);
        if (!again.ok())
            std::abort();
    }
    auto secure = base::KeyedUnarchiver::unarchivedObject(data, { "QVDrawingLayer" });
    (void)secure;
    return 0;
}
