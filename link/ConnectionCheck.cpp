/*
 * Judges the facts gathered about each serial port into findings, each holding plain words and,
 * for problems, what to do. RunConnectionCheck gets the ports from IConnectionSystem and can
 * narrow them to one. It line-tests each named port through the tester before calling Describe. It
 * then runs FindingsFor, which calls the Add* helpers in a fixed order: identity, Windows device
 * problem, open refusal, other takers and the line's answer. The report is stably partitioned so
 * that ports where the radio answered come first, and ConnectionReportText renders it.
 * ClassifyAnswer sorts the received bytes into a LineAnswer.
 */
#include "link/ConnectionCheck.h"

#include "file/FileTexts.h"
#include "link/ConnectionTexts.h"
#include "link/PortList.h"
#include "link/RadioProtocol.h"
#include "link/RadioTexts.h"

// std
#include <algorithm>
#include <cstdio>

namespace {

using Texts::Filled;

// A finding that only tells what the port is or that something went well; its advice stays empty,
// so ConnectionReportText prints no "what to do" line for it.
ConnectionFinding Info(FindingCode code, std::string text)
{
    return {code, false, std::move(text), {}};
}

// A finding marked as a problem; ConnectionReportText shows its advice indented beneath the text.
ConnectionFinding Problem(FindingCode code, std::string text, std::string_view advice)
{
    return {code, true, std::move(text), std::string(advice)};
}

// firstByteMs is -1 when no byte came, so negatives are clamped to zero: -1 becomes "0" and 35
// becomes "35".
std::string Millis(int ms)
{
    return std::to_string(std::max(ms, 0));
}

// What a PL2303 is by its product id and release: the Windows drivers' verdict depends on it.
std::string ProlificModel(const PortDeviceFacts& device)
{
    // A product id listed here names the model by itself; any other product id falls through to
    // naming by release.
    switch (device.productId) {
    case 0x23A3:
        return "PL2303GC";
    case 0x23B3:
        return "PL2303GB";
    case 0x23C3:
        return "PL2303GT";
    case 0x23D3:
        return "PL2303GL";
    case 0x23E3:
        return "PL2303GE";
    case 0x23F3:
        return "PL2303GS";
    default:
        break;
    }
    char release[24];
    // The release is shown as four uppercase hex digits, so release 0x0300 gives " (rev 0300)",
    // which is appended to every model chosen below.
    std::snprintf(release, sizeof release, " (rev %04X)", device.release);
    switch (device.release) {
    case 0x0300:
        return std::string("PL2303HXA/XA/TA") + release;
    case 0x0400:
        return std::string("PL2303HXD") + release;
    case 0x0500:
        return std::string("PL2303TB") + release;
    // Three releases share one model name; an unlisted release still yields "PL2303" with its
    // revision.
    case 0x0100:
    case 0x0305:
    case 0x0405:
        return std::string("PL2303HXN") + release;
    default:
        return std::string("PL2303") + release;
    }
}

// A USB device is matched by vendor and product id as four lowercase hex digits. Otherwise the
// match uses the text after the last '/'; with no '/', rfind gives npos, npos + 1 wraps to 0, and
// the whole name is kept ("/dev/ttyS0" gives "ttyS0").
std::string ModemManagerRule(const PortFacts& facts)
{
    if (facts.device.usb)
        return "ATTRS{idVendor}==\"" + HexId(facts.device.vendorId) + "\", ATTRS{idProduct}==\"" +
               HexId(facts.device.productId) + "\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"";
    const std::string kernel = facts.name.substr(facts.name.rfind('/') + 1);
    return "KERNEL==\"" + kernel + "\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"";
}

void AddIdentity(const PortFacts& facts, std::vector<ConnectionFinding>& out)
{
    const PortDeviceFacts& device = facts.device;
    // A port that is gone, or whose open failed with NotFound, gets no "not USB" note;
    // AddOpenRefusal reports NotFound as DeviceMissing or WindowsOpenFailed instead.
    if (!device.usb) {
        const bool gone = facts.access.known && !facts.access.deviceExists;
        if (!gone && facts.line.openError != PortOpenError::NotFound)
            out.push_back(Info(FindingCode::NotUsb, std::string(Tr(Texts::kCheckNotUsb))));
        return;
    }
    out.push_back(Info(FindingCode::UsbDevice,
                       Filled(Tr(Texts::kCheckUsbDevice),
                              {HexId(device.vendorId), HexId(device.productId), device.manufacturer,
                               device.product, device.serialNumber})));
    out.push_back(Info(FindingCode::Chip, Filled(Tr(Texts::kCheckChip), {ChipName(device)})));
    const WindowsDeviceFacts& win = facts.windowsDevice;
    // The Windows provider wins over the driver name. NoDriver is only claimed when the driver
    // could be read and was empty, and not on Code 28, where AddWindowsProblem already gives the
    // same install advice.
    if (win.known && !win.provider.empty()) {
        out.push_back(
            Info(FindingCode::Driver, Filled(Tr(Texts::kCheckWindowsDriver),
                                             {win.provider, win.driverVersion, win.driverDate})));
    } else if (!device.driver.empty()) {
        out.push_back(Info(FindingCode::Driver, Filled(Tr(Texts::kCheckDriver), {device.driver})));
    } else if (device.driverKnown && !(win.known && win.problemCode == 28)) {
        out.push_back(Problem(FindingCode::NoDriver, std::string(Tr(Texts::kCheckNoDriver)),
                              facts.windows
                                  ? Filled(Tr(Texts::kCheckInstallDriver), {ChipName(device)})
                                  : std::string(Tr(Texts::kCheckNoDriverLinux))));
    }
    if (device.latencyMs) {
        // For example, a reading of 16 after the line was tried gets the high-latency note
        // appended; a reading of 1, or any reading when the line was NotTried, stays plain.
        std::string text = Filled(Tr(Texts::kCheckLatency), {std::to_string(*device.latencyMs)});
        // The port asks for the shortest wait when it opens: a longer one after an open means
        // the driver would not take it.
        if (*device.latencyMs > 1 && facts.line.answer != LineAnswer::NotTried)
            text.append(" ").append(Tr(Texts::kCheckLatencyHigh));
        out.push_back(Info(FindingCode::Latency, std::move(text)));
    }
}

void AddWindowsProblem(const PortFacts& facts, std::vector<ConnectionFinding>& out)
{
    const WindowsDeviceFacts& win = facts.windowsDevice;
    // Off Windows the facts are not known, and code 0 means the device works; neither case adds
    // anything.
    if (!win.known || win.problemCode == 0)
        return;
    // Code 10 on a Prolific chip gets an extra sentence and its own advice instead of the general
    // one.
    if (win.problemCode == 10) {
        const bool prolific = ChipFamilyOf(facts.device) == ChipFamily::Prolific;
        std::string text(Tr(Texts::kCheckCode10));
        if (prolific)
            text.append(" ").append(Tr(Texts::kCheckCode10Prolific));
        out.push_back(
            Problem(FindingCode::DeviceNotStarted, std::move(text),
                    Tr(prolific ? Texts::kCheckCode10ProlificAdvice : Texts::kCheckCode10Advice)));
    } else if (win.problemCode == 28) {
        // The install advice names the chip for a USB device, and otherwise the platform's
        // description, because ChipName is empty for non-USB devices.
        out.push_back(
            Problem(FindingCode::DriverMissing, std::string(Tr(Texts::kCheckCode28)),
                    Filled(Tr(Texts::kCheckInstallDriver),
                           {facts.device.usb ? ChipName(facts.device) : facts.description})));
    } else {
        out.push_back(
            Problem(FindingCode::DeviceProblem,
                    Filled(Tr(Texts::kCheckDeviceProblem), {std::to_string(win.problemCode)}),
                    Tr(Texts::kCheckDeviceProblemAdvice)));
    }
}

// The command name may be unreadable, in which case a generic "unknown program" text stands in.
std::string HolderName(const PortHolder& holder)
{
    return holder.name.empty() ? std::string(Tr(Texts::kCheckUnknownProgram)) : holder.name;
}

void AddOpenRefusal(const PortFacts& facts, std::vector<ConnectionFinding>& out)
{
    const PortAccessFacts& access = facts.access;
    switch (facts.line.openError) {
    case PortOpenError::None:
        return;
    case PortOpenError::NotFound:
        // On Windows, a port the system lists but could not open is reported as such rather than
        // as missing. A typed name or a vanished device gets DeviceMissing with the name.
        if (facts.windows && facts.listed)
            out.push_back(Problem(FindingCode::WindowsOpenFailed,
                                  std::string(Tr(Texts::kCheckWindowsOpenFailed)),
                                  Tr(Texts::kCheckWindowsOpenFailedAdvice)));
        else
            out.push_back(Problem(FindingCode::DeviceMissing,
                                  Filled(Tr(Texts::kCheckDeviceMissing), {facts.name}),
                                  Tr(Texts::kCheckDeviceMissingAdvice)));
        return;
    case PortOpenError::PermissionDenied:
        // Without the owning group only generic words are possible. A user the group file lists
        // but the process lacks needs a new login. Otherwise the group and user are named in both
        // text and advice.
        if (!access.known || access.group.empty()) {
            out.push_back(Problem(FindingCode::PermissionDenied,
                                  std::string(Tr(Texts::kCheckPermissionUnknown)),
                                  Tr(Texts::kCheckPermissionUnknownAdvice)));
        } else if (access.inGroupListed && !access.inGroupNow) {
            out.push_back(
                Problem(FindingCode::LoginPending,
                        Filled(Tr(Texts::kCheckLoginPending), {access.group, access.user}),
                        Tr(Texts::kCheckLoginPendingAdvice)));
        } else {
            out.push_back(
                Problem(FindingCode::PermissionDenied,
                        Filled(Tr(Texts::kCheckPermission), {access.group, access.user}),
                        Filled(Tr(Texts::kCheckPermissionAdvice), {access.group, access.user})));
        }
        return;
    case PortOpenError::Busy:
        // Each live lock owner is its own finding. When any exists, openers are not reported, and
        // the generic Busy finding appears only when neither owners nor openers were found.
        for (const PortHolder& owner : facts.holds.lockOwners)
            out.push_back(
                Problem(FindingCode::LockHeld,
                        Filled(Tr(Texts::kCheckLockHeld),
                               {HolderName(owner), std::to_string(owner.pid), owner.lockFile}),
                        Tr(Texts::kCheckCloseHolder)));
        if (!facts.holds.lockOwners.empty())
            return;
        for (const PortHolder& opener : facts.holds.openers)
            out.push_back(Problem(
                FindingCode::HeldByProcess,
                Filled(Tr(Texts::kCheckHeldBy), {HolderName(opener), std::to_string(opener.pid)}),
                Tr(Texts::kCheckCloseHolder)));
        if (facts.holds.openers.empty())
            out.push_back(Problem(FindingCode::Busy, std::string(Tr(Texts::kCheckBusy)),
                                  Tr(Texts::kCheckBusyAdvice)));
        return;
    case PortOpenError::Other:
        // The words differ by platform; both cases cover an open failure that is not about
        // existence, permission or being busy.
        if (facts.windows)
            out.push_back(Problem(FindingCode::WindowsOpenFailed,
                                  std::string(Tr(Texts::kCheckWindowsOpenFailed)),
                                  Tr(Texts::kCheckWindowsOpenFailedAdvice)));
        else
            out.push_back(Problem(FindingCode::OpenFailed, std::string(Tr(Texts::kCheckOpenFailed)),
                                  Tr(Texts::kCheckOpenFailedAdvice)));
        return;
    }
}

void AddTakers(const PortFacts& facts, std::vector<ConnectionFinding>& out)
{
    // Pseudo-terminals and the like have no device in the tree: nothing probes them.
    const bool hardware = facts.device.usb || facts.device.driverKnown;
    // Without a device in the tree, or under Windows rules, no taker findings are made.
    if (!hardware || facts.windows)
        return;
    // Reported only while ModemManager runs and udev has not marked the device; the advice carries
    // the rule from ModemManagerRule.
    if (facts.holds.modemManagerRunning && !facts.holds.modemManagerIgnores && !facts.name.empty())
        out.push_back(
            Problem(FindingCode::ModemManager, std::string(Tr(Texts::kCheckModemManager)),
                    Filled(Tr(Texts::kCheckModemManagerAdvice), {ModemManagerRule(facts)})));
    // brltty is flagged only for USB adapters, and not when the radio's identification came back,
    // since the program evidently got the line.
    if (facts.holds.brailleDriverRunning && facts.device.usb &&
        facts.line.answer != LineAnswer::Identification)
        out.push_back(Problem(FindingCode::BrailleDriver, std::string(Tr(Texts::kCheckBraille)),
                              Tr(Texts::kCheckBrailleAdvice)));
}

// NotTried adds nothing, because the reason the port could not be used is already given by
// AddOpenRefusal.
void AddLine(const LineFacts& line, std::vector<ConnectionFinding>& out)
{
    const std::string first = Millis(line.firstByteMs);
    switch (line.answer) {
    case LineAnswer::NotTried:
        return;
    case LineAnswer::Identification:
        out.push_back(Info(FindingCode::RadioAnswered,
                           Filled(Tr(Texts::kCheckRadioAnswered), {first, BytesText(line.bytes)})));
        return;
    // Silence has no bytes or time to show, so the text carries no placeholders.
    case LineAnswer::Nothing:
        out.push_back(Problem(FindingCode::NoAnswer, std::string(Tr(Texts::kCheckNoAnswer)),
                              Tr(Texts::kCheckNoAnswerAdvice)));
        return;
    case LineAnswer::Echo:
        out.push_back(Problem(FindingCode::Echo,
                              Filled(Tr(Texts::kCheckEcho), {first, BytesText(line.bytes)}),
                              Tr(Texts::kCheckEchoAdvice)));
        return;
    case LineAnswer::Noise:
        out.push_back(Problem(FindingCode::Noise,
                              Filled(Tr(Texts::kCheckNoise), {first, BytesText(line.bytes)}),
                              Tr(Texts::kCheckNoiseAdvice)));
        return;
    case LineAnswer::PartialIdentification:
        out.push_back(Problem(FindingCode::PartialIdentification,
                              Filled(Tr(Texts::kCheckPartial), {first, BytesText(line.bytes)}),
                              Tr(Texts::kCheckPartialAdvice)));
        return;
    }
}

} // namespace

