// Writes keyed archives in the NSKeyedArchiver structure as binary property lists.
#include "platform/base/KeyedArchiver.h"

#include "platform/base/BinaryPlist.h"
#include "platform/base/Coding.h"
#include "platform/base/KeyedArchiveFormat.h"
#include "platform/base/PlistNode.h"

#include <map>
#include <unordered_map>

namespace base {

using namespace keyedarchive;

// Everything one archive gathers, shared by KeyedArchiver and ValueEncoder. A UID is an index into
// `objects`, so entries are only appended or filled in place, never removed or reordered.
struct ArchiveWriterState {
    // Slot 0 holds "$null", which is why UID 0 stands for a null value.
    PlistNode::Array objects { PlistNode(std::string(kNullObject)) };
    // Takes the members encoded while no object is open.
    PlistNode::Dictionary top;
    // The dictionaries of the objects being encoded, innermost last; members go to the last one.
    std::vector<PlistNode::Dictionary> frames;
    // Identity is the address, so an object has to stay alive until the archive is done; another
    // one created at the same address would be taken for it.
    std::unordered_map<const Coding*, uint64_t> objectUids;
    // Equal strings share one entry, dictionary keys included.
    std::map<std::string, uint64_t> stringUids;
    // Keyed by the whole chain of class names, so two classes share a description only if all
    // their ancestors match too.
    std::map<std::vector<std::string>, uint64_t> classUids;
    std::optional<Error> error;
    // Set once encodedData() has moved `objects` and `top` out; nothing can be added after that.
    bool finished { false };
    int depth { 0 };
};

namespace {

// Arrays, dictionaries and objects count as levels, and each uses call stack. The 1000th nested
// level still passes, the 1001st fails.
constexpr int kMaximumDepth = 1000;

Error invalidValue(std::string description)
{
    return Error::withDescription(kCocoaErrorDomain, CoderInvalidValueError, std::move(description));
}

// Returns the new entry's index as its UID; the first one appended to a fresh archive gets 1,
// after "$null".
uint64_t append(ArchiveWriterState& state, PlistNode node)
{
    state.objects.push_back(std::move(node));
    return state.objects.size() - 1;
}

// Returns the UID of the class description, writing it on first use. `chain` runs from the class
// itself to its root and must not be empty, since its front becomes the class name.
uint64_t classUid(ArchiveWriterState& state, std::vector<std::string> chain)
{
    if (auto it = state.classUids.find(chain); it != state.classUids.end())
        return it->second;
    PlistNode::Array classes;
    for (auto& name : chain)
        classes.push_back(PlistNode(name));
    PlistNode::Dictionary description {
        { std::string(kClassesKey), PlistNode(std::move(classes)) },
        { std::string(kClassNameKey), PlistNode(chain.front()) },
    };
    uint64_t uid = append(state, PlistNode(std::move(description)));
    state.classUids.emplace(std::move(chain), uid);
    return uid;
}

}

KeyedArchiver::KeyedArchiver(bool requiresSecureCoding)
    : m_state(std::make_unique<ArchiveWriterState>())
    , m_requiresSecureCoding(requiresSecureCoding)
{
}

KeyedArchiver::~KeyedArchiver() = default;

// Errors raised while encoding the root are not seen here directly; encodedData() returns them.
Result<Data> KeyedArchiver::archivedData(const Value& root, bool requiresSecureCoding)
{
    KeyedArchiver archiver(requiresSecureCoding);
    archiver.encodeObject(root, "root");
    return archiver.encodedData();
}

namespace {

// Writes `value` into $objects (once per object identity) and returns its UID.
class ValueEncoder {
public:
    ValueEncoder(KeyedArchiver& archiver, ArchiveWriterState& state)
        : m_archiver(archiver)
        , m_state(state)
    {
    }

