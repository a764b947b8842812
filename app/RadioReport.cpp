// "Сохранить отчёт...": what a supporter needs to tell a cable from a radio from a program fault.
#include "RadioOperations.h"

#include "file/DataFolder.h"
#include "link/PortDiscovery.h"

// Qt
#include <QSysInfo>
#include <QtGlobal>

namespace {

// The report holds at most this many of the trace log's newest operation records, and this many of
// its newest probe-pass records.
constexpr std::size_t kReportedOperations = 5;
constexpr std::size_t kReportedProbePasses = 10;

} // namespace

// Builds the text in a fixed order: a header (time, program, system, Qt, trace path), then the
// serial ports as they enumerate now, then the newest trace records of each kind.
std::string CRadioOperations::ReportText()
{
    std::string text = "VORLEND report, " + CExchangeTrace::LocalTimeText() + "\n";
    text += "Program: " VORLEND_VERSION "\n";
    text += "System: " + QSysInfo::prettyProductName().toStdString() + ", kernel " +
            QSysInfo::kernelType().toStdString() + " " + QSysInfo::kernelVersion().toStdString() +
            ", " + QSysInfo::currentCpuArchitecture().toStdString() + "\n";
    text += std::string("Qt: ") + qVersion() + "\n";
    text += "Trace: " + Utf8FromPath(m_traceLog.Path()) + "\n";

    text += "\nPorts (chosen: " + m_session.SelectedPortName() + ")\n";
    std::vector<SerialPortInfo> ports;
    EnumerateSerialPortInfos(ports);
    // Copied under the lock so that the probe thread can go on recording refusals while the text
    // is built; a refused port that no longer enumerates is not listed.
    std::map<std::string, PortOpenError> refusals;
    {
        const std::lock_guard lock(m_refusalsMutex);
        refusals = m_refusals;
    }
    for (const SerialPortInfo& port : ports) {
        // A port with no description shows "-".
        text += "  " + port.name + "  " + (port.description.empty() ? "-" : port.description);
        if (const auto it = refusals.find(port.name); it != refusals.end())
            text += std::string("  refused: ") + PortOpenErrorName(it->second);
        text += "\n";
    }
    if (ports.empty())
        text += "  none\n";

    text += "\nLast operations\n";
    for (const std::string& record :
         m_traceLog.LastRecords(kReportedOperations, kTraceOperationMark))
        text += record + "\n";
    text += "Last radio searches\n";
    for (const std::string& record : m_traceLog.LastRecords(kReportedProbePasses, kTraceProbeMark))
        text += record;
    return text;
}
