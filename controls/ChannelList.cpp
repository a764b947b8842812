/*
 * A grid control for channels. CChannelList owns its row objects, shows them through a model in a
 * table view under its own header, and takes its look from layout attributes. The header from the
 * layout sets the column count, and rows are appended with Add. The view's current row drives
 * scrolling and the "itemselect" notification. A separate set of picked rows, with an anchor in
 * m_pickAnchor, records rows chosen with Shift or Ctrl on the number column. Changes of geometry
 * lay out the columns again only when the viewport's width changes, and always place the open
 * editor again.
 */
#include "ChannelList.h"

#include "ChannelListHeader.h"
#include "ChannelListModel.h"
#include "ChannelListView.h"
#include "model/CellText.h"
#include "toolkit/AttributeTable.h"
#include "toolkit/PaintManager.h"
#include "toolkit/SkinFace.h"
#include "toolkit/SkinStyle.h"

// Qt
#include <QContextMenuEvent>
#include <QScrollBar>

using namespace DuiLib;

namespace {

// What it calls the table of channels.
constexpr char kGridAccessibleName[] = QT_TRANSLATE_NOOP("Texts", "Каналы");

} // namespace

CChannelList::CChannelList(QWidget* parent)
    : CControlUI(parent), m_model(new CChannelListModel(this)),
      m_header(new CChannelListHeader(this))
{
    // The view is created last, in the body; OnBodyGeometry returns while it is still null, in
    // case a resize arrives during construction.
    m_view = new CChannelListView(this);
    // The look of a list without layout attributes.
    m_itemStyle.textColor = QColor(Qt::black);
    m_itemStyle.selectedTextColor = QColor(Qt::black);
    // These colours hold until layout attributes replace them.
    m_itemStyle.selectedBkColor = ParseColor(QStringLiteral("#FFC1E3FF"));
    m_itemStyle.hotTextColor = QColor(Qt::black);
    m_itemStyle.hotBkColor = ParseColor(QStringLiteral("#FFE9F5FF"));
    m_itemStyle.disabledTextColor = ParseColor(QStringLiteral("#FFCCCCCC"));

    m_view->setModel(m_model);
    m_view->setAccessibleName(UiText(kGridAccessibleName));
    m_view->setHorizontalHeader(m_header);
    ApplySkinScrollBars(m_view);
    // The row height is set now from the item font, and set again when the font, padding or rows
    // change and when the grid is shown.
    UpdateRowHeight();
    // An open editor follows its column while the user drags a header edge.
    connect(m_header, &QHeaderView::sectionResized, this, [this] { PlaceEditor(); });
    // However the selected row changes (click, arrow keys), it comes into view and the window
    // hears of it.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Any change of the current row moves the pick anchor to the new row. The
                // notification carries the new row and the previous one, which is -1 when there
                // was none.
                m_pickAnchor = current.row();
                EnsureVisible(current.row());
                m_view->viewport()->update();
                if (CPaintManagerUI* manager = CPaintManagerUI::FromWidget(this))
                    manager->SendNotify(this, QStringLiteral("itemselect"), current.row(),
                                        previous.row());
            });
}

CChannelList::~CChannelList()
{
    // Editors first: their focus changes must not reach a half-destroyed grid.
    for (auto& editor : m_editors)
        delete editor.data();
}

QString CChannelList::GetClass() const
{
    return QStringLiteral("ChannelList");
}

