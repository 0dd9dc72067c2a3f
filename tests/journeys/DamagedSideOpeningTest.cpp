// Cards damaged on disk opened from the gallery as a person opens them (a
// tap on the card, then Edit): a front rebuilt from its layer files stacks
// its layers as a person would and says so, and leaving writes no list;
// a side with a part left out says which; a card colour of the wrong type is
// taken from the other layers; a card without its pictures opens at a
// standard card's size and gets its picture back.
#include "JourneyApp.h"
#include "app/CarouselCollectionViewCell.h"
#include "editor/EditorCardSide.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "platform/BuildConfig.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/Label.h"
#include "storage/CardContact.h"
#include "storage/CardSideReader.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Written by tests/fixtures/make_damaged_home.py.
const fs::path kFixtureHome = fs::path(buildconfig::kSourceResourceDir).parent_path() / "tests" / "fixtures" / "damaged-home" / "drawings";
const char* const kBackgroundID = "05C3D2E1-0F1A-4B2C-9D3E-4F5A6B7C8D9E";
const char* const kQRID = "3E4F5A6B-7C8D-4E9F-A0B1-C2D3E4F5A6B7";
const char* const kLogoID = "7A8B9C0D-1E2F-4A3B-8C4D-5E6F7A8B9C0D";
const char* const kTextID = "E1F2A3B4-C5D6-4E7F-8A9B-0C1D2E3F4A5B";

class DamagedSideOpening : public ::testing::Test {
protected:
    void SetUp() override { JourneyApp::clearHome(); }
    fs::path copyFixture(const std::string& name)
    {
        auto project = JourneyApp::drawingsFolder() / name;
        fs::create_directories(project);
        fs::copy(kFixtureHome / name, project, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return project;
    }
    // The notice the open side shows, once it is on screen.
    std::shared_ptr<kit::StyledAlertView> noticeOf(QVDrawingViewController& editor)
    {
        app.advanceUntil([&] { return editor.cardSide().recovery().openingNotice() != nullptr; }, 5);
        return editor.cardSide().recovery().openingNotice();
    }
    ui::HeadlessHost host;
    JourneyApp app { host };
};

std::vector<std::pair<std::string, std::string>> kindsTopFirst(const std::vector<LayerDescription>& layers)
{
    std::vector<std::pair<std::string, std::string>> kinds;
    for (auto& layer : layers)
        kinds.emplace_back(layer.layerID, layer.layerName);
    return kinds;
}

}

TEST_F(DamagedSideOpening, ARebuiltFrontStacksItsLayersSaysSoAndWritesNothingUnsaved)
{
    auto project = copyFixture("rebuiltStack");
    auto list = project / "Front" / "layers.txt";
    ASSERT_FALSE(fs::exists(list));
    app.launch();
    auto editor = app.openFromGallery("rebuiltStack", true);
    ASSERT_TRUE(editor);
    host.writeScreen(testsupport::artifactPath("journey-rebuilt-front.png"));

    // Texts on top, the full-card background at the bottom, the QR code's kind
    // from its archive and a picture filling the card taken for a background.
    const std::vector<std::pair<std::string, std::string>> expected {
        { kTextID, "Text" }, { kQRID, "QR" }, { kLogoID, "Extra" }, { kBackgroundID, "Brand" }
    };
    EXPECT_EQ(kindsTopFirst(describeEditor(*editor)), expected);
    auto notice = noticeOf(*editor);
    ASSERT_TRUE(notice) << "nothing tells the person the side was rebuilt";
    EXPECT_EQ(notice->titleLabel()->text(), "This side was rebuilt");

    // Leaving without a save writes no list over the rebuilt side.
    app.quit();
    EXPECT_FALSE(fs::exists(list)) << "a list was written that the person never saved";

}

TEST_F(DamagedSideOpening, ASideWithALabelLeftOutSaysWhichPart)
{
    copyFixture("damagedLabel");
    app.launch();
    auto editor = app.openFromGallery("damagedLabel", true);
    ASSERT_TRUE(editor);
    auto notice = noticeOf(*editor);
    ASSERT_TRUE(notice) << "the side opened without its label and said nothing";
    EXPECT_EQ(notice->titleLabel()->text(), "Some parts of this side were left out");
    EXPECT_NE(notice->textLabel()->text().find("text label"), std::string::npos) << notice->textLabel()->text();
    app.quit();
}

TEST_F(DamagedSideOpening, ACardColourOfTheWrongTypeIsTakenFromTheOtherLayers)
{
    copyFixture("wrongColourType");
    app.launch();
    auto editor = app.openFromGallery("wrongColourType", true);
    ASSERT_TRUE(editor);
    auto card = editor->panels().layerContainerViewMain();
    ASSERT_TRUE(card);
    auto colour = card->backgroundColor().value_or(gfx::Color::clear()).rgba().value_or(gfx::RGBA {});
    EXPECT_NEAR(colour.red, 0x33 / 255.0, 0.01);
    EXPECT_NEAR(colour.green, 0x66 / 255.0, 0.01);
    EXPECT_NEAR(colour.blue, 0x99 / 255.0, 0.01);
    EXPECT_NEAR(colour.alpha, 1, 0.01);
    app.quit();
}

TEST_F(DamagedSideOpening, ACardWithoutItsPicturesOpensAtAStandardSizeAndGetsThemBack)
{
    auto project = copyFixture("noPreview");
    app.launch();
    auto editor = app.openFromGallery("noPreview", true);
    ASSERT_TRUE(editor) << "the card without its pictures does not open";
    auto flat = gfx::Image::fromFile(project / "Front" / "flat.png");
    ASSERT_FALSE(flat.isNull()) << "the front's picture was not drawn again";
    EXPECT_NEAR(flat.size().width / flat.size().height, 1.75, 0.01) << "not a standard card's shape";
    app.quit();
}

TEST_F(DamagedSideOpening, TheGalleryShowsAReopenedCardAsItWasSaved)
{
    auto project = copyFixture("good");
    app.launch();
    ASSERT_TRUE(cardcontact::write("good", "BEGIN:VCARD\nVERSION:3.0\nN:Lovelace;Ada\nEND:VCARD"));
    auto before = gfx::Image::fromFile(project / "Front" / "flat.png").pngData();
    auto editor = app.openFromGallery("good", true);
    ASSERT_TRUE(editor);
    // An edit: the QR button's "+" puts a code on the card.
    app.tap(editor->qrPanel().qrButton(), 1);
    app.tapQRStripItem(0);
    app.saveAndLeaveEditor();
    auto saved = gfx::Image::fromFile(project / "Front" / "flat.png").pngData();
    ASSERT_NE(saved, before) << "the edit was not saved";

    app.tap(app.home()->wizard().mockup.mockupBackBTN, 2);
    auto carousel = app.home()->carouselView;
    auto names = app.listedProjects();
    auto found = std::find(names.begin(), names.end(), "good");
    ASSERT_NE(found, names.end());
    carousel->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<CarouselCollectionViewCell>(carousel->cellForItem({ 0, int(found - names.begin()) }));
    ASSERT_TRUE(cell);
    auto picture = cell->image.lock();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->image().pngData(), saved) << "the gallery shows the card as it was before the edit";
    host.writeScreen(testsupport::artifactPath("journey-gallery-after-edit.png"));
    app.quit();
}
