/*
 * Holds the one table of the seven radio settings and converts between the bytes they occupy in a
 * settings frame and the combo selections the window shows. SelectionsFromSettings reads each
 * field's byte through SelectionFromByte, and StoreSelections writes the bytes back through
 * ByteFromSelection. Both loop in table order, so a SettingsSelections array is only meaningful
 * next to SettingsFields(). GridImage and SettingsFromFrame build the records the window saves and
 * compares.
 */
#include "SettingsMapping.h"

#include "SettingsRecord.h"

// std
#include <algorithm>

// The table is a function-local static, built once on the first call, so the returned reference
// and the string views in it stay valid for the whole run.
const std::array<SettingsField, kSettingCount>& SettingsFields()
{
    using O = SettingsRecord::Offset;
    // QT_TRANSLATE_NOOP only marks the Russian source for translation; the stored text stays
    // Russian, and Tr is applied where it is shown.
    constexpr std::string_view kOff = QT_TRANSLATE_NOOP("Texts", "Отключить");
    constexpr std::string_view kOn = QT_TRANSLATE_NOOP("Texts", "Включить");
    constexpr std::string_view kNone = QT_TRANSLATE_NOOP("Texts", "Нет");
    constexpr std::string_view kMonitor = QT_TRANSLATE_NOOP("Texts", "Монитор");
    constexpr std::string_view kPower = QT_TRANSLATE_NOOP("Texts", "Мощность H/L");
    // A setting a row: its byte, the multiplier, the preselection, its row in the window, the
    // combo, the label; its entries below.
    // clang-format off
    static const std::array<SettingsField, kSettingCount> fields{{
        {O::SquelchLevel, 1, 4, 1, "cboSQLev", QT_TRANSLATE_NOOP("Texts", "Уровень SQ"),
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {O::TimeOut, 60, 1, 0, "cboTOT", QT_TRANSLATE_NOOP("Texts", "Таймер TOT"),
         {QT_TRANSLATE_NOOP("Texts", "Отключен"), "60", "120", "180"}},
        {O::Voice, 1, 2, 6, "cboVoice", QT_TRANSLATE_NOOP("Texts", "Оповещение"),
         {kOff, QT_TRANSLATE_NOOP("Texts", "Китайский"),
          QT_TRANSLATE_NOOP("Texts", "Английский")}},
        {O::Pf1, 1, 1, 4, "cboPF1", QT_TRANSLATE_NOOP("Texts", "Кнопка PF1"),
         {kNone, kMonitor, kPower}},
        {O::Pf2, 1, 0, 5, "cboPF2", QT_TRANSLATE_NOOP("Texts", "Кнопка PF2"),
         {kNone, kMonitor, kPower}},
        {O::Scan, 1, 1, 3, "cboScan", QT_TRANSLATE_NOOP("Texts", "Сканирование"),
         {kOff, kOn}},
        {O::SavePower, 1, 1, 2, "cboSavePower", QT_TRANSLATE_NOOP("Texts", "Энергосбережение"),
         {kOff, kOn}},
    }};
    // clang-format on
    return fields;
}

// The byte divided by the multiplier, then clamped to the last entry. For the time-out, 120 gives
// 2 ("120"), 90 gives 1 ("60"), and 250 gives 4, clamped to 3 ("180"). The result is never
// negative, since the byte is unsigned.
int SelectionFromByte(const SettingsField& field, std::uint8_t value)
{
    const int index = value / field.multiplier;
    return index < field.entryCount() ? index : field.entryCount() - 1;
}

// Index -1 (no selection) and 0 both store 0. An index past the last entry is clamped, so the
// largest byte written is 3 x 60 = 180 for the time-out.
std::uint8_t ByteFromSelection(const SettingsField& field, int index)
{
    if (index < 1)
        return 0;
    if (index >= field.entryCount())
        index = field.entryCount() - 1;
    return static_cast<std::uint8_t>(index * field.multiplier);
}

// `frame` must reach the largest offset in the table; selections[i] belongs to
// SettingsFields()[i].
SettingsSelections SelectionsFromSettings(const std::uint8_t* frame)
{
    const auto& fields = SettingsFields();
    SettingsSelections selections{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        selections[i] = SelectionFromByte(fields[i], frame[fields[i].offset]);
    return selections;
}

// Only the seven offsets are written; a selection of -1 stores 0.
void StoreSelections(const SettingsSelections& selections, std::uint8_t* frame)
{
    const auto& fields = SettingsFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        frame[fields[i].offset] = ByteFromSelection(fields[i], selections[i]);
}

// With the table above this gives squelch 4, time-out 1 ("60"), voice 2, PF1 1, PF2 0, scan 1 and
// saving 1.
SettingsSelections DefaultSelections()
{
    const auto& fields = SettingsFields();
    SettingsSelections selections{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        selections[i] = fields[i].defaultIndex;
    return selections;
}

// The settings record starts as a default-constructed image has it; only the selections' bytes are
// then written into it.
RadioImage GridImage(const std::array<ChannelRecord, kChannelCount>& rows,
                     const SettingsSelections& selections)
{
    RadioImage image;
    image.channels = rows;
    StoreSelections(selections, image.settings.bytes.data());
    return image;
}

SettingsRecord SettingsFromFrame(const std::uint8_t* frame)
{
    SettingsRecord settings;
    // Bytes 0 to 3 are not copied and keep the fresh record's values; the remaining kSize - 4
    // bytes are taken from the frame as they are.
    std::copy_n(frame + 4, SettingsRecord::kSize - 4, settings.bytes.begin() + 4);
    return settings;
}
