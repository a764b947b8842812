/*
 * Builds and runs the main window's own surface. The constructor ties control names from the skin
 * to commands through notify entries. InitWindow then looks up the skin's controls, fills the
 * grid's rows and defaults, and takes the undo baseline before any edit can be recorded. It also
 * wires the grid's signals, starts the port list, the connection check and the clock timer, and
 * makes the plan checks last. Keys, window activation and the clock's timer message arrive through
 * the base class's overrides, and the settings combos pass to and from a settings frame through
 * SelectionsFromSettings and StoreSelections.
 */
#include "MainDlg.h"

#include "LocalTime.h"
#include "PlanChecks.h"
#include "Texts.h"
#include "WindowLanguage.h"
#include "controls/ChannelList.h"
#include "controls/ComboEditUI.h"
#include "controls/FreqEditUI.h"
#include "link/PortWatcher.h"
#include "model/CellText.h"
#include "model/SettingsMapping.h"
#include "model/ShownTexts.h"
#include "model/ToneCode.h"
#include "resources/AboutDlg.h"
#include "resources/SkinResources.h"
#include "toolkit/Accessibility.h"
#include "toolkit/ButtonUI.h"
#include "toolkit/ComboUI.h"
#include "toolkit/LabelUI.h"

// Qt
#include <QApplication>
#include <QIcon>

// std
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

using DuiLib::CButtonUI;
using DuiLib::CComboUI;
using DuiLib::CLabelUI;
using DuiLib::TNotifyUI;

namespace {

constexpr int kFrequencyMaxChars = 9;

// Border and title colours for when the window is active and when it is not, chosen in
// OnNcActivate.
const QColor kActiveBorder = QColor::fromRgba(0xFF1883D7);
const QColor kInactiveBorder = QColor::fromRgba(0xFFAAAAAA);
const QColor kActiveTitle = QColor::fromRgba(0xFF1E1E1E);
const QColor kInactiveTitle = QColor::fromRgba(0xFF96A0AB);

} // namespace

// A null prompts object falls back to Qt's dialogs; the grid is made here and only placed later,
// when the layout asks CreateControl for it.
CMainDlg::CMainDlg(std::unique_ptr<IUserPrompts> prompts)
    : m_prompts(prompts ? std::move(prompts) : std::make_unique<CQtUserPrompts>()), m_uiCalls(this),
      m_channelList(new CChannelList(this))
{
    setWindowTitle(UiText(Texts::kWindowTitle));

    // Each clickable control name is paired with the member command it runs; the toolbar's read
    // and write entries run the same commands as the two buttons.
    const std::pair<const char*, void (CMainDlg::*)()> clicks[] = {
        {"btnRead", &CMainDlg::StartRead},    {"btnWrite", &CMainDlg::StartWrite},
        {"tolOpen", &CMainDlg::OpenDataFile}, {"tolSave", &CMainDlg::SaveDataFile},
        {"tolRead", &CMainDlg::StartRead},    {"tolWrite", &CMainDlg::StartWrite},
        {"tolAbout", &CMainDlg::ShowAbout}};
    for (const auto& [name, command] : clicks) {
        // The member pointer is copied into each lambda, so every entry calls its own command
        // rather than the loop's last one.
        AddNotifyEntry(QStringLiteral("click"), QString::fromLatin1(name),
                       [this, run = command](TNotifyUI&) { (this->*run)(); });
    }
    // The port combo reports the chosen entry's index in wParam.
    AddNotifyEntry(QStringLiteral("itemselect"), QStringLiteral("cboCOM"),
                   [this](TNotifyUI& msg) { OnPortSelected(static_cast<int>(msg.wParam)); });
    // Each choice in a settings combo is an undo step.
    for (const SettingsField& texts : SettingsTexts()) {
        // Every settings combo gets the same handler, so any choice in any of them becomes an undo
        // step called kStepSettings.
        AddNotifyEntry(QStringLiteral("itemselect"), QString::fromLatin1(texts.comboName),
                       [this](TNotifyUI&) { RecordChange(Texts::kStepSettings); });
    }
}

CMainDlg::~CMainDlg()
{
    ShutDown();
}

// Only the "ChannelList" class is made here; null leaves every other class to the layout.
QWidget* CMainDlg::CreateControl(const QString& className, QWidget* /*parent*/)
{
    // The layout takes it to its place.
    return className == QLatin1String("ChannelList") ? m_channelList : nullptr;
}

