#include "ShownTexts.h"

#include "SettingsRecord.h"

// std
#include <algorithm>

const std::array<SettingTexts, 7>& SettingsTexts()
{
    using O = SettingsRecord::Offset;
    static const std::array<SettingTexts, 7> texts{{
        {O::TimeOut,
         "cboTOT",
         QT_TRANSLATE_NOOP("Texts", "Таймер TOT"),
         {QT_TRANSLATE_NOOP("Texts", "Отключен"), "60", "120", "180"}},
        {O::SquelchLevel,
         "cboSQLev",
         QT_TRANSLATE_NOOP("Texts", "Уровень SQ"),
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {O::SavePower,
         "cboSavePower",
         QT_TRANSLATE_NOOP("Texts", "Энергосбережение"),
         {QT_TRANSLATE_NOOP("Texts", "Отключить"), QT_TRANSLATE_NOOP("Texts", "Включить")}},
        {O::Scan,
         "cboScan",
         QT_TRANSLATE_NOOP("Texts", "Сканирование"),
         {QT_TRANSLATE_NOOP("Texts", "Отключить"), QT_TRANSLATE_NOOP("Texts", "Включить")}},
        {O::Pf1,
         "cboPF1",
         QT_TRANSLATE_NOOP("Texts", "Кнопка PF1"),
         {QT_TRANSLATE_NOOP("Texts", "Нет"), QT_TRANSLATE_NOOP("Texts", "Монитор"),
          QT_TRANSLATE_NOOP("Texts", "Мощность H/L")}},
        {O::Pf2,
         "cboPF2",
         QT_TRANSLATE_NOOP("Texts", "Кнопка PF2"),
         {QT_TRANSLATE_NOOP("Texts", "Нет"), QT_TRANSLATE_NOOP("Texts", "Монитор"),
          QT_TRANSLATE_NOOP("Texts", "Мощность H/L")}},
        {O::Voice,
         "cboVoice",
         QT_TRANSLATE_NOOP("Texts", "Оповещение"),
         {QT_TRANSLATE_NOOP("Texts", "Отключить"), QT_TRANSLATE_NOOP("Texts", "Китайский"),
          QT_TRANSLATE_NOOP("Texts", "Английский")}},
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
        shown[i] = {Tr(texts[i].label), Tr(texts[i].entries[static_cast<std::size_t>(index)]),
                    field.offset};
    }
    return shown;
}
