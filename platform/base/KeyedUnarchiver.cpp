// Reads keyed archives from untrusted input, giving an Error rather than crashing on anything malformed.
#include "platform/base/KeyedUnarchiver.h"

#include "platform/base/Coding.h"
#include "platform/base/KeyedArchiveFormat.h"
#include "platform/base/PlistNode.h"
#include "platform/base/PropertyList.h"
#include "platform/base/ReadBudget.h"

#include <limits>

namespace base {

using namespace keyedarchive;

// Parses a keyed archive into a tree of property-list nodes, checks its outer shape, then turns
// $objects entries into Values as keys are asked for. A key is looked up in $top or, while an
// object's initWithCoder runs, in that object's members. A UID found there goes to a ValueDecoder,
// which may create an object that calls back into the same unarchiver. Decoders live for one call,
// so cache, budget, depth and first error sit in one state shared by nested calls. Set secure
// mode, allowed classes and mappings before the first decode, because decoded entries are cached.
struct ArchiveReaderState {
    PlistNode root;
    // Both pointers lead into root, so root must not be changed or replaced once the constructor
    // has set them. They stay null when the constructor fails.
    const PlistNode::Dictionary* top { nullptr };
    const PlistNode::Array* objects { nullptr };
    // Per $objects index: the decoded value once known.
    std::vector<std::optional<Value>> decoded;
    // Per $objects index: the bytes one more copy of its decoded value holds.
    // Values are copied wherever an archive shares them, so every copy is
    // counted against the budget: forty arrays each holding the next twice
    // would otherwise expand a kilobyte into terabytes.
    std::vector<uint64_t> copyCost;
    // Fixed by the constructor from the archive's size; spent only grows and never passes it.
    uint64_t budget { 0 };
    uint64_t spent { 0 };
    // Per $objects index: a container whose members are being decoded.
    std::vector<bool> inProgress;
    // The members of the objects being decoded, innermost last.
    std::vector<const PlistNode::Dictionary*> frames;
    // Once set, it stays: decoding stops producing values and later failures don't replace it.
    std::optional<Error> error;
    // Counts decode calls now on the stack, including those made from inside initWithCoder, since
    // nested decoders share this state.
    int depth { 0 };
};

namespace {

// The outermost entry is decoded at depth 0, so 256 nested entries pass and the 257th fails. The
// limit bounds recursion on the native stack.
constexpr int kMaximumDepth = 256;

// Gives malformed content one error code, with the detail in parentheses. A missing top-level key
// gets a different code in decodeTopLevelObject.
Error corrupt(std::string detail)
{
    return Error::withDescription(kCocoaErrorDomain, CoderReadCorruptError,
        "The data couldn\u2019t be read because it isn\u2019t in the correct format. (" + detail + ")");
}

// The innermost object being initialised decides where keys are read, which lets an initWithCoder
// use the same decode methods as a top-level caller.
const PlistNode::Dictionary* currentMembers(const ArchiveReaderState& state)
{
    return state.frames.empty() ? state.top : state.frames.back();
}

const PlistNode* findMember(const ArchiveReaderState& state, std::string_view key)
{
    auto* members = currentMembers(state);
    // top is null after a failed constructor. The number readers look up the key before checking
    // for failure, so they depend on this test.
    if (!members)
        return nullptr;
    // Keys inside an object go through escapeKey, while keys in $top are compared as given. The
    // scan below is linear, and the first match wins if a key is repeated.
    std::string name = state.frames.empty() ? std::string(key) : escapeKey(key);
    for (auto& [existing, node] : *members) {
        if (existing == name)
            return &node;
    }
    return nullptr;
}

// XML property lists have no UID type: an archive in XML form (or converted
// back to binary by a tool) carries {"CF$UID": n} dictionaries in its place.
void restoreUids(PlistNode& node, int depth = 0)
{
    // Nodes deeper than this are left as they are. References sit far above the limit: root is 0,
    // $objects 1, an object 2, its NS.objects array 3 and a reference in it 4.
    if (depth > 600)
        return;
    if (auto* members = node.get<PlistNode::Dictionary>()) {
        if (members->size() == 1 && members->front().first == "CF$UID") {
            // A negative index can't become an unsigned UID, so such a dictionary stays a
            // dictionary and is refused later where a reference is required.
            if (auto* index = members->front().second.get<int64_t>(); index && *index >= 0) {
                node = PlistNode(PlistUid { static_cast<uint64_t>(*index) });
                // The assignment destroyed the dictionary that members and index point into, so
                // neither may be used after it.
                return;
            }
        }
        for (auto& member : *members)
            restoreUids(member.second, depth + 1);
    } else if (auto* items = node.get<PlistNode::Array>()) {
        for (auto& item : *items)
            restoreUids(item, depth + 1);
    }
}

}

KeyedUnarchiver::KeyedUnarchiver(const Data& archive)
    : m_state(std::make_unique<ArchiveReaderState>())
{
    auto parsed = PropertyList::parseNode(archive);
    if (!parsed) {
        failWithError(corrupt(parsed.error().localizedDescription()));
        return;
    }
    // The tree is moved into the state before any pointer into it is taken, and UIDs are restored
    // first because that replaces nodes in place.
    m_state->root = std::move(*parsed);
    restoreUids(m_state->root);
    auto& root = m_state->root;
    auto* archiver = root.member(kArchiverKey) ? root.member(kArchiverKey)->get<std::string>() : nullptr;
    auto* version = root.member(kVersionKey) ? root.member(kVersionKey)->get<int64_t>() : nullptr;
    auto* top = root.member(kTopKey) ? root.member(kTopKey)->get<PlistNode::Dictionary>() : nullptr;
    auto* objects = root.member(kObjectsKey) ? root.member(kObjectsKey)->get<PlistNode::Array>() : nullptr;
    // The archiver name must match exactly, but any integer is accepted as the version. A member
    // of the wrong type counts as absent because get gives null for it.
    if (!archiver || *archiver != kArchiverName || !version || !top || !objects) {
        failWithError(corrupt("not a keyed archive"));
        return;
    }
    // decode treats index 0 as null without looking at the entry, which relies on this check.
    if (objects->empty() || !objects->front().get<std::string>() || *objects->front().get<std::string>() != kNullObject) {
        failWithError(corrupt("$objects does not start with $null"));
        return;
    }
    m_state->top = top;
    m_state->objects = objects;
    // The tables run parallel to $objects and are not resized afterwards, so an index checked
    // against objects is valid in each of them.
    m_state->decoded.resize(objects->size());
    m_state->copyCost.assign(objects->size(), 0);
    m_state->budget = expansionBudget(archive.size());
    m_state->inProgress.assign(objects->size(), false);
}

KeyedUnarchiver::~KeyedUnarchiver() = default;

Result<Value> KeyedUnarchiver::unarchiveObject(const Data& data)
{
    KeyedUnarchiver unarchiver(data);
    return unarchiver.decodeTopLevelObject();
}

Result<Value> KeyedUnarchiver::unarchivedObject(const Data& data, ClassSet allowedClasses)
{
    // Construction parses the archive but decodes no objects, so the settings below still apply to
    // everything that is decoded.
    KeyedUnarchiver unarchiver(data);
    unarchiver.setRequiresSecureCoding(true);
    unarchiver.setAllowedClasses(std::move(allowedClasses));
    return unarchiver.decodeTopLevelObject();
}

void KeyedUnarchiver::setClass(std::string className, ClassRegistry::Factory factory)
{
    // A second mapping for the same name replaces the first. An empty factory falls back to the
    // shared registry in decodeCustom.
    m_classMappings[std::move(className)] = std::move(factory);
}

void KeyedUnarchiver::failWithError(Error error)
{
    // One bad entry often makes its containers fail too; keeping the first error reports the cause
    // rather than what followed from it.
    if (!m_state->error)
        m_state->error = std::move(error);
}

bool KeyedUnarchiver::failed() const
{
    return m_state->error.has_value();
}

const Error& KeyedUnarchiver::error() const
{
    // Gives callers a valid reference when nothing has failed. Otherwise the reference is into the
    // state and lasts as long as the unarchiver.
    static const Error none;
    return m_state->error ? *m_state->error : none;
}

Result<Value> KeyedUnarchiver::decodeTopLevelObject(std::string_view key)
{
    if (failed())
        return error();
    auto* member = findMember(*m_state, key);
    // decodeObject gives null for a missing key without failing, so absence has to be caught here
    // to tell it from an archived null.
    if (!member)
        return Error::withDescription(kCocoaErrorDomain, CoderValueNotFoundError, "No value for key '" + std::string(key) + "'.");
    // Stricter than decodeObject, which would also accept an inline number under this key.
    if (!member->get<PlistUid>())
        return corrupt("top-level value for key '" + std::string(key) + "' is not an object reference");
    auto value = decodeObject(key);
    // Decoding can fail after part of the tree was built; the error then takes the place of the
    // partial value.
    if (failed())
        return error();
    return value;
}

bool KeyedUnarchiver::containsValue(std::string_view key) const
{
    return !failed() && findMember(*m_state, key) != nullptr;
}

namespace {

// Decodes $objects entries into Values, creating objects through their
// factories. Containers are marked while their members are decoded: meeting a
// marked one again is a cycle a Value tree can't hold. Objects are entered
// into the table before initWithCoder runs, so cycles through them resolve.
class ValueDecoder {
public:
    ValueDecoder(KeyedUnarchiver& unarchiver, ArchiveReaderState& state,
        const std::map<std::string, ClassRegistry::Factory, std::less<>>& mappings,
        const KeyedUnarchiver::ClassSet& allowed, bool secure)
        : m_unarchiver(unarchiver)
        , m_state(state)
        , m_mappings(mappings)
        , m_allowed(allowed)
        , m_secure(secure)
    {
    }