void CMainDlg::InitWindow()
{
    setWindowIcon(vorlend::WindowIcon());

    // FindControl gives null when the skin lacks the control, so each later use of these pointers
    // checks for null first.
    m_cboCOM = FindControl<CComboUI>(QStringLiteral("cboCOM"));
    // Port paths differ at their ends (/dev/ttyUSB1, /dev/ttyUSB10): a long one loses its start.
    if (m_cboCOM != nullptr)
        m_cboCOM->SetTextElideMode(Qt::ElideLeft);
    const auto& fields = SettingsFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        m_settingsCombos[i] = FindControl<CComboUI>(QString::fromLatin1(fields[i].comboName));
    m_title = FindControl<CLabelUI>(QStringLiteral("title"));
    m_labPort = FindControl<CLabelUI>(QStringLiteral("LabPort"));
    m_labTime = FindControl<CLabelUI>(QStringLiteral("LabTime"));

    NameControls();

    // A layout without the grid is not this program's.
    if (m_channelList->parentWidget() == this) {
        // Queued, so the quit is carried out by the event loop after InitWindow has returned.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    // An empty name shows the port as disconnected.
    SetPortLabel(QString());

    // The rows must exist before FillDefaultTexts runs, because it fills only as many rows as the
    // grid holds.
    for (int i = 0; i < kChannelCount; ++i)
        m_channelList->Add(std::make_unique<CListChannelElement>());
    InstallColumnEditors();
    FillDefaultTexts();
    // The defaults are where undo stops.
    m_lastState = CaptureState();
    connect(m_channelList, &CChannelList::EditCommitted, this,
            [this] { RecordChange(Texts::kStepEdit); });
    SetGridMenuHooks(
        {[this] { ExportCsvFile(); }, [this] { ImportCsvFile(); }, [this] { PrintCard(); }});
    connect(m_channelList, &CChannelList::ContextMenuRequested, this,
            [this](const QPoint& globalPos) { ShowGridMenu(globalPos); });
    connect(m_channelList, &CChannelList::RowsDropped, this,
            [this](int target) { MoveRowsBefore(target); });
    FillPortList();
    InstallConnectionCheck();
    // The clock label is refreshed every 1000 ms through HandleCustomMessage, which matches
    // TIMER_CLOCK.
    SetTimer(TIMER_CLOCK, 1000);
    // Made last, once the rows, editors and undo baseline are in place.
    m_checks = std::make_unique<CPlanChecks>(*this);
}

void CMainDlg::NameControls()
{
    // Each combo is named by the label in its row of the settings column.
    std::vector<CComboUI*> combos{m_cboCOM};
    // The port combo comes first, then the settings combos in field order.
    combos.insert(combos.end(), std::begin(m_settingsCombos), std::end(m_settingsCombos));
    for (CComboUI* combo : combos) {
        // A combo the skin lacks, or one with no parent, is skipped.
        QWidget* row = combo != nullptr ? combo->parentWidget() : nullptr;
        if (row == nullptr)
            continue;
        // The first label directly inside the combo's row names it.
        const auto labels = row->findChildren<CLabelUI*>(Qt::FindDirectChildrenOnly);
        if (!labels.isEmpty())
            DuiLib::SetAccessibleLabel(combo, labels.front());
    }
    for (const auto& [name, text] :
         {std::pair{"minbtn", Texts::kMinimize}, std::pair{"maxbtn", Texts::kMaximize},
          std::pair{"restorebtn", Texts::kRestore}}) {
        if (auto* button = FindControl<CButtonUI>(QString::fromLatin1(name)))
            button->setAccessibleName(UiText(text));
    }
    // The port's state and the clock sit in the window's status bar.
    if (m_labPort != nullptr && m_labPort->parentWidget() != nullptr)
        DuiLib::SetAccessibleRole(m_labPort->parentWidget(), QAccessible::StatusBar);
}

void CMainDlg::InstallColumnEditors()
{
    // Both frequency columns get their own frequency editor, limited to kFrequencyMaxChars
    // characters.
    for (int column : {kColRxFreq, kColTxFreq}) {
        auto* editor = new CFreqEditUI;
        editor->SetMaxChar(kFrequencyMaxChars);
        m_channelList->SetColumnEditor(column, editor);
    }
    // The tone columns offer every text of the tone table, in the table's order.
    for (int column : {kColRxCode, kColTxCode}) {
        auto* editor = new CComboEditUI;
        for (const std::string& text : ToneTextTable())
            editor->AddItem(QString::fromStdString(text));
        m_channelList->SetColumnEditor(column, editor);
    }
    // The three choice columns are consecutive from kColPower, so i = 2 puts kChoiceTexts[2] in
    // column kColPower + 2.
    for (int i = 0; i < 3; ++i) {
        auto* editor = new CComboUI;
        for (const char* text : kChoiceTexts[i])
            editor->AddItem(UiText(text));
        m_channelList->SetColumnEditor(kColPower + i, editor);
    }
}

void CMainDlg::FillDefaultTexts()
{
    const auto rows = DefaultChannelTexts();
    // Data columns 1 to 7 take entries 0 to 6 of the row's defaults; column 0 is left as it is.
    const int count = std::min<int>(m_channelList->GetCount(), kChannelCount);
    for (int row = 0; row < count; ++row) {
        CListChannelElement* element = m_channelList->GetItemAt(row);
        for (int column = 1; column <= 7; ++column)
            element->SetCellText(column, QString::fromStdString(rows[row][column - 1]));
    }
}

void CMainDlg::SetPortLabel(const QString& portName)
{
    if (m_labPort == nullptr)
        return;
    // The label reads "<current port>:<state>", where an empty name shows the Disconnected text
    // looked up in the "Port" context.
    const QString state = portName.isEmpty() ? UiText(Texts::kDisconnected, "Port") : portName;
    m_labPort->SetText(QStringLiteral("%1:%2").arg(UiText(Texts::kCurrentPort), state));
}

bool CMainDlg::OnKeyDown(int key)
{
    // Tab and Shift+Tab are always consumed, so the default focus chain never runs.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        MoveKeyboardStop(key == Qt::Key_Tab ? 1 : -1);
        return true;
    }
    // F11 clicks the read button and F12 the write button; the key counts as handled even when the
    // skin lacks that button, and every other key returns false.
    const char* button = key == Qt::Key_F11 ? "btnRead" : key == Qt::Key_F12 ? "btnWrite" : nullptr;
    if (button == nullptr)
        return false;
    if (auto* control = FindControl<CButtonUI>(QString::fromLatin1(button)))
        control->Activate();
    return true;
}

