/*
 * Imports a channel plan from a CSV whose header names its columns, writing it onto a copy of a
 * base image. ImportGenericCsv checks the header's required columns and collects the data rows by
 * location number. It takes those rows in ascending location order, up to kChannelCount, and finds
 * the highest wattage among them. A RowReader then converts each row onto the next channel record.
 * GenericRow looks fields up by column name, so column order in the file does not matter. Every
 * problem goes into the shared CsvProblems, and any problem at all yields no image, never a partly
 * converted one.
 */
#include "GenericCsv.h"

#include "FileTexts.h"

#include "model/CellText.h"
#include "model/ValueText.h"

// std
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>

namespace {

// Each of these must be in the header, or the import stops before any row is read. Skip, Power,
// CrossMode and RxDtcsCode are optional and read as empty when absent.
constexpr std::array<std::string_view, 10> kRequiredColumns = {
    "Location",  "Frequency", "Duplex",   "Offset",       "Tone",
    "rToneFreq", "cToneFreq", "DtcsCode", "DtcsPolarity", "Mode"};

// The fields of one row by column name; an absent optional column reads as empty.
class GenericRow
{
public:
    // Both references are kept, so the row and the column map must outlive this object.
    GenericRow(const CsvRow& row, const std::map<std::string, std::size_t>& columns)
        : m_row(row), m_columns(columns)
    {}
    [[nodiscard]] std::string operator[](const std::string& name) const
    {
        const auto it = m_columns.find(name);
        // A name the header lacks gives an empty text, which each reader then takes as its own
        // default, for example scan on for Skip.
        return it == m_columns.end() ? std::string() : m_row.field(it->second);
    }
    [[nodiscard]] int line() const { return m_row.line; }

private:
    const CsvRow& m_row;
    const std::map<std::string, std::size_t>& m_columns;
};

std::string Lower(std::string text)
{
    // The cast to unsigned char keeps bytes above 127, such as UTF-8 text, from reaching tolower
    // as negative values; only ASCII letters change.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Watts of a power text such as "5.0W", or nothing.
std::optional<double> Watts(const std::string& text, char mark)
{
    // At least one character must precede the W, so "W" alone is no figure; "5.0W" leaves "5.0",
    // which must pass HeldNumberText with the file's decimal mark.
    if (text.size() < 2 || (text.back() != 'W' && text.back() != 'w'))
        return std::nullopt;
    const std::optional<std::string> held = HeldNumberText(text.substr(0, text.size() - 1), mark);
    return held ? std::optional<double>(LeadingNumber(*held)) : std::nullopt;
}

// Converts one row onto a channel record, reporting what it cannot express.
class RowReader
{
public:
    RowReader(const GenericRow& row, char mark, double highestWatts, CsvProblems& problems)
        : m_row(row), m_mark(mark), m_highestWatts(highestWatts), m_problems(problems)
    {}

    void apply(ChannelRecord& record)
    {
        // A bad receive frequency ends the row here, so the channel keeps the base's transmit,
        // tone, width, scan and power too.
        const std::optional<std::uint32_t> rx = ExactHertz(m_row["Frequency"], m_mark);
        if (!rx) {
            fail(QT_TRANSLATE_NOOP("Texts", "неверная частота %1"), {Quote(m_row["Frequency"])});
            return;
        }
        record.setRxHz(*rx);
        // A transmit frequency that cannot be worked out leaves the base's value and is reported,
        // but the rest of the row is still read.
        if (const std::optional<std::uint32_t> tx = transmitHertz(*rx))
            record.setTxHz(*tx);
        applyTones(record);
        applyChoice(record, kColWidth, "Mode", {{"FM", kWidthWide}, {"NFM", kWidthNarrow}});
        applyChoice(record, kColScan, "Skip", {{"", kScanYes}, {"S", kScanNo}, {"P", kScanYes}});
        applyPower(record);
    }

private:
    void fail(std::string_view source, std::initializer_list<std::string_view> values = {})
    {
        m_problems.add(m_row.line(), source, values);
    }

    std::optional<std::uint32_t> transmitHertz(std::uint32_t rx)
    {
        // Duplex is compared in lower case, so "Split" and "SPLIT" both mean split, and an empty
        // Duplex means transmit equals receive.
        const std::string duplex = Lower(m_row["Duplex"]);
        if (duplex.empty())
            return rx;
        // Offset is parsed for every non-empty duplex, so a bad offset is reported even when the
        // duplex word is also unknown.
        const std::optional<std::uint32_t> offset = ExactHertz(m_row["Offset"], m_mark);
        if (!offset) {
            fail(QT_TRANSLATE_NOOP("Texts", "неверный сдвиг %1"), {Quote(m_row["Offset"])});
            return std::nullopt;
        }
        // The sum is formed in 64 bits so that it cannot wrap: receive 145 500 000 with offset 600
        // 000 gives 146 100 000, while a sum above UINT32_MAX is refused.
        const std::uint64_t up = std::uint64_t{rx} + *offset;
        // For split, the Offset column holds the transmit frequency itself, not a difference.
        if (duplex == "split")
            return offset;
        if (duplex == "+" && up <= UINT32_MAX)
            return static_cast<std::uint32_t>(up);
        // The offset may not exceed the receive frequency, so the subtraction never wraps below
        // zero.
        if (duplex == "-" && *offset <= rx)
            return rx - *offset;
        if (duplex == "+" || duplex == "-")
            fail(QT_TRANSLATE_NOOP("Texts", "частота передачи вне допустимых пределов"));
        else
            fail(QT_TRANSLATE_NOOP("Texts", "неизвестный вид сдвига %1"), {Quote(m_row["Duplex"])});
        return std::nullopt;
    }

    // A CTCSS tone ("88.5") as the model's code text.
    std::optional<std::string> tone(const std::string& column)
    {
        std::optional<std::string> text = HeldNumberText(m_row[column], m_mark);
        if (!text)
            fail(QT_TRANSLATE_NOOP("Texts", "неверный тон %1 в столбце %2"),
                 {Quote(m_row[column]), Quote(column)});
        return text;
    }

    // A DCS code ("023") with the polarity letter at `side` of DtcsPolarity (0 transmit,
    // 1 receive) as the model's code text ("023N", or "023I" for R).
    std::optional<std::string> dcs(const std::string& column, std::size_t side)
    {
        const std::string code = m_row[column];
        const std::string polarity = m_row["DtcsPolarity"];
        // One to three octal digits, padded to three: "23" becomes "023".
        const bool digits =
            !code.empty() && code.size() <= 3 &&
            std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '7'; });
        if (!digits) {
            fail(QT_TRANSLATE_NOOP("Texts", "неверный код DCS %1 в столбце %2"),
                 {Quote(code), Quote(column)});
            return std::nullopt;
        }
        // Polarity must be exactly two letters, N or R; with "NR", side 0 gives "023N" and side 1
        // gives "023I".
        if (polarity.size() != 2 || (polarity[side] != 'N' && polarity[side] != 'R')) {
            fail(QT_TRANSLATE_NOOP("Texts", "неверная полярность DCS %1"), {Quote(polarity)});
            return std::nullopt;
        }
        return std::string(3 - code.size(), '0') + code + (polarity[side] == 'N' ? "N" : "I");
    }