void CChannelList::SetAttribute(const QString& name, const QString& value)
{
    using L = CChannelList;
    // The table is built once and shared by every instance; entries that change the font or
    // padding also recompute the row height.
    static const CAttributeTable<CChannelList> table{
        {"inset",
         [](L& c, const QString& v) {
             c.m_inset = ParseMargins(v);
             c.LayoutGeometry();
         }},
        {"header",
         [](L& c, const QString& v) {
             c.m_header->setVisible(!EqualsNoCase(v, QStringLiteral("hidden")));
         }},
        {"hscrollbar",
         [](L& c, const QString& v) {
             c.m_view->setHorizontalScrollBarPolicy(ParseBool(v) ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
         }},
        {"vscrollbar",
         [](L& c, const QString& v) {
             c.m_view->setVerticalScrollBarPolicy(ParseBool(v) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
         }},
        {"itemalign",
         [](L& c, const QString& v) {
             // Only the horizontal alignment comes from the value; rows are always centred
             // vertically.
             c.m_itemStyle.align = ParseHorizontalAlign(v) | Qt::AlignVCenter;
         }},
        {"itemfont",
         [](L& c, const QString& v) {
             c.m_itemStyle.font = v.toInt();
             c.UpdateRowHeight();
         }},
        {"itemtextpadding",
         [](L& c, const QString& v) {
             c.m_itemStyle.textPadding = ParseMargins(v);
             c.UpdateRowHeight();
         }},
        {"itemtextcolor", [](L& c, const QString& v) { c.m_itemStyle.textColor = ParseColor(v); }},
        {"itembkcolor", [](L& c, const QString& v) { c.m_itemStyle.bkColor = ParseColor(v); }},
        {"itemselectedtextcolor",
         [](L& c, const QString& v) { c.m_itemStyle.selectedTextColor = ParseColor(v); }},
        {"itemselectedbkcolor",
         [](L& c, const QString& v) { c.m_itemStyle.selectedBkColor = ParseColor(v); }},
        {"itemhottextcolor",
         [](L& c, const QString& v) { c.m_itemStyle.hotTextColor = ParseColor(v); }},
        {"itemhotbkcolor",
         [](L& c, const QString& v) { c.m_itemStyle.hotBkColor = ParseColor(v); }},
        {"itemdisabledtextcolor",
         [](L& c, const QString& v) { c.m_itemStyle.disabledTextColor = ParseColor(v); }},
        {"itemlinecolor", [](L& c, const QString& v) { c.m_itemStyle.lineColor = ParseColor(v); }},
    };
    // Known names repaint the rows, and unknown ones go to the base class.
    if (table.Apply(*this, name, value))
        m_view->viewport()->update();
    else
        CControlUI::SetAttribute(name, value);
}

bool CChannelList::AddLayoutChild(const LayoutElement& element)
{
    // Only a ListHeader child is taken; for any other, false is returned and nothing changes.
    if (!EqualsNoCase(element.className, QStringLiteral("ListHeader")))
        return false;
    m_header->Load(element);
    // The column count is capped at kMaxColumns, whatever the header holds.
    m_model->SetColumnCount(std::min(m_header->GetItemCount(), kMaxColumns));
    // Setting -1 makes OnBodyGeometry lay out the columns again, even if the width is unchanged.
    m_layoutWidth = -1;
    LayoutGeometry();
    return true;
}

CListChannelElement* CChannelList::GetItemAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_rows[static_cast<std::size_t>(index)].get();
}

CListChannelElement* CChannelList::Add(std::unique_ptr<CListChannelElement> row)
{
    // A null row, or a row that already has an owner, is refused with nullptr, and nothing is
    // added.
    if (!row || row->GetOwner() != nullptr)
        return nullptr;
    const int index = GetCount();
    // The append is bracketed by the model's begin and end, and the row gets its owner and index
    // before it joins m_rows.
    m_model->BeginAppendRow(index);
    row->SetOwner(this, index);
    m_rows.push_back(std::move(row));
    m_model->EndAppendRow();
    UpdateRowHeight();
    return m_rows.back().get();
}

int CChannelList::GetCurSel() const
{
    // The result is -1 when the view has no current index.
    return m_view->selectionModel()->currentIndex().row();
}

void CChannelList::SelectItem(int index)
{
    // Out of range, or already current, changes nothing, so no "itemselect" is sent.
    if (index < 0 || index >= GetCount() || index == GetCurSel())
        return;
    // The row becomes current and the only one picked.
    m_view->selectionModel()->setCurrentIndex(
        m_model->index(index, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->viewport()->update();
}

void CChannelList::PickRows(const std::set<int>& rows)
{
    QItemSelection selection;
    // Each row is added as one cell, and the Rows flag widens it to the whole row; any earlier
    // picks are replaced.
    for (const int row : rows)
        selection.select(m_model->index(row, 0), m_model->index(row, 0));
    m_view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                    QItemSelectionModel::Rows);
}

std::set<int> CChannelList::PickedRows() const
{
    std::set<int> rows;
    for (const QModelIndex& index : m_view->selectionModel()->selectedRows())
        rows.insert(index.row());
    return rows;
}

void CChannelList::EnsureVisible(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    QScrollBar* bar = m_view->verticalScrollBar();
    const int top = m_view->rowViewportPosition(index);
    const int bottom = top + m_view->rowHeight(index);
    const int height = m_view->viewport()->height();
    // For example, a row 10 above the top scrolls up by 10. A row with top 300 and height 24 in a
    // viewport 310 high ends at 324 and scrolls by min(300, 14) = 14; the min keeps the top of a
    // row taller than the viewport in sight.
    if (top < 0)
        bar->setValue(bar->value() + top);
    else if (bottom > height)
        bar->setValue(bar->value() + std::min(top, bottom - height));
}

int CChannelList::GetColumnCount() const
{
    return std::min(m_header->GetItemCount(), kMaxColumns);
}

QRect CChannelList::GetCellRect(int row, int column) const
{
    // A row or column out of range gives an empty rect.
    if (row < 0 || row >= GetCount() || column < 0 || column >= GetColumnCount())
        return {};
    const int left = m_view->columnViewportPosition(column);
    const int top = m_view->rowViewportPosition(row);
    return {left, top, m_view->columnWidth(column) - 1, m_view->rowHeight(row) - 1};
}

QWidget* CChannelList::GetBody() const
{
    return m_view->viewport();
}

QHeaderView* CChannelList::GetHeader() const
{
    return m_header;
}

QScrollBar* CChannelList::GetVerticalScrollBar() const
{
    return m_view->verticalScrollBar();
}

QFont CChannelList::GetItemFont() const
{
    const CPaintManagerUI* manager = CPaintManagerUI::FromWidget(this);
    // Without a paint manager, the widget's own font is used.
    return manager != nullptr ? manager->GetFont(m_itemStyle.font) : font();
}

void CChannelList::RowChanged(int index)
{
    // The model is told first, so listeners of the signal see the new content.
    m_model->RowChanged(index);
    Q_EMIT RowContentChanged(index);
}

void CChannelList::OnRowButtonDown(int row, const QPoint& bodyPoint,
                                   Qt::KeyboardModifiers modifiers)
{
    m_openClock.start();
    m_openPoint = GetBody()->mapToGlobal(bodyPoint);
    int column = -1;
    // The column stays -1 when the point lies in no cell, and then no cell is opened.
    for (int c = 0; c < GetColumnCount(); ++c) {
        if (GetCellRect(row, c).contains(bodyPoint)) {
            column = c;
            break;
        }
    }
    // Shift and Ctrl on a row's number pick rows for the clipboard; any other press picks the
    // pressed row alone.
    std::set<int> picked{row};
    int anchor = row;
    // Shift picks the range between the anchor and the pressed row, both included; for example,
    // anchor 3 and row 7 pick 3 to 7, and the anchor stays 3.
    if (column == kColNumber && (modifiers & Qt::ShiftModifier) && m_pickAnchor >= 0) {
        anchor = m_pickAnchor;
        picked.clear();
        for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r)
            picked.insert(r);
    } else if (column == kColNumber && (modifiers & Qt::ControlModifier)) {
        picked = PickedRows();
        // Ctrl toggles the row: it is removed if it was picked, and added otherwise.
        if (!picked.erase(row))
            picked.insert(row);
    } else if (modifiers == Qt::NoModifier && PickedRows().size() > 1 &&
               PickedRows().count(row) != 0) {
        // A press inside a picked group keeps it: its number starts a drag of the group, its cell
        // an edit whose value Ctrl+Enter gives to the whole group.
        picked = PickedRows();
        anchor = m_pickAnchor;
    }
    // SelectItem clears the picks and moves the anchor to the row, so the picks and the anchor are
    // set again only after it and after the cell opens.
    SelectItem(row);
    if (column >= 0)
        OpenCell(row, column);
    PickRows(picked);
    m_pickAnchor = anchor;
    m_view->viewport()->update();
}

void CChannelList::OnRowRightButtonDown(int row)
{
    // The picks and the anchor are saved first, because SelectItem replaces both.
    const std::set<int> picked = PickedRows();
    const int anchor = m_pickAnchor;
    SelectItem(row);
    // A right click inside a picked group keeps it, for the menu to act on.
    if (picked.count(row) != 0) {
        PickRows(picked);
        m_pickAnchor = anchor;
    }
    m_view->viewport()->update();
}

bool CChannelList::OnContextMenu(QObject* watched, QContextMenuEvent* event)
{
    // The keys that open the menu reach the window as keys; the events they may also raise are
    // not a second request.
    if (event->reason() != QContextMenuEvent::Mouse)
        return true;
    // The typing editors give the right button their own use (it opens the typing box or the
    // list), so no menu appears over them; their typing boxes keep their own edit menu.
    if (const ICellEditor* editor = CellEditor(watched);
        editor != nullptr && editor->HasTypingBox())
        return true;
    // The request is sent only for mouse events that are not over a typing editor; every path
    // returns true, so the event goes no further.
    Q_EMIT ContextMenuRequested(event->globalPos());
    return true;
}

void CChannelList::resizeEvent(QResizeEvent* event)
{
    CControlUI::resizeEvent(event);
    LayoutGeometry();
}

void CChannelList::showEvent(QShowEvent* event)
{
    CControlUI::showEvent(event);
    HookEditors();
    UpdateRowHeight();
    LayoutGeometry();
}

void CChannelList::LayoutGeometry()
{
    // The view fills the control less the inset margins.
    m_view->setGeometry(rect().marginsRemoved(m_inset));
    OnBodyGeometry();
}

void CChannelList::OnBodyGeometry()
{
    if (m_view == nullptr)
        return; // still being constructed
    const int width = m_view->viewport()->width();
    // The columns are laid out again only when the width changes, while the editor is placed again
    // every time.
    if (width != m_layoutWidth) {
        m_layoutWidth = width;
        m_header->LayoutColumns(width);
    }
    PlaceEditor();
}

void CChannelList::UpdateRowHeight()
{
    // The row height is the font's height plus 8 plus the top and bottom padding; for example, 16
    // + 8 + 2 + 2 = 28. One scroll step moves by that much.
    const int height = QFontMetrics(GetItemFont()).height() + 8 + m_itemStyle.textPadding.top() +
                       m_itemStyle.textPadding.bottom();
    m_view->verticalHeader()->setDefaultSectionSize(height);
    m_view->verticalScrollBar()->setSingleStep(height);
}
