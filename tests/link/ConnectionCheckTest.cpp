// The connection check's decisions, one row per situation: a made-up machine (a sysfs tree, the
// device node, the group file, lock files, a process list, udev's data; or Windows' device
// data), what came back on the line, and the findings the user gets.
#include "link/ConnectionCheck.h"
#include "link/ConnectionTexts.h"
#include "link/SerialLockPosix.h"

#include <gtest/gtest.h>

// std
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

// system
#include <unistd.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Code = FindingCode;

// One situation for the connection check. It holds the fake machine's inputs, what the line
// returned, and the finding codes and texts the report must give.
struct Row
{
    // Becomes the test's name and part of its folder name, so each row's name must be unique and
    // usable as an identifier.
    const char* name;
    // The device: vendor 0 is a port with no device in the tree (a pseudo-terminal).
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    // Written as bcdDevice; the Prolific rows rely on it to name the chip's revision.
    std::uint16_t release = 0;
    // Names the folder under bus/usb-serial/drivers that the port's driver link points to. For
    // Windows rows it is the driver text given to Describe.
    const char* driver = "";
    // Negative means no latency_timer file is written.
    int latency = -1;
    // False means no tty folder and no discovered port, so the tester below is never called.
    bool hasTty = true; // false: a USB adapter no driver made a port of
    // False means no device node. The group file then uses gid 20.
    bool nodeExists = true;
    // Permissions: the device's group lists these members; the process has the group.
    const char* members = "";
    // Whether the identity's groups include the gid that owns the node.
    bool inGroupNow = true;
    // Other programs.
    long lockPid = 0;
    // False gives the lock's pid no proc entry, so the lock is stale.
    bool lockOwnerAlive = true;
    // A process whose fd/5 links to the port. If it equals lockPid, that minicom process is the
    // opener; otherwise a separate "screen" process is made.
    long openerPid = 0;
    bool modemManager = false;
    // Writes udev data marking the device with ID_MM_DEVICE_IGNORE=1.
    bool modemManagerIgnores = false;
    bool brltty = false;
    // Windows' device data (then the tree above is not used).
    bool windows = false;
    std::uint32_t problemCode = 0;
    // The line.
    PortOpenError openError = PortOpenError::None;
    std::vector<std::uint8_t> bytes;
    // What the user gets.
    std::vector<Code> codes;
    std::vector<std::string> said; // each somewhere in the report's text
};

