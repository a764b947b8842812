// The plan check in the window as a user meets it: marks and the check panel following the grid,
// a finding taking the keyboard to its cell, the question before a write of a plan with problems
// (over the simulated radio), a new plan from a service and the service kept for the next start.

#include "app/PlanChecks.h"
#include "app/CheckPanel.h"
#include "app/CheckTexts.h"
#include "app/MainDlg.h"
#include "app/Texts.h"
#include "app/UserPrompts.h"
#include "controls/ChannelList.h"
#include "file/KtFile.h"
#include "model/DecimalSeparator.h"
#include "model/PlanCheck.h"
#include "resources/SkinResources.h"
#include "tests/support/FakePrompts.h"
#include "toolkit/ComboUI.h"
#include "toolkit/UIBase.h"
#include "tools/simradio/SimRadio.h"

// Qt
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// std
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The Texts constants are UTF-8 byte strings, so each one is turned into a QString before it is
// compared with what Qt widgets show.
QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// WCAG's contrast ratio of two colours.
double Contrast(const QColor& a, const QColor& b)
{
    // Each sRGB channel is made linear and then weighted, so white comes to 1.0 and black to 0.0,
    // and their contrast is (1.0 + 0.05) / (0.0 + 0.05) = 21.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            // Below 0.04045 the curve is a straight line, and above it a power curve: 0.5 gives
            // (0.555 / 1.055)^2.4, about 0.214.
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double x = luminance(a);
    const double y = luminance(b);
    // Taking the larger luminance over the smaller makes the argument order irrelevant, so the
    // ratio always lies between 1 and 21.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// With VORLEND_SHOTS set, the picture is left there for a person to look at.
void SaveShot(const QPixmap& picture, const char* name)
{
    // An unset or empty variable leaves no file behind, so normal runs write nothing.
    const QByteArray folder = qgetenv("VORLEND_SHOTS");
    if (!folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name));
}

// A service of the user's own, dropped into the data folder.
constexpr char kUserService[] = "name: MINE\ncountry: Nowhere\nregulation: test rule\n"
                                "raster: 25 kHz\nsimplex: yes\npower: low\nwidth: narrow\n"
                                "channel: 1 433.075\n";

} // namespace

// Each private slot is a QtTest case. init and cleanup run around every case, so each case gets a
// fresh window, radio and settings folder.
class PlanChecksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void marksAndListFollowAnEdit();
    void choosingAFindingOpensItsCellAndItsFixIsOneStep();
    // The _data slot only builds the table, and QtTest then runs the slot of the same name once
    // per row.
    void writeAsksOnlyWithProblems_data();
    void writeAsksOnlyWithProblems();
    void writeBoxWritesByDefault_data();
    void writeBoxWritesByDefault();
    void newPlanFromPmr446IsOneUndoStep();
    void serviceChoiceIsKeptForTheNextStart();
    void markColoursStandOutOnLightAndDark();

private:
    void CreateWindow();
    // Every channel row of the grid plus the window's settings, gathered in the shape a write
    // would send to the radio.
    [[nodiscard]] RadioImage Image() const;
    [[nodiscard]] CChannelList* Grid() const { return m_window->GetChannelList(); }
    [[nodiscard]] CPlanChecks* Checks() const { return m_window->GetPlanChecks(); }
    // Channel `row` made to receive as channel 1 does: a problem in its receive frequency.
    void RepeatFirstReceive(int row);
    // The grid menu's action `text`, looked for in its submenus too.
    [[nodiscard]] static QAction* FindAction(QMenu& menu, const QString& text);

    // The simulated radio, whose slave path is the only serial port the window is offered.
    std::unique_ptr<CSimRadio> m_radio;
    // Cases queue prompt answers here and read back the questions asked, after the window has been
    // made with a fake built from this state.
    CFakePrompts::State m_prompts;
    // The window is owned by hand: cleanup deletes it, and the service case deletes and remakes
    // it.
    CMainDlg* m_window = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir; // settings, services and backups of one case
};

void PlanChecksTest::initTestCase()
{
    // Registered once for the whole run, before any window is made.
    vorlend::RegisterBuiltinResources();
    // Set once, before any window exists, so every case sees the same decimal separator.
    ApplyDecimalSeparator(',');
}

