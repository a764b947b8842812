// The port list ("cboCOM"), serial adapters coming and going, the radio probe, and shut-down.
#include "MainDlg.h"

#include "link/PortDiscovery.h"
#include "link/PortWatcher.h"
#include "toolkit/ComboUI.h"

// Qt
#include <QThread>

// std
#include <algorithm>

void CMainDlg::FillPortList()
{
    std::vector<std::string> names;
    EnumerateSerialPorts(names);
    m_session.FillPorts(names);
    SyncPortCombo();

    m_portWatcher = CreatePortWatcher();
    // Where changes cannot be watched (udev in some containers) the list stays as found.
    m_portWatcher->Start([this](PortChange change, const SerialPortInfo& port) {
        m_uiCalls.Post([this, arrival = change == PortChange::Arrival, name = port.name] {
            PortDeviceChanged(arrival, name);
        });
    });
    m_session.StartProbe();
}

void CMainDlg::PortSelected(int index)
{
    // The probe selects entries from its own thread; the combo follows on this thread, and its
    // "itemselect" then starts no probe of its own. Arrivals select on this thread and do, or,
    // when they had to wait for the gate, on the session's thread for port changes, which asks
    // for the probe itself.
    const bool fromProbe = QThread::currentThread() != thread();
    auto follow = [this, index, fromProbe] {
        SyncPortCombo();
        m_selectingFromProbe = fromProbe;
        if (m_cboCOM != nullptr)
            m_cboCOM->SelectItem(index);
        m_selectingFromProbe = false;
    };
    if (fromProbe)
        m_uiCalls.Post(follow);
    else
        follow();
}

void CMainDlg::PortsChanged()
{
    m_uiCalls.Post([this] { SyncPortCombo(); });
}

void CMainDlg::SyncPortCombo()
{
    if (m_cboCOM == nullptr)
        return;
    const std::vector<std::string> names = m_session.PortNames();
    // Both lists are sorted the same way: remove what the list lost, insert what it gained.
    for (int i = m_cboCOM->GetCount() - 1; i >= 0; --i) {
        if (std::find(names.begin(), names.end(), m_cboCOM->GetItemText(i).toStdString()) ==
            names.end())
            m_cboCOM->RemoveAt(i);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString name = QString::fromStdString(names[i]);
        const int index = static_cast<int>(i);
        if (index >= m_cboCOM->GetCount() || m_cboCOM->GetItemText(index) != name)
            m_cboCOM->InsertItem(index, name);
    }
}

void CMainDlg::OnPortSelected(int index)
{
    if (m_session.SelectedPort() != index)
        m_session.SelectPort(index);
    if (!m_selectingFromProbe)
        m_session.StartProbe();
}

void CMainDlg::PortDeviceChanged(bool arrival, const std::string& name)
{
    m_session.PortDeviceChanged(arrival, name);
    if (!m_session.IsShuttingDown())
        SyncPortCombo();
}

bool CMainDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (m_portWatcher != nullptr && eventType == "windows_generic_MSG")
        m_portWatcher->WindowMessage(message);
    return WindowImplBase::nativeEvent(eventType, message, result);
}

void CMainDlg::ShutDown()
{
    // Arrivals stop first, then the session ends an operation under way, lets go of the
    // threads waiting for this one and joins them.
    if (m_portWatcher != nullptr)
        m_portWatcher->Stop();
    // A connection check under way stops after the port it tests; its thread is joined when the
    // window goes (before the session).
    m_connectionCheck.Cancel();
    m_session.ShutDown();
}
