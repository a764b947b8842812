/*
 * Writes the radio image as CSV and reads it back. The layout is a caption row, one row per
 * channel, a blank line, then a setting/value table. ImportCsv decodes and splits the bytes and
 * takes the first non-blank row as the header. A header matching the own captions in either
 * language goes to the own reader; other headers may go to the generic one. The own reader applies
 * the channel rows, then the settings rows, onto a copy of the base image and collects every
 * problem with its line. Any problem discards the image, so an import applies fully or not at all.
 */
#include "CsvFile.h"

#include "CsvReader.h"
#include "FileTexts.h"
#include "GenericCsv.h"

#include "model/CellText.h"
#include "model/DecimalSeparator.h"
#include "model/SettingsMapping.h"
#include "model/SettingsRecord.h"
#include "model/ShownTexts.h"
#include "model/ValueText.h"

// std
#include <algorithm>
#include <array>
#include <charconv>

namespace {

// The titles above the settings rows; the first is the comparison's "Настройка" too.
constexpr std::string_view kSettingTitle = Texts::kSetting;
// QT_TRANSLATE_NOOP only marks the text; Tr translates it where it is used.
constexpr std::string_view kValueTitle = QT_TRANSLATE_NOOP("Texts", "Значение");

char FieldSeparator(CsvStyle style)
{
    return style == CsvStyle::Semicolon ? ';' : ',';
}

// Separator and decimal mark are paired so they never clash: semicolon files use a comma mark, and
// comma files use a dot.
char DecimalMark(char separator)
{
    return separator == ';' ? ',' : '.';
}

std::string Quoted(std::string_view field, char separator)
{
    // A field is quoted when it holds the separator, a quote, CR or LF, or when it starts or ends
    // with a space. Inner quotes are doubled, so a"b becomes "a""b". An empty field stays bare.
    const bool plain =
        field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos &&
        (field.empty() || (field.front() != ' ' && field.back() != ' '));
    if (plain)
        return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + '"';
}

void AppendRow(std::string& out, const std::vector<std::string>& fields, char separator)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        out += Quoted(fields[i], separator);
    }
    out += "\r\n";
}

// A model number text with the file's decimal mark in place of the held separator.
std::string WithMark(std::string text, char mark)
{
    const std::string held = DecimalSeparator();
    // Every occurrence of the held separator, which may be several bytes, becomes the
    // one-character mark. The search resumes after the single inserted character, e.g. held ","
    // with mark '.' turns "145,500" into "145.500".
    for (std::size_t at = text.find(held); at != std::string::npos; at = text.find(held, at + 1))
        text.replace(at, held.size(), 1, mark);
    return text;
}

// A code cell in the model's form: "Нет" (in the current language), a tone with the held separator,
// or digits and N or I.
std::optional<std::string> CodeText(const std::string& text, char mark)
{
    // The no-tone text is tried first, then a tone number that HeldNumberText accepts with the
    // file's mark, in the form it returns.
    if (text == Tr(kNoToneText))
        return text;
    if (std::optional<std::string> tone = HeldNumberText(text, mark))
        return tone;
    // Otherwise a DCS code needs at least one character before a final N or I, and that part must
    // pass HeldNumberText with no mark. "023N" is then kept unchanged.
    const bool dcs = text.size() >= 2 && (text.back() == 'N' || text.back() == 'I') &&
                     // With no decimal mark to accept, digits only.
                     HeldNumberText(std::string_view(text).substr(0, text.size() - 1), '\0');
    return dcs ? std::optional<std::string>(text) : std::nullopt;
}

// A cell as the file holds it: the grid's text, numbers with the file's decimal mark, and
// frequencies with a sixth decimal where the hertz need it, so that every value comes back.
std::string FileCellText(const ChannelRecord& record, int column, char mark)
{
    std::string text = column == kColRxFreq   ? FormatFrequencyExact(record.rxHz())
                       : column == kColTxFreq ? FormatFrequencyExact(record.txHz())
                                              : CellTextFromRecord(record, column);
    // Only columns up to kColTxCode hold numbers and get the file's mark; later columns keep their
    // text as it is.
    return column <= kColTxCode ? WithMark(std::move(text), mark) : text;
}

