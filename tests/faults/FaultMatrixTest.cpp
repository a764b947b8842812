// The fault matrix: reads and writes through the real port and protocol engine against the
// simulated radio on a pseudo-terminal, with the radio failing at every block in every way.
// For each cell: the dialog ends (no hang) within the watchdog's time with the result and the
// message the protocol prescribes, the rows hold exactly what was received, and the next
// operation works. The watchdog period is 200 ms in the matrix (the dialog's timer period is
// the window's to choose; the rule is the same) and 1000 ms in one full-length cell; cells run
// twelve at a time, each on its own pseudo-terminal. The identification cells run at the
// real 1000 ms: whether a restart succeeds depends on the time a period leaves for it.
// Further cells run at 9600 baud through the modelled USB-serial adapters, with replies cut in
// two, the settings reply broken off and the identification late.

#include "tests/support/SessionRig.h"
#include "tools/simradio/SimRadio.h"

#include <gtest/gtest.h>

// std
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iomanip>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Kind = SimFault::Kind;
using Rows = std::array<ChannelRecord, kChannelCount>;
using Selections = std::array<int, CSessionRig::kSettingsCount>;

constexpr auto kMatrixPeriod = 200ms;
// Scheduling under the sanitizers and a busy machine; the watchdog itself allows 2 periods.
constexpr auto kSlack = 400ms;
constexpr int kLastBlock = 17;
constexpr int kWorkers = 12;      // cells at a time, each on its own pseudo-terminal
constexpr int kEitherResult = -1; // success, or the watchdog's end as its rule decides
constexpr std::uint8_t kAckByte = 0x06;
// The dialog's own period, for cells whose first answers come late (identification, adapters).
constexpr auto kRealPeriod = std::chrono::milliseconds(CRadioProtocol::kWatchdogPeriodMs);
// The operation after a fault shows that the line works again, not how fast: twelve cells on
// a loaded machine can starve it for over a second.
constexpr std::chrono::milliseconds kPatientPeriod = 5s;

struct Cell
{
    bool isRead;
    Kind kind;
    int block;
    int amount = 0; // the fault's milliseconds or bytes
};

// What the protocol prescribes for a cell.
struct Expected
{
    int result;
    std::uint8_t counter;    // for a watchdog result
    std::set<int> rows;      // read: rows that take the radio's record
    std::set<int> blocks;    // write: blocks the radio accepts
    bool settings;           // read: combos set from the radio; write: radio took them
    bool portFailureAllowed; // the line dropped: a failed write may end it before the watchdog
    int extraBlock = -1;     // write: a block the radio may or may not have taken at the end
};

std::set<int> Range(int from, int to) // [from, to)
{
    std::set<int> s;
    for (int i = from; i < to; ++i)
        s.insert(i);
    return s;
}

// The protocol's rules applied to each fault. Blocks are numbered as on the line; block 0 is
// the radio's acknowledgement of the program's acknowledgement.
std::optional<Expected> Expect(const Cell& c)
{
    const int k = c.block;
    const bool last = k == kLastBlock;
    switch (c.kind) {
    case Kind::StallAfter:
    case Kind::HangupAfter: {
        // The answer to block k arrives; the next request or frame gets no answer.
        const bool drop = c.kind == Kind::HangupAfter;
        if (last)
            return Expected{RESULT_DONE, 0, Range(0, 16), Range(1, 18), true, false};
        return Expected{TIMER_WATCHDOG, static_cast<std::uint8_t>(k + 1),
                        Range(0, k),    Range(1, k + 1),
                        false,          drop};
    }
    case Kind::WrongBlock:
        if (!c.isRead || k == 0)
            return std::nullopt; // a write's answers name no block
        if (last) // a settings reply without 0x05: no further request, the watchdog ends it
            return Expected{TIMER_WATCHDOG, 18, Range(0, 16), {}, false, false};
        {
            // Skipped: the row keeps its contents, and the read says it is incomplete.
            std::set<int> rows = Range(0, 16);
            rows.erase(k - 1);
            return Expected{RESULT_READ_INCOMPLETE, 0, rows, {}, true, false};
        }
    case Kind::GarbageBefore:
        // Noise before the answer to block k is dropped and the answer taken.
        return Expected{RESULT_DONE, 0, Range(0, 16), Range(1, 18), true, false};
    case Kind::IdentAt:
        // The radio restarted: the identification starts the operation again from block 1. The
        // counter falls back to 0 and must pass its old highest value before a watchdog tick
        // finds no growth; whether it does depends on the time left, so RunCell takes the
        // outcome from the ticks (kEitherResult) and checks the rows against it.
        if (k == 0)
            return std::nullopt;
        return Expected{kEitherResult, 0, Range(0, 16), Range(1, 18), true, false};
    default:
        return std::nullopt;
    }
}

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::StallAfter:
        return "silent after";
    case Kind::HangupAfter:
        return "hang-up after";
    case Kind::WrongBlock:
        return "wrong block at";
    case Kind::GarbageBefore:
        return "garbage before";
    case Kind::IdentAt:
        return "ident at";
    default:
        return "?";
    }
}

