// Tests of the English strings table.
#include "platform/base/Bundle.h"
#include "platform/base/StringsTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

// The English table keys every text by itself, so a translation only has to
// add a table with the same keys; a table that fails to parse would quietly
// leave every translation unused.
TEST(LocalizableStrings, TheEnglishTableParsesAndKeysEveryTextByItself)
{
    const auto path = base::Bundle::main().pathForResource("Localizable", "strings", "en.lproj");
    ASSERT_TRUE(path);
    std::ifstream in(*path, std::ios::binary);
    const std::string text { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    const auto table = base::parseStringsTable(base::Data(text.begin(), text.end()));
    ASSERT_TRUE(table);
    ASSERT_FALSE(table->empty());
    for (const auto& entry : *table) {
        ASSERT_TRUE(entry.value.string());
        EXPECT_EQ(*entry.value.string(), entry.key);
    }
    EXPECT_EQ(base::localized("Layer Opacity: %d%%"), "Layer Opacity: %d%%");
    EXPECT_EQ(base::localized("Downloading “%@”"), "Downloading “%@”");
}
