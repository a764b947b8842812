/*
 * Implements the command-line commands, each returning kExitOk, kExitUsage, kExitRadio or a code
 * from a helper. Commands that use a file load and vet it before a CCliRadio is made, so a bad
 * file is reported without touching any port. Read and write keep a backup through KeepBackup
 * whatever the outcome, then report it. Convert, backups and show never open a port.
 */
#include "Commands.h"

#include "CliRadio.h"
#include "CliTexts.h"
#include "ImageText.h"
#include "PlanSteps.h"
#include "RadioSteps.h"
#include "file/BackupStore.h"
#include "file/DataFile.h"

// std
#include <cstdio>
#include <functional>
#include <optional>

namespace {

// A CSV carries the grid's texts, not every byte behind them; a written one is checked by them.
bool IsCsv(const std::string& path)
{
    return DataFileKindOf(path) == DataFileKind::Csv;
}

// The file's image, vetted by `vet` before the radio is looked for (a bad file is told first),
// then the radio on the chosen port, handed to `then`; or the exit code of what failed first.
int WithFileAndRadio(const CliOptions& options, const std::string& port, const std::string& path,
                     const std::function<int(const RadioImage&)>& vet,
                     const std::function<int(CCliRadio&, const RadioImage&)>& then)
{
    // A file that cannot be loaded is a usage error, and the radio is never looked for.
    const std::optional<RadioImage> image = LoadFile(path);
    if (!image)
        return kExitUsage;
    if (const int vetted = vet(*image); vetted != kExitOk)
        return vetted;
    CCliRadio radio(options.showProgress, options.tracePath);
    if (!ChoosePort(radio, port))
        return kExitRadio;
    return then(radio, *image);
}

} // namespace

// Each port is selected and probed alone (Probe(false)), so every port gets its own line: the
// answer, the reason it could not be opened, or nothing more when it opened but stayed silent.
int RunPorts(const CliOptions& options)
{
    CCliRadio radio(options.showProgress, options.tracePath);
    const std::vector<SerialPortInfo> ports = radio.Discover();
    if (ports.empty()) {
        std::fprintf(stderr, "%s\n", Tr(Texts::kNoSerialPorts).data());
        return kExitRadio;
    }
    bool any = false;
    for (const SerialPortInfo& port : ports) {
        radio.SelectPort(port.name);
        const bool answers = radio.Probe(false);
        any = any || answers;
        std::string line = port.name + "\t" + port.description;
        if (answers)
            line.append("\t").append(Tr(Texts::kRadioAnswers));
        else if (const char* reason = PortOpenReasonText(radio.LastRefusal()))
            line.append("\t").append(reason);
        std::printf("%s\n", line.c_str());
    }
    if (!any)
        std::fprintf(stderr, "%s\n%s\n", Tr(Texts::kNoRadioOnAnyPort).data(),
                     Tr(Texts::kCheckCable).data());
    return any ? kExitOk : kExitRadio;
}

int RunRead(const CliOptions& options, const std::string& port, const std::string& path)
{
    // Refused before the radio is touched: nothing could be saved.
    if (!DataFileKindOf(path)) {
        std::fprintf(stderr, "%s\n", Tr(Texts::kUnknownFileKind).data());
        return kExitUsage;
    }
    CCliRadio radio(options.showProgress, options.tracePath);
    if (!ChoosePort(radio, port))
        return kExitRadio;
    RadioImage image;
    const OperationOutcome outcome = radio.Read(image);
    // The backup is kept before the result is checked, so a read that broke off still leaves one.
    KeepBackup(radio, outcome);
    if (outcome.result != OperationResult::Done)
        return ReportOutcome(outcome);
    // The file is written only after a read that ended Done. A save failure returns its own code
    // and skips the outcome report.
    if (const int saved = SaveImage(path, image); saved != kExitOk)
        return saved;
    return ReportOutcome(outcome);
}

int RunWrite(const CliOptions& options, const std::string& port, const std::string& path,
             bool verify)
{
    WriteCheck check;
    // vet stores the check, and WithFileAndRadio runs vet before `then`, so the findings are set
    // by the time they are warned about.
    const auto vet = [&](const RadioImage& image) {
        check = CheckBeforeWrite(options, image);
        return check.exitCode;
    };
    return WithFileAndRadio(options, port, path, vet,
                            [&](CCliRadio& radio, const RadioImage& image) {
                                WarnOfFindings(check.findings);
                                const OperationOutcome outcome = radio.Write(image);
                                KeepBackup(radio, outcome);
                                const int code = ReportOutcome(outcome);
                                // Verification runs only after a successful write, and only when
                                // asked for.
                                if (code != kExitOk || !verify)
                                    return code;
                                // Every byte was written: every byte is checked.
                                return ReportVerify(VerifyRadio(radio, image, false));
                            });
}

int RunVerify(const CliOptions& options, const std::string& port, const std::string& path)
{
    // Any loaded image is accepted; a CSV is compared only by the grid's texts, through IsCsv.
    const auto anyImage = [](const RadioImage&) { return kExitOk; };
    return WithFileAndRadio(options, port, path, anyImage,
                            [&](CCliRadio& radio, const RadioImage& image) {
                                return ReportVerify(VerifyRadio(radio, image, IsCsv(path)));
                            });
}

int RunConvert(const std::string& in, const std::string& out)
{
    const std::optional<RadioImage> image = LoadFile(in);
    if (!image)
        return kExitUsage;
    return SaveImage(out, *image);
}

// An empty backup folder is not an error: its path goes to stderr and the exit code is kExitOk.
int RunBackups()
{
    const std::string folder = BackupFolder();
    const std::vector<BackupEntry> entries = ListBackups(folder);
    if (entries.empty()) {
        std::fprintf(stderr, "%s %s\n", Tr(Texts::kNoBackups).data(), folder.c_str());
        return kExitOk;
    }
    for (const BackupEntry& entry : entries) {
        std::printf(
            "%s\t%s\t%s\n", entry.shownTime.c_str(),
            Tr(entry.kind == BackupKind::Read ? Texts::kBackupRead : Texts::kBackupWrite).data(),
            entry.path.c_str());
    }
    return kExitOk;
}

// Prints the file's image as text without touching a radio; a load failure is a usage error.
int RunShow(const std::string& path)
{
    const std::optional<RadioImage> image = LoadFile(path);
    if (!image)
        return kExitUsage;
    std::fputs(ShowImageText(*image).c_str(), stdout);
    return kExitOk;
}
