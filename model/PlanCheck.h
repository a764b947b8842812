#pragma once

#include "CellText.h"
#include "RadioImage.h"
#include "RadioService.h"

// std
#include <optional>
#include <string>
#include <vector>

// The plan check: what in a channel plan is likely wrong, before it reaches the radio. It only
// informs; nothing it finds stops a save or a write.

enum class FindingSeverity
{
    Problem, // the plan does not do what it seems to, or breaks the service's rules
    Note,    // often meant so, worth a look
};

// Which rule a finding comes from; those from TxNotChannel on are a service's.
enum class FindingRule
{
    SameChannel,  // the channel repeats an earlier one in every value the radio uses
    SameReceive,  // it receives an earlier channel's frequency with the same code
    EmptyScanned, // an empty or erased channel (0 or 0xFFFFFFFF Hz) in the scan
    EmptyBetween, // an empty or erased channel between used ones
    RxCodeOnly,   // a receive code without a transmit code
    TxCodeOnly,   // a transmit code without a receive code
    TxNotChannel, // with a service: transmits on a frequency that is not its channel
    TxOffRaster,  // ... nor on its raster
    RxNotChannel, // with a service: receives on a frequency that is not its channel
    RxOffRaster,  // ... nor on its raster
    NotSimplex,   // with a simplex-only service: transmit differs from receive
    PowerAbove,   // with a service: high power where it allows low only
    WidthAbove,   // with a service: wide FM where it allows narrow only
};

struct PlanFinding
{
    int channel = 0;         // row index, 0..15 (channel number - 1)
    int column = kColNumber; // the cell (ChannelColumn); kColNumber: the channel as a whole
    FindingSeverity severity = FindingSeverity::Problem;
    FindingRule rule = FindingRule::SameChannel;
    std::string text;               // in plain words, in the current language
    std::string source;             // the service's name and regulation; empty: the program's rule
    std::optional<std::string> fix; // the cell text that settles it, typed into the same cell

    bool operator==(const PlanFinding&) const = default;
};

// Every finding of `image`, checked against `service` too when one is given (nullptr: none),
// by channel, then by column. The texts use the held decimal separator.
[[nodiscard]] std::vector<PlanFinding> CheckPlan(const RadioImage& image,
                                                 const RadioService* service);

// How many of `findings` have `severity`.
[[nodiscard]] int CountFindings(const std::vector<PlanFinding>& findings, FindingSeverity severity);

// Whether a channel holds no frequency: its receive frequency is 0 or 0xFFFFFFFF (erased).
[[nodiscard]] bool IsEmptyChannel(const ChannelRecord& record);
