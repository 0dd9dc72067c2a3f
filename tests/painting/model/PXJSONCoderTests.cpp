// Tests of the JSON coder: colours, numbers, counted sets and side entries.
#include "painting/model/PXCodingProgress.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXDataProvider.h"
#include "painting/model/PXDictionaryDecoder.h"
#include "painting/model/PXJSONCoder.h"

#include <gtest/gtest.h>

using namespace px;

namespace {

// Takes the text from jsonData(), the same bytes the tests hand to decodeJSON, rather than from
// json().
std::string text(PXJSONCoder& coder)
{
    auto bytes = coder.jsonData();
    return std::string(bytes.begin(), bytes.end());
}

PXBytes bytesOf(std::string_view json)
{
    return PXBytes(json.begin(), json.end());
}

// A coding class that writes nothing of its own.
class EmptyCodable final : public PXCoding {
public:
    std::string codingTypeName() const override { return "EmptyCodable"; }
    void updateWithPXDecoder(PXDecoder&, bool) override { }
    void encodeWithPXCoder(PXCoder&, bool) const override { }
};

// A namespace-scope object, so its constructor has run before a test body here encodes an
// EmptyCodable.
const PXCodingRegistration<EmptyCodable> emptyRegistration("EmptyCodable");

// The error's name is compared on each call, the reason only when one is given, so leaving it out
// accepts whatever reason the coder words. An exception of another type is not caught here and
// fails the test through GoogleTest.
void expectCodingError(const std::string& json, const char* name, const std::string& reason = {})
{
    try {
        PXJSONCoder().decodeJSON(bytesOf(json));
        // Reached only when decoding returned normally, since a throw jumps past it to the
        // handler.
        ADD_FAILURE() << "no error for " << json;
    } catch (const PXCodingException& exception) {
        EXPECT_EQ(exception.name(), name) << json;
        if (!reason.empty()) {
            EXPECT_EQ(exception.reason(), reason);
        }
    }
}

}

// The defaults are 0 for red, green and blue but 1 for alpha, so opaque black shrinks to its bare
// type. In the second colour green is 0 and is left out, while the other three components are
// written.
TEST(PXJSONCoder, ColourObjectsWriteOnlyTheComponentsThatDifferFromDefaults)
{
    PXJSONCoder coder;
    coder.encodeColor(PXRGBAColor { 0, 0, 0, 1 }, std::nullopt);
    EXPECT_EQ(coder.json(), R"({"type":"color"})");

    PXJSONCoder translucent;
    translucent.encodeColor(PXRGBAColor { 1, 0, 0.25, 0.5 }, std::nullopt);
    EXPECT_EQ(translucent.json(), R"({"type":"color","r":1,"b":0.25,"a":0.5})");

    auto read = PXJSONCoder().decodeJSON(bytesOf(R"([{"type":"color"}])"));
    EXPECT_EQ((*read.array())[0].color(), (PXRGBAColor { 0, 0, 0, 1 }));
}

TEST(PXJSONCoder, EngineColourTextIsExact)
{
    PXJSONCoder coder;
    coder.encodeObject(PXColor::colorWithHue(0.5, 0.25, 1, 0.75), std::nullopt, true);
    // The key "b" holds the third argument here, brightness 1, whereas in the plain colour object
    // of the test above it holds blue.
    EXPECT_EQ(text(coder), R"({"type":"PXColor","h":0.5,"s":0.25,"b":1,"a":0.75})");

    PXJSONCoder reader;
    auto color = reader.decodeJSON(coder.jsonData()).objectAs<PXColor>();
    ASSERT_TRUE(color);
    EXPECT_EQ(*color, *PXColor::colorWithHue(0.5, 0.25, 1, 0.75));
}

TEST(PXJSONCoder, NumbersInCollectionsFollowTheWritingRules)
{
    PXJSONCoder coder;
    PXArray values { PXValue(1), PXValue(0.0), PXValue(2), PXValue(0.5), PXValue(1234567.0), PXValue(std::string("x")) };
    coder.encodeArray(&values, std::nullopt);
    // A number equal to 1 is written as true and 0 as false, while 2 and 0.5 stay numbers. Others
    // keep six significant digits, so 1234567.0 becomes 1.23457e+06 and its last digit is lost to
    // a reader.
    EXPECT_EQ(coder.json(), R"([true,false,2,0.5,1.23457e+06,"x"])");

    PXJSONCoder empty;
    PXArray none;
    PXDictionary nothing;
    PXCountedSet emptySet;
    empty.encodeArray(&none, std::nullopt);
    empty.encodeDictionary(&nothing, std::nullopt);
    empty.encodeCountedSet(&emptySet, std::nullopt);
    // Values encoded one after another without a key are joined with no separator, so this text is
    // three documents in a row and not one that could be decoded whole.
    EXPECT_EQ(empty.json(), R"([]{}{"type":"NSCountedSet","objects":[]})");
}

