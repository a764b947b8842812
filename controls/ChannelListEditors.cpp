// The grid's cell editors: each column's, opened over a cell, left by keys, committed.
#include "ChannelList.h"

#include "ChannelListView.h"
#include "model/CellCommit.h"
#include "model/CellText.h"
#include "toolkit/Accessibility.h"
#include "toolkit/PaintManager.h"

// Qt
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace DuiLib;

// What a screen reader calls an open cell editor: the channel number and the column's caption.
constexpr char kCellAccessibleName[] = QT_TRANSLATE_NOOP("Texts", "Канал %1, %2");

void CChannelList::SetColumnEditor(int column, ICellEditor* cellEditor)
{
    if (cellEditor == nullptr || column < 0)
        return;
    QWidget* editor = cellEditor->EditorWidget();
    if (column >= GetColumnCount()) {
        // No such column: the editor is kept (and destroyed) with the grid but never shown.
        editor->setParent(m_view->viewport());
        editor->hide();
        return;
    }
    QPointer<QWidget>& slot = m_editors[static_cast<std::size_t>(column)];
    if (slot == editor)
        return;
    if (slot != nullptr) {
        if (m_editColumn == column && slot->isVisible())
            slot->hide();
        delete slot.data();
    }
    slot = editor;
    m_cellEditors[static_cast<std::size_t>(column)] = cellEditor;
    m_hooked[static_cast<std::size_t>(column)] = false;
    // For the double click on a two-choice cell and the arrow keys.
    editor->installEventFilter(this);
    // Hidden until a click opens it over a cell.
    editor->hide();
    editor->setParent(m_view->viewport());
    editor->setGeometry(QRect());
    HookEditors();
}

void CChannelList::HookEditors()
{
    CPaintManagerUI* manager = CPaintManagerUI::FromWidget(this);
    if (manager == nullptr)
        return;
    for (std::size_t column = 0; column < m_editors.size(); ++column) {
        QWidget* editor = m_editors[column];
        if (editor == nullptr || m_hooked[column])
            continue;
        m_hooked[column] = true;
        manager->AddNotifyHook(editor, [this](TNotifyUI& msg) { return OnEditorNotify(msg); });
        manager->TrackFocus(editor);
        if (auto* control = dynamic_cast<IControlUI*>(editor))
            manager->ApplyDefaultAttributes(control);
    }
}

QWidget* CChannelList::GetColumnEditor(int column) const
{
    if (column < 0 || column >= kMaxColumns)
        return nullptr;
    return m_editors[static_cast<std::size_t>(column)];
}

bool CChannelList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu &&
        OnContextMenu(watched, static_cast<QContextMenuEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            MoveFromEditor(static_cast<QWidget*>(watched), key->key()))
            return true;
    }
    // The second press of a double click on a two-choice cell lands on the combo the first
    // press just showed; like a double click on a combo, it does not open the list.
    const ICellEditor* editor = CellEditor(watched);
    const bool plainCombo = editor != nullptr && !editor->HasTypingBox();
    if (plainCombo && (event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_openClock.isValid() && m_openClock.elapsed() < QApplication::doubleClickInterval() &&
            (mouse->globalPosition().toPoint() - m_openPoint).manhattanLength() <=
                QApplication::startDragDistance()) {
            m_openClock.invalidate();
            return true;
        }
    }
    return CControlUI::eventFilter(watched, event);
}

ICellEditor* CChannelList::CellEditor(const QObject* object) const
{
    for (std::size_t column = 0; column < m_editors.size(); ++column) {
        if (object != nullptr && m_editors[column] == object)
            return m_cellEditors[column];
    }
    return nullptr;
}

void CChannelList::OpenCell(int row, int column)
{
    if (GetItemAt(row) == nullptr)
        return;
    SelectItem(row);
    EnsureVisible(row);
    QWidget* editor = GetColumnEditor(column);
    if (editor == nullptr)
        return;
    m_editColumn = column;
    m_editRow = row;
    // Name and text before the focus moves, so that a screen reader announces the cell it lands
    // on; as a new object, so that it does even when the editor had the focus already (Up and
    // Down in a frequency column keep it).
    SetAccessibleNameWithList(
        editor, UiText(kCellAccessibleName).arg(row + 1).arg(GetColumnCaption(column)));
    // What was found wrong in the cell is read and shown over the open cell too.
    const CellMark* mark = GetCellMark(row, column);
    editor->setAccessibleDescription(mark != nullptr ? mark->text : QString());
    editor->setToolTip(mark != nullptr ? mark->text : QString());
    m_cellEditors[static_cast<std::size_t>(column)]->SetCellText(GetItemAt(row)->GetText(column));
    editor->show();
    editor->raise();
    PlaceEditorAt(editor, row, column);
    PresentAgain(editor);
    if (CPaintManagerUI* manager = CPaintManagerUI::FromWidget(this))
        manager->SetFocus(editor);
    else
        editor->setFocus(Qt::MouseFocusReason);
}

