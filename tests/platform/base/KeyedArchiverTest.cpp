// Tests of keyed archives: round trips, structure and class mappings.
#include "platform/base/BinaryPlist.h"
#include "platform/base/Coding.h"
#include "platform/base/FileManager.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/PropertyList.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using base::Value;

// A layer record as the card format stores it.
class LayerRecord : public base::Coding {
public:
    std::string layerID;
    std::string layerName;
    // The initial values serve records built in the tests. initWithCoder assigns all six fields,
    // so none of these values survives a decode.
    bool visible { true };
    int32_t transparency { 100 };
    float alpha { 1 };
    double scale { 1 };

    // The archive stores this string, not the C++ type name. A decode finds LayerRecord only when
    // a registration or a setClass mapping uses the same spelling.
    std::string className() const override { return "QVDrawingLayer"; }
    // Each key and its encode call must pair with the matching decode call in initWithCoder.
    // supportsSecureCoding is not overridden here, and SecureCodingNeedsClassesThatSupportIt
    // depends on that.
    void encodeWithCoder(base::KeyedArchiver& coder) const override
    {
        coder.encodeObject(layerID, "layerID");
        coder.encodeObject(layerName, "layerName");
        coder.encodeBool(visible, "visible");
        coder.encodeInt32(transparency, "transparency");
        coder.encodeFloat(alpha, "alpha");
        coder.encodeDouble(scale, "scale");
    }
    // The decode calls return plain values and no status. A member of the wrong type or out of
    // range makes the whole decode fail instead, which the malformed table checks through
    // "transparency".
    void initWithCoder(base::KeyedUnarchiver& coder) override
    {
        layerID = coder.decodeObject("layerID").stringValue();
        layerName = coder.decodeObject("layerName").stringValue();
        visible = coder.decodeBool("visible");
        transparency = coder.decodeInt32("transparency");
        alpha = coder.decodeFloat("alpha");
        scale = coder.decodeDouble("scale");
    }
};

// A graph node: children are held strongly and so is the parent, which makes
// a cycle that NSKeyedArchiver-style archives must carry.
class GraphNode : public base::Coding {
public:
    std::string name;
    std::vector<std::shared_ptr<GraphNode>> children;
    // With a shared_ptr in both directions a parent and its child keep each other alive. Whoever
    // builds or decodes such a pair must reset this pointer by hand, or neither node is freed.
    std::shared_ptr<GraphNode> parent;

    std::string className() const override { return "GraphNode"; }
    void encodeWithCoder(base::KeyedArchiver& coder) const override
    {
        coder.encodeObject(name, "name");
        // The children are gathered into a base::Array of object values, so the archive holds one
        // array of references under "children".
        base::Array items;
        for (auto& child : children)
            items.push_back(child);
        coder.encodeObject(items, "children");
        coder.encodeObject(parent, "parent");
        // In the archive the same spelling names the entry that refers to an object's class.
        // Stored without a distinction, this member would clash with that reference.
        coder.encodeObject("dollar", "$class");
    }
    void initWithCoder(base::KeyedUnarchiver& coder) override
    {
        name = coder.decodeObject("name").stringValue();
        auto decoded = coder.decodeObject("children");
        // A value that is not an array gives a null pointer, and the node then simply has no
        // children.
        if (auto* items = decoded.array()) {
            for (auto& item : *items)
                children.push_back(item.objectAs<GraphNode>());
        }
        // For the child in the cycle test this refers back to the root whose children are still
        // being decoded. The unarchiver has to hand out the root instance before that root is
        // complete; a fresh copy would break the identity check.
        parent = coder.decodeObject("parent").objectAs<GraphNode>();
        dollar = coder.decodeObject("$class").stringValue();
    }
    // Stays empty in nodes built by a test, since encodeWithCoder writes a literal and not this
    // field. Finding "dollar" here therefore proves that the value came through the archive.
    std::string dollar;
};

// A font-like object its owner archives, allowed in secure archives.
class SecureFont : public base::Coding {
public:
    std::string fontName { "AvenirNext-Medium" };
    double pointSize { 17 };

