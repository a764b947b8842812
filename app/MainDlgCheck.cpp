// The window's connection check: its menu entry's command, the port label's click, its text in
// the report.
#include "ConnectionCheckDlg.h"
#include "MainDlg.h"

#include "toolkit/LabelUI.h"

// Qt
#include <QEvent>
#include <QMouseEvent>

// std
#include <functional>
#include <utility>

namespace {

// Runs a command when the left button is released over the watched widget.
class CClickFilter : public QObject
{
public:
    CClickFilter(QObject* parent, std::function<void()> click)
        : QObject(parent), m_click(std::move(click))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (mouse->button() == Qt::LeftButton && widget != nullptr &&
                widget->rect().contains(mouse->position().toPoint())) {
                m_click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_click;
};

} // namespace

void CMainDlg::InstallConnectionCheck()
{
    // The port label says "Отключен" when the radio is not found: a click there asks why.
    if (m_labPort == nullptr)
        return;
    m_labPort->installEventFilter(new CClickFilter(m_labPort, [this] { CheckConnection(); }));
    m_labPort->setCursor(Qt::PointingHandCursor);
}

void CMainDlg::CheckConnection()
{
    if (m_session.IsShuttingDown())
        return;
    const bool made = m_checkDlg == nullptr;
    if (made)
        m_checkDlg = new CConnectionCheckDlg(m_connectionCheck, this);
    // A window shown again runs a check again, unless the one closed before is still ending
    // (its end shows there).
    if (made || !m_checkDlg->isVisible())
        m_checkDlg->StartCheck();
    m_checkDlg->show();
    m_checkDlg->raise();
    m_checkDlg->activateWindow();
}
