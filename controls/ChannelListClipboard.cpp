// The grid's rows as clipboard text: picking rows, copying them out, pasting lines in.
#include "CellPasteRules.h"
#include "ChannelList.h"
#include "ChannelListHeader.h"
#include "ChannelListView.h"
#include "model/CellText.h"

// Qt
#include <QItemSelectionModel>
#include <QStringList>

// Rows come out ascending because they pass through a std::set; when the selection model holds no
// picks, the selected row alone stands in for them.
std::vector<int> CChannelList::GetSelectedRows() const
{
    const std::set<int> picked = PickedRows();
    std::vector<int> rows(picked.begin(), picked.end());
    if (rows.empty() && GetCurSel() >= 0)
        rows.push_back(GetCurSel());
    return rows;
}

bool CChannelList::IsRowSelected(int row) const
{
    // With nothing picked in the selection model, only the selected row counts, matching the
    // fallback of GetSelectedRows.
    const QItemSelectionModel* selection = m_view->selectionModel();
    return selection->hasSelection() ? selection->isRowSelected(row, {}) : row == GetCurSel();
}

void CChannelList::SelectRows(int first, int last)
{
    // Both ends must be existing rows, else nothing changes.
    if (GetItemAt(first) == nullptr || GetItemAt(last) == nullptr)
        return;
    // The range is inclusive in either order: SelectRows(5, 2) picks rows 2 to 5, makes row 2 the
    // selected one and anchors the next Shift+click at 5.
    SelectItem(last);
    std::set<int> rows;
    for (int row = std::min(first, last); row <= std::max(first, last); ++row)
        rows.insert(row);
    PickRows(rows);
    m_pickAnchor = first;
    GetBody()->update();
}

void CChannelList::PickRowList(const std::vector<int>& rows, int current)
{
    if (GetItemAt(current) == nullptr)
        return;
    SelectItem(current);
    std::set<int> picked;
    for (const int row : rows) {
        if (GetItemAt(row) != nullptr)
            picked.insert(row);
    }
    // The current row is always picked, so the set is never empty and begin() is valid: rows {7,
    // 3, 99} with current 5 give {3, 5, 7}, anchor 3.
    picked.insert(current);
    PickRows(picked);
    m_pickAnchor = *picked.begin();
    EnsureVisible(current);
    GetBody()->update();
}

QString CChannelList::RowsText(const std::vector<int>& rows) const
{
    QString text;
    for (const int index : rows) {
        const CListChannelElement* row = GetItemAt(index);
        if (row == nullptr)
            continue;
        QStringList cells;
        // Column 0, the channel number, is left out; every line, the last included, ends with a
        // newline.
        for (int column = kColRxFreq; column <= kColScan; ++column)
            cells << row->GetText(column);
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

std::vector<CChannelList::RefusedCell> CChannelList::PasteText(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // A spreadsheet ends its last line too.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    std::vector<RefusedCell> refused;
    if (lines.isEmpty())
        return refused;
    std::vector<int> targets = GetSelectedRows();
    if (targets.size() <= 1) {
        const int first = targets.empty() ? 0 : targets.front();
        targets.clear();
        for (int row = first; row < GetCount() && row - first < lines.size(); ++row)
            targets.push_back(row);
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        QString line = lines[static_cast<qsizetype>(i % static_cast<std::size_t>(lines.size()))];
        // Drops the carriage return of CRLF line ends.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList cells = line.split(QLatin1Char('\t'));
        // Field k goes to column k; a shorter line fills only its first columns and extra fields
        // are ignored. The receive frequency commits first, so a pasted first frequency puts the
        // channel in use before its other columns commit.
        for (int column = kColRxFreq; column <= kColScan && column <= cells.size(); ++column) {
            const QString& cell = cells[column - 1];
            if (const std::optional<QString> accepted = PastedCellText(column, cell))
                CommitCell(targets[i], column, *accepted);
            else
                refused.push_back({targets[i], column, cell});
        }
    }
    return refused;
}

void CChannelList::BlankRows(const std::vector<int>& rows)
{
    // Rows that do not exist are skipped by CommitCell.
    for (const int row : rows)
        CommitCell(row, kColRxFreq, QString());
}

QString CChannelList::GetColumnCaption(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return {};
    return m_header->GetItem(column).text;
}
