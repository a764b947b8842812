// What the connection check reads of a POSIX machine: sysfs for the device, the device node and
// the group file for the permissions, the lock files and /proc for other programs, udev's data
// for ModemManager's rule. Every root is a parameter, so tests read a made-up tree.

#include "link/ConnectionCheck.h"
#include "link/PortDiscovery.h"
#include "link/SerialLockPosix.h"

// std
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

// system
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The first line of a small file, trailing blanks dropped; empty when it cannot be read.
std::string FirstLine(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return line;
}

std::uint16_t HexNumber(const std::string& text)
{
    return static_cast<std::uint16_t>(std::strtoul(text.c_str(), nullptr, 16));
}

// The vendors whose chips make serial adapters: such a USB device without a tty has no driver.
bool IsSerialAdapterVendor(std::uint16_t vendor)
{
    return vendor == 0x0403 || vendor == 0x067B || vendor == 0x1A86 || vendor == 0x10C4;
}

// The USB device a folder of the device tree belongs to: itself or one of its parents that has
// a vendor id. Empty when there is none (not USB).
fs::path UsbDeviceOf(fs::path folder)
{
    for (int up = 0; up < 5 && !folder.empty() && folder != folder.root_path(); ++up) {
        std::error_code error;
        if (fs::exists(folder / "idVendor", error))
            return folder;
        folder = folder.parent_path();
    }
    return {};
}

void ReadUsbDevice(const fs::path& usb, PortDeviceFacts& device)
{
    device.usb = true;
    device.vendorId = HexNumber(FirstLine(usb / "idVendor"));
    device.productId = HexNumber(FirstLine(usb / "idProduct"));
    device.release = HexNumber(FirstLine(usb / "bcdDevice"));
    device.manufacturer = FirstLine(usb / "manufacturer");
    device.product = FirstLine(usb / "product");
    device.serialNumber = FirstLine(usb / "serial");
}

// Whether a folder of the device tree holds a tty below it (a port its driver made).
bool HasTty(const fs::path& folder)
{
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it.depth() > 3) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->path().filename().string().rfind("tty", 0) == 0)
            return true;
    }
    return false;
}

class CPosixConnectionSystem final : public IConnectionSystem
{
public:
    explicit CPosixConnectionSystem(PosixSystemRoots roots) : m_roots(std::move(roots))
    {
        if (!m_roots.identity)
            m_roots.identity = ThisProcess();
    }

    std::vector<PortFacts> ListPorts() override
    {
        std::vector<PortFacts> ports;
        std::vector<SerialPortInfo> infos;
        if (m_roots.discover)
            infos = m_roots.discover();
        else
            EnumerateSerialPortInfos(infos);
        for (const SerialPortInfo& info : infos) {
            if (std::any_of(ports.begin(), ports.end(),
                            [&](const PortFacts& p) { return p.name == info.name; }))
                continue;
            PortFacts facts;
            facts.name = info.name;
            facts.description = info.description;
            facts.listed = true;
            ports.push_back(std::move(facts));
        }
        for (PortFacts& orphan : AdaptersWithoutPort())
            ports.push_back(std::move(orphan));
        return ports;
    }

    void Describe(PortFacts& facts) override
    {
        ScanProcesses(facts);
        if (facts.name.empty()) {
            if (!facts.deviceId.empty())
                ReadAdapter(facts.deviceId, facts.device);
            return;
        }
        ReadDevice(facts);
        ReadAccess(facts);
        ReadLocks(facts);
    }

    // USB devices of serial-adapter makers that no driver made a port of.
    std::vector<PortFacts> AdaptersWithoutPort() const
    {
        std::vector<PortFacts> found;
        std::error_code error;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(m_roots.sys) / "bus/usb/devices", error)) {
            const fs::path usb = fs::canonical(entry.path(), error);
            if (error || !fs::exists(usb / "idVendor", error))
                continue;
            if (!IsSerialAdapterVendor(HexNumber(FirstLine(usb / "idVendor"))) || HasTty(usb))
                continue;
            PortFacts facts;
            facts.deviceId = usb.string();
            ReadAdapter(facts.deviceId, facts.device);
            facts.description = "USB " + HexId(facts.device.vendorId) + ":" +
                                HexId(facts.device.productId) + " " + facts.device.product;
            facts.listed = true;
            found.push_back(std::move(facts));
        }
        return found;
    }

