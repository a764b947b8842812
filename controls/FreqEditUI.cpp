/*
 * A label-based text field for the grid's frequency cells that paints its own text, tip value,
 * state images, border and focus mark. The actual editing happens in a CFreqEditWnd typing box
 * opened over it. Layout attributes arrive through SetAttribute's table. Text set here is passed
 * on to an open box, and text typed in the box comes back as the label's text with "textchanged",
 * while Enter comes back as "return". The box opens on a press on the focused control, on F2, on a
 * typed character or through Activate. While it is open, keys and the wheel are accepted here so
 * they never reach the grid.
 */
#include "FreqEditUI.h"

#include "FreqEditWnd.h"
#include "toolkit/Accessibility.h"
#include "toolkit/AttributeTable.h"
#include "toolkit/PaintManager.h"

// Qt
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace DuiLib;

namespace {

bool IsTrue(const QString& value)
{
    return EqualsNoCase(value, QStringLiteral("true"));
}

} // namespace

CFreqEditUI::CFreqEditUI(QWidget* parent)
    : CLabelUI(parent), m_tipColor(ParseColor(QStringLiteral("#FFBAC0C5"))),
      m_nativeBkColor(ParseColor(QStringLiteral("#FFFFFFFF"))),
      m_nativeTextColor(QColor::fromRgba(0))
{
    // The painted background and m_nativeBkColor start equal.
    SetBkColor(ParseColor(QStringLiteral("#FFFFFFFF")));
    m_face.text.padding = QMargins(4, 3, 4, 3);
    setFocusPolicy(Qt::StrongFocus);
    // A screen reader meets it as the cell's text field, named by the grid when it opens.
    DuiLib::SetAccessibleRole(this, QAccessible::EditableText);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_Hover, true);
}

CFreqEditUI::~CFreqEditUI() = default;

CFreqEditWnd* CFreqEditUI::GetEditWindow() const
{
    return m_wnd;
}

QString CFreqEditUI::GetClass() const
{
    return QStringLiteral("FreqEdit");
}

void CFreqEditUI::SetAttribute(const QString& name, const QString& value)
{
    // Names found in this table are applied and repaint, and any other name goes to the label.
    // maxchar uses toInt, so a non-number gives 0, which the box receives as 1. passwordchar takes
    // the first character, or a null QChar when the value is empty.
    static const CAttributeTable<CFreqEditUI> table{
        {"readonly", [](CFreqEditUI& c, const QString& v) { c.SetReadOnly(IsTrue(v)); }},
        {"numberonly", [](CFreqEditUI& c, const QString& v) { c.SetNumberOnly(IsTrue(v)); }},
        {"password", [](CFreqEditUI& c, const QString& v) { c.SetPasswordMode(IsTrue(v)); }},
        {"passwordchar",
         [](CFreqEditUI& c, const QString& v) {
             c.SetPasswordChar(v.isEmpty() ? QChar() : v.front());
         }},
        {"maxchar", [](CFreqEditUI& c, const QString& v) { c.SetMaxChar(v.toInt()); }},
        {"tipvalue", [](CFreqEditUI& c, const QString& v) { c.SetTipValue(v); }},
        {"tipvaluecolor",
         [](CFreqEditUI& c, const QString& v) { c.SetTipValueColor(ParseColor(v)); }},
        {"nativetextcolor",
         [](CFreqEditUI& c, const QString& v) { c.m_nativeTextColor = ParseColor(v); }},
        {"nativebkcolor",
         [](CFreqEditUI& c, const QString& v) { c.m_nativeBkColor = ParseColor(v); }},
        {"text", [](CFreqEditUI& c, const QString& v) { c.SetText(v); }},
        {"font", [](CFreqEditUI& c, const QString& v) { c.SetFont(v.toInt()); }},
    };
    if (table.Apply(*this, name, value))
        update();
    else
        CLabelUI::SetAttribute(name, value);
}

