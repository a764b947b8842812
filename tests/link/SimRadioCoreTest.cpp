// The simulated radio's own parser: a byte stream in any split, its answers and its faults.

#include "tools/simradio/SimRadioCore.h"
#include "file/Crc16.h"
#include "tools/simradio/SimRadio.h"

#include <gtest/gtest.h>

// std
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// system
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Joins the bytes of every output of one Feed call in order and drops each output's delay and
// hangup marks, so tests that check those call radio.Feed directly instead.
Bytes Feed(CSimRadioCore& radio, const Bytes& in)
{
    Bytes out;
    for (const SimOutput& o : radio.Feed(in.data(), in.size()))
        out.insert(out.end(), o.bytes.begin(), o.bytes.end());
    return out;
}

// Brings a radio into its session: handshake, identification, acknowledgements.
void Connect(CSimRadioCore& radio)
{
    // The ASSERTs return from this helper only, so each test that calls it carries on after a
    // failed handshake and its later checks fail instead.
    ASSERT_EQ(Feed(radio, Text("PROGRAM")), Text("KTZ517"));
    ASSERT_EQ(Feed(radio, {0x06}), Bytes{0x06});
}

Bytes Frame(std::uint8_t b1, std::uint8_t b2, std::uint8_t fill)
{
    Bytes f(34, fill);
    f[0] = 'W';
    f[1] = b1;
    f[2] = b2;
    f[3] = 0x20;
    const auto crc = ComputeCrc16(f.data(), 32);
    f[32] = crc[0];
    f[33] = crc[1];
    return f;
}

struct FaultText
{
    const char* text;
    // Left empty where the text must be refused; otherwise the kind, its number and, for the kinds
    // that take a third field, that value.
    std::optional<SimFault> expected;
};

class SimFaultParse : public ::testing::TestWithParam<FaultText>
{};

TEST_P(SimFaultParse, Parses)
{
    EXPECT_EQ(ParseSimFault(GetParam().text), GetParam().expected);
}

// The table fixes the ranges: kinds without a number refuse "=2", a missing or signed or
// trailing-letter number is refused, stall-after=18 and short-settings=34 are out of range while
// short-settings=33 is in, late-ident takes 60 but not 10001, and the last two kinds keep their
// number in the third field.
INSTANTIATE_TEST_SUITE_P(
    Texts, SimFaultParse,
    ::testing::Values(
        FaultText{"none", SimFault{}}, FaultText{"no-ident", SimFault{SimFault::Kind::NoIdent, 0}},
        FaultText{"no-settings-ack", SimFault{SimFault::Kind::NoSettingsAck, 0}},
        FaultText{"stall-after=3", SimFault{SimFault::Kind::StallAfter, 3}},
        FaultText{"wrong-block=17", SimFault{SimFault::Kind::WrongBlock, 17}},
        FaultText{"garbage-before=0", SimFault{SimFault::Kind::GarbageBefore, 0}},
        FaultText{"hangup-after=16", SimFault{SimFault::Kind::HangupAfter, 16}},
        FaultText{"ident-at=6", SimFault{SimFault::Kind::IdentAt, 6}},
        FaultText{"keep-block=7", SimFault{SimFault::Kind::KeepBlock, 7}},
        FaultText{"stall-after", std::nullopt}, FaultText{"stall-after=18", std::nullopt},
        FaultText{"stall-after=3x", std::nullopt}, FaultText{"stall-after=-1", std::nullopt},
        FaultText{"no-ident=2", std::nullopt}, FaultText{"bogus", std::nullopt},
        FaultText{"", std::nullopt},
        FaultText{"late-ident=60", SimFault{SimFault::Kind::LateIdent, 0, 60}},
        FaultText{"short-settings=0", SimFault{SimFault::Kind::ShortSettings, 0, 0}},
        FaultText{"short-settings=33", SimFault{SimFault::Kind::ShortSettings, 0, 33}},
        FaultText{"short-settings=34", std::nullopt}, FaultText{"late-ident", std::nullopt},
        FaultText{"late-ident=10001", std::nullopt}));

