#include "link/DeviceChangeWin32.h"
#include "link/PortWatcher.h"

// std
#include <cstddef>
#include <cwchar>
#include <string>

// clang-format off
#include <windows.h> // first: the other Windows headers need its types
#include <dbt.h>
// clang-format on

#include "link/WideTextWin32.h"

namespace {

// Windows tells top-level windows, not programs, of ports coming and going: the owner's window
// hands its messages on, on the window's thread.
class CDeviceBroadcastWatcher final : public IPortWatcher
{
public:
    bool Start(Callback callback) override
    {
        m_callback = std::move(callback);
        return true;
    }
    void Stop() override { m_callback = nullptr; }
    void WindowMessage(const void* message) override
    {
        const auto* msg = static_cast<const MSG*>(message);
        if (!m_callback || msg->message != WM_DEVICECHANGE)
            return;
        if (const auto change = PortChangeFromDeviceBroadcast(
                msg->wParam, reinterpret_cast<const void*>(msg->lParam)))
            m_callback(change->first, change->second);
    }

private:
    Callback m_callback;
};

} // namespace

std::unique_ptr<IPortWatcher> CreatePortWatcher()
{
    return std::make_unique<CDeviceBroadcastWatcher>();
}

std::optional<std::pair<PortChange, SerialPortInfo>>
PortChangeFromDeviceBroadcast(std::uintptr_t eventCode, const void* header)
{
    PortChange change;
    if (eventCode == DBT_DEVICEARRIVAL)
        change = PortChange::Arrival;
    else if (eventCode == DBT_DEVICEREMOVECOMPLETE)
        change = PortChange::Removal;
    else
        return std::nullopt;

    if (!header)
        return std::nullopt;
    const auto* common = static_cast<const DEV_BROADCAST_HDR*>(header);
    if (common->dbch_devicetype != DBT_DEVTYP_PORT)
        return std::nullopt;

    const std::size_t nameOffset = offsetof(DEV_BROADCAST_PORT_W, dbcp_name);
    if (common->dbch_size <= nameOffset)
        return std::nullopt;
    const auto* port = static_cast<const DEV_BROADCAST_PORT_W*>(header);
    // The name ends at its terminator or at the end of the header, whichever comes first.
    const std::size_t capacity = (common->dbch_size - nameOffset) / sizeof(wchar_t);
    std::string name =
        ToUtf8(std::wstring_view(port->dbcp_name, wcsnlen(port->dbcp_name, capacity)));
    if (name.empty())
        return std::nullopt;
    return std::make_pair(change, SerialPortInfo{std::move(name), {}});
}
