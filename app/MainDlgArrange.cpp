// Arranging the grid's rows, editing many at once, and comparing the grid with a file.
#include "MainDlg.h"
#include "Texts.h"
#include "WindowLanguage.h"
#include "controls/CellPasteRules.h"
#include "controls/ChannelList.h"
#include "file/BackupStore.h"
#include "file/DataFile.h"
#include "file/DataFolder.h"
#include "file/ImageCompare.h"
#include "model/CellText.h"
#include "model/ChannelArrange.h"
#include "model/PlanCheck.h"
#include "model/ValueText.h"

// Qt
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStringList>

// std
#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>

namespace {

// A long list of refused cells shows this many and counts the rest (as a paste's list does).
constexpr std::size_t kFillRefusedShown = 20;

// The data column whose record bytes start at `offset` within a record; -1 for the bytes no
// column shows.
int ColumnAt(std::size_t offset)
{
    using O = ChannelRecord::Offset;
    switch (offset) {
    case O::RxHz:
        return kColRxFreq;
    case O::TxHz:
        return kColTxFreq;
    case O::RxTone:
        return kColRxCode;
    case O::TxTone:
        return kColTxCode;
    case O::Power:
        return kColPower;
    case O::Width:
        return kColWidth;
    case O::Scan:
        return kColScan;
    default:
        return -1;
    }
}

bool IsDataColumn(int column)
{
    return column >= kColRxFreq && column <= kColScan;
}

// Whether the open cell's value can be given to other rows: a data cell open in one of two or
// more picked rows.
bool CanFill(const CChannelList& grid)
{
    const std::vector<int> rows = grid.GetSelectedRows();
    return IsDataColumn(grid.GetEditColumn()) && rows.size() > 1 &&
           std::find(rows.begin(), rows.end(), grid.GetEditRow()) != rows.end();
}

} // namespace

void CMainDlg::ApplyRowOrder(const std::vector<int>& order, const std::vector<int>& picked)
{
    // Whole rows move: the record with the bytes no column shows, and the texts as they stand.
    std::vector<CListChannelElement::State> states;
    states.reserve(static_cast<std::size_t>(m_channelList->GetCount()));
    for (int row = 0; row < m_channelList->GetCount(); ++row)
        states.push_back(m_channelList->GetItemAt(row)->GetState());
    ApplyOrder(states, order);
    for (int row = 0; row < m_channelList->GetCount(); ++row)
        m_channelList->GetItemAt(row)->SetState(states[static_cast<std::size_t>(row)]);
    // The selected row goes where its channel went.
    const int current = m_channelList->GetCurSel();
    const auto moved = std::find(order.begin(), order.end(), current);
    const int at = moved != order.end() ? static_cast<int>(moved - order.begin())
                   : picked.empty()     ? current
                                        : picked.front();
    m_channelList->PickRowList(picked, at);
}

void CMainDlg::MoveRows(int step)
{
    // Whether a cell is open, before the command ends its edit.
    const int column = m_channelList->GetEditColumn();
    const QWidget* editor = m_channelList->GetColumnEditor(column);
    const bool open = editor != nullptr && editor->isVisible();
    if (!BeginCommand())
        return;
    const RowArrangement move =
        ::MoveRows(m_channelList->GetCount(), m_channelList->GetSelectedRows(), step);
    if (!move.Changes())
        return;
    RecordStep(Texts::kStepMove, [&] { ApplyRowOrder(move.order, move.picked); });
    // The keyboard stays on the moved channel, for the next Alt+arrow.
    if (open)
        m_channelList->OpenCell(m_channelList->GetCurSel(), column);
}

void CMainDlg::MoveRowsBefore(int target)
{
    if (!BeginCommand())
        return;
    const RowArrangement move =
        ::MoveRowsBefore(m_channelList->GetCount(), m_channelList->GetSelectedRows(), target);
    if (move.Changes())
        RecordStep(Texts::kStepMove, [&] { ApplyRowOrder(move.order, move.picked); });
}

void CMainDlg::SortRows()
{
    if (!BeginCommand())
        return;
    std::vector<std::optional<std::uint32_t>> keys;
    keys.reserve(static_cast<std::size_t>(m_channelList->GetCount()));
    for (int row = 0; row < m_channelList->GetCount(); ++row) {
        const CListChannelElement* element = m_channelList->GetItemAt(row);
        const ChannelRecord record = element->GetChannelRecord();
        // A row taken out of use keeps its bytes, but is as empty as an erased one.
        const bool empty = element->GetText(kColRxFreq).isEmpty() || IsEmptyChannel(record);
        keys.push_back(empty ? std::nullopt : std::optional<std::uint32_t>(record.rxHz()));
    }
    const std::vector<int> rows = m_channelList->GetSelectedRows();
    const RowArrangement sort = SortByReceive(keys, rows);
    if (sort.Changes())
        // The picked rows stay picked where they are; a lone selected row follows its channel.
        RecordStep(Texts::kStepSort,
                   [&] { ApplyRowOrder(sort.order, rows.size() > 1 ? rows : std::vector<int>{}); });
}

