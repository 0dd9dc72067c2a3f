#include "GalleryFixture.h"

#include "tests/support/TestEnvironment.h"

namespace fs = std::filesystem;

TEST_F(GalleryFixture, ListsProjectsNewestFirstByTheirFrontLayerArchive)
{
    makeProject("older", 120);
    makeProject("newest", 5);
    makeProject("middle", 60);
    launch();
    auto home = gallery();
    ASSERT_TRUE(home);
    ASSERT_EQ(home->drawings.size(), 3u);
    EXPECT_EQ(fs::path(*home->drawings[0].imagePath).filename(), "newest");
    EXPECT_EQ(fs::path(*home->drawings[1].imagePath).filename(), "middle");
    EXPECT_EQ(fs::path(*home->drawings[2].imagePath).filename(), "older");
    EXPECT_EQ(home->carouselView->numberOfItems(0), 3);
}

TEST_F(GalleryFixture, ShowsTheCardsInTheCarousel)
{
    makeProject("blue", 30, "#3366CC");
    makeProject("plain", 20);
    makeProject("white", 10, "#FFFFFF");
    launch();
    host.advance(1.0);
    auto path = testsupport::artifactPath("gallery.png");
    ASSERT_TRUE(host.writeScreen(path));
}
