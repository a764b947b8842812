/*
 * Turns the raw bytes of a CSV file into records and values. DecodeCsvText picks UTF-8 or
 * Windows-1251 and yields UTF-8 text, SplitCsv cuts that text into rows of fields, and the helpers
 * below read numbers, cell texts and field counts out of those rows. Each step reports into one
 * CsvProblems collector that the caller passes along, with lines counted from 1. CR LF, LF and a
 * lone CR each count as one line end in both decoding and splitting.
 */
#include "CsvReader.h"

#include "FileTexts.h"

#include "model/CellText.h"
#include "model/DecimalSeparator.h"
#include "model/ToneCode.h"

// std
#include <algorithm>
#include <array>
#include <charconv>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Windows-1251 bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order. 0x98 has no character.
constexpr std::array<char16_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Length of the valid UTF-8 sequence at `at`, 0 when none starts there.
std::size_t Utf8Length(std::string_view text, std::size_t at)
{
    // Callers pass `at` below the text size; the lead byte alone decides how long the sequence
    // must be.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    // Leads 0x80..0xC1 (continuation bytes and overlong two-byte forms) and 0xF5..0xFF start no
    // sequence, so the length stays 0.
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // The bound is checked before any continuation byte is read, so a sequence cut off by the end
    // of the text is invalid rather than read past the end.
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

bool IsValidUtf8(std::string_view text)
{
    // Stops at the first invalid sequence; an empty text counts as valid.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Length(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

bool IsControl(unsigned char c)
{
    // Tab, CR and LF pass because fields and line ends use them; every other C0 byte and DEL is
    // refused in either encoding.
    return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
}

// Lines end with CR LF, LF or a lone CR; true at the character that ends one.
bool EndsLine(std::string_view text, std::size_t at)
{
    // A CR followed by LF is not itself an end; the LF is, so CR LF counts once. In "a\r\nb" this
    // is false at index 1 and true at index 2.
    return text[at] == '\n' ||
           (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'));
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

void CsvProblems::add(int line, std::string_view source,
                      std::initializer_list<std::string_view> values)
{
    // m_count counts every call, so any() stays true past the cap although only the first
    // kMaxCsvProblems messages are kept.
    if (m_count++ < kMaxCsvProblems)
        m_list.push_back({line, Texts::Filled(Tr(source), values)});
}

std::string CsvRow::field(std::size_t index) const
{
    if (index >= fields.size())
        return {};
    std::string_view text = fields[index];
    // Only spaces and tabs are trimmed, also from fields that were quoted, since the quotes are
    // already gone here.
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

bool CsvRow::blank() const
{
    return usedCount() == 0;
}

std::size_t CsvRow::usedCount() const
{
    std::size_t count = fields.size();
    // Example: fields "a", "", "  " give 1, because the trimmed "  " and the "" are both empty.
    while (count > 0 && field(count - 1).empty())
        --count;
    return count;
}

std::optional<std::string> DecodeCsvText(std::string_view bytes, CsvProblems& problems)
{
    // The mark forces UTF-8 even when the rest is invalid, so bad bytes are then reported instead
    // of being read as Windows-1251.
    const bool marked = bytes.starts_with(kBom);
    if (marked)
        bytes.remove_prefix(kBom.size());
    const bool utf8 = marked || IsValidUtf8(bytes);
    std::string text;
    // Only a capacity hint: a Windows-1251 byte above 0x7F takes at least two UTF-8 bytes.
    text.reserve(bytes.size() * (utf8 ? 1 : 2));
    int line = 1;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        std::size_t length = 1;
        // A control byte adds nothing to the text and advances one byte, so the scan goes on and
        // reports later problems too.
        if (IsControl(byte)) {
            problems.add(line, QT_TRANSLATE_NOOP("Texts", "недопустимый символ в файле"));
        } else if (utf8) {
            length = Utf8Length(bytes, at);
            if (length == 0)
                problems.add(line, QT_TRANSLATE_NOOP(
                                       "Texts", "недопустимые байты: файл не в кодировке UTF-8"));
            // An invalid byte is copied and stepped over one at a time, so each one is reported
            // and the loop never stalls.
            length = std::max<std::size_t>(length, 1);
            text.append(bytes.substr(at, length));
        } else if (byte < 0x80) {
            text += static_cast<char>(byte);
        } else {
            // Example: byte 0xC1 gives U+0411; bytes 0x80..0xBF go through the table, where a zero
            // entry means no character.
            const char32_t c = byte >= 0xC0 ? U'\u0410' + (byte - 0xC0) : kCp1251High[byte - 0x80];
            if (c == 0)
                problems.add(line, QT_TRANSLATE_NOOP("Texts", "недопустимый символ в файле"));
            text += EncodeUtf8(c);
        }
        // Checked on the original bytes at the start of this character; line ends are single ASCII
        // bytes in both encodings.
        if (EndsLine(bytes, at))
            ++line;
        at += length;
    }
    // any() also covers problems the collector held before this call, so those make the result
    // empty as well.
    if (problems.any())
        return std::nullopt;
    return text;
}

CsvTable SplitCsv(std::string_view text, CsvProblems& problems)
{
    CsvTable table;
    const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
    table.separator = firstLine.find(';') != std::string_view::npos ? ';' : ',';

    int line = 1;
    // row.line is where the record starts; `line` keeps advancing past line ends, including those
    // inside quoted fields.
    CsvRow row{line, {}};
    std::string field;
    bool inQuotes = false;
    bool afterQuote = false; // a quoted field has been closed; only a separator may follow
    bool reported = false;   // one problem per record is enough
    auto problem = [&](std::string_view source) {
        if (!reported)
            problems.add(line, source);
        reported = true;
    };
    auto endField = [&] {
        row.fields.push_back(std::move(field));
        field.clear();
        afterQuote = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            // A doubled quote inside quotes becomes one literal quote; it must be tested before
            // the closing-quote case.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
                afterQuote = true;
            } else {
                // A line end inside quotes stays in the field and only moves the counter, so later
                // problems name the right line.
                line += EndsLine(text, i) ? 1 : 0;
                field += c;
            }
        } else if (c == table.separator) {
            endField();
        } else if (c == '\r' || c == '\n') {
            // CR LF is consumed as one end; a lone CR or LF ends the record by itself.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endField();
            table.rows.push_back(std::move(row));
            row = CsvRow{++line, {}};
            reported = false;
        } else if (c == '"' && field.empty() && !afterQuote) {
            inQuotes = true;
        } else if (c == '"') {
            problem(QT_TRANSLATE_NOOP("Texts", "кавычка внутри поля без кавычек"));
        } else if (afterQuote && !IsBlank(c)) {
            problem(QT_TRANSLATE_NOOP("Texts", "текст после закрывающей кавычки"));
        } else if (!afterQuote) {
            field += c;
        }
    }
    // Reported at the line where the unclosed record starts.
    if (inQuotes)
        problems.add(row.line, QT_TRANSLATE_NOOP("Texts", "кавычка не закрыта до конца файла"));
    // A last record without a line end is kept; after a trailing line end nothing is pending, so
    // no empty row is added. afterQuote keeps a last record that is only `""`.
    if (!field.empty() || !row.fields.empty() || afterQuote) {
        endField();
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::optional<std::string> HeldNumberText(std::string_view text, char mark)
{
    std::size_t digits = 0;
    std::size_t marks = 0;
    // First pass only checks; an empty text has no digits and is refused. "433.075" with mark ','
    // fails on the '.'.
    for (char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == mark)
            ++marks;
        else
            return std::nullopt;
    }
    if (digits == 0 || marks > 1)
        return std::nullopt;
    std::string held;
    // Second pass swaps only the mark: "433,075" with a held '.' gives "433.075".
    for (char c : text) {
        if (c == mark)
            held += DecimalSeparator();
        else
            held += c;
    }
    return held;
}

std::optional<std::uint32_t> ExactHertz(std::string_view text, char mark)
{
    if (!HeldNumberText(text, mark))
        return std::nullopt;
    // Without a mark find gives npos; min turns it into the text size, so every digit is whole
    // megahertz and decimals start empty.
    const std::size_t point = std::min(text.find(mark), text.size());
    std::string decimals(point < text.size() ? text.substr(point + 1) : std::string_view());
    decimals.resize(6, '0'); // whole hertz: cut or padded to six decimals
    std::uint64_t hz = 0;
    // Example: "433,075" with ',' pads "075" to "075000", reads "433075000" and gives 433075000
    // Hz; ",5" gives 500000 Hz.
    for (char c : std::string(text.substr(0, point)) + decimals) {
        hz = hz * 10 + static_cast<std::uint64_t>(c - '0');
        // Bounds each step so a long digit string cannot overflow 64 bits; the check after the
        // loop enforces the 32-bit limit.
        if (hz > UINT32_MAX * std::uint64_t{1000000})
            return std::nullopt;
    }
    if (hz > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(hz);
}

std::string Quote(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    // from_chars takes a leading '-' but not '+' or blanks; the end-pointer test refuses trailing
    // text such as "12a", and values beyond int fail with an error code.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool HasFields(const CsvRow& row, std::size_t count, CsvProblems& problems)
{
    // Example with count 3: "a;b;c;;" has 5 fields but 3 used and passes; "a;b" has too few
    // fields; "a;b;c;d" uses 4 and fails.
    if (row.usedCount() <= count && row.fields.size() >= count)
        return true;
    problems.add(row.line, QT_TRANSLATE_NOOP("Texts", "ожидалось полей: %1, в строке: %2"),
                 {std::to_string(count), std::to_string(row.usedCount())});
    return false;
}

std::string InCurrentLanguage(int column, std::string_view text)
{
    std::vector<std::string_view> sources;
    // Only the two code columns and kColPower..kColScan have fixed texts; any other column comes
    // back unchanged.
    if (column == kColRxCode || column == kColTxCode)
        sources = {kNoToneText};
    else if (column >= kColPower && column <= kColScan)
        sources = {kChoiceTexts[column - kColPower][0], kChoiceTexts[column - kColPower][1]};
    for (std::string_view source : sources) {
        if (IsEitherLanguage(text, source))
            return std::string(Tr(source));
    }
    return std::string(text);
}

bool ApplyShownText(ChannelRecord& record, int column, std::string_view given)
{
    const std::string text = InCurrentLanguage(column, given);
    // Comparing before applying leaves alone any byte the grid already shows as this text.
    if (CellTextFromRecord(record, column) == text)
        return true;
    const std::optional<std::string> kept = ApplyCellText(record, column, text);
    // Any difference between the text ApplyCellText keeps and the one given counts as a refusal.
    if (!kept || *kept != text)
        return false;
    if (column != kColRxCode && column != kColTxCode)
        return true;
    const ToneCode code = column == kColRxCode ? record.rxTone() : record.txTone();
    // Accepted when the file itself says no tone, or when the stored code does not show as the
    // no-tone text.
    return text == Tr(kNoToneText) || FormatToneCode(code) != Tr(kNoToneText);
}
