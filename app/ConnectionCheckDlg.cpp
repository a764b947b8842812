/*
 * Window for a CConnectionCheckRun. StartCheck hands the run two callbacks, one that names the
 * port under test in the status line and one that shows the findings at the end. Both reach the
 * dialog through a QPointer, so they do nothing once it is destroyed. ShowRunning keeps the
 * buttons consistent: Stop is on only while a check runs, Again only while none runs, and Copy
 * only when idle with text to copy. Closing by any route cancels the run.
 */
#include "ConnectionCheckDlg.h"

#include "ConnectionCheckTexts.h"
#include "WindowLanguage.h"

// Qt
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

CConnectionCheckDlg::CConnectionCheckDlg(CConnectionCheckRun& run, QWidget* owner)
    : QDialog(owner), m_run(run), m_status(new QLabel(this)), m_findings(new QPlainTextEdit(this)),
      m_copy(new QPushButton(UiText(Texts::kCheckWindowCopy), this)),
      m_stop(new QPushButton(UiText(Texts::kCheckWindowStop), this)),
      m_again(new QPushButton(UiText(Texts::kCheckWindowAgain), this)),
      m_close(new QPushButton(UiText(Texts::kCheckWindowClose), this))
{
    setObjectName(QStringLiteral("ConnectionCheck"));
    setWindowTitle(UiText(Texts::kCheckWindowCaption));
    auto* layout = new QVBoxLayout(this);
    m_status->setObjectName(QStringLiteral("CheckStatus"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    // Read-only, yet with a caret: a screen reader walks the findings line by line.
    m_findings->setObjectName(QStringLiteral("CheckFindings"));
    m_findings->setReadOnly(true);
    m_findings->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_findings->setAccessibleName(UiText(Texts::kCheckWindowFindings));
    m_findings->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_findings->setMinimumSize(640, 320);
    layout->addWidget(m_findings);

    auto* buttons = new QDialogButtonBox(this);
    // Copy, Again and Stop are action buttons; Close rejects, like the window's close control.
    for (QPushButton* button : {m_copy, m_again, m_stop})
        buttons->addButton(button, QDialogButtonBox::ActionRole);
    buttons->addButton(m_close, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    for (QPushButton* button : {m_copy, m_stop, m_again, m_close})
        button->setAutoDefault(false);

    connect(m_copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_findings->toPlainText()); });
    connect(m_stop, &QPushButton::clicked, this, [this] {
        // Stop turns off at once; the other buttons change when Finished calls ShowRunning(false).
        m_run.Cancel();
        m_stop->setEnabled(false);
    });
    connect(m_again, &QPushButton::clicked, this, [this] { StartCheck(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Starts idle with no text: only Again and Close are usable until a check runs.
    ShowRunning(false);
}

void CConnectionCheckDlg::StartCheck()
{
    // The QPointer turns null when the dialog is destroyed, so a late callback from the run is
    // dropped.
    const QPointer<CConnectionCheckDlg> self(this);
    const bool started = m_run.Start(
        [self](const std::string& port) {
            if (self)
                self->Testing(port);
        },
        [self](const CConnectionCheckRun::Result& result) {
            if (self)
                self->Finished(result);
        });
    // A check already runs: the earlier status and findings stay as they are.
    if (!started)
        return;
    m_findings->clear();
    m_status->setText(UiText(Texts::kCheckWindowLooking));
    ShowRunning(true);
}

QString CConnectionCheckDlg::FindingsText() const
{
    return m_findings->toPlainText();
}

QString CConnectionCheckDlg::StatusText() const
{
    return m_status->text();
}

void CConnectionCheckDlg::done(int result)
{
    // Closed while it runs: the check stops after the port it is testing.
    m_run.Cancel();
    // The run is cancelled before the dialog closes, so no check outlives a closed window
    // unnoticed.
    QDialog::done(result);
    // The keys go back to the main window, also where no window manager hands them on.
    if (parentWidget() != nullptr)
        parentWidget()->activateWindow();
}

void CConnectionCheckDlg::Testing(const std::string& port)
{
    m_status->setText(UiText(Texts::kCheckWindowTesting).arg(QString::fromStdString(port)));
}

void CConnectionCheckDlg::Finished(const CConnectionCheckRun::Result& result)
{
    ShowRunning(false);
    // The session did not free the line: only the status changes, and the findings stay cleared
    // from StartCheck.
    if (!result.ran) {
        m_status->setText(UiText(Texts::kCheckWindowBusy));
        return;
    }
    m_status->setText(
        UiText(result.cancelled ? Texts::kCheckWindowStopped : Texts::kCheckWindowFinished));
    m_findings->setPlainText(QString::fromStdString(result.text));
    // Copy is enabled even when the report text is empty.
    m_copy->setEnabled(true);
    // The findings next: a screen reader reads them from their first line.
    if (isActiveWindow())
        m_findings->setFocus(Qt::OtherFocusReason);
}

void CConnectionCheckDlg::ShowRunning(bool running)
{
    m_stop->setEnabled(running);
    m_again->setEnabled(!running);
    m_copy->setEnabled(!running && !m_findings->toPlainText().isEmpty());
}
