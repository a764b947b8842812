/*
 * Puts the settings table in window order and turns an image's settings bytes into the translated
 * label and entry text each row of the settings column shows, top to bottom.
 */
#include "ShownTexts.h"

// std
#include <algorithm>

const std::vector<std::reference_wrapper<const SettingsField>>& SettingsTexts()
{
    // Sorted once on the first call. The rows in the table are all different, so the order is
    // fixed, and the references point into SettingsFields()'s static table.
    static const auto rows = [] {
        std::vector<std::reference_wrapper<const SettingsField>> sorted(SettingsFields().begin(),
                                                                        SettingsFields().end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const SettingsField& a, const SettingsField& b) { return a.row < b.row; });
        return sorted;
    }();
    return rows;
}

std::array<ShownSetting, kSettingCount> ShownSettings(const RadioImage& image)
{
    std::array<ShownSetting, kSettingCount> shown;
    const auto& rows = SettingsTexts();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SettingsField& field = rows[i];
        // SelectionFromByte clamps to the last entry, so any byte indexes `entries` in range.
        const int index = SelectionFromByte(field, image.settings.bytes[field.offset]);
        shown[i] = {Tr(field.label), Tr(field.entries[static_cast<std::size_t>(index)]),
                    field.offset};
    }
    return shown;
}
