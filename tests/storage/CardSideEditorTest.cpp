// Tests that every layer kind saved from the editor comes back as it was.
#include "storage/AutosaveCopy.h"
#include "editor/CardSideWork.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorPanels.h"
#include "storage/CardProjectPaths.h"
#include "editor/EditorCardSide.h"
#include "storage/CardSideFolder.h"
#include "storage/PremadeLayout.h"
#include "storage/CardSideReader.h"
#include "storage/LabelTextShown.h"
#include "storage/QVDrawingLayer.h"
#include "storage/TextLabelAttributes.h"

#include "editor/QVDrawingViewController.h"
#include "editor/text/QVStickerLabelView.h"

#include "platform/BuildConfig.h"
#include "platform/base/FileManager.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/Label.h"
#include "tests/support/FullDiskFileOperations.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

using namespace ornivel;

namespace {

// Stands in for the screen that owns the editor. It keeps the project's size and background in
// plain fields and only counts the calls that would leave or advance the screen, so a test can
// check both that the editor asked to close and how often. The custom-size and white-background
// questions get a fixed false, and their setters drop what they are given.
class CardDelegate : public QVDrawingViewControllerDelegate {
public:
    CardDelegate(double width, double height)
        : m_width(width)
        , m_height(height)
    {
    }
    double projectWidthValue() const override { return m_width; }
    void setProjectWidthValue(double value) override { m_width = value; }
    double projectHeightValue() const override { return m_height; }
    void setProjectHeightValue(double value) override { m_height = value; }
    bool isProjectCustomSized() const override { return false; }
    void setIsProjectCustomSized(bool) override { }
    bool isProjectWhiteBackground() const override { return false; }
    void setIsProjectWhiteBackground(bool) override { }
    std::optional<gfx::Color> projectBackgroundColor() const override { return background; }
    void setProjectBackgroundColor(std::optional<gfx::Color> color) override { background = color; }
    void closeEditView() override
    {
        // Counted before the hook runs, so a hook that reads the count already sees this call.
        ++closed;
        if (onClose)
            onClose();
    }
    void updateMockupImage() override { }
    void continueProjectCreating() override { ++continued; }
    void finishProjectCreating() override { ++finished; }

    std::optional<gfx::Color> background;
    // Optional hook for looking at the disk at the very moment the editor closes; it is empty by
    // default and tested before it is called.
    std::function<void()> onClose;
    int closed { 0 };
    int continued { 0 };
    int finished { 0 };

private:
    double m_width, m_height;
};

// A card format to test with. Both formats below have two project pixels to one screen point: 1050
// x 600 over 525 x 300, and 1004 x 650 over 502 x 325. Mixing up pixels and points therefore shows
// as a factor of two.
struct CardSize {
    const char* name;
    double width, height;  // pixels of the project
    gfx::Size points;      // the card view on screen
};
const CardSize kUS { "US", 1050, 600, { 525, 300 } };
const CardSize kEU { "EU", 1004, 650, { 502, 325 } };

// Draws one plain colour and leaves a margin of 2 unpainted on each side, so a 10 x 10 picture has
// a 6 x 6 painted middle. Sizes must be above 4 in both directions for any colour to appear.
gfx::Image picture(gfx::Size size, gfx::Color color)
{
    gfx::ImageContext context(size, false, 1);
    context.context().setFillColor(color);
    context.context().fillRect({ 2, 2, size.width - 4, size.height - 4 });
    return context.image();
}

// One editor on one side, with the views that the screen's set-up makes.
struct EditorOnSide {
    std::shared_ptr<QVDrawingViewController> editor = QVDrawingViewController::create();
    std::shared_ptr<ui::View> main;
    std::shared_ptr<ui::View> container;
    std::shared_ptr<CardDelegate> delegate;

    // Nests the container in the main view and hands both to the editor before a test uses it,
    // since the helpers below and the tests rely on these outlets. Two instances built with the
    // same drawing ID have separate views and layer stacks; that is how the tests reopen a card,
    // because what the second one shows after loading has to come from storage.
    EditorOnSide(const CardSize& size, std::string drawingID, bool front = true)
    {
        main = ui::View::create({ { 0, 0 }, size.points });
        container = ui::View::create({ { 0, 0 }, size.points });
        main->addSubview(container);
        delegate = std::make_shared<CardDelegate>(size.width, size.height);
        editor->panels().outlets().layerContainerView = container;
        editor->panels().outlets().layerContainerViewMain = main;
        editor->delegate = delegate;
        editor->sideState().drawingID = std::move(drawingID);
        editor->sideState().isFrontCardProject = front;
    }

    // Puts a new record on top of the stack, which means at index 0, so the layer added first ends
    // up last. The bounds are 120 x 60 whatever the picture's own size, and the turned, enlarged
    // and half-faded look differs from a fresh view's, so geometry that is not stored shows up as
    // a difference after loading.
    std::shared_ptr<QVDrawingLayer> addLayer(std::string kind, gfx::Image image, gfx::Point center)
    {
        auto record = std::make_shared<QVDrawingLayer>();
        record->layerName = kind;
        editor->activeTabName = kind == "Text" ? "" : kind;
        editor->setUpNewLayerRecord(record);
        // Set again after the set-up call, so the record carries the requested kind whatever name
        // that call left on it.
        record->layerName = kind;
        editor->layerStack().layers.insert(editor->layerStack().layers.begin(), record);
        record->imageView->setImage(image);
        record->imageView->setBounds({ 0, 0, 120, 60 });
        record->imageView->setCenter(center);
        record->imageView->setTransform(gfx::AffineTransform::rotation(0.25).scaled(1.5, 1.5));
        record->imageView->setAlpha(0.75);
        return record;
    }

