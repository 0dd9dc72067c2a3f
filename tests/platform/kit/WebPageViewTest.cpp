// Tests of web navigation policy, web addresses and the desktop browser.
#include "platform/kit/DesktopBrowser.h"
#include "platform/kit/WebAddress.h"
#include "platform/kit/WebPageView.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kit;

namespace {

const std::string home = "https://ornivel.example.com/cards";

struct PolicyCase {
    const char* name;
    std::optional<std::string> url;
    NavigationType type;
    NavigationPolicy policy;
    bool opensOutside;
};

class NavigationPolicyTable : public testing::TestWithParam<PolicyCase> { };

TEST_P(NavigationPolicyTable, DecidesAsTheRulesSay)
{
    const auto& c = GetParam();
    auto decision = decideNavigation({ c.url, c.type }, home);
    EXPECT_EQ(decision.policy, c.policy);
    EXPECT_EQ(decision.openOutside.has_value(), c.opensOutside);
    if (c.opensOutside) {
        EXPECT_EQ(decision.openOutside, c.url);
    }
}

using T = NavigationType;
using P = NavigationPolicy;

INSTANTIATE_TEST_SUITE_P(Rules, NavigationPolicyTable,
    testing::Values(PolicyCase { "noAddress", std::nullopt, T::LinkActivated, P::Cancel, false },
        PolicyCase { "formToAnywhere", "https://elsewhere.org/form", T::FormSubmitted, P::Allow, false },
        PolicyCase { "reload", "https://elsewhere.org/", T::Reload, P::Allow, false },
        PolicyCase { "sameHostLink", "https://ornivel.example.com/other?x=1", T::LinkActivated, P::Allow, false },
        PolicyCase { "sameHostOtherPort", "http://ornivel.example.com:8080/", T::LinkActivated, P::Allow, false },
        PolicyCase { "dataLink", "data:text/plain,hi", T::LinkActivated, P::Allow, false },
        PolicyCase { "blobLink", "blob:https://ornivel.example.com/1234", T::LinkActivated, P::Allow, false },
        PolicyCase { "otherHost", "https://elsewhere.org/", T::LinkActivated, P::Cancel, true },
        PolicyCase { "hostCaseDiffers", "https://Ornivel.example.com/", T::LinkActivated, P::Cancel, true },
        PolicyCase { "mailLink", "mailto:hello@example.com", T::LinkActivated, P::Cancel, true },
        PolicyCase { "notAnAddress", "just text", T::LinkActivated, P::Cancel, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebAddressTest, ReadsSchemeAndHostAndRefusesBrokenText)
{
    auto a = WebAddress::parse("https://user@Host.example:443/path#top");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->scheme, "https");
    EXPECT_EQ(a->host, "Host.example");
    EXPECT_EQ(WebAddress::parse("http://[::1]:8080/")->host, "[::1]");
    EXPECT_EQ(WebAddress::parse("mailto:a@b.c")->host, "");
    EXPECT_FALSE(WebAddress::parse("no scheme here"));
    EXPECT_FALSE(WebAddress::parse("://x"));
    EXPECT_FALSE(WebAddress::parse("https://a.b/\nInjected"));
    EXPECT_FALSE(WebAddress::parse("1http://a"));
}

class DesktopBrowserTest : public testing::Test {
protected:
    void SetUp() override
    {
        DesktopBrowser::setLauncherForTesting([this](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return true;
        });
    }
    void TearDown() override { DesktopBrowser::setLauncherForTesting({}); }
    std::vector<std::vector<std::string>> launches;
};

TEST_F(DesktopBrowserTest, OpensWebAddressesAsOneArgumentOfXdgOpen)
{
    std::string tricky = "https://example.com/a b;rm -rf ~";
    EXPECT_FALSE(DesktopBrowser::open(tricky)) << "spaces are not part of an address";
    std::string address = "https://example.com/search?q=$(id)&x=`id`";
    ASSERT_TRUE(DesktopBrowser::open(address));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], (std::vector<std::string> { "xdg-open", address }));
}

TEST_F(DesktopBrowserTest, RefusesLocalFilesOptionsAndOtherSchemes)
{
    for (const char* address : { "file:///etc/passwd", "--help", "-x", "javascript:alert(1)", "ssh://host", "https:/x", "" })
        EXPECT_FALSE(DesktopBrowser::open(address)) << address;
    EXPECT_TRUE(launches.empty());
}

class RecordingNavigation : public WebNavigationDelegate {
public:
    void didFailProvisionalNavigation(WebPageView&, const base::Error& error) override { failures.push_back(error); }
    std::vector<base::Error> failures;
};

class WebPageViewTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        DesktopBrowser::setLauncherForTesting([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.at(1));
            return true;
        });
        view = WebPageView::create(gfx::Rect(0, 0, 320, 480));
        delegate = std::make_shared<RecordingNavigation>();
        view->setNavigationDelegate(delegate);
    }
    void TearDown() override
    {
        DesktopBrowser::setLauncherForTesting({});
        UiFixture::TearDown();
    }
    std::shared_ptr<WebPageView> view;
    std::shared_ptr<RecordingNavigation> delegate;
    std::vector<std::string> opened;
};

TEST_F(WebPageViewTest, LinksOffThePageHostGoToTheDesktopBrowser)
{
    view->load(home);
    EXPECT_EQ(view->url(), home);
    EXPECT_DOUBLE_EQ(view->timeout(), 60);
    view->activateLink("https://ornivel.example.com/help");
    EXPECT_EQ(view->url(), "https://ornivel.example.com/help");
    view->activateLink("https://elsewhere.org/");
    EXPECT_EQ(view->url(), "https://ornivel.example.com/help") << "the view stays where it was";
    EXPECT_EQ(opened, (std::vector<std::string> { "https://elsewhere.org/" }));
    EXPECT_TRUE(view->openInBrowser());
    EXPECT_EQ(opened.back(), "https://ornivel.example.com/help");
}

TEST_F(WebPageViewTest, AnAddressThatIsNoWebPageLoadsNothingAndIsReported)
{
    view->load("file:///etc/passwd");
    EXPECT_EQ(view->url(), "");
    ASSERT_EQ(delegate->failures.size(), 1u);
    EXPECT_EQ(delegate->failures[0].domain(), WebPageView::errorDomain);
    EXPECT_FALSE(view->openInBrowser());
    EXPECT_TRUE(opened.empty());
}

}