// Row contents the window holds before a read: none equals anything the radio sends.
Rows MarkedRows(std::uint8_t mark)
{
    Rows rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].bytes.fill(static_cast<std::uint8_t>(mark + i));
    return rows;
}

// Selections that differ from what the simulated radio's settings select.
Selections WindowSelections()
{
    Selections s{};
    const auto& fields = SettingsFields();
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = (SelectionFromByte(fields[i],
                                  CSimRadioCore::DefaultImage().settings.bytes[fields[i].offset]) +
                1) %
               fields[i].entryCount();
    return s;
}

Selections SelectionsOf(const SettingsRecord& settings)
{
    Selections s{};
    const auto& fields = SettingsFields();
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = SelectionFromByte(fields[i], settings.bytes[fields[i].offset]);
    return s;
}

struct CellReport
{
    std::string summary; // the table entry
    std::vector<std::string> failures;
    long latencyMs = 0; // last activity to dialog end, for watchdog endings
};

class CChecker
{
public:
    explicit CChecker(CellReport& report) : m_report(report) {}
    template <typename T, typename U>
    void Equal(const T& actual, const U& expected, const std::string& what)
    {
        if (!(actual == expected)) {
            std::ostringstream s;
            s << what << ": got " << actual << ", expected " << expected;
            m_report.failures.push_back(s.str());
        }
    }
    void True(bool condition, const std::string& what)
    {
        if (!condition)
            m_report.failures.push_back(what);
    }

private:
    CellReport& m_report;
};

std::string ResultCode(const CSessionRig::Outcome& o)
{
    switch (o.result) {
    case RESULT_DONE:
        return "OK";
    case TIMER_WATCHDOG:
        return (o.counter == 0 ? "CC" : "TO") + std::to_string(o.counter);
    case RESULT_PORT_FAILED:
        return "PF";
    default:
        return o.hung ? "HANG" : "?" + std::to_string(o.result);
    }
}

// Runs one cell and the operation after it; everything found goes into the report.
// The line a cell runs on.
struct Line
{
    std::chrono::milliseconds period = kMatrixPeriod; // the watchdog's
    bool paced = false;                               // 9600 baud, else each answer at once
    SimAdapter adapter;                               // also for the operation after the cell
    RadioImage image = CSimRadioCore::DefaultImage(); // what the radio holds
    std::optional<Rows> writeRows;                    // what a write sends; marked rows if none
};

std::unique_ptr<CSimRadio> MakeRadio(const Line& line)
{
    auto radio = std::make_unique<CSimRadio>(line.image);
    if (!line.paced)
        radio->SetByteTime(0us); // each answer in one burst, however busy the machine is
    radio->SetAdapter(line.adapter);
    return radio;
}