bool ConnectionReport::RadioAnswered() const
{
    return std::any_of(ports.begin(), ports.end(),
                       [](const PortCheckResult& port) { return port.RadioAnswered(); });
}

// Always four zero-padded lowercase digits: 0x403 gives "0403". The buffer of 8 fits "ffff" and
// its terminator.
std::string HexId(std::uint16_t id)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", id);
    return text;
}

ChipFamily ChipFamilyOf(const PortDeviceFacts& device)
{
    // A non-USB device is None whatever its vendorId holds; the vendor ids match the comments on
    // ChipFamily.
    if (!device.usb)
        return ChipFamily::None;
    switch (device.vendorId) {
    case 0x0403:
        return ChipFamily::Ftdi;
    case 0x067B:
        return ChipFamily::Prolific;
    case 0x1A86:
        return ChipFamily::Wch;
    case 0x10C4:
        return ChipFamily::SiliconLabs;
    default:
        return ChipFamily::Other;
    }
}

std::string ChipName(const PortDeviceFacts& device)
{
    switch (ChipFamilyOf(device)) {
    case ChipFamily::None:
        return {};
    case ChipFamily::Ftdi:
        return "FTDI";
    case ChipFamily::Prolific:
        return "Prolific " + ProlificModel(device);
    case ChipFamily::Wch:
        // Two product ids get exact names; any other WCH product gets the general "CH34x".
        if (device.productId == 0x7523)
            return "WCH CH340";
        if (device.productId == 0x5523)
            return "WCH CH341";
        return "WCH CH34x";
    case ChipFamily::SiliconLabs:
        return "Silicon Labs CP210x";
    case ChipFamily::Other:
        break;
    }
    // For another vendor, its manufacturer string is used, or the vendor id in hex when that is
    // empty: vendor 0x1234 with no manufacturer gives "1234".
    return device.manufacturer.empty() ? HexId(device.vendorId) : device.manufacturer;
}

