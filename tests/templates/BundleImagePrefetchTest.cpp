// Bundle pictures decoded ahead on a worker: the next bundleImage call takes
// the very picture a direct read gives, once.
#include "platform/base/Bundle.h"
#include "platform/base/RunLoop.h"
#include "templates/BundleImage.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace ornivel;

namespace {

namespace fs = std::filesystem;

bool samePixels(const gfx::Image& first, const gfx::Image& second)
{
    if (first.pixelWidth() != second.pixelWidth() || first.pixelHeight() != second.pixelHeight())
        return false;
    for (int y = 0; y < first.pixelHeight(); ++y)
        for (int x = 0; x < first.pixelWidth(); ++x)
            if (first.pixelARGB(x, y) != second.pixelARGB(x, y))
                return false;
    return true;
}

// A resource folder of the test's own, searched first, holding a copy of the
// gallery's tall top picture under a name no other folder has.
class BundleImagePrefetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_resources = testsupport::homeDirectory() / "prefetch-resources";
        fs::create_directories(m_resources);
        auto original = base::Bundle::main().pathForResource("logoPickerTopX", "png");
        ASSERT_TRUE(original);
        fs::copy_file(*original, m_resources / "prefetch-probe.png", fs::copy_options::overwrite_existing);
        setenv("ORNIVEL_RESOURCE_DIR", m_resources.c_str(), 1);
        base::Bundle::resetMain();
    }
    void TearDown() override
    {
        unsetenv("ORNIVEL_RESOURCE_DIR");
        std::error_code ignored;
        fs::remove_all(m_resources, ignored);
        base::Bundle::resetMain();
    }

    fs::path m_resources;
};

}

TEST_F(BundleImagePrefetch, GivesThePictureADirectReadGives)
{
    auto direct = templates::bundleImage("prefetch-probe");
    ASSERT_FALSE(direct.isNull());
    templates::prefetchBundleImage("prefetch-probe");
    auto prefetched = templates::bundleImage("prefetch-probe");
    EXPECT_EQ(prefetched.size(), direct.size());
    EXPECT_EQ(prefetched.scale(), direct.scale());
    EXPECT_TRUE(samePixels(prefetched, direct));
}

TEST_F(BundleImagePrefetch, TheNextCallTakesThePrefetchedPictureOnce)
{
    templates::prefetchBundleImage("prefetch-probe");
    // Once the worker has decoded it, the file goes: only the prefetched
    // picture is left to give, and only to the next call.
    base::RunLoop::main().runUntilIdle();
    fs::remove(m_resources / "prefetch-probe.png");
    auto taken = templates::bundleImage("prefetch-probe");
    EXPECT_FALSE(taken.isNull());
    EXPECT_EQ(taken.pixelWidth(), 600);
    EXPECT_EQ(taken.pixelHeight(), 800);
    EXPECT_TRUE(templates::bundleImage("prefetch-probe").isNull());
}

TEST_F(BundleImagePrefetch, AMissingPictureIsTheNullImageAsWithoutPrefetch)
{
    templates::prefetchBundleImage("no-such-picture");
    EXPECT_TRUE(templates::bundleImage("no-such-picture").isNull());
}
