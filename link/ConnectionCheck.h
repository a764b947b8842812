#pragma once

#include "link/ICommPort.h"
#include "link/PortDiscovery.h"

// std
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// "Why does the radio not answer?": what the machine says of each serial port, whether this user
// may open it, whether another program holds it and what comes back to the handshake, judged
// into findings that each say, in plain words, what is wrong and what to do.
//
// The facts are read through IConnectionSystem (the machine's: CreateConnectionSystem; tests
// give a made-up tree) and the line through a tester (TestLine: the handshake as the probe
// sends it); FindingsFor judges them without touching anything.

// The USB-serial chip families, known by the USB vendor id.
enum class ChipFamily
{
    None,        // not a USB device (on-board, virtual, emulated)
    Ftdi,        // 0403
    Prolific,    // 067B, PL2303 and its revisions
    Wch,         // 1A86, CH340 / CH341
    SiliconLabs, // 10C4, CP210x
    Other        // another USB vendor
};

// What the platform tells of the device behind a port.
struct PortDeviceFacts
{
    bool usb = false;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t release = 0; // bcdDevice: tells a PL2303's revision
    std::string manufacturer;
    std::string product;
    std::string serialNumber;
    bool driverKnown = false;     // whether `driver` could be read at all
    std::string driver;           // ftdi_sio, pl2303, ch341, cp210x, cdc_acm; Windows: the service
    std::optional<int> latencyMs; // an FTDI adapter's latency timer (Linux)
};

// Whether this user may open the device node (POSIX; `known` false elsewhere).
struct PortAccessFacts
{
    bool known = false;
    bool deviceExists = true;
    bool mayOpen = true;
    std::string group;          // the group that owns the device
    std::string user;           // this process's user
    bool inGroupNow = false;    // the process has the group
    bool inGroupListed = false; // the group file lists the user (a new login gives it)
};

// A process, as the system names it.
struct PortHolder
{
    long pid = 0;
    std::string name;     // its command name; empty when it cannot be read
    std::string lockFile; // the lock file naming it, if that is how it was found
};

// Who else has, or may take, the port.
struct PortHoldFacts
{
    std::vector<PortHolder> lockOwners; // live owners of the port's LCK.. files
    std::vector<PortHolder> openers;    // other processes with the device open
    bool modemManagerRunning = false;
    bool modemManagerIgnores = false;  // the device carries ID_MM_DEVICE_IGNORE=1
    bool brailleDriverRunning = false; // brltty, which takes some USB-serial adapters
};

// What Windows' device manager says of the device (`known` false elsewhere).
struct WindowsDeviceFacts
{
    bool known = false;
    std::uint32_t problemCode = 0; // the device manager's "Code N"; 0: working
    std::string provider;          // the driver's provider
    std::string driverVersion;
    std::string driverDate;
};

// What came back to the handshake.
enum class LineAnswer
{
    NotTried,              // the port could not be opened (or has no port name)
    Nothing,               // silence
    Echo,                  // our own bytes
    Noise,                 // bytes that are not the radio's identification
    PartialIdentification, // its first bytes, and no more in time
    Identification         // the radio
};

struct LineFacts
{
    LineAnswer answer = LineAnswer::NotTried;
    PortOpenError openError = PortOpenError::None; // why the port could not be opened
    bool writeFailed = false;                      // the handshake could not be sent
    std::vector<std::uint8_t> bytes;               // what came back, at most a few dozen
    int firstByteMs = -1; // milliseconds from the handshake to the first byte; -1: none
    int lastByteMs = -1;  // ... to the last one
};

// Everything known of one port.
struct PortFacts
{
    std::string name;        // as Open takes it; empty for a device that has no port
    std::string description; // the platform's description
    std::string deviceId;    // where the system keeps the device (sysfs folder, instance id)
    bool listed = false;     // the system lists it (a name typed by the user may not be)
    bool windows = false;    // judged by Windows' rules (the words differ)
    PortDeviceFacts device;
    PortAccessFacts access;
    PortHoldFacts holds;
    WindowsDeviceFacts windowsDevice;
    LineFacts line;
};

// What a finding is about; its name (FindingCodeName) is stable for scripts and support.
enum class FindingCode
{
    UsbDevice,
    Chip,
    Driver,
    NotUsb,
    Latency,
    NoDriver,
    DeviceMissing,
    PermissionDenied,
    LoginPending,
    LockHeld,
    HeldByProcess,
    Busy,
    OpenFailed,
    WindowsOpenFailed,
    ModemManager,
    BrailleDriver,
    DeviceNotStarted, // Code 10
    DriverMissing,    // Code 28
    DeviceProblem,    // another code
    RadioAnswered,
    NoAnswer,
    Echo,
    Noise,
    PartialIdentification
};