// Lets gtest print a row by its name instead of dumping its bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// Bytes that ClassifyAnswer is expected to take as the radio's identification.
const std::vector<std::uint8_t> kIdent = {'K', 'T', 'Z', '5', '1', '7', 0x00, 0x12};
// The handshake text coming back on the line; the report shows it as hex and as «PROGRAM».
const std::vector<std::uint8_t> kEcho = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    Row r;
    // Each row starts from defaults, so nothing set for an earlier row carries over.
    r = {};
    r.name = "FtdiRadioAnswers";
    // The comma operator sets several fields in one statement.
    r.vendor = 0x0403, r.product = 0x6001, r.driver = "ftdi_sio", r.latency = 1;
    r.bytes = kIdent;
    r.codes = {Code::UsbDevice, Code::Chip, Code::Driver, Code::Latency, Code::RadioAnswered};
    // "Maker", "Cable" and "SN1" are the manufacturer, product and serial files that Machine
    // writes.
    r.said = {"USB-устройство 0403:6001, изготовитель «Maker», изделие «Cable»",
              "серийный номер «SN1».",
              "Микросхема адаптера: FTDI.",
              "Драйвер: ftdi_sio.",
              "Таймер задержки FTDI: 1 мс.",
              "Трансивер отвечает на порту"};
    rows.push_back(r);

    r = {};
    r.name = "FtdiLatencyTheDriverKeptIsTold";
    // A latency of 16 ms is reported as it is, next to the no-answer advice.
    r.vendor = 0x0403, r.product = 0x6015, r.driver = "ftdi_sio", r.latency = 16;
    r.codes = {Code::UsbDevice, Code::Chip, Code::Driver, Code::Latency, Code::NoAnswer};
    r.said = {"Таймер задержки FTDI: 16 мс. Программа не смогла", Texts::kCheckNoAnswerAdvice,
              Texts::kCheckNoRadio};
    rows.push_back(r);

    r = {};
    r.name = "ProlificRevisionIsNamedAndEchoIsTold";
    r.vendor = 0x067B, r.product = 0x2303, r.release = 0x0300, r.driver = "pl2303";
    r.bytes = kEcho;
    r.codes = {Code::UsbDevice, Code::Chip, Code::Driver, Code::Echo};
    r.said = {"Prolific PL2303HXA/XA/TA (rev 0300)", "50 52 4F 47 52 41 4D «PROGRAM»",
              Texts::kCheckEchoAdvice};
    rows.push_back(r);

    r = {};
    r.name = "Ch340NoiseIsNotTheRadio";
    r.vendor = 0x1A86, r.product = 0x7523, r.driver = "ch341-uart";
    r.bytes = {0x00, 0xFF, 0x13, 0x11};
    r.codes = {Code::UsbDevice, Code::Chip, Code::Driver, Code::Noise};
    r.said = {"WCH CH340", "00 FF 13 11 «....»", Texts::kCheckNoiseAdvice};
    rows.push_back(r);

    r = {};
    r.name = "Cp210xEchoThenPartialIdentification";
    r.vendor = 0x10C4, r.product = 0xEA60, r.driver = "cp210x";
    // The handshake's echo followed by the first three identification bytes is a partial
    // identification.
    r.bytes = {'P', 'R', 'O', 'G', 'R', 'A', 'M', 'K', 'T', 'Z'};
    r.codes = {Code::UsbDevice, Code::Chip, Code::Driver, Code::PartialIdentification};
    r.said = {"Silicon Labs CP210x", Texts::kCheckPartialAdvice};
    rows.push_back(r);

    r = {};
    // Vendor 0 gives a pts9 port with no USB tree, so the port is not USB and stays silent.
    r.name = "VirtualPortSilent";
    r.codes = {Code::NotUsb, Code::NoAnswer};
    rows.push_back(r);

    r = {};
    r.name = "NotInTheGroupGetsTheCommand";
    r.vendor = 0x0403, r.product = 0x6001, r.driver = "ftdi_sio";
    // anna is not among the members, so the report gives the adduser command.
    r.inGroupNow = false, r.members = "bob";
    r.openError = PortOpenError::PermissionDenied;
    r.codes = {Code::UsbDevice, Code::Chip, Code::Driver, Code::PermissionDenied};
    r.said = {"он принадлежит группе dialout, а пользователь anna в неё не входит",
              "Выполните «sudo adduser anna dialout», затем выйдите из системы и войдите снова."};
    rows.push_back(r);

    r = {};
    r.name = "AddedToTheGroupButNotLoggedInAgain";
    // anna is already a member but lacks the group now, so the report asks her to log in again.
    r.vendor = 0x0403, r.product = 0x6001, r.driver = "ftdi_sio";
    r.inGroupNow = false, r.members = "bob,anna";
    r.openError = PortOpenError::PermissionDenied;
    r.codes = {Code::UsbDevice, Code::Chip, Code::Driver, Code::LoginPending};
    r.said = {"Пользователь anna уже добавлен в группу dialout", Texts::kCheckLoginPendingAdvice};
    rows.push_back(r);

    r = {};
    r.name = "LockFileNamesItsProgram";
    r.vendor = 0x0403, r.product = 0x6001, r.driver = "ftdi_sio";
    // The same pid holds the lock and has the port open, so the report names minicom and the lock
    // file.
    r.lockPid = 777, r.openerPid = 777;
    r.openError = PortOpenError::Busy;
    r.codes = {Code::UsbDevice, Code::Chip, Code::Driver, Code::LockHeld};
    r.said = {"Порт занят программой minicom (процесс 777): файл блокировки ",
              Texts::kCheckCloseHolder};
    rows.push_back(r);

    r = {};
    r.name = "StaleLockButAProgramHasItOpen";
    // The lock's owner is gone, but screen (901) has the port open. Only the holding process is
    // reported.
    r.lockPid = 778, r.lockOwnerAlive = false, r.openerPid = 901;
    r.openError = PortOpenError::Busy;
    r.codes = {Code::NotUsb, Code::HeldByProcess};
    r.said = {"Порт занят программой screen (процесс 901)."};
    rows.push_back(r);

    r = {};
    r.name = "BusyWithNoOneToName";
    r.openError = PortOpenError::Busy;
    r.codes = {Code::NotUsb, Code::Busy};
    rows.push_back(r);

    r = {};
    r.name = "DeviceNodeMissing";
    // With no node, the only finding is the missing device; not even NotUsb is reported.
    r.nodeExists = false;
    r.openError = PortOpenError::NotFound;
    r.codes = {Code::DeviceMissing};
    r.said = {Texts::kCheckDeviceMissingAdvice};
    rows.push_back(r);

    r = {};
    r.name = "ModemManagerGetsTheRule";
    r.vendor = 0x0403, r.product = 0x6001, r.driver = "ftdi_sio", r.modemManager = true;
    r.codes = {Code::UsbDevice, Code::Chip, Code::Driver, Code::ModemManager, Code::NoAnswer};
    r.said = {"ATTRS{idVendor}==\"0403\", ATTRS{idProduct}==\"6001\", "
              "ENV{ID_MM_DEVICE_IGNORE}=\"1\"",
              "sudo udevadm control --reload"};
    rows.push_back(r);

    r = {};
    r.name = "ModemManagerThatIgnoresThePortIsNotMentioned";
    r.vendor = 0x0403, r.product = 0x6001, r.driver = "ftdi_sio", r.modemManager = true;
    // udev data that tells ModemManager to ignore the device keeps ModemManager out of the
    // findings.
    r.modemManagerIgnores = true, r.bytes = kIdent;
    r.codes = {Code::UsbDevice, Code::Chip, Code::Driver, Code::RadioAnswered};
    rows.push_back(r);

    r = {};
    r.name = "AdapterWithoutDriverAndBrltty";
    // An adapter with no port and brltty running. The expected findings are a missing driver and
    // the Braille driver, and no handshake is sent.
    r.vendor = 0x1A86, r.product = 0x7523, r.hasTty = false, r.brltty = true;
    r.codes = {Code::UsbDevice, Code::Chip, Code::NoDriver, Code::BrailleDriver};
    r.said = {"Устройство без порта: USB 1a86:7523 Cable", "sudo apt remove brltty"};
    rows.push_back(r);

    r = {};
    r.name = "WindowsCode10OnAProlificIsExplained";
    // A non-empty driver makes Describe fill in the Prolific provider data that the expected text
    // quotes.
    r.windows = true, r.vendor = 0x067B, r.product = 0x2303, r.release = 0x0300;
    r.driver = "Ser2pl", r.problemCode = 10, r.openError = PortOpenError::Other;
    r.codes = {Code::UsbDevice, Code::Chip, Code::Driver, Code::DeviceNotStarted,
               Code::WindowsOpenFailed};
    r.said = {"Драйвер: Prolific, версия 3.9.6.2 от 1-1-2023.", Texts::kCheckCode10Prolific,
              Texts::kCheckCode10ProlificAdvice};
    rows.push_back(r);

    r = {};
    r.name = "WindowsCode28AsksForTheChipsDriver";
    // Code 28 with no driver and no port name asks for the chip's driver.
    r.windows = true, r.vendor = 0x1A86, r.product = 0x7523, r.problemCode = 28;
    r.hasTty = false;
    r.codes = {Code::UsbDevice, Code::Chip, Code::DriverMissing};
    r.said = {"Установите драйвер микросхемы WCH CH340"};
    rows.push_back(r);

    r = {};
    r.name = "WindowsListsAPortItCannotOpen";
    // Vendor 0 makes Describe return early; only the failed open is reported.
    r.windows = true, r.openError = PortOpenError::NotFound;
    r.codes = {Code::WindowsOpenFailed};
    rows.push_back(r);

    r = {};
    r.name = "WindowsOtherProblemCode";
    r.windows = true, r.vendor = 0x0403, r.product = 0x6001, r.driver = "FTSER2K";
    r.problemCode = 43, r.bytes = kIdent;
    r.codes = {Code::UsbDevice, Code::Chip, Code::Driver, Code::DeviceProblem, Code::RadioAnswered};
    r.said = {"код 43"};
    rows.push_back(r);
    return rows;
}