    // Adds a text layer in two parts: a record without a picture, and a label at the same centre
    // that goes into the container and to the front of the label list. The record's view is turned
    // by 0.25 and scaled by 1.5 while the label is turned by -0.1, so a test can tell which of the
    // two a loaded value came from. Only the label is returned; the record is reached through the
    // layer stack.
    std::shared_ptr<QVStickerLabelView> addTextLayer(std::string text, gfx::Point center)
    {
        auto record = addLayer("Text", {}, center);
        auto label = QVStickerLabelView::create({ 0, 0, 200, 60 });
        auto& view = *label->labelTextView;
        view.setText(text);
        view.setFontName("Verdana");
        view.setFontSize(22.5);
        view.setForegroundColor(gfx::Color::rgb(1, 0, 0));
        view.setStrokeColor(gfx::Color::rgb(0, 1, 0, 0.5));
        view.setStrokeWidth(-3);
        view.setUnderline(gfx::UnderlineStyle::Single);
        // The text's own shadow and the label layer's shadow below get different offsets, radii
        // and colours (1, 2 with 3 against 4, 5 with 6), so storing one in place of the other
        // would be noticed.
        view.setShadow(gfx::Shadow { { 1, 2 }, 3, gfx::Color::rgb(0, 0, 1) });
        view.setAlpha(0.9);
        view.setTextAlignment(gfx::TextAlignment::Right);
        view.setFont(gfx::Font::named("Verdana", 22.5));
        view.setBounds({ 0, 0, 180, 50 });
        label->layer()->setShadowOffset({ 4, 5 });
        label->layer()->setShadowOpacity(0.25);
        label->layer()->setShadowRadius(6);
        label->layer()->setShadowColor(gfx::Color::rgb(1, 1, 0));
        label->setBounds({ 0, 0, 200, 60 });
        label->setTransform(gfx::AffineTransform::rotation(-0.1));
        label->setCenter(center);
        container->addSubview(label);
        editor->layerStack().labels.insert(editor->layerStack().labels.begin(), label);
        return label;
    }
};

// Base of the storage tests. They share one drawings folder and one set of user defaults on the
// real file system, and most use the same project ID, so both are emptied before each test;
// otherwise a side left by one test would be opened by the next.
class CardSideStorage : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(cardpaths::drawingsFolderPath());
        base::UserDefaults::resetStandard();
    }
    // Runs the main loop for 0.3 seconds of its time so that work queued there gets done. Work on
    // other queues needs its own wait, and a few tests settle twice because one step of the editor
    // queues the next.
    void settle() { base::RunLoop::main().advance(0.3); }
};

const char* kProject = "0F0E0D0C-0B0A-4909-8807-060504030201";

}

// Runs the round trip once for each card format.
class CardSideRoundTrip : public CardSideStorage, public ::testing::WithParamInterface<CardSize> {};
// The format's name becomes the end of the test's name. GoogleTest accepts only letters, digits
// and underscores there and needs each name to be unique, so a new CardSize must keep to that.
INSTANTIATE_TEST_SUITE_P(Sizes, CardSideRoundTrip, ::testing::Values(kUS, kEU), [](auto& info) { return std::string(info.param.name); });

// Saves one layer of each kind from one editor, opens the side in a second one and compares
// snapshots of both. Layers go in from the wallpaper up to the text, so index 0 is the text and
// index 4 the wallpaper.
TEST_P(CardSideRoundTrip, EveryLayerKindComesBackAsItWasSaved)
{
    EditorOnSide saved(GetParam(), kProject);
    saved.main->setBackgroundColor(gfx::Color::rgb(0.2, 0.4, 0.6));
    saved.addLayer("Wallpaper", picture({ 64, 40 }, gfx::Color::rgb(0.5, 0.5, 0.5)), { 200, 150 });
    saved.addLayer("Vector", picture({ 30, 20 }, gfx::Color::rgb(1, 0, 0)), { 100, 80 });
    saved.addLayer("QR", picture({ 25, 25 }, gfx::Color::black()), { 400, 200 });
    saved.addLayer("Extra", picture({ 50, 10 }, gfx::Color::rgb(0, 0.5, 0)), { 250, 250 });
    saved.addTextLayer("Ada Lovelace", { 150.5, 90.25 });
    ASSERT_TRUE(saved.editor->saveDrawing(true));

    auto side = cardpaths::cardSideFolder(kProject, true);
    EXPECT_TRUE(std::filesystem::exists(side / "flat.png"));
    // Index 4 is the wallpaper, the first layer added, and the one kind here that is looked for as
    // a .jpg.
    EXPECT_TRUE(std::filesystem::exists(side / (saved.editor->layerStack().layers[4]->layerID + ".jpg")));

    EditorOnSide loaded(GetParam(), kProject);
    loaded.editor->loadDrawing();
    settle();
    settle();

    // Has to stop the test on a mismatch, because the loop below uses the saved side's indices on
    // the loaded side.
    ASSERT_EQ(loaded.editor->layerStack().layers.size(), saved.editor->layerStack().layers.size());
    ASSERT_EQ(loaded.editor->layerStack().labels.size(), 1u);
    // Both sides are read through the same snapshot call, so the comparison covers what a save
    // would write and not just what the views hold.
    auto before = saved.editor->cardSide().saving().sideSnapshot(false);
    auto after = loaded.editor->cardSide().saving().sideSnapshot(false);
    for (size_t i = 0; i < before.layers.size(); ++i) {
        auto& a = before.layers[i];
        auto& b = after.layers[i];
        SCOPED_TRACE(a.record->layerName);
        EXPECT_EQ(b.record->layerID, a.record->layerID);
        EXPECT_EQ(b.record->layerName, a.record->layerName);
        ASSERT_TRUE(b.attributes);
        EXPECT_EQ(b.attributes->center, a.attributes->center);
        // A text layer's view follows its label once the label is placed.
        EXPECT_EQ(b.attributes->transform, a.label ? a.label->viewTransform : a.attributes->transform);
        // Compared at float precision: a difference that only a double can hold does not count as
        // a change.
        EXPECT_EQ(static_cast<float>(b.attributes->alpha), static_cast<float>(a.attributes->alpha));
        if (a.record->layerName == "Text") {
            ASSERT_TRUE(b.label);
            EXPECT_EQ(*b.label, *a.label);
            // The loaded view takes the label's bounds and not the 120 x 60 that addLayer gave the
            // record's own view.
            EXPECT_EQ(b.attributes->bounds, a.label->labelBounds);
        } else {
            EXPECT_EQ(b.attributes->bounds, a.attributes->bounds);
            // Only the picture's size is compared, since the wallpaper passes through JPEG and its
            // pixels need not come back exactly.
            EXPECT_EQ(b.image.pixelWidth(), a.image.pixelWidth());
            EXPECT_EQ(b.image.pixelHeight(), a.image.pixelHeight());
        }
    }
    // The colour set above, written as bytes: 0.2 x 255 is 51 or 0x33, 0.4 x 255 is 102 or 0x66,
    // and 0.6 x 255 is 153 or 0x99. The expected value is built from those bytes so that it equals
    // what an 8-bit colour gives back.
    EXPECT_EQ(loaded.main->backgroundColor(), gfx::Color::rgb(0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0));
    // Topmost record's view is the topmost subview.
    EXPECT_EQ(loaded.container->subviews().front(), loaded.editor->layerStack().layers.back()->imageView);
}

