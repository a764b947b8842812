#include "file/ImageCompare.h"

#include "model/CellText.h"
#include "model/SettingsMapping.h"
#include "tests/support/SeparatorGuard.h"

#include <gtest/gtest.h>

namespace {

RadioImage Plan()
{
    return GridImage(DefaultChannelRecords(), DefaultSelections());
}

std::vector<std::string> Lines(const std::vector<ImageDifference>& differences)
{
    std::vector<std::string> lines;
    for (const ImageDifference& d : differences)
        lines.push_back(d.where + ": " + d.ours + " | " + d.radio);
    return lines;
}

} // namespace

// What a write sends is every channel byte and the seven settings bytes: a change of any one of
// them is a difference, in the cell it belongs to, even where the grid's text hides it.
TEST(ImageCompare, EveryValueNamesEachChangedByteOnce)
{
    SeparatorGuard guard(',');
    const RadioImage plan = Plan();
    EXPECT_TRUE(CompareImages(plan, plan, CompareDetail::EveryValue).empty());
    for (int row = 0; row < kChannelCount; ++row) {
        for (std::size_t i = 0; i < ChannelRecord::kSize; ++i) {
            RadioImage radio = plan;
            radio.channels[row].bytes[i] ^= 0x01;
            const auto differences = CompareImages(plan, radio, CompareDetail::EveryValue);
            ASSERT_EQ(differences.size(), 1u) << row << " " << i;
            EXPECT_TRUE(differences[0].where.starts_with("Канал " + std::to_string(row + 1) + ","))
                << differences[0].where;
            EXPECT_NE(differences[0].ours, differences[0].radio);
        }
    }
    for (const SettingsField& field : SettingsFields()) {
        RadioImage radio = plan;
        radio.settings.bytes[field.offset] ^= 0x01;
        const auto differences = CompareImages(plan, radio, CompareDetail::EveryValue);
        ASSERT_EQ(differences.size(), 1u) << field.offset;
        EXPECT_TRUE(differences[0].where.starts_with("Настройка «")) << differences[0].where;
    }

    RadioImage radio = plan;
    radio.channels[2].setRxHz(plan.channels[2].rxHz() + 5); // the grid shows five decimals
    radio.channels[4].setPower(0x01);                       // shown "Высокая" all the same
    radio.channels[6].setTxTone(0x2017);                    // 023N
    radio.channels[9].bytes[20] = 0xAB;
    radio.settings.bytes[SettingsRecord::Offset::TimeOut] = 90; // shown "60" like 60
    const std::vector<std::string> expected = {
        "Канал 3, «Частота RX»: 433,12500 | 433,125005",
        "Канал 5, «Мощность TX»: Высокая (0xFF) | Высокая (0x01)",
        "Канал 7, «Код QT/DQT (TX)»: 127,3 | 023N",
        "Канал 10, байты 15–23: 00 00 00 00 00 00 00 00 00 | 00 00 00 00 00 AB 00 00 00",
        "Настройка «Таймер TOT»: 60 (0x3C) | 60 (0x5A)",
    };
    EXPECT_EQ(Lines(CompareImages(plan, radio, CompareDetail::EveryValue)), expected);
    // The texts alone: only what a CSV file carries.
    EXPECT_EQ(Lines(CompareImages(plan, radio, CompareDetail::Texts)),
              std::vector<std::string>{"Канал 7, «Код QT/DQT (TX)»: 127,3 | 023N"});
}