void CMainDlg::ClearRows()
{
    if (!BeginCommand())
        return;
    const std::vector<int> rows = m_channelList->GetSelectedRows();
    RecordStep(Texts::kStepClear, [&] { m_channelList->BlankRows(rows); });
}

void CMainDlg::FillSelectedRows()
{
    if (m_progress != nullptr)
        return;
    if (!CanFill(*m_channelList))
        return;
    const int source = m_channelList->GetEditRow();
    const int column = m_channelList->GetEditColumn();
    const std::vector<int> rows = m_channelList->GetSelectedRows();
    std::vector<std::pair<int, QString>> refused;
    // The edit under way and its copies are one step.
    RecordStep(Texts::kStepFill, [&] {
        m_channelList->CommitOpenEditor();
        const QString text = m_channelList->GetItemAt(source)->GetText(column);
        for (const int row : rows) {
            if (row == source)
                continue;
            // The cell's own text always passes; a row refuses it by the commit rules (a
            // channel out of use takes nothing but a receive frequency).
            const std::optional<QString> accepted = PastedCellText(column, text);
            if (accepted)
                m_channelList->CommitCell(row, column, *accepted);
            if (!accepted || m_channelList->GetItemAt(row)->GetText(column) != text)
                refused.emplace_back(row, text);
        }
    });
    TellRefused(Texts::kFillRefused, refused, column);
}

void CMainDlg::FillSeries()
{
    if (!BeginCommand())
        return;
    const int column = m_channelList->GetEditColumn() == kColTxFreq ? kColTxFreq : kColRxFreq;
    std::vector<int> rows = m_channelList->GetSelectedRows();
    if (rows.size() < 2) {
        // From the selected row down.
        const int first = rows.empty() ? 0 : rows.front();
        rows.clear();
        for (int row = first; row < m_channelList->GetCount(); ++row)
            rows.push_back(row);
    }
    const ChannelRecord record = m_channelList->GetItemAt(rows.front())->GetChannelRecord();
    const std::uint32_t offered = column == kColTxFreq ? record.txHz() : record.rxHz();
    const std::optional<IUserPrompts::Series> series =
        m_prompts->AskSeries(this, IsEmptyChannel(record) ? 0 : offered);
    if (!series)
        return;
    std::vector<std::pair<int, QString>> refused;
    RecordStep(Texts::kStepSeries, [&] {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::int64_t hz = series->firstHz + series->stepHz * static_cast<std::int64_t>(i);
            if (hz <= 0 || hz > std::numeric_limits<std::uint32_t>::max()) {
                refused.emplace_back(rows[i], QString::number(static_cast<double>(hz) / 1e6));
                continue;
            }
            const QString text =
                QString::fromStdString(FormatFrequency(static_cast<std::uint32_t>(hz)));
            m_channelList->CommitCell(rows[i], column, text);
            if (m_channelList->GetItemAt(rows[i])->GetText(column) != text)
                refused.emplace_back(rows[i], text);
        }
    });
    TellRefused(Texts::kFillRefused, refused, column);
}

void CMainDlg::TellRefused(const char* heading, const std::vector<std::pair<int, QString>>& cells,
                           int column)
{
    if (cells.empty())
        return;
    QStringList lines{UiText(heading)};
    for (std::size_t i = 0; i < cells.size() && i < kFillRefusedShown; ++i) {
        lines << UiText(Texts::kPasteRefusedCell)
                     .arg(cells[i].first + 1)
                     .arg(m_channelList->GetColumnCaption(column), cells[i].second);
    }
    if (cells.size() > kFillRefusedShown)
        lines << UiText(Texts::kPasteRefusedMore).arg(cells.size() - kFillRefusedShown);
    Message(IUserPrompts::Icon::Warning, lines.join(QLatin1Char('\n')));
}

void CMainDlg::CompareWithFile()
{
    if (!BeginCommand())
        return;
    // Before the first backup the folder is made, so the dialog opens there all the same.
    const std::string folder = BackupFolder();
    std::error_code ignored;
    std::filesystem::create_directories(PathFromUtf8(folder), ignored);
    const QString path = m_prompts->OpenPlanFileIn(this, QString::fromStdString(folder));
    if (!path.isEmpty())
        CompareWithFileAt(path);
}