    Value decodeUid(const PlistNode& reference, std::string_view key)
    {
        auto* uid = reference.get<PlistUid>();
        if (!uid)
            return fail("value for key '" + std::string(key) + "' is not an object reference");
        return decode(uid->index, key);
    }

    // Turns one $objects entry into a Value. The order of the checks matters: the range test
    // guards the table lookups, and the cache is consulted before the cycle mark so that an object
    // still being initialised is found.
    Value decode(uint64_t index, std::string_view key)
    {
        if (m_state.error)
            return {};
        if (index >= m_state.objects->size())
            return fail("bad object reference " + std::to_string(index) + " for key '" + std::string(key) + "'");
        if (index == 0)
            return {};
        // A reused value is charged again at its full copy cost before it is copied. If the budget
        // can't cover it, the archive fails and null is returned.
        if (auto& cached = m_state.decoded[index])
            return spend(m_state.copyCost[index]) ? *cached : Value();
        // If array 3 lists a reference to 3, decoding reaches this point: the array is stored
        // after its members are done, so the cache is still empty while the mark is set.
        if (m_state.inProgress[index])
            return fail("reference cycle through a non-object for key '" + std::string(key) + "'");
        if (m_state.depth >= kMaximumDepth)
            return fail("objects nested too deeply");

        auto& node = (*m_state.objects)[index];
        // The growth of spent from here on covers the members as well as the value itself, and
        // becomes this entry's copy cost.
        uint64_t spentBefore = m_state.spent;
        Value value;
        ++m_state.depth;
        m_state.inProgress[index] = true;
        // In $objects a dictionary stands for an instance with a $class. A bare array or UID is
        // refused, and other entries are plain scalars.
        if (auto* members = node.get<PlistNode::Dictionary>())
            value = decodeClassed(index, *members, key);
        else if (node.get<PlistNode::Array>() || node.get<PlistUid>())
            value = fail("object " + std::to_string(index) + " has the wrong type");
        else if (auto* text = node.get<std::string>(); text && *text == kNullObject)
            value = Value();
        else
            value = valueOfScalar(node);
        m_state.inProgress[index] = false;
        --m_state.depth;
        // Own bytes are charged after the members, so the total recorded below includes both. On
        // failure nothing is cached.
        if (m_state.error || !spend(ownBytes(value)))
            return {};
        // decodeCustom has already filled the entry for an object, with a cost that must not be
        // overwritten by the bytes spent on its members.
        if (!m_state.decoded[index]) {
            m_state.decoded[index] = value;
            // For an array holding one 10-byte string twice, the first decode of the string spends
            // sizeof(Value) + 10, the second reference spends the same again, and the array adds
            // sizeof(Value). Copying that array later costs 3 * sizeof(Value) + 20.
            m_state.copyCost[index] = m_state.spent - spentBefore;
        }
        return value;
    }

private:
    Value fail(std::string detail)
    {
        m_unarchiver.failWithError(corrupt(std::move(detail)));
        return {};
    }

