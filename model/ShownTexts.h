#pragma once

#include "CellText.h"
#include "Language.h"
#include "RadioImage.h"
#include "SettingsMapping.h"

// std
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

// What the window shows around the values, in one table: the grid's column captions and, for
// each settings combo, its label, its entries and its name in the layout. The grid, the combos,
// the CSV file, the printed card and the command line's text all take their words from here;
// the layout ("Skin.xml") shows the same, which a test holds it to. The texts are the Russian
// sources: what is shown goes through Tr, what is read back is taken in either language.

inline constexpr std::array<std::string_view, kColumnCount> kColumnCaptions = {
    QT_TRANSLATE_NOOP("Texts", "№ канала"),        QT_TRANSLATE_NOOP("Texts", "Частота RX"),
    QT_TRANSLATE_NOOP("Texts", "Частота TX"),      QT_TRANSLATE_NOOP("Texts", "Код QT/DQT (RX)"),
    QT_TRANSLATE_NOOP("Texts", "Код QT/DQT (TX)"), QT_TRANSLATE_NOOP("Texts", "Мощность TX"),
    QT_TRANSLATE_NOOP("Texts", "Модуляция W/N"),   QT_TRANSLATE_NOOP("Texts", "Сканирование")};

// A settings combo as the window shows it.
struct SettingTexts
{
    std::size_t offset;                    // its settings byte (see SettingsRecord)
    const char* comboName;                 // the layout's name of the combo ("cboTOT", ...)
    std::string_view label;                // the label before it in its row
    std::vector<std::string_view> entries; // index 0 first
};

// Top to bottom in the window's settings column, below the port.
[[nodiscard]] const std::array<SettingTexts, 7>& SettingsTexts();

// The texts of a field's combo, and the field a combo shows.
[[nodiscard]] const SettingTexts& TextsOf(const SettingsField& field);
[[nodiscard]] const SettingsField& FieldOf(const SettingTexts& texts);

// A setting as the window's settings column shows it: the label and the selected entry.
struct ShownSetting
{
    std::string_view label;
    std::string_view value;
    std::size_t offset = 0; // its byte in the settings record
};
// The seven settings of an image, top to bottom.
[[nodiscard]] std::array<ShownSetting, 7> ShownSettings(const RadioImage& image);
