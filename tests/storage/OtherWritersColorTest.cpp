// Label archives whose colours come in the forms other keyed-archive writers
// use: the archives are written here by hand from the format, one plist node
// at a time, not by this app's archiver.
#include "storage/TextLabelAttributes.h"

#include "platform/base/BinaryPlist.h"
#include "platform/base/PlistNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

using namespace ornivel;

namespace {

using base::PlistNode;
using base::PlistUid;

// Copies every character of the view, NULs included. A caller that wants the closing NUL passes an
// explicit length: "0.2 0.4 0.6\0" with 12 is eleven characters and the NUL. A plain literal stops
// before its NUL.
base::Data bytes(std::string_view text) { return base::Data(text.begin(), text.end()); }

// A keyed archive built member by member, as NSKeyedArchiver lays it out.
struct HandMadeArchive {
    // Index 0 is taken by "$null", so the first object added gets UID 1.
    PlistNode::Array objects { PlistNode(std::string("$null")) };

    // A UID is the object's index in the list, so objects may only be appended. Whatever an object
    // refers to is added first, because its UID must be known when the members are written.
    PlistUid add(PlistNode node)
    {
        objects.push_back(std::move(node));
        return { objects.size() - 1 };
    }
    // Adds the class record that an object's "$class" points to. The chain runs from the object's
    // own class up to its ancestors and must not be empty, since its front gives "$classname".
    PlistUid classNamed(const std::vector<std::string>& chain)
    {
        PlistNode::Array classes;
        for (auto& name : chain)
            classes.push_back(name);
        return add(PlistNode::Dictionary { { "$classes", classes }, { "$classname", chain.front() } });
    }
    PlistUid object(const std::vector<std::string>& chain, PlistNode::Dictionary members)
    {
        // The class record is added before the object itself, so in an archive holding just
        // "$null" the class gets UID 1 and the object UID 2. members is a copy, which leaves the
        // caller's dictionary without "$class".
        members.insert(members.begin(), { "$class", classNamed(chain) });
        return add(std::move(members));
    }
    base::Data data(PlistUid root) const
    {
        PlistNode::Dictionary archive { { "$archiver", std::string("NSKeyedArchiver") }, { "$objects", objects },
            { "$top", PlistNode::Dictionary { { "root", root } } }, { "$version", int64_t(100000) } };
        auto written = base::BinaryPlist::write(archive);
        // A function that returns a value cannot use ASSERT, so a failed write is recorded here
        // and empty data goes on to the caller.
        EXPECT_TRUE(written.ok());
        return written ? *written : base::Data {};
    }
};

// A label archive whose text shadow has the given colour object.
base::Data labelWithShadowColor(const std::string& colorClass, const PlistNode::Dictionary& colorMembers,
    const std::function<void(HandMadeArchive&, PlistNode::Dictionary&)>& addReferences = {})
{
    HandMadeArchive a;
    auto members = colorMembers;
    // An empty callback is skipped. It has to run before the colour is added: the objects it adds
    // must already have UIDs, and object() takes the members as they are at that moment.
    if (addReferences)
        addReferences(a, members);
    auto color = a.object({ colorClass, "NSObject" }, members);
    auto shadow = a.object({ "NSShadow", "NSObject" },
        { { "NSShadowHoriz", 2.0 }, { "NSShadowVert", 3.0 }, { "NSShadowBlurRadius", 4.0 }, { "NSShadowColor", color } });
    std::vector<std::pair<std::string, PlistNode>> entries {
        { "viewTransformView", std::string("[1, 0, 0, 1, 0, 0]") },
        { "viewCenterView", std::string("{150, 80}") },
        { "viewFrameView", std::string("{{0, 0}, {200, 60}}") },
        { "labelFrameView", std::string("{{0, 0}, {180, 50}}") },
        { "labelText", std::string("Ada Lovelace") },
        { "labelTextFontName", std::string("Verdana") },
        { "labelTextAlpha", 1.0 },
        { "labelTextFontSize", 24.0 },
        { "labelShadowOffsetX", 1.0 },
        { "labelShadowOffsetY", 2.0 },
    };
    PlistNode::Array keys, values;
    // Keys and values are parallel lists: the value at index i belongs to the key at index i. Each
    // string or number becomes an object of its own and the lists hold its UID.
    for (auto& [key, value] : entries) {
        keys.push_back(a.add(key));
        values.push_back(a.add(value));
    }
    keys.push_back(a.add(std::string("labelTextShadow")));
    values.push_back(shadow);
    auto root = a.object({ "NSMutableDictionary", "NSDictionary", "NSObject" }, { { "NS.keys", keys }, { "NS.objects", values } });
    return a.data(root);
}

struct ColorForm {
    const char* name;
    std::string colorClass;
    PlistNode::Dictionary members;
    gfx::RGBA expected;
    std::function<void(HandMadeArchive&, PlistNode::Dictionary&)> references {};
};

void PrintTo(const ColorForm& form, std::ostream* out) { *out << form.name; }

class OtherWritersColor : public ::testing::TestWithParam<ColorForm> {};

// Components are text, and expected holds the RGBA they must become. White fills all three colour
// channels, a missing alpha reads as 1, and CMYK gives (1 - ink) × (1 - black): inks 0, 0.5 and 1
// with black 0.5 come out as 0.5, 0.25 and 0.
const ColorForm kForms[] = {
    { "CalibratedRGB", "NSColor", { { "NSColorSpace", int64_t(1) }, { "NSRGB", bytes(std::string_view("0.2 0.4 0.6\0", 12)) } },
        { 0.2, 0.4, 0.6, 1 } },
    { "DeviceRGBWithAlpha", "UIColor", { { "NSColorSpace", int64_t(2) }, { "NSRGB", bytes(std::string_view("1 0 0 0.5\0", 10)) } },
        { 1, 0, 0, 0.5 } },
    { "CalibratedWhite", "NSColor", { { "NSColorSpace", int64_t(3) }, { "NSWhite", bytes(std::string_view("0.25\0", 5)) } },
        { 0.25, 0.25, 0.25, 1 } },
    { "DeviceWhiteWithAlphaWithoutNul", "UIColor", { { "NSColorSpace", int64_t(4) }, { "NSWhite", bytes("0.5 0.75") } },
        { 0.5, 0.5, 0.5, 0.75 } },
    { "DeviceCMYK", "NSColor", { { "NSColorSpace", int64_t(5) }, { "NSCMYK", bytes(std::string_view("0 0.5 1 0.5\0", 12)) } },
        { 0.5, 0.25, 0, 1 } },
    { "CatalogWithFallback", "NSColor",
        { { "NSColorSpace", int64_t(6) } }, { 0, 0.5, 0, 1 },
        [](HandMadeArchive& a, PlistNode::Dictionary& members) {
            members.push_back({ "NSCatalogName", a.add(std::string("System")) });
            members.push_back({ "NSColorName", a.add(std::string("textColor")) });
            // The outer colour holds no components of its own, so the expected 0, 0.5, 0 can only
            // come from this nested colour.
            members.push_back({ "NSColor", a.object({ "NSColor", "NSObject" },
                                               { { "NSColorSpace", int64_t(2) }, { "NSRGB", bytes(std::string_view("0 0.5 0\0", 8)) } }) });
        } },
    { "ComponentsInACustomSpace", "NSColor",
        { { "NSColorSpace", int64_t(10) }, { "NSComponents", bytes(std::string_view("0.1 0.2 0.3 1\0", 14)) } },
        { 0.1, 0.2, 0.3, 1 },
        [](HandMadeArchive& a, PlistNode::Dictionary& members) {
            members.push_back({ "NSCustomColorSpace", a.object({ "NSColorSpace", "NSObject" }, { { "NSID", int64_t(7) } }) });
        } },
    { "RGBBytesWithoutAColourSpace", "UIColor", { { "NSRGB", bytes(std::string_view("0 0 1\0", 6)) } }, { 0, 0, 1, 1 } },
    { "RGBTextByReference", "UIColor", { { "NSColorSpace", int64_t(2) } }, { 0, 1, 0, 1 },
        [](HandMadeArchive& a, PlistNode::Dictionary& members) { members.push_back({ "NSRGB", a.add(std::string("0 1 0")) }); } },
    { "UnreadableBytesDrawBlack", "UIColor", { { "NSColorSpace", int64_t(2) }, { "NSRGB", bytes("red") } }, { 0, 0, 0, 1 } },
};

// The form's name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Forms, OtherWritersColor, ::testing::ValuesIn(kForms), [](auto& info) { return std::string(info.param.name); });

}

TEST_P(OtherWritersColor, TheLabelLoadsWithItsShadowColour)
{
    auto& form = GetParam();
    auto label = TextLabelAttributes::fromArchivedData(labelWithShadowColor(form.colorClass, form.members, form.references));
    ASSERT_TRUE(label.ok()) << label.error().localizedDescription();
    EXPECT_EQ(label->text, "Ada Lovelace");
    ASSERT_TRUE(label->textShadow);
    auto rgba = label->textShadow->color.rgba();
    ASSERT_TRUE(rgba);
    EXPECT_NEAR(rgba->red, form.expected.red, 1e-9);
    EXPECT_NEAR(rgba->green, form.expected.green, 1e-9);
    EXPECT_NEAR(rgba->blue, form.expected.blue, 1e-9);
    EXPECT_NEAR(rgba->alpha, form.expected.alpha, 1e-9);
}
