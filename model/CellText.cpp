/*
 * Converts between a channel record's fields and the texts the grid shows in columns 1..7, and
 * builds the defaults of a fresh grid. CellTextFromRecord renders a field; ApplyCellText parses a
 * text back into its field and returns what the cell keeps; DefaultChannelRecords runs the default
 * texts through ApplyCellText, so fresh records and fresh texts describe the same channels.
 */
#include "CellText.h"

#include "Language.h"
#include "ToneCode.h"
#include "ValueText.h"

std::string CellTextFromRecord(const ChannelRecord& record, int column)
{
    switch (column) {
    case kColRxFreq:
        return FormatFrequency(record.rxHz());
    case kColTxFreq:
        return FormatFrequency(record.txHz());
    case kColRxCode:
        return FormatToneCode(record.rxTone());
    case kColTxCode:
        return FormatToneCode(record.txTone());
    case kColPower:
        // Any nonzero field shows the first text of its pair, so a byte other than kOn still reads
        // as high, wide or yes.
        return std::string(Tr(record.power() != 0 ? kPowerHigh : kPowerLow));
    case kColWidth:
        return std::string(Tr(record.width() != 0 ? kWidthWide : kWidthNarrow));
    case kColScan:
        return std::string(Tr(record.scan() != 0 ? kScanYes : kScanNo));
    default:
        return {};
    }
}

std::optional<std::string> ApplyCellText(ChannelRecord& record, int column, std::string_view text)
{
    // An empty text leaves every field as it is, returning before any column is looked at.
    if (text.empty())
        return std::string(text);
    switch (column) {
    case kColRxFreq:
    case kColTxFreq: {
        const auto hz = ParseFrequency(text);
        if (!hz)
            return std::nullopt;
        // The conditional only picks which setter runs; its value is not used.
        column == kColRxFreq ? record.setRxHz(*hz) : record.setTxHz(*hz);
        return std::string(text);
    }
    case kColRxCode:
    case kColTxCode: {
        const ParsedTone parsed = ParseToneCode(text);
        column == kColRxCode ? record.setRxTone(parsed.code) : record.setTxTone(parsed.code);
        // The parsed code is stored even when the text is invalid, and the cell then shows that
        // stored code, so cell and record agree.
        return parsed.valid ? std::string(text) : FormatToneCode(parsed.code);
    }
    case kColPower:
        // Only the low text in either language clears the field; any other text sets kOn.
        record.setPower(IsEitherLanguage(text, kPowerLow) ? 0x00 : ChannelRecord::kOn);
        return std::string(text);
    case kColWidth:
        record.setWidth(IsEitherLanguage(text, kWidthNarrow) ? 0x00 : ChannelRecord::kOn);
        return std::string(text);
    case kColScan:
        record.setScan(IsEitherLanguage(text, kScanNo) ? 0x00 : ChannelRecord::kOn);
        return std::string(text);
    default:
        return std::string(text);
    }
}

std::array<std::array<std::string, 7>, kChannelCount> DefaultChannelTexts()
{
    const auto& table = ToneTextTable();
    std::array<std::array<std::string, 7>, kChannelCount> rows;
    double mhz = 433.075;
    for (int row = 0; row < kChannelCount; ++row) {
        // Channels 1-5 have no code; from channel 6 on, a pattern of five tones repeats.
        std::string code = table[0];
        // Row numbers start at 0, so rows 0..4 are channels 1..5; from row 5 on, row % 5 picks the
        // tone. Example: row 7 is channel 8, and 7 % 5 = 2 gives 179.9 Hz.
        if (row >= 5) {
            switch (row % 5) {
            case 0:
                code = table[10]; // 88.5 Hz
                break;
            case 1:
                code = table[21]; // 127.3 Hz
                break;
            case 2:
                code = table[35]; // 179.9 Hz
                break;
            case 3:
                code = FormatToneCode(1231); // 123.1 Hz, not one of the table's tones
                break;
            default:
                code = table[47]; // 229.1 Hz
                break;
            }
        }
        // Example: row 2 has had 0.025 added twice, 433.125, written as 433.12500.
        const std::string frequency = FormatMegahertz(mhz);
        rows[row] = {frequency,
                     frequency,
                     code,
                     code,
                     std::string(Tr(kPowerHigh)),
                     std::string(Tr(kWidthWide)),
                     std::string(Tr(kScanYes))};
        // Repeated addition, as the original defaults were made; the sum still rounds to the
        // intended five decimals.
        mhz += 0.025;
    }
    return rows;
}

std::array<ChannelRecord, kChannelCount> DefaultChannelRecords()
{
    const auto texts = DefaultChannelTexts();
    std::array<ChannelRecord, kChannelCount> records{};
    for (int row = 0; row < kChannelCount; ++row) {
        for (int column = kColRxFreq; column < kColumnCount; ++column)
            (void)ApplyCellText(records[row], column, texts[row][column - 1]);
    }
    return records;
}
