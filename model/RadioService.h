#pragma once

#include "RadioImage.h"

// std
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A radio service (PMR446, LPD433, FRS, or one of the user's): the channels a plan may use and
// what the service allows on them. Services are data: small text files in the format that
// resources/services/README.md describes, parsed here; the built-in ones ship inside the
// program, the user's are found by file/ServiceFiles.h.

// What a service allows on a channel, in the radio's terms: its two power levels and two widths.
struct ServiceAllowance
{
    bool highPower = false; // false: low power only
    bool wide = false;      // false: narrow FM only
};

struct ServiceChannel
{
    int number = 0;       // the service's own channel number ("channel 8 of FRS")
    std::uint32_t hz = 0; // transmit and receive
    ServiceAllowance allowed;
};

struct RadioService
{
    std::string name;       // chosen by it, in any case ("pmr446")
    std::string country;    // where it applies, as the file says it
    std::string regulation; // the rule it comes from
    std::uint32_t rasterHz = 0;
    bool simplexOnly = true;
    ServiceAllowance allowed;             // for a frequency that is none of its channels
    std::vector<ServiceChannel> channels; // in the file's order, at least one
    std::string origin;                   // the user's file (UTF-8 path); empty when built in

    // The channel on `hz`, or nullptr.
    [[nodiscard]] const ServiceChannel* ChannelOn(std::uint32_t hz) const;
};

// What is wrong in a service file: its line (1-based; 0 for the file as a whole) and, in the
// current language, why.
struct ServiceProblem
{
    int line = 0;
    std::string text;
};

struct ServiceParse
{
    std::optional<RadioService> service; // only when the file has no problem at all
    std::vector<ServiceProblem> problems;
};

// Parses a service file's text (UTF-8, an optional byte order mark, LF or CRLF line ends). Any
// text is safe to give: a bad one gives its problems, each with its line.
[[nodiscard]] ServiceParse ParseService(std::string_view text);

// "file:line: text" (the line left out when 0), as a compiler reports.
[[nodiscard]] std::string FormatServiceProblem(std::string_view file,
                                               const ServiceProblem& problem);

// `value` / 10^decimals in decimal with the separator, without trailing zeros: (12500, 3, ".")
// -> "12.5" (a raster in kHz), (446006250, 6, ",") -> "446,00625".
[[nodiscard]] std::string DecimalText(std::uint64_t value, int decimals,
                                      std::string_view separator);

// The services that ship with the program, parsed once (PMR446, LPD433, FRS).
[[nodiscard]] const std::vector<RadioService>& BuiltinServices();

// The service called `name`, in any case of ASCII letters; nullptr when none is.
[[nodiscard]] const RadioService* FindService(std::span<const RadioService> services,
                                              std::string_view name);

// A new plan from a service: channels 1..16 take the service's first 16 channels (transmit =
// receive, no codes, the most power and width the channel allows, scanned); channels the
// service does not fill are left empty (0 Hz, no codes, low, narrow, not scanned). The settings
// and bytes 15..23 of every channel stay as `base` has them.
[[nodiscard]] RadioImage PlanFromService(const RadioService& service, const RadioImage& base);
