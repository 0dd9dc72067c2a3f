// Tests of finding the desktop's programs for URL schemes.
#include "UiFixture.h"

#include "platform/ui/URLSchemeHandlers.h"
#include "tests/platform/ui/DesktopHandlerFolders.h"

#include <functional>

using namespace ui;

namespace {

using Folders = DesktopHandlerFolders;

// One row of the lookup table: a function that writes desktop files, the scheme to ask for and the
// answer expected. The test body runs install and then performs a single lookup. The name becomes
// part of the test's name, so it has to be unique and made of letters and digits.
struct RegistryCase {
    const char* name;
    // Held as a function because the rows are built before the tests run, while the files have to
    // be written inside the test.
    std::function<void()> install;
    const char* scheme;
    bool found;
};

// Not based on UiFixture, since the lookup is a free function called without a window or an
// application.
class SchemeHandlerLookup : public ::testing::TestWithParam<RegistryCase> { };

TEST_P(SchemeHandlerLookup, FindsWhatTheDesktopRegistered)
{
    // Declared before install() writes anything and alive until the lookup has answered.
    Folders folders;
    GetParam().install();
    EXPECT_EQ(desktopHasURLSchemeHandler(GetParam().scheme), GetParam().found);
}

// The id is a path below the applications folder, so "vendor/gram.desktop" puts an entry in a
// subfolder.
void userEntry(const std::string& id, const std::string& text) { Folders::write(Folders::userApplications() / id, text); }
void systemEntry(const std::string& id, const std::string& text)
{
    Folders::write(Folders::systemApplications() / id, text);
}

// The negative rows are near misses: a longer scheme sharing the prefix, an entry of type Link, or
// a name with a space that is refused although an entry lists it. The lambda at the end turns the
// row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Table, SchemeHandlerLookup,
    ::testing::Values(RegistryCase { "nothingInstalled", [] { }, "instagram", false },
        RegistryCase { "userEntryListsTheType",
            [] { userEntry("gram.desktop", Folders::entry("image/png;x-scheme-handler/instagram;")); }, "instagram", true },
        RegistryCase { "schemeCaseIgnored",
            [] { userEntry("gram.desktop", Folders::entry("X-Scheme-Handler/Instagram")); }, "INSTAGRAM", true },
        RegistryCase { "systemEntryInASubfolder",
            [] { systemEntry("vendor/gram.desktop", Folders::entry("x-scheme-handler/instagram")); }, "instagram", true },
        RegistryCase { "otherSchemeOnly",
            [] { userEntry("gram.desktop", Folders::entry("x-scheme-handler/instagramx")); }, "instagram", false },
        RegistryCase { "hiddenEntry",
            [] { userEntry("gram.desktop", Folders::entry("x-scheme-handler/instagram", "Hidden=true\n")); }, "instagram",
            false },
        RegistryCase { "userHidesTheSystemEntry",
            [] {
                // This entry alone would be found. The user's entry has the same id and takes
                // precedence, so its Hidden=true also hides the system's one.
                systemEntry("gram.desktop", Folders::entry("x-scheme-handler/instagram"));
                userEntry("gram.desktop", Folders::entry("x-scheme-handler/instagram", "Hidden=true\n"));
            },
            "instagram", false },
        RegistryCase { "notAnApplication",
            [] { userEntry("gram.desktop", "[Desktop Entry]\nType=Link\nURL=x\nMimeType=x-scheme-handler/instagram\n"); },
            "instagram", false },
        RegistryCase { "defaultInMimeappsList",
            [] {
                // The entry declares no types, so only the association list can lead to it.
                userEntry("gram.desktop", Folders::entry(""));
                // The first program named isn't installed. The lookup has to go on to the second
                // instead of giving up.
                Folders::write(Folders::userAssociations(),
                    "[Default Applications]\nx-scheme-handler/instagram=missing.desktop;gram.desktop;\n");
            },
            "instagram", true },
        RegistryCase { "defaultNamesNoInstalledEntry",
            [] {
                // This row installs no entry at all, so the association points to nothing that
                // could open the URL.
                Folders::write(Folders::userAssociations(), "[Added Associations]\nx-scheme-handler/instagram=gone.desktop\n");
            },
            "instagram", false },
        RegistryCase { "associationRemoved",
            [] {
                // The entry does declare the type, but the user's removal of that association
                // outweighs it.
                systemEntry("gram.desktop", Folders::entry("x-scheme-handler/instagram"));
                Folders::write(Folders::userAssociations(), "[Removed Associations]\nx-scheme-handler/instagram=gram.desktop;\n");
            },
            "instagram", false },
        RegistryCase { "notAScheme",
            [] { userEntry("gram.desktop", Folders::entry("x-scheme-handler/in gram;x-scheme-handler/")); }, "in gram",
            false },
        RegistryCase { "emptyScheme", [] { userEntry("gram.desktop", Folders::entry("x-scheme-handler/")); }, "", false }),
    [](const auto& info) { return std::string(info.param.name); });

class OtherAppURLs : public UiFixture { };

TEST_F(OtherAppURLs, OpenOnlyWhenTheDesktopHasAProgramForTheScheme)
{
    Folders folders;
    auto& app = Application::shared();
    std::vector<std::string> opened;
    // push_back returns nothing, so the comma operator supplies true as the opener's answer, which
    // means the URL was opened.
    app.setURLOpener([&](const std::string& url) { return opened.push_back(url), true; });
    std::vector<bool> results;
    const std::string url = "instagram://library?LocalIdentifier=IMG_00001.png";
    EXPECT_FALSE(app.canOpenURL(url));
    // With no program for the scheme the callback gets false and the opener isn't called, which is
    // why the opened list ends with one URL and not two.
    app.openURL(url, [&](bool ok) { results.push_back(ok); });

    // The entry appears between the two attempts, so an answer remembered from the first question
    // would fail here.
    Folders::write(Folders::userApplications() / "gram.desktop", Folders::entry("x-scheme-handler/instagram"));
    EXPECT_TRUE(app.canOpenURL(url));
    // No entry for https was written in this test, yet the web address can be opened.
    EXPECT_TRUE(app.canOpenURL("https://example.org"));
    app.openURL(url, [&](bool ok) { results.push_back(ok); });
    // Lets callbacks still waiting in the run loop arrive before the results are compared.
    host.runUntilIdle();
    EXPECT_EQ(opened, std::vector<std::string> { url });
    EXPECT_EQ(results, (std::vector<bool> { false, true }));
}

}
