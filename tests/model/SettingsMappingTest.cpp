/*
 * Tests the mapping between the settings combos and the bytes of the settings record. It checks
 * the fields' show order and byte offsets, how a stored byte picks a combo entry and what that
 * entry writes back, and what no selection writes. It also checks each combo's preselected entry
 * and how ShownImage rewrites a whole image. Field finds a field by its combo name, so each test
 * can name the combo it checks. SelectionFromByte and ByteFromSelection are checked as a round
 * trip, covering both the entry a combo shows and the byte it stores.
 */
#include "model/SettingsMapping.h"
#include "model/ShownTexts.h"

#include <gtest/gtest.h>

// std
#include <string>

namespace {

// Linear search of SettingsFields by comboName; an unknown name throws std::logic_error, so a
// misspelt combo fails the test instead of reading some other field.
const SettingsField& Field(const std::string& name)
{
    for (const SettingsField& field : SettingsFields()) {
        if (name == field.comboName)
            return field;
    }
    throw std::logic_error("no settings field " + name);
}

TEST(SettingsMapping, FieldsInShowOrderWithTheirBytes)
{
    const char* order[] = {"cboSQLev", "cboTOT",  "cboVoice",    "cboPF1",
                           "cboPF2",   "cboScan", "cboSavePower"};
    // cboSavePower comes last in show order although its offset, 4, is below the others' 14..19,
    // so show order is not byte order.
    const std::size_t offsets[] = {14, 15, 16, 17, 18, 19, 4};
    // Indexes SettingsFields directly, so the table must hold at least these seven entries in this
    // order.
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_STREQ(SettingsFields()[i].comboName, order[i]);
        EXPECT_EQ(SettingsFields()[i].offset, offsets[i]);
    }
}

// One parameter row: the combo, the byte stored in the record, the entry that byte should select
// and the byte that entry writes back.
struct ByteCase
{
    const char* combo;
    std::uint8_t stored;
    int selection;
    std::uint8_t written;
};

class SettingsByteTest : public ::testing::TestWithParam<ByteCase>
{};

// A stored byte selects an entry (past the last entry: the last), and the selection writes
// back the entry's canonical value.
TEST_P(SettingsByteTest, NormalisesThroughTheCombo)
{
    const ByteCase& c = GetParam();
    const SettingsField& field = Field(c.combo);
    // For cboTOT a stored 90 lies between the entries 60 and 120, so it selects entry 1 and writes
    // back 60; 250 is past the last entry, selects entry 3 and writes back 180.
    const int selection = SelectionFromByte(field, c.stored);
    EXPECT_EQ(selection, c.selection);
    EXPECT_EQ(ByteFromSelection(field, selection), c.written);
}

// cboTOT's entries write 0, 60, 120 and 180, and a byte selects the highest entry not above it (59
// gives 0). cboSQLev keeps 0..9 and clamps anything above to 9. The other rows show bytes past the
// end clamped to the last entry, e.g. cboVoice 200 gives 2 and cboPF1 3 gives 2.
INSTANTIATE_TEST_SUITE_P(
    AllCombos, SettingsByteTest,
    ::testing::Values(ByteCase{"cboTOT", 0, 0, 0}, ByteCase{"cboTOT", 59, 0, 0},
                      ByteCase{"cboTOT", 60, 1, 60}, ByteCase{"cboTOT", 90, 1, 60},
                      ByteCase{"cboTOT", 120, 2, 120}, ByteCase{"cboTOT", 179, 2, 120},
                      ByteCase{"cboTOT", 180, 3, 180}, ByteCase{"cboTOT", 250, 3, 180},
                      ByteCase{"cboSQLev", 4, 4, 4}, ByteCase{"cboSQLev", 12, 9, 9},
                      ByteCase{"cboSQLev", 255, 9, 9}, ByteCase{"cboPF1", 3, 2, 2},
                      ByteCase{"cboPF2", 1, 1, 1}, ByteCase{"cboVoice", 200, 2, 2},
                      ByteCase{"cboScan", 2, 1, 1}, ByteCase{"cboSavePower", 0, 0, 0},
                      ByteCase{"cboSavePower", 7, 1, 1}));

TEST(SettingsMapping, NoSelectionAndFirstEntryWriteZero)
{
    // For every field, no selection (-1) and the first entry both write 0, so an unset combo
    // stores the same byte as one on its first entry.
    for (const SettingsField& field : SettingsFields()) {
        EXPECT_EQ(ByteFromSelection(field, -1), 0) << field.comboName;
        EXPECT_EQ(ByteFromSelection(field, 0), 0) << field.comboName;
    }
}

TEST(SettingsMapping, DefaultsAreTheLayoutsPreselection)
{
    // Among these combos, only cboPF2 starts on entry 0.
    EXPECT_EQ(Field("cboTOT").defaultIndex, 1);
    EXPECT_EQ(Field("cboSQLev").defaultIndex, 4);
    EXPECT_EQ(Field("cboSavePower").defaultIndex, 1);
    EXPECT_EQ(Field("cboScan").defaultIndex, 1);
    EXPECT_EQ(Field("cboPF1").defaultIndex, 1);
    EXPECT_EQ(Field("cboPF2").defaultIndex, 0);
    EXPECT_EQ(Field("cboVoice").defaultIndex, 2);
}

TEST(SettingsMapping, ShownImageKeepsRecordsAndOnlyTheCombosBytes)
{
    RadioImage image;
    // Channel 3 gets distinct bytes counting up from 0xA0, so a copy that kept the channel records
    // can be told from a default one.
    for (std::size_t i = 0; i < image.channels[3].bytes.size(); ++i)
        image.channels[3].bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
    image.settings.bytes.fill(0x5A); // header and unused bytes too
    image.settings.bytes[Field("cboTOT").offset] = 90;
    image.settings.bytes[Field("cboSQLev").offset] = 12;
    const RadioImage shown = ShownImage(image);
    EXPECT_EQ(shown.channels, image.channels);
    // Bytes that no field owns must come out as 0, and each field's byte as 0x5A normalised
    // through its combo. The two bytes set explicitly normalise to 60 (90 selects entry 1) and 9
    // (12 is clamped).
    for (std::size_t offset = 0; offset < SettingsRecord::kSize; ++offset) {
        std::uint8_t expected = 0;
        for (const SettingsField& field : SettingsFields()) {
            if (field.offset == offset)
                expected = ByteFromSelection(field, SelectionFromByte(field, 0x5A));
        }
        if (offset == Field("cboTOT").offset)
            expected = 60;
        if (offset == Field("cboSQLev").offset)
            expected = 9;
        EXPECT_EQ(shown.settings.bytes[offset], expected) << "settings byte " << offset;
    }
    // ShownImage must be idempotent: normalising an image that is already shown changes nothing.
    EXPECT_EQ(ShownImage(shown), shown);
    // Default selections written into a grid image's settings bytes must read back unchanged.
    EXPECT_EQ(SelectionsFromSettings(GridImage({}, DefaultSelections()).settings.bytes.data()),
              DefaultSelections());
}

} // namespace
