// Serial port discovery on POSIX systems without udev: sysfs or a /dev scan, plus the paths
// listed in VORLEND_SERIAL_PORTS.

#include "link/PortDiscovery.h"
#include "link/PortWatcher.h"

bool EnumerateSerialPortInfos(std::vector<SerialPortInfo>& ports)
{
    ports = SerialPortsWithoutUdev();
    AppendExtraPorts(ports);
    return true;
}

// No hot-plug source is known here: the port list stays as found.
std::unique_ptr<IPortWatcher> CreatePortWatcher()
{
    return std::make_unique<CNoPortWatcher>();
}