    bool spend(uint64_t bytes)
    {
        // Because spent never exceeds budget, the subtraction can't wrap, whereas adding bytes to
        // spent could. With a budget of 100 and 90 spent, 10 more bytes pass and 11 fail.
        if (bytes > m_state.budget - m_state.spent) {
            fail("objects expand past " + std::to_string(m_state.budget) + " bytes");
            return false;
        }
        m_state.spent += bytes;
        return true;
    }

    // What a value holds beyond its members, which were counted as they were decoded.
    static uint64_t ownBytes(const Value& value)
    {
        // A dictionary with the keys "ab" and "c" counts sizeof(Value) + 3 here; its values are
        // already in spent.
        uint64_t bytes = sizeof(Value);
        if (auto* text = value.string())
            bytes += text->size();
        else if (auto* data = value.data())
            bytes += data->size();
        else if (auto* map = value.dictionary()) {
            for (auto& entry : *map)
                bytes += entry.key.size();
        }
        return bytes;
    }

    static Value valueOfScalar(const PlistNode& node)
    {
        return std::visit(
            [](auto& v) -> Value {
                using T = std::decay_t<decltype(v)>;
                // Each scalar kind is passed on with its own type, so a bool stays distinct from
                // an integer. UIDs and containers become null.
                if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int64_t> || std::is_same_v<T, float>
                    || std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_same_v<T, Data>
                    || std::is_same_v<T, Date>)
                    return Value(v);
                else
                    return Value();
            },
            node.value);
    }