    std::string className() const override { return "UIFont"; }
    // Runs from the class itself up to NSObject, the same order that the structure test expects of
    // a "$classes" list.
    std::vector<std::string> classHierarchy() const override { return { "UIFont", "NSObject" }; }
    // Opts in to secure archives. LayerRecord lacks this override, and archiving one with the
    // secure flag set is expected to fail.
    bool supportsSecureCoding() const override { return true; }
    void encodeWithCoder(base::KeyedArchiver& coder) const override
    {
        coder.encodeObject(fontName, "UIFontName");
        coder.encodeDouble(pointSize, "UIFontPointSize");
    }
    void initWithCoder(base::KeyedUnarchiver& coder) override
    {
        fontName = coder.decodeObject("UIFontName").stringValue();
        pointSize = coder.decodeDouble("UIFontPointSize");
    }
};

// The class registry is shared by the whole process, so the fixture adds its classes before each
// test and takes them out afterwards. QVDrawingLayer is deliberately absent from SetUp: the class
// mapping test needs it to be unknown.
class KeyedArchiverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base::ClassRegistry::shared().registerClass<GraphNode>("GraphNode");
        base::ClassRegistry::shared().registerClass<SecureFont>("UIFont");
    }
    void TearDown() override
    {
        // QVDrawingLayer is in the list because one test registers it itself. If it stayed behind,
        // a later run of CustomRecordsRoundTripThroughAClassMapping would decode without a mapping
        // and its first expectation would fail.
        for (auto name : { "GraphNode", "UIFont", "QVDrawingLayer" })
            base::ClassRegistry::shared().unregisterClass(name);
    }

    // Records a failure and returns empty data when archiving does not succeed, so the caller goes
    // on to a decode that fails in its turn. It uses EXPECT because a gtest ASSERT can only return
    // from a void function.
    static base::Data archive(const Value& root, bool secure = false)
    {
        auto data = base::KeyedArchiver::archivedData(root, secure);
        EXPECT_TRUE(data.ok()) << (data.ok() ? "" : data.error().localizedDescription());
        return data.ok() ? *data : base::Data();
    }
};

struct KindCase {
    // Becomes the last part of the gtest test name, so it must be unique in the table and made of
    // ASCII letters, digits or underscores.
    const char* name;
    Value value;
};

// gtest finds this overload through the namespace of KindCase, so the two must stay together.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const KindCase& kind, std::ostream* out)
{
    *out << kind.name;
}

// Adds WithParamInterface to the existing fixture. TestWithParam would bring in a second
// ::testing::Test base beside the one from KeyedArchiverTest.
class ArchiveRoundTrip : public KeyedArchiverTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ArchiveRoundTrip, KeepsValueAndKind)
{
    auto& original = GetParam().value;
    auto decoded = base::KeyedUnarchiver::unarchiveObject(archive(original));
    // gtest evaluates the streamed message only when the assertion fails, so error() is not asked
    // of a successful result.
    ASSERT_TRUE(decoded.ok()) << decoded.error().localizedDescription();
    // The kind is compared separately, so a 2.0f that came back as an integer or a double is
    // caught whatever == makes of numbers of different kinds.
    EXPECT_EQ(decoded->kind(), original.kind());
    EXPECT_EQ(*decoded, original);
}