CellReport RunCell(const Cell& cell, const Expected& expected, const Line& line = {})
{
    CellReport report;
    CChecker check(report);
    const auto period = line.period;
    const RadioImage& radioImage = line.image;
    auto radio = MakeRadio(line);
    radio->SetFault(SimFault{cell.kind, cell.block, cell.amount});
    if (!radio->Start()) {
        report.failures.push_back("no pseudo-terminal: " + radio->Error());
        report.summary = "ERR";
        return report;
    }

    CSessionRig window;
    const Rows before = cell.isRead ? MarkedRows(0xB0) : line.writeRows.value_or(MarkedRows(0x10));
    window.SetRows(before);
    window.SetSelections(WindowSelections());

    const auto o = window.RunOperation(cell.isRead, radio->SlavePath(), period);
    report.summary = ResultCode(o);
    report.latencyMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(o.sinceLastActivity).count();

    // The watchdog's rule: a tick ends the dialog exactly when the counter has not passed the
    // highest value an earlier tick saw.
    for (const auto& tick : o.ticks) {
        if (!tick.ended)
            check.True(tick.maxAfter > tick.maxBefore, "a tick without growth did not end it");
        else
            check.True(std::min(tick.counterBefore, tick.counterAfter) <= tick.maxBefore,
                       "a tick ended it though the counter had grown");
    }
    check.True(o.result != TIMER_WATCHDOG || o.endedByWatchdog, "3025 without a watchdog tick");

    Expected want = expected;
    if (want.result == kEitherResult) {
        want.result = o.result == TIMER_WATCHDOG ? TIMER_WATCHDOG : RESULT_DONE;
        if (want.result == TIMER_WATCHDOG) {
            // Rows before the restart, and those read again after it, hold the radio's data;
            // the block in flight when the dialog ended may have reached the radio or not.
            const int done = std::max(cell.block - 1, int(o.counter) - 1);
            want = Expected{TIMER_WATCHDOG,     o.counter, Range(0, std::min(done, 16)),
                            Range(1, done + 1), false,     false,
                            int(o.counter)};
        }
    }

    // The result and the message.
    check.True(!o.hung, "the dialog never ended");
    const bool portFailed = want.portFailureAllowed && o.result == RESULT_PORT_FAILED;
    if (!portFailed) {
        check.Equal(o.result, want.result, "result");
        if (want.result == TIMER_WATCHDOG)
            check.Equal(int(o.counter), int(want.counter), "blockCounter");
    }
    const int skipped = cell.kind == Kind::WrongBlock && cell.isRead && cell.block < kLastBlock
                            ? 1 << (cell.block - 1)
                            : 0;
    check.Equal(int(o.skipped), skipped, "channels reported as not read");
    check.Equal(o.message, CSessionRig::Message(cell.isRead, o.result, o.counter, o.skipped),
                "message");
    if (o.result == TIMER_WATCHDOG) {
        check.True(o.sinceLastActivity <= 2 * period + kSlack,
                   "the watchdog took " + std::to_string(report.latencyMs) +
                       " ms after the radio's last sign of life");
    }

    // The rows and settings.
    const Rows rows = window.Rows();
    if (cell.isRead) {
        for (int row = 0; row < kChannelCount; ++row) {
            const bool received = want.rows.count(row) > 0;
            check.True(rows[row] == (received ? radioImage.channels[row] : before[row]),
                       "row " + std::to_string(row) + (received ? " not received" : " changed"));
        }
        check.True(window.Selections() ==
                       (want.settings ? SelectionsOf(radioImage.settings) : WindowSelections()),
                   want.settings ? "settings not shown" : "settings changed");
    } else {
        check.True(rows == before, "a write changed the rows");
        const RadioImage stored = radio->Image();
        for (int block = 1; block <= kChannelCount; ++block) {
            const auto& now = stored.channels[block - 1];
            const bool written = now == before[block - 1];
            if (block == want.extraBlock)
                check.True(written || now == radioImage.channels[block - 1],
                           "radio channel " + std::to_string(block) + " damaged");
            else
                check.True(written == (want.blocks.count(block) > 0),
                           "radio channel " + std::to_string(block) +
                               (want.blocks.count(block) ? " not written" : " overwritten"));
        }
        const bool settingsTaken = radio->Core().writesCompleted > 0;
        if (want.extraBlock != kLastBlock)
            check.Equal(settingsTaken, want.blocks.count(kLastBlock) > 0, "settings written");
        if (settingsTaken)
            check.True(SelectionsOf(stored.settings) == WindowSelections(),
                       "the radio got other settings");
    }

    // The line dropped: the port notices and closes (the window shows no port).
    if (cell.kind == Kind::HangupAfter) {
        for (int i = 0; i < 100 && window.Port().IsOpen(); ++i)
            std::this_thread::sleep_for(10ms);
        check.True(!window.Port().IsOpen(), "the port stayed open after the hang-up");
        check.True(window.PortClosedCount() == 1, "no port-closed notice");
        // The cable is plugged in again: a fresh line to a radio without the fault.
        radio = MakeRadio(line);
        check.True(radio->Start(), "no second pseudo-terminal");
    } else {
        check.True(window.Port().IsOpen(), "the port was closed");
        radio->SetFault(SimFault{});
    }

    // The next operation works: the same direction again, now without the fault. The user
    // first reads the message box; meanwhile the radio's answer to the last block sent, if
    // any, arrives and is ignored (starting at once could see it merged with the next
    // identification).
    std::this_thread::sleep_for(300ms);
    // A reply cut in two is the line's fault, not the radio's: it goes too, or the next
    // operation would meet the same "complete or time out" as this one.
    if (line.adapter.split) {
        SimAdapter whole = line.adapter;
        whole.split.reset();
        radio->SetAdapter(whole);
    }
    const Rows next = cell.isRead ? MarkedRows(0xC0) : MarkedRows(0x40);
    window.SetRows(next);
    window.SetSelections(WindowSelections());
    const auto again =
        window.RunOperation(cell.isRead, radio->SlavePath(),
                            std::max<std::chrono::milliseconds>(period, kPatientPeriod));
    check.Equal(again.result, RESULT_DONE, "next operation's result");
    check.Equal(again.message, CSessionRig::Message(cell.isRead, RESULT_DONE, 0, 0),
                "next operation's message");
    check.Equal(again.progress, cell.isRead ? 18 : 17, "next operation's progress bar");
    if (cell.isRead) {
        check.True(window.Rows() == radioImage.channels, "next read: rows differ from the radio");
        check.True(window.Selections() == SelectionsOf(radioImage.settings),
                   "next read: settings differ from the radio");
    } else {
        check.True(radio->Image().channels == next, "next write: the radio holds other channels");
    }
    if (!report.failures.empty())
        report.summary += "!";
    return report;
}