TEST_F(CardSideStorage, AClearBackgroundTheUserChoseStaysClear)
{
    EditorOnSide saved(kUS, kProject);
    saved.addLayer("Vector", picture({ 10, 10 }, gfx::Color::red()), { 50, 50 });
    saved.main->setBackgroundColor(gfx::Color::clear());
    saved.editor->sideState().userDidChangeBackgroundColor = true;
    ASSERT_TRUE(saved.editor->saveDrawing(false));
    EditorOnSide loaded(kUS, kProject);
    // White beforehand, so a clear background at the end can only be the work of loading and not
    // the view's starting state.
    loaded.main->setBackgroundColor(gfx::Color::white());
    loaded.editor->loadDrawing();
    settle();
    EXPECT_EQ(loaded.main->backgroundColor(), gfx::Color::clear());
}

TEST_F(CardSideStorage, ASavedWallpaperKeepsItsPictureNameAndBytes)
{
    EditorOnSide saved(kUS, kProject);
    // 262.5, 150 is the middle of the 525 x 300 card; the half point also shows whether centres
    // are rounded on the way to disk.
    auto wallpaper = saved.addLayer("Wallpaper", picture({ 64, 40 }, gfx::Color::rgb(0.3, 0.6, 0.9)), { 262.5, 150 });
    ASSERT_TRUE(saved.editor->saveDrawing(false));
    auto file = cardpaths::cardSideFolder(kProject, true) / (wallpaper->layerID + ".jpg");
    auto firstBytes = *base::FileManager::defaultManager().contentsOfFile(file);

    // Each round opens what the round before it saved, so a small loss per save would add up and
    // be caught, and the bytes are compared with the very first save each time.
    for (int save = 0; save < 3; ++save) {
        EditorOnSide loaded(kUS, kProject);
        loaded.editor->loadDrawing();
        settle();
        ASSERT_EQ(loaded.editor->layerStack().layers.size(), 1u);
        EXPECT_EQ(loaded.editor->layerStack().layers[0]->layerName, "Wallpaper");
        EXPECT_EQ(loaded.editor->layerStack().layers[0]->imageView->center(), gfx::Point(262.5, 150));
        EXPECT_TRUE(loaded.editor->layerStack().layers[0]->imageView->image());
        ASSERT_TRUE(loaded.editor->saveDrawing(false));
        // Saving again does not re-encode (and degrade) the JPEG.
        EXPECT_EQ(*base::FileManager::defaultManager().contentsOfFile(file), firstBytes);
    }
}

// Labels and records are separate lists, so two labels on the same centre cannot be told apart by
// position alone. The test checks that each text still lands on its own layer, through the first
// save and two reopenings.
TEST_F(CardSideStorage, TwoLabelsOnOneCentreAreBothKeptInTheirStackingAndParkedLabelsAreDropped)
{
    // The texts of the stored side's layers, topmost first.
    auto storedTexts = [] {
        std::vector<std::string> texts;
        for (auto& layer : cardside::read(cardpaths::cardSideFolder(kProject, true)).layers)
            texts.push_back(layer.label ? layer.label->text.value_or("(no text)") : "(no label)");
        return texts;
    };
    EditorOnSide saved(kUS, kProject);
    saved.addTextLayer("first", { 100, 100 });
    saved.addTextLayer("second", { 100, 100 });
    // A label at the parking point is left out of the save, but its record is still stored. As it
    // was added last it is the top layer, which gives the leading \"(no label)\" in the expected
    // list.
    saved.addTextLayer("undone", premadefilling::kParkingPoint);
    ASSERT_TRUE(saved.editor->saveDrawing(false));
    // "second" came last, on top of "first": its layer is the upper one.
    const std::vector<std::string> expected { "(no label)", "second", "first" };
    EXPECT_EQ(storedTexts(), expected);

    // Opened and saved again, twice: the labels keep their layers.
    for (int save = 0; save < 2; ++save) {
        // The first round opens a side written by the editor that made the labels, the second a
        // side written by one that had loaded them. Both must give the same order.
        EditorOnSide loaded(kUS, kProject);
        loaded.editor->loadDrawing();
        settle();
        ASSERT_EQ(loaded.editor->layerStack().labels.size(), 2u);
        ASSERT_TRUE(loaded.editor->saveDrawing(false));
        // The save before the loop was the first, so the rounds report themselves as saves 2 and
        // 3.
        EXPECT_EQ(storedTexts(), expected) << "save " << save + 2;
    }
}

// Rebuilds by hand the state on disk that an interrupted save leaves: the complete side under the
// _bak name, and a new folder in its place that has only been started.
TEST_F(CardSideStorage, OpeningPutsBackTheSideOfAnInterruptedSave)
{
    EditorOnSide saved(kUS, kProject);
    saved.addLayer("Vector", picture({ 10, 10 }, gfx::Color::red()), { 50, 50 });
    ASSERT_TRUE(saved.editor->saveDrawing(true));
    auto side = cardpaths::cardSideFolder(kProject, true);
    // Killed between moving the side aside and finishing the new one.
    std::filesystem::rename(side, cardpaths::withSuffix(side, "_bak"));
    std::filesystem::create_directories(side);
    // The started folder gets flat.png but no layer list or layer files, so a layer with a picture
    // after loading must have come from the _bak folder. Once that is put back, no _bak folder may
    // remain.
    std::filesystem::copy_file(cardpaths::withSuffix(side, "_bak") / "flat.png", side / "flat.png");

    EditorOnSide loaded(kUS, kProject);
    loaded.editor->loadDrawing();
    settle();
    ASSERT_EQ(loaded.editor->layerStack().layers.size(), 1u);
    EXPECT_TRUE(loaded.editor->layerStack().layers[0]->imageView->image());
    EXPECT_FALSE(std::filesystem::exists(cardpaths::withSuffix(side, "_bak")));
}

