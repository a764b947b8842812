/*
 * Finds likely mistakes in a radio's channel plan and returns them as findings with a severity, a
 * rule, a translated text and, where one is obvious, a fix. CheckPlan drops a service that has no
 * channels or no raster, then runs one CPlanChecker over the image. Used rows are checked for
 * repeats of earlier rows and one-sided tone codes, and also against the service when one is
 * given. Empty rows are checked for scanning and for gaps between used rows. The collected
 * findings are then sorted by channel and column.
 */
#include "PlanCheck.h"

#include "DecimalSeparator.h"
#include "Language.h"
#include "PlanTexts.h"
#include "ToneCode.h"
#include "ValueText.h"

// std
#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

// The value a fully erased frequency field reads as; it counts as empty here and as not
// transmitting in CheckService.
constexpr std::uint32_t kErasedHz = 0xFFFFFFFFu;

// Every form the radio takes for "no code" is one.
ToneCode Code(ToneCode code)
{
    // Either byte at 0xFF means no code: 0x12FF and 0xFF12 both become kNoTone. Comparisons
    // therefore do not tell apart the different erased forms.
    return (code & 0xFF) == 0xFF || (code >> 8) == 0xFF ? kNoTone : code;
}

// What the radio does with a channel: its frequencies, codes and choices (any non-zero byte is
// the "on" choice); bytes 15..23 play no part.
auto Meaning(const ChannelRecord& record)
{
    // Built as a tuple so that two channels compare with one ==. Power, width and scan become
    // bools, so two different non-zero bytes still count as equal.
    return std::make_tuple(record.rxHz(), record.txHz(), Code(record.rxTone()),
                           Code(record.txTone()), record.power() != 0, record.width() != 0,
                           record.scan() != 0);
}

std::string Mhz(std::uint32_t hz)
{
    return FormatFrequencyExact(hz);
}

std::string ChannelNumber(std::size_t row)
{
    return std::to_string(row + 1);
}

// Holds the image and optional service for one pass and collects findings in m_findings; Run moves
// them out, so each instance is used once.
class CPlanChecker
{
public:
    CPlanChecker(const RadioImage& image, const RadioService* service)
        : m_image(image), m_service(service)
    {
        if (service != nullptr)
            m_source = service->name + ", " + service->regulation;
    }

    std::vector<PlanFinding> Run()
    {
        const auto& channels = m_image.channels;
        const auto used = [&](std::size_t row) { return !IsEmptyChannel(channels[row]); };
        // With no used rows, first stays at size() and last at 0, so no row counts as between used
        // ones.
        std::size_t first = channels.size();
        std::size_t last = 0;
        for (std::size_t row = 0; row < channels.size(); ++row) {
            if (used(row)) {
                first = std::min(first, row);
                last = row;
            }
        }
        for (std::size_t row = 0; row < channels.size(); ++row) {
            if (used(row)) {
                CheckRepeats(row);
                CheckCodes(row);
                if (m_service != nullptr)
                    CheckService(row);
            } else {
                // Only rows strictly inside the used span are gaps; empty rows before the first or
                // after the last used row raise no EmptyBetween note.
                CheckEmpty(row, row > first && row < last);
            }
        }
        // stable_sort keeps the emission order for findings on the same cell, e.g. a TxOffRaster
        // finding still comes before a PowerAbove finding on another column of the same row.
        std::stable_sort(m_findings.begin(), m_findings.end(),
                         [](const PlanFinding& a, const PlanFinding& b) {
                             return std::tie(a.channel, a.column) < std::tie(b.channel, b.column);
                         });
        return std::move(m_findings);
    }

private:
    void Add(std::size_t row, int column, FindingSeverity severity, FindingRule rule,
             std::string text, std::optional<std::string> fix = std::nullopt, bool service = false)
    {
        // A service finding carries "name, regulation" as its source; any other finding gets an
        // empty source, which marks the program's own rule.
        m_findings.push_back({static_cast<int>(row), column, severity, rule, std::move(text),
                              service ? m_source : std::string(), std::move(fix)});
    }
    void AddForService(std::size_t row, int column, FindingSeverity severity, FindingRule rule,
                       std::string text, std::optional<std::string> fix = std::nullopt)
    {
        Add(row, column, severity, rule, std::move(text), std::move(fix), true);
    }

