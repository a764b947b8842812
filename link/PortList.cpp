/*
 * Keeps the port names in one sorted order and applies device arrivals and removals to that list.
 * ComparePortNames walks both names as UTF-16 code units decoded from UTF-8 by NextUnits, and the
 * free InsertPortSorted places names by that order. CPortListMirror wraps the list and the
 * selected index under its own mutex, shifting the selection as entries come and go, and calls the
 * select callback outside that mutex. The Handle functions change the list under the exclusive
 * gate and give the gate back before any selection.
 */
#include "link/PortList.h"

#include "link/ICommPort.h"
#include "link/PortGate.h"

// std
#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

// Decodes one UTF-8 sequence at `i` into UTF-16 code units. A byte that starts no valid
// sequence stands for itself (as a lone low surrogate, like Python's surrogateescape) so that
// every byte string still has one order.
int NextUnits(std::string_view s, std::size_t& i, std::uint16_t units[2])
{
    // Precondition: i < s.size(). ComparePortNames checks this before each call.
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) {
        // The bounds check makes a sequence cut short at the end fail, so its lead byte falls to
        // the lone-byte case.
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    auto at = [&](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F);
    };
    std::uint32_t cp = 0;
    std::size_t len = 0;
    if (b0 < 0x80) {
        cp = b0;
        len = 1;
    } else if ((b0 & 0xE0) == 0xC0 && cont(1)) {
        cp = ((b0 & 0x1Fu) << 6) | at(1);
        // Overlong forms are rejected: C0 80 decodes to 0, which is below 0x80, so len stays 0.
        len = cp >= 0x80 ? 2 : 0;
    } else if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        cp = ((b0 & 0x0Fu) << 12) | (at(1) << 6) | at(2);
        // Encoded surrogates are rejected as well: ED A0 80 decodes to 0xD800.
        len = cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? 3 : 0;
    } else if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        cp = ((b0 & 0x07u) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
        // Values past Unicode are rejected: F4 90 80 80 decodes to 0x110000.
        len = cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 0;
    }
    if (len == 0) {
        // Only the bad lead byte is consumed, so byte 0xFF becomes 0xDCFF. Any continuation bytes
        // after it decode one by one as lone bytes.
        units[0] = static_cast<std::uint16_t>(0xDC00 + b0);
        i += 1;
        return 1;
    }
    i += len;
    if (cp < 0x10000) {
        units[0] = static_cast<std::uint16_t>(cp);
        return 1;
    }
    // For U+1F600, 0xF600 gives high unit 0xD800 + 0x3D = 0xD83D and low unit 0xDC00 + 0x200 =
    // 0xDE00.
    cp -= 0x10000;
    units[0] = static_cast<std::uint16_t>(0xD800 + (cp >> 10));
    units[1] = static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF));
    return 2;
}

} // namespace

bool SamePortName(std::string_view a, std::string_view b)
{
#ifdef _WIN32
    // Both names must have the same length, and bytes are folded one at a time with std::tolower.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
#else
    return a == b;
#endif
}

int ComparePortNames(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    std::uint16_t ua[2] = {};
    std::uint16_t ub[2] = {};
    int na = 0;
    int nb = 0;
    int ka = 0;
    int kb = 0;
    for (;;) {
        // A side is refilled only after every unit of its last code point has been compared, so a
        // surrogate pair meets the other side unit by unit.
        if (ka == na) {
            if (i >= a.size()) {
                na = 0;
            } else {
                na = NextUnits(a, i, ua);
            }
            ka = 0;
        }
        if (kb == nb) {
            if (j >= b.size()) {
                nb = 0;
            } else {
                nb = NextUnits(b, j, ub);
            }
            kb = 0;
        }
        if (na == 0 || nb == 0)
            return (na == 0 ? 0 : 1) - (nb == 0 ? 0 : 1);
        // "COM10" against "COM2" stops at '1' (0x31) and '2' (0x32), giving -1.
        if (ua[ka] != ub[kb])
            return ua[ka] < ub[kb] ? -1 : 1;
        ++ka;
        ++kb;
    }
}

int InsertPortSorted(std::vector<std::string>& list, const std::string& name)
{
    std::size_t index = 0;
    // The linear scan assumes the list is already sorted and stops at the first larger name.
    for (; index < list.size(); ++index) {
        const int c = ComparePortNames(list[index], name);
        // A name that is already present is not inserted again; the index of the existing entry is
        // returned.
        if (c == 0)
            return static_cast<int>(index);
        if (c > 0)
            break;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), name);
    return static_cast<int>(index);
}

