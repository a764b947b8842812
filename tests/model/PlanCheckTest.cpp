/*
 * Checks CheckPlan on a table of cases. Each case starts from a PMR446 plan that has no findings,
 * changes it, and checks it against a named service or none. The findings must match the expected
 * ones in count and order: channel, column, severity, rule, a text fragment and the suggested fix.
 * For every finding the test also checks that service rules name their source, that typing the fix
 * into its cell clears that finding, and that each finding is a problem or a note. Separate tests
 * check that the texts follow the current language and, when the simulated radio is built, which
 * findings the demo radio's plan gets.
 */
#include "model/PlanCheck.h"
#include "model/CellText.h"
#include "model/PlanTexts.h"
#include "model/SettingsMapping.h"
#include "model/ToneCode.h"
#include "tests/support/SeparatorGuard.h"

#ifdef VORLEND_HAVE_SIMRADIO
#include "tools/simradio/SimRadioCore.h"
#endif

#include <gtest/gtest.h>

// std
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// A service that allows repeaters, high power and wide FM: two channels 25 kHz apart.
const RadioService& RelayService()
{
    // Parsed once and dereferenced without a check, so this text must stay a valid service;
    // "simplex: no" lets transmit differ from receive.
    static const RadioService service = *ParseService("name: Relay\n"
                                                      "country: Nowhere\n"
                                                      "regulation: Rule 7\n"
                                                      "raster: 25 kHz\n"
                                                      "simplex: no\n"
                                                      "power: high\n"
                                                      "width: wide\n"
                                                      "channel: 1 145.500\n"
                                                      "channel: 2 145.525\n")
                                             .service;
    return service;
}

// An empty name stands for checking without a service and yields nullptr; other names go to the
// built-ins, which are looked up whatever their case.
const RadioService* Service(const std::string& name)
{
    if (name.empty())
        return nullptr;
    if (name == "Relay")
        return &RelayService();
    return FindService(BuiltinServices(), name);
}

// The PMR446 plan over a fresh window's settings and hidden bytes: no finding of any kind.
RadioImage PmrPlan()
{
    // Byte 20 is set to row * 13, so rows differ in a byte no column shows; PlanFromService keeps
    // such bytes, and SameChannel must ignore them.
    RadioImage image = GridImage(DefaultChannelRecords(), DefaultSelections());
    for (std::size_t row = 0; row < image.channels.size(); ++row)
        image.channels[row].bytes[20] = static_cast<std::uint8_t>(row * 13);
    return PlanFromService(*Service("PMR446"), image);
}

struct Expected
{
    int channel;
    int column;
    FindingSeverity severity;
    FindingRule rule;
    std::string textHas; // a part of the text that names what is wrong
    // nullopt when the finding offers nothing to type in.
    std::optional<std::string> fix;
};

struct CheckCase
{
    const char* name;
    std::string service;
    // Some changes replace the whole image with another service's plan before editing it.
    std::function<void(RadioImage&)> change; // applied to PmrPlan()
    std::vector<Expected> expected;
};

constexpr auto P = FindingSeverity::Problem;
constexpr auto N = FindingSeverity::Note;
using R = FindingRule;

void SetFrequency(ChannelRecord& record, std::uint32_t hz)
{
    record.setRxHz(hz);
    record.setTxHz(hz);
}