    // Returns 0 both for null and after a failure. The two can't be confused in a finished
    // archive, because encodedData() returns the error instead of any data.
    uint64_t encode(const Value& value)
    {
        if (m_state.error)
            return 0;
        switch (value.kind()) {
        case Value::Kind::Null:
            return 0;
        // Numbers and booleans that come as a Value get an entry of their own each time, unlike
        // those passed to encodeBool and its siblings, which are stored directly in the member.
        case Value::Kind::Bool:
            return append(m_state, PlistNode(value.boolValue()));
        case Value::Kind::Integer:
            return append(m_state, PlistNode(value.integerValue()));
        case Value::Kind::Float:
            return append(m_state, PlistNode(value.floatValue()));
        case Value::Kind::Double:
            return append(m_state, PlistNode(value.doubleValue()));
        case Value::Kind::String: {
            auto& text = *value.string();
            if (auto it = m_state.stringUids.find(text); it != m_state.stringUids.end())
                return it->second;
            uint64_t uid = append(m_state, PlistNode(text));
            m_state.stringUids.emplace(text, uid);
            return uid;
        }
        case Value::Kind::Data:
            return append(m_state, PlistNode(*value.data()));
        case Value::Kind::Date: {
            // Reserving first places the date ahead of its class: in a fresh archive the date gets
            // UID 1 and the class description 2.
            uint64_t uid = reserve();
            PlistNode::Dictionary members {
                { "NS.time", PlistNode(value.date()->timeIntervalSinceReferenceDate()) },
                { std::string(kClassKey), PlistNode(PlistUid { classUid(m_state, { "NSDate", "NSObject" }) }) },
            };
            m_state.objects[uid] = PlistNode(std::move(members));
            return uid;
        }
        case Value::Kind::Array:
            return encodeArray(*value.array());
        case Value::Kind::Dictionary:
            return encodeDictionary(*value.dictionary());
        case Value::Kind::Object:
            return encodeObject(*value.object());
        }
        return 0;
    }

private:
    // Claims a UID with a placeholder that the caller replaces once the contents are known.
    uint64_t reserve() { return append(m_state, PlistNode()); }

    // Counts the level even when it fails, so callers must decrement `depth` on the failure path
    // as well as after their contents.
    bool enter()
    {
        if (++m_state.depth > kMaximumDepth) {
            m_archiver.failWithError(invalidValue("The object graph is nested too deeply to archive."));
            return false;
        }
        return true;
    }

    // In a fresh archive ["a", "a"] takes slot 1, the text slot 2 and the class slot 3, with the
    // references 2 and 2. Arrays are not tracked by identity: one met twice is written twice.
    uint64_t encodeArray(const Array& items)
    {
        uint64_t uid = reserve();
        if (!enter())
            return --m_state.depth, 0;
        PlistNode::Array refs;
        refs.reserve(items.size());
        for (auto& item : items)
            refs.push_back(PlistNode(PlistUid { encode(item) }));
        --m_state.depth;
        PlistNode::Dictionary members {
            { "NS.objects", PlistNode(std::move(refs)) },
            { std::string(kClassKey), PlistNode(PlistUid { classUid(m_state, { "NSMutableArray", "NSArray", "NSObject" }) }) },
        };
        // The slot is looked up by index only now, since encoding the items has made `objects`
        // grow in the meantime.
        m_state.objects[uid] = PlistNode(std::move(members));
        return uid;
    }

    uint64_t encodeDictionary(const Dictionary& map)
    {
        uint64_t uid = reserve();
        if (!enter())
            return --m_state.depth, 0;
        PlistNode::Array keys;
        PlistNode::Array values;
        // Keys and values go into two parallel lists; position i in one belongs to position i in
        // the other.
        for (auto& entry : map) {
            keys.push_back(PlistNode(PlistUid { encode(Value(entry.key)) }));
            values.push_back(PlistNode(PlistUid { encode(entry.value) }));
        }
        --m_state.depth;
        PlistNode::Dictionary members {
            { "NS.keys", PlistNode(std::move(keys)) },
            { "NS.objects", PlistNode(std::move(values)) },
            { std::string(kClassKey),
                PlistNode(PlistUid { classUid(m_state, { "NSMutableDictionary", "NSDictionary", "NSObject" }) }) },
        };
        m_state.objects[uid] = PlistNode(std::move(members));
        return uid;
    }

