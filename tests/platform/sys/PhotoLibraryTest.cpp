// Tests of the photo library folder.
#include "platform/base/RunLoop.h"
#include "platform/sys/PhotoLibrary.h"
#include "tests/support/TestEnvironment.h"
#include "SysTestImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

using namespace sys;

namespace {

// Saves pictures into a library kept in an ordinary folder and reads them back, checking order,
// exact bytes, refused data, access states and the thread on which callbacks arrive. Each fixture
// test gets a library over its own folder, removed beforehand, so asset counts start from zero.
// Access is steered either by the real state of that folder or by an override set on the library.
class PhotoLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testsupport::homeDirectory() / "Pictures" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        library = std::make_unique<PhotoLibrary>(folder);
    }
    // Runs callbacks still queued on the main loop while the library is alive; the fixture's
    // members are destroyed only after this returns.
    void TearDown() override { base::RunLoop::main().runUntilIdle(); }

    std::filesystem::path folder;
    std::unique_ptr<PhotoLibrary> library;
};

}

TEST_F(PhotoLibraryTest, LatestAssetIsTheSecondOfTwoSavesAndKeepsItsBytes)
{
    auto png = solidImage(8, 8, gfx::Color::red()).pngData();
    // The second picture has another format, so the MIME type alone tells which of the two saves
    // came back.
    auto jpeg = solidImage(8, 8, gfx::Color::blue()).jpegData(0.0);
    ASSERT_TRUE(library->saveImageData(png));
    auto second = library->saveImageData(jpeg);
    ASSERT_TRUE(second);

    auto latest = library->latestAsset();
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->localIdentifier, second->localIdentifier);
    EXPECT_EQ(latest->mimeType, "image/jpeg");
    // Comparing the stored bytes with the input shows that a save does not encode the picture
    // again.
    EXPECT_EQ(library->data(*latest), jpeg);
    auto all = library->fetchAssets();
    ASSERT_EQ(all.size(), 2u);
    // Assets are listed oldest first, so the PNG saved first stands at index 0.
    EXPECT_EQ(all[0].mimeType, "image/png");
    EXPECT_EQ(library->data(all[0]), png);
    EXPECT_EQ(library->image(all[0]).pixelWidth(), 8);
}

TEST_F(PhotoLibraryTest, RefusesDataThatIsNoPicture)
{
    std::vector<uint8_t> text { 'h', 'e', 'l', 'l', 'o' };
    auto saved = library->saveImageData(text);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().code(), PhotosUnsupportedData);
    // A refused save must leave no file behind that would be listed later.
    EXPECT_TRUE(library->fetchAssets().empty());
}

TEST_F(PhotoLibraryTest, StrayFilesAreNotPictures)
{
    // Opening a file for writing does not create its directory, and no save has been made yet.
    std::filesystem::create_directories(folder);
    // The extension says PNG but the contents do not, so a listing that went by name alone would
    // return two assets.
    std::ofstream(folder / "notes.png") << "not really a png";
    ASSERT_TRUE(library->saveImage(solidImage(4, 4, gfx::Color::green())));
    auto all = library->fetchAssets();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NE(all[0].localIdentifier, "notes.png");
}

TEST_F(PhotoLibraryTest, AFolderThatCannotBeWrittenDeniesAccess)
{
    std::filesystem::create_directories(folder.parent_path());
    // A plain file in place of the folder blocks writing even for a privileged user, whom
    // permission bits would not stop.
    std::ofstream(folder) << "a file where the folder should be";
    EXPECT_EQ(library->authorizationStatus(), PhotoAuthorizationStatus::Denied);
    auto saved = library->saveImage(solidImage(4, 4, gfx::Color::green()));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().code(), PhotosAccessDenied);
    std::filesystem::remove(folder);
    // Denied is not remembered: once the obstacle is gone, the status follows the folder again,
    // even though the folder does not exist yet.
    EXPECT_EQ(library->authorizationStatus(), PhotoAuthorizationStatus::Authorized);
}