TEST(SimAdapterParse, TakesEveryModelAndModifierAndNamesWhatIsWrong)
{
    using Model = SimAdapter::Model;
    // Logs the error of any text that fails, then stands in a default adapter so the checks after
    // it still run.
    auto parse = [](const char* text) {
        std::string error;
        const auto adapter = ParseSimAdapter(text, &error);
        EXPECT_TRUE(adapter) << text << ": " << error;
        return adapter.value_or(SimAdapter{});
    };
    EXPECT_EQ(parse("direct"), SimAdapter{});
    EXPECT_TRUE(parse("direct").IsPlain());
    EXPECT_EQ(parse("ftdi").model, Model::Ftdi);
    EXPECT_EQ(parse("ftdi").latencyMs, 16);
    EXPECT_EQ(parse("ftdi:1").latencyMs, 1);
    EXPECT_EQ(parse("pl2303").model, Model::Pl2303);
    EXPECT_EQ(parse("ch340").model, Model::Ch340);
    const SimAdapter combined = parse("ftdi:16,jitter:4,seed:7,split:8:17:25");
    EXPECT_EQ(combined.model, Model::Ftdi);
    EXPECT_EQ(combined.jitterMs, 4);
    EXPECT_EQ(combined.seed, 7u);
    EXPECT_EQ(combined.split, (SimAdapter::Split{8, 17, 25}));
    EXPECT_EQ(parse("jitter:3").model, Model::Direct);
    EXPECT_FALSE(parse("jitter:3").IsPlain());
    // Two numbers leave the block at 0, which the trailing comment reads as every answer: a cut
    // after 1 byte with no wait.
    EXPECT_EQ(parse("split:1:0").split, (SimAdapter::Split{0, 1, 0})); // every answer

    // Each text breaks one rule seen in the valid cases: lower-case names only, no blanks or empty
    // items, one model at most, an FTDI latency from 1 to 255, two or three split numbers within
    // range, and a number after every colon.
    for (const char* bad :
         {"",         "ftdi:0",     "ftdi:256",       "ftdi:16:2",    "ftdi:x",
          "pl2303:1", "ftdi,ch340", "jitter",         "jitter:-1",    "jitter:4x",
          "split:5",  "split:0:5",  "split:34:5",     "split:18:1:5", "split:1:2:3:4",
          "seed:",    "usb",        "ftdi,,jitter:1", "FTDI",         "ftdi ,jitter:1"}) {
        std::string error;
        EXPECT_FALSE(ParseSimAdapter(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        // The error pointer is optional, so the same bad texts are parsed again without one.
        EXPECT_FALSE(ParseSimAdapter(bad)) << bad; // no error wanted: still no crash
    }
    std::string error;
    // The message must quote the item that failed, not the whole text, so a user sees which of
    // several items to change.
    EXPECT_FALSE(ParseSimAdapter("ftdi:16,split:1:99:5", &error));
    EXPECT_NE(error.find("split:1:99:5"), std::string::npos) << error;
}

// The pieces an adapter makes of an answer: all bytes in order, when its timer allows.
TEST(SimAdapterLine, PiecesFollowTheModelsTimerAndRepeatWithTheSeed)
{
    using std::chrono::microseconds;
    using std::chrono::milliseconds;
    // One byte's time at 9600 baud; a 34-byte reply's last byte starts 33 × 1042 µs, about 34.4
    // ms, after its first.
    const microseconds byte9600(1042);
    // Sums the byte counts and, on the way, checks that no piece is timed before the one ahead of
    // it.
    auto total = [](const std::vector<SimPiece>& pieces) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            n += pieces[i].count;
            if (i > 0) {
                EXPECT_GE(pieces[i].at, pieces[i - 1].at);
            }
        }
        return n;
    };

    // FTDI: the 35 ms of a reply meet two to four ticks, all on one 16 ms grid.
    CSimAdapterLine ftdi(*ParseSimAdapter("ftdi,seed:3"));
    for (int reply = 0; reply < 20; ++reply) {
        // The start moves by 7919 µs each round so that the reply meets the 16 ms grid at a
        // different phase every time.
        const microseconds since = milliseconds(1000) + microseconds(7919 * reply);
        // Arguments are the byte count, the block, the time of one byte and the time since the
        // line began, as the other calls bear out.
        const auto pieces = ftdi.Plan(34, 1, byte9600, since);
        EXPECT_EQ(total(pieces), 34u);
        EXPECT_GE(pieces.size(), 2u);
        EXPECT_LE(pieces.size(), 4u);
        for (const SimPiece& p : pieces)
            EXPECT_EQ((p.at - pieces[0].at) % milliseconds(16), microseconds(0));
        // Relative to the reply's start: the first tick comes within one 16 ms period, and the
        // last falls in the period that follows the last byte.
        EXPECT_LT(pieces[0].at, milliseconds(16));  // the first tick
        EXPECT_GE(pieces.back().at, byte9600 * 33); // after the last byte
        EXPECT_LT(pieces.back().at, byte9600 * 33 + milliseconds(16));
    }
    // A full packet goes at once, the rest at the next tick.
    const auto burst = CSimAdapterLine(*ParseSimAdapter("ftdi")).Plan(100, 1, {}, milliseconds(5));
    ASSERT_EQ(burst.size(), 2u);
    EXPECT_EQ(burst[0], (SimPiece{microseconds(0), 62}));
    EXPECT_EQ(burst[1].count, 38u);

    // The split cuts only its block's answer; direct hands over everything else as it comes.
    CSimAdapterLine split(*ParseSimAdapter("split:8:17:25"));
    // Block 7 is not the split's block, so it comes whole at time zero.
    EXPECT_EQ(split.Plan(34, 7, {}, {}), (std::vector<SimPiece>{{microseconds(0), 34}}));
    EXPECT_EQ(split.Plan(34, 8, {}, {}),
              (std::vector<SimPiece>{{microseconds(0), 17}, {milliseconds(25), 17}}));
    // Two numbers give block 0, so even an answer with no block (−1) is cut, here into 4 and 2
    // bytes.
    EXPECT_EQ(CSimAdapterLine(*ParseSimAdapter("split:4:40")).Plan(6, -1, {}, {}).size(), 2u);

    // PL2303 and CH340: small pieces a few ms apart; jitter never reorders.
    for (const char* text : {"pl2303", "ch340", "ch340,jitter:6", "ftdi:1,jitter:4"}) {
        CSimAdapterLine a(*ParseSimAdapter(text));
        CSimAdapterLine b(*ParseSimAdapter(text));
        // The same text with another seed, to prove the seed reaches the random draws.
        CSimAdapterLine other(*ParseSimAdapter(std::string(text) + ",seed:99"));
        const auto pieces = a.Plan(34, 1, byte9600, milliseconds(3));
        EXPECT_EQ(total(pieces), 34u) << text;
        EXPECT_GE(pieces.size(), 8u) << text;
        // A second line built from the same text must plan the very same pieces, so runs repeat
        // exactly.
        EXPECT_EQ(b.Plan(34, 1, byte9600, milliseconds(3)), pieces) << text;
        if (std::string(text) != "pl2303") { // the only model without a random draw
            EXPECT_NE(other.Plan(34, 1, byte9600, milliseconds(3)), pieces) << text;
        }
    }
}

