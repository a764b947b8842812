#include "link/RadioSession.h"

#include "link/RadioTexts.h"

// std
#include <algorithm>
#include <array>
#include <utility>

namespace {

// Keeps the radio probe off the port for as long as it lives or until Release. Held() is
// false when a probe pass would not end: the port is not the operation's then.
class CProbeHold
{
public:
    CProbeHold(CRadioProbe& probe, std::uint32_t timeoutMs)
        : m_probe(&probe), m_held(probe.HoldOff(timeoutMs))
    {}
    ~CProbeHold() { Release(); }
    CProbeHold(const CProbeHold&) = delete;
    CProbeHold& operator=(const CProbeHold&) = delete;

    [[nodiscard]] bool Held() const { return m_held; }
    void Release()
    {
        if (m_probe != nullptr)
            std::exchange(m_probe, nullptr)->Release();
    }

private:
    CRadioProbe* m_probe;
    bool m_held;
};

// Sets the port's read size for as long as it lives and puts the old one back.
class CReadChunkHold
{
public:
    CReadChunkHold(ICommPort& port, std::uint32_t bytes) : m_port(port), m_old(port.ReadChunk())
    {
        m_port.SetReadChunk(bytes);
    }
    ~CReadChunkHold() { m_port.SetReadChunk(m_old); }
    CReadChunkHold(const CReadChunkHold&) = delete;
    CReadChunkHold& operator=(const CReadChunkHold&) = delete;

private:
    ICommPort& m_port;
    std::uint32_t m_old;
};

constexpr std::uint32_t kOperationGateMs = 500;

} // namespace

CRadioSession::CRadioSession(IRadioSessionView& view)
    : m_view(view), m_probe(m_port, m_gate, m_protocol.RadioFoundEvent(), m_ports,
                            [this] { m_view.RadioFound(); })
{
    m_port.SetReadChunk(CRadioProbe::kReadChunk);
    m_ports.SetOnSelect([this](int index) { m_view.PortSelected(index); });
    m_probe.SetOnPortRefused(
        [this](const std::string& name, PortOpenError error) { m_view.PortRefused(name, error); });
    m_probe.SetOnPassEnded([this](const std::string& summary) {
        if (m_traceSink)
            m_traceSink(TraceRecordKind::ProbePass,
                        TraceRecordHeader(TraceRecordKind::ProbePass, summary) + "\n");
    });
    // The view hears a selection from this thread as it hears the probe's, and starts no probe
    // for it: an arrival's selection asks for the probe here.
    m_portChanges.SetOnQueuedChange([this](bool selected) {
        if (selected)
            StartProbe();
        m_view.PortsChanged();
    });
}

std::string CRadioSession::TraceHeader(const OperationOutcome& outcome)
{
    return TraceRecordHeader(TraceRecordKind::Operation,
                             (outcome.isRead ? "read " : "write ") + outcome.portName);
}

void CRadioSession::RecordOutcome(const OperationOutcome& outcome)
{
    if (!m_trace.IsOpen())
        m_trace.Begin(TraceHeader(outcome)); // ended before anything went over the line
    const std::string record = m_trace.End(OutcomeTraceText(outcome));
    if (m_traceSink)
        m_traceSink(TraceRecordKind::Operation, record);
}

CRadioSession::~CRadioSession()
{
    ShutDown();
}

void CRadioSession::FillPorts(const std::vector<std::string>& names)
{
    FillPortList(m_gate, m_ports, names);
}

void CRadioSession::PortDeviceChanged(bool arrival, const std::string& name)
{
    if (m_shuttingDown)
        return;
    m_portChanges.Post(arrival ? PortChange::Arrival : PortChange::Removal, name);
}

void CRadioSession::SelectPortNamed(const std::string& name)
{
    if (m_ports.IndexOf(name) < 0)
        FillPorts({name});
    m_ports.SelectPort(m_ports.IndexOf(name));
}

void CRadioSession::StartProbe()
{
    if (!m_shuttingDown)
        m_probe.StartProbe();
}