TEST_F(CardSideStorage, ADamagedLayerListOpensWhatItsFilesHoldAndKeepsTheProject)
{
    EditorOnSide saved(kUS, kProject);
    saved.addLayer("Vector", picture({ 10, 10 }, gfx::Color::red()), { 50, 50 });
    saved.addTextLayer("kept", { 80, 80 });
    ASSERT_TRUE(saved.editor->saveDrawing(true));
    auto list = cardpaths::cardSideFolder(kProject, true) / "layers.txt";
    // Cutting the list in half leaves a file that exists but cannot be read whole, while the
    // layers' own files stay intact.
    std::filesystem::resize_file(list, std::filesystem::file_size(list) / 2);

    // Created before loading, so that it is in place when the recovery message is logged.
    base::LogCapture log;
    EditorOnSide loaded(kUS, kProject);
    loaded.editor->loadDrawing();
    settle();
    EXPECT_EQ(loaded.editor->layerStack().layers.size(), 2u);
    EXPECT_EQ(loaded.editor->layerStack().labels.size(), 1u);
    EXPECT_TRUE(log.contains("2 layers were recovered from their files"));
    // Opening a damaged side must not remove its list.
    EXPECT_TRUE(std::filesystem::exists(list));
}

TEST_F(CardSideStorage, ANewDrawingHasOneLayerAndNoFolderYet)
{
    EditorOnSide editor(kUS, "");
    editor.editor->startProject();
    // A UUID in text form: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(editor.editor->sideState().drawingID.size(), 36u);
    EXPECT_TRUE(editor.editor->sideState().isNewDrawing);
    ASSERT_EQ(editor.editor->layerStack().layers.size(), 1u);
    EXPECT_EQ(editor.editor->layerStack().layers[0]->layerName, "Extra");
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("autosaveNameString"), editor.editor->sideState().drawingID);
    // Starting a project notes its ID in the defaults but creates nothing on disk; at this point
    // the card exists only in the editor.
    EXPECT_FALSE(std::filesystem::exists(cardpaths::projectFolder(editor.editor->sideState().drawingID)));
}

// Six counted actions must write nothing and the seventh must write a full copy. The editor is
// opened on the back side, so the copy has to record the side as well as the drawing for the
// restore at the end to put it in the right place.
TEST_F(CardSideStorage, TheSeventhCountedActionWritesACopyThatNamesItsSide)
{
    EditorOnSide editor(kUS, kProject, false);
    editor.addLayer("Vector", picture({ 10, 10 }, gfx::Color::red()), { 50, 50 });
    editor.addTextLayer("copied", { 80, 80 });
    for (int action = 0; action < 6; ++action)
        editor.editor->autosave().scheduleAutosave();
    // The order of these two waits matters. The main loop first has to run the pass that hands the
    // copy to the writer queue, and the empty sync then waits for that queue to get through it.
    // Without both, the missing folder checked next could merely mean that the copy was not
    // written yet.
    settle();
    autosavecopy::writerQueue().sync([] { });
    EXPECT_FALSE(std::filesystem::exists(cardpaths::autosaveFolderURL()));
    editor.editor->autosave().scheduleAutosave();
    // The count starts over as soon as the seventh action is noted, before the copy itself has
    // been written.
    EXPECT_EQ(editor.editor->autosave().autosaveCount(), 0);
    settle();
    autosavecopy::writerQueue().sync([] { });
    EXPECT_TRUE(CardSideFolder::isComplete(cardpaths::autosaveFolderURL(), StorageFileOperations::system()));
    auto info = autosavecopy::readInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->drawingID, kProject);
    EXPECT_FALSE(info->isFrontCardProject);
    // The labels stay in the copy; the saved project is not touched.
    EXPECT_FALSE(std::filesystem::exists(cardpaths::projectFolder(kProject)));

    // Taken up at the next start, it becomes the back of its project.
    ASSERT_TRUE(autosavecopy::restore());
    auto back = cardside::read(cardpaths::cardSideFolder(kProject, false));
    ASSERT_EQ(back.layers.size(), 2u);
    // The text layer was added after the vector one, so it is the upper of the two.
    EXPECT_EQ(back.layers[0].label->text, "copied");
}

// The immediate save has to finish before it returns, so there is no settle or queue wait between
// the call and the checks.
TEST_F(CardSideStorage, SavingAtOnceWritesTheWholeCopyBeforeReturning)
{
    EditorOnSide editor(kUS, kProject);
    editor.addLayer("Vector", picture({ 10, 10 }, gfx::Color::red()), { 50, 50 });
    editor.editor->autosave().saveAutosaveNow();
    // With no counted actions there is nothing to copy, and the call writes nothing.
    EXPECT_FALSE(std::filesystem::exists(cardpaths::autosaveFolderURL()));
    editor.editor->autosave().setAutosaveCount(3);
    editor.editor->autosave().saveAutosaveNow();
    EXPECT_EQ(editor.editor->autosave().autosaveCount(), 0);
    EXPECT_TRUE(CardSideFolder::isComplete(cardpaths::autosaveFolderURL(), StorageFileOperations::system()));
    EXPECT_TRUE(std::filesystem::exists(cardpaths::autosaveFolderURL() / "flat.png"));

    base::UserDefaults::standard().setString(kProject, "autosaveNameString");
    // Ending the edit removes both traces of an open card: the copy's folder and the name in the
    // defaults.
    editor.editor->finishEditing();
    EXPECT_FALSE(std::filesystem::exists(cardpaths::autosaveFolderURL()));
    EXPECT_FALSE(base::UserDefaults::standard().hasKey("autosaveNameString"));
}

TEST_F(CardSideStorage, AQuickActionSavesTheEditsInsteadOfDroppingThem)
{
    EditorOnSide editor(kUS, kProject);
    editor.addLayer("Vector", picture({ 10, 10 }, gfx::Color::red()), { 50, 50 });
    // Marks the side as edited; the helper that adds layers does not set this itself.
    editor.editor->sideState().didUserMakeChanges = true;
    editor.editor->endEditingForQuickAction();
    settle();
    EXPECT_EQ(editor.delegate->closed, 1);
    EXPECT_EQ(cardside::read(cardpaths::cardSideFolder(kProject, true)).layers.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(cardpaths::autosaveFolderURL()));
}

