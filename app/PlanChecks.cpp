/*
 * CPlanChecks runs the grid's plan check: it loads the known services, keeps the chosen service's
 * name in QSettings, and turns CheckPlan's findings into cell marks on the grid and into the check
 * panel's list. Each row change restarts a single-shot timer of zero interval, so a burst of
 * changes ends in one Recheck once the event loop gets back to it. The panel, the fixes, the new
 * plan and the write question all call Recheck, and the commands that change or visit the grid
 * first ask the window's BeginCommand and do nothing when it returns false. ConfirmWrite lists the
 * problems found and lets the user decide, unless asking was turned off.
 */
#include "PlanChecks.h"

#include "CheckPanel.h"
#include "CheckTexts.h"
#include "MainDlg.h"
#include "Texts.h"
#include "WindowLanguage.h"
#include "controls/ChannelList.h"

// Qt
#include <QMenu>
#include <QSettings>
#include <QStringList>

namespace {

// Both keys live in QSettings, so the chosen service and the ask setting last from one start to
// the next.
constexpr char kServiceKey[] = "checkService";
constexpr char kAskKey[] = "askBeforeWriteWithProblems";
// A long list of problems before a write shows this many and counts the rest.
constexpr int kProblemsShown = 15;

QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The saved name is read before the services load; a name whose service no longer exists makes
// GetService return null, and the check runs without a service.
CPlanChecks::CPlanChecks(CMainDlg& window)
    : m_window(window), m_serviceName(QSettings().value(QLatin1String(kServiceKey)).toString())
{
    LoadServices();
    // A single-shot timer of zero interval fires once after the pending events, and each start
    // while it waits only restarts it, so many RowContentChanged signals give one Recheck.
    m_recheck.setSingleShot(true);
    m_recheck.setInterval(0);
    connect(&m_recheck, &QTimer::timeout, this, [this] { Recheck(); });
    connect(m_window.GetChannelList(), &CChannelList::RowContentChanged, this,
            [this] { m_recheck.start(); });
    // Checked at once, so the marks are there before the first change of the grid.
    Recheck();
}

CPlanChecks::~CPlanChecks() = default;

void CPlanChecks::LoadServices()
{
    m_known = LoadKnownServices(UserServiceFolder());
}

const RadioService* CPlanChecks::GetService() const
{
    if (m_serviceName.isEmpty())
        return nullptr;
    return FindService(m_known.services, m_serviceName.toStdString());
}

void CPlanChecks::ChooseService(const QString& name)
{
    m_serviceName = name;
    QSettings().setValue(QLatin1String(kServiceKey), name);
    Recheck();
}

void CPlanChecks::Recheck()
{
    // Stopped first, so a recheck already waiting does not run again over the same grid.
    m_recheck.stop();
    m_findings = CheckPlan(m_window.GridImage(), GetService());
    std::vector<CChannelList::CellMark> marks;
    marks.reserve(m_findings.size());
    // Only the Problem severity sets the mark's flag; notes are marked without it.
    for (const PlanFinding& finding : m_findings) {
        marks.push_back({finding.channel, finding.column,
                         finding.severity == FindingSeverity::Problem, Utf8(finding.text)});
    }
    m_window.GetChannelList()->SetCellMarks(marks);
    UpdatePanel();
}

QString CPlanChecks::ColumnCaption(int column) const
{
    // kColNumber stands for the whole channel and takes that text in place of a column's caption.
    return column == kColNumber ? UiText(Texts::kCheckWholeChannel)
                                : m_window.GetChannelList()->GetColumnCaption(column);
}

void CPlanChecks::UpdatePanel()
{
    // Without a panel the cell marks are enough; the panel's text is built when it exists.
    if (m_panel == nullptr)
        return;
    const RadioService* service = GetService();
    const QString summary =
        UiText(Texts::kCheckSummary)
            .arg(service != nullptr ? Utf8(service->name) : UiText(Texts::kCheckNoService))
            .arg(CountFindings(m_findings, FindingSeverity::Problem))
            .arg(CountFindings(m_findings, FindingSeverity::Note));
    QStringList more;
    for (const std::string& problem : m_known.problems)
        more << Utf8(problem);
    m_panel->ShowFindings(m_findings, summary, more.join(QLatin1Char('\n')),
                          [this](int column) { return ColumnCaption(column); });
}

void CPlanChecks::ShowPanel()
{
    // The panel is made once, as the window's child; if the window deletes it, the QPointer turns
    // null and the next call makes a new one.
    if (m_panel == nullptr) {
        m_panel = new CCheckPanel(&m_window);
        connect(m_panel, &CCheckPanel::FindingChosen, this,
                [this](int index) { GoToFinding(index); });
        connect(m_panel, &CCheckPanel::FixChosen, this, [this](int index) { ApplyFix(index); });
    }
    // What the grid shows, an edit under way included.
    if (m_window.BeginCommand())
        Recheck();
    else
        UpdatePanel();
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
}

CCheckPanel* CPlanChecks::GetPanel() const
{
    return m_panel;
}

void CPlanChecks::GoToFinding(int index)
{
    // A stale index, from a panel shown before a recheck shrank the list, is ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= m_findings.size() ||
        !m_window.BeginCommand())
        return;
    const PlanFinding finding = m_findings[static_cast<std::size_t>(index)];
    // A finding about the whole channel is reached at its first cell.
    const int column = finding.column == kColNumber ? kColRxFreq : finding.column;
    // The window comes to the front first, so the keyboard lands in the opened cell.
    m_window.raise();
    m_window.activateWindow();
    m_window.GetChannelList()->OpenCell(finding.channel, column);
}

