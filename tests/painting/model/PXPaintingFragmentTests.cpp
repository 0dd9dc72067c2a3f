// Tests of undo pieces: their background writes, private files and applying them.
#include "painting/model/PXPaintingFragment.h"

#include "painting/model/PXLayer.h"
#include "tests/painting/model/PXPaintingTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace px;
using namespace pxtest;

// Follows one piece through its life: pixels readable at once, then from the file the background
// write leaves, then the file removed with its owner.
TEST(PXPaintingFragment, KeepsItsPixelsThroughTheBackgroundWrite)
{
    auto pixels = pattern(10, 10);
    auto fragment = PXPaintingFragment::paintingFragmentWithData(pixels, { 1, 2, 10, 10 });
    EXPECT_EQ(fragment->data(), pixels);
    PXPaintingFragment::waitForPendingWrites();
    // Copied out of the fragment, so the path can still be checked after the fragment is gone.
    auto file = fragment->cachedFilename();
    ASSERT_TRUE(file);
    EXPECT_TRUE(std::filesystem::exists(*file));
    EXPECT_EQ(fragment->data(), pixels) << "read back from the compressed file";
    // 10 × 10 pixels at 4 bytes each make 400. The count is of raw pixels, which is why the file
    // on disk can be smaller.
    EXPECT_EQ(fragment->bytesUsed(), 400u);
    EXPECT_LT(std::filesystem::file_size(*file), 400u);
    fragment.reset();
    EXPECT_FALSE(std::filesystem::exists(*file)) << "the file goes with the fragment";
}

TEST(PXPaintingFragment, FilesAreUniqueAndPrivateToTheProcess)
{
    // Both pieces get equal pixels and equal rectangles, so a name derived from the content would
    // collide here.
    auto first = PXPaintingFragment::paintingFragmentWithData(pattern(2, 2), { 0, 0, 2, 2 });
    auto second = PXPaintingFragment::paintingFragmentWithData(pattern(2, 2), { 0, 0, 2, 2 });
    PXPaintingFragment::waitForPendingWrites();
    ASSERT_TRUE(first->cachedFilename() && second->cachedFilename());
    EXPECT_NE(*first->cachedFilename(), *second->cachedFilename());
    EXPECT_EQ(first->cachedFilename()->extension(), ".data");
    // Not the shared temporary directory itself: a folder of this process.
    auto folder = first->cachedFilename()->parent_path();
    EXPECT_EQ(folder, PXPaintingFragment::temporaryFolder());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // name begins with this prefix.
    EXPECT_EQ(folder.filename().string().rfind("PXPaintingFragment-", 0), 0u);
}

TEST(PXPaintingFragment, WithoutPixelsItWritesNothingAndChangesNothing)
{
    auto painting = makePainting(4, 4, 1);
    auto& layer = *painting->activeLayer();
    layer.setImageData(pattern(4, 4));
    // Without pixels there is nothing to queue, so no filename appears even after the wait.
    auto empty = PXPaintingFragment::paintingFragmentWithData(std::nullopt, { 0, 0, 4, 4 });
    PXPaintingFragment::waitForPendingWrites();
    EXPECT_FALSE(empty->cachedFilename());
    EXPECT_FALSE(empty->data());
    empty->applyInLayer(layer);
    EXPECT_EQ(layer.imageData(), pattern(4, 4));
}

TEST(PXPaintingFragment, ApplyingAndItsInverseLeaveTheLayerAsItWas)
{
    auto painting = makePainting(8, 6, 1);
    auto& layer = *painting->activeLayer();
    auto original = pattern(8, 6);
    layer.setImageData(original);
    // The rectangle starts at column 4, row 3 and is 3 wide and 2 high, so it covers columns 4 to
    // 6 and rows 3 to 4.
    auto fragment = PXPaintingFragment::paintingFragmentWithData(solid(3, 2, { 9, 8, 7, 255 }), { 4, 3, 3, 2 });
    // Must be taken before the fragment is applied, because it keeps the pixels the layer holds
    // now under that rectangle.
    auto inverse = fragment->inverseFragment(layer);
    PXPaintingFragment::waitForPendingWrites();
    fragment->applyInLayer(layer);
    auto changed = layer.imageData().value();
    EXPECT_EQ(pixelAt(changed, 8, 5, 4), (RGBA { 9, 8, 7, 255 }));
    // Column 3 is just left of the rectangle on a row it covers, so a shifted or widened write
    // would show here.
    EXPECT_EQ(pixelAt(changed, 8, 3, 4), pixelAt(original, 8, 3, 4));
    inverse->applyInLayer(layer);
    EXPECT_EQ(layer.imageData(), original);
}

}

// Run in a process of its own: the private folder is made once per process,
// here under a temporary directory that cannot hold folders.
[[noreturn]] void makeAFragmentWhereNoPrivateFolderCanBeMade()
{
    auto home = testsupport::homeDirectory() / "home-whose-tmp-is-a-file";
    std::filesystem::create_directories(home);
    // A plain file takes the place of the temporary directory, so creating a folder below it
    // fails.
    std::ofstream(home / "tmp") << "x";
    setenv("ORNIVEL_HOME", home.c_str(), 1);
    // A file written under a bare relative name would land in this directory, where the loop below
    // finds it.
    std::filesystem::current_path(home);
    auto fragment = PXPaintingFragment::paintingFragmentWithData(pattern(3, 2), { 0, 0, 3, 2 });
    PXPaintingFragment::waitForPendingWrites();
    int faults = 0;
    auto fault = [&](const char* what) { std::fprintf(stderr, "%s\n", what), ++faults; };
    if (!PXPaintingFragment::temporaryFolder().empty())
        fault("a private folder was made");
    if (fragment->cachedFilename())
        fault("the fragment names a file under a shared or made-up name");
    if (fragment->data() != pattern(3, 2))
        fault("the pixels are lost");
    for (const auto& entry : std::filesystem::directory_iterator(home))
        if (entry.path().filename() != "tmp")
            fault("a file was written beside the temporary directory");
    // _Exit neither flushes streams nor runs destructors, so the messages are pushed out first.
    std::fflush(stderr);
    // The number of faults is the exit status; the parent expects 0.
    std::_Exit(faults);
}

TEST(PXPaintingFragment, NoPrivateFolderMeansNoFileAndThePixelsStayInMemory)
{
    auto notAFolder = testsupport::homeDirectory() / "fragment-parent-is-a-file";
    std::ofstream(notAFolder) << "x";
    EXPECT_TRUE(PXPaintingFragment::makePrivateFolder(notAFolder).empty());

    // The threadsafe style runs the test binary anew for the child, so it doesn't inherit a
    // private folder already made by earlier tests in this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(makeAFragmentWhereNoPrivateFolderCanBeMade(), ::testing::ExitedWithCode(0), "");
}