TEST(SimRadioCore, HearsTheHandshakeInPiecesAndAfterNoise)
{
    CSimRadioCore radio;
    // The two 'x' bytes come before any start of the handshake, which is heard across three pieces
    // once "AM" completes it.
    EXPECT_TRUE(Feed(radio, Text("xxPRO")).empty());
    EXPECT_TRUE(Feed(radio, Text("GR")).empty());
    EXPECT_EQ(Feed(radio, Text("AM")), Text("KTZ517"));
    // Only the two leading bytes count as discarded; the partial handshake is held, not dropped.
    EXPECT_EQ(radio.discardedBytes, 2u);
    EXPECT_EQ(radio.handshakes, 1);
    // No answer before the program's acknowledgement.
    EXPECT_TRUE(Feed(radio, {'R', 0, 1, 0x20}).empty());
}

TEST(SimRadioCore, AnswersReadRequestsWithItsImage)
{
    const RadioImage image = CSimRadioCore::DefaultImage();
    CSimRadioCore radio(image);
    Connect(radio);
    for (int block = 1; block <= 16; ++block) {
        // Every channel block from 1 to 16 comes back as 34 bytes: byte 2 echoes the block, bytes
        // 4 to 27 hold that channel's record from the image, and the last two hold the CRC of the
        // first 32.
        const Bytes reply = Feed(radio, {'R', 0, static_cast<std::uint8_t>(block), 0x20});
        ASSERT_EQ(reply.size(), 34u);
        EXPECT_EQ(reply[0], 'W');
        EXPECT_EQ(reply[2], block);
        const ChannelRecord& r = image.channels[static_cast<std::size_t>(block - 1)];
        EXPECT_EQ(Bytes(reply.begin() + 4, reply.begin() + 28),
                  Bytes(r.bytes.begin(), r.bytes.end()));
        const auto crc = ComputeCrc16(reply.data(), 32);
        EXPECT_EQ(reply[32], crc[0]);
        EXPECT_EQ(reply[33], crc[1]);
    }
    // Block 17 answers with the settings, whose four header bytes are fixed; only the stored bytes
    // from 4 on follow them.
    const Bytes settings = Feed(radio, {'R', 0, 17, 0x20});
    ASSERT_EQ(settings.size(), 34u);
    EXPECT_EQ(Bytes(settings.begin(), settings.begin() + 4), (Bytes{'W', 0x05, 0, 0x20}));
    EXPECT_EQ(Bytes(settings.begin() + 4, settings.begin() + 28),
              Bytes(image.settings.bytes.begin() + 4, image.settings.bytes.end()));
}

