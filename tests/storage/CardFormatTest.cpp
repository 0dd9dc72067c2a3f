// Tests of the card format's layer list and archives.
#include "storage/ArchivedFont.h"
#include "storage/CardArchives.h"
#include "storage/ColorText.h"
#include "storage/LayerAttributes.h"
#include "storage/QVDrawingLayer.h"
#include "storage/TextLabelAttributes.h"

#include "platform/base/BinaryPlist.h"
#include "platform/base/KeyedArchiver.h"

#include <gtest/gtest.h>

#include <set>

using namespace ornivel;

namespace {

// Sets only the identifier, name and visibility; the transparency keeps its default unless a test
// changes it.
std::shared_ptr<QVDrawingLayer> makeRecord(std::string id, std::string name)
{
    auto record = std::make_shared<QVDrawingLayer>();
    record->layerID = std::move(id);
    record->layerName = std::move(name);
    record->visible = true;
    return record;
}

// The raw archive, to check what other readers of the format see.
base::PlistNode plistOf(const base::Data& data)
{
    // ASSERT_TRUE returns without a value, so it cannot be used in a function that returns one.
    // The failure is recorded here and the caller gets an empty node.
    auto plist = base::BinaryPlist::read(data);
    EXPECT_TRUE(plist.ok());
    return plist ? *plist : base::PlistNode {};
}

}

TEST(LayerList, RoundTripsEveryKindInOrder)
{
    std::vector<std::shared_ptr<QVDrawingLayer>> layers;
    // The kind of a layer is carried by its name. The empty name at the end checks that an empty
    // string comes back as such and does not cost the record its place.
    for (auto kind : { "Text", "Wallpaper", "Brand", "Vector", "QR", "Extra", "" })
        layers.push_back(makeRecord("ID-" + std::string(kind), kind));
    // Only the third record gets a value of its own, a negative one, so a lost sign or a value
    // that lands on another record shows up below.
    layers[2]->transparency = -7;
    auto data = cardarchives::archiveLayerList(layers);
    ASSERT_TRUE(data.ok());
    ASSERT_TRUE(base::BinaryPlist::looksBinary(*data));

    auto read = cardarchives::unarchiveLayerList(*data);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->size(), layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        // objectAs gives null for an object of another class, so this also checks that the class
        // was recognised.
        auto record = (*read)[i].objectAs<QVDrawingLayer>();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->layerID, layers[i]->layerID);
        EXPECT_EQ(record->layerName, layers[i]->layerName);
        EXPECT_TRUE(record->visible);
        EXPECT_EQ(record->transparency, layers[i]->transparency);
        // The view belongs to the running program and is not part of the archive; a record just
        // read has none until someone sets it.
        EXPECT_FALSE(record->imageView);
    }
}

TEST(LayerList, ArchivesRecordsUnderTheirClassNameWithTypedMembers)
{
    auto data = cardarchives::archiveLayerList({ makeRecord("A", "Vector") });
    ASSERT_TRUE(data.ok());
    auto plist = plistOf(*data);
    // A keyed archive keeps its objects in one flat table, $objects, where they refer to each
    // other by index. The reference points into plist, which must outlive it.
    auto& objects = *plist.member("$objects")->get<base::PlistNode::Array>();
    bool foundRecord = false;
    for (auto& object : objects) {
        // Only the layer records have this key; the strings, the array and the class entries of
        // the table are passed over.
        if (!object.member("layerID"))
            continue;
        foundRecord = true;
        // get gives a pointer that is null when the node holds another kind, so these two lines
        // check the stored type and not the value: a visible of false would pass as well.
        EXPECT_TRUE(object.member("visible")->get<bool>());
        EXPECT_TRUE(object.member("transparency")->get<int64_t>());
        // $class holds the index of the class entry in the same table, and that entry carries the
        // name other readers go by.
        auto classIndex = object.member("$class")->get<base::PlistUid>()->index;
        EXPECT_EQ(*objects[classIndex].member("$classname")->get<std::string>(), "QVDrawingLayer");
    }
    // Without this the test would pass when no object in the table has a layerID and the checks
    // above never ran.
    EXPECT_TRUE(foundRecord);
}