    void applyTones(ChannelRecord& record)
    {
        const std::string mode = m_row["Tone"];
        // Both sides start as no tone, so an empty Tone column clears both codes. Tone sets only
        // the transmit side from rToneFreq; TSQL sets both from cToneFreq.
        std::optional<std::string> rx = kNoToneText;
        std::optional<std::string> tx = kNoToneText;
        if (mode == "Tone") {
            tx = tone("rToneFreq");
        } else if (mode == "TSQL") {
            rx = tx = tone("cToneFreq");
        } else if (mode == "DTCS") {
            tx = dcs("DtcsCode", 0);
            rx = dcs("DtcsCode", 1);
        } else if (mode == "Cross") {
            // "transmit kind->receive kind", each side "", "Tone" or "DTCS".
            const std::string cross = m_row["CrossMode"];
            const std::size_t arrow = cross.find("->");
            const std::string txKind = cross.substr(0, arrow);
            // Without an arrow the whole text becomes the transmit kind and "?" the receive kind,
            // so the mode is reported as unknown.
            const std::string rxKind = arrow == std::string::npos ? "?" : cross.substr(arrow + 2);
            const bool known = (txKind.empty() || txKind == "Tone" || txKind == "DTCS") &&
                               (rxKind.empty() || rxKind == "Tone" || rxKind == "DTCS");
            if (!known) {
                fail(QT_TRANSLATE_NOOP("Texts", "неизвестный режим Cross %1"), {Quote(cross)});
                return;
            }
            // An empty side stays no tone: "->Tone" gives no transmit code and a receive tone from
            // cToneFreq. A receive DCS reads RxDtcsCode, not DtcsCode.
            if (!txKind.empty())
                tx = txKind == "Tone" ? tone("rToneFreq") : dcs("DtcsCode", 0);
            if (!rxKind.empty())
                rx = rxKind == "Tone" ? tone("cToneFreq") : dcs("RxDtcsCode", 1);
        } else if (!mode.empty()) {
            fail(QT_TRANSLATE_NOOP("Texts", "неизвестный режим тона %1"), {Quote(mode)});
            // An unknown mode returns before any code is written, so the channel keeps the base's
            // codes.
            return;
        }
        // A side whose tone or DCS text failed to parse is nullopt and is not written; it has
        // already been reported.
        if (rx && !ApplyShownText(record, kColRxCode, *rx))
            fail(QT_TRANSLATE_NOOP("Texts", "код %1 не подходит для радиостанции"), {Quote(*rx)});
        if (tx && !ApplyShownText(record, kColTxCode, *tx))
            fail(QT_TRANSLATE_NOOP("Texts", "код %1 не подходит для радиостанции"), {Quote(*tx)});
    }

