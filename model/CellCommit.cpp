/*
 * Decides which cells change when a text is committed into one grid cell, as column-and-text
 * pairs, or nullopt when nothing may change. Frequencies are rewritten with five decimals, and a
 * frequency typed into an unused row fills the whole row with defaults.
 */
#include "model/CellCommit.h"

#include "model/CellText.h"
#include "model/Language.h"
#include "model/ValueText.h"

namespace {

// F(T): the leading number of a typed frequency, written with five decimals.
std::string MegahertzText(std::string_view typed)
{
    return FormatMegahertz(LeadingNumber(typed));
}

} // namespace

// The code and choice columns get their defaults; the frequency columns and any other column get
// an empty text.
std::string NewChannelText(int column)
{
    switch (column) {
    case kColRxCode:
    case kColTxCode:
        return std::string(Tr(kNoToneText));
    case kColPower:
        return std::string(Tr(kPowerHigh));
    case kColWidth:
        return std::string(Tr(kWidthWide));
    case kColScan:
        return std::string(Tr(kScanYes));
    default:
        return {};
    }
}

std::optional<std::vector<CellAssignment>> CommitCellTexts(bool inUse, int column,
                                                           std::string_view text)
{
    std::vector<CellAssignment> texts;
    if (column == kColRxFreq) {
        if (text.empty()) {
            // In a row in use, clearing the receive frequency empties columns 1 through 7; in an
            // unused row only column 1.
            const int last = inUse ? kColScan : kColRxFreq;
            for (int c = kColRxFreq; c <= last; ++c)
                texts.push_back({c, {}});
        } else if (inUse) {
            texts.push_back({kColRxFreq, MegahertzText(text)});
        } else {
            const std::string frequency = MegahertzText(text);
            // A frequency the record cannot hold must not half-fill a new channel.
            if (!ParseFrequency(frequency))
                return std::nullopt;
            texts.push_back({kColRxFreq, frequency});
            texts.push_back({kColTxFreq, frequency});
            for (int c = kColRxCode; c <= kColScan; ++c)
                texts.push_back({c, NewChannelText(c)});
        }
    } else if (!inUse) {
        // Every column but the receive frequency is locked while the row is unused.
        return std::nullopt;
    } else if (column == kColTxFreq) {
        texts.push_back({kColTxFreq, MegahertzText(text)});
    } else if (column >= kColRxCode && column <= kColScan) {
        // An emptied code or choice cell goes back to its default; an in-use row's other columns
        // give an empty list rather than nullopt.
        texts.push_back({column, text.empty() ? NewChannelText(column) : std::string(text)});
    }
    return texts;
}
