// The connection check as the window runs it, against simulated radios on pseudo-terminals: the
// grid's menu and the port label open it, it finds the radio's port and lists it first, the
// window goes on meanwhile with the probe held off, the probe and the port list are as before
// afterwards, the text is copied whole and goes into the saved report, and it speaks English.

#include "app/ConnectionCheckDlg.h"
#include "app/ConnectionCheckTexts.h"
#include "app/MainDlg.h"
#include "app/Texts.h"
#include "app/WindowLanguage.h"
#include "link/ConnectionTexts.h"
#include "resources/SkinResources.h"
#include "tests/support/Cyrillic.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/SimRadios.h"
#include "toolkit/ComboUI.h"
#include "toolkit/LabelUI.h"

// Qt
#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// std
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

QString Filled(const char* pattern, const std::string& value)
{
    return QString::fromStdString(Texts::Filled(Tr(pattern), {value}));
}

// With VORLEND_SHOTS set to a folder, leaves a picture of the widget there.
void SaveShot(QWidget& widget, const char* name)
{
    const QByteArray folder = qgetenv("VORLEND_SHOTS");
    if (!folder.isEmpty())
        widget.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name));
}

// Holds the check's line test of every port until the test lets it go, and says what the
// session looked like from inside the check.
struct CHeldTester
{
    std::atomic<bool> release{false};
    std::atomic<int> tested{0};
    std::atomic<bool> portWasOpen{true};
    CRadioSession* session = nullptr;

    CConnectionCheckRun::Tester Tester()
    {
        return [this](const std::string& name) {
            portWasOpen = portWasOpen && session->IsPortOpen();
            ++tested;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return TestLine(name);
        };
    }
};

} // namespace

class ConnectionCheckWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void menuEntryFindsTheRadiosPortAndListsItFirst();
    void windowGoesOnAndTheProbeIsHeldUntilTheCheckEnds();
    void stopAndCloseEndTheCheckAndKeepNoText();
    void portLabelOpensItAndTheReportHoldsItsText();
    void windowClosedDuringACheckEndsItAfterItsPort();
    void checkSpeaksEnglish();

private:
    void CreateWindow();
    void RunMenuEntry(const char* text);
    // The check's window once the check has ended.
    [[nodiscard]] CConnectionCheckDlg* FinishedDialog();
    [[nodiscard]] QPushButton* Button(const char* text) const;
    // Only the radios' ports, as the machine describes them.
    void CheckOnlyTheRadios(CConnectionCheckRun::Tester tester = {});
    [[nodiscard]] QString PortLabel() const;
    [[nodiscard]] QString SavedReport();

    std::unique_ptr<Radios> m_radios;
    CFakePrompts::State m_prompts;
    CMainDlg* m_window = nullptr;
    QTemporaryDir m_dir;
};

void ConnectionCheckWindowTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    vorlend::RegisterBuiltinResources();
}

void ConnectionCheckWindowTest::init()
{
    m_prompts = {};
    // A silent line first in the list, the radio second.
    m_radios = std::make_unique<Radios>(2);
    QVERIFY(m_radios->Started());
    m_radios->Answering(1);
    const std::vector<std::string> paths = m_radios->Paths();
    qputenv("VORLEND_SERIAL_PORTS", QByteArray::fromStdString(paths[0] + ":" + paths[1]));
    CreateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(PortLabel(), Utf8("Текущий порт:") + QString::fromStdString(paths[1]),
                              5000);
}

void ConnectionCheckWindowTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_radios.reset();
}