// The rows aim at values whose kind is easily lost: a whole float, a double that fits a float, an
// empty string, and null inside an array. LargeInteger is 1 shifted left by 40, or 1099511627776,
// which no 32-bit integer holds; the int64_t cast comes before the shift because a plain int
// cannot be shifted that far.
INSTANTIATE_TEST_SUITE_P(EveryKind, ArchiveRoundTrip,
    ::testing::Values(KindCase { "Null", Value() }, KindCase { "True", true }, KindCase { "False", false },
        KindCase { "Integer", int64_t(42) }, KindCase { "NegativeInteger", int64_t(-7) },
        KindCase { "LargeInteger", int64_t(1) << 40 }, KindCase { "Int32", int32_t(100) },
        KindCase { "Float", 0.3f }, KindCase { "FloatThatLooksWhole", 2.0f },
        // A double that a 4-byte real could hold must still come back a double.
        KindCase { "DoubleExactInFloat", 0.5 }, KindCase { "Double", 0.1 },
        KindCase { "String", "Wallpaper" }, KindCase { "UnicodeString", "Čestitka ✓ 🎴" },
        KindCase { "EmptyString", "" }, KindCase { "Data", base::Data { 0, 1, 2, 255 } },
        KindCase { "Date", base::Date::fromTimeIntervalSince1970(1700000000.25) },
        KindCase { "Array", base::Array { int64_t(1), "two", 3.0f, base::Array {}, Value() } },
        KindCase { "Dictionary",
            base::Dictionary { { "transform", "[1, 0, 0, 1, 0, 0]" }, { "alpha", 0.3 }, { "nested", base::Dictionary { { "x", true } } } } },
        KindCase { "EmptyDictionary", base::Dictionary {} }),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the references by hand, without the unarchiver: "$top" gives the root's index, that slot
// of "$objects" is the array, and the array's "$class" gives the index of its class description.
TEST_F(KeyedArchiverTest, WritesTheKeyedArchiveStructure)
{
    // LayerRecord is not registered in this test, so writing a record has to work without the
    // registry.
    auto data = archive(base::Array { "a", std::make_shared<LayerRecord>() });
    auto root = base::BinaryPlist::read(data);
    ASSERT_TRUE(root.ok());
    EXPECT_EQ(*root->member("$archiver"), base::PlistNode(std::string("NSKeyedArchiver")));
    EXPECT_EQ(*root->member("$version"), base::PlistNode(int64_t(100000)));
    auto* top = root->member("$top");
    ASSERT_TRUE(top && top->member("root"));
    auto* rootUid = top->member("root")->get<base::PlistUid>();
    // get returns null when the node holds another type. Each such pointer is asserted before use,
    // because a failed EXPECT would carry on into a null dereference.
    ASSERT_TRUE(rootUid);
    auto* objects = root->member("$objects")->get<base::PlistNode::Array>();
    ASSERT_TRUE(objects && !objects->empty());
    // Slot 0 is reserved for the null marker, so real objects start at index 1. The malformed
    // archives below are laid out the same way.
    EXPECT_EQ(objects->front(), base::PlistNode(std::string("$null")));

    auto& array = (*objects)[rootUid->index];
    ASSERT_TRUE(array.member("NS.objects"));
    auto classUid = array.member("$class")->get<base::PlistUid>();
    ASSERT_TRUE(classUid);
    auto& description = (*objects)[classUid->index];
    // A base::Array is written under the mutable class name. Reading is exercised with both
    // NSArray and NSMutableArray in the malformed table.
    EXPECT_EQ(*description.member("$classname"), base::PlistNode(std::string("NSMutableArray")));
    auto* chain = description.member("$classes")->get<base::PlistNode::Array>();
    ASSERT_TRUE(chain);
    // The chain must start with the class itself and end with the root class; what lies between is
    // left open.
    EXPECT_EQ(chain->front(), base::PlistNode(std::string("NSMutableArray")));
    EXPECT_EQ(chain->back(), base::PlistNode(std::string("NSObject")));
}

TEST_F(KeyedArchiverTest, CustomRecordsRoundTripThroughAClassMapping)
{
    auto first = std::make_shared<LayerRecord>();
    // Every value given to this record differs from the field's initial value, so a member dropped
    // on either side shows up as a mismatch. The second record keeps the initial values except for
    // its name.
    first->layerID = "8E3B1F0A-1111-4C2D-9E8F-ABCDEF012345";
    first->layerName = "Text";
    first->visible = false;
    first->transparency = -5;
    first->alpha = 0.3f;
    first->scale = 0.1;
    auto second = std::make_shared<LayerRecord>();
    second->layerName = "Wallpaper";

    auto data = archive(base::Array { first, second });
    // The record class is not registered: without the mapping it is unknown.
    EXPECT_FALSE(base::KeyedUnarchiver::unarchiveObject(data).ok());

    base::KeyedUnarchiver unarchiver(data);
    // Must come before decodeTopLevelObject, which creates the records and needs the class for
    // this name by then.
    unarchiver.setClass<LayerRecord>("QVDrawingLayer");
    auto decoded = unarchiver.decodeTopLevelObject();
    ASSERT_TRUE(decoded.ok()) << decoded.error().localizedDescription();
    ASSERT_TRUE(decoded->array() && decoded->array()->size() == 2);
    auto copy = (*decoded->array())[0].objectAs<LayerRecord>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->layerID, first->layerID);
    EXPECT_EQ(copy->layerName, "Text");
    EXPECT_FALSE(copy->visible);
    EXPECT_EQ(copy->transparency, -5);
    // The reals are expected back unchanged, at their own width, so plain equality is used and not
    // a tolerance.
    EXPECT_EQ(copy->alpha, 0.3f);
    EXPECT_EQ(copy->scale, 0.1);
    EXPECT_EQ((*decoded->array())[1].objectAs<LayerRecord>()->layerName, "Wallpaper");
}

