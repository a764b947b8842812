/*
 * Shared steps of the command-line commands: loading and saving a data file by its extension,
 * choosing the radio's port, turning an operation's outcome into a printed message and an exit
 * code, keeping a backup, and reading a radio back to compare it. Failures are printed on stderr.
 * They give kExitUsage when the file is at fault and kExitRadio when the radio is. VerifyRadio
 * gathers a read and its differences, and ReportVerify prints them, so the two are called in that
 * order.
 */
#include "RadioSteps.h"

#include "CliTexts.h"
#include "Commands.h"
#include "ImageText.h"
#include "file/BackupStore.h"
#include "file/DataFile.h"
#include "model/CellText.h"
#include "model/SettingsMapping.h"

// std
#include <cstdio>
#include <ctime>
#include <utility>

std::optional<RadioImage> LoadFile(const std::string& path)
{
    // The kind comes from the path's name alone, so an unknown extension stops here before any
    // file is opened.
    const std::optional<DataFileKind> kind = DataFileKindOf(path);
    if (!kind) {
        std::fprintf(stderr, "%s\n", Tr(Texts::kUnknownFileKind).data());
        return std::nullopt;
    }
    // A CSV's missing fields come from a fresh window's grid and combos.
    const DataFileRead file =
        ReadDataFile(path, *kind, GridImage(DefaultChannelRecords(), DefaultSelections()));
    // Any status other than Ok leaves file.image unused, and ReadDataFile's error text is printed
    // as it is.
    if (file.status != DataFileRead::Status::Ok) {
        std::fprintf(stderr, "%s\n", file.error.c_str());
        return std::nullopt;
    }
    // As the window holds it once shown, so a file saved here equals the window's.
    return ShownImage(file.image);
}

int SaveImage(const std::string& path, const RadioImage& image)
{
    const std::optional<DataFileKind> kind = DataFileKindOf(path);
    // An unknown extension and a failed write both end as one error text, so a single check covers
    // both; an empty text means the file was written.
    const std::string error =
        kind ? WriteDataFile(path, *kind, image) : std::string(Tr(Texts::kUnknownFileKind));
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kExitUsage;
    }
    return kExitOk;
}

bool ChoosePort(CCliRadio& radio, const std::string& port)
{
    // A named port is selected without checking that a radio answers there; only with no port are
    // the ports discovered and probed.
    if (!port.empty()) {
        radio.SelectPort(port);
        return true;
    }
    radio.Discover();
    if (radio.Probe(true))
        return true;
    std::fprintf(stderr, "%s\n%s\n", Tr(Texts::kNoRadioOnAnyPort).data(),
                 Tr(Texts::kCheckCable).data());
    return false;
}

int ReportOutcome(const OperationOutcome& outcome)
{
    const std::optional<SessionMessage> message = OutcomeMessage(outcome);
    // Only Done counts as success; every other result gives kExitRadio, whether or not a message
    // was printed.
    const bool done = outcome.result == OperationResult::Done;
    if (message)
        std::fprintf(done ? stdout : stderr, "%s\n", message->text.c_str());
    // stdout is flushed even when the message went to stderr, so everything printed so far is out
    // before the next step.
    std::fflush(stdout);
    return done ? kExitOk : kExitRadio;
}

void KeepBackup(const CCliRadio& radio, const OperationOutcome& outcome)
{
    // Being static, its state carries over from one call to the next for the whole process.
    static CBackupKeeper keeper; // one per run, for every radio of write --each
    // The backup's kind follows outcome.isRead. Whether the operation finished and whether any
    // block moved (blockCounter > 0) are passed with the current time, and the keeper decides from
    // them what to keep.
    const std::string failure = keeper.Keep(
        radio.LineImage(), outcome.isRead ? BackupKind::Read : BackupKind::Write,
        outcome.result == OperationResult::Done, outcome.blockCounter > 0, std::time(nullptr));
    if (!failure.empty())
        std::fprintf(stderr, "%s\n", failure.c_str());
}

VerifyResult VerifyRadio(CCliRadio& radio, const RadioImage& expected, bool textsOnly)
{
    VerifyResult result;
    RadioImage image;
    // The read's outcome is kept whatever it is; differences are computed only when it is Done, so
    // after a failed read they stay empty.
    result.read = radio.Read(image);
    if (result.read.result == OperationResult::Done)
        result.differences = ImageDifferences(expected, image, textsOnly);
    return result;
}

int ReportVerify(const VerifyResult& result)
{
    // A failed read prints its own message and then the verify failure, and no differences are
    // printed.
    if (result.read.result != OperationResult::Done) {
        ReportOutcome(result.read);
        std::fprintf(stderr, "%s\n", Tr(Texts::kVerifyFailed).data());
        return kExitRadio;
    }
    for (const std::string& line : result.differences)
        std::printf("%s\n", line.c_str());
    if (result.differences.empty()) {
        std::printf("%s\n", Tr(Texts::kNoDifferences).data());
    } else {
        // For example, three difference lines print those three and then the summary filled with
        // "3".
        std::printf("%s\n", Texts::Filled(Tr(Texts::kDifferencesFound),
                                          {std::to_string(result.differences.size())})
                                .c_str());
    }
    std::fflush(stdout);
    // Any difference makes the exit code kExitRadio, the same as a failed read.
    return result.differences.empty() ? kExitOk : kExitRadio;
}
