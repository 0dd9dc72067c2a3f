// How a stroke path is stored: its colour, the id of its brush, its scale
// and its nodes as base64 records ("cnodes"), with the three older node
// forms still read.

#include "painting/render/PXPath.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXDataAdditions.h"
#include "painting/model/PXDecoder.h"
#include "painting/render/PXActiveState.h"

#include <bit>
#include <cstring>

namespace px {

namespace {

// Runs at static initialisation, tying the stored type name to this class; it must stay equal to
// what codingTypeName() returns.
const PXCodingRegistration<PXPath> registration("PXPath");

constexpr size_t kFloatsPerNode = 9;
// Four bytes per float. Both the writer and the reader step by this size, so changing it makes
// existing records unreadable.
constexpr size_t kNodeRecordSize = kFloatsPerNode * 4;

// Appends exactly four bytes, most significant first, the reverse of readBigEndian().
void appendBigEndian(PXBytes& bytes, float value)
{
    uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

// The caller must supply four readable bytes; decodeNodes() ensures this by counting whole records
// first.
float readBigEndian(const uint8_t* bytes)
{
    uint32_t bits = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
    return std::bit_cast<float>(bits);
}

// Taking the array by reference with its size lets the compiler reject any other length.
PXPath::Node nodeFromNumbers(const float (&v)[kFloatsPerNode])
{
    return PXBezierNode::bezierNodeWithInPoint({ v[0], v[1], v[2] }, { v[3], v[4], v[5] }, { v[6], v[7], v[8] });
}

}

std::string PXPath::encodeNodes(const std::vector<Node>& nodes)
{
    PXBytes bytes;
    // The exact final size is known, so the buffer need not grow while it is filled.
    bytes.reserve(nodes.size() * kNodeRecordSize);
    for (auto& node : nodes) {
        for (const PX3DPoint* point : { &node->inPoint(), &node->anchorPoint(), &node->outPoint() }) {
            appendBigEndian(bytes, point->x);
            appendBigEndian(bytes, point->y);
            appendBigEndian(bytes, point->z);
        }
    }
    return PXBase64EncodeBytes(bytes.data(), bytes.size(), false);
}

std::vector<PXPath::Node> PXPath::decodeNodes(std::string_view text)
{
    PXBytes bytes = PXBase64DecodeBytes(text);
    std::vector<Node> nodes;
    // Bytes after the last whole record are ignored, and text that decodes to fewer than 36 bytes
    // gives an empty list.
    size_t count = bytes.size() / kNodeRecordSize;
    nodes.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        float values[kFloatsPerNode];
        for (size_t k = 0; k < kFloatsPerNode; ++k)
            values[k] = readBigEndian(bytes.data() + i * kNodeRecordSize + k * 4);
        nodes.push_back(nodeFromNumbers(values));
    }
    return nodes;
}

std::vector<PXPath::Node> PXPath::decodeLegacyNodesA(const PXArray& numbers, bool offsets)
{
    std::vector<Node> nodes;
    // Adding to i rather than subtracting from size() avoids unsigned wrap-around on short arrays.
    // With 20 numbers, two nodes are read and two numbers dropped.
    for (size_t i = 0; i + kFloatsPerNode <= numbers.size(); i += kFloatsPerNode) {
        float values[kFloatsPerNode];
        // An entry that cannot be read as a number counts as 0, so the values after it keep their
        // places.
        for (size_t k = 0; k < kFloatsPerNode; ++k)
            values[k] = static_cast<float>(numbers[i + k].floatReading().value_or(0));
        if (offsets) {
            // Starts at 3 because the in point is absolute. Both the anchor and the out point are
            // relative to it, not to each other, and pressure is added the same way.
            for (size_t k = 3; k < kFloatsPerNode; ++k)
                values[k] += values[k % 3];
        }
        nodes.push_back(nodeFromNumbers(values));
    }
    return nodes;
}

std::vector<PXPath::Node> PXPath::decodeLegacyNodesB(const PXArray& numbers)
{
    std::vector<Node> nodes;
    for (size_t i = 0; i + kFloatsPerNode <= numbers.size(); i += kFloatsPerNode) {
        float values[kFloatsPerNode];
        for (size_t k = 0; k < kFloatsPerNode; ++k) {
            // k % 3 == 2 marks the pressure of each point, stored ten times finer than the
            // coordinates.
            float divisor = k % 3 == 2 ? 1000.0f : 100.0f;
            values[k] = static_cast<float>(numbers[i + k].integerReading().value_or(0)) / divisor;
        }
        nodes.push_back(nodeFromNumbers(values));
    }
    return nodes;
}

void PXPath::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    coder.encodeObject(m_color.get(), "color", deep);
    // Only the brush's id is stored, so decoding depends on PXActiveState to find the brush again.
    if (m_brush)
        coder.encodeString(m_brush->uuid(), "brush-id");
    if (m_scale != 1)
        coder.encodeFloat(m_scale, "scale");
    // These coordinates already include the scale, which is stored beside them as a value and must
    // not be applied again on reading.
    coder.encodeString(encodeNodes(m_nodes), "cnodes");
}

// The scale has to be set before the nodes are assigned, or setScale() would multiply them a
// second time. A stored scale of zero is refused there and the previous value stays.
void PXPath::updateWithPXDecoder(PXDecoder& decoder, bool)
{
    m_color = decoder.decodeObjectForKey<PXColor>("color");
    m_brush = PXActiveState::sharedInstance().brushWithID(decoder.decodeStringForKey("brush-id").value_or(""));
    // Before any node exists, so only the value is taken over.
    setScale(decoder.decodeFloatForKey("scale", 1.0f));
    if (auto text = decoder.decodeStringForKey("cnodes")) {
        m_nodes = decodeNodes(*text);
    } else if (auto numbers = decoder.decodeArrayForKey("nodes")) {
        // "nodes" and "path" share one layout and differ only in whether the anchor and out point
        // are offsets.
        m_nodes = decodeLegacyNodesA(*numbers, true);
    } else if (auto numbers = decoder.decodeArrayForKey("path")) {
        m_nodes = decodeLegacyNodesA(*numbers, false);
    } else if (auto numbers = decoder.decodeArrayForKey("coords")) {
        m_nodes = decodeLegacyNodesB(*numbers);
    }
    // The branches above bypass setNodes(), so the cached bounds must be dropped here.
    invalidatePath();
}

}