std::vector<Cell> AllCells()
{
    std::vector<Cell> cells;
    for (const bool isRead : {true, false}) {
        for (const Kind kind : {Kind::StallAfter, Kind::HangupAfter, Kind::WrongBlock,
                                Kind::GarbageBefore, Kind::IdentAt}) {
            for (int block = 0; block <= kLastBlock; ++block)
                cells.push_back({isRead, kind, block});
        }
    }
    return cells;
}

// A settings reply without 0x05 is how the radio names a wrong block at the last block.
SimFault FaultOf(const Cell& c)
{
    if (c.kind == Kind::WrongBlock && c.block == kLastBlock)
        return SimFault{Kind::NoSettingsAck, 0};
    return SimFault{c.kind, c.block};
}

// Runs cells 0..count-1 kWorkers at a time; `run` gives a cell's report, or none where there
// is no such cell. Returns the reports and the wall time in seconds.
std::pair<std::vector<std::optional<CellReport>>, double>
RunInParallel(std::size_t count, const std::function<std::optional<CellReport>(std::size_t)>& run)
{
    std::vector<std::optional<CellReport>> reports(count);
    std::atomic<std::size_t> next{0};
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++)
                reports[i] = run(i);
        });
    }
    for (auto& worker : workers)
        worker.join();
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return {std::move(reports), seconds};
}