void CFreqEditUI::SetText(const QString& text)
{
    // An open box is brought to the new text only when it differs. The resulting textChanged comes
    // back through OnWindowTextChanged as a "textchanged" notification.
    CLabelUI::SetText(text);
    if (m_wnd != nullptr && m_wnd->text() != text)
        m_wnd->setText(text);
    update();
}

void CFreqEditUI::SetMaxChar(int count)
{
    m_maxChar = std::max(0, count);
    if (m_wnd != nullptr)
        m_wnd->setMaxLength(std::max(1, m_maxChar));
}

void CFreqEditUI::SetReadOnly(bool readOnly)
{
    // An unchanged value returns early; otherwise the accessible state and any open box follow.
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    DuiLib::SetAccessibleReadOnly(this, readOnly);
    if (m_wnd != nullptr)
        m_wnd->setReadOnly(readOnly);
    update();
}

void CFreqEditUI::SetNumberOnly(bool numberOnly)
{
    m_numberOnly = numberOnly;
}

void CFreqEditUI::SetPasswordMode(bool password)
{
    if (m_password == password)
        return;
    m_password = password;
    if (m_wnd != nullptr)
        m_wnd->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    update();
}

void CFreqEditUI::SetPasswordChar(QChar c)
{
    if (m_passwordChar == c)
        return;
    m_passwordChar = c;
    update();
}

void CFreqEditUI::SetTipValue(const QString& text)
{
    m_tipValue = text;
    update();
}

void CFreqEditUI::SetTipValueColor(const QColor& colour)
{
    m_tipColor = colour;
    update();
}

void CFreqEditUI::SetFont(int index)
{
    CLabelUI::SetFont(index);
    updateGeometry();
}

QRect CFreqEditUI::GetEditRect() const
{
    // The same rectangle an open box is moved to on resize.
    return FitToFontHeight(rect().marginsRemoved(GetTextPadding()), GetSkinFont());
}

bool CFreqEditUI::Activate()
{
    // Returns false only when hidden or disabled; an already open box is kept.
    if (isHidden() || !isEnabled())
        return false;
    if (m_wnd == nullptr)
        OpenWindow();
    update();
    return true;
}

void CFreqEditUI::OpenWindow()
{
    auto* wnd = new CFreqEditWnd(this);
    connect(wnd, &CFilteredLineEdit::TextTyped, this, &CFreqEditUI::OnWindowTextChanged);
    connect(wnd, &CFilteredLineEdit::EnterPressed, this, &CFreqEditUI::OnWindowReturn);
    OpenTypingBox(this, m_wnd, wnd);
}

void CFreqEditUI::OnWindowTextChanged(const QString& text)
{
    CLabelUI::SetText(text);
    update();
    Notify(QStringLiteral("textchanged"));
}

void CFreqEditUI::OnWindowReturn()
{
    // The typing window closes itself after this and gives the focus back to the control.
    Notify(QStringLiteral("return"));
}

void CFreqEditUI::Notify(const QString& type)
{
    if (CPaintManagerUI* manager = CPaintManagerUI::FromWidget(this))
        manager->SendNotify(this, type);
}

void CFreqEditUI::setVisible(bool visible)
{
    if (!visible && !isHidden())
        HandFocusToWindow(this);
    CLabelUI::setVisible(visible);
}

QSize CFreqEditUI::sizeHint() const
{
    // A fixed height from the layout wins; otherwise the font's line height plus 6 is used, so a
    // 16-pixel font gives 22.
    const LayoutHints hints = GetLayoutHints(this);
    const int height =
        hints.fixedHeight > 0 ? hints.fixedHeight : QFontMetrics(GetSkinFont()).height() + 6;
    return {hints.fixedWidth, height};
}

