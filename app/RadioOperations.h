#pragma once

#include "UserPrompts.h"
#include "file/BackupStore.h"
#include "file/TraceLog.h"
#include "link/RadioSession.h"
#include "model/RadioImage.h"

// std
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// What the radio's operations need of the window: the grid and the combos as an operation starts
// with them, and the boxes that tell how it went.
class IRadioOperationsView
{
public:
    virtual ~IRadioOperationsView() = default;
    // The grid and the combos as the radio gets them, an edit under way committed; nullopt when
    // no operation can start now (one runs, or there is no port list, which the user is told).
    [[nodiscard]] virtual std::optional<RadioImage> StartingImage() = 0;
    // A box with one OK button, under the window's title when caption is empty.
    virtual void Message(IUserPrompts::Icon icon, const QString& text, const QString& caption) = 0;
    // The differences a comparison found, listed under summary, our side titled oursTitle.
    virtual void Differences(const QString& summary, const QString& oursTitle,
                             const std::vector<ImageDifference>& differences) = 0;
};

// The radio's reads and writes as the window runs them, with their safety net: what went over
// the line, the backups kept of it, the comparison of the grid with the radio, the trace of every
// exchange and the report a supporter reads.
class CRadioOperations
{
public:
    CRadioOperations(IRadioOperationsView& view, CRadioSession& session);

    // F11 (true) and F12: the box after it, then a backup that could not be kept.
    void Run(bool isRead);
    // The radio read and compared with the grid and the settings without changing them; the
    // write of F12 followed by that comparison.
    void CompareWithRadio();
    void WriteAndVerify();

    // A record, or the settings, as it went over the line either way (the session's calls, on
    // the window's thread); false while a read is captured for a comparison: the grid and the
    // combos keep what they show.
    bool Moved(int row, const ChannelRecord& record);
    bool Moved(const std::uint8_t* frame);
    // A port the probe could not open, for the report. Any thread.
    void PortRefused(const std::string& name, PortOpenError error);
    // "Сохранить отчёт...": a text a supporter reads (program, system, ports, the last
    // operations with their trace).
    [[nodiscard]] std::string ReportText();

private:
    // One read or write with its backup (or, when captured, a read into m_line alone); nullopt
    // when none ran. The caller tells the outcome.
    std::optional<OperationOutcome> RunRadio(bool isRead, bool capture = false);
    void Tell(const OperationOutcome& outcome);
    // Keeps what the operation moved as a backup; a failure is told once (TellBackupFailure).
    void KeepBackup(const OperationOutcome& outcome);
    void TellBackupFailure();

    IRadioOperationsView& m_view;
    CRadioSession& m_session;
    // The records and settings bytes of the last operation as they went over the line: those a
    // read received, those a write sent (for a write broken off, the rest as they would have
    // been sent). While m_capturing, a read goes here and not into the rows and combos.
    RadioImage m_line;
    bool m_capturing = false;
    // Every operation's exchange and every probe pass, kept for a report.
    CTraceLog m_traceLog{DefaultTracePath()};
    std::mutex m_refusalsMutex; // the probe thread reports refusals
    std::map<std::string, PortOpenError> m_refusals;
    CBackupKeeper m_backups;
    QString m_backupFailure; // told after the operation's own box, then cleared
};