LineAnswer ClassifyAnswer(const std::vector<std::uint8_t>& bytes)
{
    const auto& ident = CRadioProtocol::kIdentification;
    const auto& handshake = CRadioProtocol::kHandshake;
    // The order matters. Identification anywhere in the bytes wins, even after echoed or noisy
    // bytes; only then are leading handshake bytes counted as echo.
    if (bytes.empty())
        return LineAnswer::Nothing;
    if (std::search(bytes.begin(), bytes.end(), ident.begin(), ident.end()) != bytes.end())
        return LineAnswer::Identification;
    // A line that loops our transmit back returns the handshake first.
    std::size_t echoed = 0;
    while (echoed < bytes.size() && echoed < handshake.size() && bytes[echoed] == handshake[echoed])
        ++echoed;
    // Echo covers any prefix of the handshake, even a partial one, with nothing after it. The rest
    // is partial identification only if it is shorter than the identification and equals its
    // start. For example, the whole handshake followed by the first 3 identification bytes gives
    // rest 3 and PartialIdentification. The size check keeps std::equal within ident.
    const std::size_t rest = bytes.size() - echoed;
    if (rest == 0)
        return LineAnswer::Echo;
    if (rest < ident.size() &&
        std::equal(bytes.begin() + static_cast<long>(echoed), bytes.end(), ident.begin()))
        return LineAnswer::PartialIdentification;
    return LineAnswer::Noise;
}