TEST_F(KeyedArchiverTest, MapsAnArchivedClassNameToAnotherClass)
{
    // Changes only the archived name and inherits the encoding, so the keys in the archive are
    // still those that LayerRecord reads.
    class OldRecord : public LayerRecord {
    public:
        std::string className() const override { return "OldRecordName"; }
    };
    auto old = std::make_shared<OldRecord>();
    old->layerName = "Brand";
    auto data = archive(base::Array { old });

    base::KeyedUnarchiver unarchiver(data);
    // The mapping joins the name in the archive to a C++ type whose own className is different.
    // The two need not agree.
    unarchiver.setClass<LayerRecord>("OldRecordName");
    auto decoded = unarchiver.decodeTopLevelObject();
    ASSERT_TRUE(decoded.ok());
    auto record = (*decoded->array())[0].objectAs<LayerRecord>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->layerName, "Brand");
}

TEST_F(KeyedArchiverTest, SharedObjectsAreWrittenOnceAndStayShared)
{
    auto font = std::make_shared<SecureFont>();
    auto data = archive(base::Dictionary { { "a", font }, { "b", font } });
    auto decoded = base::KeyedUnarchiver::unarchiveObject(data);
    ASSERT_TRUE(decoded.ok());
    auto a = (*decoded)["a"].object();
    ASSERT_TRUE(a);
    // Compares pointers, not contents. Two separate fonts with equal names and sizes would fail
    // here.
    EXPECT_EQ(a, (*decoded)["b"].object());
}

TEST_F(KeyedArchiverTest, CyclesThroughObjectsSurvive)
{
    auto root = std::make_shared<GraphNode>();
    root->name = "root";
    auto child = std::make_shared<GraphNode>();
    child->name = "child";
    child->parent = root;
    root->children.push_back(child);

    auto data = archive(root);
    // Breaks the original cycle once the bytes exist, and before the first ASSERT that could leave
    // the test early and keep both nodes alive.
    child->parent.reset();

    auto decoded = base::KeyedUnarchiver::unarchiveObject(data);
    ASSERT_TRUE(decoded.ok()) << decoded.error().localizedDescription();
    auto copy = decoded->objectAs<GraphNode>();
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->children.size(), 1u);
    EXPECT_EQ(copy->children[0]->name, "child");
    // The child must point at the very root that was returned, not at a second node with the same
    // name.
    EXPECT_EQ(copy->children[0]->parent, copy);
    // A member key starting with "$" is kept apart from "$class".
    EXPECT_EQ(copy->dollar, "dollar");
    // The decoded graph has a cycle of its own. It is broken last because the check above still
    // needs the parent pointer.
    copy->children[0]->parent.reset();
}

TEST_F(KeyedArchiverTest, SecureDecodingRefusesClassesOutsideTheAllowList)
{
    auto data = archive(base::Dictionary { { "labelTextFont", std::make_shared<SecureFont>() }, { "labelText", "Hi" } }, true);

    // With an empty allow list the font is the class refused. The dictionary and its strings need
    // no entry, as the second decode shows by succeeding with "UIFont" alone.
    auto refused = base::KeyedUnarchiver::unarchivedObject(data, {});
    ASSERT_FALSE(refused.ok());
    // Looks for the class name in the message, so a decode that failed for some unrelated reason
    // would not pass.
    EXPECT_NE(refused.error().localizedDescription().find("UIFont"), std::string::npos);

    auto allowed = base::KeyedUnarchiver::unarchivedObject(data, { "UIFont" });
    ASSERT_TRUE(allowed.ok()) << allowed.error().localizedDescription();
    EXPECT_EQ((*allowed)["labelTextFont"].objectAs<SecureFont>()->fontName, "AvenirNext-Medium");
}

