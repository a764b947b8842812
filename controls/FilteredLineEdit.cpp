/*
 * Holds the shared helpers of the grid's in-place editors and the input handling of their filtered
 * typing box. Every typed character, committed input-method text and Backspace goes through the
 * subclass's TypeChar. Enter emits EnterPressed, and Escape restores the opening text and closes
 * the box. Open starts reporting text changes, and Close runs once, emitting Closing before the
 * box is deleted.
 */
#include "FilteredLineEdit.h"

#include "model/DecimalSeparator.h"
#include "toolkit/PaintManager.h"

// Qt
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace DuiLib;

namespace {

// Keys that edit or move without typing a character; the edit handles them unfiltered.
bool IsCommandKey(int key)
{
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
        return true;
    default:
        return false;
    }
}

} // namespace

QString TextStartingTyping(const QKeyEvent& event)
{
    // Shift+a gives "A". Ctrl combinations, and keys whose text is empty or holds any
    // non-printable character, give an empty string.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    QString typed = event.text();
    for (const QChar c : typed) {
        if (!c.isPrint())
            return {};
    }
    return typed;
}

QRect FitToFontHeight(QRect area, const QFont& font)
{
    // The area only ever shrinks. For example, a 20-pixel area with a 14-pixel font gets its top
    // moved down 3 and a height of 14.
    const int fontHeight = QFontMetrics(font).height();
    if (fontHeight < area.height()) {
        area.setTop(area.top() + (area.height() - fontHeight) / 2);
        area.setHeight(fontHeight);
    }
    return area;
}

void HandFocusToWindow(QWidget* editor)
{
    const QWidget* focus = QApplication::focusWidget();
    // Acts only when the focus is on the editor or inside it.
    if (focus == editor || editor->isAncestorOf(focus)) {
        if (CPaintManagerUI* manager = CPaintManagerUI::FromWidget(editor))
            manager->KillFocus();
    }
}

QChar HeldSeparator()
{
    return QChar(static_cast<char16_t>(DecimalSeparatorChar()));
}

void CFilteredLineEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        OnReturnKey();
        return;
    }
    if (key == Qt::Key_Escape) {
        // The edit ends and the cell stays as it was.
        event->accept();
        // The textChanged from this setText still emits TextTyped, so the owner hears the restored
        // text before Closing.
        setText(m_openedText);
        Close();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        // Its control character would otherwise meet the filter, which drops it.
        event->accept();
        selectAll();
        return;
    }
    if (key == Qt::Key_Backspace) {
        event->accept();
        TypeChar(QLatin1Char('\b'));
        return;
    }
    const QString typed = event->text();
    // Keys without text (a modifier alone, function keys) and the command keys go to QLineEdit
    // unfiltered.
    if (typed.isEmpty() || IsCommandKey(key)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A typed character: the filter decides; control characters (clipboard, undo) never pass.
    event->accept();
    for (const QChar c : typed)
        TypeChar(c);
}

void CFilteredLineEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // The texts typed here hold no spaces: the whole text is the word under the pointer.
    event->accept();
    selectAll();
}

void CFilteredLineEdit::Open(const QRect& area, const QFont& font, int maxChars,
                             const QString& text, bool enabled)
{
    setGeometry(area);
    setFont(font);
    setMaxLength(std::max(1, maxChars));
    m_openedText = text;
    setText(text);
    setModified(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    setEnabled(enabled);
    // m_opened is set only at the end, so the setText above emits no TextTyped; every later change
    // does.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& typed) {
        if (m_opened)
            Q_EMIT TextTyped(typed);
    });
    show();
    setFocus(Qt::OtherFocusReason);
    m_opened = true;
}

void CFilteredLineEdit::OnReturnKey()
{
    Q_EMIT EnterPressed();
}

void CFilteredLineEdit::Close()
{
    // m_closing makes any later call do nothing. Whether the box had the focus is read before
    // hiding, which moves the focus; the owner takes it back only if it is visible. deleteLater
    // lets the events under way finish with the box.
    if (m_closing)
        return;
    m_closing = true;
    const bool hadFocus = hasFocus();
    Q_EMIT Closing();
    QWidget* owner = parentWidget();
    if (hadFocus && owner != nullptr && owner->isVisible())
        owner->setFocus(Qt::OtherFocusReason);
    hide();
    deleteLater();
}

void CFilteredLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text is used, so preedit text is dropped and each committed character goes
    // through the filter like a key.
    const QString committed = event->commitString();
    event->accept();
    for (const QChar c : committed)
        TypeChar(c);
}
