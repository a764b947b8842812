/*
 * Drives a CRadioSession for the command line. Rows, settings selections, the last refusal and the
 * bar title sit under one mutex, because the session calls the view methods from its own threads.
 * Read and Write run on the calling thread through RunOperation, while the session fills or drains
 * m_rows through ChannelReceived and RowRecord. m_line keeps what actually went over the line.
 * Probe resets its flags, starts a pass and waits for the result.
 */
#include "CliRadio.h"

#include "file/DataFolder.h"
#include "model/CellText.h"

// std
#include <algorithm>
#include <cstdio>

namespace {

// A probe pass ends within a few hundred milliseconds per port (it waits 5 s at most for the
// gate); this only guards against a hung thread.
constexpr std::uint32_t kProbeWaitMs = 60000;
// Width of the progress bar in characters: at step 7 of 20 it shows 30*7/20 = 10 '#' (integer
// division) followed by 20 '.'.
constexpr int kBarWidth = 30;

} // namespace

// With a trace path, every record the session emits is appended to the log. An append error is
// printed to stderr and the operation carries on.
CCliRadio::CCliRadio(bool showProgress, const std::string& tracePath) : m_showProgress(showProgress)
{
    if (!tracePath.empty()) {
        m_trace = std::make_unique<CTraceLog>(PathFromUtf8(tracePath));
        m_session.SetTraceSink([this](TraceRecordKind kind, const std::string& record) {
            if (const std::string error = m_trace->Append(kind, record); !error.empty())
                std::fprintf(stderr, "trace: %s\n", error.c_str());
        });
    }
    // A fresh window's grid and combos: what a read overwrites and what a file import keeps.
    m_rows = DefaultChannelRecords();
    m_selections = DefaultSelections();
    m_progress.SetOnStep([this](int position, int steps) { DrawBar(position, steps); });
}

// The first report of a name wins, and later duplicates are dropped, so the order of discovery is
// kept.
std::vector<SerialPortInfo> DiscoverPorts()
{
    std::vector<SerialPortInfo> found;
    EnumerateSerialPortInfos(found);
    // The list holds each name once; discovery may report one twice.
    std::vector<SerialPortInfo> ports;
    for (const SerialPortInfo& info : found) {
        if (std::none_of(ports.begin(), ports.end(),
                         [&](const SerialPortInfo& p) { return p.name == info.name; }))
            ports.push_back(info);
    }
    return ports;
}

CCliRadio::~CCliRadio()
{
    m_session.ShutDown();
}

// Names the session still lists but discovery no longer reports are passed to PortDeviceChanged
// with false before FillPorts gets the fresh names.
std::vector<SerialPortInfo> CCliRadio::Discover()
{
    std::vector<SerialPortInfo> ports = DiscoverPorts();
    for (const std::string& listed : m_session.PortNames()) {
        if (std::none_of(ports.begin(), ports.end(),
                         [&](const SerialPortInfo& p) { return p.name == listed; }))
            m_session.PortDeviceChanged(false, listed);
    }
    std::vector<std::string> names;
    names.reserve(ports.size());
    for (const SerialPortInfo& info : ports)
        names.push_back(info.name);
    m_session.FillPorts(names);
    return ports;
}

void CCliRadio::SelectPort(const std::string& name)
{
    m_session.SelectPortNamed(name);
}

// Passing -1 leaves no port selected, so the pass tries every port. The refusal is reset under the
// mutex because PortRefused writes it from the probe thread. m_found is cleared before the start,
// so a true from an earlier pass is never returned. If the wait times out, the result is whatever
// RadioFound has set by then.
bool CCliRadio::Probe(bool anyPort)
{
    if (anyPort)
        m_session.SelectPort(-1);
    {
        std::lock_guard lock(m_mutex);
        m_refusal = PortOpenError::None;
    }
    m_found = false;
    m_session.StartProbe();
    m_session.WaitForProbe(kProbeWaitMs);
    return m_found;
}

PortOpenError CCliRadio::LastRefusal() const
{
    std::lock_guard lock(m_mutex);
    return m_refusal;
}

