#pragma once

#include "Language.h"
#include "RadioImage.h"

// std
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr std::size_t kSettingCount = 7;

// One setting: the settings-frame byte behind it and the combo the window shows it in. The
// entry index is the stored value, except for the time-out, which stores index x 60. The texts
// are the Russian sources: what is shown goes through Tr, what is read back is taken in either
// language; the layout ("Skin.xml") shows the same, which a test holds it to.
struct SettingsField
{
    std::size_t offset;     // from the frame's first byte (see SettingsRecord); names the setting
    int multiplier;         // 60 for the time-out, 1 otherwise
    int defaultIndex;       // the layout's preselection, what a fresh window shows
    std::size_t row;        // top to bottom in the window's settings column, below the port
    const char* comboName;  // the layout's name of the combo ("cboTOT", ...)
    std::string_view label; // the label before it in its row
    std::vector<std::string_view> entries; // index 0 first

    [[nodiscard]] int entryCount() const { return static_cast<int>(entries.size()); }
};

// The one table of the settings, in the order the window collects them: squelch level,
// time-out, voice prompt, PF1, PF2, scan, battery saving.
[[nodiscard]] const std::array<SettingsField, kSettingCount>& SettingsFields();

// The combo entry a stored byte selects: byte / multiplier, and an index past the last entry
// selects the last entry (a time-out of 90 selects "60", a squelch of 12 selects "9").
[[nodiscard]] int SelectionFromByte(const SettingsField& field, std::uint8_t value);

// The byte a selection stores: index x multiplier; no selection (-1) or the first entry give 0.
[[nodiscard]] std::uint8_t ByteFromSelection(const SettingsField& field, int index);

// The seven selections, in the order of SettingsFields(); -1 is no selection.
using SettingsSelections = std::array<int, kSettingCount>;

// The selections the settings bytes of a frame or record show (`frame` indexed by the offsets).
[[nodiscard]] SettingsSelections SelectionsFromSettings(const std::uint8_t* frame);
// A settings frame's bytes as a ".kt" file holds them: all 28, the header zeroed.
[[nodiscard]] SettingsRecord SettingsFromFrame(const std::uint8_t* frame);
// Stores the bytes of the selections at their offsets; the other bytes stay as they are.
void StoreSelections(const SettingsSelections& selections, std::uint8_t* frame);
// The selections of a fresh window: each combo's preselection.
[[nodiscard]] SettingsSelections DefaultSelections();

// What the window saves and writes for rows and selections: the records as they are, and a
// settings record that is zero but for the bytes of the selections.
[[nodiscard]] RadioImage GridImage(const std::array<ChannelRecord, kChannelCount>& rows,
                                   const SettingsSelections& selections);
// An image as the window holds it after showing it: the settings bytes go through the combos
// (a time-out of 90 becomes 60, bytes no combo shows become zero).
[[nodiscard]] inline RadioImage ShownImage(const RadioImage& image)
{
    return GridImage(image.channels, SelectionsFromSettings(image.settings.bytes.data()));
}