TEST(FaultMatrix, EveryCellEndsAsTheProtocolSays)
{
    const std::vector<Cell> cells = AllCells();
    std::atomic<int> rerun{0};
    const auto [reports, seconds] =
        RunInParallel(cells.size(), [&](std::size_t i) -> std::optional<CellReport> {
            const auto expected = Expect(cells[i]);
            if (!expected)
                return std::nullopt;
            Cell run = cells[i];
            const SimFault fault = FaultOf(run);
            run.kind = fault.kind;
            run.block = fault.block;
            Line line;
            if (run.kind == Kind::IdentAt)
                line.period = kRealPeriod;
            CellReport report = RunCell(run, *expected, line);
            // The radio's first answer arriving after a whole short period is the machine's
            // load, not the protocol: that cell runs again with the dialog's real period,
            // under the same checks (a cell that should succeed as well as one that should
            // time out later).
            const bool firstAnswerLate =
                report.summary.rfind("CC0", 0) == 0 && expected->counter > 0;
            if (firstAnswerLate && line.period != kRealPeriod) {
                line.period = kRealPeriod;
                report = RunCell(run, *expected, line);
                report.latencyMs = 0; // measured at the real period, not this table's
                ++rerun;
            }
            return report;
        });

    // The table: OK success, TOn time-out message with the counter at n, CC0 "check the
    // cable", PF port failure, "-" no such cell; "!" marks a cell that failed a check.
    std::ostringstream table;
    table << "\nFault matrix, watchdog " << kMatrixPeriod.count() << " ms, " << seconds
          << " s. OK success, TOn time-out message (counter n), CC0 check-the-cable message,\n"
          << "PF port failure message, - no such cell, ! a check failed. The identification\n"
          << "cells run with the real 1000 ms period.\n";
    std::size_t i = 0;
    long worstLatency = 0;
    int cellCount = 0;
    for (const bool isRead : {true, false}) {
        table << (isRead ? "read " : "write") << "            ";
        for (int block = 0; block <= kLastBlock; ++block)
            table << (block < 10 ? "    " : "   ") << block;
        table << "\n";
        for (int kind = 0; kind < 5; ++kind) {
            char label[32];
            std::snprintf(label, sizeof label, "  %-15s", KindName(cells[i].kind));
            table << label;
            for (int block = 0; block <= kLastBlock; ++block, ++i) {
                const auto& r = reports[i];
                char entry[16];
                std::snprintf(entry, sizeof entry, "%5s", r ? r->summary.c_str() : "-");
                table << entry;
                if (r) {
                    ++cellCount;
                    if (cells[i].kind != Kind::IdentAt)
                        worstLatency = std::max(worstLatency, r->latencyMs);
                }
            }
            table << "\n";
        }
    }
    table << cellCount << " cells, each followed by a clean operation; slowest watchdog ending "
          << worstLatency << " ms after the radio's last sign of life at 200 ms (limit "
          << (2 * kMatrixPeriod + kSlack).count() << " ms).\n";
    if (rerun > 0)
        table << rerun << " cells ran again at the real period: their first answer came late.\n";
    std::printf("%s", table.str().c_str());

    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (!reports[c])
            continue;
        for (const std::string& failure : reports[c]->failures) {
            ADD_FAILURE() << (cells[c].isRead ? "read, " : "write, ") << KindName(cells[c].kind)
                          << " block " << cells[c].block << ": " << failure;
        }
    }
}

