// What the connection check reads of Windows: the device manager's view of each port (SetupDi
// and the configuration manager): the USB ids, the driver's service, provider and version, and
// the problem code ("Code 10", "Code 28") of the port's device or of an adapter that has none.

#include "link/ConnectionCheck.h"
#include "link/PortDiscovery.h"

// std
#include <algorithm>
#include <cstdlib>
#include <map>

// clang-format off
#include <windows.h> // first: the other Windows headers need its types
#include <cfgmgr32.h>
#include <devguid.h>
#include <setupapi.h>
// clang-format on

#include "link/WideTextWin32.h"

namespace {

// A text property of the device (the first string of a list); "" when it has none.
std::string Property(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property)
{
    std::vector<BYTE> buffer(512);
    for (;;) {
        DWORD required = 0;
        if (SetupDiGetDeviceRegistryPropertyW(devices, &device, property, nullptr, buffer.data(),
                                              static_cast<DWORD>(buffer.size()), &required))
            break;
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || required <= buffer.size())
            return {};
        buffer.resize(required);
    }
    const auto* text = reinterpret_cast<const wchar_t*>(buffer.data());
    const std::size_t capacity = buffer.size() / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < capacity && text[length] != L'\0')
        ++length;
    return ToUtf8(std::wstring(text, length));
}

std::string InstanceId(HDEVINFO devices, SP_DEVINFO_DATA& device)
{
    wchar_t id[MAX_DEVICE_ID_LEN + 1] = {};
    if (!SetupDiGetDeviceInstanceIdW(devices, &device, id, MAX_DEVICE_ID_LEN, nullptr))
        return {};
    return ToUtf8(id);
}

// The four hex digits after `tag` ("VID_") in a device id; nullopt when there are none.
std::optional<std::uint16_t> IdAfter(const std::string& id, const char* tag)
{
    const auto at = id.find(tag);
    if (at == std::string::npos || at + 4 + 4 > id.size())
        return std::nullopt;
    const std::string digits = id.substr(at + 4, 4);
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    return static_cast<std::uint16_t>(std::strtoul(digits.c_str(), nullptr, 16));
}

// USB ids from "USB\VID_067B&PID_2303\..." or "FTDIBUS\VID_0403+PID_6001+A50285BIA\0000";
// the serial number is the third part of a USB device's id when the device gave one (ids that
// Windows made up hold '&').
bool ReadIds(const std::string& id, PortDeviceFacts& device)
{
    const auto vendor = IdAfter(id, "VID_");
    const auto product = IdAfter(id, "PID_");
    if (!vendor || !product)
        return false;
    device.usb = true;
    device.vendorId = *vendor;
    device.productId = *product;
    if (const auto release = IdAfter(id, "REV_"))
        device.release = *release;
    const auto last = id.rfind('\\');
    if (id.rfind("USB\\", 0) == 0 && last != std::string::npos && last > 4 &&
        id.find('&', last) == std::string::npos)
        device.serialNumber = id.substr(last + 1);
    return true;
}

std::string DevInstId(DEVINST instance)
{
    wchar_t id[MAX_DEVICE_ID_LEN + 1] = {};
    if (CM_Get_Device_IDW(instance, id, MAX_DEVICE_ID_LEN, 0) != CR_SUCCESS)
        return {};
    return ToUtf8(id);
}

std::string RegistryText(HKEY key, const wchar_t* name)
{
    wchar_t value[256] = {};
    DWORD size = sizeof value - sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    return ToUtf8(value);
}

bool IsSerialAdapterVendor(std::uint16_t vendor)
{
    return vendor == 0x0403 || vendor == 0x067B || vendor == 0x1A86 || vendor == 0x10C4;
}

// The ports class's present devices: COM name -> instance id.
std::map<std::string, std::string> PortDevices()
{
    std::map<std::string, std::string> found;
    HDEVINFO devices = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE)
        return found;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof(device);
    for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        const std::string name =
            ComNameFromFriendlyName(Property(devices, device, SPDRP_FRIENDLYNAME));
        if (!name.empty())
            found.emplace(name, InstanceId(devices, device));
    }
    SetupDiDestroyDeviceInfoList(devices);
    return found;
}

