// Undo and redo, the clipboard and the grid's menu.
#include "ConnectionCheckTexts.h"
#include "MainDlg.h"
#include "PlanChecks.h"
#include "Texts.h"
#include "WindowLanguage.h"
#include "controls/ChannelList.h"
#include "model/SettingsMapping.h"
#include "toolkit/ButtonUI.h"
#include "toolkit/ComboUI.h"

// Qt
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStringList>

namespace {

// A long list of refused cells shows this many and counts the rest.
constexpr std::size_t kRefusedShown = 20;

// True for the grid or any widget inside it, such as a cell editor; a null widget, as when nothing
// has focus, is never inside it, and grid must not be null.
bool IsInGrid(const CChannelList* grid, const QWidget* widget)
{
    return widget != nullptr && (widget == grid || grid->isAncestorOf(widget));
}

// The open editor hands the focus back as it commits; a command run from the grid leaves the
// keyboard in the grid, for the next key.
class CGridFocusKeeper
{
public:
    // Notes whether the keyboard was inside the grid when the command began, since only then is it
    // brought back.
    explicit CGridFocusKeeper(CChannelList* grid)
        : m_grid(grid), m_had(IsInGrid(grid, QApplication::focusWidget()))
    {}
    // Runs on every exit from the command, early returns included, and moves focus to the grid's
    // body only when it started in the grid and has since left it.
    ~CGridFocusKeeper()
    {
        if (m_had && !IsInGrid(m_grid, QApplication::focusWidget()))
            m_grid->GetBody()->setFocus(Qt::OtherFocusReason);
    }
    CGridFocusKeeper(const CGridFocusKeeper&) = delete;
    CGridFocusKeeper& operator=(const CGridFocusKeeper&) = delete;

private:
    CChannelList* m_grid;
    bool m_had;
};

} // namespace

// Rows without an element keep GridState's default row, and a missing combo is recorded as -1.
GridState CMainDlg::CaptureState() const
{
    GridState state;
    for (int row = 0; row < kChannelCount; ++row) {
        if (const CListChannelElement* element = m_channelList->GetItemAt(row))
            state.rows[static_cast<std::size_t>(row)] = element->GetState();
    }
    for (std::size_t i = 0; i < state.settings.size(); ++i)
        state.settings[i] = m_settingsCombos[i] != nullptr ? m_settingsCombos[i]->GetCurSel() : -1;
    return state;
}

// The hold keeps the grid's own change reports from RecordChange out of the history while a state
// is put back; m_lastState then matches what is shown, so the next edit is compared against it.
void CMainDlg::ApplyState(const GridState& state)
{
    ++m_recordHold;
    for (int row = 0; row < kChannelCount; ++row) {
        if (CListChannelElement* element = m_channelList->GetItemAt(row))
            element->SetState(state.rows[static_cast<std::size_t>(row)]);
    }
    for (std::size_t i = 0; i < state.settings.size(); ++i) {
        if (m_settingsCombos[i] != nullptr)
            m_settingsCombos[i]->SelectItem(state.settings[i]);
    }
    --m_recordHold;
    m_lastState = state;
}

// One step for the whole change: the state is taken before, the hold mutes the change reports made
// during it, and PushStep compares afterwards.
void CMainDlg::RecordStep(const char* text, const std::function<void()>& change)
{
    const GridState before = CaptureState();
    ++m_recordHold;
    change();
    --m_recordHold;
    PushStep(text, before);
}

// For edits reported one at a time: the step's 'before' is the state after the last recorded or
// applied change; nothing is recorded while a hold is open.
void CMainDlg::RecordChange(const char* text)
{
    if (m_recordHold == 0)
        PushStep(text, m_lastState);
}

// Snapshots are taken before the new step is pushed, so the step's command keeps both states and
// later brings either back through ApplyState.
void CMainDlg::PushStep(const char* text, const GridState& before)
{
    // `before` may be m_lastState itself.
    const GridState after = CaptureState();
    // No visible difference pushes no step, so pasting text identical to the rows, or cutting
    // blank rows, leaves the history as it was.
    if (after != before) {
        m_undo.push(new CSnapshotCommand(UiText(text), before, after,
                                         [this](const GridState& state) { ApplyState(state); }));
    }
    // Updated even without a step, so the next comparison starts from what the grid shows now.
    m_lastState = after;
}

void CMainDlg::StepHistory(bool forward)
{
    // Built before BeginCommand, so focus comes back even when the command is refused.
    const CGridFocusKeeper focus(m_channelList);
    if (!BeginCommand())
        return;
    if (forward)
        m_undo.redo();
    else
        m_undo.undo();
}

void CMainDlg::CopyRows()
{
    const CGridFocusKeeper focus(m_channelList);
    // What the grid shows, an edit under way included.
    if (!BeginCommand())
        return;
    const std::vector<int> rows = m_channelList->GetSelectedRows();
    if (!rows.empty())
        QApplication::clipboard()->setText(m_channelList->RowsText(rows));
}

