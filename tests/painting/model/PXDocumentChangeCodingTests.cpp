// Tests of coding recorded document changes.
#include "painting/model/PXAddImage.h"
#include "painting/model/PXAddLayer.h"
#include "painting/model/PXAddPath.h"
#include "painting/model/PXChangeColorBalance.h"
#include "painting/model/PXChangeHueSaturation.h"
#include "painting/model/PXChangeOpacity.h"
#include "painting/model/PXClearUndoStack.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXColorBalance.h"
#include "painting/model/PXDeleteLayer.h"
#include "painting/model/PXDuplicateLayer.h"
#include "painting/model/PXFillColor.h"
#include "painting/model/PXHueSaturation.h"
#include "painting/model/PXJSONCoder.h"
#include "painting/model/PXLayer.h"
#include "painting/model/PXModifyLayer.h"
#include "painting/model/PXRedoChange.h"
#include "painting/model/PXReorderLayers.h"
#include "painting/model/PXReplayUndoAnalyzer.h"
#include "painting/model/PXStartEditing.h"
#include "painting/model/PXTransformLayer.h"
#include "painting/model/PXUndoChange.h"
#include "painting/model/PXUpdateLayer.h"
#include "painting/render/PXBezierNode.h"
#include "painting/render/PXPath.h"

#include <gtest/gtest.h>

#include <functional>

using namespace px;

namespace {

// Codes the object as the outermost JSON value, so the text opens with its type member; the tests
// below compare against that text.
std::string encoded(const PXCoding& object)
{
    PXJSONCoder coder;
    coder.encodeObject(&object, std::nullopt, true);
    return coder.json();
}

// Returns the base type, since the concrete class follows from the JSON. Callers assert the
// pointer before they use it.
std::shared_ptr<PXDocumentChange> decoded(const std::string& json)
{
    PXJSONCoder coder;
    auto value = coder.decodeJSON(PXBytes(json.begin(), json.end()));
    return value.objectAs<PXDocumentChange>();
}

// Builds a stroke whose nodes all lie at different points, (10, 20), (13, 21), (16, 22) and so on,
// so one node cannot pass for another.
std::shared_ptr<PXPath> strokePath(size_t nodeCount)
{
    auto path = std::make_shared<PXPath>();
    for (size_t i = 0; i < nodeCount; ++i)
        path->addNode(std::make_shared<PXBezierNode>(PX3DPoint { float(10 + i * 3), float(20 + i), 0.5f }));
    path->setColor(PXColor::colorWithRed(0.8f, 0.2f, 0.1f, 1));
    return path;
}

// Holds a factory instead of a finished change, because the test sets an index on what it gets and
// needs an object of its own. The name must equal the coded type and also serves as the test's
// suffix.
struct ChangeCase {
    const char* name;
    std::function<std::shared_ptr<PXDocumentChange>()> make;
};

std::shared_ptr<PXLayer> layerNamed(const std::string& uuid) { return PXLayer::layerWithUUID(uuid); }

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A change class listed here goes through the coding round trip below.
const std::vector<ChangeCase>& changeCases()
{
    static const std::vector<ChangeCase> cases {
        { "PXAddLayer", [] { return PXAddLayer::addLayerAtIndex(5); } },
        { "PXDeleteLayer", [] { return PXDeleteLayer::deleteLayer(*layerNamed("deleted")); } },
        { "PXDuplicateLayer", [] { return PXDuplicateLayer::duplicateLayer(*layerNamed("source"), *layerNamed("destination")); } },
        { "PXReorderLayers", [] { return PXReorderLayers::moveLayer(*layerNamed("moved"), 3); } },
        { "PXModifyLayer", [] { return PXModifyLayer::modifyLayerUUID("modified", 4); } },
        { "PXUpdateLayer", [] {
             auto layer = layerNamed("updated");
             layer->setLayerOpacity(0.5f);
             return PXUpdateLayer::updateLayer(layer);
         } },
        { "PXChangeOpacity", [] { return PXChangeOpacity::changeOpacity(0.25f, *layerNamed("faded")); } },
        { "PXChangeHueSaturation", [] {
             return PXChangeHueSaturation::changeHueSaturation(PXHueSaturation::hueSaturationWithHue(0.25f, 0.5f, -0.5f), *layerNamed("hue"));
         } },
        { "PXChangeColorBalance", [] {
             return PXChangeColorBalance::changeColorBalance(PXColorBalance::colorBalanceWithRed(0.5f, -0.25f, 0.125f), *layerNamed("balance"));
         } },
        { "PXFillColor", [] { return PXFillColor::fillColor(PXColor::colorWithRed(0.5f, 0.25f, 1, 0.5), *layerNamed("filled")); } },
        { "PXTransformLayer", [] { return PXTransformLayer::transformLayer(*layerNamed("turned"), { 0, 1, -1, 0, 12, 34 }); } },
        { "PXAddImage", [] {
             auto change = std::make_shared<PXAddImage>();
             change->setImageHash("00112233445566778899aabbccddeeff00112233");
             change->setLayerIndex(2);
             change->setLayerUUID("placed");
             change->setMergeDown(true);
             // Doubles the size and moves by (5, 6); unlike an identity matrix, this shows whether
             // the values survive coding.
             change->setTransform({ 2, 0, 0, 2, 5, 6 });
             return std::static_pointer_cast<PXDocumentChange>(change);
         } },
        { "PXUndoChange", [] { return PXUndoChange::undoChange(); } },
        { "PXRedoChange", [] { return PXRedoChange::redoChange(); } },
        { "PXClearUndoStack", [] { return PXClearUndoStack::clearUndoStack(); } },
        { "PXStartEditing", [] {
             auto change = std::make_shared<PXStartEditing>();
             change->setDeviceID("device");
             change->setDeviceModel("x86_64");
             // Taken from the constant, so this case follows along when the history version
             // changes.
             change->setHistoryVersion(PXStartEditing::kHistoryVersion);
             change->setSystemVersion("6.1");
             return std::static_pointer_cast<PXDocumentChange>(change);
         } },
        { "PXAddPath", [] { return PXAddPath::addPath(strokePath(5), true, layerNamed("stroked"), nullptr); } },
    };
    return cases;
}

class PXDocumentChangeCoding : public ::testing::TestWithParam<ChangeCase> { };

}