TEST(SimRadioCore, TakesFramesSplitAnywhereAndRejectsBadChecksums)
{
    CSimRadioCore radio;
    Connect(radio);
    const Bytes frame = Frame(0x00, 3, 0x42);
    // The frame arrives as 1, 19 and 14 bytes, and the answer comes only with the last piece.
    EXPECT_TRUE(Feed(radio, Bytes(frame.begin(), frame.begin() + 1)).empty());
    EXPECT_TRUE(Feed(radio, Bytes(frame.begin() + 1, frame.begin() + 20)).empty());
    EXPECT_EQ(Feed(radio, Bytes(frame.begin() + 20, frame.end())), Bytes{0x06});
    EXPECT_EQ(radio.Image().channels[2].bytes[0], 0x42);

    Bytes damaged = Frame(0x00, 4, 0x43);
    // Flipping one bit in the fill breaks the CRC, so the frame is refused without an answer, kept
    // in rejected, and the fourth channel keeps its old bytes.
    damaged[10] ^= 0x01;
    EXPECT_TRUE(Feed(radio, damaged).empty());
    EXPECT_EQ(radio.rejected.size(), 1u);
    EXPECT_NE(radio.Image().channels[3].bytes[0], 0x43);

    // Two messages in one piece are both answered.
    Bytes two = Frame(0x00, 5, 0x44);
    const Bytes settings = Frame(0x05, 0x00, 0x07);
    two.insert(two.end(), settings.begin(), settings.end());
    EXPECT_EQ(Feed(radio, two), (Bytes{0x06, 0x06}));
    // After two channel frames and one settings frame the count stands at one.
    EXPECT_EQ(radio.writesCompleted, 1);
    EXPECT_EQ(radio.Image().settings.bytes[4], 0x07);
    EXPECT_EQ(radio.Image().settings.bytes[0], 0x00); // the header is not stored
}

