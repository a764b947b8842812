// vorlend-cli as a user runs it: the real binary as a child process, against simulated radios
// on pseudo-terminals that VORLEND_SERIAL_PORTS points it at.
#include "cli/CliTexts.h"
#include "file/CsvFile.h"
#include "file/KtFile.h"
#include "link/ConnectionTexts.h"
#include "link/RadioSession.h"
#include "model/CellText.h"
#include "model/DecimalSeparator.h"
#include "model/SettingsMapping.h"
#include "model/ShownTexts.h"
#include "model/ValueText.h"
#include "tests/support/Cyrillic.h"
#include "tests/support/PtyPeer.h"
#include "tools/simradio/SimRadio.h"

#include <gtest/gtest.h>

// std
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

// system
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/file.h>
#include <sys/wait.h>

// The parent's environment. The constructor walks it to build the child's, leaving out the port
// and locale variables and then setting its own.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program, started with its output on pipes.
class CCliProcess
{
public:
    // `locale`: the child's locale variables (all others are left out).
    CCliProcess(const std::vector<std::string>& args, const std::string& ports,
                const std::vector<std::string>& locale = {"LC_ALL=C.UTF-8"})
    {
        // Two pipes, one for each output stream. O_CLOEXEC closes these originals in the child on
        // exec, while the dup2 copies on descriptors 1 and 2 survive it. So once the parent closes
        // its write ends, the child holds the only writers.
        int out[2];
        int err[2];
        // If a pipe cannot be made, the object keeps m_pid at -1, so Wait reports -1 and the test
        // sees a failing exit code.
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
            return;
        // The only file actions: the child's stdout and stderr become the write ends of the two
        // pipes. Its stdin is inherited unchanged.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        // VORLEND_CLI is both argv[0] and the path posix_spawn runs. posix_spawn does not search
        // PATH, so it has to name the binary's file.
        std::vector<std::string> argv{VORLEND_CLI};
        argv.insert(argv.end(), args.begin(), args.end());
        // argp holds pointers into the strings of argv, so argv must stay alive and unchanged
        // until posix_spawn returns. The trailing nullptr ends the array, as exec requires.
        std::vector<char*> argp;
        argp.reserve(argv.size() + 1);
        for (std::string& arg : argv)
            argp.push_back(arg.data());
        argp.push_back(nullptr);
        // The environment but for the ports and the locale: by default '.' as the decimal
        // separator and Russian texts, whatever language the tests run under.
        std::vector<std::string> env;
        // rfind(prefix, 0) == 0 is a starts-with test. Every LC_* variable, LANG, LANGUAGE and the
        // port list are dropped, so the child's language comes only from `locale`. LANGUAGE needs
        // its own test because "LANGUAGE=" does not start with "LANG=". For example, a parent
        // LANG=de_DE.UTF-8 is dropped, and the default LC_ALL=C.UTF-8 is added in its place.
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (entry.rfind("VORLEND_SERIAL_PORTS=", 0) != 0 && entry.rfind("LC_", 0) != 0 &&
                entry.rfind("LANG=", 0) != 0 && entry.rfind("LANGUAGE=", 0) != 0)
                env.push_back(entry);
        }
        // The variable is always present. RunCli passes "" by default, so the child then sees it
        // set to an empty list rather than inherited from the test's own environment.
        env.push_back("VORLEND_SERIAL_PORTS=" + ports);
        env.insert(env.end(), locale.begin(), locale.end());
        std::vector<char*> envp;
        envp.reserve(env.size() + 1);
        for (std::string& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        // On a failed spawn m_pid is -1. Both pipes are then still read to their end below,
        // because the parent closes its write ends either way.
        if (posix_spawn(&m_pid, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // Closing the parent's copies of the write ends is what lets Pump see end-of-file when the
        // child exits. Without it a writer would stay open and every read would run to its
        // deadline.
        close(out[1]);
        close(err[1]);
        m_out = out[0];
        m_err = err[0];
    }
    // Kills and reaps a child that is still running, for example when an ASSERT leaves a test
    // early. Wait sets m_pid to -1 after reaping, so a finished child is not signalled here.
    ~CCliProcess()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        close(m_out);
        close(m_err);
    }
    // Copies are deleted: two objects would each kill the same pid and close the same descriptors.
    CCliProcess(const CCliProcess&) = delete;
    CCliProcess& operator=(const CCliProcess&) = delete;

    // The next line of stdout (without its end); empty when none came in time.
    std::string ReadLine(std::chrono::milliseconds timeout)
    {
        // The deadline is taken once, so all the Pump calls below share one budget instead of each
        // getting the full timeout.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // m_outText keeps all of stdout, and m_taken marks where the next unread line starts.
            // For example, with "a\nb" and m_taken 0 this returns "a" and sets m_taken to 2. The
            // "b" is not returned until its newline arrives, but Out() still shows it.
            if (const auto end = m_outText.find('\n', m_taken); end != std::string::npos) {
                std::string line = m_outText.substr(m_taken, end - m_taken);
                m_taken = end + 1;
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Stops when the time is spent or both pipes have ended. A trailing piece with no
            // newline is then left in Out() and not returned as a line.
            if (left <= 0ms || !Pump(static_cast<int>(left.count())))
                return {};
        }
    }
    // Sends SIGINT, as Ctrl+C in a terminal would, so the child can end on its own (write --each
    // prints its summary first) and Wait can collect its exit code.
    void Interrupt() { kill(m_pid, SIGINT); }
    // Waits for the end; the exit code, or -1 when it did not exit by itself within `timeout`
    // (it is killed then).
    int Wait(std::chrono::milliseconds timeout = 20s)
    {
        // Drains both pipes until each reports end-of-file or the deadline passes. Draining also
        // keeps a child that writes a lot from blocking on a full pipe.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left <= 0ms || !Pump(static_cast<int>(left.count())))
                break;
        }
        // A pipe still open at the deadline means the child has not finished. It is killed so that
        // waitpid below cannot block forever; its status then shows a signal and Wait returns -1.
        if (m_pid > 0 && (m_outOpen || m_errOpen))
            kill(m_pid, SIGKILL);
        int status = 0;
        // Reaps the child. Clearing m_pid afterwards keeps the destructor from signalling a pid
        // the system may since have given to another process.
        if (m_pid <= 0 || waitpid(m_pid, &status, 0) != m_pid)
            return -1;
        m_pid = -1;
        // Only a normal exit yields a code. For example, a usage error exiting 2 gives 2, and a
        // child ended by SIGKILL gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Only what ReadLine has not yet taken. RunCli never calls ReadLine, so there this is all of
    // stdout.
    std::string Out() const { return m_outText.substr(m_taken); }
    const std::string& Err() const { return m_errText; }

private:
    // Takes what either pipe has; false once both have ended (or on time-out).
    bool Pump(int timeoutMs)
    {
        // A pipe that has ended is given fd -1, which poll ignores, so only pipes still open are
        // watched.
        pollfd fds[2] = {{m_outOpen ? m_out : -1, POLLIN, 0}, {m_errOpen ? m_err : -1, POLLIN, 0}};
        // Both pipes ended: false, so ReadLine and Wait stop pumping.
        if (!m_outOpen && !m_errOpen)
            return false;
        // An interrupted poll counts as progress. The caller recomputes the time left and calls
        // again.
        const int ready = poll(fds, 2, timeoutMs);
        if (ready < 0 && errno == EINTR)
            return true;
        // Zero means the time ran out with nothing ready; a negative result other than EINTR is an
        // error. Both end the pumping.
        if (ready <= 0)
            return false;
        // One read of at most 4096 bytes per ready pipe per call. Anything more is taken by the
        // next Pump.
        char buffer[4096];
        for (int i = 0; i < 2; ++i) {
            if (fds[i].revents == 0)
                continue;
            // At end-of-file poll may report POLLHUP without POLLIN; read then returns 0. A 0 or
            // an error marks that pipe ended.
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0)
                (i == 0 ? m_outText : m_errText).append(buffer, static_cast<std::size_t>(n));
            else
                (i == 0 ? m_outOpen : m_errOpen) = false;
        }
        return true;
    }

