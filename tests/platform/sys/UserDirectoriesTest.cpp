// Tests of reading the user's pictures folder from user-dirs.dirs.
#include "platform/sys/UserDirectories.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace sys;

namespace {

// Feeds small user-dirs.dirs texts to the parser and compares the path found for the pictures key,
// where nullopt means that the line is absent or unusable.
struct DirsCase {
    const char* text;
    std::optional<std::filesystem::path> pictures;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the text in a failure,
// not the struct's raw bytes.
void PrintTo(const DirsCase& c, std::ostream* out)
{
    *out << c.text;
}

class UserDirsFile : public ::testing::TestWithParam<DirsCase> {};

}

TEST_P(UserDirsFile, PicturesLineIsReadWithHomeExpanded)
{
    EXPECT_EQ(UserDirectories::parseUserDirs(GetParam().text, "XDG_PICTURES_DIR", "/home/ada"), GetParam().pictures);
}

// A relative path is refused with or without quotes, and so is a lone opening quote.
INSTANTIATE_TEST_SUITE_P(Table, UserDirsFile,
    ::testing::Values(DirsCase { "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ada/Bilder" },
        DirsCase { "# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos" },
        DirsCase { "XDG_PICTURES_DIR=relative\n", std::nullopt },
        DirsCase { "XDG_PICTURES_DIR=\"relative/path\"\n", std::nullopt },
        DirsCase { "XDG_PICTURES_DIR=\"\n", std::nullopt },
        DirsCase { "", std::nullopt }));