// Makes any missing parent folders first. The file is written in text mode.
void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Four lower-case hex digits, as sysfs writes an id; for example, 0x1A86 becomes "1a86". Eight
// characters leave room for the terminating NUL.
std::string Hex(std::uint16_t id)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", id);
    return text;
}

// Windows' device data as SetupDi would give it.
class CFakeWindows final : public IConnectionSystem
{
public:
    // Keeps a reference, so the row must outlive the object. GetParam's row lasts for the whole
    // test.
    explicit CFakeWindows(const Row& row) : m_row(row) {}
    // Always one listed port. Without a tty it has an empty name and a controller's description
    // instead of a COM port.
    std::vector<PortFacts> ListPorts() override
    {
        PortFacts port;
        port.name = m_row.hasTty ? "COM4" : "";
        port.description = m_row.hasTty ? "USB Serial Port (COM4)" : "USB-Serial Controller";
        port.listed = true;
        port.windows = true;
        return {port};
    }
    // Vendor 0 leaves the facts untouched, so the device is not USB.
    void Describe(PortFacts& facts) override
    {
        if (m_row.vendor == 0)
            return;
        facts.device.usb = true;
        facts.device.vendorId = m_row.vendor;
        facts.device.productId = m_row.product;
        facts.device.release = m_row.release;
        facts.device.driverKnown = true;
        facts.device.driver = m_row.driver;
        facts.windowsDevice.known = true;
        facts.windowsDevice.problemCode = m_row.problemCode;
        // Any non-empty driver replaces the problem data with fixed Prolific provider data,
        // keeping the row's problem code.
        if (!facts.device.driver.empty())
            facts.windowsDevice = {true, m_row.problemCode, "Prolific", "3.9.6.2", "1-1-2023"};
    }

private:
    const Row& m_row;
};