void PlanChecksTest::init()
{
    // A new folder for each case, so a service choice or write setting from one case cannot reach
    // the next.
    m_dir = std::make_unique<QTemporaryDir>();
    // This must happen before CreateWindow, because the window reads its settings as it is made
    // and a later start reads back what was saved here.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir->path());
    // User services are looked for under this data folder; serviceChoiceIsKeptForTheNextStart
    // writes into data/vorlend/services beneath it.
    qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("data")).toUtf8());
    // The answers queued and questions recorded by the previous case are dropped.
    m_prompts = {};
    m_radio = std::make_unique<CSimRadio>();
    // If the radio cannot start, QVERIFY2 returns from init with the radio's error text, and no
    // window is made.
    QVERIFY2(m_radio->Start(), m_radio->Error().c_str());
    // Set before the window exists so that it offers the simulated port.
    qputenv("VORLEND_SERIAL_PORTS", QByteArray::fromStdString(m_radio->SlavePath()));
    CreateWindow();
}

void PlanChecksTest::cleanup()
{
    // The window goes before the radio is stopped.
    delete m_window;
    m_window = nullptr;
    m_radio.reset();
}

void PlanChecksTest::CreateWindow()
{
    // The fake prompts are built from m_prompts, so answers a case queues later are still the ones
    // the window gets.
    m_window = new CMainDlg(std::make_unique<CFakePrompts>(m_prompts));
    QVERIFY(m_window->Create(Utf8(Texts::kWindowTitle)));
    m_window->show();
    // The window must be exposed before grabs and key clicks can reach it.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(Checks() != nullptr);
}

RadioImage PlanChecksTest::Image() const
{
    RadioImage image;
    // Rows 0 to kChannelCount - 1 map one to one onto image.channels.
    for (int row = 0; row < kChannelCount; ++row)
        image.channels[static_cast<std::size_t>(row)] = Grid()->GetItemAt(row)->GetChannelRecord();
    m_window->CollectSettings(image.settings.bytes.data());
    return image;
}

void PlanChecksTest::RepeatFirstReceive(int row)
{
    // Each cell as its editor commits it: an undo step of its own.
    const CListChannelElement* first = Grid()->GetItemAt(0);
    // The frequency and the code are committed separately, which makes two undo steps;
    // marksAndListFollowAnEdit therefore undoes twice.
    for (const int column : {kColRxFreq, kColRxCode}) {
        Grid()->OpenCell(row, column);
        auto* editor = dynamic_cast<DuiLib::ICellEditor*>(Grid()->GetColumnEditor(column));
        QVERIFY(editor != nullptr);
        editor->SetCellText(first->GetText(column));
        Grid()->CommitOpenEditor();
    }
    QCOMPARE(Grid()->GetItemAt(row)->GetText(kColRxFreq), first->GetText(kColRxFreq));
}

QAction* PlanChecksTest::FindAction(QMenu& menu, const QString& text)
{
    // The search is depth first: each action is checked, then its submenu is searched before the
    // next action. The first match wins, a submenu's own entry can match too, and nullptr means no
    // match anywhere.
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindAction(*sub, text))
                return found;
        }
    }
    return nullptr;
}