    uint64_t encodeObject(const Coding& object)
    {
        // Also matches an object whose members are still being written; its slot is filled when
        // that outer call finishes.
        if (auto it = m_state.objectUids.find(&object); it != m_state.objectUids.end())
            return it->second;
        auto chain = object.classHierarchy();
        // Both checks come before the object is registered, so a refused object leaves no entry
        // behind.
        if (chain.empty() || chain.front().empty()) {
            m_archiver.failWithError(invalidValue("An archived object has no class name."));
            return 0;
        }
        if (m_archiver.requiresSecureCoding() && !object.supportsSecureCoding()) {
            m_archiver.failWithError(invalidValue("This coder requires that archived classes conform to "
                                                  "NSSecureCoding; class '"
                + chain.front() + "' does not."));
            return 0;
        }
        // Registered before its members are written, so a member that leads
        // back to this object refers to it instead of recursing forever.
        uint64_t uid = reserve();
        m_state.objectUids.emplace(&object, uid);
        if (!enter())
            return --m_state.depth, 0;
        // The object calls back into the archiver's encode methods, which write to this frame.
        // Nested objects push and pop frames of their own, so the last frame is this object's
        // again when encodeWithCoder returns.
        m_state.frames.emplace_back();
        object.encodeWithCoder(m_archiver);
        auto members = std::move(m_state.frames.back());
        m_state.frames.pop_back();
        --m_state.depth;
        // Added directly rather than through setMember, which would escape the key to "$$class".
        members.emplace_back(std::string(kClassKey), PlistNode(PlistUid { classUid(m_state, std::move(chain)) }));
        m_state.objects[uid] = PlistNode(std::move(members));
        return uid;
    }

    KeyedArchiver& m_archiver;
    ArchiveWriterState& m_state;
};

// The reference may dangle once another frame is pushed, so it is fetched only after the member's
// value has been encoded.
PlistNode::Dictionary& currentMembers(ArchiveWriterState& state)
{
    return state.frames.empty() ? state.top : state.frames.back();
}

void setMember(ArchiveWriterState& state, std::string_view key, PlistNode node)
{
    auto& members = currentMembers(state);
    // Keys of $top are not escaped; they can't collide with "$class".
    std::string name = state.frames.empty() ? std::string(key) : escapeKey(key);
    // A key encoded twice in the same object keeps its first position and takes the later value.
    for (auto& [existing, value] : members) {
        if (existing == name) {
            value = std::move(node);
            return;
        }
    }
    members.emplace_back(std::move(name), std::move(node));
}

}

void KeyedArchiver::encodeObject(const Value& value, std::string_view key)
{
    if (m_state->finished) {
        failWithError(invalidValue("Encoding after the archive was finished."));
        return;
    }
    // Encoding comes before setMember: frames opened for nested objects are gone again by then,
    // and the reference lands in the object that asked for it.
    uint64_t uid = ValueEncoder(*this, *m_state).encode(value);
    if (!m_state->error)
        setMember(*m_state, key, PlistNode(PlistUid { uid }));
}

void KeyedArchiver::encodeBool(bool value, std::string_view key)
{
    setMember(*m_state, key, PlistNode(value));
}

void KeyedArchiver::encodeInt32(int32_t value, std::string_view key)
{
    // Widened to 64 bits, so the archive doesn't show which of the two integer methods wrote a
    // number.
    setMember(*m_state, key, PlistNode(static_cast<int64_t>(value)));
}

void KeyedArchiver::encodeInt64(int64_t value, std::string_view key)
{
    setMember(*m_state, key, PlistNode(value));
}

void KeyedArchiver::encodeFloat(float value, std::string_view key)
{
    setMember(*m_state, key, PlistNode(value));
}

void KeyedArchiver::encodeDouble(double value, std::string_view key)
{
    setMember(*m_state, key, PlistNode(value));
}

// The encode methods return nothing, so a failure is kept here until encodedData() reports it.
// Later errors are dropped in favour of the first.
void KeyedArchiver::failWithError(Error error)
{
    if (!m_state->error)
        m_state->error = std::move(error);
}

// Yields data at most once, because it moves the collected entries out. The error is checked
// first, so a failed archive gives the same error on every call.
Result<Data> KeyedArchiver::encodedData()
{
    if (m_state->error)
        return *m_state->error;
    if (m_state->finished)
        return invalidValue("The archive was already finished.");
    m_state->finished = true;
    PlistNode::Dictionary root {
        { std::string(kVersionKey), PlistNode(kVersion) },
        { std::string(kArchiverKey), PlistNode(std::string(kArchiverName)) },
        { std::string(kTopKey), PlistNode(std::move(m_state->top)) },
        { std::string(kObjectsKey), PlistNode(std::move(m_state->objects)) },
    };
    return BinaryPlist::write(PlistNode(std::move(root)));
}

}