class ConnectionCheck : public ::testing::TestWithParam<Row>
{
protected:
    void SetUp() override
    {
        // The pid and the row's name keep parallel runs and rows in separate folders.
        m_root = fs::temp_directory_path() /
                 ("vorlend-check-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(m_root);
        fs::create_directories(m_root / "proc");
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The machine of the row: its port is dev/ttyUSB0 (or dev/pts9 with no device in the tree).
    std::unique_ptr<IConnectionSystem> Machine(const Row& row, std::string& port)
    {
        const fs::path sys = m_root / "sys";
        // With a vendor the port is ttyUSB0; otherwise it is pts9, with nothing in the sysfs tree.
        const std::string kernel = row.vendor != 0 ? "ttyUSB0" : "pts9";
        port = (m_root / "dev" / kernel).string();
        if (row.nodeExists) {
            // An empty file with mode 0660 stands in for the device node; its owning group is read
            // back below.
            Write(port, "");
            chmod(port.c_str(), 0660);
        }
        if (row.vendor != 0) {
            // The USB device folder holds the descriptor files that the check reads.
            // bus/usb/devices links to it the way sysfs does.
            const fs::path usb = sys / "devices/pci0/usb1/1-1";
            Write(usb / "idVendor", Hex(row.vendor) + "\n");
            Write(usb / "idProduct", Hex(row.product) + "\n");
            Write(usb / "bcdDevice", Hex(row.release) + "\n");
            Write(usb / "manufacturer", "Maker\n");
            Write(usb / "product", "Cable\n");
            Write(usb / "serial", "SN1\n");
            fs::create_directories(sys / "bus/usb/devices");
            fs::create_directory_symlink(usb, sys / "bus/usb/devices/1-1");
            fs::create_directories(usb / "1-1:1.0");
            if (row.hasTty) {
                // The serial interface folder bears the port's kernel name. Its driver link points
                // into bus/usb-serial/drivers, where the check finds the driver's name.
                const fs::path serial = usb / "1-1:1.0" / kernel;
                fs::create_directories(serial / "tty" / kernel);
                fs::create_directories(sys / "bus/usb-serial/drivers" / row.driver);
                fs::create_directory_symlink(sys / "bus/usb-serial/drivers" / row.driver,
                                             serial / "driver");
                if (row.latency >= 0)
                    Write(serial / "latency_timer", std::to_string(row.latency) + "\n");
                // class/tty links back to the serial folder. Its dev file's "188:0" matches the
                // udev data file c188:0 written below.
                fs::create_directories(sys / "class/tty" / kernel);
                fs::create_directory_symlink(serial, sys / "class/tty" / kernel / "device");
                Write(sys / "class/tty" / kernel / "dev", "188:0\n");
            }
        }
        if (row.modemManagerIgnores)
            Write(m_root / "udev/c188:0", "E:ID_VENDOR=Maker\nE:ID_MM_DEVICE_IGNORE=1\n");
        struct stat st
        {};
        // The gid that owns the node, or 20 when there is no node.
        const unsigned gid = row.nodeExists && stat(port.c_str(), &st) == 0 ? st.st_gid : 20;
        // anna belongs to "users" under a different gid (gid + 7), so only the dialout line
        // decides whether she is in the port's group.
        Write(m_root / "group", "users:x:" + std::to_string(gid + 7) + ":anna\ndialout:x:" +
                                    std::to_string(gid) + ":" + row.members + "\n");
        // Each fake process gets a comm name and an fd folder. fd/0 always points to /dev/null;
        // fd/5 points to the port only when the process has it open.
        const auto process = [&](long pid, const std::string& comm, bool opened) {
            const fs::path dir = m_root / "proc" / std::to_string(pid);
            Write(dir / "comm", comm + "\n");
            fs::create_directories(dir / "fd");
            fs::create_symlink("/dev/null", dir / "fd/0");
            if (opened)
                fs::create_symlink(port, dir / "fd/5");
        };
        process(1, "systemd", false);
        // This pid equals the identity's own pid, so the check must not report itself although it
        // has the port open.
        process(4242, "vorlend-cli", true); // the check itself, never the holder
        if (row.lockPid != 0) {
            char text[16];
            // The lock file holds the pid right-aligned in ten characters, followed by a newline.
            std::snprintf(text, sizeof text, "%10ld\n", row.lockPid);
            Write(m_root / "lock" / ("LCK.." + CSerialLock::LockName(port)), text);
            if (row.lockOwnerAlive)
                process(row.lockPid, "minicom", row.openerPid == row.lockPid);
        }
        if (row.openerPid != 0 && row.openerPid != row.lockPid)
            process(row.openerPid, "screen", true);
        if (row.modemManager)
            process(600, "ModemManager", false);
        if (row.brltty)
            process(601, "brltty", false);

        PosixSystemRoots roots;
        roots.sys = sys.string();
        roots.proc = (m_root / "proc").string();
        roots.udevData = (m_root / "udev").string();
        roots.groupFile = (m_root / "group").string();
        // The first lock folder does not exist, so the check must go past it to the second.
        roots.lockFolders = {(m_root / "no-such-folder").string(), (m_root / "lock").string()};
        // The identity used is uid 54321, user anna, groups {1000} and pid 4242.
        roots.identity = PosixSystemRoots::Identity{54321, "anna", {1000}, 4242};
        if (row.inGroupNow)
            roots.identity->groups.push_back(gid);
        // Captures the row and the port by value, so the function still works after Machine
        // returns.
        roots.discover = [row, port] {
            return row.hasTty ? std::vector<SerialPortInfo>{{port, ""}}
                              : std::vector<SerialPortInfo>{};
        };
        return CreatePosixConnectionSystem(roots);
    }

    fs::path m_root;
};

TEST_P(ConnectionCheck, FindsTheCauseAndSaysWhatToDo)
{
    const Row& row = GetParam();
    std::string port;
    const std::unique_ptr<IConnectionSystem> system =
        row.windows ? std::make_unique<CFakeWindows>(row) : Machine(row, port);
    std::vector<std::string> tested;
    // Records each port the handshake is sent to. Bytes, their classification and a 12 ms arrival
    // time are given only when the open succeeded, and -1 stands for no bytes.
    const auto tester = [&](const std::string& name) {
        tested.push_back(name);
        LineFacts line;
        line.openError = row.openError;
        if (row.openError == PortOpenError::None) {
            line.bytes = row.bytes;
            line.answer = ClassifyAnswer(row.bytes);
            line.firstByteMs = line.lastByteMs = row.bytes.empty() ? -1 : 12;
        }
        return line;
    };
    const ConnectionReport report = RunConnectionCheck(*system, tester);

    ASSERT_EQ(report.ports.size(), 1u);
    std::vector<Code> codes;
    for (const ConnectionFinding& finding : report.ports[0].findings) {
        codes.push_back(finding.code);
        // What is wrong always comes with what to do.
        EXPECT_EQ(finding.problem, !finding.advice.empty()) << FindingCodeName(finding.code);
    }
    // Codes are compared as names, so a failure shows readable names instead of numbers.
    const auto named = [](const std::vector<Code>& list) {
        std::vector<std::string> names;
        names.reserve(list.size());
        for (const Code code : list)
            names.emplace_back(FindingCodeName(code));
        return names;
    };
    EXPECT_EQ(named(codes), named(row.codes));
    // The radio answered only when its bytes classify as an identification and the port opened.
    EXPECT_EQ(report.RadioAnswered(), ClassifyAnswer(row.bytes) == LineAnswer::Identification &&
                                          row.openError == PortOpenError::None);
    // Only a device with a port is sent the handshake.
    EXPECT_EQ(tested.size(), row.hasTty ? 1u : 0u);
    const std::string text = ConnectionReportText(report);
    // Each expected text must appear somewhere in the report. On a failure, the whole report is
    // printed.
    for (const std::string& part : row.said)
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

// Each row's name becomes its test's name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Rows, ConnectionCheck, ::testing::ValuesIn(Rows()),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
