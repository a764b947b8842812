/*
 * Draws and drives the grid's body, a borderless table view without scroll bars that paints every
 * visible row itself. Presses, right presses and context menus go to the owning CChannelList,
 * which also hears of each scroll and each geometry change. A left press on a row's number cell
 * without modifiers arms a drag. Once the pointer has moved the start-drag distance, each move
 * recomputes the drop target. The release then either emits the list's RowsDropped with that
 * target or, without a drag, narrows a pick of several rows to the pressed one.
 */
#include "ChannelListView.h"

#include "ChannelList.h"
#include "model/CellText.h"

// Qt
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

// std
#include <utility>

namespace {

// A colour the layout set and that is not fully transparent.
bool Shows(const QColor& colour)
{
    // Invalid is how the layout leaves a colour unset, and alpha 0 counts as unset too, so callers
    // keep their fallback colour.
    return colour.isValid() && colour.alpha() != 0;
}

// A cell's mark: a triangle in its top right corner, as spreadsheets mark a comment; a problem's
// is larger than a note's, so the two differ by more than their colour.
void PaintMark(QPainter& painter, const QRect& cell, const CChannelList::CellMark& mark)
{
    // The side is half the cell height for a problem and a third for a note, kept within 4 to 10
    // pixels: a 20-pixel row gives 10 and 6, and a 9-pixel row gives 4 for both.
    const int side = std::max(4, std::min(cell.height() / (mark.problem ? 2 : 3), 10));
    const QPoint corner(cell.right() - 1, cell.top());
    const QPolygon triangle({corner, corner - QPoint(side, 0), corner + QPoint(0, side)});
    // Saved and restored so that the pen set for the row's text stays in force for the next cells.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(CChannelList::MarkColor(mark.problem));
    painter.drawPolygon(triangle);
    painter.restore();
}

} // namespace

CChannelListView::CChannelListView(CChannelList* list) : QTableView(list), m_list(list)
{
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The grid scrolls rows into view itself, vertically only, as the rows are clicked.
    setAutoScroll(false);
    setMouseTracking(true);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Every press is accepted, so the table's own selection handling never runs, and a press below the
// last row does nothing. A left press records its point and row and arms a drag only on the number
// cell without modifiers. It also clears any old drop target before the grid sees the press.
void CChannelListView::mousePressEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint().y());
    event->accept();
    if (row < 0)
        return;
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = event->position().toPoint();
        m_pressRow = row;
        m_pressOnNumber = event->modifiers() == Qt::NoModifier &&
                          m_list->GetCellRect(row, kColNumber).contains(m_pressPoint);
        m_dropTarget = -1;
        m_list->OnRowButtonDown(row, event->position().toPoint(), event->modifiers());
    } else if (event->button() == Qt::RightButton)
        m_list->OnRowRightButtonDown(row);
}

void CChannelListView::contextMenuEvent(QContextMenuEvent* event)
{
    // Only over a row: below the last one there is nothing for the menu to act on.
    if (event->reason() == QContextMenuEvent::Mouse && rowAt(event->pos().y()) < 0)
        return;
    // Keyboard menus reach the grid whatever lies under the pointer.
    m_list->OnContextMenu(this, event);
}

void CChannelListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click on a cell normally lands on the editor the first one
    // opened; one that reaches the body (column 0, no editor) does nothing more.
    event->accept();
}

void CChannelListView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    SetHotRow(rowAt(point.y()));
    // Once a drag has started (m_dropTarget >= 0), every move follows it, so coming back within
    // the start-drag distance does not end it. The viewport repaints only when the target changes.
    if (m_pressOnNumber && (event->buttons() & Qt::LeftButton) &&
        (m_dropTarget >= 0 ||
         (point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance())) {
        const int target = DropTarget(point);
        if (target != m_dropTarget) {
            m_dropTarget = target;
            viewport()->setCursor(Qt::DragMoveCursor);
            viewport()->update();
        }
    }
    event->accept();
}

void CChannelListView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const int target = m_dropTarget;
    // The press state is cleared on any release. Without a drop target, the only possible effect
    // is narrowing a multi-row pick. With one, the line is removed for any button, but only a left
    // release signals the drop.
    const bool onNumber = std::exchange(m_pressOnNumber, false);
    m_dropTarget = -1;
    if (target < 0) {
        // A click on a number inside a picked group, without a drag, picks that row alone.
        if (onNumber && event->button() == Qt::LeftButton && m_list->GetSelectedRows().size() > 1)
            m_list->PickRowList({m_pressRow}, m_pressRow);
        return;
    }
    viewport()->unsetCursor();
    viewport()->update();
    if (event->button() == Qt::LeftButton)
        Q_EMIT m_list->RowsDropped(target);
}