    // An absent key gives null without an error, which callers treat as an empty list; a value of
    // another type fails the archive.
    const PlistNode::Array* uidArray(const PlistNode::Dictionary& members, std::string_view key)
    {
        for (auto& [name, node] : members) {
            if (name == key) {
                auto* array = node.get<PlistNode::Array>();
                if (!array)
                    fail(std::string(key) + " is not an array");
                return array;
            }
        }
        return nullptr;
    }

    static const PlistNode* member(const PlistNode::Dictionary& members, std::string_view key)
    {
        for (auto& [name, node] : members) {
            if (name == key)
                return &node;
        }
        return nullptr;
    }

    std::optional<std::string> className(const PlistNode::Dictionary& members)
    {
        auto* reference = member(members, kClassKey);
        auto* uid = reference ? reference->get<PlistUid>() : nullptr;
        // Index 0 is the null entry and can't describe a class, so it is refused along with
        // indexes out of range.
        if (!uid || uid->index == 0 || uid->index >= m_state.objects->size()) {
            fail("object without a valid $class");
            return std::nullopt;
        }
        // The description is read straight from the node rather than through decode, so it is
        // neither cached nor charged to the budget.
        auto* description = (*m_state.objects)[uid->index].get<PlistNode::Dictionary>();
        auto* nameNode = description ? member(*description, kClassNameKey) : nullptr;
        auto* name = nameNode ? nameNode->get<std::string>() : nullptr;
        if (!name || name->empty()) {
            fail("class description without a $classname");
            return std::nullopt;
        }
        return *name;
    }