// Bytes are shown as uppercase hex, space separated, followed by their printable ASCII with '.'
// for other bytes: {0x50, 0x0D} gives "50 0D «P.»". An empty vector gives " «»".
std::string BytesText(const std::vector<std::uint8_t>& bytes)
{
    std::string hex;
    std::string printable;
    for (const std::uint8_t byte : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X", byte);
        hex.append(hex.empty() ? "" : " ").append(two);
        printable += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
    }
    return hex + " «" + printable + "»";
}

std::vector<ConnectionFinding> FindingsFor(const PortFacts& facts)
{
    // The call order is the order the findings are shown: what the port is, then the problems,
    // then the line's answer.
    std::vector<ConnectionFinding> findings;
    AddIdentity(facts, findings);
    AddWindowsProblem(facts, findings);
    AddOpenRefusal(facts, findings);
    AddTakers(facts, findings);
    AddLine(facts.line, findings);
    return findings;
}

// These names are meant to stay fixed for scripts; WindowsOpenFailed and the two Windows codes
// read differently from their enum names. A value outside the enum gets "unknown".
const char* FindingCodeName(FindingCode code)
{
    switch (code) {
    case FindingCode::UsbDevice:
        return "usb-device";
    case FindingCode::Chip:
        return "chip";
    case FindingCode::Driver:
        return "driver";
    case FindingCode::NotUsb:
        return "not-usb";
    case FindingCode::Latency:
        return "latency";
    case FindingCode::NoDriver:
        return "no-driver";
    case FindingCode::DeviceMissing:
        return "device-missing";
    case FindingCode::PermissionDenied:
        return "permission-denied";
    case FindingCode::LoginPending:
        return "login-pending";
    case FindingCode::LockHeld:
        return "lock-held";
    case FindingCode::HeldByProcess:
        return "held-by-process";
    case FindingCode::Busy:
        return "busy";
    case FindingCode::OpenFailed:
        return "open-failed";
    case FindingCode::WindowsOpenFailed:
        return "listed-but-not-opened";
    case FindingCode::ModemManager:
        return "modem-manager";
    case FindingCode::BrailleDriver:
        return "braille-driver";
    case FindingCode::DeviceNotStarted:
        return "code-10";
    case FindingCode::DriverMissing:
        return "code-28";
    case FindingCode::DeviceProblem:
        return "device-problem";
    case FindingCode::RadioAnswered:
        return "radio-answered";
    case FindingCode::NoAnswer:
        return "no-answer";
    case FindingCode::Echo:
        return "echo";
    case FindingCode::Noise:
        return "noise";
    case FindingCode::PartialIdentification:
        return "partial-identification";
    }
    return "unknown";
}

