// Tests that the progress overlay library exports only its public symbols.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The demangled names of the symbols libfavrel.so defines for the dynamic linker.
std::vector<std::string> exportedSymbols()
{
    const std::string command = std::string("nm -D --defined-only --demangle --format=just-symbols '") + FAVREL_LIBRARY_PATH + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> names;
    if (!pipe)
        return names;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe.get())) {
        std::string name(line);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
            name.pop_back();
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

bool isFavrelSymbol(const std::string& name)
{
    for (const char* prefix : { "favrel::", "vtable for favrel::", "typeinfo for favrel::", "typeinfo name for favrel::",
             "non-virtual thunk to favrel::", "virtual thunk to favrel::" })
        if (name.starts_with(prefix))
            return name.find("(anonymous namespace)") == std::string::npos;
    return false;
}

bool contains(const std::vector<std::string>& names, const std::string& prefix)
{
    for (const auto& name : names)
        if (name.starts_with(prefix))
            return true;
    return false;
}

TEST(FavrelLibrary, ExportsOnlyItsPublicSymbols)
{
    const auto names = exportedSymbols();
    ASSERT_FALSE(names.empty()) << "nm found nothing in " << FAVREL_LIBRARY_PATH;
    for (const auto& name : names)
        EXPECT_TRUE(isFavrelSymbol(name)) << name;
    // What the program reaches: the class-wide show and hide, the class's type record and table.
    EXPECT_TRUE(contains(names, "favrel::HUD::show(std::shared_ptr<ui::View> const&, bool)"));
    EXPECT_TRUE(contains(names, "favrel::HUD::hide(bool, double)"));
    EXPECT_TRUE(contains(names, "vtable for favrel::HUD"));
    EXPECT_TRUE(contains(names, "typeinfo for favrel::HUD"));
    EXPECT_TRUE(contains(names, "favrel::HUD::setMode(favrel::HUDMode)"));
    // The drawing helper behind the bar stays inside.
    EXPECT_FALSE(contains(names, "favrel::TangentArcPath"));
}

}