struct ConnectionFinding
{
    FindingCode code = FindingCode::UsbDevice;
    bool problem = false; // something to put right; false: what the port is, or good news
    std::string text;     // plain words, in the current language
    std::string advice;   // what to do; empty when nothing is to be done
};

struct PortCheckResult
{
    PortFacts facts;
    std::vector<ConnectionFinding> findings;

    [[nodiscard]] bool RadioAnswered() const
    {
        return facts.line.answer == LineAnswer::Identification;
    }
};

// The whole check: the ports in the order to show them, the radio's first.
struct ConnectionReport
{
    std::vector<PortCheckResult> ports;

    [[nodiscard]] bool RadioAnswered() const;
};

// What the check reads of the machine. Each call may take a moment (file reads, a process
// scan); none touches the line.
class IConnectionSystem
{
public:
    virtual ~IConnectionSystem() = default;
    // The ports to check, with name and description: discovery's and VORLEND_SERIAL_PORTS',
    // then devices of serial-adapter makers that have no port (no driver bound).
    [[nodiscard]] virtual std::vector<PortFacts> ListPorts() = 0;
    // Fills device, access, holds and windowsDevice of `facts` (its name and line are set).
    virtual void Describe(PortFacts& facts) = 0;
};

// The machine's.
[[nodiscard]] std::unique_ptr<IConnectionSystem> CreateConnectionSystem();

// Where the POSIX reader looks, so that tests can point it at a made-up tree.
struct PosixSystemRoots
{
    std::string sys = "/sys";
    std::string proc = "/proc";
    std::string udevData = "/run/udev/data"; // c<major>:<minor>, lines "E:KEY=VALUE"
    std::string groupFile = "/etc/group";
    std::vector<std::string> lockFolders = {"/var/lock", "/run/lock"};
    // Who asks; unset: this process (its user, its groups, its id).
    struct Identity
    {
        unsigned uid = 0;
        std::string user;
        std::vector<unsigned> groups; // the process's groups
        long pid = 0;
    };
    std::optional<Identity> identity;
    // The ports discovery lists; unset: the machine's (EnumerateSerialPortInfos).
    std::function<std::vector<SerialPortInfo>()> discover;
};
#ifndef _WIN32
[[nodiscard]] std::unique_ptr<IConnectionSystem>
CreatePosixConnectionSystem(PosixSystemRoots roots);
#endif

// Sends the handshake as the radio probe does (its bytes, read size and waits) on the named port
// and tells what came back and when. Opens and closes a port of its own: the caller keeps every
// other user off the line meanwhile (the session's probe and operations: run it inside
// CRadioSession::RunWithLineFree).
[[nodiscard]] LineFacts TestLine(const std::string& name);

// Runs the check: every listed port, or only `onlyPort` (checked also when not listed), each
// line-tested by `tester` and described. `cancelled`, if given, is asked between ports.
[[nodiscard]] ConnectionReport
RunConnectionCheck(IConnectionSystem& system,
                   const std::function<LineFacts(const std::string&)>& tester,
                   const std::string& onlyPort = {}, const std::function<bool()>& cancelled = {});

// The judgement: the findings of one port, what it is first, then what is wrong.
[[nodiscard]] std::vector<ConnectionFinding> FindingsFor(const PortFacts& facts);

[[nodiscard]] ChipFamily ChipFamilyOf(const PortDeviceFacts& device);
// "FTDI", "Prolific PL2303HXA", "WCH CH340", "Silicon Labs CP210x"; empty when not USB.
[[nodiscard]] std::string ChipName(const PortDeviceFacts& device);
// What bytes that came back to the handshake are.
[[nodiscard]] LineAnswer ClassifyAnswer(const std::vector<std::uint8_t>& bytes);
// "usb-device", "no-answer", ...; and "identification", "echo", ... for a LineAnswer.
[[nodiscard]] const char* FindingCodeName(FindingCode code);
[[nodiscard]] const char* LineAnswerName(LineAnswer answer);
// "50 52 4F 47 «PROG»": bytes for people.
[[nodiscard]] std::string BytesText(const std::vector<std::uint8_t>& bytes);
// "0403"
[[nodiscard]] std::string HexId(std::uint16_t id);

// The whole report as text to read or copy: each port with its findings and what to do, and a
// last line saying whether the radio answered.
[[nodiscard]] std::string ConnectionReportText(const ConnectionReport& report);