TEST_F(CardSideStorage, ACopyPassStillWaitingWhenEditingEndsWritesNothing)
{
    // A new card, discarded while the copy its seventh action asked for
    // still waits on the main queue: the copy must not come back with it.
    EditorOnSide editor(kUS, "");
    editor.editor->startProject();
    // Noted before the drawing is deleted, since the last check needs the ID of the discarded
    // card.
    auto discarded = editor.editor->sideState().drawingID;
    editor.addLayer("Vector", picture({ 10, 10 }, gfx::Color::red()), { 50, 50 });
    for (int action = 0; action < 7; ++action)
        editor.editor->autosave().scheduleAutosave();
    // There is no settle between the seventh action and this call, so the copy is still only
    // queued when the drawing goes. The settle further down then lets the stale pass run, and it
    // has to find that it should write nothing.
    editor.editor->deleteCurrentDrawing();
    editor.editor->autosave().removeAutosaveBackup();
    settle();
    autosavecopy::writerQueue().sync([] { });
    EXPECT_FALSE(std::filesystem::exists(cardpaths::autosaveFolderURL()));
    // The next start, with another card named as open, brings back nothing.
    base::UserDefaults::standard().setString(kProject, "autosaveNameString");
    EXPECT_FALSE(autosavecopy::restore());
    EXPECT_FALSE(std::filesystem::exists(cardpaths::projectFolder(discarded)));
}

// Follows a failed save through its effects: the editor stays open, the reason is shown, and the
// old side, the autosave copy and the open card's name are all kept. Then the same button is
// pressed with room on the disk.
TEST_F(CardSideStorage, ASaveOnAFullDiskSaysWhyAndKeepsTheEditorTheOldSideAndTheCopy)
{
    EditorOnSide editor(kUS, kProject);
    editor.addLayer("Vector", picture({ 10, 10 }, gfx::Color::red()), { 50, 50 });
    ASSERT_TRUE(editor.editor->saveDrawing(true));
    auto side = cardpaths::cardSideFolder(kProject, true);
    auto savedList = base::FileManager::defaultManager().contentsOfFile(side / "layers.txt");
    ASSERT_TRUE(savedList);

    editor.addLayer("Extra", picture({ 12, 12 }, gfx::Color::blue()), { 80, 80 });
    editor.editor->sideState().didUserMakeChanges = true;
    base::UserDefaults::standard().setString(kProject, "autosaveNameString");
    // The immediate copy writes nothing at a count of zero, so one action is pretended here. The
    // copy is made while the disk still has room, so that the failing save has something to lose.
    editor.editor->autosave().setAutosaveCount(1);
    editor.editor->autosave().saveAutosaveNow();
    ASSERT_TRUE(CardSideFolder::isComplete(cardpaths::autosaveFolderURL(), StorageFileOperations::system()));

    FullDiskFileOperations disk;
    editor.editor->sideWork().setSideFileOperations(disk);
    editor.editor->panels().saveMenuActionSave();
    settle();
    // The editor stays, the user is told why, and nothing on disk is lost.
    EXPECT_EQ(editor.delegate->closed, 0);
    auto alert = editor.editor->sideWork().saveFailureAlert();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isShowing());
    EXPECT_NE(alert->textLabel()->text().find(FullDiskFileOperations::reason()), std::string::npos) << alert->textLabel()->text();
    // A missing file is read as empty data, so a lost list fails the comparison and does not break
    // off the test.
    EXPECT_EQ(base::FileManager::defaultManager().contentsOfFile(side / "layers.txt").valueOr(base::Data {}), *savedList);
    // Still one layer: the second exists only in the editor and the copy until a save succeeds.
    EXPECT_EQ(cardside::read(side).layers.size(), 1u);
    EXPECT_TRUE(CardSideFolder::isComplete(cardpaths::autosaveFolderURL(), StorageFileOperations::system()));
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("autosaveNameString"), std::optional<std::string>(kProject));
    alert->hideView();

    // With room again the same button saves and leaves.
    disk.full = false;
    editor.editor->panels().saveMenuActionSave();
    settle();
    EXPECT_EQ(editor.delegate->closed, 1);
    // Now both layers are on disk, so the copy is no longer needed and the successful save removes
    // it.
    EXPECT_EQ(cardside::read(side).layers.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(cardpaths::autosaveFolderURL()));
}

// A disk whose writes wait at a gate until the test opens it, so a save can
// be caught while it runs in the background; it counts the layer lists
// written (one a save) and the writes running at once.
class GatedDisk : public StorageFileOperations {
public:
    base::Result<void> write(const base::Data& data, const Path& path) override
    {
        {
            // A writer announces itself under the lock and then sleeps, which releases the mutex
            // so that the test can see the count and later open the gate. The gate never closes
            // again, so later writes pass straight through. A layer list is counted as it passes
            // the gate, before its bytes are written.
            std::unique_lock lock(m_mutex);
            ++m_waiting;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_open; });
            --m_waiting;
            if (path.filename() == "layers.txt")
                ++m_layerLists;
        }
        // The write itself runs outside the lock. If the mutex were held here, two writes could
        // never overlap and the highest count would be 1 whatever the editor did.
        int running = ++m_running;
        int most = m_mostRunning.load();
        // Raises the record without a lock. With 2 running and a record of 1 it tries to store 2;
        // if another thread got in first, the failed exchange reloads the record into most, and
        // the loop ends once that is no longer below 2. The weak exchange may also fail for no
        // reason, which the loop covers by trying again.
        while (running > most && !m_mostRunning.compare_exchange_weak(most, running)) { }
        auto written = StorageFileOperations::write(data, path);
        --m_running;
        return written;
    }
    // Returns once a write is held at the closed gate.
    void waitForAHeldWrite()
    {
        std::unique_lock lock(m_mutex);
        // Waits without a time limit, so a save has to be under way on another thread when this is
        // called, or the test hangs.
        m_changed.wait(lock, [this] { return m_waiting > 0; });
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        // Changed under the mutex, so a writer that has just found the gate closed cannot miss the
        // notification before it falls asleep.
        m_open = true;
        m_changed.notify_all();
    }
    int layerLists() const
    {
        std::lock_guard lock(m_mutex);
        return m_layerLists;
    }
    int mostRunningAtOnce() const { return m_mostRunning; }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open { false };
    int m_waiting { 0 };
    int m_layerLists { 0 };
    // Atomic because these two are changed outside the mutex; the fields above are used only while
    // it is held.
    std::atomic<int> m_running { 0 };
    std::atomic<int> m_mostRunning { 0 };
};