    // -1 when no child was started or it has been reaped.
    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    // Set false at end-of-file. Wait uses these to tell a finished child from one still running.
    bool m_outOpen = true;
    bool m_errOpen = true;
    std::string m_outText;
    // Offset in m_outText of the first byte not yet returned by ReadLine.
    std::size_t m_taken = 0;
    std::string m_errText;
};

struct Result
{
    // Stays -1 when the child did not exit by itself or was not started.
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the command to its end (Wait's default of 20 s at most) and collects everything it printed.
// With `ports` empty the child gets an empty port list.
Result RunCli(const std::vector<std::string>& args, const std::string& ports = "",
              const std::vector<std::string>& locale = {"LC_ALL=C.UTF-8"})
{
    CCliProcess process(args, ports, locale);
    Result result;
    result.code = process.Wait();
    result.out = process.Out();
    result.err = process.Err();
    return result;
}

// An empty `part` matches any text, because find of "" returns 0. The table rows below rely on
// this for "no requirement".
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A missing file gives an empty vector, because the stream fails on open and no bytes are read.
std::vector<std::uint8_t> FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream is closed at the end of this statement, so the file is complete before the
// child is started.
void WriteBytes(const fs::path& path, const void* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary)
        .write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WriteKt(const fs::path& path, const RadioImage& image)
{
    // The bytes EncodeKtFile produces, written unchanged, so they match what the program itself
    // saves for the same image.
    const KtFileBytes bytes = EncodeKtFile(image);
    WriteBytes(path, bytes.data(), bytes.size());
}

std::vector<std::uint8_t> KtBytes(const RadioImage& image)
{
    // The same encoding as WriteKt, as a vector, so it can be compared with FileBytes.
    const KtFileBytes bytes = EncodeKtFile(image);
    return {bytes.begin(), bytes.end()};
}

// A simulated radio that the line's path (a symlink, as vorlend-simradio --link makes it)
// leads to; replacing one radio by another keeps the path.
std::unique_ptr<CSimRadio> StartRadio(const fs::path& link, const RadioImage& image,
                                      bool realPacing = false, const char* fault = nullptr)
{
    auto radio = std::make_unique<CSimRadio>(image);
    // Without real pacing the byte time is set to zero, which keeps tests that do not need timing
    // short.
    if (!realPacing)
        radio->SetByteTime(0us);
    // The fault is set before Start, so the radio has it from its first exchange.
    if (fault != nullptr)
        radio->SetFault(*ParseSimFault(fault));
    // nullptr when the radio cannot start; each caller ASSERTs on it.
    if (!radio->Start())
        return nullptr;
    // A leftover from an earlier run is removed first, since create_symlink fails when the name
    // exists.
    const fs::path temporary = link.string() + ".new";
    fs::remove(temporary);
    // The new link is made under a side name and then renamed over the real one. rename replaces
    // it in one step, so a probing CLI sees either the old radio or the new one.
    fs::create_symlink(radio->SlavePath(), temporary);
    fs::rename(temporary, link); // at once: the path never dangles
    return radio;
}

// The image the window holds after a read of `image`, and so what a saved file holds.
RadioImage Shown(const RadioImage& image)
{
    // Passes through to ShownImage. Tests compare files with this and not with the radio's raw
    // image.
    return ShownImage(image);
}

// Another plan than the simulated radio's: other frequencies, codes and settings.
RadioImage OtherImage()
{
    RadioImage image = CSimRadioCore::DefaultImage();
    // Every channel gets a distinct plan. Receive and transmit are 433075000 + 25000 * i Hz, so
    // index 3 gets 433150000. The tone is 885 + i. Byte 20 is 0x11 * i, so index 2 gets 0x22 and
    // index 15 gets 0xFF, still within one byte.
    for (int i = 0; i < kChannelCount; ++i) {
        ChannelRecord& record = image.channels[static_cast<std::size_t>(i)];
        record.setRxHz(static_cast<std::uint32_t>(433075000 + 25000 * i));
        record.setTxHz(static_cast<std::uint32_t>(433075000 + 25000 * i));
        record.setRxTone(static_cast<std::uint16_t>(885 + i));
        record.bytes[20] = static_cast<std::uint8_t>(0x11 * i);
    }
    // These two values reappear in the `show` output checked below as 180 and 2.
    image.settings.bytes[SettingsRecord::Offset::TimeOut] = 180;
    image.settings.bytes[SettingsRecord::Offset::SquelchLevel] = 2;
    // Passed through Shown, so a file the CLI saves after reading this plan can equal it byte for
    // byte.
    return Shown(image);
}

// Each test gets its own folder and data home, so backups and files from one test never reach
// another.
class Cli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The child runs in C.UTF-8: the texts compared here use its separator.
        ApplyDecimalSeparator('.');
        // The folder name carries the process id and the test name, so concurrent runs and
        // different tests do not share a folder.
        m_dir = fs::temp_directory_path() /
                ("vorlend-cli-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a crashed earlier run of the same test may have left.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The child keeps its backups here, not in the user's folder.
        setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
    }
    // Removes the folder and sets the separator to ',' again after SetUp set '.'.
    void TearDown() override
    {
        fs::remove_all(m_dir);
        ApplyDecimalSeparator(',');
    }
    // Every file a test names lives under m_dir.
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

TEST_F(Cli, ReadAndWriteAreByteExactThroughAnFtdiAdapter)
{
    const RadioImage original = CSimRadioCore::DefaultImage();
    // Real pacing here, with the FTDI adapter set on the running radio, so the read and write go
    // through at the byte times the simulator gives.
    auto radio = StartRadio(Path("radio"), original, true);
    ASSERT_TRUE(radio);
    radio->SetAdapter(*ParseSimAdapter("ftdi"));

    // Read into each kind of file; the port named, then found by the probe.
    const Result kt = RunCli({"read", "--port", Path("radio"), Path("read.kt")});
    EXPECT_EQ(kt.code, 0) << kt.err;
    // Exactly one line on stdout: no progress output when it is not a terminal.
    EXPECT_EQ(kt.out, std::string(Texts::kReadDone) + "\n"); // the result alone on a pipe
    // The saved file holds the shown image, not the raw bytes the radio sent.
    EXPECT_EQ(FileBytes(Path("read.kt")), KtBytes(Shown(original)));
    // No --port: the child finds the radio by probing the list given in VORLEND_SERIAL_PORTS, and
    // --trace comes before the command.
    const Result csv =
        RunCli({"--trace", Path("trace.log"), "read", Path("read.csv")}, Path("radio"));
    EXPECT_EQ(csv.code, 0) << csv.err;
    // The trace holds the probe's pass and every byte of the read, each way, and its outcome.
    const std::vector<std::uint8_t> traceBytes = FileBytes(Path("trace.log"));
    const std::string trace(traceBytes.begin(), traceBytes.end());
    EXPECT_NE(trace.find(Path("radio") + " answers\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find(" operation: read " + Path("radio") + "\n"), std::string::npos);
    std::string sent;
    std::string received;
    // Takes each line after a newline; the text before the first newline is skipped. For the last
    // line, find returns npos, and substr then runs to the end of the trace.
    for (std::size_t at = 0; (at = trace.find('\n', at)) != std::string::npos;) {
        const std::string line = trace.substr(at + 1, trace.find('\n', at + 1) - at - 1);
        ++at;
        // A direction mark at index 9 ('>' sent, '<' received). Everything from index 10 is
        // appended with '|' after it. For example, a sent line ending " 06" adds " 06|" to `sent`.
        if (line.size() > 11 && (line[9] == '>' || line[9] == '<'))
            (line[9] == '>' ? sent : received) += line.substr(10) + "|";
    }
    // 26 characters cover exactly the first two sent chunks: seven bytes of three characters each
    // plus '|' make 22, and " 06|" makes 4 more.
    EXPECT_EQ(sent.substr(0, 26), " 50 52 4F 47 52 41 4D| 06|");
    EXPECT_NE(received.find("4B 54 5A 35 31 37"), std::string::npos) << received;
    // Each of the 17 blocks must have been asked for and answered. Block 10 gives the request " 52
    // 00 0A 20|". Blocks 1 to 16 are answered with their own number; block 17 has a fixed reply,
    // and the unused block argument is ignored by snprintf.
    for (int block = 1; block <= 17; ++block) {
        char request[16];
        std::snprintf(request, sizeof request, " 52 00 %02X 20|", block);
        EXPECT_NE(sent.find(request), std::string::npos) << request;
        char reply[16];
        std::snprintf(reply, sizeof reply, block < 17 ? "57 00 %02X 20" : "57 05 00 20", block);
        EXPECT_NE(received.find(reply), std::string::npos) << reply;
    }
    // The counter is 100 or 101: the reader moves it on after it has ended the progress.
    EXPECT_NE(trace.find(" = done (100), block counter "), std::string::npos);
    const std::vector<std::uint8_t> csvBytes = FileBytes(Path("read.csv"));
    // The CSV must read back to the same shown image and also equal, byte for byte, what ExportCsv
    // writes in the style of the held separator.
    const CsvImportResult imported = ImportCsv(
        {reinterpret_cast<const char*>(csvBytes.data()), csvBytes.size()}, Shown(original));
    ASSERT_TRUE(imported.image) << FormatCsvProblems(imported.problems);
    EXPECT_EQ(*imported.image, Shown(original));
    EXPECT_EQ(std::string(csvBytes.begin(), csvBytes.end()),
              ExportCsv(Shown(original), CsvStyleForHeldSeparator()));

    // Write another plan and read it back.
    const RadioImage other = OtherImage();
    WriteKt(Path("other.kt"), other);
    // With --verify the write is read back, and two lines are printed: done and no differences.
    const Result write = RunCli({"write", "--port", Path("radio"), "--verify", Path("other.kt")});
    EXPECT_EQ(write.code, 0) << write.err;
    EXPECT_EQ(write.out, std::string(Texts::kWriteDone) + "\n" + Texts::kNoDifferences + "\n");
    // `other` is already a shown image, so the radio holding exactly it proves nothing was altered
    // on the way.
    EXPECT_EQ(radio->Image(), other);
}

// A read keeps the bytes the radio sent, a write those it was sent, and `backups` lists them;
// a backup folder that cannot be written is told once and fails nothing.
TEST_F(Cli, ReadAndWriteKeepBackupsOfWhatWentOverTheLine)
{
    RadioImage original = CSimRadioCore::DefaultImage();
    original.settings.bytes[SettingsRecord::Offset::TimeOut] = 90; // saved as 60
    original.settings.bytes[5] = 0x5A;                             // no combo shows it
    original.channels[2].bytes[20] = 0xC3;
    auto radio = StartRadio(Path("radio"), original);
    ASSERT_TRUE(radio);
    // Under the XDG_DATA_HOME that SetUp points at the test folder.
    const fs::path folder = m_dir / "data" / "vorlend" / "backups";
    // A fresh sorted listing on each call. The names start with a timestamp, so sorting orders
    // them in time.
    const auto backups = [&] {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    };
    // Date and time to the second, then the kind. Nothing else may be in the name.
    const std::regex name(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d-(read|write)\.kt)");

    const Result read = RunCli({"read", "--port", Path("radio"), Path("read.kt")});
    ASSERT_EQ(read.code, 0) << read.err;
    EXPECT_EQ(read.err, "");
    ASSERT_EQ(backups().size(), 1u);
    const fs::path readBackup = backups()[0];
    EXPECT_TRUE(std::regex_match(readBackup.filename().string(), name)) << readBackup;
    EXPECT_TRUE(readBackup.filename().string().ends_with("-read.kt"));
    EXPECT_EQ(FileBytes(readBackup), KtBytes(original));
    EXPECT_EQ(FileBytes(Path("read.kt")), KtBytes(Shown(original))); // the file is the window's

    const RadioImage other = OtherImage();
    WriteKt(Path("other.kt"), other);
    const Result write = RunCli({"write", "--port", Path("radio"), Path("other.kt")});
    ASSERT_EQ(write.code, 0) << write.err;
    ASSERT_EQ(backups().size(), 2u);
    // Both runs can fall within one second. The write backup is therefore picked as the one that
    // is not the read backup, whatever the sort order.
    const fs::path writeBackup = backups()[0] == readBackup ? backups()[1] : backups()[0];
    EXPECT_TRUE(std::regex_match(writeBackup.filename().string(), name)) << writeBackup;
    EXPECT_TRUE(writeBackup.filename().string().ends_with("-write.kt"));
    // The write backup holds what went over the line, which is both what the radio now holds and
    // the file's plan.
    EXPECT_EQ(FileBytes(writeBackup), KtBytes(radio->Image()));
    EXPECT_EQ(FileBytes(writeBackup), KtBytes(other));

    const Result list = RunCli({"backups"});
    EXPECT_EQ(list.code, 0) << list.err;
    // One tab-separated line per backup: time, the kind in Russian, path.
    const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\t(запись|чтение)\t.*\n)");
    // The newest backup (the write) must be on the first line and the read after it.
    const std::size_t split = list.out.find('\n') + 1;
    EXPECT_TRUE(std::regex_match(list.out.substr(0, split), line)) << list.out;
    EXPECT_TRUE(Contains(list.out.substr(0, split), "\tзапись\t" + writeBackup.string()))
        << list.out;
    EXPECT_TRUE(Contains(list.out.substr(split), "\tчтение\t" + readBackup.string())) << list.out;

    // Under a file no folder can be made.
    setenv("XDG_DATA_HOME", (Path("read.kt") + "/data").c_str(), 1);
    const Result blocked = RunCli({"write", "--port", Path("radio"), Path("other.kt")});
    // A backup that cannot be saved does not fail the write: exit 0, stdout unchanged, one line on
    // stderr.
    EXPECT_EQ(blocked.code, 0) << blocked.err;
    EXPECT_EQ(blocked.out, std::string(Texts::kWriteDone) + "\n");
    EXPECT_TRUE(blocked.err.starts_with("Резервная копия не сохранена: ")) << blocked.err;
    EXPECT_EQ(std::count(blocked.err.begin(), blocked.err.end(), '\n'), 1) << blocked.err;
}

TEST_F(Cli, VerifyListsEachDifferenceAndExitsOne)
{
    // A shown image, so a file written from it and the radio's contents match with no differences.
    const RadioImage original = Shown(CSimRadioCore::DefaultImage());
    auto radio = StartRadio(Path("radio"), original);
    ASSERT_TRUE(radio);
    WriteKt(Path("same.kt"), original);
    const Result same = RunCli({"verify", Path("same.kt")}, Path("radio"));
    EXPECT_EQ(same.code, 0) << same.err;
    EXPECT_EQ(same.out, std::string(Texts::kNoDifferences) + "\n");

    RadioImage changed = original;
    // Three differences of three kinds: a grid cell, bytes the grid does not show, and a setting.
    changed.channels[6].setRxHz(446500000); // channel 7's receive frequency
    changed.channels[2].bytes[20] ^= 0x80;  // a byte of channel 3 that the grid does not show
    changed.settings.bytes[SettingsRecord::Offset::TimeOut] = 60;
    WriteKt(Path("changed.kt"), changed);
    const Result differ = RunCli({"verify", Path("changed.kt")}, Path("radio"));
    // Differences found give exit 1, not 0 or 2.
    EXPECT_EQ(differ.code, 1) << differ.err;
    const std::string rx(kColumnCaptions[kColRxFreq]);
    // As the window lists them: the bytes the grid does not show, 15..23, as one value.
    const auto hidden = [](const ChannelRecord& record) { return HexBytes(&record.bytes[15], 9); };
    // The order is channel 3, then channel 7, then the setting, then the count.
    EXPECT_EQ(differ.out,
              std::string("Канал 3, байты 15–23: в файле ") + hidden(changed.channels[2]) +
                  ", в трансивере " + hidden(original.channels[2]) + "\n" + "Канал 7, «" + rx +
                  "»: в файле " + CellTextFromRecord(changed.channels[6], kColRxFreq) +
                  ", в трансивере " + CellTextFromRecord(original.channels[6], kColRxFreq) + "\n" +
                  "Настройка «Таймер TOT»: в файле 60, в трансивере 120\n" +
                  "Найдено различий: 3.\n");
    // The radio still holds what it held before the verify.
    EXPECT_EQ(radio->Image(), original); // a verify only reads
}

TEST_F(Cli, ConvertRoundTripsShowsAndRefusesBadFilesAndUsage)
{
    // A plan as a CSV gives it on a fresh grid: the bytes a CSV does not carry are the grid's.
    const RadioImage fresh = GridImage(DefaultChannelRecords(), DefaultSelections());
    const CsvImportResult plan = ImportCsv(ExportCsv(OtherImage(), CsvStyle::Comma), fresh);
    ASSERT_TRUE(plan.image);
    WriteKt(Path("plan.kt"), *plan.image);
    // kt→csv→kt must give the same kt bytes, and kt→csv again the same CSV bytes.
    EXPECT_EQ(RunCli({"convert", Path("plan.kt"), Path("plan.csv")}).code, 0);
    EXPECT_EQ(RunCli({"convert", Path("plan.csv"), Path("back.kt")}).code, 0);
    EXPECT_EQ(FileBytes(Path("back.kt")), FileBytes(Path("plan.kt")));
    EXPECT_EQ(RunCli({"convert", Path("back.kt"), Path("back.csv")}).code, 0);
    EXPECT_EQ(FileBytes(Path("back.csv")), FileBytes(Path("plan.csv")));

    const Result show = RunCli({"show", Path("plan.csv")});
    EXPECT_EQ(show.code, 0) << show.err;
    const auto rows = [&] {
        std::vector<std::string> lines;
        std::size_t at = 0;
        // Splits on newlines; a last piece without a newline would be dropped.
        for (std::size_t end; (end = show.out.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(show.out.substr(at, end - at));
        return lines;
    }();
    // 26 lines: a header, one per channel, a line before the settings heading and the heading
    // itself, then seven settings lines (rows 19 to 25).
    ASSERT_EQ(rows.size(), 1u + 16u + 2u + 7u);
    EXPECT_EQ(rows[0].rfind(kColumnCaptions[0], 0), 0u);
    // Each channel row holds the text of every cell from the receive frequency to the last column.
    for (int row = 0; row < kChannelCount; ++row) {
        for (int column = kColRxFreq; column < kColumnCount; ++column)
            EXPECT_TRUE(
                Contains(rows[1 + row], CellTextFromRecord(plan.image->channels[row], column)))
                << rows[1 + row];
    }
    EXPECT_EQ(rows[18], Texts::kSettingsHeading);
    // The values OtherImage set.
    EXPECT_EQ(rows[19], "Таймер TOT: 180");
    EXPECT_EQ(rows[20], "Уровень SQ: 2");

    // A damaged file: exit 2, the window's message, and the radio is not even asked.
    auto radio = StartRadio(Path("radio"), CSimRadioCore::DefaultImage());
    ASSERT_TRUE(radio);
    KtFileBytes damaged = EncodeKtFile(OtherImage());
    // Flips one bit inside the file, giving a CRC error.
    damaged[100] ^= 0x04;
    WriteBytes(Path("damaged.kt"), damaged.data(), damaged.size());
    const Result crc =
        RunCli({"write", "--port", Path("radio"), Path("damaged.kt")}, Path("radio"));
    EXPECT_EQ(crc.code, 2);
    EXPECT_EQ(crc.err, std::string(Texts::kBadFileCrc) + "\n");
    // The damaged copy also gets a wrong first byte, so the file is refused for its format
    // instead.
    damaged[0] = 'X';
    WriteBytes(Path("foreign.kt"), damaged.data(), damaged.size());
    const Result format = RunCli({"verify", Path("foreign.kt")}, Path("radio"));
    EXPECT_EQ(format.code, 2);
    EXPECT_EQ(format.err, std::string(Texts::kBadFileFormat) + "\n");
    // An unterminated quote, so the CSV cannot be imported.
    const std::string badCsv = "garbage;\"unterminated\n";
    WriteBytes(Path("bad.csv"), badCsv.data(), badCsv.size());
    const Result csv = RunCli({"write", Path("bad.csv")}, Path("radio"));
    EXPECT_EQ(csv.code, 2);
    EXPECT_EQ(csv.err.rfind(Texts::kCsvNotImported, 0), 0u) << csv.err;
    EXPECT_EQ(RunCli({"show", Path("missing.kt")}).code, 2);
    // A .txt name is refused before any port is opened.
    EXPECT_EQ(RunCli({"read", Path("plan.txt")}, Path("radio")).code, 2);
    EXPECT_EQ(radio->BytesIn(), 0u);

    // Usage errors exit 2; help exits 0.
    EXPECT_EQ(RunCli({}).code, 2);
    EXPECT_EQ(RunCli({"read"}).code, 2);
    EXPECT_EQ(RunCli({"write", "--count", "3", Path("plan.kt")}).code, 2);
    EXPECT_EQ(RunCli({"write", "--each", "--port", Path("radio"), Path("plan.kt")}).code, 2);
    EXPECT_EQ(RunCli({"frobnicate"}).code, 2);
    // Help for a command goes to stdout and exits 0.
    const Result help = RunCli({"write", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(Contains(help.out, "--each")) << help.out;
    EXPECT_EQ(radio->BytesIn(), 0u);
}

TEST_F(Cli, PortsMarkTheRadioAndSilentPortsExitOne)
{
    auto radio = StartRadio(Path("radio"), CSimRadioCore::DefaultImage());
    ASSERT_TRUE(radio);
    // A pty that no one answers on.
    CPtyPeer silent;
    ASSERT_FALSE(silent.SlavePath().empty());
    // The silent port is listed first, so finding the radio means the probe went on past it.
    const std::string both = silent.SlavePath() + ":" + Path("radio");

    const Result ports = RunCli({"ports"}, both);
    EXPECT_EQ(ports.code, 0) << ports.err;
    // The radio's line carries the answers text after two tabs; the silent port's line has nothing
    // after its tab.
    EXPECT_TRUE(Contains(ports.out, Path("radio") + "\t\t" + Texts::kRadioAnswers + "\n"))
        << ports.out;
    EXPECT_TRUE(Contains(ports.out, silent.SlavePath() + "\t\n")) << ports.out;

    // The radio is found past the silent port.
    const Result found = RunCli({"read", Path("found.kt")}, both);
    EXPECT_EQ(found.code, 0) << found.err;

    // A silent port named: the window's no-answer message.
    const Result timedOut = RunCli({"read", "--port", silent.SlavePath(), Path("silent.kt")});
    // A named port that does not answer: exit 1, and no file is created.
    EXPECT_EQ(timedOut.code, 1);
    EXPECT_EQ(timedOut.err, std::string(Texts::kCheckCable) + "\n");
    EXPECT_FALSE(fs::exists(Path("silent.kt")));
    // No port answers.
    const Result none = RunCli({"write", Path("found.kt")}, silent.SlavePath());
    EXPECT_EQ(none.code, 1);
    // With no port answering, both messages are printed, one per line.
    EXPECT_EQ(none.err, std::string(Texts::kNoRadioOnAnyPort) + "\n" + Texts::kCheckCable + "\n");
    // A port that is not there.
    const Result missing = RunCli({"verify", "--port", Path("nothing"), Path("found.kt")});
    EXPECT_EQ(missing.code, 1);
    // A missing device reports the open error and then the verify failure.
    EXPECT_EQ(missing.err,
              PortOpenFailureText(PortOpenError::NotFound) + "\n" + Texts::kVerifyFailed + "\n");
}

TEST_F(Cli, EachWritesEveryRadioOnceAsItAnswers)
{
    const RadioImage plan = OtherImage();
    WriteKt(Path("plan.kt"), plan);
    // Atomic, so the counts can be read here whatever thread the write callback runs on.
    std::atomic<int> writes[4] = {};
    std::unique_ptr<CSimRadio> radios[4];
    // Puts a new radio behind `link`; the symlink is replaced before any old radio there is reset.
    const auto start = [&](int n, const std::string& link) {
        radios[n] = StartRadio(Path(link), CSimRadioCore::DefaultImage());
        ASSERT_TRUE(radios[n]);
        radios[n]->SetOnWriteComplete([&writes, n] { ++writes[n]; });
    };
    start(0, "a");
    // Adapter "b" is not plugged in yet: the listed path does not exist.
    CCliProcess cli({"write", "--each", "--count", "4", Path("plan.kt")},
                    Path("a") + ":" + Path("b"));
    // Waits up to 15 s for the next line and checks only its start, since the line ends with a
    // duration.
    const auto expectLine = [&](int number, const std::string& link) {
        const std::string line = cli.ReadLine(15s);
        EXPECT_EQ(line.rfind("Трансивер " + std::to_string(number) + ", " + Path(link) + ": " +
                                 Texts::kWriteDone + " " + Texts::kVerified + " (",
                             0),
                  0u)
            << line << "\n"
            << cli.Err();
    };
    expectLine(1, "a");
    // The same radio stays: it is not written again, also after one handshake that went
    // unanswered (as a busy PC can miss one). Then it is swapped for another.
    const int asked = radios[0]->Core().handshakes;
    radios[0]->SetFault({SimFault::Kind::NoIdent, 0});
    for (const auto until = std::chrono::steady_clock::now() + 5s;
         radios[0]->Core().handshakes == asked && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(5ms);
    radios[0]->SetFault({});
    std::this_thread::sleep_for(1200ms);
    // The same radio, still there after a missed handshake, must not have been written a second
    // time.
    EXPECT_EQ(writes[0].load(), 1);
    // The new radio takes over the path before the old one is stopped, so the child sees a
    // different radio on the same path.
    start(1, "a");
    radios[0].reset();
    expectLine(2, "a");
    // A new adapter, while the second radio is still on the first one.
    start(2, "b");
    expectLine(3, "b");
    // The cable of adapter b is moved to a fresh radio, with a pause between.
    EXPECT_EQ(radios[2]->Image(), plan);
    // The path is removed and the radio stopped, then left empty for 700 ms before a fresh radio
    // appears there.
    fs::remove(Path("b"));
    radios[2].reset();
    std::this_thread::sleep_for(700ms);
    start(3, "b");
    expectLine(4, "b");
    // After the fourth radio the --count of 4 ends the run with its summary.
    EXPECT_EQ(cli.ReadLine(5s), "Итого трансиверов: 4, успешно: 4, с ошибками: 0.");
    EXPECT_EQ(cli.Wait(), 0);
    // Each radio was written exactly once.
    EXPECT_EQ(writes[0].load(), 1);
    for (int n = 1; n < 4; ++n)
        EXPECT_EQ(writes[n].load(), 1) << n;
    EXPECT_EQ(radios[1]->Image(), plan);
    EXPECT_EQ(radios[3]->Image(), plan);
}

TEST_F(Cli, EachEndsOnInterruptWithASummary)
{
    WriteKt(Path("plan.kt"), OtherImage());
    auto radio = StartRadio(Path("a"), CSimRadioCore::DefaultImage());
    ASSERT_TRUE(radio);
    // No --count, so only the interrupt ends it.
    CCliProcess cli({"write", "--each", Path("plan.kt")}, Path("a"));
    EXPECT_EQ(cli.ReadLine(15s).rfind("Трансивер 1, ", 0), 0u) << cli.Err();
    // A radio whose settings reply is wrong: written, but the check cannot read it back.
    radio = StartRadio(Path("a"), CSimRadioCore::DefaultImage(), false, "no-settings-ack");
    ASSERT_TRUE(radio);
    const std::string failed = cli.ReadLine(15s);
    EXPECT_EQ(failed.rfind("Трансивер 2, " + Path("a") + ": " + Texts::kWriteDone + " " +
                               Texts::kVerifyFailed + " " + Texts::kTimedOut + " (",
                           0),
              0u)
        << failed;
    // The summary below counts the failed radio, and the exit code 1 follows from it.
    cli.Interrupt();
    EXPECT_EQ(cli.ReadLine(5s), "Итого трансиверов: 2, успешно: 1, с ошибками: 1.");
    EXPECT_EQ(cli.Wait(), 1);
}

// An English user reads English from every command, its help and its errors included; --lang
// overrides the locale either way, and Russian is then what a Russian user reads.
TEST_F(Cli, SpeaksTheLanguageOfTheUserOrOfLang)
{
    // These replace the default LC_ALL=C.UTF-8 as the child's only locale variables.
    const std::vector<std::string> english{"LANG=en_US.UTF-8"};
    const std::vector<std::string> russian{"LANG=ru_RU.UTF-8"};
    // English means no Cyrillic and something printed at all.
    const auto expectEnglish = [](const Result& result, const std::string& what) {
        EXPECT_FALSE(HasCyrillic(result.out + result.err)) << what << "\n"
                                                           << result.out << result.err;
        EXPECT_FALSE((result.out + result.err).empty()) << what;
    };
    auto radio = StartRadio(Path("radio"), Shown(CSimRadioCore::DefaultImage()));
    ASSERT_TRUE(radio);
    CPtyPeer silent;
    ASSERT_FALSE(silent.SlavePath().empty());
    const RadioImage other = OtherImage();
    WriteKt(Path("other.kt"), other);
    RadioImage changed = other;
    changed.channels[6].setRxHz(446500000);
    changed.settings.bytes[SettingsRecord::Offset::TimeOut] = 60;
    WriteKt(Path("changed.kt"), changed);
    KtFileBytes damaged = EncodeKtFile(other);
    damaged[100] ^= 0x04;
    WriteBytes(Path("damaged.kt"), damaged.data(), damaged.size());
    const std::string badCsv = "garbage;\"unterminated\n";
    WriteBytes(Path("bad.csv"), badCsv.data(), badCsv.size());

    const Result help = RunCli({"--help"}, "", english);
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(Contains(help.out, "Usage: vorlend-cli")) << help.out;
    EXPECT_TRUE(Contains(help.out, "--lang ru|en")) << help.out;
    expectEnglish(help, "--help");
    const Result writeHelp = RunCli({"write", "--help"}, "", english);
    EXPECT_EQ(writeHelp.code, 0);
    EXPECT_TRUE(Contains(writeHelp.out, "--each")) << writeHelp.out;
    expectEnglish(writeHelp, "write --help");

    const Result ports = RunCli({"ports"}, silent.SlavePath() + ":" + Path("radio"), english);
    EXPECT_EQ(ports.code, 0) << ports.err;
    EXPECT_TRUE(Contains(ports.out, Path("radio") + "\t\tradio answers\n")) << ports.out;
    expectEnglish(ports, "ports");
    // No radio on any port gives exit 1, in English.
    const Result none = RunCli({"read", Path("none.kt")}, silent.SlavePath(), english);
    EXPECT_EQ(none.code, 1);
    expectEnglish(none, "read with no radio");

    const Result read = RunCli({"read", "--port", Path("radio"), Path("read.kt")}, "", english);
    EXPECT_EQ(read.code, 0) << read.err;
    EXPECT_EQ(read.out, "Data read successfully!\n");
    const Result write =
        RunCli({"write", "--port", Path("radio"), "--verify", Path("other.kt")}, "", english);
    EXPECT_EQ(write.code, 0) << write.err;
    EXPECT_EQ(write.out, "Data written successfully!\nNo differences.\n");
    // After this write the radio holds `other`, whose timer is 180. The verify below therefore
    // reports 60 against 180, and only two differences.
    EXPECT_EQ(radio->Image(), other);
    const Result verify =
        RunCli({"verify", "--port", Path("radio"), Path("changed.kt")}, "", english);
    EXPECT_EQ(verify.code, 1);
    EXPECT_TRUE(Contains(verify.out, "Channel 7, «RX freq.»: file has ")) << verify.out;
    EXPECT_TRUE(Contains(verify.out, "Setting «TOT timer»: file has 60, radio has 180\n"))
        << verify.out;
    EXPECT_TRUE(verify.out.ends_with("Differences found: 2.\n")) << verify.out;
    expectEnglish(verify, "verify");
    const Result show = RunCli({"show", Path("changed.kt")}, "", english);
    EXPECT_EQ(show.code, 0) << show.err;
    EXPECT_TRUE(show.out.starts_with("Channel  RX freq.")) << show.out;
    EXPECT_TRUE(Contains(show.out, "\nSettings\nTOT timer: 60\nSQ level: 2\n")) << show.out;
    expectEnglish(show, "show");
    const Result backups = RunCli({"backups"}, "", english);
    EXPECT_TRUE(Contains(backups.out, "\twrite\t")) << backups.out;
    EXPECT_TRUE(Contains(backups.out, "\tread\t")) << backups.out;
    expectEnglish(backups, "backups");

    // write --each: the radio's line and the summary.
    CCliProcess each({"write", "--each", "--count", "1", Path("changed.kt")}, Path("radio"),
                     english);
    const std::string line = each.ReadLine(15s);
    EXPECT_TRUE(line.starts_with("Radio 1, " + Path("radio") +
                                 ": Data written successfully! Verified, no differences. ("))
        << line << each.Err();
    EXPECT_TRUE(line.ends_with(" s)")) << line;
    EXPECT_EQ(each.ReadLine(5s), "Radios in all: 1, succeeded: 1, failed: 0.");
    EXPECT_EQ(each.Wait(), 0);
    EXPECT_FALSE(HasCyrillic(each.Err())) << each.Err();

    // Bad files and bad command lines.
    const Result crc = RunCli({"write", "--port", Path("radio"), Path("damaged.kt")}, "", english);
    EXPECT_EQ(crc.code, 2);
    EXPECT_EQ(crc.err, "CRC errors\n");
    const Result csv = RunCli({"show", Path("bad.csv")}, "", english);
    EXPECT_EQ(csv.code, 2);
    EXPECT_TRUE(csv.err.starts_with("The CSV file was not loaded")) << csv.err;
    expectEnglish(csv, "bad csv");
    const Result kind = RunCli({"read", Path("plan.txt")}, "", english);
    EXPECT_EQ(kind.code, 2);
    expectEnglish(kind, "unknown file kind");
    const Result usage = RunCli({"frobnicate"}, "", english);
    EXPECT_EQ(usage.code, 2);
    EXPECT_TRUE(usage.err.starts_with("Command line error: ")) << usage.err;
    expectEnglish(usage, "usage");
    // An unknown language is refused under either locale, and nothing is printed on stdout.
    for (const auto& locale : {english, russian}) {
        const Result lang = RunCli({"--lang", "de", "show", Path("changed.kt")}, "", locale);
        EXPECT_EQ(lang.code, 2);
        EXPECT_TRUE(Contains(lang.err, "de")) << lang.err;
        EXPECT_EQ(lang.out, "");
    }
    // The --lang=xx form after the command is refused the same way.
    const Result badLang = RunCli({"show", "--lang=xx", Path("changed.kt")}, "", english);
    EXPECT_EQ(badLang.code, 2);
    EXPECT_TRUE(Contains(badLang.err, "unknown language «xx»: use ru or en")) << badLang.err;
    expectEnglish(badLang, "--lang xx");

    // --lang en under a Russian locale, before the command or after it.
    const Result readEn =
        RunCli({"--lang", "en", "read", "--port", Path("radio"), Path("read.csv")}, "", russian);
    EXPECT_EQ(readEn.code, 0) << readEn.err;
    EXPECT_EQ(readEn.out, "Data read successfully!\n");
    const Result showEn = RunCli({"show", "--lang=en", Path("read.csv")}, "", russian);
    EXPECT_EQ(showEn.code, 0) << showEn.err;
    expectEnglish(showEn, "show --lang=en");
    const Result helpEn = RunCli({"--lang", "en", "--help"}, "", russian);
    expectEnglish(helpEn, "--lang en --help");
    // With the system's reason why (in Russian where a Russian locale is installed).
    const Result missingEn = RunCli({"--lang", "en", "show", Path("missing.kt")}, "", russian);
    EXPECT_EQ(missingEn.code, 2);
    EXPECT_TRUE(missingEn.err.starts_with("Could not open the file\n")) << missingEn.err;
    expectEnglish(missingEn, "--lang en show missing.kt");
    // The file a Russian user reads it from is the same: the CSV was written in English.
    const Result showRu = RunCli({"show", Path("read.csv")}, "", russian);
    EXPECT_EQ(showRu.code, 0) << showRu.err;

    // --lang ru under an English locale: what a Russian user reads, byte for byte.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"},
             {"write", "--help"},
             {"verify", "--port", Path("radio"), Path("changed.kt")},
             {"show", Path("read.csv")},
             {"show", Path("bad.csv")},
             {"frobnicate"}}) {
        // The default C.UTF-8 run is Russian, so it serves as the expected output for --lang ru
        // under an English locale.
        std::vector<std::string> inRussian{"--lang", "ru"};
        inRussian.insert(inRussian.end(), args.begin(), args.end());
        const Result expected = RunCli(args);
        const Result given = RunCli(inRussian, "", english);
        EXPECT_EQ(given.code, expected.code) << args[0];
        EXPECT_EQ(given.out, expected.out) << args[0];
        EXPECT_EQ(given.err, expected.err) << args[0];
        EXPECT_TRUE(HasCyrillic(given.out + given.err)) << args[0];
        // (Its numbers may differ: a Russian locale, where installed, has a decimal comma.)
        const Result russianUser = RunCli(args, "", russian);
        EXPECT_TRUE(HasCyrillic(russianUser.out + russianUser.err)) << args[0];
    }
}

// The plan commands (check, new, services, diff) and the check before a write: one row per
// command line, with its exit code and a part of what it prints.
TEST_F(Cli, PlanCommandsPrintFindingsAndExitZeroOneOrTwo)
{
    // Service files are read from the data home that SetUp set.
    const fs::path services = m_dir / "data" / "vorlend" / "services";
    fs::create_directories(services);
    const std::string relay = (services / "relay.txt").string();
    const std::string bad = (services / "bad.txt").string();
    // A complete service file with one channel.
    std::ofstream(relay) << "name: Relay\ncountry: X\nregulation: Y\nraster: 25 kHz\n"
                            "simplex: no\npower: high\nwidth: wide\nchannel: 1 145.500\n";
    std::ofstream(bad) << "name: Bad\nraster: 12.5\n";
    const RadioImage demo = Shown(CSimRadioCore::DefaultImage());
    WriteKt(Path("demo.kt"), demo);
    RadioImage repeated = OtherImage();
    // Index 4 becomes a copy of index 1, reported as channel 5 repeating channel 2.
    repeated.channels[4] = repeated.channels[1];
    WriteKt(Path("repeated.kt"), repeated);
    const RadioImage other = OtherImage();
    // The radio starts with `other`. The write rows below either leave it there or replace it.
    auto radio = StartRadio(Path("radio"), other);
    ASSERT_TRUE(radio);

    struct Row
    {
        std::vector<std::string> args;
        int code;
        std::string outHas;
        std::string errHas;
        // nullptr: the radio is not checked after this row.
        const RadioImage* radioHolds = nullptr; // what the radio holds afterwards
    };
    const std::string pmr = Path("pmr.kt");
    const std::string pmrCsv = Path("pmr.csv");
    const std::string tx451 = "Канал 1, «" + std::string(kColumnCaptions[kColTxFreq]) +
                              "»: проблема: Передаёт на 451.00625 МГц: это не канал PMR446 "
                              "[PMR446, ECC/DEC/(15)05]; исправление: 446.00625\n";
    // The order matters. The `new` rows create pmr.kt and pmr.csv, which later rows read. The
    // refused write and the unknown-service write must leave `other` in the radio. The last row, a
    // write that is not strict, goes through with its finding on stderr and leaves `demo` there.
    const std::vector<Row> rows = {
        {{"services"}, 0, "PMR446\t16\tEurope (CEPT)\tECC/DEC/(15)05\tвстроенная\n", ""},
        {{"services"}, 0, "LPD433\t69\t", "Файл службы пропущен: " + bad + "\n" + bad + ":2: "},
        {{"services"}, 0, "FRS\t22\tUSA\t", ""},
        {{"services"}, 0, "Relay\t1\tX\tY\t" + relay + "\n", ""},
        {{"new", "--service", "pmr446", pmr}, 0, "", ""},
        {{"new", "--service", "PMR446", pmrCsv}, 0, "", ""},
        {{"new", "--service", "PMR", Path("x.kt")},
         2,
         "",
         "Служба «PMR» неизвестна. Известные: FRS, LPD433, PMR446, Relay\n"},
        {{"new", "--service", "PMR446", Path("x.txt")}, 2, "", Texts::kUnknownFileKind},
        {{"new", Path("x.kt")}, 2, "", ""},
        {{"check", pmr, "--service", "PMR446"}, 0, Texts::kCheckNothing, ""},
        {{"check", pmrCsv}, 0, Texts::kCheckNothing, ""},
        {{"check", Path("demo.kt"), "--service", "PMR446"}, 1, tx451, ""},
        {{"check", Path("demo.kt"), "--service", "PMR446"}, 1, "Проблем: 24, замечаний: 4.\n", ""},
        {{"check", Path("repeated.kt")}, 1, "Канал 5: проблема: Такой же, как канал 2", ""},
        {{"check", Path("missing.kt")}, 2, "", ""},
        {{"check", pmr, "--service", "Nope"}, 2, "", "Служба «Nope» неизвестна."},
        {{"check", "--help"}, 0, "--service", ""},
        {{"diff", pmr, pmrCsv}, 0, Texts::kNoDifferences, ""},
        {{"diff", pmr, Path("demo.kt")},
         1,
         "Канал 1, «" + std::string(kColumnCaptions[kColTxFreq]) +
             "»: в первом файле 446.00625, во втором 451.00625\n",
         ""},
        {{"diff", pmr, Path("missing.kt")}, 2, "", ""},
        {{"diff", pmr}, 2, "", ""},
        {{"write", "--strict", "--service", "PMR446", "--port", Path("radio"), Path("demo.kt")},
         1,
         "",
         "Проблем: 24, замечаний: 4.\n" + std::string(Texts::kWriteRefused) + "\n",
         &other},
        {{"write", "--service", "PMR", "--port", Path("radio"), Path("demo.kt")},
         2,
         "",
         "Служба «PMR» неизвестна.",
         &other},
        {{"write", "--strict", "--service", "PMR446", "--port", Path("radio"), pmr},
         0,
         std::string(Texts::kWriteDone) + "\n",
         ""},
        {{"write", "--service", "PMR446", "--port", Path("radio"), Path("demo.kt")},
         0,
         std::string(Texts::kWriteDone) + "\n",
         tx451,
         &demo},
    };
    for (const Row& row : rows) {
        std::string line;
        for (const std::string& arg : row.args)
            line += arg + " ";
        // Each failure names the command line of its row.
        SCOPED_TRACE(line);
        const Result result = RunCli(row.args);
        EXPECT_EQ(result.code, row.code) << result.out << result.err;
        // An empty outHas or errHas matches anything, since Contains of "" is true.
        EXPECT_TRUE(Contains(result.out, row.outHas)) << result.out;
        EXPECT_TRUE(Contains(result.err, row.errHas)) << result.err;
        if (row.radioHolds != nullptr) {
            EXPECT_EQ(radio->Image(), *row.radioHolds);
        }
    }

    // Only the expected lines: the findings of a plan that has a repeated channel and no more.
    const Result repeatedCheck = RunCli({"check", Path("repeated.kt")});
    EXPECT_EQ(repeatedCheck.out, "Канал 5: проблема: Такой же, как канал 2: одна позиция "
                                 "переключателя пропадает\nПроблем: 1, замечаний: 0.\n");

    // In English, every word of it.
    const Result english =
        RunCli({"--lang", "en", "check", Path("demo.kt"), "--service", "PMR446"});
    EXPECT_EQ(english.code, 1);
    EXPECT_TRUE(Contains(english.out, "Channel 1, «TX freq.»: problem: Transmits on 451.00625 MHz, "
                                      "which is not a channel of PMR446 [PMR446, ECC/DEC/(15)05]; "
                                      "fix: 446.00625\n"))
        << english.out;
    EXPECT_TRUE(english.out.ends_with("Problems: 24, notes: 4.\n")) << english.out;
    EXPECT_FALSE(HasCyrillic(english.out + english.err)) << english.out << english.err;
    const Result englishList = RunCli({"--lang", "en", "services"});
    EXPECT_TRUE(Contains(englishList.out, "\tbuilt-in\n")) << englishList.out;
    EXPECT_TRUE(Contains(englishList.err, "Service file skipped: ")) << englishList.err;
    EXPECT_FALSE(HasCyrillic(englishList.out + englishList.err));
    const Result englishDiff = RunCli({"--lang", "en", "diff", pmr, Path("demo.kt")});
    EXPECT_TRUE(Contains(englishDiff.out, "first file has 446.00625, second has 451.00625"))
        << englishDiff.out;
    EXPECT_FALSE(HasCyrillic(englishDiff.out + englishDiff.err));
}

// A line whose far end answers every chunk the port sends: with the same bytes (a cable that
// loops transmit back) or with bytes of its own (another device).
class CAnsweringLine
{
public:
    // With no reply given, each chunk is sent back as it came, as a looped cable would.
    explicit CAnsweringLine(std::vector<std::uint8_t> reply = {}) : m_reply(std::move(reply))
    {
        // The thread starts in the body, after m_peer and m_stop exist. m_stop is checked once per
        // pass, so the stop takes effect after the current receive returns.
        m_thread = std::thread([this] {
            while (!m_stop.load()) {
                // An empty result means nothing came; nothing is sent then.
                const std::vector<std::uint8_t> got = m_peer.Receive(5, 50);
                if (!got.empty())
                    m_peer.Send(m_reply.empty() ? got : m_reply);
            }
        });
    }
    // The join comes before the members are destroyed, so the thread is finished before m_peer
    // goes.
    ~CAnsweringLine()
    {
        m_stop.store(true);
        m_thread.join();
    }
    CAnsweringLine(const CAnsweringLine&) = delete;
    CAnsweringLine& operator=(const CAnsweringLine&) = delete;
    // The path the CLI opens. Its far end is m_peer.
    [[nodiscard]] std::string Path() const { return m_peer.SlavePath(); }

private:
    CPtyPeer m_peer;
    std::vector<std::uint8_t> m_reply;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST_F(Cli, DoctorNamesTheCauseAndWhatToDo)
{
    auto radio = StartRadio(Path("radio"), CSimRadioCore::DefaultImage());
    ASSERT_TRUE(radio);
    // The identification cut after three bytes, the rest long after any wait for it.
    CSimRadio cut;
    cut.SetAdapter(*ParseSimAdapter("split:3:3000"));
    ASSERT_TRUE(cut.Start());
    CPtyPeer silent;
    CAnsweringLine echo;
    // A device that answers every chunk with the same five bytes.
    CAnsweringLine noise({0x00, 0xFF, 0x13, 0x11, 0x80});
    // Another program has the line open and locked.
    CPtyPeer held;
    // The line is opened and locked by this test process, so the check must name this process and
    // its pid.
    const int holder = open(held.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // LOCK_NB makes the lock fail at once instead of waiting. It must be taken for the case below
    // to mean anything.
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    const std::string holderText =
        Texts::Filled(Texts::kCheckHeldBy, {"cli_tests", std::to_string(getpid())});

    struct Case
    {
        std::vector<std::string> args;
        // Empty: the child gets an empty port list, and --port names the line.
        std::string ports; // VORLEND_SERIAL_PORTS
        int code;
        std::vector<std::string> said;
    };
    // One case for each cause. The Russian texts must appear on stdout together with the advice
    // for that cause.
    const std::vector<Case> cases = {
        // Every port checked, the radio's first and named.
        {{"doctor"},
         silent.SlavePath() + ":" + Path("radio"),
         0,
         {"Порт " + Path("radio") + "\n  - " + Texts::kCheckNotUsb +
              "\n  - Трансивер ответил через ",
          "«KTZ517", Texts::Filled(Texts::kCheckRadioOnPort, {Path("radio")}),
          "Порт " + silent.SlavePath() + "\n"}},
        {{"doctor", "--port", silent.SlavePath()},
         "",
         1,
         {Texts::kCheckNoAnswer, Texts::kCheckNoAnswerAdvice, Texts::kCheckNoRadio}},
        {{"doctor", "--port", echo.Path()},
         "",
         1,
         {"вернулись наши же байты (50 52 4F 47 52 41 4D «PROGRAM»)", Texts::kCheckEchoAdvice}},
        {{"doctor", "--port", noise.Path()},
         "",
         1,
         {"которые не являются ответом трансивера (00 FF 13 11 80 «.....»)",
          Texts::kCheckNoiseAdvice}},
        {{"doctor", "--port", cut.SlavePath()},
         "",
         1,
         {"пришла только часть ответа трансивера (4B 54 5A «KTZ»)", Texts::kCheckPartialAdvice}},
        {{"doctor", "--port", held.SlavePath()}, "", 1, {holderText, Texts::kCheckCloseHolder}},
        {{"doctor", "--port", Path("nothing")},
         "",
         1,
         {Texts::Filled(Texts::kCheckDeviceMissing, {Path("nothing")}),
          Texts::kCheckDeviceMissingAdvice}},
        // For scripts and support.
        {{"doctor", "--json", "--port", Path("radio")},
         "",
         0,
         {"{\"radioAnswered\":true,\"radioPort\":\"" + Path("radio") + "\",\"ports\":[{",
          "\"answer\":\"identification\"", "\"code\":\"radio-answered\",\"problem\":false"}},
        {{"doctor", "--json", "--port", echo.Path()},
         "",
         1,
         {"{\"radioAnswered\":false,\"radioPort\":null,", "\"code\":\"echo\",\"problem\":true",
          "\"received\":\"50 52 4F 47 52 41 4D\""}},
        {{"doctor", "--port"}, "", 2, {}},
        {{"doctor", "--bogus"}, "", 2, {}},
    };
    // `line` is only the last argument, used to label failures.
    for (const Case& c : cases) {
        const std::string line = c.args.back();
        const Result result = RunCli(c.args, c.ports);
        EXPECT_EQ(result.code, c.code) << line << "\n" << result.out << result.err;
        // Every expected part must be found on stdout; stderr is not checked.
        for (const std::string& part : c.said)
            EXPECT_TRUE(Contains(result.out, part)) << part << "\n" << result.out;
    }
    // The held line was refused, not talked over.
    EXPECT_EQ(held.Receive(50, 100), std::vector<std::uint8_t>{});
    // Releases the lock and the line.
    close(holder);

    // In English, the same causes in English.
    const Result english = RunCli({"--lang", "en", "doctor", "--port", echo.Path()});
    EXPECT_EQ(english.code, 1);
    EXPECT_TRUE(Contains(english.out, "What to do: Push the plug into the radio's socket all the "
                                      "way and switch the radio on.") &&
                !HasCyrillic(english.out))
        << english.out;
}

} // namespace
