// Card side storage on values alone: snapshots made by hand (no editor, no
// views) saved, opened and read back, refused for unusable project names,
// and a save on a full disk that fails without touching the stored side.
#include "storage/CardProjectPaths.h"
#include "storage/CardSideStore.h"

#include "tests/support/FullDiskFileOperations.h"

#include "platform/gfx/ImageContext.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

const std::string kProject = "0A0B0C0D-1111-4222-8333-444455556666";

// Each id and kind pair becomes one layer, in the order given. The Text kind gets a label and no
// image, while any other kind gets an image and no label.
CardSideSnapshot handMadeSnapshot(const std::vector<std::pair<std::string, std::string>>& layers)
{
    CardSideSnapshot snapshot;
    for (auto& [id, kind] : layers) {
        CardSideSnapshot::Layer layer;
        layer.record = std::make_shared<QVDrawingLayer>();
        layer.record->layerID = id;
        layer.record->layerName = kind;
        layer.record->visible = true;
        layer.attributes = LayerAttributes {};
        layer.attributes->center = { 12, 34 };
        layer.attributes->bounds = { 0, 0, 40, 30 };
        if (kind == layerkind::Text) {
            layer.label = TextLabelAttributes {};
            layer.label->text = "text of " + id;
            layer.label->fontName = "Verdana";
        } else {
            // Nothing is drawn here; the first test only compares the 4 by 3 size after reopening.
            gfx::ImageContext context({ 4, 3 }, true, 1);
            layer.image = context.image();
        }
        snapshot.layers.push_back(std::move(layer));
    }
    return snapshot;
}

// Reduces a side to ordered id and name pairs, so one comparison catches a lost, renamed or
// reordered layer.
std::vector<std::pair<std::string, std::string>> storedLayers(const CardSideContents& contents)
{
    std::vector<std::pair<std::string, std::string>> found;
    for (auto& layer : contents.layers)
        found.emplace_back(layer.record->layerID, layer.record->layerName);
    return found;
}

// The order matters: the tests expect a label on layer 0 and an image on layer 1.
const std::vector<std::pair<std::string, std::string>> kFirst {
    { "00000000-0000-4000-8000-0000000000A1", "Text" },
    { "00000000-0000-4000-8000-0000000000A2", "Vector" },
};
// Shares no id with kFirst, so any layer of the refused save would show up in the comparison.
const std::vector<std::pair<std::string, std::string>> kSecond {
    { "00000000-0000-4000-8000-0000000000B1", "Extra" },
};

class CardSideStore : public ::testing::Test {
protected:
    // Starting without the drawings folder lets the tests take the existence of a folder as proof
    // that a save made it.
    void SetUp() override { std::filesystem::remove_all(cardpaths::drawingsFolderPath()); }
};

TEST_F(CardSideStore, ASnapshotMadeWithoutAnEditorIsSavedAndOpensAgain)
{
    ASSERT_TRUE(cardsidestore::save(handMadeSnapshot(kFirst), kProject, true));

    auto opened = cardsidestore::open(kProject, true);
    ASSERT_TRUE(opened);
    EXPECT_EQ(storedLayers(*opened), kFirst);
    // Has to be an ASSERT, because the next line dereferences the label.
    ASSERT_TRUE(opened->layers[0].label);
    EXPECT_EQ(opened->layers[0].label->text, "text of " + kFirst[0].first);
    EXPECT_EQ(opened->layers[1].image.size(), gfx::Size(4, 3));
    // Reads one layer's attributes by its id, a separate path from opening the whole side.
    auto attributes = cardsidestore::layerAttributes(kProject, true, kFirst[1].first);
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->center, gfx::Point(12, 34));
    // The other side of the project is not written.
    EXPECT_FALSE(std::filesystem::exists(cardpaths::cardSideFolder(kProject, false)));
}

TEST_F(CardSideStore, ASaveOnAFullDiskFailsAndTheStoredSideStays)
{
    ASSERT_TRUE(cardsidestore::save(handMadeSnapshot(kFirst), kProject, true));
    // Only the second save gets these operations; the first uses the default ones, so there is a
    // complete side to lose.
    FullDiskFileOperations fullDisk;

    auto saved = cardsidestore::save(handMadeSnapshot(kSecond), kProject, true, fullDisk);

    // Stops here if the save succeeded, since there would be no error to ask for its description.
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().localizedDescription().find(FullDiskFileOperations::reason()), std::string::npos);
    auto opened = cardsidestore::open(kProject, true);
    ASSERT_TRUE(opened);
    EXPECT_EQ(storedLayers(*opened), kFirst);
}

TEST_F(CardSideStore, AProjectWithoutAUsableFolderNameIsNeitherSavedNorRead)
{
    for (std::string name : { "", ".", "..", "a/b", "../outside" }) {
        auto saved = cardsidestore::save(handMadeSnapshot(kFirst), name, true);
        EXPECT_FALSE(saved) << '"' << name << '"';
        EXPECT_FALSE(cardsidestore::open(name, true)) << '"' << name << '"';
        EXPECT_FALSE(cardsidestore::layerAttributes(name, true, kFirst[0].first)) << '"' << name << '"';
    }
    // Must come before the valid save below, which creates this folder.
    EXPECT_FALSE(std::filesystem::exists(cardpaths::drawingsFolderPath()));
    // Nor does a layer name that leads out of the side.
    ASSERT_TRUE(cardsidestore::save(handMadeSnapshot(kFirst), kProject, true));
    EXPECT_FALSE(cardsidestore::layerAttributes(kProject, true, "../Front"));
}

}