void PlanChecksTest::marksAndListFollowAnEdit()
{
    // The panel is shown first so that its list exists and follows the grid.
    Checks()->ShowPanel();
    QTreeWidget* list = Checks()->GetPanel()->GetList();
    QVERIFY(Grid()->GetCellMark(4, kColRxFreq) == nullptr);
    // The starting count is taken because the default plan may already have findings listed.
    const int listedBefore = list->topLevelItemCount();

    RepeatFirstReceive(4);
    // The expected text comes straight from CheckPlan, with no service, which is the state of a
    // fresh start.
    std::vector<PlanFinding> expected = CheckPlan(Image(), nullptr);
    const auto found = std::find_if(expected.begin(), expected.end(), [](const PlanFinding& f) {
        return f.channel == 4 && f.rule == FindingRule::SameReceive;
    });
    QVERIFY(found != expected.end());
    const QString text = QString::fromStdString(found->text);
    // Marks follow an edit later, so QTRY polls until the mark appears or the default timeout
    // passes.
    QTRY_VERIFY(Grid()->GetCellMark(4, kColRxFreq) != nullptr);
    QCOMPARE(Grid()->GetCellMark(4, kColRxFreq)->text, text);
    QVERIFY(Grid()->GetCellMark(4, kColRxFreq)->problem);
    // The tooltip and what a screen reader reads of the cell.
    auto* view = qobject_cast<QAbstractItemView*>(Grid()->GetBody()->parentWidget());
    QVERIFY(view != nullptr);
    const QModelIndex cell = view->model()->index(4, kColRxFreq);
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), text);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    QVERIFY(table != nullptr && table->tableInterface() != nullptr);
    QCOMPARE(table->tableInterface()->cellAt(4, kColRxFreq)->text(QAccessible::Description), text);
    // The mark is painted in the cell's top right corner.
    const QImage body = Grid()->GetBody()->grab().toImage();
    const QRect rect = Grid()->GetCellRect(4, kColRxFreq);
    // A pixel three from the right and one from the top falls inside the mark, while the opposite
    // corner must show something else.
    QCOMPARE(body.pixelColor(rect.right() - 3, rect.top() + 1), CChannelList::MarkColor(true));
    QVERIFY(body.pixelColor(rect.left() + 1, rect.bottom() - 1) != CChannelList::MarkColor(true));
    // The panel lists it: channel, column, severity, text, the program's own rule.
    QCOMPARE(list->topLevelItemCount(), listedBefore + 1);
    const auto items = list->findItems(text, Qt::MatchExactly, 3);
    QCOMPARE(items.size(), 1);
    // The panel numbers channels from 1, so grid row 4 is listed as 5.
    QCOMPARE(items[0]->text(0), QStringLiteral("5"));
    QCOMPARE(items[0]->text(1), Grid()->GetColumnCaption(kColRxFreq));
    QCOMPARE(items[0]->text(2), Utf8(Texts::kCheckProblem));
    QCOMPARE(items[0]->text(4), Utf8(Texts::kCheckOwnRule));
    SaveShot(m_window->grab(), "marks.png");
    if (!qEnvironmentVariableIsEmpty("VORLEND_SHOTS")) {
        // The short wait before the panel shot happens only when shots are wanted.
        QTest::qWait(50);
        SaveShot(Checks()->GetPanel()->grab(), "panel.png");
    }

    // Undone, the mark and the row go.
    m_window->Undo();
    m_window->Undo();
    QTRY_VERIFY(Grid()->GetCellMark(4, kColRxFreq) == nullptr);
    // With the mark gone, the cell has no tooltip at all.
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QString());
    QCOMPARE(list->topLevelItemCount(), listedBefore);
}

void PlanChecksTest::choosingAFindingOpensItsCellAndItsFixIsOneStep()
{
    // The default plan is high power; PMR446 allows low only.
    Checks()->ChooseService(QStringLiteral("PMR446"));
    Checks()->ShowPanel();
    const std::vector<PlanFinding>& findings = Checks()->GetFindings();
    const auto found = std::find_if(findings.begin(), findings.end(), [](const PlanFinding& f) {
        return f.channel == 6 && f.column == kColPower;
    });
    QVERIFY(found != findings.end());
    QVERIFY(found->fix.has_value());
    const std::string fixText = *found->fix;
    // A finding's place in GetFindings is used as its row in the panel's list.
    const int index = static_cast<int>(found - findings.begin());
    QTreeWidget* list = Checks()->GetPanel()->GetList();
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(index));
    // Enter on a listed finding moves the keyboard into the editor of its cell, which the next
    // lines check.
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), Grid()->GetColumnEditor(kColPower));
    QCOMPARE(Grid()->GetEditRow(), 6);
    QCOMPARE(Grid()->GetEditColumn(), int(kColPower));

    // Its fix, typed into the cell through the grid's commit: one undo step, the finding gone.
    const int steps = m_window->GetUndoStack().count();
    QPushButton* fix = Checks()->GetPanel()->GetFixButton();
    // The finding is chosen again because the focus moved to the cell editor.
    list->setCurrentItem(list->topLevelItem(index));
    QVERIFY(fix->isEnabled());
    QTest::mouseClick(fix, Qt::LeftButton);
    QCOMPARE(Grid()->GetItemAt(6)->GetText(kColPower), QString::fromStdString(fixText));
    QCOMPARE(m_window->GetUndoStack().count(), steps + 1);
    QVERIFY(Grid()->GetCellMark(6, kColPower) == nullptr);
    // Row 7 keeps its mark: the fix changes only the one cell of its finding.
    QVERIFY(Grid()->GetCellMark(7, kColPower) != nullptr);
}

void PlanChecksTest::writeAsksOnlyWithProblems_data()
{
    QTest::addColumn<bool>("problems");
    QTest::addColumn<bool>("verify"); // "Записать и проверить" rather than F12
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("written");

    // An empty answer queues nothing; in the write row, that leaves the fake to give its default
    // answer, which writes.
    QTest::newRow("no problems: no box") << false << false << "" << true;
    QTest::newRow("problems: the default writes") << true << false << "write" << true;
    QTest::newRow("problems: going back does not write") << true << false << "back" << false;
    QTest::newRow("write and verify: going back") << true << true << "back" << false;
    QTest::newRow("problems: never ask again") << true << false << "never" << true;
}