int CChannelListView::DropTarget(const QPoint& point) const
{
    const int rows = model()->rowCount();
    const int row = rowAt(point.y());
    if (row < 0)
        return point.y() < 0 ? 0 : rows;
    // Off the rows, a point above the viewport gives 0 and one below the last row gives the row
    // count. On a row, the lower half means after it: for a 20-pixel row 3 at y 60, y 69 gives 3
    // and y 70 gives 4.
    return point.y() >= rowViewportPosition(row) + rowHeight(row) / 2 ? row + 1 : row;
}

bool CChannelListView::viewportEvent(QEvent* event)
{
    // Leaving the viewport clears the hot row, since no further mouse move will arrive to do it.
    if (event->type() == QEvent::Leave)
        SetHotRow(-1);
    return QTableView::viewportEvent(event);
}

void CChannelListView::SetHotRow(int row)
{
    // Every mouse move calls this, so only a change repaints.
    if (row == m_hotRow)
        return;
    m_hotRow = row;
    viewport()->update();
}

void CChannelListView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Runs after the rows have moved, so the grid's editor is placed against their new positions.
    m_list->PlaceEditor();
}

void CChannelListView::updateGeometries()
{
    QTableView::updateGeometries();
    m_list->OnBodyGeometry();
}

// The table's delegates are not used. The dirty area gets the background first, then each row from
// the area's top to its bottom gets its colour, texts, marks and lines, and the drop line goes
// over everything last.
void CChannelListView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const CChannelList::ItemStyle& style = m_list->GetItemStyle();
    const QRect area = event->rect();
    const int columns = std::min(m_list->GetColumnCount(), model()->columnCount());
    const int rows = model()->rowCount();
    const int bodyWidth = viewport()->width();
    painter.setFont(m_list->GetItemFont());
    // The body shows the grid's background (white unless the layout gives a colour).
    const QColor background = m_list->GetBkColor();
    painter.fillRect(area, Shows(background) ? background : QColor(Qt::white));

    // rowAt gives -1 outside the rows; the loop then starts at row 0, and the painter is clipped
    // to the dirty area.
    const int first = std::max(0, rowAt(area.top()));
    for (int row = first; row < rows; ++row) {
        const int top = rowViewportPosition(row);
        const int height = rowHeight(row);
        if (top > area.bottom())
            break;
        const QRect rowRect(0, top, bodyWidth, height);
        // A selected row's colours win over the hot ones, and an unset or transparent colour keeps
        // the one before it. When the view is disabled, the disabled text colour wins over both.
        QColor bk = style.bkColor;
        QColor text = style.textColor;
        if (row == m_hotRow) {
            if (Shows(style.hotBkColor))
                bk = style.hotBkColor;
            if (Shows(style.hotTextColor))
                text = style.hotTextColor;
        }
        if (m_list->IsRowSelected(row)) {
            if (Shows(style.selectedBkColor))
                bk = style.selectedBkColor;
            if (Shows(style.selectedTextColor))
                text = style.selectedTextColor;
        }
        if (!isEnabled() && Shows(style.disabledTextColor))
            text = style.disabledTextColor;
        if (Shows(bk))
            painter.fillRect(rowRect, bk);

        painter.setPen(text);
        const CListChannelElement* element = m_list->GetItemAt(row);
        for (int column = 0; column < columns; ++column) {
            const int left = columnViewportPosition(column);
            const int width = columnWidth(column);
            if (width <= 0)
                continue;
            const QRect cell = QRect(left, top, width, height).marginsRemoved(style.textPadding);
            // Column 0 shows the 1-based row number, and a row without an element shows its other
            // cells empty.
            const QString cellText =
                column == 0 ? QString::number(row + 1)
                            : (element != nullptr ? element->GetText(column) : QString());
            if (!cellText.isEmpty())
                painter.drawText(cell, static_cast<int>(style.align) | Qt::TextSingleLine,
                                 cellText);
            if (const CChannelList::CellMark* mark = m_list->GetCellMark(row, column))
                PaintMark(painter, QRect(left, top, width, height), *mark);
        }
        // Lines run along each row's bottom pixel across the whole body width and down the last
        // pixel of each column.
        if (Shows(style.lineColor)) {
            painter.setPen(style.lineColor);
            painter.drawLine(0, top + height - 1, bodyWidth - 1, top + height - 1);
            for (int column = 0; column < columns; ++column) {
                const int x = columnViewportPosition(column) + columnWidth(column) - 1;
                painter.drawLine(x, top, x, top + height - 1);
            }
        }
    }
    if (m_dropTarget >= 0 && rows > 0) {
        // The drop line between two rows, in the text's colour: seen on any row colour.
        const int y = m_dropTarget < rows ? rowViewportPosition(m_dropTarget)
                                          : rowViewportPosition(rows - 1) + rowHeight(rows - 1) - 1;
        painter.fillRect(QRect(0, std::max(0, y - 1), bodyWidth, 3), style.textColor);
    }
}