void ConnectionCheckWindowTest::CreateWindow()
{
    m_window = new CMainDlg(std::make_unique<CFakePrompts>(m_prompts));
    QVERIFY(m_window->Create(UiText(Texts::kWindowTitle)));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void ConnectionCheckWindowTest::RunMenuEntry(const char* text)
{
    const std::unique_ptr<QMenu> menu = m_window->CreateGridMenu();
    for (QAction* action : menu->actions()) {
        if (action->text() == UiText(text)) {
            QVERIFY(action->isEnabled());
            action->trigger();
            return;
        }
    }
    QFAIL(text);
}

CConnectionCheckDlg* ConnectionCheckWindowTest::FinishedDialog()
{
    CConnectionCheckDlg* dialog = m_window->GetConnectionCheckDialog();
    if (dialog == nullptr ||
        !QTest::qWaitFor([&] { return !m_window->GetConnectionCheck().IsRunning(); }, 20000) ||
        !QTest::qWaitFor([&] { return Button(Texts::kCheckWindowAgain)->isEnabled(); }, 5000))
        return nullptr;
    return dialog;
}

QPushButton* ConnectionCheckWindowTest::Button(const char* text) const
{
    for (QPushButton* button : m_window->GetConnectionCheckDialog()->findChildren<QPushButton*>()) {
        if (button->text() == UiText(text))
            return button;
    }
    return nullptr;
}

void ConnectionCheckWindowTest::CheckOnlyTheRadios(CConnectionCheckRun::Tester tester)
{
    const std::vector<std::string> paths = m_radios->Paths();
    m_window->GetConnectionCheck().SetSources(
        [paths] {
            PosixSystemRoots roots;
            roots.discover = [paths] {
                std::vector<SerialPortInfo> ports;
                for (const std::string& path : paths)
                    ports.push_back({path, {}});
                return ports;
            };
            return CreatePosixConnectionSystem(roots);
        },
        std::move(tester));
}

QString ConnectionCheckWindowTest::PortLabel() const
{
    return m_window->FindControl<DuiLib::CLabelUI>(QStringLiteral("LabPort"))->GetText();
}

QString ConnectionCheckWindowTest::SavedReport()
{
    const QString path = m_dir.filePath(QStringLiteral("report.txt"));
    QFile::remove(path);
    m_prompts.saveAnswers << path;
    RunMenuEntry(Texts::kMenuSaveReport);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The machine's own view of its ports, as `vorlend-cli doctor` has it: the radio's port leads
// with its answer; the silent line that discovery lists first comes after it, told to check the
// radio; the last line names the radio's port. Copied, the text is the whole of it.
void ConnectionCheckWindowTest::menuEntryFindsTheRadiosPortAndListsItFirst()
{
    const std::vector<std::string> paths = m_radios->Paths();
    QVERIFY(m_window->GetConnectionCheckDialog() == nullptr);
    RunMenuEntry(Texts::kMenuCheckConnection);
    CConnectionCheckDlg* dialog = FinishedDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), Utf8(Texts::kCheckWindowCaption));
    QCOMPARE(dialog->StatusText(), Utf8(Texts::kCheckWindowFinished));

    const QString text = dialog->FindingsText();
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 4, qPrintable(text));
    QVERIFY2(lines.front().startsWith(Filled(Texts::kCheckPort, paths[1])), qPrintable(text));
    const qsizetype radioAnswered =
        text.indexOf(Utf8(Tr(Texts::kCheckRadioAnswered).data()).section(QLatin1Char(' '), 0, 1));
    const qsizetype silent = text.indexOf(Filled(Texts::kCheckPort, paths[0]) + QLatin1Char('\n'));
    const qsizetype nothing = text.indexOf(Utf8(Texts::kCheckNoAnswer));
    QVERIFY2(radioAnswered > 0 && silent > radioAnswered && nothing > silent, qPrintable(text));
    QCOMPARE(lines.back(), Filled(Texts::kCheckRadioOnPort, paths[1]));
    SaveShot(*dialog, "check.png");

    // The findings are a read-only text a screen reader reads, by its name.
    auto* view = dialog->findChild<QPlainTextEdit*>();
    QVERIFY(view != nullptr && view->isReadOnly());
    QCOMPARE(view->accessibleName(), Utf8(Texts::kCheckWindowFindings));
    QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(view);
    QVERIFY(readable != nullptr && readable->textInterface() != nullptr);
    QCOMPARE(readable->textInterface()->text(0, readable->textInterface()->characterCount()), text);

    QApplication::clipboard()->clear();
    QTest::mouseClick(Button(Texts::kCheckWindowCopy), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), text);
}