const std::vector<CheckCase>& Cases()
{
    static const std::vector<CheckCase> cases = {
        {"a service's plan without the service", "", [](RadioImage&) {}, {}},
        {"a service's plan against it", "PMR446", [](RadioImage&) {}, {}},
        {"a second channel receiving like an earlier one",
         "",
         [](RadioImage& image) {
             // Only receive is copied, so the rows differ in transmit, and the finding is
             // SameReceive on the later row, naming the earlier one by its 1-based number.
             image.channels[4].setRxHz(image.channels[1].rxHz()); // transmits elsewhere
         },
         {{4, kColRxFreq, P, R::SameReceive, "канал 2", std::nullopt}}},
        {"the same frequency with another receive code is no repeat",
         "",
         [](RadioImage& image) {
             image.channels[4] = image.channels[1];
             image.channels[1].setRxTone(885);
             image.channels[1].setTxTone(885);
             image.channels[4].setRxTone(1000);
             image.channels[4].setTxTone(1000);
         },
         {}},
        {"an identical channel, whatever its hidden bytes and its form of no code",
         "",
         [](RadioImage& image) {
             // The copy differs only in a hidden byte, in 0x00FF where the original has kNoTone,
             // and in scan 0x01 against 0xFF, so it still counts as identical; one SameChannel
             // finding stands in for SameReceive.
             image.channels[6] = image.channels[2];
             image.channels[6].bytes[20] ^= 0xFF;
             image.channels[6].setRxTone(0x00FF);
             image.channels[6].setScan(0x01); // scanned, as 0xFF is
         },
         {{6, kColNumber, P, R::SameChannel, "канал 3", std::nullopt}}},
        {"an empty scanned channel between used ones",
         "",
         [](RadioImage& image) { SetFrequency(image.channels[8], 0); },
         {{8, kColRxFreq, N, R::EmptyBetween, "0,00000", std::nullopt},
          {8, kColScan, P, R::EmptyScanned, "0,00000", "Нет"}}},
        {"erased channels at the end: only a scanned one is wrong, and none repeats another",
         "",
         [](RadioImage& image) {
             // Rows 13 to 15 take the erased value; only row 13 is scanned, and since they are the
             // last rows no EmptyBetween note is given, nor does any of them repeat another.
             for (std::size_t row = 13; row < 16; ++row) {
                 SetFrequency(image.channels[row], 0xFFFFFFFF);
                 image.channels[row].setScan(row == 13 ? 0xFF : 0x00);
             }
         },
         {{13, kColScan, P, R::EmptyScanned, "4294,967295", "Нет"}}},
        {"a code one way only",
         "",
         [](RadioImage& image) {
             // Row 3 has a receive code only and row 4 a transmit code only; each note sits on the
             // column that lacks the code and offers the other way's code as the fix.
             image.channels[3].setRxTone(885);
             image.channels[4].setTxTone(0x2000 + 23);
         },
         {{3, kColTxCode, N, R::RxCodeOnly, "88,5", "88,5"},
          {4, kColRxCode, N, R::TxCodeOnly, "", "023N"}}},
        {"a repeater offset on PMR446",
         "PMR446",
         [](RadioImage& image) { image.channels[1].setTxHz(451018750); },
         {{1, kColTxFreq, P, R::TxNotChannel, "451,01875", "446,01875"}}},
        {"a frequency off the PMR446 raster, said once for both ways",
         "PMR446",
         [](RadioImage& image) { SetFrequency(image.channels[2], 446032000); },
         {{2, kColTxFreq, P, R::TxOffRaster, "12,5", "446,03125"}}},
        {"transmit on another PMR446 channel than receive",
         "PMR446",
         [](RadioImage& image) { image.channels[3].setTxHz(image.channels[4].txHz()); },
         {{3, kColTxFreq, P, R::NotSimplex, "446,05625", "446,04375"}}},
        {"high power and wide FM on PMR446",
         "PMR446",
         [](RadioImage& image) {
             // Width 0x01 already counts as wide; the fixes are the low and narrow cell texts.
             image.channels[5].setPower(0xFF);
             image.channels[5].setWidth(0x01);
         },
         {{5, kColPower, P, R::PowerAbove, "PMR446", "Низкая"},
          {5, kColWidth, P, R::WidthAbove, "PMR446", "Узкая (N)"}}},
        {"FRS: high power on channel 1 but not on channel 8, narrow everywhere",
         "FRS",
         [](RadioImage& image) {
             // Power is judged per channel: FRS allows high power on channel 1 (row 0) but not on
             // channel 8 (row 7), and wide on neither.
             image = PlanFromService(*Service("FRS"), image);
             image.channels[0].setPower(0xFF);
             image.channels[7].setPower(0xFF);
             image.channels[0].setWidth(0xFF);
         },
         {{0, kColWidth, P, R::WidthAbove, "FRS", "Узкая (N)"},
          {7, kColPower, P, R::PowerAbove, "FRS", "Низкая"}}},
        {"receiving outside the service is a note; no transmit frequency, no transmit rule",
         "LPD433",
         [](RadioImage& image) {
             image = PlanFromService(*Service("LPD433"), image);
             image.channels[2].setRxHz(145500000);
             image.channels[2].setTxHz(0);
             // 433.080 MHz is 5 kHz off the 25 kHz raster, so the note offers 433.075; transmit
             // stays at the plan's 433.150, giving a NotSimplex problem with no fix.
             image.channels[3].setRxHz(433080000); // off the raster, and transmits elsewhere
         },
         {{2, kColRxFreq, N, R::RxNotChannel, "145,50000", std::nullopt},
          {3, kColRxFreq, N, R::RxOffRaster, "433,08000", "433,07500"},
          {3, kColTxFreq, P, R::NotSimplex, "433,15000", std::nullopt}}},
        {"a service with repeaters and high power takes both",
         "Relay",
         [](RadioImage& image) {
             // Transmitting on channel 2 while receiving on channel 1 is allowed here because the
             // service is not simplex-only.
             image = PlanFromService(RelayService(), image);
             image.channels[0].setTxHz(145525000);
         },
         {}},
    };
    return cases;
}

class PlanCheckTable : public ::testing::TestWithParam<std::size_t>
{};

