/*
 * Reads a plain-text service definition ("key: value" lines) into a RadioService, or into a list
 * of problems with line numbers. CServiceReader splits the text into lines, handles each key as it
 * comes, and buffers channel lines. Finish then reports missing keys, repeated channels and
 * off-raster channels, sorts the problems, and fills in each channel's allowance from the
 * service-wide power and width. The service is returned only when there are no problems. The file
 * also provides lookup helpers: built-in services parsed once on first use, a case-insensitive
 * search by name, and a way to fill a radio image from a service's channels.
 */
#include "RadioService.h"

#include "BuiltinServices.h"
#include "Language.h"
#include "PlanTexts.h"
#include "ToneCode.h"

// std
#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace {

// Past this many a file is hardly a service file: the rest is left unsaid.
constexpr std::size_t kMostProblems = 10;
// Byte limits checked by IsPlainText: 40 for name, 200 for country and regulation. Since they
// count bytes, UTF-8 text holds fewer characters.
constexpr std::size_t kLongestName = 40;
constexpr std::size_t kLongestText = 200;
// Below what an erased radio holds (0xFFFFFFFF), which the check takes for an empty channel.
constexpr std::uint64_t kHighestHz = 0xFFFFFFFEu;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

char Lower(char c)
{
    // ASCII only: other bytes, including parts of UTF-8 letters, compare exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// A decimal number with a '.' and at most `decimals` decimals, times 10^decimals; nullopt for
// anything else or for a value past 2^32 (frequencies and steps are hertz in 32 bits).
std::optional<std::uint64_t> ScaledDecimal(std::string_view text, int decimals)
{
    std::uint64_t value = 0;
    int integerDigits = 0;
    // Also serves as a flag, so a second '.' falls through to the digit test and is rejected.
    int fraction = -1; // decimals seen after the point; -1 before it
    for (const char c : text) {
        if (c == '.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        if (fraction >= 0 && ++fraction > decimals)
            return std::nullopt;
        // Ten integer digits at most keeps value * 10 within 64 bits before the final 32-bit
        // check.
        if (fraction < 0 && ++integerDigits > 10)
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Rejects input with no digits at all, such as "" or ".". "5." and ".5" are accepted.
    if (integerDigits == 0 && fraction <= 0)
        return std::nullopt; // "", ".", ".": no digits
    // Pads to the full scale. For "12.5" with 3 decimals: 125 after the digits, fraction = 1, two
    // more multiplications give 12500.
    for (int i = std::max(fraction, 0); i < decimals; ++i)
        value *= 10;
    if (value > 0xFFFFFFFFu)
        return std::nullopt;
    return value;
}

std::optional<std::uint32_t> Megahertz(std::string_view text)
{
    const auto hz = ScaledDecimal(text, 6);
    // Zero and 0xFFFFFFFF are refused so that a service frequency never looks like an empty or
    // erased channel to IsEmptyChannel.
    if (!hz || *hz == 0 || *hz > kHighestHz)
        return std::nullopt;
    return static_cast<std::uint32_t>(*hz);
}

// "12.5 kHz" -> 12500.
std::optional<std::uint32_t> Raster(std::string_view text)
{
    const std::vector<std::string_view> words = Words(text);
    // The unit word is required, in any letter case. "12.5kHz" with no space is one word and is
    // rejected.
    if (words.size() != 2 || !SameLetters(words[1], "khz"))
        return std::nullopt;
    const auto hz = ScaledDecimal(words[0], 3);
    if (!hz || *hz == 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(*hz);
}

bool IsPlainText(std::string_view text, std::size_t longest)
{
    return !text.empty() && text.size() <= longest &&
           std::none_of(text.begin(), text.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               // Refuses ASCII control bytes and DEL only; bytes of 0x80 and above are allowed, so
               // UTF-8 text passes.
               return byte < 0x20 || byte == 0x7F;
           });
}

} // namespace

std::string DecimalText(std::uint64_t value, int decimals, std::string_view separator)
{
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Adding scale keeps leading zeros: 446006250 with 6 decimals gives 1006250, so "006250",
    // trimmed to "00625", giving "446.00625". With 0 decimals the fraction is empty and only the
    // whole part is returned.
    std::string fraction = std::to_string(value % scale + scale).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    const std::string whole = std::to_string(value / scale);
    return fraction.empty() ? whole : whole + std::string(separator) + fraction;
}

namespace {

// One file read line by line into a service; the problems collected on the way.
class CServiceReader
{
public:
    ServiceParse Read(std::string_view text)
    {
        // Skips a UTF-8 byte order mark so that the first key is still recognised.
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        int line = 0;
        // Using <= makes text without a trailing newline still yield its last line; empty text
        // yields one empty line, which is ignored.
        for (std::size_t at = 0; at <= text.size();) {
            const std::size_t end = text.find('\n', at);
            std::string_view content = text.substr(at, end - at);
            if (!content.empty() && content.back() == '\r')
                content.remove_suffix(1);
            ReadLine(++line, Trimmed(content));
            if (end == std::string_view::npos)
                break;
            at = end + 1;
        }
        Finish();
        ServiceParse parse;
        if (m_problems.empty()) {
            parse.service = std::move(m_service);
        } else {
            if (m_problems.size() > kMostProblems) {
                m_problems.resize(kMostProblems);
                m_problems.push_back({0, Texts::Filled(Tr(Texts::kServiceMoreProblems),
                                                       {std::to_string(kMostProblems)})});
            }
            parse.problems = std::move(m_problems);
        }
        return parse;
    }

private:
    enum Key : std::size_t
    {
        kName,
        kCountry,
        kRegulation,
        kRaster,
        kSimplex,
        kPower,
        kWidth,
        kChannel,
        kKeyCount
    };
    // Ordered like Key, so the position found in kKeys converts directly to a Key.
    static constexpr std::array<std::string_view, kKeyCount> kKeys = {
        "name", "country", "regulation", "raster", "simplex", "power", "width", "channel"};

    void Problem(int line, std::string text) { m_problems.push_back({line, std::move(text)}); }
    void Problem(int line, const char* pattern, std::initializer_list<std::string_view> values)
    {
        Problem(line, Texts::Filled(Tr(pattern), values));
    }

    void ReadLine(int line, std::string_view content)
    {
        if (content.empty() || content.front() == '#')
            return;
        const std::size_t colon = content.find(':');
        if (colon == std::string_view::npos) {
            Problem(line, Texts::kServiceNoColon, {content});
            return;
        }
        const std::string_view name = Trimmed(content.substr(0, colon));
        const std::string_view value = Trimmed(content.substr(colon + 1));
        const auto known = std::find(kKeys.begin(), kKeys.end(), name);
        if (known == kKeys.end()) {
            Problem(line, Texts::kServiceUnknownKey, {name});
            return;
        }
        const auto key = static_cast<Key>(known - kKeys.begin());
        // channel is the only key that may appear many times. A rejected value still marks its key
        // as seen, so it is not also reported as missing.
        if (key != kChannel && m_seen[key]) {
            Problem(line, Texts::kServiceRepeatedKey, {name});
            return;
        }
        m_seen[key] = true;
        switch (key) {
        case kName:
        case kCountry:
        case kRegulation: {
            const std::size_t longest = key == kName ? kLongestName : kLongestText;
            if (!IsPlainText(value, longest)) {
                Problem(line, Texts::kServiceBadText, {name, std::to_string(longest)});
                return;
            }
            (key == kName      ? m_service.name
             : key == kCountry ? m_service.country
                               : m_service.regulation) = std::string(value);
            return;
        }
        case kRaster:
            if (const auto hz = Raster(value))
                m_service.rasterHz = *hz;
            else
                Problem(line, Texts::kServiceBadRaster, {value});
            return;
        case kSimplex:
            if (value == "yes" || value == "no")
                m_service.simplexOnly = value == "yes";
            else
                Problem(line, Texts::kServiceBadYesNo, {value});
            return;
        case kPower:
            if (value == "low" || value == "high")
                m_service.allowed.highPower = value == "high";
            else
                Problem(line, Texts::kServiceBadPower, {value});
            return;
        case kWidth:
            if (value == "narrow" || value == "wide")
                m_service.allowed.wide = value == "wide";
            else
                Problem(line, Texts::kServiceBadWidth, {value});
            return;
        default:
            ReadChannel(line, value);
            return;
        }
    }

    void ReadChannel(int line, std::string_view value)
    {
        const std::vector<std::string_view> words = Words(value);
        PendingChannel channel;
        channel.line = line;
        // At most four digits keeps std::stoi in range. Leading zeros are allowed, and "0" is
        // rejected by the next step.
        bool good = words.size() >= 2 && words.size() <= 4 && words[0].size() <= 4 &&
                    words[0].find_first_not_of("0123456789") == std::string_view::npos;
        if (good)
            channel.number = std::stoi(std::string(words[0]));
        good = good && channel.number > 0;
        for (std::size_t i = 2; good && i < words.size(); ++i) {
            // Each option may appear once, in either order. "low high" fails because power is
            // already set.
            if ((words[i] == "low" || words[i] == "high") && !channel.power)
                channel.power = words[i] == "high";
            else if ((words[i] == "narrow" || words[i] == "wide") && !channel.wide)
                channel.wide = words[i] == "wide";
            else
                good = false;
        }
        if (!good) {
            Problem(line, Texts::kServiceBadChannel, {value});
            return;
        }
        const auto hz = Megahertz(words[1]);
        if (!hz) {
            Problem(line, Texts::kServiceBadFrequency, {words[1]});
            return;
        }
        channel.hz = *hz;
        m_channels.push_back(channel);
    }

    // What only the whole file can tell: keys left out, repeated channels, the raster.
    void Finish()
    {
        for (std::size_t key = 0; key < kChannel; ++key) {
            if (!m_seen[key])
                Problem(0, Texts::kServiceMissingKey, {kKeys[key]});
        }
        if (!m_seen[kChannel])
            Problem(0, Tr(Texts::kServiceNoChannels).data());
        for (std::size_t i = 0; i < m_channels.size(); ++i) {
            const PendingChannel& channel = m_channels[i];
            // Each channel is compared only with those before it, so the later of two duplicates
            // is reported, and it names the earlier one's number.
            const auto earlier = m_channels.begin() + static_cast<std::ptrdiff_t>(i);
            const auto sameNumber =
                std::find_if(m_channels.begin(), earlier, [&](const PendingChannel& other) {
                    return other.number == channel.number;
                });
            const auto sameHz =
                std::find_if(m_channels.begin(), earlier,
                             [&](const PendingChannel& other) { return other.hz == channel.hz; });
            const std::string number = std::to_string(channel.number);
            if (sameNumber != earlier)
                Problem(channel.line, Texts::kServiceRepeatedNumber, {number});
            else if (sameHz != earlier)
                Problem(channel.line, Texts::kServiceRepeatedFrequency,
                        {DecimalText(channel.hz, 6, "."), std::to_string(sameHz->number)});
            else if (m_service.rasterHz != 0 &&
                     (channel.hz > m_channels[0].hz ? channel.hz - m_channels[0].hz
                                                    : m_channels[0].hz - channel.hz) %
                             m_service.rasterHz !=
                         0)
                Problem(channel.line, Texts::kServiceOffRaster,
                        {number, DecimalText(m_service.rasterHz, 3, ".")});
        }
        // In the order of the file, what concerns it as a whole last.
        const auto order = [](const ServiceProblem& problem) {
            return problem.line == 0 ? std::numeric_limits<int>::max() : problem.line;
        };
        // A stable sort keeps several problems on one line in the order they were found.
        std::stable_sort(
            m_problems.begin(), m_problems.end(),
            [&](const ServiceProblem& a, const ServiceProblem& b) { return order(a) < order(b); });
        // Runs after the whole file is read, so a channel without low/high or narrow/wide takes
        // the service's power and width lines wherever they appear.
        for (const PendingChannel& channel : m_channels) {
            m_service.channels.push_back({channel.number,
                                          channel.hz,
                                          {channel.power.value_or(m_service.allowed.highPower),
                                           channel.wide.value_or(m_service.allowed.wide)}});
        }
    }

    struct PendingChannel
    {
        int line = 0;
        int number = 0;
        std::uint32_t hz = 0;
        // Until the whole file is read the service's own allowance is not known.
        std::optional<bool> power;
        std::optional<bool> wide;
    };

    RadioService m_service;
    std::vector<PendingChannel> m_channels;
    std::array<bool, kKeyCount> m_seen{};
    std::vector<ServiceProblem> m_problems;
};

} // namespace

// Linear search for an exact match in hertz; returns nullptr if none.
const ServiceChannel* RadioService::ChannelOn(std::uint32_t hz) const
{
    const auto found =
        std::find_if(channels.begin(), channels.end(),
                     [hz](const ServiceChannel& channel) { return channel.hz == hz; });
    return found == channels.end() ? nullptr : &*found;
}

ServiceParse ParseService(std::string_view text)
{
    return CServiceReader().Read(text);
}

std::string FormatServiceProblem(std::string_view file, const ServiceProblem& problem)
{
    std::string text(file);
    if (problem.line > 0)
        text += ":" + std::to_string(problem.line);
    return text + ": " + problem.text;
}

const std::vector<RadioService>& BuiltinServices()
{
    // The texts are the program's own and a test holds each to parse; one that did not would
    // be left out rather than stop the program.
    static const std::vector<RadioService> services = [] {
        std::vector<RadioService> parsed;
        for (const BuiltinServiceText& file : BuiltinServiceTexts()) {
            if (ServiceParse parse = ParseService(file.text); parse.service)
                parsed.push_back(std::move(*parse.service));
        }
        return parsed;
    }();
    return services;
}

const RadioService* FindService(std::span<const RadioService> services, std::string_view name)
{
    const auto found =
        std::find_if(services.begin(), services.end(), [name](const RadioService& service) {
            // Names match case-insensitively for ASCII letters only.
            return SameLetters(service.name, name);
        });
    return found == services.end() ? nullptr : &*found;
}

RadioImage PlanFromService(const RadioService& service, const RadioImage& base)
{
    RadioImage plan = base;
    for (std::size_t row = 0; row < plan.channels.size(); ++row) {
        ChannelRecord& record = plan.channels[row];
        const bool used = row < service.channels.size();
        // Rows past the service's channels take a default ServiceChannel, whose hz is 0, which
        // IsEmptyChannel treats as an empty row.
        const ServiceChannel channel = used ? service.channels[row] : ServiceChannel{};
        record.setRxHz(channel.hz);
        record.setTxHz(channel.hz);
        record.setRxTone(kNoTone);
        record.setTxTone(kNoTone);
        // Power and width come from the channel's allowance as filled in by Finish. Only used rows
        // are put into the scan.
        record.setPower(channel.allowed.highPower ? ChannelRecord::kOn : 0x00);
        record.setWidth(channel.allowed.wide ? ChannelRecord::kOn : 0x00);
        record.setScan(used ? ChannelRecord::kOn : 0x00);
    }
    return plan;
}