void CMainDlg::CompareWithFileAt(const QString& path)
{
    if (!BeginCommand())
        return;
    const std::optional<DataFileKind> kind = DataFileKindOf(path.toStdString());
    const RadioImage ours = GridImage();
    // A CSV file brings the channels' fields it carries over the grid's, as its import does.
    const DataFileRead file =
        ReadDataFile(path.toStdString(), kind.value_or(DataFileKind::Kt), ours);
    if (file.status != DataFileRead::Status::Ok) {
        Message(IUserPrompts::Icon::Error, QString::fromStdString(file.error));
        return;
    }
    // The comparison with the radio, or the texts alone against a CSV file, which holds no more.
    const std::vector<ImageDifference> differences =
        CompareImages(ours, file.image,
                      kind == DataFileKind::Csv ? CompareDetail::Texts : CompareDetail::EveryValue);
    if (differences.empty()) {
        Message(IUserPrompts::Icon::Information, UiText(Texts::kNoDifferences));
        return;
    }
    m_prompts->DifferencesToTakeOver(
        this, UiText(Texts::kCompareFileCaption),
        UiText(Texts::kDifferencesFound)
            .replace(QStringLiteral("%1"), QString::number(differences.size())),
        UiText(Texts::kOursInWindow), UiText(Texts::kTheFiles), differences,
        [&](std::size_t index) {
            if (index < differences.size())
                TakeOver(file.image, differences[index]);
        });
}

void CMainDlg::TakeOver(const RadioImage& file, const ImageDifference& difference)
{
    if (difference.count == 0 || difference.offset + difference.count > RadioImage::kSize)
        return;
    RecordStep(Texts::kStepTakeOver, [&] {
        if (difference.offset >= RadioImage::kSettingsOffset) {
            std::array<std::uint8_t, SettingsRecord::kSize> frame{};
            CollectSettings(frame.data());
            const std::size_t at = difference.offset - RadioImage::kSettingsOffset;
            std::copy_n(file.settings.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        difference.count, frame.begin() + static_cast<std::ptrdiff_t>(at));
            ShowSettings(frame.data());
            return;
        }
        const auto row = static_cast<int>(difference.offset / ChannelRecord::kSize);
        const std::size_t first = difference.offset % ChannelRecord::kSize;
        CListChannelElement* element = m_channelList->GetItemAt(row);
        if (element == nullptr)
            return;
        CListChannelElement::State state = element->GetState();
        std::copy_n(file.channels[static_cast<std::size_t>(row)].bytes.begin() +
                        static_cast<std::ptrdiff_t>(first),
                    std::min(difference.count, ChannelRecord::kSize - first),
                    state.record.bytes.begin() + static_cast<std::ptrdiff_t>(first));
        const int column = ColumnAt(first);
        if (column == kColRxFreq && state.texts[kColRxFreq].isEmpty()) {
            // A receive frequency brings a channel out of use back with what its record holds.
            element->SetChannelRecord(state.record);
            return;
        }
        // Only that cell's text: the others stay as they are shown.
        if (column >= 0 && !state.texts[kColRxFreq].isEmpty())
            state.texts[static_cast<std::size_t>(column)] =
                QString::fromStdString(CellTextFromRecord(state.record, column));
        element->SetState(state);
    });
}

void CMainDlg::AddArrangeEntries(QMenu& menu)
{
    auto add = [&](const char* text, bool enabled, const QKeySequence& keys,
                   std::function<void()> run) {
        QAction* action = menu.addAction(UiText(text));
        action->setEnabled(enabled);
        // Shown beside the entry; the keys themselves are read by HandleArrangeKey.
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    };
    const int count = m_channelList->GetCount();
    const std::vector<int> rows = m_channelList->GetSelectedRows();
    const bool fill = CanFill(*m_channelList);
    const bool idle = m_progress == nullptr;
    menu.addSeparator();
    add(Texts::kMenuMoveUp, idle && ::MoveRows(count, rows, -1).Changes(),
        QKeySequence(Qt::ALT | Qt::Key_Up), [this] { MoveRows(-1); });
    add(Texts::kMenuMoveDown, idle && ::MoveRows(count, rows, 1).Changes(),
        QKeySequence(Qt::ALT | Qt::Key_Down), [this] { MoveRows(1); });
    add(Texts::kMenuSort, idle, {}, [this] { SortRows(); });
    add(Texts::kMenuClear, idle && !rows.empty(), {}, [this] { ClearRows(); });
    add(Texts::kMenuFillSelected, idle && fill, QKeySequence(Qt::CTRL | Qt::Key_Return),
        [this] { FillSelectedRows(); });
    add(Texts::kMenuFillSeries, idle, {}, [this] { FillSeries(); });
    add(Texts::kMenuCompareFile, idle, {}, [this] { CompareWithFile(); });
}

bool CMainDlg::HandleArrangeKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const int code = key.key();
    if (modifiers == Qt::AltModifier && (code == Qt::Key_Up || code == Qt::Key_Down))
        MoveRows(code == Qt::Key_Up ? -1 : 1);
    else if (modifiers == Qt::ControlModifier &&
             (code == Qt::Key_Return || code == Qt::Key_Enter) && CanFill(*m_channelList))
        FillSelectedRows();
    else
        return false;
    // The keys came from the grid; the keyboard stays there for the next one.
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || (focus != m_channelList && !m_channelList->isAncestorOf(focus)))
        m_channelList->GetBody()->setFocus(Qt::OtherFocusReason);
    return true;
}