// Equality is judged by text: the change is coded, decoded and coded again, and both texts must
// match. A member that is written but not read back, or read into the wrong field, makes them
// differ.
TEST_P(PXDocumentChangeCoding, DecodesToAnEqualChange)
{
    auto change = GetParam().make();
    change->setChangeIndex(42);
    auto json = encoded(*change);
    // rfind with position 0 can only match at the start, so this checks that type is the first
    // member.
    EXPECT_EQ(json.rfind(std::string(R"({"type":")") + GetParam().name + "\",", 0), 0u) << json;
    // PXAddPath stores its index under the key "index" instead, as StrokeKeysAndEraseFlag shows.
    // The decoded index is still compared below for every class.
    if (std::string(GetParam().name) != "PXAddPath") {
        EXPECT_NE(json.find(R"(,"change-index":42)"), std::string::npos) << json;
    }

    auto copy = decoded(json);
    ASSERT_TRUE(copy) << json;
    EXPECT_EQ(copy->codingTypeName(), GetParam().name);
    EXPECT_EQ(copy->changeIndex(), 42);
    EXPECT_EQ(encoded(*copy), json);
}

INSTANTIATE_TEST_SUITE_P(EveryClass, PXDocumentChangeCoding, ::testing::ValuesIn(changeCases()),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PXDocumentChangeCoding, ChangeIndexIsTheFirstMember)
{
    auto change = PXReorderLayers::moveLayer(*layerNamed("L"), 2);
    change->setChangeIndex(9);
    // Comparing the whole text fixes the member order too: type, change-index, then the members of
    // the class itself.
    EXPECT_EQ(encoded(*change), R"({"type":"PXReorderLayers","change-index":9,"destIndex":2,"layer":"L"})");
}

TEST(PXDocumentChangeCoding, ImageChangeWithoutIndexDrawsIntoAnExistingLayer)
{
    // The text has no layer index and no merge flag, so both fields must take their defaults:
    // kNoLayerIndex and false.
    auto change = decoded(R"({"type":"PXAddImage","change-index":1,"imageHash":"ab","layer":"L"})");
    auto image = std::dynamic_pointer_cast<PXAddImage>(change);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->layerIndex(), PXAddImage::kNoLayerIndex);
    EXPECT_FALSE(image->mergeDown());
}

TEST(PXDocumentChangeCoding, StrokeKeysAndEraseFlag)
{
    auto paint = PXAddPath::addPath(strokePath(2), false, layerNamed("L"), nullptr);
    paint->setChangeIndex(3);
    auto json = encoded(*paint);
    // A false flag is left out of the JSON, and its absence must read back as false.
    EXPECT_EQ(json.find("\"erase\""), std::string::npos);
    EXPECT_EQ(json.find("change-index"), std::string::npos);
    // The closing brace is part of the search text, so index has to be the last member, straight
    // after the layer.
    EXPECT_NE(json.find(R"("layer":"L","index":3})"), std::string::npos) << json;
    auto read = std::dynamic_pointer_cast<PXAddPath>(decoded(json));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->erase());
    EXPECT_EQ(read->layerUUID(), "L");
    ASSERT_TRUE(read->path());
    EXPECT_EQ(read->path()->nodes().size(), 2u);
}