class CWindowsConnectionSystem final : public IConnectionSystem
{
public:
    std::vector<PortFacts> ListPorts() override
    {
        std::vector<PortFacts> ports;
        std::vector<SerialPortInfo> infos;
        EnumerateSerialPortInfos(infos);
        const std::map<std::string, std::string> devices = PortDevices();
        for (const SerialPortInfo& info : infos) {
            if (std::any_of(ports.begin(), ports.end(),
                            [&](const PortFacts& p) { return p.name == info.name; }))
                continue;
            PortFacts facts;
            facts.name = info.name;
            facts.description = info.description;
            facts.listed = true;
            facts.windows = true;
            if (const auto it = devices.find(info.name); it != devices.end())
                facts.deviceId = it->second;
            ports.push_back(std::move(facts));
        }
        AddAdaptersWithProblems(devices, ports);
        return ports;
    }

    void Describe(PortFacts& facts) override
    {
        facts.windows = true;
        if (facts.deviceId.empty() && !facts.name.empty()) {
            const std::map<std::string, std::string> devices = PortDevices();
            if (const auto it = devices.find(facts.name); it != devices.end())
                facts.deviceId = it->second;
        }
        if (facts.deviceId.empty())
            return; // a port with no device behind it (a virtual one)
        HDEVINFO devices = SetupDiCreateDeviceInfoList(nullptr, nullptr);
        if (devices == INVALID_HANDLE_VALUE)
            return;
        SP_DEVINFO_DATA device{};
        device.cbSize = sizeof(device);
        if (SetupDiOpenDeviceInfoW(devices, ToWide(facts.deviceId).c_str(), nullptr, 0, &device))
            Read(devices, device, facts);
        SetupDiDestroyDeviceInfoList(devices);
    }

private:
    static void Read(HDEVINFO devices, SP_DEVINFO_DATA& device, PortFacts& facts)
    {
        WindowsDeviceFacts& win = facts.windowsDevice;
        win.known = true;
        ULONG status = 0;
        ULONG problem = 0;
        if (CM_Get_DevNode_Status(&status, &problem, device.DevInst, 0) == CR_SUCCESS &&
            (status & DN_HAS_PROBLEM) != 0)
            win.problemCode = problem;
        PortDeviceFacts& d = facts.device;
        // The ids are on the port's device, or on the USB device it hangs from (FTDI's bus).
        if (!ReadIds(facts.deviceId, d)) {
            DEVINST parent = 0;
            if (CM_Get_Parent(&parent, device.DevInst, 0) == CR_SUCCESS)
                ReadIds(DevInstId(parent), d);
        }
        d.manufacturer = Property(devices, device, SPDRP_MFG);
        d.product = Property(devices, device, SPDRP_DEVICEDESC);
        d.driverKnown = true;
        d.driver = Property(devices, device, SPDRP_SERVICE);
        HKEY key = SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DRV, KEY_READ);
        if (key != INVALID_HANDLE_VALUE) {
            win.provider = RegistryText(key, L"ProviderName");
            win.driverVersion = RegistryText(key, L"DriverVersion");
            win.driverDate = RegistryText(key, L"DriverDate");
            RegCloseKey(key);
        }
    }

    // USB devices of serial-adapter makers that have a problem and no port (no driver made
    // one, "Code 28"), listed for what they are.
    static void AddAdaptersWithProblems(const std::map<std::string, std::string>& known,
                                        std::vector<PortFacts>& ports)
    {
        HDEVINFO devices =
            SetupDiGetClassDevsW(nullptr, L"USB", nullptr, DIGCF_ALLCLASSES | DIGCF_PRESENT);
        if (devices == INVALID_HANDLE_VALUE)
            return;
        SP_DEVINFO_DATA device{};
        device.cbSize = sizeof(device);
        for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
            const std::string id = InstanceId(devices, device);
            PortDeviceFacts ids;
            if (!ReadIds(id, ids) || !IsSerialAdapterVendor(ids.vendorId))
                continue;
            const bool listed = std::any_of(known.begin(), known.end(),
                                            [&](const auto& entry) { return entry.second == id; });
            ULONG status = 0;
            ULONG problem = 0;
            if (listed ||
                CM_Get_DevNode_Status(&status, &problem, device.DevInst, 0) != CR_SUCCESS ||
                (status & DN_HAS_PROBLEM) == 0)
                continue;
            PortFacts facts;
            facts.deviceId = id;
            facts.description = Property(devices, device, SPDRP_DEVICEDESC);
            facts.listed = true;
            facts.windows = true;
            ports.push_back(std::move(facts));
        }
        SetupDiDestroyDeviceInfoList(devices);
    }
};

} // namespace

std::unique_ptr<IConnectionSystem> CreateConnectionSystem()
{
    return std::make_unique<CWindowsConnectionSystem>();
}
