/*
 * Implements a button on top of the label. Pointer tracking in event() decides when a press and
 * release make a click, and a plain Space does the same from the keyboard. Both paths call
 * Activate, which sends a "click" notification through the widget's paint manager.
 */
#include "ButtonUI.h"

#include "AttributeTable.h"
#include "PaintManager.h"

// Qt
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace DuiLib {

CButtonUI::CButtonUI(QWidget* parent) : CLabelUI(parent)
{
    // WA_Hover delivers hover events, so the hot look can follow the pointer.
    SetTextStyle(Qt::AlignCenter);
    setAttribute(Qt::WA_Hover);
    // A click moves the focus here, so an open in-place editor elsewhere is committed first.
    setFocusPolicy(Qt::ClickFocus);
}

QString CButtonUI::GetClass() const
{
    return QStringLiteral("Button");
}

void CButtonUI::SetAttribute(const QString& name, const QString& value)
{
    // The table is built once. Names not in it go on to the label.
    static const CAttributeTable<CButtonUI> table{
        {"foreimage", [](CButtonUI& c, const QString& v) { c.m_fore.normal = v; }},
        {"hotforeimage", [](CButtonUI& c, const QString& v) { c.m_fore.hot = v; }},
        {"pushedforeimage", [](CButtonUI& c, const QString& v) { c.m_fore.pushed = v; }},
    };
    if (!table.Apply(*this, name, value))
        CLabelUI::SetAttribute(name, value);
    // Repaints after every attribute, known or not.
    update();
}

bool CButtonUI::Activate()
{
    // Visible means not hidden itself nor inside a hidden container; the window may be minimised.
    if (!isVisibleTo(window()) || !isEnabled())
        return false;
    // Without a paint manager nothing is sent, yet the call still reports true.
    if (CPaintManagerUI* manager = CPaintManagerUI::FromWidget(this))
        manager->SendNotify(this, QStringLiteral("click"));
    return true;
}

bool CButtonUI::event(QEvent* event)
{
    // Tracking comes before the label's handling. Activate comes after it, so the event is done
    // before the click handler runs.
    const bool clicked = m_pointer.Track(*this, *event);
    const bool handled = CLabelUI::event(event);
    if (clicked)
        Activate();
    return handled;
}

CControlState CButtonUI::State() const
{
    // The pushed look shows only while the pointer is also over the button. A press dragged off
    // looks normal.
    return {isEnabled(), m_pointer.IsPushed() && m_pointer.IsHot(), m_pointer.IsHot(), hasFocus()};
}

void CButtonUI::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    PaintBackground(painter);
    // Layers go background, face, fore image, text, border, then the focus mark on top.
    PaintStateImage(painter, *this, m_face.images, State());
    PaintStateImage(painter, *this, m_fore, State());
    PaintText(painter);
    PaintBorder(painter);
    if (hasFocus())
        PaintFocusMark(painter, this, rect());
}

void CButtonUI::mousePressEvent(QMouseEvent* event)
{
    // Only left-button events are accepted; others go on to the parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void CButtonUI::mouseReleaseEvent(QMouseEvent* event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void CButtonUI::keyPressEvent(QKeyEvent* event)
{
    // Only Space with no modifier activates. Shift+Space goes to the label.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        Activate();
        event->accept();
        return;
    }
    CLabelUI::keyPressEvent(event);
}

} // namespace DuiLib
