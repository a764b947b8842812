#pragma once

#include "file/ServiceFiles.h"
#include "model/PlanCheck.h"

// Qt
#include <QObject>
#include <QPointer>
#include <QTimer>

// std
#include <vector>

class QMenu;
class CCheckPanel;
class CMainDlg;

// The plan check in the window: the service the plan is checked against (chosen in the grid's
// menu, kept for the next start), the findings as marks on the grid's cells and in the check
// panel, both following every change of the grid; a new plan from a service; the question before
// a write of a plan with problems.
class CPlanChecks : public QObject
{
    Q_OBJECT

public:
    explicit CPlanChecks(CMainDlg& window);
    ~CPlanChecks() override;
    CPlanChecks(const CPlanChecks&) = delete;
    CPlanChecks& operator=(const CPlanChecks&) = delete;

    // The services known: built in, then the user's files, read again as the menu opens.
    void LoadServices();
    [[nodiscard]] const KnownServices& GetServices() const { return m_known; }
    // The service checked against; nullptr for none (nothing chosen, or its file is gone).
    [[nodiscard]] const RadioService* GetService() const;
    // Chooses it by name (empty: none), keeps the choice and checks again.
    void ChooseService(const QString& name);

    // The findings of the grid as it stands; a change of the grid checks again once the events
    // of that change have run, Recheck at once.
    [[nodiscard]] const std::vector<PlanFinding>& GetFindings() const { return m_findings; }
    void Recheck();

    // The check panel, made on first use; null before.
    void ShowPanel();
    [[nodiscard]] CCheckPanel* GetPanel() const;
    // A finding's cell opened with the keyboard in it; its fix typed into the cell (one step).
    void GoToFinding(int index);
    void ApplyFix(int index);

    // The grid's channels made the named service's (one undo step); settings stay.
    void NewPlanFromService(const QString& name);

    // Before a write: true to go on. With problems found, the user is asked (unless that was
    // turned off for good).
    [[nodiscard]] bool ConfirmWrite();
    // Whether a write with problems asks first; kept for the next start.
    [[nodiscard]] static bool AskBeforeWrite();
    static void SetAskBeforeWrite(bool ask);

    // The check, the service's choice and the new plan, at the end of the grid's menu.
    void AddMenuEntries(QMenu& menu, bool idle);

private:
    [[nodiscard]] QString ColumnCaption(int column) const;
    void UpdatePanel();

    CMainDlg& m_window;
    KnownServices m_known;
    QString m_serviceName; // as chosen; empty: none
    std::vector<PlanFinding> m_findings;
    // A paste or a file changes many rows: one check after all of them.
    QTimer m_recheck;
    QPointer<CCheckPanel> m_panel; // the window's child
};
