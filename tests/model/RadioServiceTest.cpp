/*
 * Checks ParseService on its line-per-key service files, the built-in services and
 * PlanFromService. Good files must parse the same with LF or CRLF line ends, with a byte order
 * mark, with comments and with blank lines. Each kind of bad line must give its message on its
 * line, and no service must be made. The tests also cover file-wide problems, the cap of ten told
 * problems and random bytes. Finally, each built-in service's channels are checked, and each
 * service's plan must keep the base image's settings and hidden bytes and give no findings.
 */
#include "model/RadioService.h"
#include "model/BuiltinServices.h"
#include "model/CellText.h"
#include "model/PlanCheck.h"
#include "model/PlanTexts.h"
#include "model/SettingsMapping.h"
#include "model/ToneCode.h"

#include <gtest/gtest.h>

// std
#include <random>
#include <string>
#include <vector>

namespace {

// A good file, one key a line: a case replaces one line or adds a tenth.
const std::vector<std::string> kGoodLines = {
    "name: Test",       "country: Nowhere",     "regulation: Rule 1",
    "raster: 12.5 kHz", "simplex: yes",         "power: low",
    "width: narrow",    "channel: 1 446.00625", "channel: 2 446.01875 high wide"};

std::string FileWith(int line, const std::string& text)
{
    std::vector<std::string> lines = kGoodLines;
    if (line == 0)
        lines.push_back(text);
    else
        lines[static_cast<std::size_t>(line - 1)] = text;
    std::string file;
    for (const std::string& each : lines)
        file += each + "\n";
    return file;
}

TEST(RadioService, ReadsAGoodFileWhateverItsLineEndsAndByteOrderMark)
{
    for (const std::string& file :
         {FileWith(1, "name: Test"), "\xEF\xBB\xBF" + FileWith(0, "# a comment"),
          FileWith(0, "  ") + "channel: 3 446.03125"}) {
        std::string crlf;
        for (const char c : file)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        // Each form is also parsed with every "\n" turned into "\r\n", and both must give the same
        // service.
        for (const std::string& text : {file, crlf}) {
            const ServiceParse parse = ParseService(text);
            ASSERT_TRUE(parse.service) << text << parse.problems.front().text;
            const RadioService& s = *parse.service;
            EXPECT_EQ(s.name, "Test");
            EXPECT_EQ(s.country, "Nowhere");
            EXPECT_EQ(s.regulation, "Rule 1");
            EXPECT_EQ(s.rasterHz, 12500u);
            EXPECT_TRUE(s.simplexOnly);
            EXPECT_FALSE(s.allowed.highPower);
            EXPECT_FALSE(s.allowed.wide);
            ASSERT_GE(s.channels.size(), 2u);
            EXPECT_EQ(s.channels[0].number, 1);
            EXPECT_EQ(s.channels[0].hz, 446006250u);
            EXPECT_FALSE(s.channels[0].allowed.highPower);
            EXPECT_EQ(s.channels[1].hz, 446018750u);
            // Channel 2's "high wide" overrides the service-wide "power: low" and "width: narrow"
            // for that channel only.
            EXPECT_TRUE(s.channels[1].allowed.highPower);
            EXPECT_TRUE(s.channels[1].allowed.wide);
            // ChannelOn matches the exact frequency only, so 1 Hz above channel 2 finds nothing.
            EXPECT_EQ(s.ChannelOn(446018750), &s.channels[1]);
            EXPECT_EQ(s.ChannelOn(446018751), nullptr);
        }
    }
}

struct BadCase
{
    int line;         // replaced (0: added as line 10)
    std::string text; // what it holds
    // 0 marks a problem about the file as a whole, such as a missing key.
    int problemLine;  // where the first problem is told (0: the file as a whole)
    const char* pattern;
    std::vector<std::string> values;
};

class ServiceErrors : public ::testing::TestWithParam<BadCase>
{};

TEST_P(ServiceErrors, AreToldWithTheirLineAndNoServiceIsMade)
{
    const BadCase& c = GetParam();
    const ServiceParse parse = ParseService(FileWith(c.line, c.text));
    EXPECT_FALSE(parse.service);
    ASSERT_FALSE(parse.problems.empty()) << c.text;
    EXPECT_EQ(parse.problems[0].line, c.problemLine) << c.text;
    std::string expected;
    // The pattern is filled with as many values as the case gives, zero to two, so the whole text
    // is compared and not just its kind.
    switch (c.values.size()) {
    case 0:
        expected = c.pattern;
        break;
    case 1:
        expected = Texts::Filled(c.pattern, {c.values[0]});
        break;
    default:
        expected = Texts::Filled(c.pattern, {c.values[0], c.values[1]});
        break;
    }
    EXPECT_EQ(parse.problems[0].text, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceErrors,
    ::testing::Values(
        BadCase{1, "name PMR", 1, Texts::kServiceNoColon, {"name PMR"}},
        BadCase{0, "colour: red", 10, Texts::kServiceUnknownKey, {"colour"}},
        BadCase{0, "Name: Other", 10, Texts::kServiceUnknownKey, {"Name"}},
        BadCase{0, "name: Other", 10, Texts::kServiceRepeatedKey, {"name"}},
        BadCase{1, "name: " + std::string(41, 'x'), 1, Texts::kServiceBadText, {"name", "40"}},
        BadCase{2, "country: a\x01z", 2, Texts::kServiceBadText, {"country", "200"}},
        BadCase{3, "regulation:", 3, Texts::kServiceBadText, {"regulation", "200"}},
        BadCase{4, "raster: 12.5", 4, Texts::kServiceBadRaster, {"12.5"}},
        BadCase{4, "raster: 0 kHz", 4, Texts::kServiceBadRaster, {"0 kHz"}},
        BadCase{4, "raster: 12,5 kHz", 4, Texts::kServiceBadRaster, {"12,5 kHz"}},
        BadCase{4, "raster: 0.0125 MHz", 4, Texts::kServiceBadRaster, {"0.0125 MHz"}},
        BadCase{5, "simplex: maybe", 5, Texts::kServiceBadYesNo, {"maybe"}},
        BadCase{6, "power: medium", 6, Texts::kServiceBadPower, {"medium"}},
        BadCase{7, "width: 25k", 7, Texts::kServiceBadWidth, {"25k"}},
        BadCase{0, "channel: 3", 10, Texts::kServiceBadChannel, {"3"}},
        BadCase{0, "channel: x 446.03125", 10, Texts::kServiceBadChannel, {"x 446.03125"}},
        BadCase{0, "channel: 0 446.03125", 10, Texts::kServiceBadChannel, {"0 446.03125"}},
        BadCase{
            0, "channel: 3 446.03125 loud", 10, Texts::kServiceBadChannel, {"3 446.03125 loud"}},
        BadCase{0,
                "channel: 3 446.03125 low low",
                10,
                Texts::kServiceBadChannel,
                {"3 446.03125 low low"}},
        BadCase{0, "channel: 3 446,03125", 10, Texts::kServiceBadFrequency, {"446,03125"}},
        BadCase{0, "channel: 3 446.0312500", 10, Texts::kServiceBadFrequency, {"446.0312500"}},
        BadCase{0, "channel: 3 0", 10, Texts::kServiceBadFrequency, {"0"}},
        BadCase{0, "channel: 3 4294.967295", 10, Texts::kServiceBadFrequency, {"4294.967295"}},
        BadCase{0, "channel: 3 99999999999", 10, Texts::kServiceBadFrequency, {"99999999999"}},
        BadCase{0, "channel: 3 .", 10, Texts::kServiceBadFrequency, {"."}},
        BadCase{0, "channel: 2 446.03125", 10, Texts::kServiceRepeatedNumber, {"2"}},
        BadCase{
            0, "channel: 3 446.01875", 10, Texts::kServiceRepeatedFrequency, {"446.01875", "2"}},
        BadCase{0, "channel: 3 446.03", 10, Texts::kServiceOffRaster, {"3", "12.5"}},
        BadCase{4, "# raster: 12.5 kHz", 0, Texts::kServiceMissingKey, {"raster"}}));

TEST(RadioService, AFileWithoutChannelsOrAnythingIsRefusedWhole)
{
    const ServiceParse empty = ParseService("");
    // An empty file gives seven missing-key problems (name, country, regulation, raster, simplex,
    // power, width), in that order starting with name, then the no-channels problem.
    ASSERT_EQ(empty.problems.size(), 8u);
    EXPECT_EQ(empty.problems[0].text, Texts::Filled(Texts::kServiceMissingKey, {"name"}));
    EXPECT_EQ(empty.problems[7].text, Texts::kServiceNoChannels);
    EXPECT_EQ(FormatServiceProblem("a.txt", empty.problems[7]),
              std::string("a.txt: ") + Texts::kServiceNoChannels);
    EXPECT_EQ(FormatServiceProblem("a.txt", {3, "x"}), "a.txt:3: x");

    // Past ten problems the rest are left unsaid, and it says so.
    std::string many;
    for (int i = 0; i < 30; ++i)
        many += "junk\n";
    const ServiceParse parse = ParseService(many);
    ASSERT_EQ(parse.problems.size(), 11u);
    EXPECT_EQ(parse.problems[9].line, 10);
    EXPECT_EQ(parse.problems[10].text, Texts::Filled(Texts::kServiceMoreProblems, {"10"}));

    // Any bytes at all give problems, not a crash or a service.
    std::mt19937 random(31);
    for (int round = 0; round < 200; ++round) {
        // The seed is fixed, so the same 200 inputs of 0 to 299 bytes run every time; about one
        // byte in five is a newline or a colon, so that lines and keys get parsed rather than just
        // the first line.
        std::string bytes(random() % 300, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() % 5 == 0 ? "\n:"[random() % 2] : random() % 256);
        EXPECT_FALSE(ParseService(bytes).service);
    }
}

TEST(RadioService, TheBuiltInServicesAreTheRegulatedChannels)
{
    // Each of the three built-in texts must parse without a single problem, as any user file would
    // have to.
    ASSERT_EQ(BuiltinServiceTexts().size(), 3u);
    for (const BuiltinServiceText& file : BuiltinServiceTexts())
        EXPECT_TRUE(ParseService(file.text).problems.empty()) << file.fileName;
    ASSERT_EQ(BuiltinServices().size(), 3u);

    // Found as "pmr446" and later "Frs", so FindService ignores case; the plain "PMR" at the end
    // must not match.
    const RadioService* pmr = FindService(BuiltinServices(), "pmr446");
    ASSERT_NE(pmr, nullptr);
    ASSERT_EQ(pmr->channels.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(pmr->channels[i].number, static_cast<int>(i + 1));
        EXPECT_EQ(pmr->channels[i].hz, 446006250u + 12500u * i);
        EXPECT_FALSE(pmr->channels[i].allowed.highPower);
        EXPECT_FALSE(pmr->channels[i].allowed.wide);
    }
    EXPECT_TRUE(pmr->simplexOnly);
    EXPECT_EQ(pmr->rasterHz, 12500u);

    const RadioService* lpd = FindService(BuiltinServices(), "LPD433");
    ASSERT_NE(lpd, nullptr);
    // 69 channels 25 kHz apart from 433.075 MHz: 433075000 + 25000 * 68 = 434775000, the last one.
    ASSERT_EQ(lpd->channels.size(), 69u);
    for (std::size_t i = 0; i < 69; ++i) {
        EXPECT_EQ(lpd->channels[i].hz, 433075000u + 25000u * i);
        EXPECT_FALSE(lpd->channels[i].allowed.highPower);
        EXPECT_TRUE(lpd->channels[i].allowed.wide);
    }
    EXPECT_EQ(lpd->channels.back().hz, 434775000u);

    const RadioService* frs = FindService(BuiltinServices(), "Frs");
    ASSERT_NE(frs, nullptr);
    ASSERT_EQ(frs->channels.size(), 22u);
    for (const ServiceChannel& channel : frs->channels) {
        const int n = channel.number;
        // FRS channels 1–7 start at 462.5625 MHz, 8–14 at 467.5625 MHz and 15–22 at 462.550 MHz,
        // each group 25 kHz apart; only 8–14 lack high power.
        const std::uint32_t expected = n <= 7    ? 462562500u + 25000u * (n - 1)
                                       : n <= 14 ? 467562500u + 25000u * (n - 8)
                                                 : 462550000u + 25000u * (n - 15);
        EXPECT_EQ(channel.hz, expected) << n;
        EXPECT_EQ(channel.allowed.highPower, n < 8 || n > 14) << n;
        EXPECT_FALSE(channel.allowed.wide) << n;
    }
    EXPECT_EQ(FindService(BuiltinServices(), "PMR"), nullptr);
}

// A plan from each service: its first 16 channels, nothing the check finds against it, and the
// settings and hidden bytes of the plan it replaces.
TEST(RadioService, APlanFromAServiceHasNoFindingsAndKeepsWhatItDoesNotFill)
{
    // Every channel and setting byte is random with a fixed seed, so any byte the plan overwrites
    // by mistake shows up as a difference.
    RadioImage base;
    std::mt19937 random(7);
    for (auto& record : base.channels) {
        for (auto& byte : record.bytes)
            byte = static_cast<std::uint8_t>(random());
    }
    for (auto& byte : base.settings.bytes)
        byte = static_cast<std::uint8_t>(random());
    std::vector<const RadioService*> services;
    for (const RadioService& service : BuiltinServices())
        services.push_back(&service);
    // A fourth service with high power, wide FM and channel numbers starting at 5, which shows
    // that rows are filled in list order, not by channel number.
    const ServiceParse two = ParseService("name: Two\ncountry: X\nregulation: Y\nraster: 25 kHz\n"
                                          "simplex: yes\npower: high\nwidth: wide\n"
                                          "channel: 5 145.500\nchannel: 6 145.525\n");
    ASSERT_TRUE(two.service);
    services.push_back(&*two.service);

    for (const RadioService* service : services) {
        SCOPED_TRACE(service->name);
        const RadioImage plan = PlanFromService(*service, base);
        EXPECT_EQ(plan.settings, base.settings);
        for (std::size_t row = 0; row < kChannelCount; ++row) {
            const ChannelRecord& r = plan.channels[row];
            // Bytes past the scan byte are not filled from the service and must equal the base
            // record's.
            for (std::size_t b = ChannelRecord::Offset::Scan + 1; b < ChannelRecord::kSize; ++b)
                EXPECT_EQ(r.bytes[b], base.channels[row].bytes[b]);
            // Rows past the service's channel list are left empty: 0 Hz, unscanned, low and
            // narrow.
            const bool used = row < service->channels.size();
            const std::uint32_t hz = used ? service->channels[row].hz : 0;
            EXPECT_EQ(r.rxHz(), hz);
            EXPECT_EQ(r.txHz(), hz);
            EXPECT_EQ(r.rxTone(), kNoTone);
            EXPECT_EQ(r.txTone(), kNoTone);
            EXPECT_EQ(r.power() != 0, used && service->channels[row].allowed.highPower);
            EXPECT_EQ(r.width() != 0, used && service->channels[row].allowed.wide);
            EXPECT_EQ(r.scan() != 0, used);
        }
        // The plan must be clean both against its own service and against the program's own rules
        // alone.
        EXPECT_EQ(CheckPlan(plan, service), std::vector<PlanFinding>{});
        EXPECT_EQ(CheckPlan(plan, nullptr), std::vector<PlanFinding>{});
    }

    // LPD433's plan is the program's own default plan.
    const RadioImage lpd = PlanFromService(*FindService(BuiltinServices(), "LPD433"), base);
    // LPD433's first rows must have the same receive frequency as the default records, row for row
    // over all channels.
    const auto defaults = DefaultChannelRecords();
    for (std::size_t row = 0; row < kChannelCount; ++row)
        EXPECT_EQ(lpd.channels[row].rxHz(), defaults[row].rxHz()) << row;
}

} // namespace
