#include "link/RadioProbe.h"

#include "link/CommPort.h"
#include "link/ExchangeTrace.h"
#include "link/ManualResetEvent.h"
#include "link/OperationOutcome.h"
#include "link/PortGate.h"
#include "link/PortList.h"
#include "link/RadioProtocol.h"

// std
#include <chrono>
#include <string>

namespace {

// One port's part of a pass's trace line: "/dev/ttyUSB0 silent".
void AddNote(std::string& summary, const std::string& what)
{
    summary.append(summary.empty() ? "" : ", ").append(what);
}

} // namespace

CRadioProbe::CRadioProbe(ICommPort& port, CPortGate& gate, CManualResetEvent& radioFoundEvent,
                         IPortList& ports, std::function<void()> onRadioFound)
    : m_port(port), m_gate(gate), m_radioFoundEvent(radioFoundEvent), m_ports(ports),
      m_onRadioFound(std::move(onRadioFound))
{}

CRadioProbe::~CRadioProbe()
{
    Stop();
}

void CRadioProbe::StartProbe()
{
    std::thread finished;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped)
            return;
        m_probeRequested = true;
        if (m_running || m_held)
            return; // the running thread, or Release, takes the request up
        finished = std::move(m_thread);
        m_running = true;
        m_thread = std::thread(&CRadioProbe::Run, this);
    }
    // The previous thread has left Run's last lock; joining it takes no time.
    if (finished.joinable())
        finished.join();
}

bool CRadioProbe::HoldOff(std::uint32_t timeoutMs)
{
    std::unique_lock lock(m_mutex);
    m_held = true;
    const auto idle = [this] { return !m_running; };
    if (m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), idle))
        return true;
    // A pass this long (many silent ports, a gate held elsewhere) must not share the line with
    // the operation: it gives up and its request waits for Release.
    m_giveUp.store(true);
    return m_idle.wait_for(lock, std::chrono::milliseconds(kGiveUpWaitMs), idle);
}

void CRadioProbe::Release()
{
    bool requested = false;
    {
        std::lock_guard lock(m_mutex);
        m_held = false;
        m_giveUp.store(false);
        requested = m_probeRequested;
    }
    if (requested)
        StartProbe();
}

void CRadioProbe::Stop()
{
    std::thread thread;
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_probeRequested = false;
        thread = std::move(m_thread);
    }
    m_stopRequested.store(true);
    m_gate.CancelWaits();
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
        thread.join();
}

bool CRadioProbe::IsRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

bool CRadioProbe::WaitUntilIdle(std::uint32_t timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return !m_running; });
}

void CRadioProbe::Run()
{
    m_radioFoundEvent.Reset();
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            // Checked under the lock StartProbe takes, so no request falls between the
            // last check and the end of the thread. A held probe leaves its request to
            // Release.
            if (!m_probeRequested || m_held || m_stopRequested.load()) {
                m_running = false;
                m_idle.notify_all();
                return;
            }
            m_probeRequested = false;
        }
        const bool found = RunPass();
        std::lock_guard lock(m_mutex);
        if (m_giveUp.load() && !found)
            m_probeRequested = true; // cut short for an operation: run again after it
        if (found) {
            // A request made during a successful pass waits for the next StartProbe.
            m_running = false;
            m_idle.notify_all();
            return;
        }
    }
}

bool CRadioProbe::Handshake(const std::string& name, std::string& summary)
{
    const bool answered = AwaitAnswer();
    AddNote(summary, name + (answered ? " answers" : " silent"));
    return answered;
}

bool CRadioProbe::AwaitAnswer()
{
    // Only an identification that answers this handshake counts: a late one from the port
    // tried before must not select this one.
    m_radioFoundEvent.Reset();
    std::uint32_t activity = m_port.ReceiveActivity();
    try {
        std::uint32_t written = 0;
        m_port.Write(CRadioProtocol::kHandshake.data(),
                     static_cast<std::uint32_t>(CRadioProtocol::kHandshake.size()), &written);
    } catch (const CErrorSetOutput&) {
        return false; // the port failed: as good as silent
    }
    if (m_radioFoundEvent.Wait(kAnswerWaitMs))
        return true;
    // An adapter hands bytes over at its latency tick: the first piece of an answer that began
    // just before the wait ended gets one tick to show.
    if (m_port.ReceiveActivity() == activity && m_radioFoundEvent.Wait(kLateAnswerGraceMs))
        return true;
    // Bytes have come since the handshake: an answer may still be on its way to a delivery.
    for (std::uint32_t waited = 0; waited < kLateAnswerLimitMs && !Interrupted();
         waited += kLateAnswerStepMs) {
        const std::uint32_t now = m_port.ReceiveActivity();
        if (now == activity)
            return false;
        activity = now;
        if (m_radioFoundEvent.Wait(kLateAnswerStepMs))
            return true;
    }
    return false;
}

bool CRadioProbe::RunPass()
{
    ++m_passes;
    CPortGateHold gate(m_gate, CPortGate::Shared, kGateTimeoutMs);
    m_port.SetReadChunk(kReadChunk);
    const int selected = m_ports.SelectedPort();
    // The choice this pass works for. One the user makes meanwhile wins over what the pass
    // finds: the pass then reports nothing, and the user's request runs the next pass.
    const std::string chosen = m_ports.SelectedText();
    bool found = false;
    std::string summary;
    const auto refused = [&](const std::string& name) {
        AddNote(summary, name + " refused (" + PortOpenErrorName(m_port.LastOpenError()) + ")");
    };

    if (selected < 0) {
        // No choice yet: the first port that answers wins and stays open.
        if (m_port.IsOpen())
            m_port.Close();
        for (int i = 0; i < m_ports.PortCount() && !Interrupted(); ++i) {
            const std::string name = m_ports.PortText(i);
            if (!m_port.Open(name)) {
                refused(name);
                continue;
            }
            if (Handshake(name, summary)) {
                found = m_ports.SelectPortIf(chosen, i);
                break;
            }
            m_port.Close();
        }
    } else if (SamePortName(chosen, m_port.PortName())) {
        // The chosen port is the open one: ask again without reopening it.
        if (Handshake(chosen, summary))
            found = m_ports.SelectedText() == chosen;
        else
            m_port.Close();
    } else {
        if (m_port.IsOpen())
            m_port.Close();
        const bool opened = !Interrupted() && m_port.Open(chosen);
        if (opened && Handshake(chosen, summary)) {
            found = m_ports.SelectPortIf(chosen, m_ports.SelectedPort());
        } else if (opened) {
            m_port.Close();
        } else if (!Interrupted()) {
            refused(chosen);
            if (m_onPortRefused)
                m_onPortRefused(chosen, m_port.LastOpenError());
        }
    }
    if (Interrupted())
        AddNote(summary, "cut short");
    else if (summary.find(" answers") != std::string::npos && !found)
        AddNote(summary, "the choice changed meanwhile");
    if (m_onPassEnded)
        m_onPassEnded(summary.empty() ? "no ports" : summary);

    gate.Release();
    if (found && m_onRadioFound)
        m_onRadioFound();
    return found;
}