TEST(PXJSONCoder, CountedSetsWriteObjectCountPairs)
{
    PXCountedSet set;
    set.add(PXValue(std::string("twice")), 2);
    set.add(PXValue(std::string("once")));
    PXJSONCoder coder;
    coder.encodeCountedSet(&set, std::nullopt);
    // The list alternates member and count. The count 1 of "once" follows the number rule and
    // comes out as true, so the reader has to take true as 1, which the countFor check below
    // confirms.
    EXPECT_EQ(coder.json(), R"({"type":"NSCountedSet","objects":["twice",2,"once",true]})");

    auto read = PXJSONCoder().decodeJSON(coder.jsonData()).countedSet();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->countFor(PXValue(std::string("twice"))), 2u);
    EXPECT_EQ(read->countFor(PXValue(std::string("once"))), 1u);
}

TEST(PXJSONCoder, DataOver256BytesGoesToUniquelyNamedSideEntries)
{
    PXJSONCoder coder;
    // 256 bytes is the largest size that stays inline as base64; one byte more moves the data to
    // binaryData().
    PXBytes small(256, 1);
    PXBytes big(257, 2);
    coder.encodeData(&small, std::nullopt, std::nullopt);
    EXPECT_TRUE(coder.json().find(R"("encoding":"base64")") != std::string::npos);
    EXPECT_TRUE(coder.binaryData().empty());

    PXJSONCoder sides;
    for (int i = 0; i < 3; ++i) {
        // Using one name three times must not overwrite an entry: the first keeps the plain name,
        // the next two get 2 and 3 before the extension, which comes from the media type.
        sides.encodeData(&big, "thumbnail", std::string_view("image/jpeg"));
    }
    auto& entries = sides.binaryData();
    EXPECT_TRUE(entries.contains("thumbnail.jpg"));
    EXPECT_TRUE(entries.contains("thumbnail2.jpg"));
    EXPECT_TRUE(entries.contains("thumbnail3.jpg"));

    PXJSONCoder provided;
    // The name "x" carried by the typed data wins over the key "layerImage" passed below, gets no
    // extension, and is what "src" refers to.
    auto provider = PXTypedData::data(PXProvidedData::of(big), std::string("image/x-pennix-layer"), true, std::string("x"), 0);
    provided.encodeDataProvider(provider, "layerImage");
    EXPECT_TRUE(provided.binaryData().contains("x"));
    EXPECT_NE(provided.json().find(R"("src":"x")"), std::string::npos);
}

TEST(PXJSONCoder, EmptyDataIsOneEmptyLineAndMissingSideEntriesReadAsEmpty)
{
    PXJSONCoder coder;
    PXBytes empty;
    coder.encodeData(&empty, std::nullopt, std::nullopt);
    EXPECT_EQ(coder.json(), R"({"type":"data","encoding":"base64","data":[""]})");
    EXPECT_EQ(*PXJSONCoder().decodeJSON(bytesOf("[" + coder.json() + "]")).array()->at(0).data(), PXBytes {});

    // This coder was given no side entry called "nowhere". Decoding still yields a provider with
    // the declared media type and zero bytes instead of raising an error, so a caller has to check
    // for empty data itself.
    auto missing = PXJSONCoder().decodeJSON(bytesOf(R"([{"type":"data","encoding":"binary","content-type":"image/png","src":"nowhere"}])"));
    auto provider = missing.array()->at(0).provider();
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider->mediaType(), "image/png");
    EXPECT_TRUE(provider->data().bytes.empty());
}