void PlanChecksTest::writeAsksOnlyWithProblems()
{
    QFETCH(bool, problems);
    QFETCH(bool, verify);
    QFETCH(QString, answer);
    QFETCH(bool, written);

    auto* cboCOM = m_window->FindControl<DuiLib::CComboUI>(QStringLiteral("cboCOM"));
    // The port list is filled asynchronously, so this waits up to 2 s for a port to be selected.
    QTRY_VERIFY_WITH_TIMEOUT(cboCOM->GetCurSel() >= 0, 2000);
    if (problems)
        RepeatFirstReceive(3);
    const RadioImage grid = Image();
    QCOMPARE(CountFindings(CheckPlan(grid, nullptr), FindingSeverity::Problem) > 0, problems);
    const RadioImage radioBefore = m_radio->Image();
    // The radio must start out different from the grid, or a write could not be seen.
    QVERIFY(radioBefore.channels != grid.channels);
    if (answer == QLatin1String("back"))
        m_prompts.writeAnswers.push_back({false, false});
    else if (answer == QLatin1String("never"))
        m_prompts.writeAnswers.push_back({true, true});

    if (verify) {
        const std::unique_ptr<QMenu> menu = m_window->CreateGridMenu();
        QAction* entry = FindAction(*menu, Utf8(Texts::kMenuWriteVerify));
        QVERIFY(entry != nullptr);
        entry->trigger();
    } else {
        QTest::keyClick(m_window, Qt::Key_F12);
    }
    QCOMPARE(m_prompts.writeQuestions.size(), problems ? 1 : 0);
    if (problems) {
        QVERIFY(m_prompts.writeQuestions[0].startsWith(Utf8(Texts::kWriteProblems)));
        QVERIFY(m_prompts.writeQuestions[0].contains(QStringLiteral("канал 4")));
    }
    // The radio's channels match the grid exactly when the row expects a write.
    QCOMPARE(m_radio->Image().channels == grid.channels, written);
    if (!written)
        QVERIFY(m_radio->Image() == radioBefore);

    // Turned off, it stays off: the next write asks nothing, and so does the next start's.
    QCOMPARE(CPlanChecks::AskBeforeWrite(), answer != QLatin1String("never"));
    if (answer == QLatin1String("never")) {
        // The radio is put back so that the second write can be seen to happen.
        m_radio->SetImage(radioBefore);
        QTest::keyClick(m_window, Qt::Key_F12);
        // Still one question: the second write was not asked about.
        QCOMPARE(m_prompts.writeQuestions.size(), 1);
        QCOMPARE(m_radio->Image().channels, grid.channels);
    }
}

// The program's own box, answered by keys: Enter takes the default, Escape goes back, and the
// check box is ticked with the space bar once it has the focus.
void PlanChecksTest::writeBoxWritesByDefault_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("write");

    QTest::newRow("Enter writes") << false << int(Qt::Key_Return) << true;
    QTest::newRow("Escape goes back") << false << int(Qt::Key_Escape) << false;
    QTest::newRow("never ask, then Enter") << true << int(Qt::Key_Return) << true;
}

void PlanChecksTest::writeBoxWritesByDefault()
{
    QFETCH(bool, tick);
    QFETCH(int, key);
    QFETCH(bool, write);

    QStringList seen;
    // A zero timer fires inside the modal box's own event loop, so the lambda finds the box open.
    // Without a box it returns, seen stays short, and the check after the call fails.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        // seen[0] is the question and seen[1] the default button's text; the check box text is
        // added third, and only when ticking.
        seen << box->text() << box->defaultButton()->text();
        if (tick) {
            box->checkBox()->setFocus();
            QTest::keyClick(box->checkBox(), Qt::Key_Space);
            seen << box->checkBox()->text();
        }
        // The key closes the box, which ends the AskWriteAnyway call.
        QTest::keyClick(box, static_cast<Qt::Key>(key));
    });
    // The real prompts, not the fake, so the program's own box is the one answered.
    CQtUserPrompts prompts;
    const IUserPrompts::WriteAnswer answer =
        prompts.AskWriteAnyway(m_window, Utf8(Texts::kWindowTitle), QStringLiteral("канал 4"));
    QVERIFY(seen.size() >= 2);
    QVERIFY(seen[0].contains(QStringLiteral("канал")));
    QCOMPARE(seen[1], Utf8(Texts::kWriteAnyway));
    QCOMPARE(answer.write, write);
    QCOMPARE(answer.neverAsk, tick);
}