void CFreqEditUI::OnButtonPress(QMouseEvent* event)
{
    // A press on a disabled control is not accepted. Before the control has the focus, a press
    // opens nothing. Later presses open the box if needed and select all its text, but a press
    // outside the control's rect selects nothing.
    if (!isEnabled())
        return;
    event->accept();
    const bool focused = hasFocus() || (m_wnd != nullptr && m_wnd->hasFocus());
    if (focused && m_wnd == nullptr)
        OpenWindow();
    if (!rect().contains(event->position().toPoint()))
        return;
    if (m_wnd != nullptr)
        m_wnd->SelectAllText();
}

void CFreqEditUI::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        OnButtonPress(event);
}

void CFreqEditUI::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        OnButtonPress(event);
}

void CFreqEditUI::wheelEvent(QWheelEvent* event)
{
    // With the box open, the wheel is taken so the grid does not scroll away from it.
    if (m_wnd != nullptr)
        event->accept();
    else
        event->ignore(); // the grid scrolls, and the editor goes along with its cell
}

void CFreqEditUI::keyPressEvent(QKeyEvent* event)
{
    // Keys the typing window leaves (an arrow at the end of the text) do not move the grid
    // under it.
    if (m_wnd != nullptr) {
        event->accept();
        return;
    }
    // Without its typing window the focused control takes keys as a spreadsheet cell does: F2
    // opens the window with the whole text selected, a typed character replaces the text
    // through the filter.
    const QString typed = TextStartingTyping(*event);
    const bool f2 = event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier;
    // Other keys, and any key while disabled, get the label's handling.
    if (!isEnabled() || (!f2 && typed.isEmpty())) {
        CLabelUI::keyPressEvent(event);
        return;
    }
    event->accept();
    OpenWindow();
    m_wnd->SelectAllText();
    for (const QChar c : typed)
        m_wnd->TypeChar(c);
}

bool CFreqEditUI::event(QEvent* event)
{
    // m_pointer sees every event before the label does; paintEvent reads its hot and pushed state.
    m_pointer.Track(*this, *event);
    return CLabelUI::event(event);
}

void CFreqEditUI::focusInEvent(QFocusEvent* event)
{
    CLabelUI::focusInEvent(event);
    // Repaints so the state image and focus mark follow the focus.
    update();
}

void CFreqEditUI::focusOutEvent(QFocusEvent* event)
{
    CLabelUI::focusOutEvent(event);
    update();
}

void CFreqEditUI::resizeEvent(QResizeEvent* event)
{
    CLabelUI::resizeEvent(event);
    if (m_wnd != nullptr)
        m_wnd->setGeometry(GetEditRect());
}

void CFreqEditUI::moveEvent(QMoveEvent* event)
{
    // The typing window is a child and moves along.
    CLabelUI::moveEvent(event);
}

void CFreqEditUI::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    PaintBackground(painter);
    // The typing window over the control holds the focus for it.
    const bool focused = hasFocus() || (m_wnd != nullptr && m_wnd->hasFocus());
    PaintStateImage(painter, *this, m_face.images,
                    {isEnabled(), m_pointer.IsPushed(), m_pointer.IsHot(), focused});
    PaintText(painter);
    PaintBorder(painter);
    if (hasFocus())
        PaintFocusMark(painter, this, rect());
}

void CFreqEditUI::PaintText(QPainter& painter)
{
    // Colours left transparent count as unset here.
    QColor textColor = m_face.TextColour(true, Qt::black, {}, true);
    const QColor disabledColor =
        m_face.TextColour(false, {}, ParseColor(QStringLiteral("#FFA7A6AA")), true);
    const QString text = GetText();
    QString shown;
    if (text.isEmpty() || text == m_tipValue) {
        shown = m_tipValue;
        textColor = m_tipColor;
    } else if (m_password) {
        shown = QString(text.size(), m_passwordChar);
    } else {
        shown = text;
    }
    if (!isEnabled())
        textColor = disabledColor;
    if (shown.isEmpty())
        return;
    painter.setFont(GetSkinFont());
    painter.setPen(textColor);
    painter.drawText(rect().marginsRemoved(GetTextPadding()),
                     static_cast<int>(GetTextStyle()) | Qt::TextSingleLine, shown);
}