TEST_F(KeyedArchiverTest, SecureCodingNeedsClassesThatSupportIt)
{
    // With the class registered, the refusals below cannot come from an unknown name. TearDown
    // takes the registration out again.
    base::ClassRegistry::shared().registerClass<LayerRecord>("QVDrawingLayer");
    auto record = std::make_shared<LayerRecord>();
    EXPECT_FALSE(base::KeyedArchiver::archivedData(base::Array { record }, true).ok());

    auto data = archive(base::Array { record });
    // The plain decode of the same bytes succeeds. The refusal on the next line is therefore due
    // to missing secure coding support, even though the class is on the allow list.
    EXPECT_TRUE(base::KeyedUnarchiver::unarchiveObject(data).ok());
    EXPECT_FALSE(base::KeyedUnarchiver::unarchivedObject(data, { "QVDrawingLayer" }).ok());
}

TEST_F(KeyedArchiverTest, ArchivesAreReadableByPlistutil)
{
    // A non-zero status means the shell cannot find the tool, and the test is then skipped and not
    // failed.
    if (std::system("command -v plistutil > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "plistutil is not installed";
    auto record = std::make_shared<LayerRecord>();
    record->layerName = "Čestitka";
    auto file = testsupport::homeDirectory() / "layers.txt";
    // The array mixes a record, a 4-byte real and an 8-byte real, so the other reader has to cope
    // with both widths as well as with object references.
    ASSERT_TRUE(base::FileManager::defaultManager().writeData(archive(base::Array { record, 0.3f, 0.5 }), file).ok());
    auto xml = testsupport::homeDirectory() / "layers.xml";
    // The single quotes keep a path with spaces as one argument. Output is discarded, so the exit
    // status tells whether the conversion worked.
    std::string command = "plistutil -i '" + file.string() + "' -o '" + xml.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(xml);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<string>NSKeyedArchiver</string>"), std::string::npos);
    EXPECT_NE(text.str().find("<string>QVDrawingLayer</string>"), std::string::npos);
    EXPECT_NE(text.str().find("Čestitka"), std::string::npos);

    // The XML form, and libplist's own binary writing of it, read back the same.
    auto rebinary = testsupport::homeDirectory() / "layers.bin";
    command = "plistutil -f bin -i '" + xml.string() + "' -o '" + rebinary.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Both files go through the same calls, so the unarchiver has to recognise the XML form and
    // the binary form from the data itself.
    for (auto& path : { xml, rebinary }) {
        base::KeyedUnarchiver unarchiver(*base::FileManager::defaultManager().contentsOfFile(path));
        unarchiver.setClass<LayerRecord>("QVDrawingLayer");
        auto decoded = unarchiver.decodeTopLevelObject();
        ASSERT_TRUE(decoded.ok()) << path << ": " << decoded.error().localizedDescription();
        ASSERT_EQ(decoded->array()->size(), 3u);
        EXPECT_EQ((*decoded->array())[0].objectAs<LayerRecord>()->layerName, "Čestitka");
        // Allows a few units in the last place, since this number has passed through decimal text
        // in the XML.
        EXPECT_DOUBLE_EQ((*decoded->array())[2].doubleValue(), 0.5);
    }
}

// ---- malformed archives

base::PlistNode::Dictionary archiveSkeleton(base::PlistNode::Array objects, base::PlistNode rootReference)
{
    // Supplies a valid header and "$top", so that a case built on it is wrong only in the objects
    // or the root reference it passes in.
    return {
        { "$version", base::PlistNode(int64_t(100000)) },
        { "$archiver", base::PlistNode(std::string("NSKeyedArchiver")) },
        { "$top", base::PlistNode(base::PlistNode::Dictionary { { "root", std::move(rootReference) } }) },
        { "$objects", base::PlistNode(std::move(objects)) },
    };
}

// The index is not checked against any object list, which lets a case refer to a slot that does
// not exist.
base::PlistNode uid(uint64_t index)
{
    return base::PlistNode(base::PlistUid { index });
}

// Lists the given name and then NSObject, which is a complete description for any name, including
// one that no reader knows.
base::PlistNode classDescription(std::string name)
{
    return base::PlistNode(base::PlistNode::Dictionary {
        { "$classes", base::PlistNode(base::PlistNode::Array { base::PlistNode(name), base::PlistNode(std::string("NSObject")) }) },
        { "$classname", base::PlistNode(name) },
    });
}

// Takes any nodes as members and any index as the class. A case can thus put a plain integer where
// a reference belongs, or use slot 0 and point the class at null.
base::PlistNode arrayObject(base::PlistNode::Array refs, uint64_t classUid)
{
    return base::PlistNode(base::PlistNode::Dictionary { { "NS.objects", base::PlistNode(std::move(refs)) }, { "$class", uid(classUid) } });
}

base::PlistNode null()
{
    return base::PlistNode(std::string("$null"));
}

struct MalformedCase {
    const char* name;
    base::PlistNode archive;
    // A part of the expected error message, matched as a substring; it ties the case to one
    // particular check in the unarchiver.
    const char* reason;
};

void PrintTo(const MalformedCase& malformed, std::ostream* out)
{
    *out << malformed.name;
}

// Does not build on KeyedArchiverTest, so it has no SetUp or TearDown to manage the registry and
// the test body does that itself.
class MalformedArchive : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedArchive, GivesAnError)
{
    // The real writer produces the bytes, so the property list itself is well formed and the fault
    // lies in the archive structure above it.
    auto data = base::BinaryPlist::write(GetParam().archive);
    ASSERT_TRUE(data.ok());
    // The cases with a bad "transparency" need a known class; without it they would stop at the
    // class name and never reach the field.
    base::ClassRegistry::shared().registerClass<LayerRecord>("QVDrawingLayer");
    auto decoded = base::KeyedUnarchiver::unarchiveObject(*data);
    // Comes before the assertions, because a failing ASSERT returns at once and would leave the
    // class in the shared registry.
    base::ClassRegistry::shared().unregisterClass("QVDrawingLayer");
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error().domain(), base::kCocoaErrorDomain);
    EXPECT_NE(decoded.error().localizedDescription().find(GetParam().reason), std::string::npos)
        << decoded.error().localizedDescription();
}

