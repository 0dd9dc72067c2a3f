// Tests of documents: opening, saving and change counts.
#include "platform/base/Document.h"

#include "platform/base/FileManager.h"
#include "platform/base/RunLoop.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A document whose contents are its text.
class TextDocument final : public base::Document {
public:
    using base::Document::Document;

    // Plain public data: assigning it does not mark the document as changed, so tests that need
    // unsaved changes call updateChangeCount themselves.
    std::string text;

    // Takes the bytes as they are, with no decoding, and accepts every input, so a failed open in
    // these tests cannot come from here.
    bool loadFromContents(const base::Data& contents, const std::string&, base::Error*) override
    {
        text.assign(contents.begin(), contents.end());
        return true;
    }
    // An empty text still gives a present, empty Data. Only an absent optional would mean that
    // there is nothing to save.
    std::optional<base::Data> contentsForType(const std::string&, base::Error*) override
    {
        return base::Data(text.begin(), text.end());
    }
};

// Creates the folder but not the file. The folder is shared by the tests and nothing here empties
// it, so each test uses a name of its own.
std::filesystem::path fileNamed(const std::string& name)
{
    auto folder = testsupport::homeDirectory() / "DocumentTests";
    std::filesystem::create_directories(folder);
    return folder / name;
}

// Starts an operation, drains the main run loop and returns what the completion reported. An empty
// result means the completion never ran, so comparing with true or false checks both that it ran
// and what it said. The completion writes to a local by reference and must therefore not run after
// this returns.
std::optional<bool> runUntilCompleted(const std::function<void(base::Document::Completion)>& start)
{
    std::optional<bool> result;
    start([&](bool success) { result = success; });
    base::RunLoop::main().runUntilIdle();
    return result;
}

}

TEST(Document, OpensReadsAndCompletesOnTheMainQueue)
{
    auto url = fileNamed("open.txt");
    ASSERT_TRUE(base::FileManager::defaultManager().writeString("hello", url));
    auto document = std::make_shared<TextDocument>(url);
    EXPECT_TRUE(document->isClosed());
    std::optional<bool> result;
    document->open([&](bool success) {
        EXPECT_TRUE(base::RunLoop::isMainThread());
        result = success;
    });
    // Checks that the optional is still empty: the completion must wait for the run loop and not
    // run inside open, and even a reported failure would trip this.
    EXPECT_FALSE(result);
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(result, true);
    EXPECT_EQ(document->text, "hello");
    EXPECT_FALSE(document->isClosed());
    EXPECT_EQ(document->localizedName(), "open");
}

TEST(Document, OpeningAMissingFileFails)
{
    auto document = std::make_shared<TextDocument>(fileNamed("missing.txt"));
    // Nothing creates this file, so the failure comes from reading it.
    EXPECT_EQ(runUntilCompleted([&](auto done) { document->open(done); }), false);
    EXPECT_TRUE(document->isClosed());
}

TEST(Document, SavingWritesContentsAndClearsUnsavedChanges)
{
    auto url = fileNamed("save.txt");
    auto document = std::make_shared<TextDocument>(url);
    document->text = "written";
    document->updateChangeCount(base::Document::ChangeKind::Done);
    EXPECT_TRUE(document->hasUnsavedChanges());
    EXPECT_EQ(runUntilCompleted([&](auto done) { document->save(url, base::Document::SaveOperation::ForCreating, done); }), true);
    EXPECT_FALSE(document->hasUnsavedChanges());
    auto written = base::FileManager::defaultManager().contentsOfFile(url);
    ASSERT_TRUE(written);
    EXPECT_EQ(std::string(written.value().begin(), written.value().end()), "written");
}

TEST(Document, ChangeCountFollowsDoneUndoneAndTokens)
{
    auto document = std::make_shared<TextDocument>(fileNamed("count.txt"));
    document->updateChangeCount(base::Document::ChangeKind::Done);
    auto token = document->changeCountToken(base::Document::SaveOperation::ForOverwriting);
    document->updateChangeCount(base::Document::ChangeKind::Done);
    // The token was taken after the first change, so it settles that one alone. The second change
    // came later and still counts as unsaved until the Undone below cancels it.
    document->updateChangeCountWithToken(token, base::Document::SaveOperation::ForOverwriting);
    EXPECT_TRUE(document->hasUnsavedChanges());
    document->updateChangeCount(base::Document::ChangeKind::Undone);
    EXPECT_FALSE(document->hasUnsavedChanges());
}

TEST(Document, ADocumentWithoutContentsFailsToSaveAndWritesNothing)
{
    auto url = fileNamed("nothing.txt");
    // The base class is used without overrides, so there are no contents to write.
    auto document = std::make_shared<base::Document>(url);
    EXPECT_EQ(runUntilCompleted([&](auto done) { document->save(url, base::Document::SaveOperation::ForCreating, done); }), false);
    EXPECT_FALSE(base::FileManager::defaultManager().fileExists(url));
}

TEST(Document, ClosingSavesUnsavedChangesFirst)
{
    auto url = fileNamed("close.txt");
    auto document = std::make_shared<TextDocument>(url);
    document->text = "kept";
    document->updateChangeCount(base::Document::ChangeKind::Done);
    // No save is requested anywhere in this test, so the file found below can only come from
    // close.
    EXPECT_EQ(runUntilCompleted([&](auto done) { document->close(done); }), true);
    EXPECT_TRUE(document->isClosed());
    EXPECT_TRUE(base::FileManager::defaultManager().fileExists(url));
}

TEST(Document, TypesAndExtensions)
{
    // No file is written at this path, so the type has to follow from the extension in its name.
    auto document = std::make_shared<base::Document>(fileNamed("picture.png"));
    EXPECT_EQ(document->fileType(), "public.png");
    EXPECT_EQ(document->fileNameExtensionForType("public.jpeg", base::Document::SaveOperation::ForCreating), "jpeg");
    EXPECT_EQ(document->fileNameExtensionForType("org.example.pennix", base::Document::SaveOperation::ForCreating), "pennix");
    // A type set explicitly wins over the one the .png name suggests.
    document->setFileType("com.adobe.photoshop-image");
    EXPECT_EQ(document->fileType(), "com.adobe.photoshop-image");
}
