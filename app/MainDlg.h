#pragma once

#include "ConnectionCheckRun.h"
#include "RadioOperations.h"
#include "SnapshotCommand.h"
#include "UserPrompts.h"
#include "file/DataFile.h"
#include "model/Language.h"
#include "toolkit/UiThreadCall.h"
#include "toolkit/WindowImplBase.h"

// Qt
#include <QUndoStack>

// std
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QKeyEvent;
class QMenu;

class CChannelList;
class CConnectionCheckDlg;
class CPlanChecks;
class IPortWatcher;

namespace DuiLib {
class CComboUI;
class CLabelUI;
} // namespace DuiLib
namespace vorlend {
class CProgressDlg;
} // namespace vorlend

inline constexpr unsigned TIMER_CLOCK = 3026;

// The one main window: built from the skin, it wires the controls, shows the radio session's
// reads and writes (the session owns the port, the engine, the port list and the probe; the
// operations and their safety net are CRadioOperations'), opens and saves data files.
class CMainDlg : public DuiLib::WindowImplBase,
                 private IRadioSessionView,
                 private IRadioOperationsView
{
    Q_OBJECT

public:
    // Prompts: message boxes and file dialogs (Qt's when null).
    explicit CMainDlg(std::unique_ptr<IUserPrompts> prompts = nullptr);
    ~CMainDlg() override;

    // The window's commands, as the toolbar, the buttons and F11/F12 run them.
    void StartRead();
    void StartWrite()
    {
        if (ConfirmWrite())
            m_radio.Run(false);
    }
    void OpenDataFile() { OpenFile(DataFileKind::Kt); }
    void SaveDataFile() { SaveFile(DataFileKind::Kt); }
    // The grid's menu: the channel plan to and from a spreadsheet's CSV, and on paper.
    void ExportCsvFile() { SaveFile(DataFileKind::Csv); }
    void ImportCsvFile() { OpenFile(DataFileKind::Csv); }
    void PrintCard();
    void ShowAbout();
    // The safety net of the grid's menu: the radio read and compared with the grid and the
    // settings without changing them; the write of F12 followed by that comparison; the
    // automatic backups' folder in the open dialog.
    void CompareWithRadio() { m_radio.CompareWithRadio(); }
    void WriteAndVerify()
    {
        if (ConfirmWrite())
            m_radio.WriteAndVerify();
    }
    void OpenBackup();
    // A serial port came or went (the platform's port watcher reports it).
    void PortDeviceChanged(bool arrival, const std::string& name);

    // Undo and redo of the grid and the settings combos (Ctrl+Z; Ctrl+Y, Ctrl+Shift+Z). An edit
    // still open is committed first, so it is the step undone, never one put back later.
    void Undo() { StepHistory(false); }
    void Redo() { StepHistory(true); }
    // The grid's selected rows to and from the clipboard as tab-separated text (Ctrl+C, Ctrl+X,
    // Ctrl+V). A paste is one undo step; the cells it cannot take are listed in a box.
    void CopyRows();
    void CutRows();
    void PasteRows();
    [[nodiscard]] QUndoStack& GetUndoStack() { return m_undo; }

    // Arranging the grid's rows and editing many at once (MainDlgArrange.cpp), each one undo
    // step: the selected rows one place up (-1) or down (+1), or in front of row `target` (16:
    // after the last); the plan, or the selected rows among their places, by receive frequency
    // (empty channels last); the selected rows emptied as a cut empties them; the open cell's
    // value given to every selected row of its column (Ctrl+Enter); frequencies first + i x step.
    void MoveRows(int step);
    void MoveRowsBefore(int target);
    void SortRows();
    void ClearRows();
    void FillSelectedRows();
    void FillSeries();
    // The grid and the settings compared with a ".kt" or ".csv" file chosen in the backups'
    // folder; each difference listed can be taken over into the window.
    void CompareWithFile();
    void CompareWithFileAt(const QString& path);

private:
    // The arranging entries of the grid's menu, and their keys (Alt+Up, Alt+Down, Ctrl+Enter).
    void AddArrangeEntries(QMenu& menu);
    bool HandleArrangeKey(const QKeyEvent& key);
    // Puts the rows' states into `order` and picks `picked` (a ChannelArrange result).
    void ApplyRowOrder(const std::vector<int>& order, const std::vector<int>& picked);
    // Lists the cells a command could not give their value (kPasteRefusedCell lines).
    void TellRefused(const char* heading, const std::vector<std::pair<int, QString>>& cells,
                     int column);
    // One difference with a file taken over: its bytes from `file` into the grid or the settings.
    void TakeOver(const RadioImage& file, const ImageDifference& difference);

public:
    // Entries of the grid's menu that other parts of the program provide; one left unset is
    // shown disabled.
    struct GridMenuHooks
    {
        std::function<void()> exportCsv;
        std::function<void()> importCsv;
        std::function<void()> print;
    };
    void SetGridMenuHooks(GridMenuHooks hooks) { m_menuHooks = std::move(hooks); }
    // The grid's menu as things stand: undo, redo, copy, cut, paste, then the hooks' entries.
    [[nodiscard]] std::unique_ptr<QMenu> CreateGridMenu();
    // Opens it at a screen point (a right click on a row, the Menu key, Shift+F10).
    void ShowGridMenu(const QPoint& globalPos);

    // Settings combos from/into a settings frame (offsets from the frame's first byte).
    void ShowSettings(const std::uint8_t* frame);
    void CollectSettings(std::uint8_t* frame);

    [[nodiscard]] CChannelList* GetChannelList() const { return m_channelList; }
    [[nodiscard]] CRadioSession& GetSession() { return m_session; }
    // The progress dialog while an operation runs, else null.
    [[nodiscard]] vorlend::CProgressDlg* GetProgressDialog() const { return m_progress; }

    // The plan check: the service, the findings, the check panel (PlanChecks.h).
    [[nodiscard]] CPlanChecks* GetPlanChecks() const { return m_checks.get(); }

    // Stops the probe, the device monitor and the port's reader before the window goes.
    void ShutDown();

protected:
    // The skin: "Skin.xml" in the built-in zip resource 135.
    QString GetWindowClassName() const override { return QStringLiteral("CMainDlg"); }
    QString GetSkinFolder() const override { return {}; }
    QString GetSkinFile() const override { return QStringLiteral("Skin.xml"); }
    DuiLib::UILIB_RESOURCETYPE GetResourceType() const override
    {
        return DuiLib::UILIB_ZIPRESOURCE;
    }
    QString GetResourceID() const override { return QStringLiteral("135"); }
    QWidget* CreateControl(const QString& className, QWidget* parent) override;
    void InitWindow() override;
    void OnFinalMessage() override { ShutDown(); }
    bool OnKeyDown(int key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The platform's port watcher sees the window's messages (Windows' device broadcasts).
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void OnNcActivate(bool active) override;
    qintptr HandleCustomMessage(unsigned msg, quintptr wParam, qintptr lParam,
                                bool& handled) override;

private:
    // The plan check reads the grid and makes its changes as undo steps, as the window's own
    // commands do.
    friend class CPlanChecks;
    // Before a write: false when the user goes back from the plan's problems.
    [[nodiscard]] bool ConfirmWrite();

    // IRadioSessionView: the rows and combos, the progress dialog, the probe's news. The
    // reader and probe threads' calls are run on this thread.
    ChannelRecord RowRecord(int row) override;
    void ChannelReceived(int row, const ChannelRecord& record) override;
    void SettingsReceived(const std::uint8_t* frame) override;
    void ProvideSettings(std::uint8_t* frame) override;
    int RunProgress(const ProgressRun& run) override;
    void StepProgress() override;
    void EndProgress(int result) override;
    void ShutDownCalls() override;
    void RadioFound() override;
    void PortRefused(const std::string& name, PortOpenError error) override;
    void PortSelected(int index) override;
    void PortsChanged() override;
    void PortClosed() override;
    // IRadioOperationsView.
    std::optional<RadioImage> StartingImage() override;
    void Message(IUserPrompts::Icon icon, const QString& text,
                 const QString& caption = {}) override;
    void Differences(const QString& summary, const QString& oursTitle,
                     const std::vector<ImageDifference>& differences) override;

    // Every command starts here: false while an operation runs; else an edit under way is
    // committed, so that it is a step of its own and the command finds the grid as shown.
    [[nodiscard]] bool BeginCommand();
    // A file of `kind` as the user chooses it, opened (one undo step) or saved with the grid.
    void OpenFile(DataFileKind kind);
    void OpenDataFileAt(const QString& path, DataFileKind kind);
    void SaveFile(DataFileKind kind);
    // "Сохранить отчёт..." (CRadioOperations::ReportText).
    void SaveReport();
    // The grid menu's language choice: kept for the next start, from which another language than
    // the window's applies, as the user is told in the language chosen.
    void ChooseLanguage(Language language);
    void SetPortLabel(const QString& portName);
    // Tab (+1) and Shift+Tab (-1): the keyboard goes round the grid, the combos and the two
    // buttons.
    void MoveKeyboardStop(int step);
    // Names and roles for screen readers where the layout shows them only by place: the combos'
    // labels, the caption buttons, the status bar.
    void NameControls();
    void FillDefaultTexts();
    void InstallColumnEditors();
    void FillPortList();
    // Makes the combo's entries those of the port list mirror, keeping the selection's entry.
    void SyncPortCombo();
    void OnPortSelected(int index);

    // The undo keys anywhere in the window, the clipboard and menu keys in the grid.
    bool HandleEditKey(const QKeyEvent& key);
    // The rows' records and the settings chosen in the combos, as a file or the radio gets
    // them; and the same shown in the grid and the combos.
    [[nodiscard]] RadioImage GridImage();
    void ShowImage(const RadioImage& image);
    [[nodiscard]] GridState CaptureState() const;
    void ApplyState(const GridState& state);
    // Makes a change of many cells one undo step called `text`.
    void RecordStep(const char* text, const std::function<void()>& change);
    // A change that has just been made (a commit, a settings choice) as one step.
    void RecordChange(const char* text);
    void PushStep(const char* text, const GridState& before);
    // Undo (false) or redo (true), the open edit committed first.
    void StepHistory(bool forward);

    std::unique_ptr<IUserPrompts> m_prompts;
    // Before the session, whose threads call through it until the session has shut down.
    CUiThreadCall m_uiCalls;
    CRadioSession m_session{*this};
    CRadioOperations m_radio{*this, m_session};
    // Serial adapters plugged in and out; started with the port list.
    std::unique_ptr<IPortWatcher> m_portWatcher;

    // Made with the window, placed by the layout; the other controls are the layout's own.
    CChannelList* const m_channelList;
    DuiLib::CComboUI* m_cboCOM = nullptr;
    DuiLib::CComboUI* m_settingsCombos[7] = {};
    DuiLib::CLabelUI* m_title = nullptr;
    DuiLib::CLabelUI* m_labPort = nullptr;
    DuiLib::CLabelUI* m_labTime = nullptr;

    QUndoStack m_undo;
    // The state after the last step, the "before" of the next single change.
    GridState m_lastState;
    // > 0 while a step of many changes runs or a step is put back: single changes are not
    // steps of their own then.
    int m_recordHold = 0;
    GridMenuHooks m_menuHooks;
    // Made with the grid's rows.
    std::unique_ptr<CPlanChecks> m_checks;

    // The progress dialog of the operation under way; lives on RunProgress's stack.
    vorlend::CProgressDlg* m_progress = nullptr;
    // Set while the window itself moves the port combo's selection to follow the probe, whose
    // choice needs no new probe.
    bool m_selectingFromProbe = false;

    // The connection check (MainDlgCheck.cpp): "Проверка подключения..." in the grid's menu and
    // a click on the port label open its window, made once and kept; the last check's text goes
    // into the report.
public:
    void CheckConnection();
    [[nodiscard]] CConnectionCheckRun& GetConnectionCheck() { return m_connectionCheck; }
    // Null until the check has been opened once.
    [[nodiscard]] CConnectionCheckDlg* GetConnectionCheckDialog() const { return m_checkDlg; }

private:
    void InstallConnectionCheck();
    // After the session, which it holds the line of while it runs; joins its thread first.
    CConnectionCheckRun m_connectionCheck{m_session};
    CConnectionCheckDlg* m_checkDlg = nullptr;
};