// One cell at full length: the dialog's real 1000 ms period and a line paced at 9600 baud.
TEST(FaultMatrix, FullLengthWatchdogOnAPacedLine)
{
    const Cell cell{true, Kind::StallAfter, 9};
    Line line;
    line.period = kRealPeriod;
    line.paced = true;
    const CellReport report = RunCell(cell, *Expect(cell), line);
    std::printf("read, silent after block 9, watchdog 1000 ms, 9600 baud: %s, ended %ld ms after "
                "the radio's last sign of life\n",
                report.summary.c_str(), report.latencyMs);
    for (const std::string& failure : report.failures)
        ADD_FAILURE() << failure;
}

// An image whose records hold what looks like the radio's messages: an acknowledgement, a
// reply header, the identification. Only a receiver that cuts the stream by position, not by
// content, reads and writes it unharmed.
RadioImage RichImage()
{
    RadioImage image = CSimRadioCore::DefaultImage();
    const std::uint8_t looks[] = {kAckByte, 'W', 0x00, 0x01, 0x20, 'K', 'T', 'Z', '5', '1', '7'};
    for (std::size_t i = 0; i < image.channels.size(); ++i) {
        auto& bytes = image.channels[i].bytes;
        for (std::size_t b = 15; b < bytes.size(); ++b)
            bytes[b] = looks[(i + b) % sizeof looks];
    }
    image.settings.bytes[7] = 'W';
    image.settings.bytes[8] = kAckByte;
    image.settings.bytes[21] = 'K';
    return image;
}

// What a write sends: the rich records, shifted so that they differ from the radio's own.
Rows RichRows()
{
    Rows rows = RichImage().channels;
    std::rotate(rows.begin(), rows.begin() + 5, rows.end());
    return rows;
}

void AddFailures(const std::string& name, const CellReport& report)
{
    for (const std::string& failure : report.failures)
        ADD_FAILURE() << name << ": " << failure;
}

// Whole reads and writes through every adapter model, at 9600 baud. At the dialog's own period:
// an adapter's latency delays the first acknowledgement by up to two ticks and read windows.
TEST(FaultMatrix, EveryAdapterCarriesARichImageExactly)
{
    const std::vector<std::string> adapters = {"direct", "ftdi",  "ftdi:1",
                                               "pl2303", "ch340", "ftdi:16,jitter:4"};
    const Expected whole{RESULT_DONE, 0, Range(0, 16), Range(1, 18), true, false};
    const auto [reports, seconds] =
        RunInParallel(2 * adapters.size(), [&](std::size_t i) -> std::optional<CellReport> {
            Line line;
            line.period = kRealPeriod;
            line.paced = true;
            line.adapter = *ParseSimAdapter(adapters[i / 2] + ",seed:" + std::to_string(i + 1));
            line.image = RichImage();
            line.writeRows = RichRows();
            return RunCell(Cell{i % 2 == 0, Kind::None, 0}, whole, line);
        });
    std::printf("\nAdapters, 9600 baud, watchdog %lld ms, %.1f s:\n",
                static_cast<long long>(kRealPeriod.count()), seconds);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const std::string name =
            (i % 2 == 0 ? "read through " : "write through ") + adapters[i / 2];
        std::printf("  %-32s %s\n", name.c_str(), reports[i]->summary.c_str());
        AddFailures(name, *reports[i]);
    }
}

