// Reading and writing the radio as the window shows it: the read's undo step, the progress dialog
// with its watchdog timer, and the session's calls from the reader and probe threads, run on this
// thread.
#include "MainDlg.h"
#include "Texts.h"
#include "WindowLanguage.h"
#include "controls/ChannelList.h"
#include "resources/ProgressDlg.h"
#include "toolkit/ComboUI.h"
#include "toolkit/LabelUI.h"

void CMainDlg::StartRead()
{
    // An edit under way is a step of its own, before the read's.
    if (!BeginCommand())
        return;
    // However far it got, the read is one step, undone here only: the radio keeps its data.
    RecordStep(Texts::kStepRead, [this] { m_radio.Run(true); });
}

std::optional<RadioImage> CMainDlg::StartingImage()
{
    // A second command while one runs (a key repeat reaching the window) starts nothing; a write
    // sends what the grid shows; a read leaves nothing typed before it to land after it.
    if (!BeginCommand())
        return std::nullopt;
    if (m_cboCOM == nullptr) {
        Message(IUserPrompts::Icon::Information, UiText(Texts::kCheckCable));
        return std::nullopt;
    }
    return GridImage();
}

int CMainDlg::RunProgress(const ProgressRun& run)
{
    vorlend::CProgressDlg dialog(this);
    dialog.SetTitle(QString::fromUtf8(run.title));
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
        m_radio.Moved(row, record);
    });
    return record;
}

void CMainDlg::ChannelReceived(int row, const ChannelRecord& record)
{
    m_uiCalls.Send([&] {
        if (CListChannelElement* element = m_channelList->GetItemAt(row);
            m_radio.Moved(row, record) && element != nullptr)
            element->SetChannelRecord(record);
    });
}

void CMainDlg::SettingsReceived(const std::uint8_t* frame)
{
    m_uiCalls.Send([&] {
        if (m_radio.Moved(frame))
            ShowSettings(frame);
    });
}

void CMainDlg::ProvideSettings(std::uint8_t* frame)
{
    m_uiCalls.Send([&] {
        CollectSettings(frame);
        m_radio.Moved(frame);
    });
}

void CMainDlg::RadioFound()
{
    // After the combo has followed the probe's choice, which was posted before this.
    m_uiCalls.Post([this] { SetPortLabel(m_cboCOM != nullptr ? m_cboCOM->GetText() : QString()); });
}

void CMainDlg::PortRefused(const std::string& name, PortOpenError error)
{
    m_radio.PortRefused(name, error);
    // The user chose a port the probe could not open: the port label says why.
    if (const char* reason = PortOpenReasonText(error)) {
        m_uiCalls.Post([this, reason] {
            if (m_labPort != nullptr)
                m_labPort->SetText(QString::fromUtf8(reason));
        });
    }
}

void CMainDlg::PortClosed()
{
    m_uiCalls.Post([this] { SetPortLabel(QString()); });
}