// Catches one save in mid-write, moves a layer, asks for a second save and then lets both go. The
// vector layer's centre tells the saves apart: the first must hold 100, 80 and the second 300,
// 200. It sits at index 1, between the text on top and the wallpaper below.
TEST_F(CardSideStorage, ASaveInTheBackgroundLandsWholeAndTheEditorWaitsForIt)
{
    EditorOnSide editor(kUS, kProject);
    editor.addLayer("Wallpaper", picture({ 64, 40 }, gfx::Color::rgb(0.5, 0.5, 0.5)), { 200, 150 });
    auto moved = editor.addLayer("Vector", picture({ 30, 20 }, gfx::Color::red()), { 100, 80 });
    editor.addTextLayer("Grace Hopper", { 150, 90 });
    editor.editor->sideState().didUserMakeChanges = true;
    GatedDisk disk;
    editor.editor->sideWork().setSideFileOperations(disk);

    // The Save button: the views are read now and the files written on the side queue.
    editor.editor->panels().saveMenuActionSave();
    // Waiting here ensures that the first save has read the views and reached the disk. Moving the
    // layer any earlier could let the new centre into that save.
    disk.waitForAHeldWrite();
    EXPECT_EQ(editor.delegate->closed, 0) << "the editor closed before its save ended";
    // What changes on screen meanwhile is not what this save writes.
    moved->imageView->setCenter({ 300, 200 });
    // A second save asked for meanwhile starts only after the first has ended.
    std::optional<CardSideContents> firstSave;
    // Starts at -1, so an editor that never closed cannot be mistaken for one that closed with no
    // list written.
    int listsWhenFirstEnded = -1;
    bool secondSaved = false;
    editor.editor->finishEditing([&](bool saved) { secondSaved = saved; });
    // Gives the main loop a turn while the gate is shut, so an editor that closed too early would
    // be caught by the next line.
    base::RunLoop::main().runOnce();
    EXPECT_EQ(editor.delegate->closed, 0);
    EXPECT_EQ(disk.layerLists(), 0);

    auto side = cardpaths::cardSideFolder(kProject, true);
    // The hook is set only after the gate opens, but in time: the editor closes from the main
    // loop, which does not run again until settle.
    disk.open();
    // The first save's own end: the Save button then closes the editor.
    editor.delegate->onClose = [&] {
        listsWhenFirstEnded = disk.layerLists();
        firstSave = cardside::read(side);
    };
    settle();

    EXPECT_EQ(editor.delegate->closed, 1);
    // Exactly one list at that moment means the first save had written its own and the second had
    // not yet got to its list.
    EXPECT_EQ(listsWhenFirstEnded, 1);
    ASSERT_TRUE(firstSave);
    ASSERT_EQ(firstSave->layers.size(), 3u);
    EXPECT_EQ(firstSave->layers[1].attributes->center, gfx::Point(100, 80));
    EXPECT_TRUE(firstSave->layers[0].label);
    for (auto& layer : firstSave->layers)
        EXPECT_TRUE(layer.unreadableFiles.empty()) << layer.record->layerName;
    EXPECT_TRUE(firstSave->layers[2].image);
    EXPECT_TRUE(secondSaved);
    EXPECT_EQ(disk.layerLists(), 2);
    // A highest count of 1 shows that the two saves never wrote at the same time.
    EXPECT_EQ(disk.mostRunningAtOnce(), 1);
    EXPECT_TRUE(CardSideFolder::isComplete(side, StorageFileOperations::system()));
    EXPECT_EQ(cardside::read(side).layers[1].attributes->center, gfx::Point(300, 200));
}

// Asks for a save right after loading starts, with no settle in between. A save that read the
// views at that point would find labels not yet on their layers and store the side without them.
TEST_F(CardSideStorage, ASaveAskedForWhileTheSideOpensKeepsEveryLabel)
{
    {
        EditorOnSide saved(kUS, kProject);
        saved.addLayer("Wallpaper", picture({ 64, 40 }, gfx::Color::rgb(0.5, 0.5, 0.5)), { 200, 150 });
        saved.addTextLayer("Ada Lovelace", { 150, 90 });
        saved.addTextLayer("Analytical Engines", { 300, 200 });
        ASSERT_TRUE(saved.editor->saveDrawing(true));
    }
    // The card opened and a save asked for at once (a quick action, the
    // wizard's preview): it waits until the side is built, labels placed.
    EditorOnSide reopened(kUS, kProject);
    reopened.editor->loadDrawing();
    reopened.editor->sideState().didUserMakeChanges = true;
    // Left empty until the callback runs, so a save that never ended and a save that failed give
    // different failures.
    std::optional<bool> saved;
    reopened.editor->finishEditing([&](bool ok) { saved = ok; });
    settle();
    // A second wait, because the save can start only after the side has been built.
    settle();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(*saved);

    auto side = cardside::read(cardpaths::cardSideFolder(kProject, true));
    ASSERT_EQ(side.layers.size(), 3u);
    std::vector<std::string> texts;
    for (auto& layer : side.layers) {
        if (layer.label && layer.label->text)
            texts.push_back(*layer.label->text);
    }
    // Sorted so that the check is about which texts were kept and not about their order.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string> { "Ada Lovelace", "Analytical Engines" }))
        << "a label not yet placed on its layer was left out of the save";
}

// Saving the side with false is expected to move the wizard on at once, as seen by the delegate's
// count without any settle, and to leave no layer list behind.
TEST_F(CardSideStorage, TheWizardsFlatPreviewWritesOnlyFlatPng)
{
    EditorOnSide editor(kUS, kProject);
    editor.addLayer("Vector", picture({ 10, 10 }, gfx::Color::red()), { 50, 50 });
    editor.editor->saveCardSide(false);
    EXPECT_EQ(editor.delegate->continued, 1);
    auto side = cardpaths::cardSideFolder(kProject, true);
    EXPECT_TRUE(std::filesystem::exists(side / "flat.png"));
    EXPECT_FALSE(std::filesystem::exists(side / "layers.txt"));
    auto flat = gfx::Image::fromFile(side / "flat.png");
    // The preview is as wide as the card view in points, 525, and not the project's 1050 pixels.
    EXPECT_EQ(flat.pixelWidth(), 525);
}