void CChannelList::CommitOpenEditor()
{
    QWidget* editor = GetColumnEditor(m_editColumn);
    if (editor == nullptr || editor->isHidden())
        return;
    TNotifyUI msg{QStringLiteral("killfocus"), editor->objectName(), editor};
    OnEditorNotify(msg);
}

void CChannelList::FocusCell()
{
    if (m_editColumn >= 0 && GetItemAt(m_editRow) != nullptr) {
        OpenCell(m_editRow, m_editColumn);
        return;
    }
    OpenCell(std::max(GetCurSel(), 0), kColRxFreq);
}

bool CChannelList::MoveFromEditor(const QWidget* editor, int key)
{
    if (m_editColumn < 0 || editor != GetColumnEditor(m_editColumn))
        return false;
    // While typing, the keys move the caret; a combo's Up and Down change its choice.
    const ICellEditor* cellEditor = m_cellEditors[static_cast<std::size_t>(m_editColumn)];
    if (cellEditor->IsTyping())
        return false;
    int row = m_editRow;
    int column = m_editColumn;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = key == Qt::Key_Left ? -1 : 1;
        do
            column += step;
        while (column >= 0 && column < GetColumnCount() && GetColumnEditor(column) == nullptr);
        if (column < 0 || column >= GetColumnCount())
            return true; // the edge: the key is used up, nothing moves
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!cellEditor->MovesRows())
            return false;
        row += key == Qt::Key_Up ? -1 : 1;
        if (row < 0 || row >= GetCount())
            return true;
        break;
    default:
        return false;
    }
    // The keyboard goes straight to the next cell's editor, not through the window: a screen
    // reader follows a focus that stays in the grid.
    QWidget* previous = GetColumnEditor(m_editColumn);
    CommitInPlace();
    ++m_committing; // the focus leaving the previous editor is no second commit
    OpenCell(row, column);
    if (previous != GetColumnEditor(column))
        previous->hide();
    --m_committing;
    return true;
}

void CChannelList::CommitInPlace()
{
    ICellEditor* editor = m_cellEditors[static_cast<std::size_t>(m_editColumn)];
    ++m_committing;
    CommitCell(m_editRow, m_editColumn, editor->CellText());
    // The editor shows what the cell took (a frequency completed to five decimals).
    editor->SetCellText(GetItemAt(m_editRow)->GetText(m_editColumn));
    --m_committing;
    Q_EMIT EditCommitted();
}

void CChannelList::PlaceEditorAt(QWidget* editor, int row, int column)
{
    editor->setGeometry(
        GetCellRect(row, column)
            .marginsAdded(m_cellEditors[static_cast<std::size_t>(column)]->CellOverhang()));
}

void CChannelList::PlaceEditor()
{
    if (m_editRow < 0 || m_editColumn < 0)
        return;
    QWidget* editor = GetColumnEditor(m_editColumn);
    if (editor == nullptr || editor->isHidden())
        return;
    PlaceEditorAt(editor, m_editRow, m_editColumn);
}

bool CChannelList::OnEditorNotify(TNotifyUI& msg)
{
    // A choice stepped under the keyboard (arrow keys, wheel) is read out as a move would be.
    if (EqualsNoCase(msg.sType, QStringLiteral("itemselect")) &&
        msg.pSender == GetColumnEditor(m_editColumn) && QApplication::focusWidget() == msg.pSender)
        PresentAgain(msg.pSender);
    if (!EqualsNoCase(msg.sType, QStringLiteral("killfocus")) &&
        !EqualsNoCase(msg.sType, QStringLiteral("return")))
        return true;
    if (m_editColumn < 0)
        return false;
    QWidget* editor = GetColumnEditor(m_editColumn);
    // Only the editor of the open cell commits into it, and a commit's own focus moves (the
    // editor hands the focus back as it hides) do not commit a second time.
    if (msg.pSender != editor || m_committing > 0)
        return true;
    // Enter commits and the cell stays open with the keyboard in it: the user hears what the
    // cell took and goes on from there. The editor is a new object by the time its typing box
    // closes and hands the focus back, however soon after the typing that comes.
    if (EqualsNoCase(msg.sType, QStringLiteral("return"))) {
        CommitInPlace();
        PresentAgain(editor);
        return true;
    }
    ++m_committing;
    const QString text = m_cellEditors[static_cast<std::size_t>(m_editColumn)]->CellText();
    if (editor->isAncestorOf(QApplication::focusWidget()) || editor->hasFocus()) {
        if (CPaintManagerUI* manager = CPaintManagerUI::FromWidget(this))
            manager->KillFocus();
    }
    editor->hide();
    CommitCell(m_editRow, m_editColumn, text);
    --m_committing;
    Q_EMIT EditCommitted();
    return true;
}

void CChannelList::CommitCell(int rowIndex, int column, const QString& text)
{
    CListChannelElement* row = GetItemAt(rowIndex);
    if (row == nullptr)
        return;
    const bool inUse = !row->GetText(kColRxFreq).isEmpty();
    const auto texts = CommitCellTexts(inUse, column, text.toStdString());
    if (!texts)
        return;
    for (const CellAssignment& cell : *texts)
        row->SetCellText(cell.column, QString::fromStdString(cell.text));
    RowChanged(rowIndex);
}
