/*
 * Runs a modal progress box whose bar is laid out in dialog units, and turns Windows-style calls
 * (range, position, step, timers, end) into Qt ones. The bar's setters, StepIt and EndDialog pass
 * their work to m_calls.Run, while GetPos reads the bar directly. The user cannot end the box:
 * Escape does nothing and the close box is refused until done has set m_ending, and EndDialog
 * reaches done. Timers set by id come back through OnTimer, the first show runs OnInitDialog, and
 * done stops the timers before the dialog closes.
 */
#include "resources/ProgressDlg.h"

#include "resources/DialogUnits.h"

// Qt
#include <QCloseEvent>
#include <QProgressBar>

namespace vorlend {

CProgressDlg::CProgressDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_bar(new QProgressBar(this)), m_calls(this)
{
    setWindowTitle(QStringLiteral("Read/Write"));
    setModal(true);
    setFont(DialogFont(8));
    // The base units come from the font set just above, so the font must be set before any size is
    // converted to pixels.
    const QSize base = DialogBaseUnits(font());
    setFixedSize(DialogUnitsToPixels(kTemplateSize, base));
    m_bar->setObjectName(QStringLiteral("progress"));
    m_bar->setGeometry(DialogUnitsToPixels(kBarRect, base));
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
}

CProgressDlg::~CProgressDlg() = default;

void CProgressDlg::SetTitle(const QString& title)
{
    setWindowTitle(title);
    // A screen reader tells what is under way when it reads the bar's progress.
    m_bar->setAccessibleName(title);
}

void CProgressDlg::SetRange(int minimum, int maximum)
{
    m_calls.Run([this, minimum, maximum] { m_bar->setRange(minimum, maximum); });
}

void CProgressDlg::SetPos(int position)
{
    m_calls.Run([this, position] { m_bar->setValue(position); });
}

void CProgressDlg::SetStep(int step)
{
    m_calls.Run([this, step] { m_step = step; });
}

void CProgressDlg::StepIt()
{
    m_calls.Run([this] {
        // As the Windows bar does: past the end it starts again from the beginning.
        int next = m_bar->value() + m_step;
        if (next > m_bar->maximum())
            next = m_bar->minimum() + (next - m_bar->maximum());
        m_bar->setValue(next);
    });
}

int CProgressDlg::GetPos() const
{
    return m_bar->value();
}

int CProgressDlg::DoModal()
{
    // Cleared for each run, so the close box is refused again on a new run until done is reached.
    m_ending = false;
    return exec();
}

void CProgressDlg::EndDialog(int result)
{
    m_calls.Run([this, result] { done(result); });
}

void CProgressDlg::SetTimer(unsigned id, int milliseconds)
{
    m_timers.Set(this, id, milliseconds);
}

void CProgressDlg::KillTimer(unsigned id)
{
    m_timers.Kill(this, id);
}

void CProgressDlg::OnInitDialog()
{
    if (m_onInit)
        m_onInit();
}

void CProgressDlg::OnTimer(unsigned id)
{
    if (m_onTimer)
        m_onTimer(id);
}

void CProgressDlg::reject()
{
    // Escape: the operation decides when the dialog ends, not the user.
}

void CProgressDlg::done(int result)
{
    m_ending = true;
    // The timers set through SetTimer are stopped before the box ends.
    m_timers.KillAll(this);
    QDialog::done(result);
}

void CProgressDlg::closeEvent(QCloseEvent* event)
{
    if (m_ending)
        event->accept();
    else
        event->ignore();
}

void CProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flag keeps OnInitDialog to the first show; showing the box again does not run it a
    // second time.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
}

void CProgressDlg::timerEvent(QTimerEvent* event)
{
    // Timer ids not set through SetTimer go to QDialog unchanged.
    if (const auto id = m_timers.IdOf(event->timerId()))
        OnTimer(*id);
    else
        QDialog::timerEvent(event);
}

} // namespace vorlend