// One channel row onto its record. An empty cell keeps its field, as an empty grid cell does,
// and so does a cell that shows what the record already shows.
void ApplyChannelRow(ChannelRecord& record, const CsvRow& row, char mark, CsvProblems& problems)
{
    for (int column = kColRxFreq; column <= kColScan; ++column) {
        // A file written in the other language shows its texts as the grid does here.
        const std::string text = InCurrentLanguage(column, row.field(column));
        // The grid's five decimals count as shown too: files written before the sixth decimal
        // leave such a frequency as it is.
        if (text.empty() || text == FileCellText(record, column, mark) ||
            text == WithMark(CellTextFromRecord(record, column), mark))
            continue;
        const std::string where = Quote(Tr(kColumnCaptions[column]));
        if (column == kColRxFreq || column == kColTxFreq) {
            const std::optional<std::uint32_t> hz = ExactHertz(text, mark);
            // A frequency ExactHertz cannot read is reported and leaves the record's field
            // untouched.
            if (!hz)
                problems.add(row.line,
                             QT_TRANSLATE_NOOP("Texts", "неверная частота %1 в столбце %2"),
                             {Quote(text), where});
            else
                column == kColRxFreq ? record.setRxHz(*hz) : record.setTxHz(*hz);
        } else if (column == kColRxCode || column == kColTxCode) {
            const std::optional<std::string> code = CodeText(text, mark);
            if (!code || !ApplyShownText(record, column, *code))
                problems.add(row.line,
                             QT_TRANSLATE_NOOP("Texts", "неизвестный код QT/DQT %1 в столбце %2"),
                             {Quote(text), where});
        } else {
            // Choice columns start at kColPower. The text must be one of that column's two
            // translated choices and must also be accepted by ApplyShownText.
            const auto& choices = kChoiceTexts[column - kColPower];
            if ((text != Tr(choices[0]) && text != Tr(choices[1])) ||
                !ApplyShownText(record, column, text))
                problems.add(row.line,
                             QT_TRANSLATE_NOOP("Texts", "неизвестное значение %1 в столбце %2"),
                             {Quote(text), where});
        }
    }
}

// The channel rows from row `i` up to the settings' title onto the image, each channel exactly
// once; the title's index, or the table's end (told) when there is none.
std::size_t ReadChannelRows(const CsvTable& table, std::size_t i, RadioImage& image,
                            CsvProblems& problems)
{
    const char mark = DecimalMark(table.separator);
    // Holds the line of each channel's first row and relies on row lines never being 0.
    std::array<int, kChannelCount> channelLine{}; // 0 until the channel's row is seen
    // Stops at the settings title in either language, or at the table's end.
    for (; i < table.rows.size() && !IsEitherLanguage(table.rows[i].field(0), kSettingTitle); ++i) {
        const CsvRow& row = table.rows[i];
        // Blank rows are skipped silently. Rows with too few fields are reported by HasFields and
        // skipped.
        if (row.blank() || !HasFields(row, kColumnCount, problems))
            continue;
        const std::optional<int> number = WholeNumber(row.field(0));
        if (!number || *number < 1 || *number > kChannelCount) {
            problems.add(row.line, QT_TRANSLATE_NOOP("Texts", "неверный номер канала %1"),
                         {Quote(row.field(0))});
            continue;
        }
        // A repeated channel is reported with the line of its first row, and only that first row
        // is applied.
        int& seen = channelLine[*number - 1];
        if (seen != 0) {
            problems.add(row.line, QT_TRANSLATE_NOOP("Texts", "канал %1 уже был в строке %2"),
                         {std::to_string(*number), std::to_string(seen)});
            continue;
        }
        seen = row.line;
        ApplyChannelRow(image.channels[*number - 1], row, mark, problems);
    }
    // The line where missing channels are reported is the title row, else the last row, or 1 for
    // an empty table.
    const int end = i < table.rows.size() ? table.rows[i].line
                    : table.rows.empty()  ? 1
                                          : table.rows.back().line;
    for (int n = 0; n < kChannelCount; ++n) {
        if (channelLine[n] == 0)
            problems.add(end, QT_TRANSLATE_NOOP("Texts", "нет строки канала %1"),
                         {std::to_string(n + 1)});
    }
    // Returning the table's size tells the caller there is no settings table to read.
    if (i == table.rows.size())
        problems.add(end, QT_TRANSLATE_NOOP("Texts", "нет раздела настроек %1"),
                     {Quote(Tr(kSettingTitle))});
    return i;
}