void CMainDlg::CutRows()
{
    const CGridFocusKeeper focus(m_channelList);
    if (!BeginCommand())
        return;
    // CopyRows repeats BeginCommand and its own focus keeper; the selection is then read again and
    // blanked as one undo step.
    CopyRows();
    const std::vector<int> rows = m_channelList->GetSelectedRows();
    RecordStep(Texts::kStepCut, [&] { m_channelList->BlankRows(rows); });
}

void CMainDlg::PasteRows()
{
    const CGridFocusKeeper focus(m_channelList);
    if (!BeginCommand())
        return;
    const QString text = QApplication::clipboard()->text();
    // An empty clipboard records nothing.
    if (text.isEmpty())
        return;
    std::vector<CChannelList::RefusedCell> refused;
    // The step keeps the cells that were accepted even when some were refused.
    RecordStep(Texts::kStepPaste, [&] { refused = m_channelList->PasteText(text); });
    if (refused.empty())
        return;
    QStringList lines{UiText(Texts::kPasteRefused)};
    // With 25 refused cells, 20 lines are listed with 1-based row numbers, then one line counts
    // the other 5.
    for (std::size_t i = 0; i < refused.size() && i < kRefusedShown; ++i) {
        const CChannelList::RefusedCell& cell = refused[i];
        lines << UiText(Texts::kPasteRefusedCell)
                     .arg(cell.row + 1)
                     .arg(m_channelList->GetColumnCaption(cell.column), cell.text);
    }
    if (refused.size() > kRefusedShown)
        lines << UiText(Texts::kPasteRefusedMore).arg(refused.size() - kRefusedShown);
    Message(IUserPrompts::Icon::Warning, lines.join(QLatin1Char('\n')));
}

std::unique_ptr<QMenu> CMainDlg::CreateGridMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    // Each entry is made here; the command is moved into the connection so it outlives this call.
    auto add = [&](const QString& text, bool enabled, const QKeySequence& keys,
                   std::function<void()> run) {
        QAction* action = menu->addAction(text);
        action->setEnabled(enabled);
        // Shown beside the entry; the keys themselves are read by HandleEditKey.
        action->setShortcut(keys);
        // Limits the shortcut to the menu's own widget, so the same key is not taken both here and
        // in HandleEditKey.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    };
    // With no step text the entry is just its name; with one, entry "Undo" and step "Cut" give
    // "Undo: Cut".
    auto named = [](const char* entry, const QString& step) {
        return step.isEmpty() ? UiText(entry) : QStringLiteral("%1: %2").arg(UiText(entry), step);
    };
    add(named(Texts::kMenuUndo, m_undo.undoText()), m_undo.canUndo(), QKeySequence::Undo,
        [this] { Undo(); });
    add(named(Texts::kMenuRedo, m_undo.redoText()), m_undo.canRedo(),
        QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Redo(); });
    // Copy and Cut need a selected row, Paste needs clipboard text.
    const bool rows = !m_channelList->GetSelectedRows().empty();
    add(UiText(Texts::kMenuCopy), rows, QKeySequence::Copy, [this] { CopyRows(); });
    add(UiText(Texts::kMenuCut), rows, QKeySequence::Cut, [this] { CutRows(); });
    add(UiText(Texts::kMenuPaste), !QApplication::clipboard()->text().isEmpty(),
        QKeySequence::Paste, [this] { PasteRows(); });
    AddArrangeEntries(*menu);
    menu->addSeparator();
    // The lambda keeps a pointer to the hook and tests it again when chosen, so a hook emptied
    // while the menu is open runs nothing.
    for (const auto& [text, hook] : {std::pair{Texts::kMenuExportCsv, &m_menuHooks.exportCsv},
                                     std::pair{Texts::kMenuImportCsv, &m_menuHooks.importCsv},
                                     std::pair{Texts::kMenuPrint, &m_menuHooks.print}}) {
        add(UiText(text), static_cast<bool>(*hook), {}, [run = hook] {
            if (*run)
                (*run)();
        });
    }
    menu->addSeparator();
    // Commands that talk to the radio are disabled while an operation is in progress; the backups
    // entry stays enabled.
    const bool idle = m_progress == nullptr;
    add(UiText(Texts::kMenuCompare), idle, {}, [this] { CompareWithRadio(); });
    add(UiText(Texts::kMenuWriteVerify), idle, {}, [this] { WriteAndVerify(); });
    add(UiText(Texts::kMenuBackups), true, {}, [this] { OpenBackup(); });
    add(UiText(Texts::kMenuSaveReport), idle, {}, [this] { SaveReport(); });
    add(UiText(Texts::kMenuCheckConnection), idle, {}, [this] { CheckConnection(); });
    // The plan check, the service checked against, a new plan from a service.
    if (m_checks != nullptr) {
        menu->addSeparator();
        m_checks->AddMenuEntries(*menu, idle);
    }
    menu->addSeparator();
    QMenu* languages = menu->addMenu(QString::fromUtf8(Texts::kMenuLanguage));
    // The current language is shown checked.
    for (const auto& [language, name] : {std::pair{Language::Russian, Texts::kLanguageRussian},
                                         std::pair{Language::English, Texts::kLanguageEnglish}}) {
        QAction* action = languages->addAction(QString::fromUtf8(name));
        action->setCheckable(true);
        action->setChecked(language == CurrentLanguage());
        connect(action, &QAction::triggered, this,
                [this, chosen = language] { ChooseLanguage(chosen); });
    }
    return menu;
}