bool RemovePort(std::vector<std::string>& list, const std::string& name)
{
    const auto it = std::find(list.begin(), list.end(), name);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

void CPortListMirror::SetOnSelect(std::function<void(int)> onSelect)
{
    m_onSelect = std::move(onSelect);
}

int CPortListMirror::InsertPortSorted(const std::string& name)
{
    std::lock_guard lock(m_mutex);
    const std::size_t before = m_names.size();
    const int index = ::InsertPortSorted(m_names, name);
    // The selection moves only when an entry was actually added at or before it. With the
    // selection at 2 and an insert at 1, it becomes 3 and still names the same port.
    if (m_names.size() != before && m_selected >= index)
        ++m_selected;
    return index;
}

bool CPortListMirror::RemovePort(const std::string& name)
{
    std::lock_guard lock(m_mutex);
    // Matching is by exact bytes, not by SamePortName, so a name differing only in case is not
    // removed.
    const auto it = std::find(m_names.begin(), m_names.end(), name);
    if (it == m_names.end())
        return false;
    const int index = static_cast<int>(it - m_names.begin());
    m_names.erase(it);
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    return true;
}

std::vector<std::string> CPortListMirror::Names() const
{
    std::lock_guard lock(m_mutex);
    return m_names;
}

int CPortListMirror::IndexOf(const std::string& name) const
{
    std::lock_guard lock(m_mutex);
    const auto it = std::find(m_names.begin(), m_names.end(), name);
    return it == m_names.end() ? -1 : static_cast<int>(it - m_names.begin());
}

int CPortListMirror::PortCount()
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_names.size());
}

std::string CPortListMirror::PortText(int index)
{
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_names.size()))
        return {};
    return m_names[static_cast<std::size_t>(index)];
}

int CPortListMirror::SelectedPort()
{
    std::lock_guard lock(m_mutex);
    return m_selected;
}

std::string CPortListMirror::SelectedText()
{
    std::lock_guard lock(m_mutex);
    return m_selected < 0 ? std::string() : m_names[static_cast<std::size_t>(m_selected)];
}

bool CPortListMirror::SelectPortIf(const std::string& expected, int index)
{
    {
        std::lock_guard lock(m_mutex);
        const std::string current =
            m_selected < 0 ? std::string() : m_names[static_cast<std::size_t>(m_selected)];
        // The check compares text, not index. A shift caused by an insert still passes, but a
        // different name chosen meanwhile fails, and the check and the assignment happen under one
        // lock.
        if (current != expected || index < -1 || index >= static_cast<int>(m_names.size()))
            return false;
        m_selected = index;
    }
    // The callback runs after the lock is dropped, so a handler that calls back into the mirror
    // does not deadlock on the non-recursive mutex.
    if (m_onSelect)
        m_onSelect(index);
    return true;
}

void CPortListMirror::SelectPort(int index)
{
    {
        std::lock_guard lock(m_mutex);
        // -1 clears the selection. An out-of-range index changes nothing and sends no
        // notification.
        if (index < -1 || index >= static_cast<int>(m_names.size()))
            return;
        m_selected = index;
    }
    // Like the combo, which notifies every selection, also one that changes nothing.
    if (m_onSelect)
        m_onSelect(index);
}

void FillPortList(CPortGate& gate, CPortListMirror& list, const std::vector<std::string>& names)
{
    // If the gate is not granted within kListChangeGateMs, the names are inserted without it.
    const CPortGateHold hold(gate, CPortGate::Exclusive, kListChangeGateMs);
    for (const std::string& name : names)
        list.InsertPortSorted(name);
}

int HandlePortArrival(CPortGate& gate, CPortListMirror& list, const ICommPort& port,
                      const std::string& name)
{
    CPortGateHold hold(gate, CPortGate::Exclusive, kListChangeGateMs);
    // The overload releases the hold itself, so the destructor's Release afterwards does nothing.
    return HandlePortArrival(hold, list, port, name).index;
}

bool HandlePortRemoval(CPortGate& gate, CPortListMirror& list, const std::string& name)
{
    CPortGateHold hold(gate, CPortGate::Exclusive, kListChangeGateMs);
    return HandlePortRemoval(hold, list, name);
}

PortArrival HandlePortArrival(CPortGateHold& hold, CPortListMirror& list, const ICommPort& port,
                              const std::string& name)
{
    PortArrival arrival;
    arrival.index = list.InsertPortSorted(name);
    // The entry is selected only while no port is open, so an arrival during an operation leaves
    // the current choice alone. A name that was already listed can be selected again.
    arrival.selected = arrival.index >= 0 && !port.IsOpen();
    // The gate is given back before SelectPort, because the probe the selection starts takes the
    // gate itself.
    hold.Release();
    // Selected after the gate is free again: the selection starts a probe, which takes it.
    if (arrival.selected)
        list.SelectPort(arrival.index);
    return arrival;
}

bool HandlePortRemoval(CPortGateHold& hold, CPortListMirror& list, const std::string& name)
{
    const bool removed = list.RemovePort(name);
    // Removal releases early too, so with either overload the gate is free when the call returns.
    hold.Release();
    return removed;
}