const char* LineAnswerName(LineAnswer answer)
{
    switch (answer) {
    case LineAnswer::NotTried:
        return "not-tried";
    case LineAnswer::Nothing:
        return "nothing";
    case LineAnswer::Echo:
        return "echo";
    case LineAnswer::Noise:
        return "noise";
    case LineAnswer::PartialIdentification:
        return "partial-identification";
    case LineAnswer::Identification:
        return "identification";
    }
    return "unknown";
}

ConnectionReport RunConnectionCheck(IConnectionSystem& system,
                                    const std::function<LineFacts(const std::string&)>& tester,
                                    const std::string& onlyPort,
                                    const std::function<bool()>& cancelled)
{
    std::vector<PortFacts> ports = system.ListPorts();
    // A named port is matched with SamePortName. An unlisted name is still checked as a bare
    // PortFacts with listed false and windows copied from the first listed port (false if none),
    // so the list becomes exactly one port either way.
    if (!onlyPort.empty()) {
        const auto it = std::find_if(ports.begin(), ports.end(), [&](const PortFacts& port) {
            return SamePortName(port.name, onlyPort);
        });
        PortFacts chosen;
        if (it != ports.end()) {
            chosen = *it;
        } else {
            chosen.name = onlyPort;
            chosen.windows = !ports.empty() && ports.front().windows;
        }
        ports.assign(1, chosen);
    }
    ConnectionReport report;
    for (PortFacts& facts : ports) {
        // Cancelling stops before the next port; the ports already checked are still sorted and
        // returned.
        if (cancelled && cancelled())
            break;
        // The line first: what the system says of the port afterwards (an FTDI adapter's
        // latency) is what the program gets when it opens it.
        if (!facts.name.empty())
            facts.line = tester(facts.name);
        // Describe runs after the test even for ports without a name; those, the adapters without
        // a port, are never line-tested and keep NotTried.
        system.Describe(facts);
        PortCheckResult result;
        result.findings = FindingsFor(facts);
        result.facts = std::move(facts);
        report.ports.push_back(std::move(result));
    }
    // stable_partition keeps discovery order within each group. front() is therefore a port where
    // the radio answered whenever any did, which ConnectionReportText relies on.
    std::stable_partition(report.ports.begin(), report.ports.end(),
                          [](const PortCheckResult& port) { return port.RadioAnswered(); });
    return report;
}