TEST(LayerList, ReadsRecordsBesideAnObjectOfAnUnknownClass)
{
    class Stranger : public base::Coding {
    public:
        std::string className() const override { return "QVStrangeLayer"; }
        // The stranger writes a layerID like a real record, so its class name alone must tell it
        // apart.
        void encodeWithCoder(base::KeyedArchiver& coder) const override { coder.encodeObject("x", "layerID"); }
        void initWithCoder(base::KeyedUnarchiver&) override { }
    };
    base::Array array { makeRecord("A", "Text"), std::make_shared<Stranger>(), makeRecord("B", "QR") };
    auto data = base::KeyedArchiver::archivedData(array);
    ASSERT_TRUE(data.ok());
    auto read = cardarchives::unarchiveLayerList(*data);
    ASSERT_TRUE(read.ok());
    // The unknown object keeps its place as an entry that is not a QVDrawingLayer. Dropping it
    // here would shift the indices that the side reader names in its skipped lines.
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[0].objectAs<QVDrawingLayer>()->layerID, "A");
    EXPECT_FALSE((*read)[1].objectAs<QVDrawingLayer>());
    EXPECT_EQ((*read)[2].objectAs<QVDrawingLayer>()->layerID, "B");
}

TEST(LayerList, RejectsTruncatedAndForeignData)
{
    auto data = cardarchives::archiveLayerList({ makeRecord("A", "Text") });
    ASSERT_TRUE(data.ok());
    auto truncated = *data;
    // A binary property list ends with a trailer that tells where its objects are, so the first
    // half alone cannot be read.
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(cardarchives::unarchiveLayerList(truncated).ok());
    std::string text = "not an archive";
    EXPECT_FALSE(cardarchives::unarchiveLayerList(base::Data(text.begin(), text.end())).ok());
    // This one is a sound archive, but its root is a dictionary where a layer list needs an array.
    auto dictionary = base::KeyedArchiver::archivedData(base::Dictionary { { "a", 1 } });
    EXPECT_FALSE(cardarchives::unarchiveLayerList(*dictionary).ok());
}

struct ColorTextCase {
    gfx::Color color;
    const char* text;
};
class ColorTextTable : public ::testing::TestWithParam<ColorTextCase> {};
// Each component is multiplied by 255 and cut: 0.5 gives 127.5, then 127, which is 7F, where
// rounding would give 80. The alpha is not written, so a clear colour has the same text as black
// and 0.3 leaves no trace in #336699.
INSTANTIATE_TEST_SUITE_P(Colors, ColorTextTable,
    ::testing::Values(ColorTextCase { gfx::Color::white(), "#FFFFFF" }, ColorTextCase { gfx::Color::grey(0.5), "#7F7F7F" },
        ColorTextCase { gfx::Color::rgb(1, 0.5, 0), "#FF7F00" }, ColorTextCase { gfx::Color::clear(), "#000000" },
        ColorTextCase { gfx::Color::rgb(0.2, 0.4, 0.6, 0.3), "#336699" }));

TEST_P(ColorTextTable, WritesUpperCaseHexWithComponentsCutTowardZero)
{
    EXPECT_EQ(hexString(GetParam().color), std::optional<std::string>(GetParam().text));
}

TEST(ColorText, GivesNoTextForAMissingColorAndReadsTextBack)
{
    // A missing colour has no text at all, which keeps it apart from black.
    EXPECT_EQ(hexString(std::nullopt), std::nullopt);
    EXPECT_EQ(colorFromHexText("#FF0000", 1), gfx::Color::rgb(1, 0, 0, 1));
    // The leading # is optional, and the alpha is the second argument since the text has none.
    EXPECT_EQ(colorFromHexText("336699", 0.5), gfx::Color::rgb(0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 0.5));
    // Text that is not a colour and text that is missing both read as black with the alpha asked
    // for, so a caller that must tell them apart has to look at the text first.
    EXPECT_EQ(colorFromHexText("zz", 1), gfx::Color::rgb(0, 0, 0, 1));
    EXPECT_EQ(colorFromHexText(std::nullopt, 1), gfx::Color::rgb(0, 0, 0, 1));
}