// Uses a card whose view has as many points as the project has pixels, so the numbers need no
// conversion. The 600 x 600 code is shown at 600 / 3 = 200 points a side, centred on half of 1050
// x 600, which is 525, 300.
TEST_F(CardSideStorage, AQRCodeGoesOnANewQRLayerAThirdOfTheCardHigh)
{
    const CardSize card { "US points", 1050, 600, { 1050, 600 } };
    EditorOnSide editor(card, kProject);
    editor.editor->orientation().noteCardBounds({ 0, 0, 1050, 600 });
    gfx::ImageContext context({ 600, 600 }, true, 1);
    context.context().setFillColor(gfx::Color::white());
    context.context().fillRect({ 0, 0, 600, 600 });
    editor.editor->addQRCodeLayer(context.image());
    ASSERT_EQ(editor.editor->layerStack().layers.size(), 1u);
    // Looked up through the active index, so this also checks that the new layer became the active
    // one.
    auto& record = editor.editor->layerStack().layers[editor.editor->layerStack().activeLayerIndex];
    EXPECT_EQ(record->layerName, "QR");
    EXPECT_EQ(record->imageView->frame().size, gfx::Size(200, 200));
    EXPECT_EQ(record->imageView->center(), gfx::Point(525, 300));
    EXPECT_TRUE(editor.editor->sideState().didUserMakeChanges);
}

namespace {

// The hand-written side of tests/fixtures (made from the format, not by this
// program): a text layer, a vector picture and a wallpaper.
const char* kFixtureProject = "5F1C2B8E-3A4D-4E6F-9A1B-2C3D4E5F6A7B";
// Names of two files inside the fixture's side, each starting with the ID of its layer. They must
// match the fixture folder, because the damage below is done to exactly these files.
const char* kFixtureLabel = "0A8E7C1D-2B3F-4C5D-8E9F-A0B1C2D3E4F5Label.txt";
const char* kFixturePicture = "1B9F8D2E-3C4A-4D6E-9FA0-B1C2D3E4F5A6.png";

std::filesystem::path fixtureSide()
{
    return std::filesystem::path(buildconfig::kSourceResourceDir).parent_path() / "tests" / "fixtures" / "card-project" / "drawings"
        / kFixtureProject / "Front";
}

// A file that cannot be opened comes back as empty data, so the callers' comparisons fail in the
// ordinary way.
base::Data fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return base::Data(std::istreambuf_iterator<char>(in), {});
}

// Truncates first: damaged bytes are often shorter than the good ones, and an old tail left behind
// would make the file something else than intended.
void writeBytes(const std::filesystem::path& path, const base::Data& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One way to spoil one file of the fixture. The damage is a plain function pointer, which the
// lambdas in the table can become because they capture nothing.
struct UnreadablePart {
    const char* name;
    const char* file;
    // The part's damaged bytes, made from its good ones.
    base::Data (*damage)(const base::Data&);
};

// GoogleTest finds this by its name and prints the part's name in messages; without it the struct
// would be shown as raw bytes.
void PrintTo(const UnreadablePart& part, std::ostream* out) { *out << part.name; }

// Three kinds of damage: a label cut to half its length, a few bytes that start like an archive
// but are none, and a picture without its first eight bytes, the length of the PNG signature.
const UnreadablePart kUnreadableParts[] = {
    { "TruncatedLabel", kFixtureLabel, [](const base::Data& good) { return base::Data(good.begin(), good.begin() + good.size() / 2); } },
    { "LabelThatIsNotAnArchive", kFixtureLabel, [](const base::Data&) { return base::Data { 'b', 'p', 'l', 'i', 's', 't', '?' }; } },
    { "PictureThatIsNotAnImage", kFixturePicture, [](const base::Data& good) { return base::Data(good.begin() + 8, good.end()); } },
};

}

class UnreadableLayerPart : public CardSideStorage, public ::testing::WithParamInterface<UnreadablePart> {};
INSTANTIATE_TEST_SUITE_P(Parts, UnreadableLayerPart, ::testing::ValuesIn(kUnreadableParts), [](auto& info) { return std::string(info.param.name); });

// A part that cannot be read must not be lost or rewritten because the user saved something else
// on the side. The damaged file has to keep both its name and its bytes.
TEST_P(UnreadableLayerPart, SavingTheSideKeepsThePartsFileByteForByte)
{
    auto side = cardpaths::cardSideFolder(kFixtureProject, true);
    std::filesystem::create_directories(side.parent_path());
    std::filesystem::copy(fixtureSide(), side, std::filesystem::copy_options::recursive);
    auto damaged = GetParam().damage(fileBytes(side / GetParam().file));
    writeBytes(side / GetParam().file, damaged);

    // The second session opens what the first one saved, which shows that the unread part is
    // carried over again and not just once.
    for (int session = 0; session < 2; ++session) {
        EditorOnSide opened(kUS, kFixtureProject);
        opened.editor->loadDrawing();
        settle();
        // The layer with the damaged part still counts as a layer, so the side opens with all
        // three.
        ASSERT_EQ(opened.editor->layerStack().layers.size(), 3u);
        opened.editor->sideState().didUserMakeChanges = true;
        ASSERT_TRUE(opened.editor->saveDrawing(true));
        ASSERT_TRUE(std::filesystem::exists(side / GetParam().file)) << "session " << session;
        EXPECT_EQ(fileBytes(side / GetParam().file), damaged) << "session " << session;
    }
    // The parts that did read are saved as usual.
    auto contents = cardside::read(side);
    ASSERT_EQ(contents.layers.size(), 3u);
    EXPECT_TRUE(contents.layers[2].image) << "the wallpaper";
}

