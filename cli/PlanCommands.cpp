// The commands about plans rather than radios: check, new, services, diff, and the check
// before a write.
#include "CliTexts.h"
#include "Commands.h"
#include "PlanSteps.h"
#include "RadioSteps.h"

#include "file/DataFile.h"
#include "file/ImageCompare.h"
#include "file/ServiceFiles.h"
#include "model/PlanCheck.h"
#include "model/SettingsMapping.h"
#include "model/ShownTexts.h"

// std
#include <cstdio>
#include <optional>

namespace {

// The known services, the user's skipped files told on stderr.
KnownServices LoadServices()
{
    // Loads the built-in services and those in the user's folder; each problem with a user file is
    // printed to stderr and does not stop the load.
    KnownServices known = LoadKnownServices(UserServiceFolder());
    for (const std::string& problem : known.problems)
        std::fprintf(stderr, "%s\n", problem.c_str());
    return known;
}

// The service called `name` among `known`, or nullopt with the reason told; an empty name is
// no service (nullptr).
std::optional<const RadioService*> ChooseService(const KnownServices& known,
                                                 const std::string& name)
{
    // Three outcomes: nullptr inside the optional means check against no service, a pointer means
    // the named service, and nullopt means the name was not found.
    if (name.empty())
        return nullptr;
    if (const RadioService* service = FindService(known.services, name))
        return service;
    // The message lists every known name comma-separated, as "a, b, c"; with no services known the
    // list is empty.
    std::string names;
    for (const RadioService& service : known.services)
        names += (names.empty() ? "" : ", ") + service.name;
    std::fprintf(stderr, "%s\n", Texts::Filled(Tr(Texts::kUnknownService), {name, names}).c_str());
    return std::nullopt;
}

std::string FindingLine(const PlanFinding& finding)
{
    // Channels are shown one-based; a finding on the number column gets no column caption, any
    // other column its caption in «».
    std::string line = std::string(Tr(Texts::kChannel)) + " " + std::to_string(finding.channel + 1);
    if (finding.column != kColNumber)
        line += ", «" + std::string(Tr(kColumnCaptions[finding.column])) + "»";
    line += ": ";
    line += Tr(finding.severity == FindingSeverity::Problem ? Texts::kSeverityProblem
                                                            : Texts::kSeverityNote);
    line += ": " + finding.text;
    // The finding's source, when it has one, follows in square brackets, then a suggested fix if
    // there is one.
    if (!finding.source.empty())
        line += " [" + finding.source + "]";
    if (finding.fix)
        line += "; " + Texts::Filled(Tr(Texts::kFindingFix), {*finding.fix});
    return line;
}

// The findings and their count, one per line, into `out`.
void PrintFindings(std::FILE* out, const std::vector<PlanFinding>& findings)
{
    for (const PlanFinding& finding : findings)
        std::fprintf(out, "%s\n", FindingLine(finding).c_str());
    // The count line appears only when there are findings; otherwise a single nothing-found line
    // stands alone.
    if (findings.empty()) {
        std::fprintf(out, "%s\n", Tr(Texts::kCheckNothing).data());
        return;
    }
    std::fprintf(out, "%s\n",
                 Texts::Filled(Tr(Texts::kCheckSummary),
                               {std::to_string(CountFindings(findings, FindingSeverity::Problem)),
                                std::to_string(CountFindings(findings, FindingSeverity::Note))})
                     .c_str());
}

} // namespace

WriteCheck CheckBeforeWrite(const CliOptions& options, const RadioImage& image)
{
    WriteCheck check;
    // Services are loaded, and their file problems printed, only when a service was asked for;
    // with none, ChooseService returns nullptr without looking at the empty list.
    const KnownServices known = options.service.empty() ? KnownServices{} : LoadServices();
    const std::optional<const RadioService*> service = ChooseService(known, options.service);
    if (!service) {
        check.exitCode = kExitUsage;
        return check;
    }
    // CheckPlan gets nullptr when no service was named, so only the program's own rules apply.
    check.findings = CheckPlan(image, *service);
    // Refused before a port is even looked for.
    if (options.strict && CountFindings(check.findings, FindingSeverity::Problem) > 0) {
        // Only problems refuse the write, never notes, and only with --strict; without it the
        // findings are returned for WarnOfFindings and exitCode stays 0.
        PrintFindings(stderr, check.findings);
        std::fprintf(stderr, "%s\n", Tr(Texts::kWriteRefused).data());
        // A refusal is reported as kExitRadio, not kExitUsage.
        check.exitCode = kExitRadio;
    }
    return check;
}