TEST(LayerAttributesArchive, RoundTripsGeometryAndAlpha)
{
    LayerAttributes attributes;
    attributes.transform = gfx::AffineTransform::rotation(0.3).scaled(1.5, 0.75);
    attributes.center = { 412.25, 123.5 };
    attributes.alpha = 0.3;
    attributes.bounds = { 0, 0, 333.125, 90.5 };
    attributes.setCardBackground(gfx::Color::rgb(1, 0, 0), false);
    // Archives written with and without the secure option go through the same reader and must give
    // the same values.
    for (bool secure : { true, false }) {
        auto data = attributes.archivedData(secure);
        ASSERT_TRUE(data.ok());
        auto read = LayerAttributes::fromArchivedData(*data);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read->transform, attributes.transform);
        EXPECT_EQ(read->center, attributes.center);
        EXPECT_EQ(read->bounds, attributes.bounds);
        // The comparison is exact: 0.3 has no finite binary form, so an alpha that passed through
        // a float on its way would no longer equal the double 0.3.
        EXPECT_EQ(read->alpha, 0.3);
        EXPECT_EQ(static_cast<float>(read->alpha), 0.3f);
        EXPECT_EQ(read->layerBackgroundColor, "#FF0000");
        EXPECT_EQ(read->cardBackground(), gfx::Color::rgb(1, 0, 0, 1));
    }
}

TEST(LayerAttributesArchive, KeepsAClearCardBackgroundClear)
{
    LayerAttributes userMadeClear;
    userMadeClear.setCardBackground(gfx::Color::clear(), true);
    // Older readers still find the colour text they expect.
    EXPECT_EQ(userMadeClear.dictionary()["layerBackgroundColor"].stringValue(), "#000000");
    // The text #000000 alone means opaque black, so the clear alpha has to travel in the
    // dictionary beside it. The same text without that alpha reads as opaque at the end of this
    // test.
    auto read = LayerAttributes::fromArchivedData(*userMadeClear.archivedData(true));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->cardBackground(), gfx::Color::clear());

    LayerAttributes neverChanged;
    neverChanged.setCardBackground(std::nullopt, false);
    // No background leaves the key out instead of writing a default colour, and it reads back as
    // no background rather than black.
    EXPECT_FALSE(neverChanged.dictionary().contains("layerBackgroundColor"));
    EXPECT_EQ(LayerAttributes::fromArchivedData(*neverChanged.archivedData(true))->cardBackground(), std::nullopt);

    // A background written by an older version without the alpha reads opaque.
    auto old = neverChanged.dictionary();
    old.set("layerBackgroundColor", "#000000");
    EXPECT_EQ(LayerAttributes::fromDictionary(old)->cardBackground(), gfx::Color::rgb(0, 0, 0, 1));
}

TEST(LayerAttributesArchive, NeedsAllFourGeometryKeys)
{
    LayerAttributes attributes;
    for (auto key : { "transform", "center", "alpha", "bounds" }) {
        // The dictionary is built anew for each key, so only one key is missing at a time and the
        // refusal can be put down to that key.
        auto dictionary = attributes.dictionary();
        dictionary.remove(key);
        EXPECT_FALSE(LayerAttributes::fromDictionary(dictionary).ok()) << key;
    }
    auto wrongKind = attributes.dictionary();
    // A number written as text is refused too, not converted.
    wrongKind.set("alpha", "1");
    EXPECT_FALSE(LayerAttributes::fromDictionary(wrongKind).ok());
}