// The settings' title at row `i` and the settings rows after it onto the image, each setting
// exactly once.
void ReadSettingRows(const CsvTable& table, std::size_t i, RadioImage& image, CsvProblems& problems)
{
    // The title's second field is checked only when the row has two fields; otherwise HasFields
    // has already reported it.
    if (HasFields(table.rows[i], 2, problems) &&
        !IsEitherLanguage(table.rows[i].field(1), kValueTitle))
        problems.add(table.rows[i].line, QT_TRANSLATE_NOOP("Texts", "ожидался заголовок %1"),
                     {Quote(Tr(kValueTitle))});

    const auto& texts = SettingsTexts();
    std::array<int, kSettingCount> settingLine{};
    for (++i; i < table.rows.size(); ++i) {
        const CsvRow& row = table.rows[i];
        if (row.blank() || !HasFields(row, 2, problems))
            continue;
        const std::string label = row.field(0);
        const auto text = std::find_if(texts.begin(), texts.end(), [&](const SettingsField& t) {
            return IsEitherLanguage(label, t.label);
        });
        if (text == texts.end()) {
            problems.add(row.line, QT_TRANSLATE_NOOP("Texts", "неизвестная настройка %1"),
                         {Quote(label)});
            continue;
        }
        // Duplicate settings are tracked by position in SettingsTexts, just as channels are
        // tracked by number.
        int& seen = settingLine[text - texts.begin()];
        if (seen != 0) {
            problems.add(row.line, QT_TRANSLATE_NOOP("Texts", "настройка %1 уже была в строке %2"),
                         {Quote(label), std::to_string(seen)});
            continue;
        }
        seen = row.line;
        const SettingsField& field = *text;
        const std::string value = row.field(1);
        const auto entry =
            std::find_if(field.entries.begin(), field.entries.end(),
                         [&](std::string_view source) { return IsEitherLanguage(value, source); });
        if (entry == field.entries.end()) {
            problems.add(row.line,
                         QT_TRANSLATE_NOOP("Texts", "недопустимое значение %1 настройки %2"),
                         {Quote(value), Quote(label)});
            continue;
        }
        // Only the byte at the field's offset is written, so every other settings byte keeps the
        // base image's value.
        image.settings.bytes[field.offset] =
            ByteFromSelection(field, static_cast<int>(entry - field.entries.begin()));
    }
    // The table is non-empty here because the title row exists, so back() is valid.
    for (std::size_t n = 0; n < texts.size(); ++n) {
        if (settingLine[n] == 0)
            problems.add(table.rows.back().line, QT_TRANSLATE_NOOP("Texts", "нет настройки %1"),
                         {Quote(Tr(texts[n].get().label))});
    }
}

std::optional<RadioImage> ImportOwnCsv(const CsvTable& table, std::size_t header,
                                       const RadioImage& base, CsvProblems& problems)
{
    // Starting from a copy of base means empty cells and missing rows keep the base's data.
    RadioImage image = base;
    const std::size_t settings = ReadChannelRows(table, header + 1, image, problems);
    if (settings < table.rows.size())
        ReadSettingRows(table, settings, image, problems);
    if (problems.any())
        return std::nullopt;
    return image;
}

} // namespace

