// Tests of the layer list and its settings pop-up: cells, selection, drag reordering, opacity.
#include "EditorHarness.h"
#include "platform/gfx/Contrast.h"
#include "editor/CardSideWork.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardSideStore.h"

#include "platform/ui/CollectionViewCell.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <map>

using namespace ornivel;

namespace {

class LayerPanels : public EditorHarness {
protected:
    void SetUp() override
    {
        EditorHarness::SetUp();
        c = addPictureLayer("Vector", gfx::Color::blue(), { 260, 60 });
        b = addPictureLayer("Vector", gfx::Color::green(), { 175, 100 });
        a = addPictureLayer("Vector", gfx::Color::red(), { 90, 140 });
        editor->layerStack().activeLayerIndex = 0;
        editor->reloadLayerPreviews();
        list->view()->setNeedsLayout();
        settle();
    }
    // The centre of a section's cell in window coordinates.
    gfx::Point cellCenter(int section)
    {
        auto attributes = list->collectionView->layoutAttributesForItem({ section, 0 });
        EXPECT_TRUE(attributes.has_value());
        return list->collectionView->convertPoint(attributes ? attributes->center() : gfx::Point {}, nullptr);
    }
    // A tap chooses the second row's layer; a second tap opens its settings.
    void openSettingsOfSecondRow()
    {
        host.tap(cellCenter(1));
        settle();
        host.tap(cellCenter(1));
        settle();
    }
    // Back-to-front order of the layers' views on the card, as layer names.
    std::vector<std::shared_ptr<ui::View>> stacking()
    {
        std::vector<std::shared_ptr<ui::View>> order;
        for (auto& view : card->subviews())
            if (view != border)
                order.push_back(view);
        return order;
    }
    std::shared_ptr<QVDrawingLayer> a, b, c;
};

TEST_F(LayerPanels, TheListShowsOneCellPerShownLayerFrontMostFirst)
{
    EXPECT_EQ(list->numberOfSections(*list->collectionView), 3);
    EXPECT_EQ(list->collectionView->cellForItem({ 0, 0 })->tag(), 0);
    // A parked layer is not listed, and the sections skip it.
    editor->deleteActiveLayer();
    settle();
    EXPECT_EQ(list->numberOfSections(*list->collectionView), 2);
    EXPECT_EQ(list->layerIndexForSection(0), 1);
}

TEST_F(LayerPanels, TappingACellSelectsItsLayer)
{
    host.tap(cellCenter(2));
    settle();
    EXPECT_EQ(editor->layerStack().activeLayerIndex, 2);
    EXPECT_EQ(editor->activeLayerImageView(), c->imageView);
}

TEST_F(LayerPanels, ALongPressDragReordersTheLayersAndTheCardsStacking)
{
    EXPECT_EQ(stacking(), (std::vector<std::shared_ptr<ui::View>> { c->imageView, b->imageView, a->imageView }));
    auto from = cellCenter(0);
    auto to = cellCenter(2);
    host.touchDown(1, from);
    host.advance(0.8);
    host.touchMove(1, from);
    for (int step = 1; step <= 10; ++step) {
        host.advance(0.03);
        host.touchMove(1, { from.x + (to.x - from.x) * step / 10, from.y });
    }
    host.touchUp(1, to);
    settle();
    EXPECT_EQ(editor->layerStack().layers, (std::vector<std::shared_ptr<QVDrawingLayer>> { b, c, a }));
    EXPECT_EQ(stacking(), (std::vector<std::shared_ptr<ui::View>> { a->imageView, c->imageView, b->imageView }));
    EXPECT_EQ(editor->layerStack().activeLayerIndex, 2);
    EXPECT_EQ(list->collectionView->cellForItem({ 0, 0 })->tag(), 0);
}

TEST_F(LayerPanels, TheSettingsPopUpChangesTheLayersOpacity)
{
    openSettingsOfSecondRow();
    ASSERT_FALSE(popUp->view()->isHidden());
    EXPECT_EQ(popUp->opacityValueLabel->text(), "100 %");
    auto slider = popUp->sliderOpacity;
    auto track = slider->bounds();
    auto start = slider->convertPoint({ track.size.width - 2, track.size.height / 2 }, nullptr);
    auto end = slider->convertPoint({ track.size.width * 0.45, track.size.height / 2 }, nullptr);
    host.drag(start, end, 10, 0.3);
    settle();
    double opacity = b->imageView->alpha();
    EXPECT_LT(opacity, 0.8);
    EXPECT_GT(opacity, 0.2);
    EXPECT_EQ(popUp->opacityValueLabel->text(), QVLayersSettingsVC::opacityText(opacity));
    EXPECT_DOUBLE_EQ(popUp->layerOpacityValue, opacity);
}

// The pop-up at the sizes the editor gives it on a phone and a tablet.
class SettingsPopUpSize : public ::testing::TestWithParam<gfx::Size> { };

TEST_P(SettingsPopUpSize, KeepsEveryControlInsideThePanel)
{
    auto popUp = QVLayersSettingsVC::create();
    auto panel = popUp->view();
    panel->setFrame({ { 0, 0 }, GetParam() });
    panel->layoutIfNeeded();
    auto inside = panel->bounds();
    for (auto const& control : std::vector<std::shared_ptr<ui::View>> { popUp->sliderOpacity, popUp->opacityValueLabel,
             popUp->efxButton, popUp->transformButton, popUp->clearButton, popUp->deleteButton }) {
        auto frame = control->frame();
        EXPECT_GE(frame.origin.x, inside.origin.x);
        EXPECT_GE(frame.origin.y, inside.origin.y);
        EXPECT_LE(frame.maxX(), inside.maxX());
        EXPECT_LE(frame.maxY(), inside.maxY());
    }
    // "Transform", the longest title, fits its button.
    EXPECT_GE(popUp->transformButton->frame().width(), popUp->transformButton->sizeThatFits({}).width);
}

// The pop-up lies over the card and the editor's buttons: its panel hides
// them, rather than letting their text and handles show through its body.
TEST_P(SettingsPopUpSize, HidesWhatLiesUnderIt)
{
    auto popUp = QVLayersSettingsVC::create();
    auto panel = popUp->view();
    panel->setFrame({ { 0, 0 }, GetParam() });
    panel->layoutIfNeeded();
    auto shot = panel->snapshotImage(1, false);
    ASSERT_FALSE(shot.isNull());
    int seeThrough = 0;
    for (int y = 40; y < shot.pixelHeight() - 2; y += 3)
        for (int x = 2; x < shot.pixelWidth() - 2; x += 3)
            seeThrough += (shot.pixelARGB(x, y) >> 24) < 0xFF;
    EXPECT_EQ(seeThrough, 0) << "the pop-up's body lets what is under it show through";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsPopUpSize, ::testing::Values(gfx::Size { 153, 250 }, gfx::Size { 220, 357 }));

TEST_F(LayerPanels, TheEyeHidesAndShowsTheLayer)
{
    popUp->delegate = editor->layerStack().weak_from_this();
    popUp->visabilityChanged();
    EXPECT_TRUE(a->imageView->isHidden());
    popUp->visabilityChanged();
    EXPECT_FALSE(a->imageView->isHidden());
    editor->toggleLayerVisibility(2);
    EXPECT_TRUE(c->imageView->isHidden());
    EXPECT_EQ(editor->layerStack().activeLayerIndex, 0);
}

// How far a view's ink stands out from what shows round it (the commonest
// colour of its frame on screen), as a contrast ratio.
double inkOnScreen(const gfx::Image& screen, double scale, gfx::Rect frame)
{
    std::map<uint32_t, int> counts;
    for (int y = int(frame.minY() * scale); y < int(frame.maxY() * scale); ++y)
        for (int x = int(frame.minX() * scale); x < int(frame.maxX() * scale); ++x)
            ++counts[screen.pixelARGB(x, y)];
    if (counts.empty())
        return 1;
    auto ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 1;
    for (const auto& [argb, count] : counts)
        best = std::max(best, gfx::contrastRatio(gfx::relativeLuminanceOfPixel(argb), gfx::relativeLuminanceOfPixel(ground)));
    return best;
}

// The eye that hides a layer reads on the settings pop-up's grey title band,
// open and crossed.
TEST_F(LayerPanels, ThePopUpsEyeReadsOnItsTitleBand)
{
    openSettingsOfSecondRow();
    ASSERT_FALSE(popUp->view()->isHidden());
    auto shot = host.renderScreen(2);
    auto eye = popUp->visabilityButton;
    EXPECT_GE(inkOnScreen(shot, 2, eye->convertRect(eye->bounds(), nullptr)), 3) << "the pop-up's eye is lost on its band";

    popUp->visabilityChanged(); // hides the chosen layer
    settle();
    ASSERT_TRUE(b->imageView->isHidden());
    shot = host.renderScreen(2);
    EXPECT_GE(inkOnScreen(shot, 2, eye->convertRect(eye->bounds(), nullptr)), 3) << "the pop-up's crossed eye is lost on its band";
}

struct OpacityCase {
    double value;
    const char* text;
};
class OpacityLabel : public ::testing::TestWithParam<OpacityCase> {};
TEST_P(OpacityLabel, ShowsWholePerCent)
{
    EXPECT_EQ(QVLayersSettingsVC::opacityText(GetParam().value), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Table, OpacityLabel, ::testing::Values(
    OpacityCase { 1.0, "100 %" }, OpacityCase { 0.0, "0 %" }, OpacityCase { 0.999, "99 %" }, OpacityCase { 0.456, "45 %" }));

// How far the darkest or lightest pixel of a preview stands out from its most
// common colour (the ground the layer is shown on), as a contrast ratio.
double inkContrast(const gfx::Image& preview)
{
    std::map<uint32_t, int> counts;
    for (int y = 0; y < preview.pixelHeight(); ++y)
        for (int x = 0; x < preview.pixelWidth(); ++x)
            ++counts[preview.pixelARGB(x, y) & 0xF0F0F0];
    auto ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double groundLuminance = gfx::relativeLuminanceOfPixel(ground | 0x080808);
    double best = 1;
    for (int y = 0; y < preview.pixelHeight(); ++y) {
        for (int x = 0; x < preview.pixelWidth(); ++x) {
            double l = gfx::relativeLuminanceOfPixel(preview.pixelARGB(x, y));
            best = std::max(best, gfx::contrastRatio(l, groundLuminance));
        }
    }
    return best;
}

// The preview a cell of the list shows for a layer record.
gfx::Image previewShownFor(QVLayersViewController& list, int64_t layerIndex)
{
    for (int section = 0; section < list.numberOfSections(*list.collectionView); ++section) {
        auto cell = list.collectionView->cellForItem({ section, 0 });
        if (!cell || cell->tag() != layerIndex || cell->contentView()->subviews().empty())
            continue;
        if (auto preview = std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->subviews().front()))
            return preview->image();
    }
    return {};
}

TEST_F(LayerPanels, ADarkTextLayersPreviewCanBeReadOnItsRow)
{
    // Black text: on the rows' near-black it would vanish.
    auto defaults = editor->textToolBar().defaults();
    defaults.defaultLabelColor = gfx::Color::black();
    defaults.defaultStrokeTransparency = 0;
    editor->textToolBar().setDefaults(defaults);
    host.tap(textAdd->convertPoint({ 25, 15 }, nullptr));
    settle();
    ASSERT_EQ(editor->layerStack().labels.size(), 1u);
    auto text = std::find_if(editor->layerStack().layers.begin(), editor->layerStack().layers.end(), [](auto& record) { return record->layerName == "Text"; });
    ASSERT_NE(text, editor->layerStack().layers.end());
    editor->reloadLayerPreviews();
    settle();
    auto preview = previewShownFor(*list, text - editor->layerStack().layers.begin());
    ASSERT_FALSE(preview.isNull()) << "the text layer's cell shows no preview";
    EXPECT_GE(inkContrast(preview), 3.0) << "the text stands out from its preview's ground by less than 3:1";
}

// The previews are written in the background; work that waits for the side
// to be idle (a save) runs only once every one of them is on disk.
TEST_F(LayerPanels, WorkWaitingForTheSideRunsOnceEveryLayerPreviewIsWritten)
{
    auto folder = cardpaths::drawingsFolderPath() / "layerPreview";
    auto& queue = cardsidestore::sideQueue();
    // No preview from the set-up is left, and the writes are held back
    // behind a slow step, so a waiting save that ran early would find none.
    queue.sync([] {});
    std::filesystem::remove_all(folder);
    std::promise<void> release;
    queue.async([gate = release.get_future().share()] { gate.wait(); });
    editor->reloadLayerPreviews();
    std::vector<bool> written;
    editor->sideWork().whenIdle([&] {
        for (auto& record : { a, b, c })
            written.push_back(std::filesystem::exists(folder / (record->layerID + ".jpg")));
    });
    release.set_value();
    settle();
    EXPECT_EQ(written, (std::vector<bool> { true, true, true }));
}

TEST_F(LayerPanels, TheSelectedNewEmptyLayersRowShowsAPreviewNotABlackTile)
{
    auto add = list->addLayerButton;
    ASSERT_TRUE(add);
    host.tap(add->convertPoint({ add->bounds().midX(), add->bounds().midY() }, nullptr));
    settle();
    ASSERT_EQ(editor->layerStack().layers.size(), 4u);
    ASSERT_EQ(editor->layerStack().activeLayerIndex, 0);
    ASSERT_TRUE(list->selectedPickerItemIndexPath);
    auto selected = list->collectionView->cellForItem(*list->selectedPickerItemIndexPath);
    ASSERT_TRUE(selected);
    ASSERT_EQ(selected->tag(), 0) << "the new layer's row is the selected one";
    auto preview = previewShownFor(*list, 0);
    ASSERT_FALSE(preview.isNull());
    // Most of the preview stands out from the row's near-black.
    double row = gfx::relativeLuminanceOfPixel(0x060606);
    int apart = 0, total = 0;
    for (int y = 0; y < preview.pixelHeight(); ++y) {
        for (int x = 0; x < preview.pixelWidth(); ++x, ++total) {
            double l = gfx::relativeLuminanceOfPixel(preview.pixelARGB(x, y));
            apart += (std::max(l, row) + 0.05) / (std::min(l, row) + 0.05) >= 1.5;
        }
    }
    EXPECT_GE(apart * 2, total) << "the empty layer's row is a black tile like its ground";
}

TEST_F(LayerPanels, RendersTheLayerList)
{
    host.tap(cellCenter(1));
    settle();
    EXPECT_TRUE(host.writeScreen(testsupport::artifactPath("layer-list.png")));
}

}