void PlanChecksTest::newPlanFromPmr446IsOneUndoStep()
{
    // Bytes 15..23 in use, every field different.
    const QString path = m_dir->filePath(QStringLiteral("plan.kt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file holds the simulated radio's default image, encoded as a data file.
    const KtFileBytes bytes = EncodeKtFile(CSimRadioCore::DefaultImage());
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    file.close();
    // The fake answers the open dialog with this path.
    m_prompts.openAnswers << path;
    m_window->OpenDataFile();
    const RadioImage before = Image();
    QCOMPARE(before.channels, CSimRadioCore::DefaultImage().channels);
    const int steps = m_window->GetUndoStack().count();

    const std::unique_ptr<QMenu> menu = m_window->CreateGridMenu();
    QAction* plans = FindAction(*menu, Utf8(Texts::kMenuNewPlan));
    QVERIFY(plans != nullptr && plans->menu() != nullptr);
    // PMR446 sits in the new-plan submenu, which is why that submenu is searched rather than the
    // whole menu.
    QAction* entry = FindAction(*plans->menu(), QStringLiteral("PMR446"));
    QVERIFY(entry != nullptr);
    entry->trigger();
    const RadioService* pmr = FindService(BuiltinServices(), "PMR446");
    QVERIFY(pmr != nullptr);
    // The whole image is compared, settings included, against PlanFromService applied to the plan
    // that was loaded.
    QVERIFY(Image() == PlanFromService(*pmr, before));
    // The entire new plan is a single undo step, so one Undo restores everything.
    QCOMPARE(m_window->GetUndoStack().count(), steps + 1);
    Checks()->ChooseService(QStringLiteral("PMR446"));
    // Checked against the service it came from, the new plan has no problems.
    QCOMPARE(CountFindings(Checks()->GetFindings(), FindingSeverity::Problem), 0);

    m_window->Undo();
    QVERIFY(Image() == before);
}

void PlanChecksTest::serviceChoiceIsKeptForTheNextStart()
{
    // A fresh start has no service chosen.
    QVERIFY(Checks()->GetService() == nullptr);
    const QString folder = m_dir->filePath(QStringLiteral("data/vorlend/services"));
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/mine.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kUserService);
    file.close();

    // The menu reads the folder as it opens; the choice is one checked entry.
    {
        const std::unique_ptr<QMenu> menu = m_window->CreateGridMenu();
        QAction* mine = FindAction(*menu, QStringLiteral("MINE"));
        QVERIFY(mine != nullptr);
        // The entry sits in the check-service submenu, not in the new-plan one.
        QCOMPARE(qobject_cast<QMenu*>(mine->parent())->title(), Utf8(Texts::kMenuCheckService));
        // "No service" is the checked entry until another is chosen.
        QVERIFY(FindAction(*menu, Utf8(Texts::kMenuNoService))->isChecked());
        mine->trigger();
    }
    QVERIFY(Checks()->GetService() != nullptr);
    QCOMPARE(Checks()->GetService()->regulation, std::string("test rule"));

    // The window is deleted and made again over the same settings folder, as a next start would
    // be.
    delete m_window;
    m_window = nullptr;
    CreateWindow();
    QVERIFY(Checks()->GetService() != nullptr);
    QCOMPARE(Checks()->GetService()->name, std::string("MINE"));
    const std::unique_ptr<QMenu> menu = m_window->CreateGridMenu();
    QVERIFY(FindAction(*menu, QStringLiteral("MINE"))->isChecked());
    QVERIFY(!FindAction(*menu, Utf8(Texts::kMenuNoService))->isChecked());
}

void PlanChecksTest::markColoursStandOutOnLightAndDark()
{
    const CChannelList::ItemStyle& style = Grid()->GetItemStyle();
    // White, the selected and hot row backgrounds from the grid's style, and a dark grey.
    const QColor backgrounds[] = {QColor(Qt::white), style.selectedBkColor, style.hotBkColor,
                                  QColor(0x1E, 0x1E, 0x1E)};
    for (const bool problem : {true, false}) {
        for (const QColor& background : backgrounds) {
            // Both mark colours are checked against all four backgrounds, eight checks in all, and
            // a failure names the background.
            QVERIFY2(Contrast(CChannelList::MarkColor(problem), background) >= 3.0,
                     qPrintable(background.name()));
        }
    }
}

// Supplies main, with the application object the widgets need.
QTEST_MAIN(PlanChecksTest)
#include "PlanChecksTest.moc"
