#pragma once

#include "CellText.h"
#include "Language.h"
#include "RadioImage.h"
#include "SettingsMapping.h"

// std
#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

// What the window shows around the values: the grid's column captions here, each settings
// combo's label, entries and layout name in SettingsMapping.h's table. The grid, the combos, the
// CSV file, the printed card and the command line's text all take their words from these; the
// layout ("Skin.xml") shows the same, which a test holds it to. The texts are the Russian
// sources: what is shown goes through Tr, what is read back is taken in either language.

inline constexpr std::array<std::string_view, kColumnCount> kColumnCaptions = {
    QT_TRANSLATE_NOOP("Texts", "№ канала"),        QT_TRANSLATE_NOOP("Texts", "Частота RX"),
    QT_TRANSLATE_NOOP("Texts", "Частота TX"),      QT_TRANSLATE_NOOP("Texts", "Код QT/DQT (RX)"),
    QT_TRANSLATE_NOOP("Texts", "Код QT/DQT (TX)"), QT_TRANSLATE_NOOP("Texts", "Мощность TX"),
    QT_TRANSLATE_NOOP("Texts", "Модуляция W/N"),   QT_TRANSLATE_NOOP("Texts", "Сканирование")};

// The settings top to bottom in the window's settings column, below the port.
[[nodiscard]] const std::vector<std::reference_wrapper<const SettingsField>>& SettingsTexts();

// A setting as the window's settings column shows it: the label and the selected entry.
struct ShownSetting
{
    std::string_view label;
    std::string_view value;
    std::size_t offset = 0; // its byte in the settings record
};
// The seven settings of an image, top to bottom.
[[nodiscard]] std::array<ShownSetting, kSettingCount> ShownSettings(const RadioImage& image);