TEST(SimRadioCore, FaultsChangeTheAnswers)
{
    {
        CSimRadioCore radio;
        radio.SetFault({SimFault::Kind::NoIdent, 0});
        EXPECT_TRUE(Feed(radio, Text("PROGRAM")).empty());
    }
    {
        CSimRadioCore radio;
        radio.SetFault({SimFault::Kind::WrongBlock, 2});
        Connect(radio);
        // Asked for block 2, the radio answers with block 3 in the block byte.
        EXPECT_EQ(Feed(radio, {'R', 0, 2, 0x20})[2], 3);
    }
    {
        CSimRadioCore radio;
        radio.SetFault({SimFault::Kind::StallAfter, 1});
        Connect(radio);
        EXPECT_EQ(Feed(radio, {'R', 0, 1, 0x20}).size(), 34u);
        EXPECT_TRUE(Feed(radio, {'R', 0, 2, 0x20}).empty());
        // Had the stall lasted, this handshake's ASSERTs would fail.
        Connect(radio); // a new handshake wakes it
    }
    {
        CSimRadioCore radio;
        radio.SetFault({SimFault::Kind::GarbageBefore, 1});
        Connect(radio);
        const Bytes reply = Feed(radio, {'R', 0, 1, 0x20});
        // Five bytes come ahead of the 34-byte reply, so it no longer begins with 'W'.
        EXPECT_EQ(reply.size(), 39u);
        EXPECT_NE(reply[0], 'W');
    }
    {
        CSimRadioCore radio;
        radio.SetFault({SimFault::Kind::HangupAfter, 0});
        EXPECT_EQ(Feed(radio, Text("PROGRAM")), Text("KTZ517"));
        // Called directly so the hangup mark, which the Feed helper drops, can be checked; after
        // the hangup even a new handshake gets no answer.
        const auto out = radio.Feed(Bytes{0x06}.data(), 1);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(out[0].hangup);
        EXPECT_TRUE(Feed(radio, Text("PROGRAM")).empty());
    }
    {
        CSimRadioCore radio;
        radio.SetFault({SimFault::Kind::IdentAt, 2});
        Connect(radio);
        // The identification stands in for block 2's reply and must be acknowledged as at the
        // start; the next request for block 2 is answered normally.
        EXPECT_EQ(Feed(radio, {'R', 0, 2, 0x20}), Text("KTZ517"));
        EXPECT_EQ(Feed(radio, {0x06}), Bytes{0x06});
        EXPECT_EQ(Feed(radio, {'R', 0, 2, 0x20}).size(), 34u); // only once
    }
    {
        CSimRadioCore radio;
        radio.SetFault({SimFault::Kind::LateIdent, 0, 60});
        const auto out = radio.Feed(Text("PROGRAM").data(), 7);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].bytes, Text("KTZ517"));
        // The identification comes as one output marked to be sent 60 ms later, not as earlier or
        // split bytes.
        EXPECT_EQ(out[0].delay, std::chrono::milliseconds(60));
        EXPECT_EQ(Feed(radio, {0x06}), Bytes{0x06}); // only the identification is late
    }
    {
        const RadioImage image = CSimRadioCore::DefaultImage();
        CSimRadioCore radio(image);
        radio.SetFault({SimFault::Kind::ShortSettings, 0, 20});
        Connect(radio);
        EXPECT_EQ(Feed(radio, {'R', 0, 16, 0x20}).size(), 34u);
        const Bytes whole = CSimRadioCore::SettingsReply(image.settings);
        // Channel blocks stay whole; the settings answer stops after its first 20 bytes of the
        // full reply.
        EXPECT_EQ(Feed(radio, {'R', 0, 17, 0x20}), Bytes(whole.begin(), whole.begin() + 20));
    }
}