namespace {

// Gives a value to each of the twenty-one keys checked below, so a key that is dropped or mixed up
// with another shows in the comparison of the whole label. A new member needs a value here as
// well.
TextLabelAttributes fullLabel()
{
    TextLabelAttributes label;
    label.viewTransform = gfx::AffineTransform::rotation(-0.2);
    label.viewCenter = { 210.5, 99.25 };
    label.viewBounds = { 0, 0, 240, 64 };
    label.labelBounds = { 0, 0, 220, 58 };
    label.text = "Grace Hopper";
    label.textColor = "#102030";
    label.font = TextLabelAttributes::FontDescription { "Verdana", 31.5 };
    label.textAlignment = 1;
    label.fontName = "Verdana";
    label.textShadow = gfx::Shadow { { 2, 3 }, 4, gfx::Color::rgb(0, 0, 1, 0.5) };
    label.textAlpha = 0.8;
    label.fontSize = 31.5;
    label.shadowOffsetX = 1.5;
    label.shadowOffsetY = -2;
    label.strokeColor = "#00FF00";
    label.strokeTransparency = 0.75;
    label.shadowTransparency = 0.4f;
    label.underlineStyle = 1;
    label.strokeSize = -3;
    label.shadowSize = 5;
    label.shadowColor = "#FF0000";
    return label;
}

}

TEST(TextLabelArchive, RoundTripsAllTwentyOneKeys)
{
    auto label = fullLabel();
    auto dictionary = label.dictionary();
    std::vector<std::string> expectedKeys { "viewTransformView", "viewCenterView", "viewFrameView", "labelFrameView", "labelText",
        "labelTextColor", "labelTextFont", "labelTextAlignment", "labelTextFontName", "labelTextShadow", "labelTextAlpha",
        "labelTextFontSize", "labelShadowOffsetX", "labelShadowOffsetY", "labelStrokeColor", "labelStrokeTransparency",
        "labelShadowTransparency", "labelTextUnderlineStyle", "labelStrokeSize", "labelShadowSize",
        "labelShadowColorTransparent" };
    // The lists are compared in order, so the keys must also be written in this sequence.
    EXPECT_EQ(dictionary.keys(), expectedKeys);
    // The number kinds are part of the format: the shadow transparency is a float, the text alpha
    // a double and the underline style an integer. Changing a member's type would change what is
    // written.
    EXPECT_TRUE(dictionary["labelShadowTransparency"].isFloat());
    EXPECT_TRUE(dictionary["labelTextAlpha"].isDouble());
    EXPECT_TRUE(dictionary["labelTextUnderlineStyle"].isInteger());

    auto data = label.archivedData();
    ASSERT_TRUE(data.ok());
    auto read = TextLabelAttributes::fromArchivedData(*data);
    ASSERT_TRUE(read.ok()) << read.error().localizedDescription();
    // The whole label is compared, so the font and shadow must come back through their own
    // archived objects with equal values.
    EXPECT_EQ(*read, label);
    EXPECT_EQ(read->restoredShadowColor(), gfx::Color::rgb(1, 0, 0, 1));
}

TEST(TextLabelArchive, WritesFontAndShadowAsArchivedObjects)
{
    auto plist = plistOf(*fullLabel().archivedData());
    std::set<std::string> classNames;
    for (auto& object : *plist.member("$objects")->get<base::PlistNode::Array>()) {
        // Only class entries have a $classname; the set gathers one name for each class used in
        // the archive.
        if (auto* name = object.member("$classname"))
            classNames.insert(*name->get<std::string>());
        if (auto* fontName = object.member("UIFontName")) {
            // The font name is a reference to a string elsewhere in the table, not the string
            // itself.
            EXPECT_TRUE(fontName->get<base::PlistUid>());
        }
        if (auto* horizontal = object.member("NSShadowHoriz")) {
            // This is the width of the shadow's offset { 2, 3 }, stored as a double.
            EXPECT_EQ(*horizontal->get<double>(), 2.0);
        }
    }
    // These are the Apple class names an unarchiver on that platform looks up, so they must not
    // follow a renaming of the program's own types.
    EXPECT_TRUE(classNames.contains("UIFont"));
    EXPECT_TRUE(classNames.contains("NSShadow"));
    EXPECT_TRUE(classNames.contains("UIColor"));
}

