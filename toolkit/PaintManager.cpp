/*
 * Holds a window's shared drawing and notification state. It attaches itself to the root widget as
 * a dynamic property, and widgets below find it by walking up their parents. Notifications go
 * first to hooks registered for the sender, then to every notifier. Focus moves reported by
 * QApplication are turned into killfocus/setfocus for tracked controls. Images come from a
 * replaceable loader through a cache and are drawn whole or nine-sliced. Fonts by index and
 * default attribute lists by class are kept alongside the layout's comma-list parsers.
 */
#include "PaintManager.h"

// Qt
#include <QApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

namespace DuiLib {

namespace {

const char kManagerProperty[] = "duilib.paintManager";

// True when w is the control, one of its descendants, or a popup the control opened
// (a popup's parent widget is the control that opened it).
bool IsWithin(const QWidget* w, const QWidget* control)
{
    for (; w != nullptr; w = w->parentWidget()) {
        if (w == control)
            return true;
    }
    return false;
}

// Value of name='value' (or name="value") in an image description.
QString DescriptionValue(const QString& description, const QString& name)
{
    // Matches the name as a whole word followed by a quoted value: for "file='a.png'
    // corner='4,4,4,4'" and "corner" it returns "4,4,4,4". "file" does not match inside
    // "sourcefile", and a value cannot contain a quote.
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*['\"]([^'\"]*)['\"]").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    const auto match = re.match(description);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString LayoutElement::attribute(const QString& name, const QString& fallback) const
{
    // The first attribute with the name wins, compared without case; fallback is returned when
    // none has it.
    for (const auto& [key, value] : attributes) {
        if (EqualsNoCase(key, name))
            return value;
    }
    return fallback;
}

QString UiText(const char* source, const char* context)
{
    return QCoreApplication::translate(context, source);
}

bool EqualsNoCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

CPaintManagerUI::CPaintManagerUI(QWidget* root) : QObject(root), m_root(root)
{
    // The manager is a child of root, so it is deleted with the window; FromWidget finds it
    // through this property.
    root->setProperty(kManagerProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    // A click on an empty part of the window takes the focus away from an open editor.
    root->setFocusPolicy(Qt::ClickFocus);
    connect(qApp, &QApplication::focusChanged, this, &CPaintManagerUI::OnFocusChanged);
}

CPaintManagerUI::~CPaintManagerUI() = default;

CPaintManagerUI* CPaintManagerUI::FromWidget(const QWidget* widget)
{
    // The nearest ancestor carrying a manager wins, so a nested window's manager shadows an outer
    // one.
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant v = widget->property(kManagerProperty);
        if (v.isValid())
            return qobject_cast<CPaintManagerUI*>(v.value<QObject*>());
    }
    return nullptr;
}

QWidget* CPaintManagerUI::FindControl(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    // findChild searches only descendants, so the root's own name is checked first.
    if (m_root->objectName() == name)
        return m_root;
    return m_root->findChild<QWidget*>(name);
}

void CPaintManagerUI::AddNotifier(INotifyUI* notifier)
{
    // Adding the same notifier twice keeps one entry, so it hears each message once.
    if (std::find(m_notifiers.begin(), m_notifiers.end(), notifier) == m_notifiers.end())
        m_notifiers.push_back(notifier);
}

void CPaintManagerUI::RemoveNotifier(INotifyUI* notifier)
{
    std::erase(m_notifiers, notifier);
}

void CPaintManagerUI::AddNotifyHook(QWidget* control, NotifyHook hook)
{
    m_hooks[control].push_back(std::move(hook));
}

void CPaintManagerUI::SendNotify(QWidget* sender, const QString& type, qintptr wParam,
                                 qintptr lParam)
{
    // The message carries the sender's object name, which is empty when there is no sender.
    TNotifyUI msg{type, sender != nullptr ? sender->objectName() : QString(), sender, wParam,
                  lParam};
    // Copies: a hook or notifier may add hooks or notifiers while it runs.
    if (const auto it = m_hooks.constFind(sender); it != m_hooks.constEnd()) {
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is the point
        const std::vector<NotifyHook> hooks = it.value();
        for (const auto& hook : hooks)
            hook(msg);
    }
    const std::vector<INotifyUI*> notifiers = m_notifiers;
    for (INotifyUI* notifier : notifiers)
        notifier->Notify(msg);
}

void CPaintManagerUI::TrackFocus(QWidget* control)
{
    m_focusTracked.emplace_back(control);
    // A control registered while the focus is already inside it becomes current, so a later move
    // away still sends it killfocus.
    if (m_focus == nullptr && IsWithin(QApplication::focusWidget(), control))
        m_focus = control;
}

void CPaintManagerUI::SetFocus(QWidget* control)
{
    if (control != nullptr)
        control->setFocus(Qt::OtherFocusReason);
}

void CPaintManagerUI::KillFocus()
{
    m_root->setFocus(Qt::OtherFocusReason);
}

void CPaintManagerUI::OnFocusChanged(QWidget* old, QWidget* now)
{
    // The window losing activation moves no focus between its controls; when it regains it,
    // Qt gives the focus back to the same widget, which changes nothing below. A first focus
    // after activation (old is null then) does count.
    (void)old;
    // Focus leaving the application keeps the current control, and no killfocus is sent.
    if (now == nullptr)
        return;
    QWidget* newFocus = nullptr;
    for (const auto& tracked : m_focusTracked) {
        // The earliest tracked control containing the new focus wins, and null entries are
        // skipped; focus outside all of them makes newFocus null.
        if (tracked != nullptr && IsWithin(now, tracked)) {
            newFocus = tracked;
            break;
        }
    }
    if (newFocus == m_focus)
        return;
    QPointer<QWidget> lost = m_focus;
    m_focus = newFocus;
    if (lost != nullptr)
        SendNotify(lost, QStringLiteral("killfocus"));
    // A killfocus handler may move the focus again, re-entering this method and changing m_focus;
    // setfocus is then skipped for the stale control.
    if (newFocus != nullptr && m_focus == newFocus)
        SendNotify(newFocus, QStringLiteral("setfocus"));
}

void CPaintManagerUI::SetResourceLoader(ResourceLoader loader)
{
    m_loader = std::move(loader);
    // Cached pixmaps came from the old loader, so they are dropped.
    m_images.clear();
}

QByteArray CPaintManagerUI::LoadResource(const QString& fileName) const
{
    return m_loader ? m_loader(fileName) : QByteArray();
}

QPixmap CPaintManagerUI::GetImage(const QString& fileName) const
{
    if (const auto it = m_images.constFind(fileName); it != m_images.constEnd())
        return it.value();
    QPixmap pixmap;
    const QByteArray data = LoadResource(fileName);
    if (!data.isEmpty())
        pixmap.loadFromData(data);
    // Failed loads are cached as null pixmaps, so a missing file is asked of the loader once
    // rather than on every paint.
    m_images.insert(fileName, pixmap);
    return pixmap;
}

bool CPaintManagerUI::DrawImage(QPainter& painter, const QRect& dest,
                                const QString& description) const
{
    if (description.isEmpty() || dest.isEmpty())
        return false;
    QString file = DescriptionValue(description, QStringLiteral("file"));
    // A description without file='...' is taken as a bare file name.
    if (file.isEmpty())
        file = description.trimmed();
    const QPixmap pixmap = GetImage(file);
    if (pixmap.isNull())
        return false;
    QRect source = pixmap.rect();
    if (const QString s = DescriptionValue(description, QStringLiteral("source")); !s.isEmpty())
        source = ParseRect(s).intersected(pixmap.rect());
    if (source.isEmpty())
        return false;
    const QMargins corner = ParseMargins(DescriptionValue(description, QStringLiteral("corner")));
    if (corner.isNull()) {
        painter.drawPixmap(dest, pixmap, source);
        return true;
    }
    // Nine-slice: the corners keep their size, edges stretch one way, the centre both ways.
    const int sx[4] = {source.left(), source.left() + corner.left(),
                       source.right() + 1 - corner.right(), source.right() + 1};
    const int sy[4] = {source.top(), source.top() + corner.top(),
                       source.bottom() + 1 - corner.bottom(), source.bottom() + 1};
    const int dx[4] = {dest.left(), dest.left() + corner.left(), dest.right() + 1 - corner.right(),
                       dest.right() + 1};
    const int dy[4] = {dest.top(), dest.top() + corner.top(), dest.bottom() + 1 - corner.bottom(),
                       dest.bottom() + 1};
    // A 40×40 source with corner 4,4,4,4 drawn into 100×30 gives sx 0,4,36,40, dx 0,4,96,100 and
    // dy 0,4,26,30, so the middle row stretches 32 source rows into 22.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRect d(QPoint(dx[col], dy[row]), QPoint(dx[col + 1] - 1, dy[row + 1] - 1));
            const QRect s(QPoint(sx[col], sy[row]), QPoint(sx[col + 1] - 1, sy[row + 1] - 1));
            // Bands of zero or negative size, as with zero corners or a dest smaller than its
            // corners, are skipped.
            if (!d.isEmpty() && !s.isEmpty())
                painter.drawPixmap(d, pixmap, s);
        }
    }
    return true;
}

void CPaintManagerUI::SetFont(int index, const QFont& font)
{
    m_fonts.insert(index, font);
}

QFont CPaintManagerUI::GetFont(int index) const
{
    if (const auto it = m_fonts.constFind(index); it != m_fonts.constEnd())
        return it.value();
    // An unknown index falls back to font 0, then to the application font; the default stored
    // under -1 is returned only when -1 is asked for.
    if (const auto it = m_fonts.constFind(0); it != m_fonts.constEnd())
        return it.value();
    return QApplication::font();
}

void CPaintManagerUI::SetDefaultAttributeList(const QString& className,
                                              const AttributeList& attributes)
{
    // Class names are stored lower-cased so lookups ignore case; a second list for the same class
    // replaces the first.
    m_defaults.insert(className.toLower(), attributes);
}

const AttributeList* CPaintManagerUI::GetDefaultAttributeList(const QString& className) const
{
    const auto it = m_defaults.constFind(className.toLower());
    return it != m_defaults.constEnd() ? &it.value() : nullptr;
}

void CPaintManagerUI::ApplyDefaultAttributes(IControlUI* control) const
{
    if (const AttributeList* list = GetDefaultAttributeList(control->GetClass())) {
        for (const auto& [name, value] : *list)
            control->SetAttribute(name, value);
    }
}

QMargins ParseMargins(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    auto at = [&](int i) { return i < parts.size() ? parts[i].trimmed().toInt() : 0; };
    // Missing or non-numeric parts read as 0: "4,2" gives left 4, top 2, right 0, bottom 0.
    return {at(0), at(1), at(2), at(3)};
}

QRect ParseRect(const QString& text)
{
    const QMargins e = ParseMargins(text);
    // The text gives two corners: "10,20,50,60" becomes x 10, y 20, width 40, height 40.
    return {e.left(), e.top(), e.right() - e.left(), e.bottom() - e.top()};
}

QColor ParseColor(const QString& text)
{
    QString hex = text.trimmed();
    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    else if (hex.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        hex.remove(0, 2);
    bool ok = false;
    const uint argb = hex.toUInt(&ok, 16);
    // The value is read as ARGB with alpha in the top byte: "#FF336699" is opaque, while "#336699"
    // gives alpha 0. Text that is not hex gives an invalid colour.
    return ok ? QColor::fromRgba(argb) : QColor();
}

} // namespace DuiLib