// Every block's reply cut in two, the rest after each gap, at 9600 baud. Up to 40 ms between
// the halves (an FTDI tick and a half, far inside the receiver's 100 ms) a read must complete;
// whatever happens it may end with the watchdog but never with wrong rows or settings. All 17
// blocks: the first reply follows the acknowledgement, the last channel the settings request,
// and the settings reply has its own header, so no block stands for another. The cut falls
// on a different byte for each block, from after the 'W' alone to before the last byte.
TEST(FaultMatrix, SplitRepliesCompleteOrTimeOutButAreNeverTakenWrong)
{
    constexpr int kGaps[] = {0, 8, 16, 25, 40};
    constexpr std::size_t kGapCount = std::size(kGaps);
    auto cutAfter = [](int block) { return block == 1 ? 1 : 1 + (7 * block) % 33; };
    const Expected either{kEitherResult, 0, Range(0, 16), Range(1, 18), true, false};
    const auto [reports, seconds] =
        RunInParallel(kLastBlock * kGapCount, [&](std::size_t i) -> std::optional<CellReport> {
            const int block = static_cast<int>(i / kGapCount) + 1;
            Line line;
            line.period = kRealPeriod;
            line.paced = true;
            line.adapter.split = SimAdapter::Split{block, cutAfter(block), kGaps[i % kGapCount]};
            line.image = RichImage();
            return RunCell(Cell{true, Kind::None, block}, either, line);
        });
    std::ostringstream table;
    table << "\nReplies cut in two, 9600 baud, watchdog " << kRealPeriod.count() << " ms, "
          << seconds << " s (rows: gap in ms; columns: block, cut after byte):\n        ";
    for (int block = 1; block <= kLastBlock; ++block)
        table << std::setw(6) << (std::to_string(block) + "/" + std::to_string(cutAfter(block)));
    for (std::size_t g = 0; g < kGapCount; ++g) {
        table << "\n  " << std::setw(3) << kGaps[g] << " ms";
        for (int block = 1; block <= kLastBlock; ++block) {
            const auto& report = reports[static_cast<std::size_t>(block - 1) * kGapCount + g];
            table << std::setw(6) << report->summary;
            AddFailures("block " + std::to_string(block) + " cut, gap " + std::to_string(kGaps[g]) +
                            " ms",
                        *report);
        }
    }
    std::printf("%s\n", table.str().c_str());
}

// A settings reply that breaks off never completes (with bytes of the next operation or
// otherwise) and never sets the settings; an identification that comes late counts while the
// first watchdog period lasts.
TEST(FaultMatrix, ShortSettingsTimeOutAndLateIdentificationCountsInTheFirstSecond)
{
    struct Case
    {
        std::string name;
        Cell cell;
        Expected expected;
        Line line;
    };
    const Expected timedOut{TIMER_WATCHDOG, 17, Range(0, 16), {}, false, false};
    const Expected whole{RESULT_DONE, 0, Range(0, 16), Range(1, 18), true, false};
    const Expected noAnswer{TIMER_WATCHDOG, 0, {}, {}, false, false};
    Line realPeriod;
    realPeriod.period = kRealPeriod;
    Line ftdi;
    ftdi.paced = true;
    ftdi.adapter = *ParseSimAdapter("ftdi");
    Line ftdiRealPeriod = ftdi;
    ftdiRealPeriod.period = kRealPeriod;
    std::vector<Case> cases;
    for (const int bytes : {0, 1, 4, 20, 33})
        cases.push_back({"settings cut to " + std::to_string(bytes) + " bytes",
                         {true, Kind::ShortSettings, 0, bytes},
                         timedOut,
                         {}});
    cases.push_back(
        {"settings cut to 33 bytes, ftdi", {true, Kind::ShortSettings, 0, 33}, timedOut, ftdi});
    for (const bool isRead : {true, false}) {
        const std::string op = isRead ? "read" : "write";
        cases.push_back({op + ", identification 60 ms late",
                         {isRead, Kind::LateIdent, 0, 60},
                         whole,
                         realPeriod});
        cases.push_back({op + ", identification 60 ms late, ftdi",
                         {isRead, Kind::LateIdent, 0, 60},
                         whole,
                         ftdiRealPeriod});
        cases.push_back({op + ", identification 1200 ms late",
                         {isRead, Kind::LateIdent, 0, 1200},
                         noAnswer,
                         realPeriod});
    }
    const auto [reports, seconds] = RunInParallel(cases.size(), [&](std::size_t i) {
        return std::optional(RunCell(cases[i].cell, cases[i].expected, cases[i].line));
    });
    std::printf("\nShort settings and late identification, %.1f s:\n", seconds);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::printf("  %-42s %s\n", cases[i].name.c_str(), reports[i]->summary.c_str());
        AddFailures(cases[i].name, *reports[i]);
    }
}

} // namespace