TEST(TextLabelArchive, LeavesOutMissingValuesAndReadsTheirDefaults)
{
    TextLabelAttributes label;
    // The text and font name are among the keys a reader requires, so they are set even in this
    // nearly empty label.
    label.text = "";
    label.fontName = "Verdana";
    auto dictionary = label.dictionary();
    for (auto key : { "labelTextColor", "labelTextFont", "labelTextShadow", "labelStrokeColor", "labelStrokeTransparency",
             "labelShadowColorTransparent" })
        EXPECT_FALSE(dictionary.contains(key)) << key;
    // Leaving a key out must be harmless on reading: font and shadow stay empty, and the two
    // colours fall back to opaque black.
    auto read = TextLabelAttributes::fromArchivedData(*label.archivedData());
    ASSERT_TRUE(read.ok());
    EXPECT_FALSE(read->font);
    EXPECT_FALSE(read->textShadow);
    EXPECT_EQ(read->restoredShadowColor(), gfx::Color::rgb(0, 0, 0, 1));
    EXPECT_EQ(colorFromHexText(read->textColor, 1), gfx::Color::rgb(0, 0, 0, 1));
}

TEST(TextLabelArchive, ReadsYesAsAClearShadowColor)
{
    auto dictionary = fullLabel().dictionary();
    // The key of the shadow colour can hold this word in place of a colour text, and it must not
    // go through the hex reader, which would make opaque black of it.
    dictionary.set("labelShadowColorTransparent", "YES");
    EXPECT_EQ(TextLabelAttributes::fromDictionary(dictionary)->restoredShadowColor(), gfx::Color::clear());
}

// A clear shadow colour is written so that it reads back clear; any other
// colour as its colour text, which reads back opaque as stored files always have.
TEST(TextLabelArchive, AShadowColourReadsBackAsItWasWritten)
{
    struct Case { gfx::Color written; gfx::Color read; };
    // The second case has red components but an alpha of 0. It counts as clear, and the red is
    // lost, so it reads back equal to clear and not to what was written.
    for (auto [written, read] : { Case { gfx::Color::clear(), gfx::Color::clear() },
             Case { gfx::Color::rgb(1, 0, 0, 0), gfx::Color::clear() },
             Case { gfx::Color::rgb(1, 0, 0), gfx::Color::rgb(1, 0, 0) },
             Case { gfx::Color::black(), gfx::Color::rgb(0, 0, 0) } }) {
        auto label = fullLabel();
        label.shadowColor = TextLabelAttributes::shadowColorText(written);
        auto again = TextLabelAttributes::fromArchivedData(*label.archivedData());
        ASSERT_TRUE(again.ok());
        // The components are compared rather than the colour objects, so only the resulting red,
        // green, blue and alpha count.
        EXPECT_EQ(again->restoredShadowColor().rgba(), read.rgba()) << hexString(written).value_or("none") << " alpha " << written.alpha();
    }
}

TEST(TextLabelArchive, RefusesAnArchiveWithoutARequiredKey)
{
    // These ten keys must be present. The ones left out by the nearly empty label above, such as
    // labelTextColor and labelTextFont, are optional and are missing from this list for that
    // reason.
    for (auto key : { "viewFrameView", "viewCenterView", "viewTransformView", "labelFrameView", "labelTextAlpha",
             "labelTextFontSize", "labelText", "labelTextFontName", "labelShadowOffsetX", "labelShadowOffsetY" }) {
        auto dictionary = fullLabel().dictionary();
        dictionary.remove(key);
        EXPECT_FALSE(TextLabelAttributes::fromDictionary(dictionary).ok()) << key;
    }
}
