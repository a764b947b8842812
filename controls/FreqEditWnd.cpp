/*
 * Implements the typing window a CFreqEditUI opens over itself. Init copies the owner's echo mode,
 * read-only state, colours, place, font, length limit and text. Each typed character then passes
 * two frequency checks, and a keystroke the checks reject is undone. The window closes on Enter,
 * after the base class has handled the key, and whenever it loses focus for any reason other than
 * its own popup menu.
 */
#include "FreqEditWnd.h"

#include "FreqEditUI.h"
#include "FreqFilter.h"
#include "LineEditState.h"

// Qt
#include <QKeyEvent>

CFreqEditWnd::CFreqEditWnd(CFreqEditUI* owner) : CFilteredLineEdit(owner), m_owner(owner)
{
    setFrame(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void CFreqEditWnd::Init()
{
    setEchoMode(m_owner->IsPasswordMode() ? QLineEdit::Password : QLineEdit::Normal);
    setReadOnly(m_owner->IsReadOnly());
    ApplyColours();
    Open(m_owner->GetEditRect(), m_owner->GetSkinFont(), m_owner->GetMaxChar(), m_owner->GetText(),
         m_owner->isEnabled());
}

void CFreqEditWnd::ApplyColours()
{
    const QColor bk = m_owner->GetNativeBkColor();
    if (bk.rgba() == 0xFFFFFFFFu)
        return; // the system's colours
    QPalette pal = palette();
    QColor text = m_owner->GetNativeTextColor();
    // A native text colour whose rgba is zero falls back to the label's text colour; if that is
    // invalid too, the palette's text colour is left alone.
    if (text.rgba() == 0)
        text = m_owner->GetTextColor();
    if (text.isValid())
        pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::Base, bk);
    setPalette(pal);
}

void CFreqEditWnd::SelectAllText()
{
    selectAll();
}

// FreqCharPasses screens the character alone, before anything changes. The whole resulting text is
// checked after the edit, and a rejected keystroke is rolled back to the saved text and cursor.
void CFreqEditWnd::TypeChar(QChar c)
{
    const QChar separator = HeldSeparator();
    if (!FreqCharPasses(c, separator))
        return;
    // Number-only mode refuses the separator, so only whole numbers can be typed.
    if (m_owner->IsNumberOnly() && c == separator)
        return;
    if (isReadOnly())
        return;
    const CLineEditState saved(this);
    if (c == QLatin1Char('\b'))
        backspace();
    else
        insert(QString(c));
    if (!FreqKeystrokeAccepted(saved.Text(), text(), c, separator))
        saved.Restore(this);
}

void CFreqEditWnd::OnReturnKey()
{
    // The base handling runs first, so the Return is signalled while the window still exists.
    CFilteredLineEdit::OnReturnKey();
    Close();
}

void CFreqEditWnd::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Its own context menu does not end the typing.
    if (event->reason() != Qt::PopupFocusReason)
        Close();
}