TEST(PXDocumentChange, DescriptionsNameTheirFields)
{
    auto add = PXAddLayer::addLayerAtIndex(5);
    add->setLayerUUID("abc");
    add->setChangeIndex(7);
    EXPECT_NE(add->description().find(" #7 added:abc layer:5"), std::string::npos);
    // Only the start is compared because the object's address, which differs between runs, comes
    // next.
    EXPECT_EQ(add->description().rfind("<PXAddLayer: 0x", 0), 0u);
    // 7 has no operation name and is described as unknown, while 4 is a horizontal flip.
    EXPECT_NE(PXModifyLayer::modifyLayerUUID("m", 7)->description().find("layer:m operation:unknown"), std::string::npos);
    EXPECT_NE(PXModifyLayer::modifyLayerUUID("m", 4)->description().find("operation:flip horizontal"), std::string::npos);
    EXPECT_NE(PXChangeOpacity::changeOpacity(0.25f, *layerNamed("o"))->description().find("layer:o opacity:0.25"), std::string::npos);
}

TEST(PXDocumentChange, ScalingMovesTranslationsAndStrokeScale)
{
    auto transform = PXTransformLayer::transformLayer(*layerNamed("t"), { 1, 0, 0, 1, 3, 4 });
    transform->scale(2);
    // Only the translation grows, since the layer's own coordinates are scaled as well. Before,
    // (1, 1) went to (4, 5); now the scaled point (2, 2) goes to (8, 10), twice as far.
    EXPECT_EQ(transform->transform(), (gfx::AffineTransform { 1, 0, 0, 1, 6, 8 }));

    auto image = std::make_shared<PXAddImage>();
    image->setTransform({ 1, 0, 0, 1, 3, 4 });
    image->scale(2);
    // Here the linear part doubles too, as the image's own coordinates stay the same: (1, 1) went
    // to (4, 5) and now goes to (8, 10).
    EXPECT_EQ(image->transform(), (gfx::AffineTransform { 2, 0, 0, 2, 6, 8 }));

    auto stroke = PXAddPath::addPath(strokePath(3), false, layerNamed("L"), nullptr);
    stroke->scale(2);
    // For a stroke the factor is found on the path's scale.
    EXPECT_FLOAT_EQ(stroke->path()->scale(), 2);
}

struct StepsCase {
    size_t nodes;
    int32_t steps;
    // First and last node index of each run, both inclusive.
    std::vector<std::pair<size_t, size_t>> runs;
};

class PXAddPathPartition : public ::testing::TestWithParam<StepsCase> { };

// Compares node pointers, so the runs must share the path's own nodes and not hold copies.
TEST_P(PXAddPathPartition, CutsIntoJoinedRuns)
{
    auto path = strokePath(GetParam().nodes);
    auto change = PXAddPath::addPath(path, false, layerNamed("L"), nullptr);
    auto painting = std::shared_ptr<PXPainting>();
    change->partitionPath();
    const auto& runs = change->partitions();
    ASSERT_EQ(runs.size(), GetParam().runs.size());
    for (size_t r = 0; r < runs.size(); ++r) {
        auto [first, last] = GetParam().runs[r];
        // Both ends belong to the run, hence the + 1: the run from 7 to 15 has nine nodes.
        ASSERT_EQ(runs[r].size(), last - first + 1) << "run " << r;
        EXPECT_EQ(runs[r].front(), path->nodes()[first]);
        EXPECT_EQ(runs[r].back(), path->nodes()[last]);
    }
}

// Neighbouring runs share a node, so the pieces join without a gap. In these rows there is one run
// per full eight nodes, and at least one. The nodes are split evenly and the last run takes the
// remainder: 17 nodes make two runs, 17 / 2 = 8 puts the joint at node 7, and the second run goes
// on to node 16.
INSTANTIATE_TEST_SUITE_P(Table, PXAddPathPartition, ::testing::Values(
    StepsCase { 1, 1, { { 0, 0 } } },
    StepsCase { 15, 1, { { 0, 14 } } },
    StepsCase { 16, 2, { { 0, 7 }, { 7, 15 } } },
    StepsCase { 17, 2, { { 0, 7 }, { 7, 16 } } },
    StepsCase { 20, 2, { { 0, 9 }, { 9, 19 } } },
    StepsCase { 24, 3, { { 0, 7 }, { 7, 15 }, { 15, 23 } } }));

