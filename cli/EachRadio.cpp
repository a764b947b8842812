// write --each: one radio after another, each written and verified once as it answers.
#include "CliRadio.h"
#include "CliTexts.h"
#include "Commands.h"
#include "Console.h"
#include "PlanSteps.h"
#include "RadioSteps.h"

#include "model/DecimalSeparator.h"

// std
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>

namespace {

// Ports are looked at again this often: new adapters, and radios that went away.
constexpr auto kPollPeriod = std::chrono::milliseconds(500);
constexpr auto kStopCheck = std::chrono::milliseconds(50);
// Looks at a done radio in a row without an answer before it counts as gone (about 1.5 s).
constexpr int kMissesUntilGone = 3;

void SleepUnlessStopped(std::chrono::milliseconds time)
{
    for (auto slept = std::chrono::milliseconds(0); slept < time && !StopRequested();
         slept += kStopCheck)
        std::this_thread::sleep_for(kStopCheck);
}

std::string SecondsText(std::chrono::steady_clock::duration time)
{
    const auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(time).count() / 100;
    return std::to_string(tenths / 10) + DecimalSeparator() + std::to_string(tenths % 10) + " " +
           std::string(Tr(Texts::kSeconds));
}

// One radio: the write, then the read that checks it. The line says how it went.
bool WriteAndVerify(CCliRadio& radio, const RadioImage& image, int number)
{
    const auto start = std::chrono::steady_clock::now();
    const std::string port = radio.SelectedPortName();
    const OperationOutcome write = radio.Write(image);
    KeepBackup(radio, write);
    const auto message = OutcomeMessage(write);
    std::string result = message ? message->text : std::string();
    bool ok = false;
    if (write.result == OperationResult::Done) {
        const VerifyResult verify = VerifyRadio(radio, image, false);
        if (verify.read.result != OperationResult::Done) {
            const auto readMessage = OutcomeMessage(verify.read);
            result += " " + std::string(Tr(Texts::kVerifyFailed)) +
                      (readMessage ? " " + readMessage->text : std::string());
        } else if (!verify.differences.empty()) {
            result += " " + Texts::Filled(Tr(Texts::kDifferencesFound),
                                          {std::to_string(verify.differences.size())});
            for (const std::string& line : verify.differences)
                result += "\n    " + line;
        } else {
            result += " " + std::string(Tr(Texts::kVerified));
            ok = true;
        }
    }
    std::printf("%s %d, %s: %s (%s)\n", Tr(Texts::kRadioNumber).data(), number, port.c_str(),
                result.c_str(), SecondsText(std::chrono::steady_clock::now() - start).c_str());
    std::fflush(stdout);
    return ok;
}

} // namespace

int RunWriteEach(const CliOptions& options, const std::string& path, int count)
{
    const std::optional<RadioImage> image = LoadFile(path);
    if (!image)
        return kExitUsage;
    const WriteCheck check = CheckBeforeWrite(options, *image);
    if (check.exitCode != kExitOk)
        return check.exitCode;
    WarnOfFindings(check.findings);
    // Ctrl+C ends the wait; an operation under way is finished first.
    CatchStopRequests();

    std::fprintf(stderr, "%s\n", Tr(Texts::kWaitingForRadios).data());
    // One session per port, each opening only its own port: a look at one port never closes
    // another's line, so a finished radio is watched on a line that stays open, and a hang-up
    // there is seen.
    struct Line
    {
        std::unique_ptr<CCliRadio> radio;
        // Its radio is done and still there: not written again until it has gone (the port
        // vanished or hung up, or kMissesUntilGone handshakes in a row went unanswered).
        bool done = false;
        int misses = 0;
    };
    std::map<std::string, Line> lines;
    int radios = 0;
    int succeeded = 0;
    while (!StopRequested() && (count == 0 || radios < count)) {
        const std::vector<SerialPortInfo> ports = DiscoverPorts();
        for (auto it = lines.begin(); it != lines.end();) {
            const bool listed =
                std::any_of(ports.begin(), ports.end(),
                            [&](const SerialPortInfo& p) { return p.name == it->first; });
            it = listed ? std::next(it) : lines.erase(it);
        }
        for (const SerialPortInfo& port : ports) {
            if (StopRequested() || (count != 0 && radios >= count))
                break;
            Line& line = lines[port.name];
            if (!line.radio) {
                line.radio = std::make_unique<CCliRadio>(options.showProgress, options.tracePath);
                line.radio->SelectPort(port.name);
            }
            const bool hungUp = line.radio->TakePortHungUp();
            const bool answers = line.radio->Probe(false);
            if (line.done) {
                // One handshake missed on a busy PC is no radio gone: taking it for one wrote
                // the same radio twice.
                line.misses = answers ? 0 : line.misses + 1;
                line.done = !hungUp && line.misses < kMissesUntilGone;
                continue;
            }
            if (!answers)
                continue;
            (void)line.radio->TakePortHungUp(); // from here on, a hang-up is this radio going
            line.misses = 0;
            ++radios;
            if (WriteAndVerify(*line.radio, *image, radios))
                ++succeeded;
            line.done = true;
        }
        if (count == 0 || radios < count)
            SleepUnlessStopped(kPollPeriod);
    }
    const std::string summary =
        Texts::Filled(Tr(Texts::kEachSummary), {std::to_string(radios), std::to_string(succeeded),
                                                std::to_string(radios - succeeded)});
    std::printf("%s\n", summary.c_str());
    std::fflush(stdout);
    return succeeded == radios ? kExitOk : kExitRadio;
}
