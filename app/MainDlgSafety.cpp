// The safety net around the radio: the backups kept after reads and writes, the comparison of
// the grid with the radio, and the write that checks what the radio took.
#include "MainDlg.h"
#include "Texts.h"
#include "WindowLanguage.h"
#include "controls/ChannelList.h"
#include "file/BackupStore.h"
#include "file/DataFolder.h"
#include "file/ImageCompare.h"

// std
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

QString DifferencesFound(std::size_t count)
{
    return UiText(Texts::kDifferencesFound).replace(QStringLiteral("%1"), QString::number(count));
}

} // namespace

void CMainDlg::KeepBackup(const OperationOutcome& outcome)
{
    const std::string failure = m_backups.Keep(
        m_line, outcome.isRead ? BackupKind::Read : BackupKind::Write,
        outcome.result == OperationResult::Done, outcome.blockCounter > 0, std::time(nullptr));
    if (!failure.empty())
        m_backupFailure = QString::fromStdString(failure);
}

void CMainDlg::TellBackupFailure()
{
    if (!m_backupFailure.isEmpty())
        Message(IUserPrompts::Icon::Warning, std::exchange(m_backupFailure, QString()));
}

void CMainDlg::CompareWithRadio()
{
    if (m_progress != nullptr || m_channelList == nullptr)
        return;
    // The grid as it will be written, an edit under way included.
    m_channelList->CommitOpenEditor();
    const RadioImage ours = GridImage();
    // The read of F11, its records and settings captured instead of shown: the grid, the
    // combos and the undo history stay as they are.
    m_capturing = true;
    const std::optional<OperationOutcome> outcome = RunRadio(true);
    m_capturing = false;
    if (!outcome)
        return;
    if (outcome->result != OperationResult::Done) {
        if (const std::optional<SessionMessage> message = OutcomeMessage(*outcome))
            ShowMessage(*message);
        return;
    }
    const std::vector<ImageDifference> differences =
        CompareImages(ours, m_line, CompareDetail::EveryValue);
    if (differences.empty()) {
        Message(IUserPrompts::Icon::Information, UiText(Texts::kNoDifferences));
        return;
    }
    m_prompts->Differences(this, UiText(Texts::kCompareCaption),
                           DifferencesFound(differences.size()), UiText(Texts::kOursInWindow),
                           differences);
}

void CMainDlg::WriteAndVerify()
{
    const std::optional<OperationOutcome> write = RunRadio(false);
    if (!write)
        return;
    if (write->result != OperationResult::Done) {
        if (const std::optional<SessionMessage> message = OutcomeMessage(*write))
            ShowMessage(*message);
        TellBackupFailure();
        return;
    }
    // What went over the line, not the grid: the check is of the radio, not of the window.
    const RadioImage sent = m_line;
    m_capturing = true;
    const std::optional<OperationOutcome> read = RunRadio(true);
    m_capturing = false;
    if (!read) {
        TellBackupFailure();
        return;
    }
    if (read->result != OperationResult::Done) {
        if (const std::optional<SessionMessage> message = OutcomeMessage(*read))
            ShowMessage(*message);
    } else if (const std::vector<ImageDifference> differences =
                   CompareImages(sent, m_line, CompareDetail::EveryValue);
               differences.empty()) {
        Message(IUserPrompts::Icon::Information, UiText(Texts::kWrittenAndVerified));
    } else {
        m_prompts->Differences(this, UiText(Texts::kCompareCaption),
                               UiText(Texts::kWrittenNotAsSent) + QLatin1Char(' ') +
                                   DifferencesFound(differences.size()),
                               UiText(Texts::kOursWritten), differences);
    }
    TellBackupFailure();
}

void CMainDlg::OpenBackup()
{
    if (m_channelList == nullptr)
        return;
    m_channelList->CommitOpenEditor();
    // Before the first backup the folder is made, so the dialog opens there all the same.
    const std::string folder = BackupFolder();
    std::error_code ignored;
    std::filesystem::create_directories(PathFromUtf8(folder), ignored);
    const QString path = m_prompts->OpenFileNameIn(this, QString::fromStdString(folder));
    if (!path.isEmpty())
        OpenDataFileAt(path);
}