void CPlanChecks::ApplyFix(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_findings.size() ||
        !m_window.BeginCommand())
        return;
    // A copy, so the step below does not depend on m_findings, which Recheck replaces.
    const PlanFinding finding = m_findings[static_cast<std::size_t>(index)];
    // A whole-channel finding, or one with no fix, has no cell to type into.
    if (!finding.fix || finding.column == kColNumber)
        return;
    // Typed into the cell: the grid's own commit rules, one undo step.
    m_window.RecordStep(Texts::kStepFix, [&] {
        m_window.GetChannelList()->CommitCell(finding.channel, finding.column, Utf8(*finding.fix));
    });
    // Checked at once, so the marks and the panel show the fix without waiting for the timer.
    Recheck();
}

void CPlanChecks::NewPlanFromService(const QString& name)
{
    if (!m_window.BeginCommand())
        return;
    // A name the services no longer hold, for example after its file was removed, does nothing.
    const RadioService* service = FindService(m_known.services, name.toStdString());
    if (service == nullptr)
        return;
    const RadioImage plan = PlanFromService(*service, m_window.GridImage());
    // The channels only: the settings combos keep what they show.
    m_window.RecordStep(Texts::kStepNewPlan, [&] {
        // Every channel row is replaced; a row with no element is skipped.
        for (int row = 0; row < kChannelCount; ++row) {
            if (CListChannelElement* element = m_window.GetChannelList()->GetItemAt(row))
                element->SetChannelRecord(plan.channels[static_cast<std::size_t>(row)]);
        }
    });
    Recheck();
}

bool CPlanChecks::AskBeforeWrite()
{
    // Asks by default, until the user turns it off.
    return QSettings().value(QLatin1String(kAskKey), true).toBool();
}

void CPlanChecks::SetAskBeforeWrite(bool ask)
{
    QSettings().setValue(QLatin1String(kAskKey), ask);
}

bool CPlanChecks::ConfirmWrite()
{
    // While an operation runs the write refuses itself; no question then.
    if (!AskBeforeWrite() || !m_window.BeginCommand())
        return true;
    // Checked again first, so the list matches the grid as it stands.
    Recheck();
    QStringList lines{UiText(Texts::kWriteProblems)};
    int problems = 0;
    for (const PlanFinding& finding : m_findings) {
        if (finding.severity != FindingSeverity::Problem)
            continue;
        // Every problem is counted, but only the first kProblemsShown are listed: with 20
        // problems, 15 lines are listed and a last line counts the other 5. Channels are shown
        // counting from one.
        if (++problems <= kProblemsShown)
            lines << UiText(Texts::kPasteRefusedCell)
                         .arg(finding.channel + 1)
                         .arg(ColumnCaption(finding.column), Utf8(finding.text));
    }
    // Notes alone never hold back a write.
    if (problems == 0)
        return true;
    if (problems > kProblemsShown)
        lines << UiText(Texts::kPasteRefusedMore).arg(problems - kProblemsShown);
    lines << QString() << UiText(Texts::kWriteQuestion);
    const IUserPrompts::WriteAnswer answer = m_window.m_prompts->AskWriteAnyway(
        &m_window, UiText(Texts::kWindowTitle), lines.join(QLatin1Char('\n')));
    // Turning the question off is kept whether or not the user goes on with the write.
    if (answer.neverAsk)
        SetAskBeforeWrite(false);
    return answer.write;
}

void CPlanChecks::AddMenuEntries(QMenu& menu, bool idle)
{
    // A file dropped into the services folder shows up without a restart.
    LoadServices();
    QAction* check = menu.addAction(UiText(Texts::kMenuCheckPlan));
    connect(check, &QAction::triggered, this, [this] { ShowPanel(); });

    QMenu* choose = menu.addMenu(UiText(Texts::kMenuCheckService));
    // Made anew each time the menu opens: the one checked entry is the choice.
    QStringList names{QString()};
    for (const RadioService& service : m_known.services)
        names << Utf8(service.name);
    const RadioService* current = GetService();
    for (const QString& name : names) {
        QAction* action = choose->addAction(name.isEmpty() ? UiText(Texts::kMenuNoService) : name);
        action->setCheckable(true);
        // Without a service found, the empty entry is the checked one, even when a saved name
        // points to a service that is gone.
        action->setChecked(current != nullptr ? Utf8(current->name) == name : name.isEmpty());
        connect(action, &QAction::triggered, this, [this, name] { ChooseService(name); });
    }

    QMenu* plans = menu.addMenu(UiText(Texts::kMenuNewPlan));
    // Only the new plan waits for an idle window; the check and the choice of service stay open.
    plans->setEnabled(idle);
    for (const RadioService& service : m_known.services) {
        const QString name = Utf8(service.name);
        QAction* action = plans->addAction(name);
        connect(action, &QAction::triggered, this, [this, name] { NewPlanFromService(name); });
    }
}

// The write commands ask the check first.
bool CMainDlg::ConfirmWrite()
{
    // With no plan check, writes go ahead without a question.
    return m_checks == nullptr || m_checks->ConfirmWrite();
}