std::string CCliRadio::SelectedPortName()
{
    return m_session.SelectedPortName();
}

// The image is built from the rows and selections even when the read failed, so the caller must
// check the outcome before trusting it.
OperationOutcome CCliRadio::Read(RadioImage& image)
{
    OperationOutcome outcome = RunOperation(true);
    std::lock_guard lock(m_mutex);
    image = GridImage(m_rows, m_selections);
    return outcome;
}

// m_line starts as the whole image, so a write that breaks off still shows the unsent rows as they
// would have been sent. RowRecord then records each row as it goes out.
OperationOutcome CCliRadio::Write(const RadioImage& image)
{
    {
        std::lock_guard lock(m_mutex);
        m_rows = image.channels;
        m_selections = SelectionsFromSettings(image.settings.bytes.data());
        m_line = GridImage(m_rows, m_selections);
    }
    return RunOperation(false);
}

RadioImage CCliRadio::LineImage() const
{
    std::lock_guard lock(m_mutex);
    return m_line;
}

bool CCliRadio::TakePortHungUp()
{
    return m_portHungUp.exchange(false);
}

OperationOutcome CCliRadio::RunOperation(bool isRead)
{
    if (std::optional<OperationOutcome> outcome = m_session.Run(isRead))
        return *outcome;
    OperationOutcome none; // only while shutting down
    none.isRead = isRead;
    none.result = OperationResult::WindowClosed;
    return none;
}

// Called by the session for each row it sends. The assignment stores the row in m_line and returns
// it in one step, and at() throws on a row outside the array.
ChannelRecord CCliRadio::RowRecord(int row)
{
    std::lock_guard lock(m_mutex);
    return m_line.channels.at(static_cast<std::size_t>(row)) =
               m_rows.at(static_cast<std::size_t>(row));
}

void CCliRadio::ChannelReceived(int row, const ChannelRecord& record)
{
    std::lock_guard lock(m_mutex);
    m_rows.at(static_cast<std::size_t>(row)) = record;
    m_line.channels.at(static_cast<std::size_t>(row)) = record;
}

void CCliRadio::SettingsReceived(const std::uint8_t* frame)
{
    std::lock_guard lock(m_mutex);
    m_selections = SelectionsFromSettings(frame);
    m_line.settings = SettingsFromFrame(frame);
}

// The outgoing settings frame is filled from the combos' selections, then recorded in m_line as
// sent.
void CCliRadio::ProvideSettings(std::uint8_t* frame)
{
    std::lock_guard lock(m_mutex);
    StoreSelections(m_selections, frame);
    m_line.settings = SettingsFromFrame(frame);
}

// The title is stored under the mutex because DrawBar also runs from the progress step callback.
// Drawing step 0 first shows the bar before any step arrives. m_progress.Run blocks this thread
// until EndProgress, and the "\r\033[K" afterwards returns to the line's start and erases it.
int CCliRadio::RunProgress(const ProgressRun& run)
{
    {
        std::lock_guard lock(m_mutex);
        m_barTitle = run.title;
    }
    DrawBar(0, run.steps);
    const int result = m_progress.Run(run);
    if (m_showProgress) {
        // The bar goes; what follows is the result.
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
    return result;
}

void CCliRadio::PortRefused(const std::string& /*name*/, PortOpenError error)
{
    std::lock_guard lock(m_mutex);
    m_refusal = error;
}

// Set from the reader thread. TakePortHungUp swaps it back to false, so each hang-up is reported
// once.
void CCliRadio::PortHungUp()
{
    m_portHungUp = true;
}

void CCliRadio::DrawBar(int position, int steps)
{
    // Checking steps <= 0 also keeps the division below from dividing by zero.
    if (!m_showProgress || steps <= 0)
        return;
    const int filled = kBarWidth * position / steps;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    std::string title;
    {
        std::lock_guard lock(m_mutex);
        title = m_barTitle;
    }
    std::fprintf(stderr, "\r%s [%s] %d/%d", title.c_str(), bar.c_str(), position, steps);
    std::fflush(stderr);
}