namespace {

// Counts the characters of UTF-8 text by skipping continuation bytes, whose top two bits are 10.
// For \"é\", stored as C3 A9, the first byte counts and the second does not, so the result is 1; a
// four-byte emoji also counts once.
size_t characterCount(std::string_view text)
{
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}

// A label shows only the start of a very long text, so saving from the view alone would cut the
// stored text down to that. The test covers both cases: an untouched label, whose file must stay
// the same to the byte, and an edited one, whose unseen rest must be kept.
TEST_F(CardSideStorage, ALabelWithAMegabyteOfTextShowsWhatACardCanAndKeepsItsTextWhole)
{
    EditorOnSide saved(kUS, kProject);
    saved.addTextLayer("short", { 150, 90 });
    ASSERT_TRUE(saved.editor->saveDrawing(false));
    // The long text is written straight into the saved label's archive, so no view has to lay it
    // out first.
    auto labelFile = cardpaths::cardSideFolder(kProject, true) / cardside::labelArchiveName(saved.editor->layerStack().layers[0]->layerID);
    auto stored = TextLabelAttributes::fromArchivedData(fileBytes(labelFile));
    ASSERT_TRUE(stored.ok());
    std::string text;
    // Builds at least 1,048,576 bytes. The lines mix one-, two- and four-byte characters, so a
    // limit counted in bytes would not match one counted in characters, and the line number keeps
    // the lines different.
    for (int line = 0; text.size() < (1u << 20); ++line)
        text += "Ada Lovelace \u00e9\u00e8 \U0001F600 line " + std::to_string(line) + "\n";
    stored->text = text;
    writeBytes(labelFile, *stored->archivedData());
    auto written = fileBytes(labelFile);

    EditorOnSide opened(kUS, kProject);
    opened.editor->loadDrawing();
    settle();
    ASSERT_EQ(opened.editor->layerStack().labels.size(), 1u);
    auto shown = opened.editor->layerStack().labels[0]->labelTextView->text();
    EXPECT_EQ(characterCount(shown), labeltext::kMostCharactersShown) << "the label lays out what a card can show";
    // The size is in bytes here, so this compares the shown text with the same number of bytes
    // from the start of the whole one.
    EXPECT_EQ(shown, text.substr(0, shown.size())) << "from the beginning";

    ASSERT_TRUE(opened.editor->saveDrawing(true));
    auto resaved = TextLabelAttributes::fromArchivedData(fileBytes(labelFile));
    ASSERT_TRUE(resaved.ok());
    // Compared inside EXPECT_TRUE so that a failure does not print a megabyte of text twice.
    EXPECT_TRUE(resaved->text == text) << "the whole text is saved again";
    EXPECT_EQ(fileBytes(labelFile), written);

    // An edit of what the label shows keeps the rest it never showed.
    opened.editor->layerStack().labels[0]->labelTextView->setText("Grace Hopper" + shown.substr(12));
    ASSERT_TRUE(opened.editor->saveDrawing(false));
    auto edited = TextLabelAttributes::fromArchivedData(fileBytes(labelFile));
    ASSERT_TRUE(edited.ok());
    EXPECT_TRUE(edited->text == "Grace Hopper" + text.substr(12)) << "the rest is kept after an edit";
}

namespace {

// A picture with what photographs have: smooth gradients, fine texture, a
// shaded round shape with a sharp edge and a little sensor noise.
gfx::Image photoLikePicture(int width, int height)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
    // A fixed start value makes the noise the same on every run, so the measured quality does not
    // wander around the test's limit.
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double r = 0.5 + 0.3 * std::sin(x / 23.0 + y / 41.0) + 0.1 * std::sin(x * y / 900.0);
            double g = 0.45 + 0.3 * std::cos(y / 17.0) * std::sin(x / 55.0);
            double b = 0.5 + 0.35 * std::sin((x + y) / 37.0);
            // For 360 x 240 the round shape is centred on 244.8, 108 with a radius of 52.8. Its
            // shade falls from 1 in the middle to 0.5 at the rim, where it stops abruptly and
            // gives the sharp edge.
            double dx = x - width * 0.68, dy = y - height * 0.45, radius = height * 0.22;
            if (double d = std::sqrt(dx * dx + dy * dy); d < radius) {
                double shade = 1 - 0.5 * d / radius;
                r = 0.9 * shade, g = 0.65 * shade, b = 0.5 * shade;
            }
            // Adds grain to one channel and turns it into a byte. The top eight bits of the noise
            // modulo 13, less 6, give a step from -6 to 6 in units of 1/255. Each call moves the
            // noise on, so the three channels of a pixel get different grain.
            auto channel = [&](double value) {
                noise = noise * 1664525u + 1013904223u;
                double grain = (static_cast<int>(noise >> 24) % 13 - 6) / 255.0;
                return static_cast<uint8_t>(std::lround(std::clamp(value + grain, 0.0, 1.0) * 255));
            };
            // Packs an opaque pixel with alpha in the top byte, then red, green and blue.
            uint32_t word = 0xFF000000u | uint32_t(channel(r)) << 16 | uint32_t(channel(g)) << 8 | channel(b);
            std::memcpy(&pixels[static_cast<size_t>((y * width + x) * 4)], &word, 4);
        }
    }
    return gfx::Image::fromARGB32(width, height, pixels.data(), static_cast<size_t>(width * 4));
}

// Peak signal-to-noise ratio of the colour channels, in decibels.
double psnr(const gfx::Image& original, const gfx::Image& copy)
{
    // Sums the squared differences over all pixels of the original, so the copy must be at least
    // as large; the test checks the sizes first.
    double squares = 0;
    int count = 0;
    for (int y = 0; y < original.pixelHeight(); ++y) {
        for (int x = 0; x < original.pixelWidth(); ++x) {
            uint32_t a = original.pixelARGB(x, y), b = copy.pixelARGB(x, y);
            // Blue, green and red; alpha at bit 24 is left out, because matching opaque pixels
            // would only flatter the result.
            for (int shift : { 0, 8, 16 }) {
                // Converted before subtracting, since a negative difference of unsigned values
                // would wrap round to a huge one.
                double difference = double((a >> shift) & 0xFF) - double((b >> shift) & 0xFF);
                squares += difference * difference;
                ++count;
            }
        }
    }
    double mean = squares / count;
    // Identical pictures have a mean of 0, which cannot be divided by, so they get a fixed 99.
    // Otherwise a mean of 25, each channel off by 5, gives 10 x log10(65025 / 25), about 34.2 dB.
    return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

}

TEST_F(CardSideStorage, ANewWallpaperReopensCloseToThePictureChosen)
{
    EditorOnSide saved(kUS, kProject);
    auto original = photoLikePicture(360, 240);
    saved.addLayer("Wallpaper", original, { 262.5, 150 });
    ASSERT_TRUE(saved.editor->saveDrawing(false));

    EditorOnSide loaded(kUS, kProject);
    loaded.editor->loadDrawing();
    settle();
    ASSERT_EQ(loaded.editor->layerStack().layers.size(), 1u);
    auto reopened = loaded.editor->layerStack().layers[0]->imageView->image();
    // The sizes have to match before the pixels are compared, as psnr reads both pictures at the
    // same coordinates.
    ASSERT_EQ(reopened.pixelWidth(), original.pixelWidth());
    ASSERT_EQ(reopened.pixelHeight(), original.pixelHeight());
    (void)base::FileManager::defaultManager().writeData(original.pngData(), testsupport::artifactPath("wallpaper-chosen.png"), true);
    (void)base::FileManager::defaultManager().writeData(reopened.pngData(), testsupport::artifactPath("wallpaper-reopened.png"), true);
    // Libjpeg's quality 1 gives 22 dB here (8 x 8 blocks, shifted colours),
    // 20 gives 30.7 with its blocks still seen; 50 gives 33.3.
    EXPECT_GT(psnr(original, reopened), 32);
}