TEST_P(PlanCheckTable, FindsWhatIsWrongAndNothingElse)
{
    // Sets the decimal separator to a comma while the test runs, which the expected texts and
    // fixes such as "446,01875" rely on.
    SeparatorGuard comma(',');
    const CheckCase& c = Cases()[GetParam()];
    RadioImage image = PmrPlan();
    c.change(image);
    const RadioService* service = Service(c.service);
    // Fails early if a named service could not be found, so a null pointer never stands in for a
    // missing service.
    ASSERT_EQ(service == nullptr, c.service.empty()) << c.service;
    const std::vector<PlanFinding> found = CheckPlan(image, service);
    // Sizes must match before the loop indexes both vectors in step, so the findings' order is
    // part of what is checked.
    ASSERT_EQ(found.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const PlanFinding& f = found[i];
        const Expected& e = c.expected[i];
        SCOPED_TRACE(std::string(c.name) + ": " + f.text);
        EXPECT_EQ(f.channel, e.channel);
        EXPECT_EQ(f.column, e.column);
        EXPECT_EQ(f.severity, e.severity);
        EXPECT_EQ(f.rule, e.rule);
        EXPECT_NE(f.text.find(e.textHas), std::string::npos);
        EXPECT_EQ(f.fix, e.fix);
        // A service's rule says where it comes from; the program's own rules do not.
        const bool serviceRule = f.rule >= FindingRule::TxNotChannel;
        EXPECT_EQ(f.source.empty(), !serviceRule);
        if (serviceRule) {
            EXPECT_EQ(f.source, service->name + ", " + service->regulation);
        }
        // The fix, typed into its cell, settles the finding.
        if (f.fix) {
            // The fix is applied to a copy, and the whole plan is checked again; the same rule
            // must not come back on that channel.
            RadioImage fixed = image;
            ASSERT_TRUE(ApplyCellText(fixed.channels[f.channel], f.column, *f.fix));
            for (const PlanFinding& after : CheckPlan(fixed, service))
                EXPECT_FALSE(after.channel == f.channel && after.rule == f.rule);
        }
    }
    // Every finding must be either a problem or a note, with no third severity.
    EXPECT_EQ(CountFindings(found, P) + CountFindings(found, N), static_cast<int>(found.size()));
}

// The parameters are indices into Cases(), so the generated test names are numbers.
INSTANTIATE_TEST_SUITE_P(Cases, PlanCheckTable, ::testing::Range<std::size_t>(0, Cases().size()));

TEST(PlanCheck, SpeaksTheCurrentLanguage)
{
    SeparatorGuard point('.');
    RadioImage image = PmrPlan();
    image.channels[1].setTxHz(451018750);
    SetLanguage(Language::English);
    const std::vector<PlanFinding> found = CheckPlan(image, Service("PMR446"));
    // Russian is restored before any ASSERT can end the test, so a failure does not leave English
    // set for later tests; the text was already built in English.
    SetLanguage(Language::Russian);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "Transmits on 451.01875 MHz, which is not a channel of PMR446");
    EXPECT_EQ(found[0].fix, "446.01875");
}

#ifdef VORLEND_HAVE_SIMRADIO
// The simulated radio's plan is on the PMR446 channels, but every third channel transmits
// 5 MHz up, and powers and widths vary.
TEST(PlanCheck, TheDemoRadioBreaksPmr446OnItsRepeaterChannelsPowersAndWidths)
{
    SeparatorGuard comma(',');
    const RadioImage demo = CSimRadioCore::DefaultImage();
    const std::vector<PlanFinding> found = CheckPlan(demo, Service("PMR446"));
    // Collects the channels that got a given rule, so each rule is compared as a set regardless of
    // the order of findings.
    const auto channels = [&](FindingRule rule) {
        std::set<int> rows;
        for (const PlanFinding& finding : found) {
            if (finding.rule == rule)
                rows.insert(finding.channel);
        }
        return rows;
    };
    EXPECT_EQ(channels(R::TxNotChannel), (std::set<int>{0, 3, 6, 9, 12, 15}));
    for (const PlanFinding& finding : found) {
        if (finding.rule == R::TxNotChannel) {
            EXPECT_EQ(finding.text.find("Передаёт на 451,"), 0u) << finding.text;
        }
    }
    EXPECT_EQ(channels(R::PowerAbove), (std::set<int>{0, 2, 4, 6, 8, 10, 12, 14}));
    EXPECT_EQ(channels(R::WidthAbove), (std::set<int>{1, 2, 4, 5, 7, 8, 10, 11, 13, 14}));
    EXPECT_EQ(channels(R::TxCodeOnly), (std::set<int>{0, 4, 8, 12}));
    EXPECT_EQ(CountFindings(found, N), 4);
    // Problems are the 6 TxNotChannel, 8 PowerAbove and 10 WidthAbove findings; the 4 notes are
    // the TxCodeOnly ones.
    EXPECT_EQ(CountFindings(found, P), 6 + 8 + 10);
}
#endif

} // namespace
