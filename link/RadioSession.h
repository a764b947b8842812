#pragma once

#include "file/TraceLog.h"
#include "link/CommPort.h"
#include "link/ExchangeTrace.h"
#include "link/OperationOutcome.h"
#include "link/PortChangeQueue.h"
#include "link/PortGate.h"
#include "link/PortList.h"
#include "link/RadioProbe.h"
#include "link/RadioProtocol.h"

// std
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// An operation's progress as the session hands it to its view.
struct ProgressRun
{
    const char* title = "";         // UTF-8
    int steps = 0;                  // the bar runs from 0 to steps
    std::uint32_t tickPeriodMs = 0; // the watchdog's period
    std::function<void()> onShown;  // call once, when the progress is up
    // Call every tickPeriodMs until the progress ends; true when that tick ended the operation.
    std::function<bool()> onTick;
};

// What the session needs of whoever shows it: the window, the command line, a test.
//
// Threads: RowRecord, ChannelReceived, SettingsReceived and ProvideSettings come from the port's
// reader thread during an operation and are synchronous: the data is valid only during the
// call. StepProgress and EndProgress come from the reader thread or the caller of Run and must
// not wait for either. RadioFound, PortRefused and PortSelected come from the probe thread (or
// the caller of a selection, or the port changes' thread) and must not wait for the thread that
// runs operations; so does PortsChanged. PortClosed comes from the reader thread as it ends.
class IRadioSessionView
{
public:
    // Channel rows and settings.
    [[nodiscard]] virtual ChannelRecord RowRecord(int row) = 0;
    virtual void ChannelReceived(int row, const ChannelRecord& record) = 0;
    // The settings reply, zero-padded to CRadioProtocol::kFrameBufferSize bytes.
    virtual void SettingsReceived(const std::uint8_t* frame) = 0;
    // Fills the settings bytes of a frame under construction.
    virtual void ProvideSettings(std::uint8_t* frame) = 0;

    // Shows the progress and returns only when EndProgress ended it, with that result (or, if
    // the view ends it itself, with the result it chose). Called on the caller of Run.
    virtual int RunProgress(const ProgressRun& run) = 0;
    virtual void StepProgress() = 0;
    // Ends the progress shown by RunProgress; later calls for the same run are ignored.
    virtual void EndProgress(int result) = 0;
    // The session is shutting down: end a progress under way now with
    // ResultCode(OperationResult::WindowClosed), let go of calls waiting for the view and drop
    // later ones. Called on the thread that runs operations.
    virtual void ShutDownCalls() = 0;

    // The probe's news: the radio answered on the selected port; the port the user chose cannot
    // be opened; the port list's selection changed.
    virtual void RadioFound() {}
    virtual void PortRefused(const std::string& /*name*/, PortOpenError /*error*/) {}
    virtual void PortSelected(int /*index*/) {}
    // A device's arrival or removal that had to wait for the gate has changed the port list, on
    // the port changes' thread; one that selected its entry has asked for a probe itself.
    virtual void PortsChanged() {}
    // The open port's reader ended (closed, hung up or unplugged).
    virtual void PortClosed() {}
    // After PortClosed, when it was the device that ended it (hung up, unplugged), not a Close.
    virtual void PortHungUp() {}

protected:
    ~IRadioSessionView() = default;
};

// The radio session: the serial port, the port gate, the protocol engine, the port list and the
// radio probe, and the policy of one read or write over them (which port, opening it, the
// progress steps and the watchdog, keeping the probe off the line, the result). Plain C++: the
// window, the command line and the tests all run operations through it.
//
// Threads: Run, StartProbe, PortDeviceChanged, the port list's verbs and ShutDown from one
// thread (the window's); the engine and the probe call the view from their own threads as
// IRadioSessionView says.
class CRadioSession : public ICommPortProcess
{
public:
    explicit CRadioSession(IRadioSessionView& view);
    // Shuts down: the probe is joined and the port closed.
    virtual ~CRadioSession();
    CRadioSession(const CRadioSession&) = delete;
    CRadioSession& operator=(const CRadioSession&) = delete;

    // Fills the port list with the discovered names (sorted, under the exclusive gate).
    void FillPorts(const std::vector<std::string>& names);
    // A serial device came or went: the list follows; an arrival while no port is open is
    // selected, which (through the view's PortSelected) may start a probe. Never waits for the
    // gate: while a probe pass holds it, the change is made when the pass lets go, and the view
    // hears of it through PortsChanged.
    void PortDeviceChanged(bool arrival, const std::string& name);
    // Asks the probe for a pass, unless shutting down.
    void StartProbe();