// While the check tests a line the window's loop goes on (the check's window says which port it
// tests, the clock and a timer keep going), the session's port is closed and the probe asked
// for meanwhile does not run. Afterwards the probe finds the radio again on its port, and the
// port list is as before.
void ConnectionCheckWindowTest::windowGoesOnAndTheProbeIsHeldUntilTheCheckEnds()
{
    const std::vector<std::string> paths = m_radios->Paths();
    CRadioSession& session = m_window->GetSession();
    const std::vector<std::string> portsBefore = session.PortNames();
    auto* cboCOM = m_window->FindControl<DuiLib::CComboUI>(QStringLiteral("cboCOM"));
    const int selected = cboCOM->GetCurSel();
    CHeldTester held;
    held.session = &session;
    CheckOnlyTheRadios(held.Tester());

    m_window->CheckConnection();
    QTRY_COMPARE_WITH_TIMEOUT(held.tested.load(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_window->GetConnectionCheckDialog()->StatusText(),
        UiText(Texts::kCheckWindowTesting).arg(QString::fromStdString(paths[0])), 2000);
    QVERIFY(!held.portWasOpen);
    QVERIFY(!session.IsPortOpen());
    QTRY_COMPARE_WITH_TIMEOUT(PortLabel(), Utf8("Текущий порт:Отключен"), 2000);
    // The loop runs: a timer fires within its time.
    bool fired = false;
    QTimer::singleShot(20, m_window, [&fired] { fired = true; });
    QTRY_VERIFY_WITH_TIMEOUT(fired, 500);
    // The probe asked for now waits for the check; so does a read.
    const int handshakes = m_radios->Handshakes(1);
    session.StartProbe();
    QTest::qWait(300);
    QVERIFY(session.WaitForProbe(0));
    QCOMPARE(m_radios->Handshakes(1), handshakes);
    QVERIFY(!session.Run(true).has_value());
    // The menu's entry shows the window it opened and starts nothing more.
    m_window->CheckConnection();
    QCOMPARE(held.tested.load(), 1);

    held.release = true;
    QVERIFY(FinishedDialog() != nullptr);
    QCOMPARE(held.tested.load(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(PortLabel(), Utf8("Текущий порт:") + QString::fromStdString(paths[1]),
                              5000);
    QVERIFY(session.IsPortOpen());
    QVERIFY(m_radios->Handshakes(1) > handshakes);
    QVERIFY(session.PortNames() == portsBefore);
    QCOMPARE(cboCOM->GetCurSel(), selected);
}

// "Остановить" ends the check after the port it tests and says so; closing the window does the
// same. Neither leaves a text for the report; shown again the window checks anew.
void ConnectionCheckWindowTest::stopAndCloseEndTheCheckAndKeepNoText()
{
    CHeldTester held;
    held.session = &m_window->GetSession();
    CheckOnlyTheRadios(held.Tester());
    m_window->CheckConnection();
    CConnectionCheckDlg* dialog = m_window->GetConnectionCheckDialog();
    QTRY_COMPARE_WITH_TIMEOUT(held.tested.load(), 1, 5000);
    QVERIFY(!Button(Texts::kCheckWindowAgain)->isEnabled());
    QTest::mouseClick(Button(Texts::kCheckWindowStop), Qt::LeftButton);
    held.release = true;
    QVERIFY(FinishedDialog() != nullptr);
    QCOMPARE(held.tested.load(), 1);
    QCOMPARE(dialog->StatusText(), Utf8(Texts::kCheckWindowStopped));
    // The first port only: the radio's was never tested.
    QVERIFY2(dialog->FindingsText().startsWith(Filled(Texts::kCheckPort, m_radios->Paths()[0])) &&
                 !dialog->FindingsText().contains(Filled(Texts::kCheckPort, m_radios->Paths()[1])),
             qPrintable(dialog->FindingsText()));

    held.release = false;
    held.tested = 0;
    QTest::mouseClick(Button(Texts::kCheckWindowAgain), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(held.tested.load(), 1, 5000);
    QTest::mouseClick(Button(Texts::kCheckWindowClose), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    held.release = true;
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetConnectionCheck().IsRunning(), 5000);
    QCOMPARE(held.tested.load(), 1);
    QVERIFY(m_window->GetConnectionCheck().LastReport().empty());
    QVERIFY(SavedReport().endsWith(QStringLiteral("\nConnection check: none\n")));

    CheckOnlyTheRadios();
    m_window->CheckConnection();
    QCOMPARE(m_window->GetConnectionCheckDialog(), dialog);
    QVERIFY(FinishedDialog() != nullptr);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->StatusText(), Utf8(Texts::kCheckWindowFinished));
}

// A click on the port label opens the check; the saved report ends with its text.
void ConnectionCheckWindowTest::portLabelOpensItAndTheReportHoldsItsText()
{
    CheckOnlyTheRadios();
    auto* label = m_window->FindControl<DuiLib::CLabelUI>(QStringLiteral("LabPort"));
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    CConnectionCheckDlg* dialog = FinishedDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    const QString text = dialog->FindingsText();
    QVERIFY(text.endsWith(Filled(Texts::kCheckRadioOnPort, m_radios->Paths()[1]) + "\n"));

    const QString report = SavedReport();
    const qsizetype at = report.indexOf(QStringLiteral("\nConnection check, "));
    QVERIFY2(at > 0, qPrintable(report));
    QVERIFY2(report.endsWith(QLatin1Char('\n') + text), qPrintable(report));
    // The rest of the report is still there before it.
    QVERIFY(report.lastIndexOf(QStringLiteral("Last radio searches\n")) < at);
}

// The window closed while a line test is under way: the check stops after that port, the window
// goes once the test returns (no wait on a call to the window that will not come), and no port
// is tested after it.
void ConnectionCheckWindowTest::windowClosedDuringACheckEndsItAfterItsPort()
{
    CHeldTester held;
    held.session = &m_window->GetSession();
    CheckOnlyTheRadios(held.Tester());
    m_window->CheckConnection();
    QTRY_COMPARE_WITH_TIMEOUT(held.tested.load(), 1, 5000);
    std::thread releaser([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        held.release = true;
    });
    delete m_window;
    m_window = nullptr;
    releaser.join();
    QCOMPARE(held.tested.load(), 1);
}

// In English the check's window, its buttons, its findings and the menu entry have no Russian.
void ConnectionCheckWindowTest::checkSpeaksEnglish()
{
    delete m_window;
    ApplyWindowLanguage(Language::English);
    CreateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!PortLabel().contains(QStringLiteral("Disconnected")), 5000);
    CheckOnlyTheRadios();
    RunMenuEntry(Texts::kMenuCheckConnection);
    CConnectionCheckDlg* dialog = FinishedDialog();
    // The link's texts in Russian again for what follows (the window's catalogue stays).
    SetLanguage(Language::Russian);
    QVERIFY(dialog != nullptr);
    QStringList texts{dialog->windowTitle(), dialog->StatusText(), dialog->FindingsText()};
    for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
        texts << widget->accessibleName();
        if (const auto* button = qobject_cast<const QPushButton*>(widget))
            texts << button->text();
    }
    QVERIFY(texts.contains(QStringLiteral("Copy all")));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Connection check"));
    for (const QString& text : texts)
        QVERIFY2(!HasCyrillic(text), qPrintable(text));
    SaveShot(*dialog, "check-en.png");
}

QTEST_MAIN(ConnectionCheckWindowTest)
#include "ConnectionCheckWindowTest.moc"