std::string ConnectionReportText(const ConnectionReport& report)
{
    std::string text;
    for (const PortCheckResult& port : report.ports) {
        const PortFacts& facts = port.facts;
        // A device without a port is headed by its description; a named port adds its description
        // in parentheses.
        text += facts.name.empty() ? Filled(Tr(Texts::kCheckDeviceWithoutPort), {facts.description})
                                   : Filled(Tr(Texts::kCheckPort), {facts.name});
        if (!facts.name.empty() && !facts.description.empty())
            text.append(" (").append(facts.description).append(")");
        text += '\n';
        for (const ConnectionFinding& finding : port.findings) {
            // A "!" marks a problem and a "-" marks information.
            text.append(finding.problem ? "  ! " : "  - ").append(finding.text).append("\n");
            if (finding.advice.empty())
                continue;
            // A rule or a command on lines of its own stays indented with the rest.
            std::string advice = Filled(Tr(Texts::kCheckWhatToDo), {finding.advice});
            // Four spaces are inserted after each newline, and at += 5 skips the newline plus
            // those four. For example, "a\nb" becomes "a\n    b" and the search ends. With the
            // four spaces added before the advice, every advice line starts at the same column.
            for (std::size_t at = 0; (at = advice.find('\n', at)) != std::string::npos; at += 5)
                advice.insert(at + 1, "    ");
            text.append("    ").append(advice).append("\n");
        }
    }
    // The closing line says there were no ports, names the first port (where the radio answered),
    // or says that no radio answered.
    if (report.ports.empty())
        text.append(Tr(Texts::kCheckNoPorts)).append("\n");
    else if (report.RadioAnswered())
        text.append(Filled(Tr(Texts::kCheckRadioOnPort), {report.ports.front().facts.name}))
            .append("\n");
    else
        text.append(Tr(Texts::kCheckNoRadio)).append("\n");
    return text;
}
