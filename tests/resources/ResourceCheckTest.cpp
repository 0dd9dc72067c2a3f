// Tests of the resource check: missing files, manifest lines and names in the code.
#include "tests/support/TestEnvironment.h"
#include "tools/ResourceCheck.h"

#include "platform/BuildConfig.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// The resource folder lies directly in the source root, so its parent is the root that the folder
// names of the last test hang on.
const fs::path sourceRoot = fs::path(buildconfig::kSourceResourceDir).parent_path();

std::vector<tools::ResourceEntry> programManifest()
{
    return tools::readResourceManifest(fs::path(buildconfig::kSourceResourceDir) / "manifest.txt");
}

// The parent folders come first because an ofstream does not create them and would fail without a
// word. The unnamed stream closes at the end of its statement, so the text is on disk before a
// caller reads the path.
fs::path writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path;
}

std::vector<std::string> names(const std::vector<tools::ResourceReference>& references)
{
    std::vector<std::string> result;
    for (const auto& reference : references)
        result.push_back(reference.name);
    return result;
}

}

TEST(ResourceCheck, TheBuildsResourceFolderHoldsEveryListedFile)
{
    // Comparing with an empty list, rather than asking whether the result is empty, prints the
    // missing names when the test fails.
    EXPECT_EQ(tools::missingResources(programManifest(), buildconfig::kBuildResourceDir), std::vector<std::string> {});
}

TEST(ResourceCheck, AMissingFileIsNamedAndFolderNamesWithSpacesAreKept)
{
    const fs::path folder = testsupport::homeDirectory() / "check";
    writeFile(folder / "present.png", "x");
    writeFile(folder / "Logo Preview Projects/Empty Project/Front/flat.png", "x");
    const auto manifest = writeFile(testsupport::homeDirectory() / "manifest.txt",
        "# a comment\n"
        "icon present.png 8 8\n"
        "flat Logo Preview Projects/Empty Project/Front/flat.png 1050 600\n"
        "icon absent.png 8 8\n"
        "flat Logo Preview Projects/Empty Project/Front/flatEU.png 1004 650\n");
    // The kind is the first word and the sizes are the last two; what lies between is the name,
    // spaces included. The comment line yields no entry, and the missing names keep the order of
    // the manifest.
    EXPECT_EQ(tools::missingResources(tools::readResourceManifest(manifest), folder),
        (std::vector<std::string> { "absent.png", "Logo Preview Projects/Empty Project/Front/flatEU.png" }));
}

TEST(ResourceCheck, AMalformedManifestLineIsReportedWithItsNumber)
{
    const auto manifest = writeFile(testsupport::homeDirectory() / "bad-manifest.txt", "icon a.png 8 8\nicon b.png eight 8\n");
    try {
        tools::readResourceManifest(manifest);
        FAIL() << "the malformed line was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
}

// The scan reads the literal names of lookup calls; names built at run time
// are the manifest's business.
TEST(ResourceNames, TheScanFindsLiteralLookupsAndTheNamesWithoutAFile)
{
    const fs::path code = testsupport::homeDirectory() / "code";
    writeFile(code / "screen/Screen.cpp",
        "auto a = imageNamed(\"trash.png\");\n"
        "auto b = base::Bundle::main().pathForResource(\"Shaders\", \"json\", kShaderFolder);\n"
        "auto c = base::Bundle::main().pathForResource(\"front\" + number, \"jpg\");\n"
        "auto d = relevantImageNamed(\"noSuchIcon\");\n"
        "auto e = base::Bundle::main().pathForResource(\"loading\", \"json\");\n");
    writeFile(code / "screen/notes.txt", "imageNamed(\"ignored\")");
    const auto references = tools::resourceReferences({ code });
    // A name and type given apart are joined by a dot, as in Shaders.json, while a single name
    // stays as written. The call in notes.txt is absent, as that is not a source file.
    EXPECT_EQ(names(references), (std::vector<std::string> { "trash.png", "Shaders.json", "noSuchIcon", "loading.json" }));
    ASSERT_EQ(references.size(), 4u);
    EXPECT_EQ(references[2].line, 4);

    const auto known = tools::knownResourceNames(programManifest(), buildconfig::kSourceResourceDir);
    // The other three names are looked up in the program's real manifest and resource folder, so
    // removing one of those resources breaks this test too.
    EXPECT_EQ(names(tools::unresolvedReferences(references, known)), std::vector<std::string> { "noSuchIcon" });
}

TEST(ResourceNames, EveryNameTheProgramLooksUpHasAFile)
{
    std::vector<fs::path> folders;
    // The folders are listed by hand: a new source folder is scanned only once its name is added
    // here.
    for (const char* folder : { "app", "storage", "editor", "templates", "wizard", "components", "painting", "favrel", "platform" })
        folders.push_back(sourceRoot / folder);
    const auto known = tools::knownResourceNames(programManifest(), buildconfig::kSourceResourceDir);
    // ADD_FAILURE does not end the test, so one run reports every unresolved name.
    for (const auto& reference : tools::unresolvedReferences(tools::resourceReferences(folders), known))
        ADD_FAILURE() << reference.file.string() << ":" << reference.line << ": no resource \"" << reference.name << "\"";
}
