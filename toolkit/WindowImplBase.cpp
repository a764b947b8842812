/*
 * A frameless top-level window that builds its content from a skin layout and routes
 * notifications, posted or sent messages and timers through m_router to overridable hooks. Create
 * attaches the skin resources, builds the root control and applies the layout's sizes. Only then
 * does it register the window with the paint manager as a notifier and call InitWindow. An
 * application-wide event filter lets the window see key and mouse events of its own widgets before
 * they do, feeding OnKeyDown and m_frame. The hooks defined here do nothing or decline, leaving
 * behaviour to subclasses.
 */
#include "WindowImplBase.h"
#include "Accessibility.h"

#include "ContainerUI.h"
#include "PaintManager.h"

// Qt
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

namespace DuiLib {

// The handler is stored in CSkinLoader rather than in any window object.
void WindowImplBase::SetLayoutFailureHandler(FailureHandler handler)
{
    CSkinLoader::SetFailureHandler(std::move(handler));
}

WindowImplBase::WindowImplBase(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_pm(new CPaintManagerUI(this)),
      m_frame(this), m_router(this, [this](unsigned msg, quintptr wParam, qintptr lParam) {
          // The router calls back into Dispatch for posted and sent messages. m_router captures
          // this, so it is bound to this window.
          return Dispatch(msg, wParam, lParam);
      })
{
    // The skinned controls paint themselves; screen readers learn what they are from here.
    InstallAccessibility();
    // Hover events and mouse tracking without a pressed button keep the pointer's position
    // reported to the window.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    // The filter sees events for every object in the application, and eventFilter drops those
    // outside this window. The destructor removes it again.
    qApp->installEventFilter(this);
    // Click notifications that reach the router's fallback table end in OnClick.
    m_router.Fallback().AddNotifyEntry(QStringLiteral("click"), {},
                                       [this](TNotifyUI& msg) { OnClick(msg); });
}

WindowImplBase::~WindowImplBase()
{
    qApp->removeEventFilter(this);
    // Unregistering stops the paint manager from notifying the window while it is being destroyed.
    m_pm->RemoveNotifier(this);
}

bool WindowImplBase::Create(const QString& title)
{
    setWindowTitle(title);
    setProperty("windowClassName", GetWindowClassName());

    if (!CSkinLoader::AttachResources(m_pm, GetResourceType(), GetSkinFolder(), LoadSkinArchive()))
        return false; // no skin at all: a bare window, as the program was given nothing to show
    QWidget* root = CSkinLoader::Build(m_pm, GetSkinFile(), this, this, m_info);
    if (root == nullptr)
        return false;
    // dynamic_cast leaves m_root null when the layout's root is not a CControlUI. The root is
    // placed in the frame either way.
    m_root = dynamic_cast<CControlUI*>(root);
    auto* frame = new CBoxLayoutUI(Qt::Vertical, this);
    frame->addWidget(root);

    if (!m_info.minInfo.isEmpty())
        setMinimumSize(m_info.minInfo);
    // The layout's size is grown to at least the minimum: size 300x200 with a minimum of 400x150
    // gives 400x200.
    if (!m_info.size.isEmpty())
        resize(m_info.size.expandedTo(minimumSize()));
    m_frame.SetWindowInfo(m_info);
    m_frame.UpdateCaptionButtons(m_pm);
    // The window itself holds the focus at first, as no control of the layout has it: keys go
    // to OnKeyDown and no combo reacts to them.
    setFocus(Qt::OtherFocusReason);
    // Registration comes after the build, so notifications raised while the layout is built do not
    // reach Notify.
    m_pm->AddNotifier(this);
    InitWindow();
    return true;
}

QByteArray WindowImplBase::LoadSkinArchive() const
{
    // UILIB_FILE reads loose files and needs no archive. UILIB_ZIP reads a file from the skin
    // folder, and both resource kinds take the archive from GetZIPFileResource.
    switch (GetResourceType()) {
    case UILIB_FILE:
        return {};
    case UILIB_ZIP:
        return CSkinLoader::ReadZipFile(GetSkinFolder(), GetZIPFileName());
    case UILIB_RESOURCE:
    case UILIB_ZIPRESOURCE:
        break;
    }
    return GetZIPFileResource();
}

QByteArray WindowImplBase::GetZIPFileResource() const
{
    return CSkinLoader::BuiltinArchive(GetResourceID());
}

void WindowImplBase::CenterWindow()
{
    // The primary screen is used before the window is on a screen. With no screen at all the
    // position is left as it is.
    const QScreen* where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (where == nullptr)
        return;
    const QRect area = where->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    // Clamping keeps the top-left corner inside the available area when the window is larger than
    // it, and the right and bottom edges may then extend past it.
    move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
}

void WindowImplBase::Close(int result)
{
    // The result is stored first, because closeEvent and OnFinalMessage run inside close().
    m_closeResult = result;
    close();
}

QWidget* WindowImplBase::FindControlWidget(const QString& name) const
{
    return m_pm->FindControl(name);
}

void WindowImplBase::PostMessage(unsigned msg, quintptr wParam, qintptr lParam)
{
    m_router.Post(msg, wParam, lParam);
}

qintptr WindowImplBase::SendMessage(unsigned msg, quintptr wParam, qintptr lParam)
{
    return m_router.Send(msg, wParam, lParam);
}

qintptr WindowImplBase::Dispatch(unsigned msg, quintptr wParam, qintptr lParam)
{
    bool handled = false;
    // The handled flag is dropped, and the router receives only the return value.
    return HandleCustomMessage(msg, wParam, lParam, handled);
}

void WindowImplBase::SetTimer(unsigned id, int milliseconds)
{
    m_router.SetTimer(id, milliseconds);
}

void WindowImplBase::KillTimer(unsigned id)
{
    m_router.KillTimer(id);
}

void WindowImplBase::Notify(TNotifyUI& msg)
{
    m_router.Route(msg, *this);
}

QWidget* WindowImplBase::CreateControl(const QString& className, QWidget* parent)
{
    (void)className;
    (void)parent;
    // Returns nullptr for every class name, so a layout class the toolkit does not know gets no
    // control from here.
    return nullptr;
}

void WindowImplBase::OnClick(TNotifyUI& msg)
{
    // closebtn closes the window with result 1. Any other name is passed to the frame's caption
    // buttons.
    if (msg.sName == QLatin1String("closebtn"))
        Close(1);
    else
        m_frame.ClickCaptionButton(msg.sName);
}

bool WindowImplBase::OnKeyDown(int key)
{
    (void)key;
    return false;
}

void WindowImplBase::OnNcActivate(bool active)
{
    (void)active;
}

qintptr WindowImplBase::HandleCustomMessage(unsigned msg, quintptr wParam, qintptr lParam,
                                            bool& handled)
{
    (void)msg;
    (void)wParam;
    (void)lParam;
    handled = false;
    return 0;
}

void WindowImplBase::timerEvent(QTimerEvent* event)
{
    // Timers the router recognises are consumed, and all others go on to QWidget.
    if (!m_router.OnTimerEvent(event->timerId()))
        QWidget::timerEvent(event);
}

void WindowImplBase::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange)
        m_frame.UpdateCaptionButtons(m_pm);
    else if (event->type() == QEvent::ActivationChange)
        OnNcActivate(isActiveWindow());
    QWidget::changeEvent(event);
}

void WindowImplBase::closeEvent(QCloseEvent* event)
{
    // The close is always accepted, and OnFinalMessage runs within it.
    event->accept();
    OnFinalMessage();
}

bool WindowImplBase::eventFilter(QObject* watched, QEvent* event)
{
    auto* target = qobject_cast<QWidget*>(watched);
    // Events for widgets in other top-level windows pass through untouched.
    if (target == nullptr || target->window() != this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Delivered to the focus widget first, then to its parents: look at it once.
        QWidget* focus = QApplication::focusWidget();
        // When nothing has focus, only the window's own key press is handled. Returning true stops
        // the key before the target sees it.
        if (target == focus || (focus == nullptr && target == this)) {
            if (OnKeyDown(static_cast<QKeyEvent*>(event)->key()))
                return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // When FilterMouse returns true, the event is stopped before the target widget sees it.
        if (m_frame.FilterMouse(target, event))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace DuiLib
