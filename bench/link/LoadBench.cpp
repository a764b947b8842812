// Radio operations on a busy PC: vorlend-cli reads and writes (each probing for the radio
// first, as a user's command does) and a `write --each` run of several radios, all through the
// FTDI adapter model at 9600-baud pacing, first on a quiet machine and then with busy loops on
// every core that this bench starts and stops itself. Prints successes of N and the time per
// operation side by side.
//
//   load_bench [--ops N] [--radios K] [--busy B] [--cli PATH]
//
// N operations (reads and writes in turn; 100), K radios for write --each (4), B busy loops
// (one more than the cores), PATH the vorlend-cli to run (the one built beside this bench).

#include "file/KtFile.h"
#include "tools/simradio/SimRadio.h"

// std
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// system
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run
{
    int ok = 0;
    int total = 0;
    double seconds = 0; // per operation (for --each: the whole run)
    std::string note;
};

// Runs vorlend-cli with `args`, the ports listed, stdout into `out`; its exit code or -1.
int RunCli(const std::string& cli, std::vector<std::string> args, const std::string& ports,
           const fs::path& out)
{
    args.insert(args.begin(), cli);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind("VORLEND_SERIAL_PORTS=", 0) != 0)
            env.emplace_back(*e);
    }
    env.push_back("VORLEND_SERIAL_PORTS=" + ports);
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::unique_ptr<CSimRadio> StartRadio(const fs::path& link, const RadioImage& image)
{
    auto radio = std::make_unique<CSimRadio>(image);
    radio->SetAdapter(*ParseSimAdapter("ftdi"));
    if (!radio->Start())
        return nullptr;
    fs::remove(link);
    fs::create_symlink(radio->SlavePath(), link);
    return radio;
}

bool ReadsAsKt(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    RadioImage image;
    return DecodeKtFile(bytes, image) == KtDecodeStatus::Ok;
}

// A plan that differs from the radio's image in every channel.
RadioImage Plan()
{
    RadioImage plan = CSimRadioCore::DefaultImage();
    for (ChannelRecord& channel : plan.channels)
        channel.bytes[0] ^= 0x5A;
    return plan;
}

// N probe-then-operate commands, reads and writes in turn, on one radio.
Run ReadsAndWrites(const std::string& cli, const fs::path& dir, int count)
{
    Run run;
    const RadioImage plan = Plan();
    auto radio = StartRadio(dir / "radio", CSimRadioCore::DefaultImage());
    if (!radio) {
        run.note = "no radio";
        return run;
    }
    const auto began = Clock::now();
    for (int i = 0; i < count; ++i) {
        const bool read = i % 2 == 0;
        const fs::path file = dir / (read ? "read.kt" : "plan.kt");
        const int code = RunCli(cli, {read ? "read" : "write", file.string()},
                                (dir / "radio").string(), dir / "out.txt");
        const bool ok =
            code == 0 && (read ? ReadsAsKt(file) : radio->Image().channels == plan.channels);
        run.ok += ok ? 1 : 0;
        ++run.total;
        if (!ok && run.note.empty())
            run.note = std::string("first failure: ") + (read ? "read" : "write") + " " +
                       std::to_string(i + 1) + ", exit " + std::to_string(code);
        if (!read)
            radio->SetImage(CSimRadioCore::DefaultImage()); // the next write changes it again
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - began).count() / count;
    return run;
}

// write --each over `count` radios on their own adapters: each written exactly once.
Run WriteEach(const std::string& cli, const fs::path& dir, int count)
{
    Run run;
    std::vector<std::unique_ptr<CSimRadio>> radios;
    std::vector<std::unique_ptr<std::atomic<int>>> writes;
    std::string ports;
    for (int i = 0; i < count; ++i) {
        const fs::path link = dir / ("each" + std::to_string(i));
        radios.push_back(StartRadio(link, CSimRadioCore::DefaultImage()));
        if (!radios.back()) {
            run.note = "no radio";
            return run;
        }
        writes.push_back(std::make_unique<std::atomic<int>>(0));
        radios.back()->SetOnWriteComplete([w = writes.back().get()] { ++*w; });
        ports += (ports.empty() ? "" : ":") + link.string();
    }
    const auto began = Clock::now();
    const int code = RunCli(
        cli, {"write", "--each", "--count", std::to_string(count), (dir / "plan.kt").string()},
        ports, dir / "each.txt");
    run.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    run.total = count;
    int twice = 0;
    for (int i = 0; i < count; ++i) {
        const bool once = writes[static_cast<std::size_t>(i)]->load() == 1 &&
                          radios[static_cast<std::size_t>(i)]->Image().channels == Plan().channels;
        run.ok += once ? 1 : 0;
        twice += writes[static_cast<std::size_t>(i)]->load() > 1 ? 1 : 0;
    }
    if (code != 0 || twice != 0)
        run.note = "exit " + std::to_string(code) + ", written twice: " + std::to_string(twice);
    return run;
}

// Busy loops in child processes, as other programs keep a PC busy.
class CBusyLoops
{
public:
    explicit CBusyLoops(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0)
                m_pids.push_back(pid);
        }
    }
    ~CBusyLoops()
    {
        for (const pid_t pid : m_pids) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    CBusyLoops(const CBusyLoops&) = delete;
    CBusyLoops& operator=(const CBusyLoops&) = delete;

private:
    std::vector<pid_t> m_pids;
};

std::string Cell(const Run& run, const char* unit)
{
    char text[96];
    std::snprintf(text, sizeof text, "%d of %d, %.2f s%s", run.ok, run.total, run.seconds, unit);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    int ops = 100;
    int radios = 4;
    int busy = static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) + 1;
    std::string cli = VORLEND_CLI;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--ops")
            ops = std::max(2, std::atoi(argv[i + 1]));
        else if (option == "--radios")
            radios = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--busy")
            busy = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--cli")
            cli = argv[i + 1];
    }
    const fs::path dir = fs::temp_directory_path() / ("vorlend-load-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The plan on disk, in the program's own format.
    const KtFileBytes planBytes = EncodeKtFile(Plan());
    std::ofstream(dir / "plan.kt", std::ios::binary)
        .write(reinterpret_cast<const char*>(planBytes.data()),
               static_cast<std::streamsize>(planBytes.size()));

    std::printf("vorlend-cli: %s\n%d probe-then-operate commands, write --each over %d radios, "
                "FTDI adapter model, 9600 baud\n",
                cli.c_str(), ops, radios);
    std::fflush(stdout);
    const Run quiet = ReadsAndWrites(cli, dir, ops);
    const Run quietEach = WriteEach(cli, dir, radios);
    Run loaded;
    Run loadedEach;
    {
        CBusyLoops loops(busy);
        loaded = ReadsAndWrites(cli, dir, ops);
        loadedEach = WriteEach(cli, dir, radios);
    }
    std::printf("%-16s %-28s %s\n", "", "quiet", (std::to_string(busy) + " busy loops").c_str());
    std::printf("%-16s %-28s %s\n", "read/write", Cell(quiet, " each").c_str(),
                Cell(loaded, " each").c_str());
    std::printf("%-16s %-28s %s\n", "write --each", Cell(quietEach, " in all").c_str(),
                Cell(loadedEach, " in all").c_str());
    for (const Run* run :
         std::initializer_list<const Run*>{&quiet, &quietEach, &loaded, &loadedEach}) {
        if (!run->note.empty())
            std::printf("note: %s\n", run->note.c_str());
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return quiet.ok == quiet.total && loaded.ok == loaded.total &&
                   quietEach.ok == quietEach.total && loadedEach.ok == loadedEach.total
               ? 0
               : 1;
}
