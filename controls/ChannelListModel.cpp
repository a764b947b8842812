/*
 * Presents the grid's rows as a flat Qt table model without holding any row data: row counts and
 * texts are read from the grid on each call, while the column count is kept here and changed only
 * through SetColumnCount. Appending a row must be bracketed by BeginAppendRow and EndAppendRow
 * around the grid's own insertion, so the count grows by one between them. RowChanged and
 * MarksChanged turn grid changes into dataChanged for the view.
 */
#include "ChannelListModel.h"

#include "ChannelList.h"

CChannelListModel::CChannelListModel(CChannelList* list) : QAbstractTableModel(list), m_list(list)
{}

int CChannelListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_list->GetCount();
}

int CChannelListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant CChannelListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Marks answer for any column, column 0 included, as the channel-wide mark.
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
        const CChannelList::CellMark* mark = m_list->GetCellMark(index.row(), index.column());
        return mark != nullptr ? mark->text : QVariant();
    }
    if (role != Qt::DisplayRole)
        return {};
    // Row 0 shows "1": the number is derived, not a row text.
    if (index.column() == 0)
        return QString::number(index.row() + 1);
    const CListChannelElement* row = m_list->GetItemAt(index.row());
    return row != nullptr ? row->GetText(index.column()) : QString();
}

QVariant CChannelListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The header paints its own captions; these are what screen readers read as the column and
    // row headers of the table.
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_columns ? m_list->GetColumnCaption(section) : QVariant();
    return section < rowCount() ? QString::number(section + 1) : QVariant();
}

void CChannelListModel::BeginAppendRow(int row)
{
    beginInsertRows({}, row, row);
}

void CChannelListModel::EndAppendRow()
{
    endInsertRows();
}

void CChannelListModel::SetColumnCount(int count)
{
    if (count == m_columns)
        return;
    if (count > m_columns) {
        // Going from 3 to 8 columns inserts columns 3 to 7; the count changes between begin and
        // end as Qt requires.
        beginInsertColumns({}, m_columns, count - 1);
        m_columns = count;
        endInsertColumns();
    } else {
        // Going from 8 to 3 removes columns 3 to 7.
        beginRemoveColumns({}, count, m_columns - 1);
        m_columns = count;
        endRemoveColumns();
    }
}

void CChannelListModel::RowChanged(int row)
{
    if (row >= 0 && row < rowCount() && m_columns > 0)
        Q_EMIT dataChanged(index(row, 0), index(row, m_columns - 1), {Qt::DisplayRole});
}

void CChannelListModel::MarksChanged()
{
    // A mark change can touch any cell, so the whole table is reported, for the mark roles only,
    // and texts are not read again.
    if (rowCount() > 0 && m_columns > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, m_columns - 1),
                           {Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}