    // Against the earlier channels: the first one it repeats whole, else the first one it
    // receives alike.
    void CheckRepeats(std::size_t row)
    {
        const ChannelRecord& record = m_image.channels[row];
        for (std::size_t other = 0; other < row; ++other) {
            const ChannelRecord& earlier = m_image.channels[other];
            if (!IsEmptyChannel(earlier) && Meaning(earlier) == Meaning(record)) {
                Add(row, kColNumber, FindingSeverity::Problem, FindingRule::SameChannel,
                    Texts::Filled(Tr(Texts::kFindingSameChannel), {ChannelNumber(other)}));
                return;
            }
        }
        // Runs only if no earlier channel was a whole repeat, so a row gets at most one of
        // SameChannel or SameReceive, and names only the first earlier match.
        for (std::size_t other = 0; other < row; ++other) {
            const ChannelRecord& earlier = m_image.channels[other];
            if (!IsEmptyChannel(earlier) && earlier.rxHz() == record.rxHz() &&
                Code(earlier.rxTone()) == Code(record.rxTone())) {
                Add(row, kColRxFreq, FindingSeverity::Problem, FindingRule::SameReceive,
                    Texts::Filled(Tr(Texts::kFindingSameReceive), {ChannelNumber(other)}));
                return;
            }
        }
    }

    void CheckCodes(std::size_t row)
    {
        const ChannelRecord& record = m_image.channels[row];
        const ToneCode rx = Code(record.rxTone());
        const ToneCode tx = Code(record.txTone());
        // The note goes on the empty side's cell, and the fix copies the code that is set. A
        // receive code of X with no transmit code gives a fix of X in the transmit-code column.
        if (rx != kNoTone && tx == kNoTone)
            Add(row, kColTxCode, FindingSeverity::Note, FindingRule::RxCodeOnly,
                Texts::Filled(Tr(Texts::kFindingRxCodeOnly), {FormatToneCode(rx)}),
                FormatToneCode(rx));
        else if (tx != kNoTone && rx == kNoTone)
            Add(row, kColRxCode, FindingSeverity::Note, FindingRule::TxCodeOnly,
                std::string(Tr(Texts::kFindingTxCodeOnly)), FormatToneCode(tx));
    }

    void CheckEmpty(std::size_t row, bool between)
    {
        const ChannelRecord& record = m_image.channels[row];
        const std::string hz = Mhz(record.rxHz());
        // The fix is the "no" text in the scan column. This check applies even to rows outside the
        // used span.
        if (record.scan() != 0)
            Add(row, kColScan, FindingSeverity::Problem, FindingRule::EmptyScanned,
                Texts::Filled(Tr(Texts::kFindingEmptyScanned), {hz}), std::string(Tr(kScanNo)));
        if (between)
            Add(row, kColRxFreq, FindingSeverity::Note, FindingRule::EmptyBetween,
                Texts::Filled(Tr(Texts::kFindingEmptyBetween), {hz}));
    }

    // Whether `hz` lies among the service's channels (within a step of the outermost) but not a
    // whole number of steps from its first channel.
    [[nodiscard]] bool OffRaster(std::uint32_t hz) const
    {
        // CheckPlan guarantees a non-empty channel list and a non-zero raster, so dereferencing
        // low/high and taking % step are valid here.
        const auto& channels = m_service->channels;
        const auto [low, high] = std::minmax_element(
            channels.begin(), channels.end(),
            [](const ServiceChannel& a, const ServiceChannel& b) { return a.hz < b.hz; });
        const std::int64_t step = m_service->rasterHz;
        const auto value = static_cast<std::int64_t>(hz);
        // Frequencies a full step or more outside the channel span are plainly elsewhere and count
        // as not-a-channel, not as off-raster.
        if (value <= static_cast<std::int64_t>(low->hz) - step ||
            value >= static_cast<std::int64_t>(high->hz) + step)
            return false;
        // Measured from the first listed channel, not the lowest. With a first channel of
        // 446006250 Hz and a step of 12500, 446012500 is 6250 away, so it is off the raster.
        return std::llabs(value - static_cast<std::int64_t>(channels.front().hz)) % step != 0;
    }

    // The service's channel nearest to `hz` when it is less than a step away: the obvious
    // correction of a frequency typed off the raster.
    [[nodiscard]] std::optional<std::string> NearestChannel(std::uint32_t hz) const
    {
        const ServiceChannel* nearest = nullptr;
        // Starting at one step means only channels strictly closer than a raster step qualify;
        // otherwise there is no fix.
        std::int64_t distance = m_service->rasterHz;
        for (const ServiceChannel& channel : m_service->channels) {
            const std::int64_t d =
                std::llabs(static_cast<std::int64_t>(channel.hz) - static_cast<std::int64_t>(hz));
            if (d < distance) {
                distance = d;
                nearest = &channel;
            }
        }
        if (nearest == nullptr)
            return std::nullopt;
        return Mhz(nearest->hz);
    }