TEST_F(PhotoLibraryTest, QueuedSaveReportsOnTheLibraryQueueAndAlbumSaveOnMain)
{
    std::promise<bool> onMain;
    library->performSaveImageData(solidImage(4, 4, gfx::Color::black()).pngData(),
        [&](base::Result<PhotoAsset> result) { onMain.set_value(result.ok() && base::RunLoop::isMainThread()); });
    // The main loop is run before waiting. A callback queued there by mistake would then set true
    // and fail the check, where get() on its own would block for good.
    base::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(onMain.get_future().get());

    // The outer optional tells whether the callback ran, the inner one whether it brought an
    // error. Success is therefore an outer value holding an empty inner one.
    std::optional<std::optional<base::Error>> reported;
    library->writeImageToSavedPhotosAlbum(solidImage(4, 4, gfx::Color::white()), [&](auto error) {
        EXPECT_TRUE(base::RunLoop::isMainThread());
        reported = error;
    });
    base::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(reported);
    EXPECT_FALSE(*reported);
    // Both ways of saving must have stored their picture, which also shows that the queued save
    // above succeeded.
    EXPECT_EQ(library->fetchAssets().size(), 2u);
}

TEST(PhotoLibraryShared, LivesInTheOrnivelFolderOfThePictures)
{
    EXPECT_EQ(PhotoLibrary::shared().folder(), testsupport::homeDirectory() / "Pictures" / "Ornivel");
}

// One row of the access table: the status forced at the start, the status expected after a
// request, and whether a save then succeeds.
struct AccessCase {
    PhotoAuthorizationStatus before;
    PhotoAuthorizationStatus answered; // by a request, with a writable folder
    bool saves;
};

class PhotoAccessStates : public PhotoLibraryTest, public ::testing::WithParamInterface<AccessCase> { };

TEST_P(PhotoAccessStates, ARequestDecidesOnlyANotDeterminedLibrary)
{
    library->setAuthorizationStatusOverride(GetParam().before);
    EXPECT_EQ(library->authorizationStatus(), GetParam().before);
    std::promise<PhotoAuthorizationStatus> answer;
    // The answer goes through a promise because it may arrive on another thread; get() below waits
    // for it.
    library->requestAuthorization([&](PhotoAuthorizationStatus status) { answer.set_value(status); });
    EXPECT_EQ(answer.get_future().get(), GetParam().answered);
    EXPECT_EQ(library->authorizationStatus(), GetParam().answered);
    EXPECT_EQ(library->saveImage(solidImage(4, 4, gfx::Color::green())).ok(), GetParam().saves);
}

// Only the undetermined row expects a change, to authorized, since the test folder can be written.
// A restricted or denied library must keep its status and go on refusing saves.
INSTANTIATE_TEST_SUITE_P(States, PhotoAccessStates,
    ::testing::Values(AccessCase { PhotoAuthorizationStatus::NotDetermined, PhotoAuthorizationStatus::Authorized, true },
        AccessCase { PhotoAuthorizationStatus::Restricted, PhotoAuthorizationStatus::Restricted, false },
        AccessCase { PhotoAuthorizationStatus::Denied, PhotoAuthorizationStatus::Denied, false }));

TEST_F(PhotoLibraryTest, SavingToANotDeterminedLibraryDecidesItByTheFolder)
{
    library->setAuthorizationStatusOverride(PhotoAuthorizationStatus::NotDetermined);
    // No request is made first: the save itself settles the open status, and as the folder is
    // writable it goes through.
    EXPECT_TRUE(library->saveImage(solidImage(4, 4, gfx::Color::green())));
    EXPECT_EQ(library->authorizationStatus(), PhotoAuthorizationStatus::Authorized);
}

// Access once granted stays granted; the folder, made when it was asked for,
// may have gone since (or was never made when access came from elsewhere).
TEST_F(PhotoLibraryTest, ASaveWithAccessGrantedMakesTheFolderItNeeds)
{
    library->setAuthorizationStatusOverride(PhotoAuthorizationStatus::Authorized);
    // Removed after access is granted, so the save cannot rely on a folder made earlier.
    std::filesystem::remove_all(folder);
    auto saved = library->saveImageData(solidImage(4, 4, gfx::Color::green()).pngData());
    ASSERT_TRUE(saved) << saved.error().localizedDescription();
    EXPECT_EQ(library->fetchAssets().size(), 1u);
}
