#include "model/ShownTexts.h"

#include <gtest/gtest.h>

// std
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The layout shows what the table says, in its order: the grid's captions, then each settings
// combo (after the port's) with its label, its name, its entries and its preselected entry.
TEST(ShownTexts, LayoutShowsTheTable)
{
    std::ifstream in(std::string(VORLEND_SOURCE_DIR) + "/resources/skin/Skin.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string skin = text.str();
    ASSERT_FALSE(skin.empty());

    std::vector<std::string> captions;
    const std::regex caption("<ListHeaderItem text=\"([^\"]*)\"");
    for (std::sregex_iterator it(skin.begin(), skin.end(), caption), end; it != end; ++it)
        captions.push_back((*it)[1]);
    EXPECT_EQ(captions, std::vector<std::string>(kColumnCaptions.begin(), kColumnCaptions.end()));

    const std::regex combo(
        "<Label text=\"([^\"]*)\"[^>]*/>\\s*<Combo name=\"(cbo\\w+)\">([^]*?)</Combo>");
    const std::regex entry("<ListLabelElement text=\"([^\"]*)\"( selected=\"true\")?");
    std::size_t row = 0;
    const auto& table = SettingsTexts();
    for (std::sregex_iterator it(skin.begin(), skin.end(), combo), end; it != end; ++it, ++row) {
        ASSERT_LT(row, table.size());
        const SettingsField& texts = table[row];
        EXPECT_EQ((*it)[1].str(), texts.label);
        EXPECT_EQ((*it)[2].str(), texts.comboName);
        const std::string items = (*it)[3];
        std::vector<std::string_view> entries;
        std::vector<std::string> kept;
        int selected = -1;
        for (std::sregex_iterator e(items.begin(), items.end(), entry); e != end; ++e) {
            if ((*e)[2].matched)
                selected = static_cast<int>(kept.size());
            kept.push_back((*e)[1]);
        }
        entries.assign(kept.begin(), kept.end());
        EXPECT_EQ(entries, texts.entries) << texts.comboName;
        const SettingsField& field = texts;
        EXPECT_EQ(selected, field.defaultIndex) << texts.comboName;
        EXPECT_EQ(static_cast<int>(texts.entries.size()), field.entryCount()) << texts.comboName;
        EXPECT_EQ(field.row, row) << texts.comboName; // the table's place in the column
    }
    EXPECT_EQ(row, table.size());
}

// Every text and tooltip the layout shows has its English in the catalogue (numbers are the
// same in both).
TEST(ShownTexts, EveryLayoutTextHasItsEnglish)
{
    std::ifstream in(std::string(VORLEND_SOURCE_DIR) + "/resources/skin/Skin.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string skin = text.str();
    ASSERT_FALSE(skin.empty());

    const std::regex shown(" (?:text|tooltip)=\"([^\"]*)\"");
    const std::regex number("[0-9]*");
    int words = 0;
    for (std::sregex_iterator it(skin.begin(), skin.end(), shown), end; it != end; ++it) {
        const std::string source = (*it)[1];
        if (std::regex_match(source, number))
            continue;
        ++words;
        const std::optional<std::string_view> english = EnglishOf(source);
        ASSERT_TRUE(english.has_value()) << source;
        EXPECT_NE(*english, source) << source;
    }
    // The title, 6 tooltips, 8 labels, 8 captions, 2 buttons and 14 entries at least.
    EXPECT_GE(words, 39);
}

} // namespace
