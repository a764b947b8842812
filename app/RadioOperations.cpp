// The radio's reads and writes as the window runs them, and the safety net around them: the
// backups kept after reads and writes, the comparison of the grid with the radio, the write that
// checks what the radio took, and the report that tells a supporter a cable from a radio from a
// program fault.
#include "RadioOperations.h"
#include "Texts.h"
#include "WindowLanguage.h"
#include "file/BackupStore.h"
#include "file/DataFolder.h"
#include "file/ImageCompare.h"
#include "link/PortDiscovery.h"
#include "model/SettingsMapping.h"

// Qt
#include <QSysInfo>
#include <QtGlobal>

// std
#include <ctime>
#include <utility>

namespace {

constexpr std::size_t kReportedOperations = 5;
constexpr std::size_t kReportedProbePasses = 10;

QString DifferencesFound(std::size_t count)
{
    return UiText(Texts::kDifferencesFound).replace(QStringLiteral("%1"), QString::number(count));
}

} // namespace

CRadioOperations::CRadioOperations(IRadioOperationsView& view, CRadioSession& session)
    : m_view(view), m_session(session)
{
    // From the probe's thread and the operation's; the log takes one writer at a time.
    m_session.SetTraceSink([this](TraceRecordKind kind, const std::string& record) {
        m_traceLog.Append(kind, record);
    });
}

void CRadioOperations::Run(bool isRead)
{
    if (const std::optional<OperationOutcome> outcome = RunRadio(isRead))
        Tell(*outcome);
    TellBackupFailure();
}

std::optional<OperationOutcome> CRadioOperations::RunRadio(bool isRead, bool capture)
{
    const std::optional<RadioImage> image = m_view.StartingImage();
    if (!image)
        return std::nullopt;
    m_line = *image;
    m_capturing = capture;
    std::optional<OperationOutcome> outcome = m_session.Run(isRead);
    m_capturing = false;
    if (!outcome || m_session.IsShuttingDown())
        return std::nullopt;
    if (!capture)
        KeepBackup(*outcome);
    return outcome;
}

void CRadioOperations::Tell(const OperationOutcome& outcome)
{
    if (const std::optional<SessionMessage> message = OutcomeMessage(outcome))
        m_view.Message(message->icon, QString::fromStdString(message->text),
                       QString::fromStdString(message->caption));
}

bool CRadioOperations::Moved(int row, const ChannelRecord& record)
{
    m_line.channels.at(static_cast<std::size_t>(row)) = record;
    return !m_capturing;
}

bool CRadioOperations::Moved(const std::uint8_t* frame)
{
    m_line.settings = SettingsFromFrame(frame);
    return !m_capturing;
}

void CRadioOperations::PortRefused(const std::string& name, PortOpenError error)
{
    const std::lock_guard lock(m_refusalsMutex);
    m_refusals[name] = error;
}

void CRadioOperations::KeepBackup(const OperationOutcome& outcome)
{
    const std::string failure = m_backups.Keep(
        m_line, outcome.isRead ? BackupKind::Read : BackupKind::Write,
        outcome.result == OperationResult::Done, outcome.blockCounter > 0, std::time(nullptr));
    if (!failure.empty())
        m_backupFailure = QString::fromStdString(failure);
}

void CRadioOperations::TellBackupFailure()
{
    if (!m_backupFailure.isEmpty())
        m_view.Message(IUserPrompts::Icon::Warning, std::exchange(m_backupFailure, QString()), {});
}

void CRadioOperations::CompareWithRadio()
{
    // The grid as it will be written, an edit under way included.
    const std::optional<RadioImage> ours = m_view.StartingImage();
    if (!ours)
        return;
    // The read of F11, its records and settings captured instead of shown: the grid, the
    // combos and the undo history stay as they are.
    const std::optional<OperationOutcome> outcome = RunRadio(true, true);
    if (!outcome)
        return;
    if (outcome->result != OperationResult::Done) {
        Tell(*outcome);
        return;
    }
    const std::vector<ImageDifference> differences =
        CompareImages(*ours, m_line, CompareDetail::EveryValue);
    if (differences.empty())
        m_view.Message(IUserPrompts::Icon::Information, UiText(Texts::kNoDifferences), {});
    else
        m_view.Differences(DifferencesFound(differences.size()), UiText(Texts::kOursInWindow),
                           differences);
}

void CRadioOperations::WriteAndVerify()
{
    const std::optional<OperationOutcome> write = RunRadio(false);
    if (write && write->result != OperationResult::Done)
        Tell(*write);
    if (write && write->result == OperationResult::Done) {
        // What went over the line, not the grid: the check is of the radio, not of the window.
        const RadioImage sent = m_line;
        if (const std::optional<OperationOutcome> read = RunRadio(true, true);
            read && read->result != OperationResult::Done) {
            Tell(*read);
        } else if (read) {
            const std::vector<ImageDifference> differences =
                CompareImages(sent, m_line, CompareDetail::EveryValue);
            if (differences.empty())
                m_view.Message(IUserPrompts::Icon::Information, UiText(Texts::kWrittenAndVerified),
                               {});
            else
                m_view.Differences(UiText(Texts::kWrittenNotAsSent) + QLatin1Char(' ') +
                                       DifferencesFound(differences.size()),
                                   UiText(Texts::kOursWritten), differences);
        }
    }
    TellBackupFailure();
}

std::string CRadioOperations::ReportText()
{
    std::string text = "VORLEND report, " + TraceTimeText() + "\n";
    text += "Program: " VORLEND_VERSION "\n";
    text += "System: " + QSysInfo::prettyProductName().toStdString() + ", kernel " +
            QSysInfo::kernelType().toStdString() + " " + QSysInfo::kernelVersion().toStdString() +
            ", " + QSysInfo::currentCpuArchitecture().toStdString() + "\n";
    text += std::string("Qt: ") + qVersion() + "\n";
    text += "Trace: " + Utf8FromPath(m_traceLog.Path()) + "\n";

    text += "\nPorts (chosen: " + m_session.SelectedPortName() + ")\n";
    std::vector<SerialPortInfo> ports;
    EnumerateSerialPortInfos(ports);
    std::map<std::string, PortOpenError> refusals;
    {
        const std::lock_guard lock(m_refusalsMutex);
        refusals = m_refusals;
    }
    for (const SerialPortInfo& port : ports) {
        text += "  " + port.name + "  " + (port.description.empty() ? "-" : port.description);
        if (const auto it = refusals.find(port.name); it != refusals.end())
            text += std::string("  refused: ") + PortOpenErrorName(it->second);
        text += "\n";
    }
    if (ports.empty())
        text += "  none\n";

    text += "\nLast operations\n";
    for (const std::string& record :
         m_traceLog.LastRecords(kReportedOperations, TraceRecordKind::Operation))
        text += record + "\n";
    text += "Last radio searches\n";
    for (const std::string& record :
         m_traceLog.LastRecords(kReportedProbePasses, TraceRecordKind::ProbePass))
        text += record;
    return text;
}