void CMainDlg::ChooseLanguage(Language language)
{
    StoreWindowLanguage(language);
    // The one the window speaks: nothing changes at the next start (a choice made before is
    // taken back).
    if (language == CurrentLanguage())
        return;
    // Both the message and its title are in the chosen language, not the one the window speaks
    // now.
    m_prompts->Message(this, IUserPrompts::Icon::Information,
                       UiTextIn(language, Texts::kLanguageAtNextStart),
                       UiTextIn(language, Texts::kWindowTitle));
}

void CMainDlg::ShowGridMenu(const QPoint& globalPos)
{
    // No menu while an operation is in progress.
    if (m_progress != nullptr)
        return;
    // The menu and its actions are deleted when exec returns and this pointer goes.
    const std::unique_ptr<QMenu> menu = CreateGridMenu();
    menu->exec(globalPos);
}

bool CMainDlg::HandleEditKey(const QKeyEvent& key)
{
    // Keypad keys count as ordinary ones; every other modifier must match exactly, so Ctrl+Shift+C
    // is not a copy.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const int code = key.key();
    const bool ctrl = modifiers == Qt::ControlModifier;
    // Undo, redo and the toolbar keys work wherever the focus is in the window; the grid's own
    // keys below need the focus inside the grid.
    if (ctrl && code == Qt::Key_Z) {
        Undo();
        return true;
    }
    if ((ctrl && code == Qt::Key_Y) ||
        (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && code == Qt::Key_Z)) {
        Redo();
        return true;
    }
    // Open, save and the about box from the keyboard, as their toolbar buttons run them.
    const char* button = ctrl && code == Qt::Key_O                           ? "tolOpen"
                         : ctrl && code == Qt::Key_S                         ? "tolSave"
                         : modifiers == Qt::NoModifier && code == Qt::Key_F1 ? "tolAbout"
                                                                             : nullptr;
    if (button != nullptr) {
        if (auto* control = FindControl<DuiLib::CButtonUI>(QString::fromLatin1(button)))
            control->Activate();
        // Consumed even when no such button is found.
        return true;
    }
    // Returning false lets the key go on to the focused widget.
    if (!IsInGrid(m_channelList, QApplication::focusWidget()))
        return false;
    if (HandleArrangeKey(key))
        return true;
    if (ctrl && code == Qt::Key_C) {
        CopyRows();
    } else if (ctrl && code == Qt::Key_X) {
        CutRows();
    } else if (ctrl && code == Qt::Key_V) {
        PasteRows();
    } else if ((modifiers == Qt::NoModifier && code == Qt::Key_Menu) ||
               (modifiers == Qt::ShiftModifier && code == Qt::Key_F10)) {
        // Under the open cell, else under the selected row's number.
        const QWidget* editor = m_channelList->GetColumnEditor(m_channelList->GetEditColumn());
        const bool open = editor != nullptr && editor->isVisible();
        // With no selected row GetCurSel is negative, and the menu then opens under row 0.
        const int row =
            open ? m_channelList->GetEditRow() : std::max(m_channelList->GetCurSel(), 0);
        const QRect cell =
            m_channelList->GetCellRect(row, open ? m_channelList->GetEditColumn() : 0);
        // The cell's rectangle is in the body's coordinates, so it is mapped from the body, not
        // the list.
        ShowGridMenu(m_channelList->GetBody()->mapToGlobal(cell.bottomLeft()));
    } else {
        return false;
    }
    return true;
}

bool CMainDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The menu keys reach HandleEditKey as keys; the context menu events some window systems
    // also make of them would open a typing box's own edit menu over the grid's.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Mouse &&
        IsInGrid(m_channelList, qobject_cast<QWidget*>(watched)))
        return true;
    if (event->type() == QEvent::KeyPress) {
        // Delivered to the focus widget first, then to its parents: look at it once.
        auto* target = qobject_cast<QWidget*>(watched);
        const QWidget* focus = QApplication::focusWidget();
        // Handled only at the focus widget itself, or at the window when nothing has focus, and
        // only in this window, so a parent seeing the same key does not run its command a second
        // time.
        if (target != nullptr && target->window() == this &&
            (target == focus || (focus == nullptr && target == this)) &&
            HandleEditKey(*static_cast<QKeyEvent*>(event)))
            return true;
    }
    // Events not handled here go on to the base window's filter.
    return WindowImplBase::eventFilter(watched, event);
}
