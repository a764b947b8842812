#pragma once

// Qt
#include <QTableView>

class CChannelList;

// The grid's body: scrolls, selects and hot-tracks whole rows, paints them with the grid's item
// style, and hands a left press on a row to the grid, which opens the cell's editor.
class CChannelListView : public QTableView
{
    Q_OBJECT

public:
    explicit CChannelListView(CChannelList* list);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void SetHotRow(int row);
    // Where picked rows dragged to `point` would go: in front of this row (the row count: after
    // the last), by the half of the row the point is in.
    [[nodiscard]] int DropTarget(const QPoint& point) const;

    CChannelList* m_list;
    int m_hotRow = -1;
    // A left press on a row's number may become a drag of the picked rows; the drop line shows
    // where they would go.
    QPoint m_pressPoint;
    int m_pressRow = -1;
    bool m_pressOnNumber = false;
    int m_dropTarget = -1; // >= 0 while dragging
};
