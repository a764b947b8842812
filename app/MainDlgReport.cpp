// "Сохранить отчёт...": what a supporter needs to tell a cable from a radio from a program fault.
#include "MainDlg.h"
#include "Texts.h"
#include "WindowLanguage.h"

#include "file/DataFile.h"
#include "file/DataFolder.h"
#include "file/FileTexts.h"
#include "link/PortDiscovery.h"
#include "toolkit/UIBase.h"

// Qt
#include <QSysInfo>
#include <QtGlobal>

namespace {

// How many of the newest trace records the report takes: operations, then radio searches.
constexpr std::size_t kReportedOperations = 5;
constexpr std::size_t kReportedProbePasses = 10;

} // namespace

// Header lines (time, program, system, Qt, trace path), then each port found with its description
// or "-" and the probe's refusal if any, then recent trace records. Operation records get a
// newline added here; probe-pass records are added as they come, with whatever line ends they
// carry.
std::string CMainDlg::ReportText()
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
        // Only the copy runs under the lock, which the probe thread also takes when it records a
        // refusal.
        std::lock_guard lock(m_refusalsMutex);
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

void CMainDlg::SaveReport()
{
    // An empty path means the user cancelled; nothing is built or written.
    const QString path = m_prompts->SaveFileName(this, DuiLib::Utf8(Texts::kReportFileName),
                                                 IUserPrompts::FileKind::Report);
    if (path.isEmpty())
        return;
    const std::string report = ReportText();
    const std::string error = WriteDiskFileSafely(
        path.toStdString(), {reinterpret_cast<const std::uint8_t*>(report.data()), report.size()});
    // An empty string from WriteDiskFileSafely means the file was written; any other text is shown
    // with the path.
    if (!error.empty())
        Message(IUserPrompts::Icon::Warning,
                QStringLiteral("%1\n%2\n%3")
                    .arg(UiText(Texts::kCannotSaveFile), path, QString::fromStdString(error)));
}