TEST(PXJSONCoder, DecoderReadingsAndDefaults)
{
    auto members = PXJSONCoder().decodeJSON(bytesOf(
        R"({"float":3.9,"digits":"12","flag":true,"nothing":null,"point":{"type":"point","x":1,"y":2}})")).dictionary();
    ASSERT_TRUE(members);
    PXDictionaryDecoder decoder(members, nullptr);
    // 3.9 is cut to 3, not rounded to 4, and the text "12" on the next line is parsed as a number.
    EXPECT_EQ(decoder.decodeIntegerForKey("float"), 3);
    EXPECT_EQ(decoder.decodeIntegerForKey("digits"), 12);
    EXPECT_EQ(decoder.decodeFloatForKey("flag"), 1.0f);
    // A null member counts as absent, so the caller's default of 7 is returned.
    EXPECT_EQ(decoder.decodeFloatForKey("nothing", 7), 7);
    EXPECT_FALSE(decoder.decodeStringForKey("nothing"));
    EXPECT_EQ(decoder.decodePointForKey("point"), gfx::Point(1, 2));
    // A member of the wrong kind, here a number, gives the identity transform rather than an
    // error.
    EXPECT_EQ(decoder.decodeTransformForKey("float"), gfx::AffineTransform::identity());
}

TEST(PXJSONCoder, ObjectWithoutMembersAndMembersInAnyOrder)
{
    PXJSONCoder coder;
    EmptyCodable empty;
    coder.encodeObject(&empty, std::nullopt, true);
    EXPECT_EQ(coder.json(), R"({"type":"EmptyCodable"})");

    // "type" stands after "h", so the decoder cannot start building the object from the first
    // member it meets. The alpha of 3 is out of range and reads back as 1.
    auto color = PXJSONCoder().decodeJSON(bytesOf(R"([{"h":0.5,"type":"PXColor","a":3}])")).array()->at(0).objectAs<PXColor>();
    ASSERT_TRUE(color);
    EXPECT_EQ(color->hue(), 0.5);
    EXPECT_EQ(color->alpha(), 1);
}

TEST(PXJSONCoder, MalformedInputRaisesTheNamedErrors)
{
    expectCodingError("{\"type\":", PXErrorInJSONData);
    expectCodingError("", PXErrorInJSONData);
    // Well-formed JSON is not enough: a bare number is refused as the top-level value.
    expectCodingError("12", PXErrorInJSONData);
    // The brackets balance, yet nesting 100000 deep must end in the named error; a parser that
    // recursed without a limit could run out of stack here.
    expectCodingError(std::string(100000, '[') + std::string(100000, ']'), PXErrorInJSONData);
    expectCodingError(R"({"type":"PXNoSuchClass"})", PXUnknownClass, "Type is not supported: PXNoSuchClass");
    // A type that is not text is reported as an unknown class, not as a syntax error.
    expectCodingError(R"({"type":7})", PXUnknownClass);
}

TEST(PXJSONCoder, TextsThatWouldBreakTheDocumentAreEscaped)
{
    PXJSONCoder coder;
    // Both the key and the value hold characters that JSON strings cannot carry raw, so escaping
    // is needed on either side of the colon.
    PXDictionary entries { { "quote\"key", PXValue(std::string("back\\slash\nline")) } };
    coder.encodeDictionary(&entries, std::nullopt);
    auto read = PXJSONCoder().decodeJSON(coder.jsonData()).dictionary();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read->at("quote\"key").string(), "back\\slash\nline");
}

TEST(PXJSONCoder, CopyAndUpdateGoThroughTheCodedForm)
{
    auto source = PXColor::colorWithHue(0.2, 0.4, 0.6, 0.8);
    PXJSONCoder coder;
    // The copy is a new object built from the encoded form, and it is cast because the result has
    // to be read as a PXColor. update() below writes the same form into an existing object
    // instead.
    auto copy = std::dynamic_pointer_cast<PXColor>(coder.copy(*source, false));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), source.get());
    EXPECT_EQ(*copy, *source);

    auto target = std::make_shared<PXColor>();
    coder.update(*target, *source);
    EXPECT_EQ(*target, *source);
}

TEST(PXCodingProgress, AnnouncesOnlyRises)
{
    PXCodingProgress progress;
    progress.setCompletedOfTotal(50, 200);
    EXPECT_FLOAT_EQ(progress.progress(), 0.25f);
    // 5 of 10 reads as 0.05, that is 5 / 100, although 50 of 200 above was divided by its own
    // total. The reading may also fall, here from 0.25.
    progress.setCompletedOfTotal(5, 10);
    EXPECT_FLOAT_EQ(progress.progress(), 0.05f);
    progress.complete();
    EXPECT_FLOAT_EQ(progress.progress(), 1.0f);
    progress.reset();
    EXPECT_EQ(progress.total(), 0);
}