    void CheckService(std::size_t row)
    {
        const ChannelRecord& record = m_image.channels[row];
        const RadioService& service = *m_service;
        const std::uint32_t rx = record.rxHz();
        const std::uint32_t tx = record.txHz();
        const ServiceChannel* rxChannel = service.ChannelOn(rx);
        const ServiceChannel* txChannel = service.ChannelOn(tx);
        // The raster is in kHz with up to three decimals: 12500 Hz gives "12" and "5" joined by
        // the separator that WithHeldSeparator supplies.
        const std::string raster = DecimalText(service.rasterHz, 3, WithHeldSeparator("."));
        // A channel that does not transmit (no transmit frequency) breaks no transmit rule.
        const bool transmits = tx != 0 && tx != kErasedHz;
        if (transmits && txChannel == nullptr) {
            const bool off = OffRaster(tx);
            std::optional<std::string> fix = off ? NearestChannel(tx) : std::nullopt;
            // When the receive frequency is one of the service's channels, transmitting on it too
            // is offered as the fix. This takes precedence over the nearest raster channel.
            if (rxChannel != nullptr)
                fix = Mhz(rx);
            AddForService(
                row, kColTxFreq, FindingSeverity::Problem,
                off ? FindingRule::TxOffRaster : FindingRule::TxNotChannel,
                Texts::Filled(Tr(off ? Texts::kFindingTxOffRaster : Texts::kFindingTxNotChannel),
                              {Mhz(tx), service.name, raster}),
                fix);
        } else if (transmits && service.simplexOnly && tx != rx) {
            AddForService(
                row, kColTxFreq, FindingSeverity::Problem, FindingRule::NotSimplex,
                Texts::Filled(Tr(Texts::kFindingNotSimplex), {service.name, Mhz(tx), Mhz(rx)}),
                rxChannel != nullptr ? std::optional(Mhz(rx)) : std::nullopt);
        }
        // Receiving is not regulated; a receive frequency outside the service is only noted,
        // and not again when the transmit frequency above is the same.
        if (rxChannel == nullptr && (rx != tx || !transmits)) {
            const bool off = OffRaster(rx);
            AddForService(
                row, kColRxFreq, FindingSeverity::Note,
                off ? FindingRule::RxOffRaster : FindingRule::RxNotChannel,
                Texts::Filled(Tr(off ? Texts::kFindingRxOffRaster : Texts::kFindingRxNotChannel),
                              {Mhz(rx), service.name, raster}),
                off ? NearestChannel(rx) : std::nullopt);
        }
        // What is allowed goes with the channel transmitted on; off the service's channels,
        // with the service as a whole.
        const ServiceChannel* governing = txChannel != nullptr ? txChannel : rxChannel;
        // A channel's own allowance overrides the service-wide one. The transmit channel comes
        // first, then the receive channel.
        const ServiceAllowance allowed =
            governing != nullptr ? governing->allowed : service.allowed;
        if (record.power() != 0 && !allowed.highPower)
            AddForService(row, kColPower, FindingSeverity::Problem, FindingRule::PowerAbove,
                          Texts::Filled(Tr(Texts::kFindingPowerAbove), {service.name}),
                          std::string(Tr(kPowerLow)));
        if (record.width() != 0 && !allowed.wide)
            AddForService(row, kColWidth, FindingSeverity::Problem, FindingRule::WidthAbove,
                          Texts::Filled(Tr(Texts::kFindingWidthAbove), {service.name}),
                          std::string(Tr(kWidthNarrow)));
    }

    const RadioImage& m_image;
    const RadioService* m_service;
    std::string m_source;
    std::vector<PlanFinding> m_findings;
};

} // namespace

bool IsEmptyChannel(const ChannelRecord& record)
{
    // Only the receive frequency decides, so a row with a receive frequency and no transmit
    // frequency still counts as used.
    return record.rxHz() == 0 || record.rxHz() == kErasedHz;
}

std::vector<PlanFinding> CheckPlan(const RadioImage& image, const RadioService* service)
{
    // A service without channels or raster cannot come from the parser; it is taken as none.
    if (service != nullptr && (service->channels.empty() || service->rasterHz == 0))
        service = nullptr;
    return CPlanChecker(image, service).Run();
}

int CountFindings(const std::vector<PlanFinding>& findings, FindingSeverity severity)
{
    // A full scan of the list on each call.
    return static_cast<int>(
        std::count_if(findings.begin(), findings.end(), [severity](const PlanFinding& finding) {
            return finding.severity == severity;
        }));
}