// The program's end of the simulated radio's line, read with the time of every piece.
class CProgramEnd
{
public:
    // Opened without becoming the controlling terminal and without blocking, then set raw so that
    // no terminal processing changes or holds back the bytes.
    explicit CProgramEnd(const std::string& path)
        : m_fd(open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK))
    {
        termios raw{};
        tcgetattr(m_fd, &raw);
        cfmakeraw(&raw);
        tcsetattr(m_fd, TCSANOW, &raw);
    }
    ~CProgramEnd() { close(m_fd); }
    CProgramEnd(const CProgramEnd&) = delete;
    CProgramEnd& operator=(const CProgramEnd&) = delete;

    void Send(const Bytes& bytes)
    {
        ASSERT_EQ(write(m_fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // The pieces of `count` bytes as they arrive (each read at once when it does), 2 s at most.
    std::vector<Bytes> Receive(std::size_t count)
    {
        std::vector<Bytes> pieces;
        std::size_t got = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (got < count && std::chrono::steady_clock::now() < end) {
            pollfd p{m_fd, POLLIN, 0};
            // Polls in 100 ms slices so the deadline is checked at least that often.
            if (poll(&p, 1, 100) <= 0)
                continue;
            std::uint8_t buffer[256];
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n > 0) {
                pieces.emplace_back(buffer, buffer + n);
                got += static_cast<std::size_t>(n);
            }
        }
        return pieces;
    }

private:
    int m_fd;
};

Bytes Joined(const std::vector<Bytes>& pieces)
{
    Bytes all;
    for (const Bytes& p : pieces)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(SimRadioAdapter, FtdiHandsAReplyOverInPacketsAtItsTicks)
{
    const RadioImage image = CSimRadioCore::DefaultImage();
    CSimRadio radio(image);
    // A fixed seed makes the pieces of each run the same.
    radio.SetAdapter(*ParseSimAdapter("ftdi,seed:5"));
    ASSERT_TRUE(radio.Start()) << radio.Error();
    CProgramEnd program(radio.SlavePath());
    program.Send(Text("PROGRAM"));
    EXPECT_EQ(Joined(program.Receive(6)), Text("KTZ517"));
    program.Send({0x06});
    EXPECT_EQ(Joined(program.Receive(1)), Bytes{0x06});

    for (int block = 1; block <= 3; ++block) {
        program.Send({'R', 0, static_cast<std::uint8_t>(block), 0x20});
        const auto sent = std::chrono::steady_clock::now();
        const std::vector<Bytes> pieces = program.Receive(34);
        const auto lastArrived = std::chrono::steady_clock::now();
        EXPECT_EQ(Joined(pieces), CSimRadioCore::ChannelReply(block, image.channels[block - 1]));
        // 35 ms of line time meet two to four 16 ms ticks (a direct line gives a piece a
        // byte); the last piece waits for a tick after the last byte has left the radio.
        EXPECT_GE(pieces.size(), 2u) << "block " << block;
        EXPECT_LE(pieces.size(), 4u) << "block " << block;
        // Measured from the send, so it also spans the request's travel; the last byte cannot
        // leave the radio sooner than 33 byte times after the first.
        EXPECT_GE(lastArrived - sent, CSimRadio::kByteTime9600 * 33) << "block " << block;
    }
    // The radio heard exactly what was sent, however its answers went.
    EXPECT_EQ(radio.BytesIn(), 7u + 1u + 3u * 4u);
    EXPECT_EQ(radio.Core().discardedBytes, 0u);
}

TEST(SimRadioFiles, SaveAndLoadRoundTripAndBadFilesAreRefused)
{
    const std::string path = ::testing::TempDir() + "simradio-roundtrip.kt";
    const RadioImage image = CSimRadioCore::DefaultImage();
    std::string error;
    // The round trip must keep every channel; the settings are compared from byte 4 since their
    // header is not stored.
    ASSERT_TRUE(SaveKtImage(path, image, error)) << error;
    RadioImage loaded;
    ASSERT_TRUE(LoadKtImage(path, loaded, error)) << error;
    for (int i = 0; i < kChannelCount; ++i)
        EXPECT_EQ(loaded.channels[static_cast<std::size_t>(i)],
                  image.channels[static_cast<std::size_t>(i)]);
    for (std::size_t i = 4; i < SettingsRecord::kSize; ++i)
        EXPECT_EQ(loaded.settings.bytes[i], image.settings.bytes[i]) << i;

    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites one byte inside the file so that loading fails on its checksum, and the
        // message must say so.
        f.seekp(100);
        f.put('\x5A');
    }
    EXPECT_FALSE(LoadKtImage(path, loaded, error));
    EXPECT_NE(error.find("checksum"), std::string::npos);
    // A file that does not exist is refused too.
    EXPECT_FALSE(LoadKtImage(path + ".missing", loaded, error));
    std::remove(path.c_str());
}

} // namespace