    void applyChoice(ChannelRecord& record, int column, const std::string& name,
                     const std::map<std::string, const char*>& texts)
    {
        // Values must match a key exactly, in case too.
        const auto it = texts.find(m_row[name]);
        if (it == texts.end())
            fail(QT_TRANSLATE_NOOP("Texts", "неизвестное значение %1 в столбце %2"),
                 {Quote(m_row[name]), Quote(name)});
        else
            static_cast<void>(ApplyShownText(record, column, it->second));
    }

    // "High"/"Low" and their first letters, or watts: the highest figure of the file is high.
    void applyPower(ChannelRecord& record)
    {
        const std::string text = m_row["Power"];
        const std::string lower = Lower(text);
        const std::optional<double> watts = Watts(text, m_mark);
        bool low = false;
        // A figure is checked before the words, and it is high only when it equals the file's
        // highest. With 5W and 1W rows, 1W is low; when every row says 4W, all are high. An empty
        // Power is high.
        if (watts)
            low = *watts < m_highestWatts;
        else if (lower == "low" || lower == "l")
            low = true;
        else if (!lower.empty() && lower != "high" && lower != "h") {
            fail(QT_TRANSLATE_NOOP("Texts", "неизвестная мощность %1"), {Quote(text)});
            return;
        }
        static_cast<void>(ApplyShownText(record, kColPower, low ? kPowerLow : kPowerHigh));
    }

    const GenericRow& m_row;
    char m_mark;
    // Found over all the rows being imported before any of them is converted.
    double m_highestWatts;
    // Shared by every row's reader; whether the import succeeds depends on it staying empty.
    CsvProblems& m_problems;
};

} // namespace

// Only two columns are tested here, so a header that passes can still be refused by
// ImportGenericCsv for another missing column.
bool IsGenericCsvHeader(const std::vector<std::string>& titles)
{
    return std::find(titles.begin(), titles.end(), "Location") != titles.end() &&
           std::find(titles.begin(), titles.end(), "Frequency") != titles.end();
}

std::optional<RadioImage> ImportGenericCsv(const CsvTable& table, std::size_t header,
                                           const std::vector<std::string>& titles,
                                           const RadioImage& base, CsvProblems& problems)
{
    const int headerLine = table.rows[header].line;
    std::map<std::string, std::size_t> columns;
    // emplace keeps the first index of a title that appears twice, so a repeated column's later
    // copy is never read.
    for (std::size_t i = 0; i < titles.size(); ++i)
        columns.emplace(titles[i], i);
    for (std::string_view name : kRequiredColumns) {
        if (!columns.contains(std::string(name)))
            problems.add(headerLine, QT_TRANSLATE_NOOP("Texts", "нет столбца %1"), {Quote(name)});
    }
    // Any problem recorded so far, including a missing column, stops the import before the rows
    // are looked at.
    if (problems.any())
        return std::nullopt;

    // A file separated by semicolons takes commas as decimal marks, for example "145,5"; any other
    // takes dots.
    const char mark = table.separator == ';' ? ',' : '.';
    std::map<int, const CsvRow*> byLocation;
    for (std::size_t i = header + 1; i < table.rows.size(); ++i) {
        const CsvRow& row = table.rows[i];
        // Blank rows and rows rejected by HasFields are left out of the channel list.
        if (row.blank() || !HasFields(row, titles.size(), problems))
            continue;
        const std::string location = GenericRow(row, columns)["Location"];
        const std::optional<int> number = WholeNumber(location);
        if (!number || *number < 0) {
            problems.add(row.line, QT_TRANSLATE_NOOP("Texts", "неверный номер ячейки %1"),
                         {Quote(location)});
        } else if (const auto [at, added] = byLocation.emplace(*number, &row); !added) {
            problems.add(row.line, QT_TRANSLATE_NOOP("Texts", "ячейка %1 уже была в строке %2"),
                         {location, std::to_string(at->second->line)});
        }
    }
    // This message is added only when nothing else was reported, so a file whose rows all failed
    // shows those failures instead.
    if (byLocation.empty() && !problems.any())
        problems.add(headerLine, QT_TRANSLATE_NOOP("Texts", "в файле нет ни одного канала"));

    std::vector<const CsvRow*> rows;
    // Rows are numbered by their order, not by their location: locations 3, 10 and 40 fill
    // channels 0, 1 and 2. Rows past kChannelCount are dropped without a message.
    for (const auto& [location, row] : byLocation) {
        if (rows.size() < kChannelCount)
            rows.push_back(row);
    }
    // Stays 0.0 when no row gives watts, and then every power is read from its words.
    double highestWatts = 0.0;
    for (const CsvRow* row : rows) {
        if (const std::optional<double> watts = Watts(GenericRow(*row, columns)["Power"], mark))
            highestWatts = std::max(highestWatts, *watts);
    }
    // Channels past the last row, and every field the file does not carry, keep the base's values.
    RadioImage image = base;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const GenericRow row(*rows[n], columns);
        RowReader(row, mark, highestWatts, problems).apply(image.channels[n]);
    }
    // A problem in any row discards the whole image.
    if (problems.any())
        return std::nullopt;
    return image;
}