struct VersionCase {
    const char* version;
    bool playable;
};

class PXStartEditingVersion : public ::testing::TestWithParam<VersionCase> { };

TEST_P(PXStartEditingVersion, PlaysOnlyVersionsUpToItsOwn)
{
    EXPECT_EQ(PXStartEditing::canPlayHistoryVersion(GetParam().version), GetParam().playable);
}

// 1.0.7 is the newest version that can be played, and older ones such as 0.9.9 pass. "1.0" is
// refused although it is lower, because a version needs all three parts; empty and non-numeric
// text is refused as well.
INSTANTIATE_TEST_SUITE_P(Table, PXStartEditingVersion, ::testing::Values(
    VersionCase { "1.0.7", true }, VersionCase { "1.0.3", true }, VersionCase { "0.9.9", true },
    VersionCase { "1.0.8", false }, VersionCase { "1.1.0", false }, VersionCase { "1.0", false },
    VersionCase { "2.0.0", false }, VersionCase { "", false }, VersionCase { "x.y.z", false }));

TEST(PXStartEditing, RecordsTheHistoryVersion)
{
    auto change = PXStartEditing::startEditing();
    // A literal on purpose of comparison: if the history version is raised, this value and the
    // version table above must change with it.
    EXPECT_EQ(change->historyVersion(), "1.0.7");
    EXPECT_FALSE(change->deviceModel().empty());
    EXPECT_NE(encoded(*change).find(R"("historyVersion":"1.0.7")"), std::string::npos);
}

namespace {

// Each change passes itself to the analyzer through accept(). The analyzer gathers state from one
// call to the next, so the history must be given in recorded order and the result read only after
// the last change. It is taken by reference so that a test can query it afterwards.
std::vector<std::shared_ptr<PXDocumentChange>> walk(PXReplayUndoAnalyzer& analyzer, std::vector<std::shared_ptr<PXDocumentChange>> history)
{
    for (auto& change : history)
        change->accept(analyzer);
    return analyzer.changesWithoutUndos();
}

}

// The undo takes back b, and c is then recorded in its place, so b can no longer be redone and a
// and c remain.
TEST(PXReplayUndoAnalyzer, AnOrdinaryChangeOverwritesTheUndoneTail)
{
    auto a = PXAddLayer::addLayerAtIndex(0);
    auto b = PXAddPath::addPath(strokePath(2), false, layerNamed("L"), nullptr);
    auto undo = PXUndoChange::undoChange();
    auto c = PXModifyLayer::modifyLayerUUID("L", 1);
    PXReplayUndoAnalyzer analyzer;
    auto inForce = walk(analyzer, { a, b, undo, c });
    EXPECT_EQ(inForce, (std::vector<std::shared_ptr<PXDocumentChange>> { a, c }));
    // The undo itself is in the set next to the change it took back.
    EXPECT_EQ(analyzer.undone(), (std::set<std::shared_ptr<PXDocumentChange>> { undo, b }));
}

TEST(PXReplayUndoAnalyzer, RedoBringsBackTheUndoneChange)
{
    auto a = PXAddLayer::addLayerAtIndex(0);
    auto undo = PXUndoChange::undoChange();
    auto redo = PXRedoChange::redoChange();
    PXReplayUndoAnalyzer analyzer;
    auto inForce = walk(analyzer, { a, undo, redo });
    EXPECT_EQ(inForce, (std::vector<std::shared_ptr<PXDocumentChange>> { a }));
    // The set still holds a, although a is in force again. Membership therefore does not mean that
    // a change has no effect; changesWithoutUndos() answers that.
    EXPECT_EQ(analyzer.undone(), (std::set<std::shared_ptr<PXDocumentChange>> { undo, redo, a }));
}

TEST(PXReplayUndoAnalyzer, RedoAndUndoAtTheEdgesChangeNothing)
{
    auto a = PXAddLayer::addLayerAtIndex(0);
    auto clear = PXClearUndoStack::clearUndoStack();
    PXReplayUndoAnalyzer analyzer;
    // The undo comes before there is anything to undo, and the redo comes when nothing has been
    // undone; neither may disturb a.
    auto inForce = walk(analyzer, { PXUndoChange::undoChange(), a, PXRedoChange::redoChange(), clear });
    EXPECT_EQ(inForce, (std::vector<std::shared_ptr<PXDocumentChange>> { a }));
    // Just a is counted: the undo, the redo and the clear do not move the index.
    EXPECT_EQ(analyzer.index(), 1);
    // Clearing the stack is itself put into the undone set, which keeps it out of the changes in
    // force.
    EXPECT_TRUE(analyzer.undone().count(clear));
}
