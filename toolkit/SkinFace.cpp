/*
 * Reads a control's skin face from layout attributes, then paints it and tracks its pointer state.
 * A static table maps each attribute name to a setter that fills CStateImages and CTextStyle. Pick
 * and PaintStateImage turn a CControlState into a picture drawn through the widget's
 * CPaintManagerUI, and CPointerState derives that state's hot and pushed flags from the control's
 * Qt events. Painting and font lookup both go through CPaintManagerUI::FromWidget: with no
 * manager, painting returns false and the font falls back to the widget's own.
 */
#include "SkinFace.h"

#include "AttributeTable.h"
#include "PaintManager.h"

// Qt
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace DuiLib {

namespace {

// The value is trimmed and compared without case, so anything other than top or bottom centres
// vertically, including an empty value, "vcenter" and "center".
Qt::Alignment ParseVerticalAlign(const QString& value)
{
    const QString v = value.trimmed();
    if (EqualsNoCase(v, QStringLiteral("top")))
        return Qt::AlignTop;
    if (EqualsNoCase(v, QStringLiteral("bottom")))
        return Qt::AlignBottom;
    return Qt::AlignVCenter;
}

const CAttributeTable<CSkinFace>& FaceAttributes()
{
    // A function-local static is built on the first SetAttribute call and reused after that, and
    // each lambda writes straight into the face.
    static const CAttributeTable<CSkinFace> table{
        {"normalimage", [](CSkinFace& f, const QString& v) { f.images.normal = v; }},
        {"hotimage", [](CSkinFace& f, const QString& v) { f.images.hot = v; }},
        {"pushedimage", [](CSkinFace& f, const QString& v) { f.images.pushed = v; }},
        {"focusedimage", [](CSkinFace& f, const QString& v) { f.images.focused = v; }},
        {"disabledimage", [](CSkinFace& f, const QString& v) { f.images.disabled = v; }},
        {"font", [](CSkinFace& f, const QString& v) { f.text.font = v.trimmed().toInt(); }},
        {"textcolor", [](CSkinFace& f, const QString& v) { f.text.textColor = ParseColor(v); }},
        {"disabledtextcolor",
         [](CSkinFace& f, const QString& v) { f.text.disabledTextColor = ParseColor(v); }},
        {"textpadding", [](CSkinFace& f, const QString& v) { f.text.padding = ParseMargins(v); }},
        {"align",
         [](CSkinFace& f, const QString& v) {
             // Only the horizontal bits are replaced, so align and valign may come in either
             // order: valign=bottom followed by align=right gives AlignRight | AlignBottom.
             f.text.align = (f.text.align & Qt::AlignVertical_Mask) | ParseHorizontalAlign(v);
         }},
        {"valign",
         [](CSkinFace& f, const QString& v) {
             // This mirrors align: the horizontal bits are kept and only the vertical ones are
             // replaced.
             f.text.align = (f.text.align & Qt::AlignHorizontal_Mask) | ParseVerticalAlign(v);
         }},
    };
    return table;
}

} // namespace

Qt::Alignment ParseHorizontalAlign(const QString& value)
{
    // The value is trimmed first, so " center " matches, and an empty or unknown value gives
    // AlignLeft.
    const QString v = value.trimmed();
    if (EqualsNoCase(v, QStringLiteral("center")))
        return Qt::AlignHCenter;
    if (EqualsNoCase(v, QStringLiteral("right")))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

bool CSkinFace::SetAttribute(const QString& name, const QString& value)
{
    return FaceAttributes().Apply(*this, name, value);
}

QColor CSkinFace::TextColour(bool enabled, const QColor& fallback, const QColor& disabledFallback,
                             bool transparentUnset) const
{
    const QColor& set = enabled ? text.textColor : text.disabledTextColor;
    // A default-constructed QColor is invalid and counts as unset, and rgba() 0 is fully
    // transparent black. For example, an enabled face whose textColor was never set returns
    // fallback.
    const bool unset = !set.isValid() || (transparentUnset && set.rgba() == 0);
    return unset ? (enabled ? fallback : disabledFallback) : set;
}

QFont CSkinFace::Font(const QWidget* widget) const
{
    const CPaintManagerUI* manager = CPaintManagerUI::FromWidget(widget);
    // Without a manager, the widget's own font is used and the index in text.font is ignored.
    return manager != nullptr ? manager->GetFont(text.font) : widget->font();
}

const QString& CStateImages::Pick(const CControlState& state) const
{
    // A disabled control ignores pushed, hot and focused. With no disabled picture it gets normal,
    // which PaintStateImage then fades.
    if (!state.enabled)
        return disabled.isEmpty() ? normal : disabled;
    // The order sets priority, so a control that is both pushed and hot shows pushed. A state
    // whose picture is empty falls through to the next one.
    if (state.pushed && !pushed.isEmpty())
        return pushed;
    if (state.hot && !hot.isEmpty())
        return hot;
    if (state.focused && !focused.isEmpty())
        return focused;
    return normal;
}

bool PaintStateImage(QPainter& painter, const QWidget& control, const CStateImages& images,
                     const CControlState& state)
{
    const CPaintManagerUI* manager = CPaintManagerUI::FromWidget(&control);
    // Without a manager nothing is drawn and the painter is left untouched.
    if (manager == nullptr)
        return false;
    const QString& picture = images.Pick(state);
    // save and restore bracket the opacity change, so the caller's painter state is the same
    // afterwards.
    painter.save();
    if (!state.enabled && images.disabled.isEmpty())
        painter.setOpacity(kDisabledOpacity);
    bool drawn = !picture.isEmpty() && manager->DrawImage(painter, control.rect(), picture);
    // This compares references, not text: when Pick already returned normal, the retry is skipped
    // so the same picture is not tried twice.
    if (!drawn && &picture != &images.normal && !images.normal.isEmpty())
        drawn = manager->DrawImage(painter, control.rect(), images.normal);
    painter.restore();
    return drawn;
}

bool CPointerState::Track(QWidget& control, const QEvent& event)
{
    // The old flags are kept so that the control is repainted only when one of them changed.
    const bool hot = m_hot;
    const bool pushed = m_pushed;
    bool clicked = false;
    // These lambdas cast to QMouseEvent and are called only from the mouse press, move and release
    // cases.
    const auto inside = [&] {
        return control.rect().contains(static_cast<const QMouseEvent&>(event).position().toPoint());
    };
    const auto left = [&] {
        return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
    };
    switch (event.type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
        // A disabled control does not become hot when the pointer enters.
        m_hot = control.isEnabled();
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        m_hot = false;
        break;
    case QEvent::MouseButtonPress:
        if (left() && control.isEnabled())
            m_pushed = m_hot = true;
        break;
    case QEvent::MouseMove:
        // While pressed, hot follows the pointer in and out of the rect. Moves without a press
        // change nothing here.
        if (m_pushed)
            m_hot = inside();
        break;
    case QEvent::MouseButtonRelease:
        if (left() && m_pushed) {
            m_pushed = false;
            // A click needs the release to land inside the rect. Releasing outside ends the press
            // with hot false and returns false.
            m_hot = clicked = inside();
        }
        break;
    case QEvent::EnabledChange:
        // A change of enabled state drops a press in progress, so its release gives no click.
        m_hot = m_pushed = false;
        break;
    default:
        break;
    }
    if (hot != m_hot || pushed != m_pushed)
        control.update();
    return clicked;
}

void CPointerState::EndPress(bool hot)
{
    m_pushed = false;
    m_hot = hot;
}

} // namespace DuiLib
