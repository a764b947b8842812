// Reading and writing the radio as the window shows it: the commands, the progress dialog with
// its watchdog timer, the box after it, and the session's calls from the reader and probe
// threads, run on this thread.
#include "MainDlg.h"
#include "Texts.h"
#include "WindowLanguage.h"
#include "controls/ChannelList.h"
#include "model/SettingsMapping.h"
#include "resources/ProgressDlg.h"
#include "toolkit/ComboUI.h"
#include "toolkit/LabelUI.h"

namespace {

IUserPrompts::Icon PromptIcon(SessionMessage::Icon icon)
{
    switch (icon) {
    case SessionMessage::Icon::Warning:
        return IUserPrompts::Icon::Warning;
    case SessionMessage::Icon::Error:
        return IUserPrompts::Icon::Error;
    case SessionMessage::Icon::Information:
        break;
    }
    return IUserPrompts::Icon::Information;
}

} // namespace

void CMainDlg::StartRead()
{
    if (m_progress != nullptr || m_channelList == nullptr)
        return;
    // An edit under way is a step of its own, before the read's.
    m_channelList->CommitOpenEditor();
    // However far it got, the read is one step, undone here only: the radio keeps its data.
    RecordStep(Texts::kStepRead, [this] { RunOperation(true); });
}

void CMainDlg::StartWrite()
{
    RunOperation(false);
}

void CMainDlg::RunOperation(bool isRead)
{
    const std::optional<OperationOutcome> outcome = RunRadio(isRead);
    if (!outcome)
        return;
    if (const std::optional<SessionMessage> message = OutcomeMessage(*outcome))
        ShowMessage(*message);
    TellBackupFailure();
}

std::optional<OperationOutcome> CMainDlg::RunRadio(bool isRead)
{
    // A second command while one runs (a key repeat reaching the window) starts nothing.
    if (m_progress != nullptr || m_channelList == nullptr)
        return std::nullopt;
    // A write sends what the grid shows; a read leaves nothing typed before it to land after it.
    m_channelList->CommitOpenEditor();
    if (m_cboCOM == nullptr) {
        Message(IUserPrompts::Icon::Information, UiText(Texts::kCheckCable));
        return std::nullopt;
    }
    m_line = GridImage();
    std::optional<OperationOutcome> outcome = m_session.Run(isRead);
    if (!outcome || m_session.IsShuttingDown())
        return std::nullopt;
    if (!m_capturing)
        KeepBackup(*outcome);
    return outcome;
}

void CMainDlg::ShowMessage(const SessionMessage& message)
{
    m_prompts->Message(this, PromptIcon(message.icon), QString::fromStdString(message.text),
                       message.caption.empty() ? UiText(Texts::kWindowTitle)
                                               : QString::fromStdString(message.caption));
}

int CMainDlg::RunProgress(const ProgressRun& run)
{
    vorlend::CProgressDlg dialog(this);
    dialog.SetTitle(UiText(run.title));
    dialog.SetRange(0, run.steps);
    dialog.SetPos(0);
    dialog.SetStep(1);
    dialog.SetInitHandler([&dialog, &run] {
        dialog.SetTimer(TIMER_WATCHDOG, static_cast<int>(run.tickPeriodMs));
        run.onShown();
    });
    dialog.SetTimerHandler([&run](unsigned id) {
        if (id == TIMER_WATCHDOG)
            run.onTick();
    });
    m_progress = &dialog;
    const int result = dialog.DoModal();
    m_progress = nullptr;
    return result;
}

void CMainDlg::StepProgress()
{
    m_uiCalls.Post([this] {
        if (m_progress != nullptr)
            m_progress->StepIt();
    });
}

void CMainDlg::EndProgress(int result)
{
    // Also from this thread (the watchdog): posted all the same, so the dialog ends from its
    // own loop after the progress steps queued before.
    m_uiCalls.Post([this, result] {
        if (m_progress != nullptr)
            m_progress->EndDialog(result);
    });
}

void CMainDlg::ShutDownCalls()
{
    if (m_progress != nullptr)
        m_progress->EndDialog(ResultCode(OperationResult::WindowClosed));
    m_uiCalls.Shutdown();
}

ChannelRecord CMainDlg::RowRecord(int row)
{
    ChannelRecord record;
    m_uiCalls.Send([&] {
        if (CListChannelElement* element = m_channelList->GetItemAt(row))
            record = element->GetChannelRecord();
        m_line.channels.at(static_cast<std::size_t>(row)) = record;
    });
    return record;
}

void CMainDlg::ChannelReceived(int row, const ChannelRecord& record)
{
    m_uiCalls.Send([&] {
        m_line.channels.at(static_cast<std::size_t>(row)) = record;
        if (m_capturing)
            return;
        if (CListChannelElement* element = m_channelList->GetItemAt(row))
            element->SetChannelRecord(record);
    });
}

void CMainDlg::SettingsReceived(const std::uint8_t* frame)
{
    m_uiCalls.Send([&] {
        m_line.settings = SettingsFromFrame(frame);
        if (!m_capturing)
            ShowSettings(frame);
    });
}

void CMainDlg::ProvideSettings(std::uint8_t* frame)
{
    m_uiCalls.Send([&] {
        CollectSettings(frame);
        m_line.settings = SettingsFromFrame(frame);
    });
}

void CMainDlg::RadioFound()
{
    // After the combo has followed the probe's choice, which was posted before this.
    m_uiCalls.Post([this] { SetPortLabel(m_cboCOM != nullptr ? m_cboCOM->GetText() : QString()); });
}

void CMainDlg::PortRefused(const std::string& name, PortOpenError error)
{
    {
        std::lock_guard lock(m_refusalsMutex);
        m_refusals[name] = error;
    }
    // The user chose a port the probe could not open: the port label says why.
    if (const char* reason = PortOpenReasonText(error)) {
        m_uiCalls.Post([this, reason] {
            if (m_labPort != nullptr)
                m_labPort->SetText(UiText(reason));
        });
    }
}

void CMainDlg::PortClosed()
{
    m_uiCalls.Post([this] { SetPortLabel(QString()); });
}