// Most rows use slot 0 for null, slot 1 for the object under test and slot 2 for its class
// description, with extra objects from slot 3. In TwoArraysInACycle the array in slot 1 refers to
// slot 3, which refers back to slot 1. In DictionaryKeyIsNotAString slot 3 holds the integer 5 and
// serves as both key and value. DictionaryKeysAndObjectsDiffer has one key and no objects.
// Int32FieldOutOfRange stores 1 shifted left by 40.
INSTANTIATE_TEST_SUITE_P(Table, MalformedArchive,
    ::testing::Values(
        MalformedCase { "RootUidOutOfRange", archiveSkeleton({ null() }, uid(9)), "bad object reference 9" },
        MalformedCase { "MemberUidOutOfRange", archiveSkeleton({ null(), arrayObject({ uid(40) }, 2), classDescription("NSArray") }, uid(1)), "bad object reference 40" },
        MalformedCase { "RootIsNotAUid", archiveSkeleton({ null() }, base::PlistNode(int64_t(1))), "not an object reference" },
        MalformedCase { "ArrayContainsItself", archiveSkeleton({ null(), arrayObject({ uid(1) }, 2), classDescription("NSMutableArray") }, uid(1)), "reference cycle" },
        MalformedCase { "TwoArraysInACycle",
            archiveSkeleton({ null(), arrayObject({ uid(3) }, 2), classDescription("NSArray"), arrayObject({ uid(1) }, 2) }, uid(1)), "reference cycle" },
        MalformedCase { "ObjectsDoNotStartWithNull", archiveSkeleton({ base::PlistNode(std::string("x")) }, uid(0)), "does not start with $null" },
        MalformedCase { "NotAKeyedArchive", base::PlistNode(base::PlistNode::Dictionary { { "root", uid(1) } }), "not a keyed archive" },
        MalformedCase { "ObjectsIsNotAnArray",
            base::PlistNode(base::PlistNode::Dictionary { { "$archiver", base::PlistNode(std::string("NSKeyedArchiver")) },
                { "$version", base::PlistNode(int64_t(100000)) }, { "$top", base::PlistNode(base::PlistNode::Dictionary {}) },
                { "$objects", base::PlistNode(std::string("x")) } }), "not a keyed archive" },
        MalformedCase { "ClassIsNotAUid",
            archiveSkeleton({ null(), base::PlistNode(base::PlistNode::Dictionary { { "$class", base::PlistNode(int64_t(2)) } }) }, uid(1)), "without a valid $class" },
        MalformedCase { "ClassPointsAtNull", archiveSkeleton({ null(), arrayObject({}, 0) }, uid(1)), "without a valid $class" },
        MalformedCase { "ClassDescriptionWithoutName",
            archiveSkeleton({ null(), arrayObject({}, 2), base::PlistNode(base::PlistNode::Dictionary {}) }, uid(1)), "without a $classname" },
        MalformedCase { "ArrayMembersAreNotUids",
            archiveSkeleton({ null(), arrayObject({ base::PlistNode(int64_t(3)) }, 2), classDescription("NSArray") }, uid(1)), "not an object reference" },
        MalformedCase { "ObjectsOfArrayIsNotAnArray",
            archiveSkeleton({ null(), base::PlistNode(base::PlistNode::Dictionary { { "NS.objects", base::PlistNode(true) }, { "$class", uid(2) } }),
                                classDescription("NSArray") },
                uid(1)), "NS.objects is not an array" },
        MalformedCase { "DictionaryKeyIsNotAString",
            archiveSkeleton({ null(),
                                base::PlistNode(base::PlistNode::Dictionary { { "NS.keys", base::PlistNode(base::PlistNode::Array { uid(3) }) },
                                    { "NS.objects", base::PlistNode(base::PlistNode::Array { uid(3) }) }, { "$class", uid(2) } }),
                                classDescription("NSDictionary"), base::PlistNode(int64_t(5)) },
                uid(1)), "key is not a string" },
        MalformedCase { "DictionaryKeysAndObjectsDiffer",
            archiveSkeleton({ null(),
                                base::PlistNode(base::PlistNode::Dictionary { { "NS.keys", base::PlistNode(base::PlistNode::Array { uid(3) }) },
                                    { "NS.objects", base::PlistNode(base::PlistNode::Array {}) }, { "$class", uid(2) } }),
                                classDescription("NSDictionary"), base::PlistNode(std::string("k")) },
                uid(1)), "differ in number" },
        MalformedCase { "RawArrayAsObject",
            archiveSkeleton({ null(), base::PlistNode(base::PlistNode::Array { uid(0) }) }, uid(1)), "wrong type" },
        MalformedCase { "UnknownClass", archiveSkeleton({ null(), arrayObject({}, 2), classDescription("NoSuchClass") }, uid(1)), "cannot decode object of class (NoSuchClass)" },
        MalformedCase { "RecordFieldOfTheWrongType",
            archiveSkeleton({ null(),
                                base::PlistNode(base::PlistNode::Dictionary { { "transparency", base::PlistNode(std::string("full")) }, { "$class", uid(2) } }),
                                classDescription("QVDrawingLayer") },
                uid(1)), "'transparency' has the wrong type" },
        MalformedCase { "Int32FieldOutOfRange",
            archiveSkeleton({ null(),
                                base::PlistNode(base::PlistNode::Dictionary { { "transparency", base::PlistNode(int64_t(1) << 40) }, { "$class", uid(2) } }),
                                classDescription("QVDrawingLayer") },
                uid(1)), "too large for a 32-bit integer" },
        MalformedCase { "StringObjectWithoutText",
            archiveSkeleton({ null(), base::PlistNode(base::PlistNode::Dictionary { { "$class", uid(2) } }), classDescription("NSString") }, uid(1)), "without NS.string" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyedArchiverTest, EveryTruncationOfAnArchiveFailsCleanly)
{
    auto data = archive(base::Dictionary { { "font", std::make_shared<SecureFont>() }, { "items", base::Array { 1, 2.5, "x" } } });
    // Covers every length from empty up to one byte short of the whole. A binary property list
    // ends with a fixed-size trailer that locates its contents, so even the loss of one byte
    // leaves the reader with a shifted trailer.
    for (size_t length = 0; length < data.size(); ++length) {
        base::Data truncated(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(base::KeyedUnarchiver::unarchiveObject(truncated).ok()) << "length " << length;
    }
}

}