    // One read (into the view's rows and settings) or write (from them) on the selected port.
    // Returns when the operation has ended; nullopt, at once, while another one runs or after
    // ShutDown.
    std::optional<OperationOutcome> Run(bool isRead);

    // Runs `work` (the connection check, on a worker thread) with the line free for a port of
    // its own: no operation runs meanwhile (Run returns nullopt), the probe is held off as for an
    // operation and the session's port is closed. Afterwards the probe looks for the radio
    // again, so the port list and the probe are as before. False, with `work` not run, while an
    // operation runs, after ShutDown, or when a probe pass would not give the port up.
    bool RunWithLineFree(const std::function<void()>& work);

    // Ends an operation under way (the view's progress), stops the probe and closes the port.
    // Idempotent; after it nothing is started any more.
    void ShutDown();
    [[nodiscard]] bool IsShuttingDown() const { return m_shuttingDown.load(); }

    // The watchdog's period (the window uses the protocol's second; tests run faster).
    void SetWatchdogPeriod(std::uint32_t ms) { m_watchdogPeriodMs = ms; }
    // Receives every finished trace record (CExchangeTrace's text), on the thread that ran the
    // operation or the probe pass; must not wait for either. Set before the first operation.
    void SetTraceSink(std::function<void(TraceRecordKind, const std::string&)> sink)
    {
        m_traceSink = std::move(sink);
    }

    // The port list: its names in order, the selected entry (-1 for none) and its name.
    [[nodiscard]] std::vector<std::string> PortNames() const { return m_ports.Names(); }
    [[nodiscard]] int SelectedPort() { return m_ports.SelectedPort(); }
    [[nodiscard]] std::string SelectedPortName() { return m_ports.SelectedText(); }
    // Selects entry `index` (-1: none); the view's PortSelected follows, also for no change.
    void SelectPort(int index) { m_ports.SelectPort(index); }
    // Selects the port `name`, listed first when discovery did not list it.
    void SelectPortNamed(const std::string& name);
    // Waits at most `timeoutMs` until no probe pass runs; false on time-out.
    bool WaitForProbe(std::uint32_t timeoutMs) { return m_probe.WaitUntilIdle(timeoutMs); }
    [[nodiscard]] bool IsPortOpen() const { return m_port.IsOpen(); }

    // ICommPortProcess, on the port's reader thread.
    void OnReceive(const std::uint8_t* bytes, std::uint32_t count) override;
    void OnClosed() override;
    void OnStarted() override;

private:
    // Reaches the parts behind the verbs, for tests that drive them directly (tests/support).
    friend class CRadioSessionInspector;

    // The engine's calls, passed on to the view (the port write is the session's own).
    class CEngineHost final : public IRadioProtocolHost
    {
    public:
        explicit CEngineHost(CRadioSession& session) : m_session(session) {}
        virtual ~CEngineHost() = default;
        ChannelRecord RowRecord(int row) override;
        void ChannelReceived(int row, const ChannelRecord& record) override;
        void SettingsReceived(const std::uint8_t* frame, std::uint32_t count) override;
        void CollectSettings(std::uint8_t* frame) override;
        void StepProgress() override;
        void EndOperation(int result) override;
        int WritePort(const std::uint8_t* data, std::uint32_t count) override;
        void IdentificationSeen(bool answered) override;

    private:
        CRadioSession& m_session;
    };

    // Closes the operation's trace with its outcome and hands it on.
    void RecordOutcome(const OperationOutcome& outcome);
    // "... operation: read /dev/ttyUSB0", an operation's first trace line.
    [[nodiscard]] static std::string TraceHeader(const OperationOutcome& outcome);

    IRadioSessionView& m_view;
    CExchangeTrace m_trace;
    std::function<void(TraceRecordKind, const std::string&)> m_traceSink;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_shuttingDown{false};
    std::uint32_t m_watchdogPeriodMs = CRadioProtocol::kWatchdogPeriodMs;
    CEngineHost m_engineHost{*this};
    CPortGate m_gate;
    CRadioProtocol m_protocol{m_engineHost};
    CCommPort m_port{this};
    CPortListMirror m_ports;
    // Last: joined before the port, the gate and the list they use go away.
    CRadioProbe m_probe;
    CPortChangeQueue m_portChanges{m_gate, m_ports, m_port};
};