void CMainDlg::MoveKeyboardStop(int step)
{
    // In the layout's order; hidden and disabled controls are passed over.
    std::vector<const char*> names{"cboCOM"};
    for (const SettingsField& texts : SettingsTexts())
        names.push_back(texts.comboName);
    names.insert(names.end(), {"btnRead", "btnWrite"});
    // The grid is always the first stop, even when hidden or disabled; the controls after it join
    // only while visible and enabled.
    std::vector<QWidget*> stops{m_channelList};
    for (const char* name : names) {
        QWidget* control = FindControl(QString::fromLatin1(name));
        if (control != nullptr && control->isVisible() && control->isEnabled())
            stops.push_back(control);
    }
    const QWidget* focus = QApplication::focusWidget();
    // Focus inside a stop, such as an open cell editor in the grid, counts as being on that stop.
    const auto current = std::find_if(stops.begin(), stops.end(), [focus](const QWidget* stop) {
        return stop == focus || stop->isAncestorOf(focus);
    });
    const int count = static_cast<int>(stops.size());
    // With no stop focused, Tab goes to the first stop and Shift+Tab to the last. Otherwise the
    // index wraps around, so with 10 stops Shift+Tab from stop 0 gives (0 - 1 + 10) % 10 = 9.
    int next = step > 0 ? 0 : count - 1;
    if (current != stops.end())
        next = (static_cast<int>(current - stops.begin()) + step + count) % count;
    // The grid takes the keyboard through FocusCell rather than plain setFocus.
    if (stops[static_cast<std::size_t>(next)] == m_channelList)
        m_channelList->FocusCell();
    else
        stops[static_cast<std::size_t>(next)]->setFocus(Qt::TabFocusReason);
}

void CMainDlg::OnNcActivate(bool active)
{
    if (auto* root = GetRoot())
        root->SetBorderColor(active ? kActiveBorder : kInactiveBorder);
    if (m_title != nullptr)
        m_title->SetTextColor(active ? kActiveTitle : kInactiveTitle);
}

qintptr CMainDlg::HandleCustomMessage(unsigned msg, quintptr wParam, qintptr /*lParam*/,
                                      bool& handled)
{
    // Only the clock timer is claimed; any other message stays unhandled, and the return value is
    // always 0.
    handled = msg == DuiLib::UIMSG_TIMER && wParam == TIMER_CLOCK;
    if (handled && m_labTime != nullptr)
        m_labTime->SetText(FormatLocalTime("%c"));
    return 0;
}

void CMainDlg::ShowSettings(const std::uint8_t* frame)
{
    // The frame's bytes become one selection index per combo; combos the skin lacks are skipped.
    const SettingsSelections selections = SelectionsFromSettings(frame);
    for (std::size_t i = 0; i < selections.size(); ++i) {
        if (m_settingsCombos[i] != nullptr)
            m_settingsCombos[i]->SelectItem(selections[i]);
    }
}

void CMainDlg::CollectSettings(std::uint8_t* frame)
{
    // A combo the skin lacks reports -1 in its place.
    SettingsSelections selections{};
    for (std::size_t i = 0; i < selections.size(); ++i)
        selections[i] = m_settingsCombos[i] != nullptr ? m_settingsCombos[i]->GetCurSel() : -1;
    StoreSelections(selections, frame);
}

void CMainDlg::ShowAbout()
{
    vorlend::CAboutDlg about(this);
    about.DoModal();
}

bool CMainDlg::BeginCommand()
{
    // While an operation's progress dialog exists, every command is refused.
    if (m_progress != nullptr)
        return false;
    m_channelList->CommitOpenEditor();
    return true;
}

void CMainDlg::Message(IUserPrompts::Icon icon, const QString& text, const QString& caption)
{
    // An empty caption falls back to the window's title.
    m_prompts->Message(this, icon, text, caption.isEmpty() ? UiText(Texts::kWindowTitle) : caption);
}

void CMainDlg::Differences(const QString& summary, const QString& oursTitle,
                           const std::vector<ImageDifference>& differences)
{
    // The caption is always kCompareCaption, whatever compared the images.
    m_prompts->Differences(this, UiText(Texts::kCompareCaption), summary, oursTitle, differences);
}
