#include "ShownTexts.h"

#include "SettingsRecord.h"

// std
#include <algorithm>

const std::array<SettingTexts, 7>& SettingsTexts()
{
    using O = SettingsRecord::Offset;
    static const std::array<SettingTexts, 7> texts{{
        {O::TimeOut, "cboTOT", "Таймер TOT", {"Отключен", "60", "120", "180"}},
        {O::SquelchLevel,
         "cboSQLev",
         "Уровень SQ",
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {O::SavePower, "cboSavePower", "Энергосбережение", {"Отключить", "Включить"}},
        {O::Scan, "cboScan", "Сканирование", {"Отключить", "Включить"}},
        {O::Pf1, "cboPF1", "Кнопка PF1", {"Нет", "Монитор", "Мощность H/L"}},
        {O::Pf2, "cboPF2", "Кнопка PF2", {"Нет", "Монитор", "Мощность H/L"}},
        {O::Voice, "cboVoice", "Оповещение", {"Отключить", "Китайский", "Английский"}},
    }};
    return texts;
}

const SettingTexts& TextsOf(const SettingsField& field)
{
    const auto& texts = SettingsTexts();
    return *std::find_if(texts.begin(), texts.end(),
                         [&](const SettingTexts& t) { return t.offset == field.offset; });
}

const SettingsField& FieldOf(const SettingTexts& texts)
{
    const auto& fields = SettingsFields();
    return *std::find_if(fields.begin(), fields.end(),
                         [&](const SettingsField& f) { return f.offset == texts.offset; });
}

std::array<ShownSetting, 7> ShownSettings(const RadioImage& image)
{
    std::array<ShownSetting, 7> shown;
    const auto& texts = SettingsTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const SettingsField& field = FieldOf(texts[i]);
        const int index = SelectionFromByte(field, image.settings.bytes[field.offset]);
        shown[i] = {texts[i].label, texts[i].entries[static_cast<std::size_t>(index)],
                    field.offset};
    }
    return shown;
}