std::optional<OperationOutcome> CRadioSession::Run(bool isRead)
{
    if (m_shuttingDown || m_running.exchange(true))
        return std::nullopt;
    struct CRunning
    {
        std::atomic<bool>& flag;
        ~CRunning() { flag = false; }
    } running{m_running};

    OperationOutcome outcome;
    outcome.isRead = isRead;
    outcome.portName = m_ports.SelectedText();
    // The operation owns the port until it ends: a probe pass under way finishes first (or
    // gives up), none starts meanwhile, and the operation takes the selection that is left.
    CProbeHold hold(m_probe, CRadioProbe::kGateTimeoutMs);
    if (!hold.Held()) {
        outcome.result = OperationResult::PortBusy;
        RecordOutcome(outcome);
        return outcome;
    }
    m_protocol.StartOperation(isRead);
    {
        const CPortGateHold gate(m_gate, CPortGate::Shared, kOperationGateMs);
        outcome.portName = m_ports.SelectedText();
        if (outcome.portName.empty()) {
            outcome.result = OperationResult::NoPort;
            RecordOutcome(outcome);
            return outcome;
        }
        // Exactly the chosen port: an open one by another name is closed first.
        if (!SamePortName(m_port.PortName(), outcome.portName) && !m_port.Open(outcome.portName)) {
            outcome.result = OperationResult::PortOpenFailed;
            outcome.openError = m_port.LastOpenError();
            RecordOutcome(outcome);
            return outcome;
        }
    }

    std::optional<CReadChunkHold> chunk;
    ProgressRun progress;
    // Tr gives a view of a whole literal, so its data ends in '\0'.
    progress.title = Tr(isRead ? Texts::kReadTitle : Texts::kWriteTitle).data();
    progress.steps = CRadioProtocol::kProgressSteps;
    progress.tickPeriodMs = m_watchdogPeriodMs;
    progress.onShown = [this, &chunk] {
        chunk.emplace(m_port, CRadioProtocol::kOperationReadChunk);
        // Taken before the handshake goes out: what arrived until now answers older ones.
        m_protocol.BeginDialog(m_port.ReceiveActivity());
    };
    progress.onTick = [this] { return m_protocol.WatchdogTick(); };
    // The trace's time runs from here: the handshake goes out as the progress shows.
    m_trace.Begin(TraceHeader(outcome));
    const int code = m_view.RunProgress(progress);
    m_protocol.DialogEnded();
    chunk.reset();
    hold.Release();

    outcome.result = OperationResultFromCode(code).value_or(OperationResult::WindowClosed);
    outcome.blockCounter = m_protocol.BlockCounter();
    outcome.skippedChannels = m_protocol.SkippedChannels();
    RecordOutcome(outcome);
    return outcome;
}

bool CRadioSession::RunWithLineFree(const std::function<void()>& work)
{
    if (m_shuttingDown || m_running.exchange(true))
        return false;
    {
        struct CRunning
        {
            std::atomic<bool>& flag;
            ~CRunning() { flag = false; }
        } running{m_running};
        CProbeHold hold(m_probe, CRadioProbe::kGateTimeoutMs);
        if (!hold.Held())
            return false;
        {
            const CPortGateHold gate(m_gate, CPortGate::Shared, kOperationGateMs);
            m_port.Close();
        }
        work();
    }
    // The radio's port was closed for the work: the probe finds it again.
    StartProbe();
    return true;
}

void CRadioSession::ShutDown()
{
    if (m_shuttingDown.exchange(true))
        return;
    // An operation still running ends now: its progress would otherwise wait for calls that are
    // dropped from now on. The engine stops calling the view, and a reader already waiting for
    // it is let go, before anything is joined: the probe may be joining that very reader.
    m_view.ShutDownCalls();
    m_protocol.DialogEnded();
    m_portChanges.Stop();
    m_probe.Stop();
    m_port.Close();
}

void CRadioSession::OnReceive(const std::uint8_t* bytes, std::uint32_t count)
{
    // The reader counts an arrival before it delivers, and not again until this returns.
    m_trace.Bytes(CExchangeTrace::Direction::FromRadio, bytes, count);
    m_protocol.OnReceive(bytes, count, m_port.ReceiveActivity());
}

void CRadioSession::OnStarted()
{
    m_protocol.OnPortStarted();
}

void CRadioSession::OnClosed()
{
    if (!m_shuttingDown) {
        m_view.PortClosed();
        if (m_port.ClosedByDevice())
            m_view.PortHungUp();
    }
}

ChannelRecord CRadioSession::CEngineHost::RowRecord(int row)
{
    return m_session.m_view.RowRecord(row);
}

void CRadioSession::CEngineHost::ChannelReceived(int row, const ChannelRecord& record)
{
    m_session.m_view.ChannelReceived(row, record);
}

void CRadioSession::CEngineHost::SettingsReceived(const std::uint8_t* frame, std::uint32_t count)
{
    // The settings bytes lie within the first 20 bytes; a shorter reply reads as zeros there.
    std::array<std::uint8_t, CRadioProtocol::kFrameBufferSize> copy{};
    std::copy_n(frame, std::min<std::size_t>(count, copy.size()), copy.begin());
    m_session.m_view.SettingsReceived(copy.data());
}

void CRadioSession::CEngineHost::CollectSettings(std::uint8_t* frame)
{
    m_session.m_view.ProvideSettings(frame);
}

void CRadioSession::CEngineHost::StepProgress()
{
    m_session.m_view.StepProgress();
}

void CRadioSession::CEngineHost::EndOperation(int result)
{
    m_session.m_view.EndProgress(result);
}

void CRadioSession::CEngineHost::IdentificationSeen(bool answered)
{
    if (answered) {
        // The radio answers the operation on the chosen port: the port label says so, also
        // when the probe before it had missed the answer and closed the port.
        m_session.m_view.RadioFound();
    } else {
        m_session.m_trace.Note("identification answers an older handshake: not acknowledged");
    }
}

int CRadioSession::CEngineHost::WritePort(const std::uint8_t* data, std::uint32_t count)
{
    m_session.m_trace.Bytes(CExchangeTrace::Direction::ToRadio, data, count);
    std::uint32_t written = 0;
    return m_session.m_port.Write(data, count, &written);
}
