/*
 * Lists where two images differ, cell by cell and setting by setting, in the texts the user sees,
 * each item carrying the image bytes it covers. CompareImages passes every channel pair to
 * CompareChannel, then pairs the two images' ShownSettings entries by index. With
 * CompareDetail::Texts only differing texts are listed. With EveryValue a field whose text agrees
 * but whose bytes differ is also listed, showing its stored value, and each channel's bytes after
 * Scan are compared as one block.
 */
#include "ImageCompare.h"

#include "CsvReader.h"
#include "FileTexts.h"

#include "model/CellText.h"
#include "model/ShownTexts.h"
#include "model/ValueText.h"

// std
#include <algorithm>
#include <cstdio>

namespace {

// "0x" and upper-case hexadecimal zero-padded to `digits`: Hex(0x1A, 4) gives "0x001A".
std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// The record bytes behind a data column: first offset and count.
std::pair<std::size_t, std::size_t> FieldBytes(int column)
{
    using O = ChannelRecord::Offset;
    switch (column) {
    case kColRxFreq:
        return {O::RxHz, 4};
    case kColTxFreq:
        return {O::TxHz, 4};
    case kColRxCode:
        return {O::RxTone, 2};
    case kColTxCode:
        return {O::TxTone, 2};
    case kColPower:
        return {O::Power, 1};
    case kColWidth:
        return {O::Width, 1};
    case kColScan:
        return {O::Scan, 1};
    default: // the channel number: no bytes
        // With a count of zero, SameField finds such a column equal and a listed difference covers
        // no bytes.
        return {0, 0};
    }
}

bool SameField(const ChannelRecord& a, const ChannelRecord& b, int column)
{
    const auto [first, count] = FieldBytes(column);
    // Compares the same byte range of both records, offsets being within one record.
    return std::equal(&a.bytes[first], &a.bytes[first] + count, &b.bytes[first]);
}

// A cell whose text hides the stored value: the value itself, in the cell's terms.
std::string StoredValueText(const ChannelRecord& record, int column)
{
    switch (column) {
    case kColRxFreq:
        return FormatFrequencyExact(record.rxHz());
    case kColTxFreq:
        return FormatFrequencyExact(record.txHz());
    default: {
        // A code's two bytes (little-endian), or a choice's one.
        const auto [first, count] = FieldBytes(column);
        // Two bytes are read little-endian and printed as four hex digits, one byte as two, so a
        // code shows as its cell text followed by something like "(0x0012)".
        const unsigned value = count == 2 ? ReadLe16(&record.bytes[first]) : record.bytes[first];
        return CellTextFromRecord(record, column) + " (" + Hex(value, 2 * static_cast<int>(count)) +
               ")";
    }
    }
}

std::string HiddenBytesText(const ChannelRecord& record)
{
    constexpr std::size_t kFirst = ChannelRecord::Offset::Scan + 1;
    // Every byte from just after Scan to the end of the record, as one text.
    return HexBytes(record.bytes.data() + kFirst, ChannelRecord::kSize - kFirst);
}

void CompareChannel(int row, const ChannelRecord& a, const ChannelRecord& b, CompareDetail detail,
                    std::vector<ImageDifference>& out)
{
    // Identical records produce nothing, even under EveryValue.
    if (a == b)
        return;
    const std::string channel = std::string(Tr(Texts::kChannel)) + " " + std::to_string(row + 1);
    // The record's start within the image; each item adds the field's offset to it. The shown
    // channel number is row + 1.
    const std::size_t record = static_cast<std::size_t>(row) * ChannelRecord::kSize;
    for (int column = kColRxFreq; column < kColumnCount; ++column) {
        const std::string where = channel + ", " + Quote(Tr(kColumnCaptions[column]));
        const auto [first, count] = FieldBytes(column);
        std::string left = CellTextFromRecord(a, column);
        std::string right = CellTextFromRecord(b, column);
        // A differing text is listed in either detail mode; the stored values are compared only
        // when the texts agree.
        if (left != right)
            out.push_back({where, std::move(left), std::move(right), record + first, count});
        else if (detail == CompareDetail::EveryValue && !SameField(a, b, column))
            out.push_back({where, StoredValueText(a, column), StoredValueText(b, column),
                           record + first, count});
    }
    if (detail == CompareDetail::EveryValue) {
        constexpr std::size_t kFirst = ChannelRecord::Offset::Scan + 1;
        const std::string left = HiddenBytesText(a);
        const std::string right = HiddenBytesText(b);
        if (left != right)
            out.push_back({channel + ", " + std::string(Tr(Texts::kHiddenBytes)), left, right,
                           record + kFirst, ChannelRecord::kSize - kFirst});
    }
}

} // namespace

std::vector<ImageDifference> CompareImages(const RadioImage& ours, const RadioImage& radio,
                                           CompareDetail detail)
{
    std::vector<ImageDifference> out;
    for (int row = 0; row < kChannelCount; ++row)
        CompareChannel(row, ours.channels[row], radio.channels[row], detail, out);
    const auto left = ShownSettings(ours);
    const auto right = ShownSettings(radio);
    // Both lists are walked by the left one's length and paired by index, and both images' raw
    // bytes are read at the left entry's offset.
    for (std::size_t i = 0; i < left.size(); ++i) {
        const std::string where = std::string(Tr(Texts::kSetting)) + " " + Quote(left[i].label);
        const std::uint8_t a = ours.settings.bytes[left[i].offset];
        const std::uint8_t b = radio.settings.bytes[left[i].offset];
        // A setting's offset is within the settings block; kSettingsOffset turns it into an image
        // offset.
        const std::size_t at = RadioImage::kSettingsOffset + left[i].offset;
        if (left[i].value != right[i].value)
            out.push_back({where, std::string(left[i].value), std::string(right[i].value), at, 1});
        else if (detail == CompareDetail::EveryValue && a != b)
            out.push_back({where, std::string(left[i].value) + " (" + Hex(a, 2) + ")",
                           std::string(right[i].value) + " (" + Hex(b, 2) + ")", at, 1});
    }
    return out;
}
