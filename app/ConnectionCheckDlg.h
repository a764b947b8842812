#pragma once

#include "ConnectionCheckRun.h"

// Qt
#include <QDialog>

// std
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The connection check's window: what the check is doing, then each port with its findings
// (the radio's port first) in a read-only text that screen readers read and the user copies
// whole. It does not block the main window; closing it stops a check under way (the window
// keeps it for the next time).
class CConnectionCheckDlg : public QDialog
{
    Q_OBJECT

public:
    CConnectionCheckDlg(CConnectionCheckRun& run, QWidget* owner);

    // Runs a check, unless one runs already.
    void StartCheck();
    [[nodiscard]] QString FindingsText() const;
    [[nodiscard]] QString StatusText() const;

protected:
    void done(int result) override;

private:
    void Testing(const std::string& port);
    void Finished(const CConnectionCheckRun::Result& result);
    void ShowRunning(bool running);

    CConnectionCheckRun& m_run;
    QLabel* m_status;
    QPlainTextEdit* m_findings;
    QPushButton* m_copy;
    QPushButton* m_stop;
    QPushButton* m_again;
    QPushButton* m_close;
};