    Value decodeClassed(uint64_t index, const PlistNode::Dictionary& members, std::string_view key)
    {
        auto name = className(members);
        if (!name)
            return {};
        // Sets and ordered sets become arrays in stored order, with repeated items kept. These
        // built-in names are handled before decodeCustom, so the allowed set is not consulted for
        // them.
        if (*name == "NSArray" || *name == "NSMutableArray" || *name == "NSSet" || *name == "NSMutableSet"
            || *name == "NSOrderedSet" || *name == "NSMutableOrderedSet") {
            auto* refs = uidArray(members, "NS.objects");
            Array items;
            if (refs) {
                items.reserve(refs->size());
                // After an error the remaining references give null quickly, and decode discards
                // the array.
                for (auto& ref : *refs)
                    items.push_back(decodeUid(ref, key));
            }
            return items;
        }
        if (*name == "NSDictionary" || *name == "NSMutableDictionary") {
            auto* keys = uidArray(members, "NS.keys");
            auto* objects = uidArray(members, "NS.objects");
            if (m_state.error)
                return {};
            size_t keyCount = keys ? keys->size() : 0;
            size_t objectCount = objects ? objects->size() : 0;
            // A missing list counts as 0, so a dictionary with neither list is empty, while two
            // keys with no NS.objects fail here.
            if (keyCount != objectCount)
                return fail("dictionary keys and objects differ in number");
            // This local hides the parameter of the same name; from here on members means the
            // decoded entries, so both lists had to be fetched earlier.
            std::vector<Dictionary::Entry> members;
            members.reserve(keyCount);
            for (size_t i = 0; i < keyCount && !m_state.error; ++i) {
                // keyText points into keyValue, which has to stay alive until the entry has been
                // built.
                auto keyValue = decodeUid((*keys)[i], key);
                auto* keyText = keyValue.string();
                if (!keyText) {
                    if (!m_state.error)
                        fail("dictionary key is not a string");
                    return {};
                }
                // The entry's own key is passed down, so an error in the value names that key
                // rather than the one that led to the dictionary.
                members.push_back({ *keyText, decodeUid((*objects)[i], *keyText) });
            }
            return Dictionary::fromEntries(std::move(members));
        }
        if (*name == "NSString" || *name == "NSMutableString") {
            auto* text = member(members, "NS.string");
            if (!text || !text->get<std::string>())
                return fail("string object without NS.string");
            return *text->get<std::string>();
        }
        if (*name == "NSData" || *name == "NSMutableData") {
            auto* bytes = member(members, "NS.data");
            if (!bytes || !bytes->get<Data>())
                return fail("data object without NS.data");
            return *bytes->get<Data>();
        }
        if (*name == "NSDate") {
            auto* time = member(members, "NS.time");
            // The time may be stored as either real kind or as an integer; valueOfScalar and
            // doubleValue bring the three to one type.
            if (!time || !(time->get<double>() || time->get<float>() || time->get<int64_t>()))
                return fail("date object without NS.time");
            return Date::fromTimeIntervalSinceReferenceDate(valueOfScalar(*time).doubleValue());
        }
        if (*name == "NSNull")
            return {};
        return decodeCustom(index, members, *name, key);
    }

    Value decodeCustom(uint64_t index, const PlistNode::Dictionary& members, const std::string& name, std::string_view key)
    {
        // The name compared is the one in the archive, even when setClass maps it to another type.
        // The test comes before any factory runs, so a class outside the set is never created.
        if (m_secure && !m_allowed.contains(name))
            return fail("value for key '" + std::string(key) + "' was of unexpected class '" + name + "'");
        std::shared_ptr<Coding> object;
        if (auto it = m_mappings.find(name); it != m_mappings.end() && it->second)
            object = it->second();
        else
            object = ClassRegistry::shared().create(name);
        if (!object)
            return fail("cannot decode object of class (" + name + ") for key (" + std::string(key) + ")");
        // Support can be asked only of an instance, so this follows creation, but it still comes
        // before the object reads any archive data.
        if (m_secure && !object->supportsSecureCoding())
            return fail("class '" + name + "' does not support secure coding");
        Value value(object);
        // If object 1 refers to object 2 and 2 refers back to 1, the second meeting finds this
        // entry and shares the same object. Its initWithCoder is still running then, so an
        // initWithCoder must not expect the objects it decodes to be complete.
        m_state.decoded[index] = value;
        // An object is shared by every value that refers to it, never copied.
        m_state.copyCost[index] = sizeof(Value);
        m_state.inProgress[index] = false;
        // While this frame is on top, keys asked for by initWithCoder are read from this object.
        // Popping it gives the enclosing object, or $top, its keys back.
        m_state.frames.push_back(&members);
        object->initWithCoder(m_unarchiver);
        m_state.frames.pop_back();
        return value;
    }