CsvStyle CsvStyleForHeldSeparator()
{
    // A held comma selects semicolon-separated files with comma decimals; anything else selects
    // commas and dots.
    return DecimalSeparatorChar() == U',' ? CsvStyle::Semicolon : CsvStyle::Comma;
}

std::string ExportCsv(const RadioImage& image, CsvStyle style)
{
    const char separator = FieldSeparator(style);
    const char mark = DecimalMark(separator);
    std::string out = "\xEF\xBB\xBF";
    std::vector<std::string> captions;
    captions.reserve(kColumnCaptions.size());
    for (std::string_view caption : kColumnCaptions)
        captions.emplace_back(Tr(caption));
    AppendRow(out, captions, separator);
    // Channel rows are numbered from 1, matching what ReadChannelRows expects.
    for (int n = 0; n < kChannelCount; ++n) {
        std::vector<std::string> fields{std::to_string(n + 1)};
        for (int column = kColRxFreq; column <= kColScan; ++column)
            fields.push_back(FileCellText(image.channels[n], column, mark));
        AppendRow(out, fields, separator);
    }
    // The blank line separates the tables; the reader skips blank rows and finds the settings by
    // the title in the first field.
    out += "\r\n";
    AppendRow(out, {std::string(Tr(kSettingTitle)), std::string(Tr(kValueTitle))}, separator);
    for (const ShownSetting& setting : ShownSettings(image))
        AppendRow(out, {std::string(setting.label), std::string(setting.value)}, separator);
    return out;
}

CsvImportResult ImportCsv(std::string_view bytes, const RadioImage& base)
{
    CsvProblems problems;
    std::optional<RadioImage> image;
    if (const std::optional<std::string> text = DecodeCsvText(bytes, problems)) {
        const CsvTable table = SplitCsv(*text, problems);
        // The header is the first non-blank row. If there is none, index equals the row count and
        // is not used.
        const auto header = std::find_if(table.rows.begin(), table.rows.end(),
                                         [](const CsvRow& row) { return !row.blank(); });
        const std::size_t index = static_cast<std::size_t>(header - table.rows.begin());
        std::vector<std::string> titles;
        for (std::size_t i = 0; header != table.rows.end() && i < header->usedCount(); ++i)
            titles.push_back(header->field(i));
        // Problems from decoding or splitting take precedence over judging the header.
        if (problems.any()) {
            // The records are not reliable enough to judge the header.
        } else if (header == table.rows.end()) {
            problems.add(1, QT_TRANSLATE_NOOP("Texts", "файл пуст"));
        } else if (std::equal(titles.begin(), titles.end(), kColumnCaptions.begin(),
                              kColumnCaptions.end(),
                              [](const std::string& title, std::string_view caption) {
                                  return IsEitherLanguage(title, caption);
                              })) {
            image = ImportOwnCsv(table, index, base, problems);
        } else if (IsGenericCsvHeader(titles)) {
            image = ImportGenericCsv(table, index, titles, base, problems);
        } else {
            problems.add(
                header->line,
                QT_TRANSLATE_NOOP("Texts",
                                  "Неправильный формат файла: это не заголовок таблицы каналов"));
        }
    }
    // Any problem discards the image, including one an importer returned before a later problem
    // was added.
    if (problems.any())
        image.reset();
    return {image, problems.take()};
}

// One line per problem, "Строка N: message", each ending in a newline; empty when there are no
// problems.
std::string FormatCsvProblems(const std::vector<CsvProblem>& problems)
{
    std::string text;
    for (const CsvProblem& problem : problems)
        text += Texts::Filled(Tr(QT_TRANSLATE_NOOP("Texts", "Строка %1: %2")),
                              {std::to_string(problem.line), problem.message}) +
                "\n";
    return text;
}