void WarnOfFindings(const std::vector<PlanFinding>& findings)
{
    // A plan without findings is written without a word more than before.
    if (!findings.empty())
        PrintFindings(stderr, findings);
}

int RunCheck(const std::string& path, const std::string& serviceName)
{
    const std::optional<RadioImage> image = LoadFile(path);
    // A file that cannot be read or accepted is a usage error, before any service is loaded.
    if (!image)
        return kExitUsage;
    const KnownServices known = serviceName.empty() ? KnownServices{} : LoadServices();
    const std::optional<const RadioService*> service = ChooseService(known, serviceName);
    if (!service)
        return kExitUsage;
    const std::vector<PlanFinding> findings = CheckPlan(*image, *service);
    PrintFindings(stdout, findings);
    // Exit 1 for any finding, notes included, not only problems.
    return findings.empty() ? kExitOk : kExitRadio;
}

int RunNew(const std::string& serviceName, const std::string& path)
{
    const KnownServices known = LoadServices();
    const std::optional<const RadioService*> service = ChooseService(known, serviceName);
    // Here a service is required: an empty name gives nullptr, which is refused as kExitUsage just
    // like an unknown one.
    if (!service || *service == nullptr)
        return kExitUsage;
    // The rest of the plan (settings, hidden bytes) as a fresh window has it.
    const RadioImage fresh = GridImage(DefaultChannelRecords(), DefaultSelections());
    // PlanFromService lays the service's channels over the fresh image, and SaveImage's result is
    // the exit code.
    return SaveImage(path, PlanFromService(**service, fresh));
}

int RunServices()
{
    for (const RadioService& service : LoadServices().services) {
        // An empty origin marks a built-in service; the others show where they came from.
        const std::string origin =
            service.origin.empty() ? std::string(Tr(Texts::kServiceBuiltIn)) : service.origin;
        // One tab-separated line per service: name, channel count, country, regulation, origin.
        std::printf("%s\t%zu\t%s\t%s\t%s\n", service.name.c_str(), service.channels.size(),
                    service.country.c_str(), service.regulation.c_str(), origin.c_str());
    }
    return kExitOk;
}

int RunDiff(const std::string& first, const std::string& second)
{
    const std::optional<RadioImage> a = LoadFile(first);
    if (!a)
        return kExitUsage;
    const std::optional<RadioImage> b = LoadFile(second);
    if (!b)
        return kExitUsage;
    // A CSV holds the cells' texts, not the bytes behind them.
    const bool textsOnly =
        DataFileKindOf(first) == DataFileKind::Csv || DataFileKindOf(second) == DataFileKind::Csv;
    // `ours` holds the first file's value and `radio` the second's, as CompareImages is given a
    // then b.
    const std::vector<ImageDifference> differences =
        CompareImages(*a, *b, textsOnly ? CompareDetail::Texts : CompareDetail::EveryValue);
    for (const ImageDifference& difference : differences)
        std::printf("%s: %s %s, %s %s\n", difference.where.c_str(), Tr(Texts::kInFirstFile).data(),
                    difference.ours.c_str(), Tr(Texts::kInSecondFile).data(),
                    difference.radio.c_str());
    // After the differences comes their count, or a single line saying there are none.
    if (differences.empty())
        std::printf("%s\n", Tr(Texts::kNoDifferences).data());
    else
        std::printf("%s\n", Texts::Filled(Tr(Texts::kDifferencesFound),
                                          {std::to_string(differences.size())})
                                .c_str());
    // Exit 1 when the files differ; a failure to load either file has already returned 2.
    return differences.empty() ? kExitOk : kExitRadio;
}