    KeyedUnarchiver& m_unarchiver;
    ArchiveReaderState& m_state;
    const std::map<std::string, ClassRegistry::Factory, std::less<>>& m_mappings;
    const KeyedUnarchiver::ClassSet& m_allowed;
    bool m_secure;
};

}

// Follows a reference or returns an inline number. A missing key gives null without failing, while
// inline strings, data and containers fail the archive.
Value KeyedUnarchiver::decodeObject(std::string_view key)
{
    if (failed())
        return {};
    auto* member = findMember(*m_state, key);
    if (!member)
        return {};
    if (member->get<PlistUid>()) {
        // The decoder takes the settings as they are at this call, and its progress is kept in
        // m_state, so building a new one for each call loses nothing.
        ValueDecoder decoder(*this, *m_state, m_classMappings, m_allowedClasses, m_requiresSecureCoding);
        return decoder.decodeUid(*member, key);
    }
    // Inline numbers (from encodeBool, encodeInt32, …) read as numbers.
    if (member->get<bool>())
        return *member->get<bool>();
    if (member->get<int64_t>())
        return *member->get<int64_t>();
    if (member->get<float>())
        return *member->get<float>();
    if (member->get<double>())
        return *member->get<double>();
    failWithError(corrupt("value for key '" + std::string(key) + "' has the wrong type"));
    return {};
}

namespace {

// An inline number, or the NSNumber a UID leads to.
std::optional<Value> numberMember(KeyedUnarchiver& unarchiver, const ArchiveReaderState& state, std::string_view key)
{
    auto* member = findMember(state, key);
    // Absence is not an error: the public readers turn nullopt into false or 0. Callers that must
    // tell a stored 0 from a missing one can use containsValue.
    if (!member)
        return std::nullopt;
    Value value = unarchiver.decodeObject(key);
    if (unarchiver.failed())
        return std::nullopt;
    if (!value.isNumber()) {
        unarchiver.failWithError(corrupt("value for key '" + std::string(key) + "' is not a number"));
        return std::nullopt;
    }
    return value;
}

}

bool KeyedUnarchiver::decodeBool(std::string_view key)
{
    auto value = numberMember(*this, *m_state, key);
    return value && value->boolValue();
}

int32_t KeyedUnarchiver::decodeInt32(std::string_view key)
{
    auto value = numberMember(*this, *m_state, key);
    if (!value)
        return 0;
    int64_t wide = value->integerValue();
    // The range is tested at 64 bits, before the cast could drop the high bits: 2147483647 passes
    // and 2147483648 fails the archive.
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        failWithError(corrupt("value for key '" + std::string(key) + "' is too large for a 32-bit integer"));
        return 0;
    }
    return static_cast<int32_t>(wide);
}

int64_t KeyedUnarchiver::decodeInt64(std::string_view key)
{
    auto value = numberMember(*this, *m_state, key);
    return value ? value->integerValue() : 0;
}

float KeyedUnarchiver::decodeFloat(std::string_view key)
{
    auto value = numberMember(*this, *m_state, key);
    return value ? value->floatValue() : 0;
}

double KeyedUnarchiver::decodeDouble(std::string_view key)
{
    auto value = numberMember(*this, *m_state, key);
    return value ? value->doubleValue() : 0;
}

// Tries inline data first, then follows a reference to data or to a string, whose characters are
// returned as bytes without a terminator.
std::optional<Data> KeyedUnarchiver::decodeBytes(std::string_view key)
{
    if (failed())
        return std::nullopt;
    auto* member = findMember(*m_state, key);
    if (!member)
        return std::nullopt;
    if (auto* bytes = member->get<Data>())
        return *bytes;
    if (member->get<PlistUid>()) {
        Value value = decodeObject(key);
        if (auto* data = value.data())
            return *data;
        if (auto* text = value.string())
            return Data(text->begin(), text->end());
        // A decoding error is already recorded and nil counts as absent, so neither reaches the
        // type error below, which is for values of other kinds.
        if (failed() || value.isNull())
            return std::nullopt;
    }
    failWithError(corrupt("value for key '" + std::string(key) + "' is not bytes"));
    return std::nullopt;
}

}
