// The grid's cell marks: where something found wrong is shown, told and read out.
#include "ChannelList.h"
#include "ChannelListModel.h"

// Qt
#include <QWidget>

// std
#include <algorithm>

void CChannelList::SetCellMarks(const std::vector<CellMark>& marks)
{
    std::vector<CellMark> merged;
    for (const CellMark& mark : marks) {
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const CellMark& kept) {
            return kept.row == mark.row && kept.column == mark.column;
        });
        if (same == merged.end()) {
            merged.push_back(mark);
            continue;
        }
        same->problem = same->problem || mark.problem;
        same->text += QLatin1Char('\n') + mark.text;
    }
    const auto equal = [](const CellMark& a, const CellMark& b) {
        return a.row == b.row && a.column == b.column && a.problem == b.problem && a.text == b.text;
    };
    if (std::equal(merged.begin(), merged.end(), m_marks.begin(), m_marks.end(), equal))
        return;
    m_marks = std::move(merged);
    m_model->MarksChanged();
    GetBody()->update();
}

const CChannelList::CellMark* CChannelList::GetCellMark(int row, int column) const
{
    const auto found = std::find_if(m_marks.begin(), m_marks.end(), [&](const CellMark& mark) {
        return mark.row == row && mark.column == column;
    });
    return found != m_marks.end() ? &*found : nullptr;
}

QColor CChannelList::MarkColor(bool problem)
{
    // Fixed rather than from the palette: the rows keep the skin's light colours under a dark
    // desktop theme too, and both colours also stand out on a dark background.
    return problem ? QColor(0xE0, 0x00, 0x00) : QColor(0x2F, 0x6F, 0xEB);
}