private:
    static PosixSystemRoots::Identity ThisProcess()
    {
        PosixSystemRoots::Identity me;
        me.uid = getuid();
        me.pid = getpid();
        if (const passwd* pw = getpwuid(me.uid))
            me.user = pw->pw_name;
        const int count = getgroups(0, nullptr);
        std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
        if (count > 0 && getgroups(count, groups.data()) == count)
            me.groups.assign(groups.begin(), groups.end());
        me.groups.push_back(getegid());
        return me;
    }

    static void ReadAdapter(const std::string& usb, PortDeviceFacts& device)
    {
        ReadUsbDevice(usb, device);
        // An interface with a driver other than usbfs' would have made a port.
        device.driverKnown = true;
        device.driver.clear();
    }

    // The kernel's name of the port's node: ttyUSB0 for /dev/ttyUSB0 or a link to it.
    static std::string KernelName(const std::string& path)
    {
        std::error_code error;
        const fs::path real = fs::canonical(path, error);
        return (error ? fs::path(path) : real).filename().string();
    }

    void ReadDevice(PortFacts& facts) const
    {
        const fs::path tty = fs::path(m_roots.sys) / "class/tty" / KernelName(facts.name);
        std::error_code error;
        const fs::path device = fs::canonical(tty / "device", error);
        if (error)
            return; // a pseudo-terminal, or no such port
        facts.deviceId = device.string();
        PortDeviceFacts& d = facts.device;
        d.driverKnown = true;
        const fs::path driver = fs::read_symlink(tty / "device" / "driver", error);
        d.driver = error ? std::string() : driver.filename().string();
        if (const fs::path usb = UsbDeviceOf(device); !usb.empty())
            ReadUsbDevice(usb, d);
        if (const std::string latency = FirstLine(device / "latency_timer"); !latency.empty())
            d.latencyMs = std::atoi(latency.c_str());
        // ModemManager leaves alone what udev marked for it.
        const std::string number = FirstLine(tty / "dev");
        std::ifstream data(fs::path(m_roots.udevData) / ("c" + number));
        for (std::string line; !number.empty() && std::getline(data, line);) {
            if (line == "E:ID_MM_DEVICE_IGNORE=1")
                facts.holds.modemManagerIgnores = true;
        }
    }

    void ReadAccess(PortFacts& facts) const
    {
        PortAccessFacts& access = facts.access;
        const PosixSystemRoots::Identity& me = *m_roots.identity;
        access.known = true;
        access.user = me.user;
        struct stat st
        {};
        if (stat(facts.name.c_str(), &st) != 0) {
            access.deviceExists = false;
            access.mayOpen = false;
            return;
        }
        const auto has = [&](unsigned gid) {
            return std::find(me.groups.begin(), me.groups.end(), gid) != me.groups.end();
        };
        access.inGroupNow = has(st.st_gid);
        access.mayOpen = me.uid == 0 || (st.st_uid == me.uid && (st.st_mode & 0600) == 0600) ||
                         (access.inGroupNow && (st.st_mode & 0060) == 0060) ||
                         (st.st_mode & 0006) == 0006;
        // The group file as it is now; the process got its groups at login.
        std::ifstream groups(m_roots.groupFile);
        for (std::string line; std::getline(groups, line);) {
            std::array<std::string, 4> field;
            std::istringstream parts(line);
            for (std::string& f : field)
                std::getline(parts, f, ':');
            if (std::strtoul(field[2].c_str(), nullptr, 10) != st.st_gid || field[2].empty())
                continue;
            access.group = field[0];
            std::istringstream members(field[3]);
            for (std::string member; std::getline(members, member, ',');)
                access.inGroupListed = access.inGroupListed || member == me.user;
            break;
        }
    }

    std::string CommandName(long pid) const
    {
        return FirstLine(fs::path(m_roots.proc) / std::to_string(pid) / "comm");
    }

    void ReadLocks(PortFacts& facts) const
    {
        const std::string file = "LCK.." + CSerialLock::LockName(facts.name);
        for (const std::string& folder : m_roots.lockFolders) {
            const fs::path path = fs::path(folder) / file;
            std::ifstream in(path);
            long pid = 0;
            if (!(in >> pid) || pid <= 0 || pid == m_roots.identity->pid)
                continue;
            std::error_code error;
            if (!fs::exists(fs::path(m_roots.proc) / std::to_string(pid), error))
                continue; // stale: the port takes it over
            facts.holds.lockOwners.push_back({pid, CommandName(pid), path.string()});
        }
    }

    // One walk over the processes: ModemManager, brltty, and who has the node open.
    void ScanProcesses(PortFacts& facts) const
    {
        std::error_code error;
        const fs::path node = facts.name.empty() ? fs::path() : fs::canonical(facts.name, error);
        for (const fs::directory_entry& entry : fs::directory_iterator(m_roots.proc, error)) {
            const std::string id = entry.path().filename().string();
            if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const long pid = std::atol(id.c_str());
            const std::string name = FirstLine(entry.path() / "comm");
            facts.holds.modemManagerRunning |= name == "ModemManager";
            facts.holds.brailleDriverRunning |= name == "brltty";
            if (node.empty() || pid == m_roots.identity->pid)
                continue;
            std::error_code fdError;
            for (const fs::directory_entry& fd :
                 fs::directory_iterator(entry.path() / "fd", fdError)) {
                std::error_code linkError;
                if (fs::read_symlink(fd.path(), linkError) == node && !linkError) {
                    facts.holds.openers.push_back({pid, name, {}});
                    break;
                }
            }
        }
    }

    PosixSystemRoots m_roots;
};

} // namespace

std::unique_ptr<IConnectionSystem> CreatePosixConnectionSystem(PosixSystemRoots roots)
{
    return std::make_unique<CPosixConnectionSystem>(std::move(roots));
}

std::unique_ptr<IConnectionSystem> CreateConnectionSystem()
{
    return CreatePosixConnectionSystem({});
}
