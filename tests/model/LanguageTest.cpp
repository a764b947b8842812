#include "model/Language.h"
#include "model/CellText.h"
#include "model/ShownTexts.h"
#include "model/ToneCode.h"

#include <gtest/gtest.h>

// std
#include <map>
#include <string>

namespace {

// Sets a language for one test and puts Russian back, whatever the test does.
class LanguageScope
{
public:
    explicit LanguageScope(Language language) { SetLanguage(language); }
    ~LanguageScope() { SetLanguage(Language::Russian); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

Language FromLocale(const std::map<std::string, std::string>& variables)
{
    return LanguageOfLocale([&](const char* name) -> std::optional<std::string_view> {
        const auto found = variables.find(name);
        if (found == variables.end())
            return std::nullopt;
        return std::string_view(found->second);
    });
}

TEST(Language, LocaleVariablesInTheirOrder)
{
    EXPECT_EQ(FromLocale({}), Language::Russian);
    EXPECT_EQ(FromLocale({{"LANG", "C"}}), Language::Russian);
    EXPECT_EQ(FromLocale({{"LANG", "C.UTF-8"}}), Language::Russian);
    EXPECT_EQ(FromLocale({{"LANG", "en_US.UTF-8"}}), Language::English);
    EXPECT_EQ(FromLocale({{"LANG", "de_DE.UTF-8"}}), Language::Russian);
    // LC_ALL before LC_MESSAGES before LANG; an empty one does not count.
    EXPECT_EQ(FromLocale({{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_GB.UTF-8"}}), Language::Russian);
    EXPECT_EQ(FromLocale({{"LC_ALL", ""}, {"LC_MESSAGES", "en"}, {"LANG", "ru_RU"}}),
              Language::English);
    // LANGUAGE is a list: the first of ours in it wins, before everything else.
    EXPECT_EQ(FromLocale({{"LANGUAGE", "de:en_GB:ru"}, {"LANG", "ru_RU.UTF-8"}}),
              Language::English);
    EXPECT_EQ(FromLocale({{"LANGUAGE", "ru:en"}, {"LC_ALL", "en_US.UTF-8"}}), Language::Russian);
    EXPECT_EQ(FromLocale({{"LANGUAGE", "de"}, {"LANG", "en_US.UTF-8"}}), Language::English);
}

// Russian stays byte for byte; English comes from the catalogue; what is read back is taken in
// either language, whichever is current.
TEST(Language, CellsAndSettingsInBothLanguages)
{
    ChannelRecord record{};
    ASSERT_TRUE(ApplyCellText(record, kColPower, kPowerLow));
    EXPECT_EQ(CellTextFromRecord(record, kColPower), "Низкая");
    EXPECT_EQ(FormatToneCode(kNoTone), "Нет");
    {
        const LanguageScope english(Language::English);
        EXPECT_EQ(CellTextFromRecord(record, kColPower), "Low");
        EXPECT_EQ(FormatToneCode(kNoTone), "No");
        EXPECT_EQ(ToneTextTable().front(), "No");
        EXPECT_EQ(ShownSettings(RadioImage{}).back().label, "Voice prompt");
        ASSERT_TRUE(ApplyCellText(record, kColPower, "Высокая"));
        EXPECT_EQ(record.power(), ChannelRecord::kOn);
        EXPECT_EQ(ParseToneCode("Нет").code, kNoTone);
    }
    EXPECT_EQ(ToneTextTable().front(), "Нет");
    ASSERT_TRUE(ApplyCellText(record, kColPower, "Low"));
    EXPECT_EQ(record.power(), 0);
    EXPECT_TRUE(ParseToneCode("No").valid);
    EXPECT_EQ(Tr("a text the catalogue does not hold"), "a text the catalogue does not hold");
}

} // namespace
