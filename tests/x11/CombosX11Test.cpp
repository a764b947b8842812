// Every kind of combo of the window with a real mouse: a plain click leaves the list open, a
// click on an item chooses it; press-drag-release, Escape, a click elsewhere, the wheel and the
// keys keep their meaning. The mark of the focused control, as the screen shows it. And the
// program itself, driven only through the X server: a setting chosen with two plain clicks and
// saved from the toolbar ends up in the ".kt" file.

#include "app/MainDlg.h"
#include "app/Texts.h"
#include "controls/ChannelList.h"
#include "controls/ListChannelElement.h"
#include "model/CellText.h"
#include "resources/SkinResources.h"
#include "tests/support/FakePrompts.h"
#include "tests/x11/XHarness.h"
#include "toolkit/ComboUI.h"

// Qt
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// std
#include <memory>

namespace {

const QString kAccent = QStringLiteral("#1883d7"); // the skin's accent: the frame, the focus marks
constexpr qint64 kKtSize = 420;
constexpr int kPf1Offset = 390 + 17; // the settings record follows the identification, 16 channels

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// The class of the focused widget, or "none".
QString FocusClass()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? QString::fromLatin1(focus->metaObject()->className())
                            : QStringLiteral("none");
}

} // namespace

class CombosX11Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void settingsCombo();
    void portCombo();
    void gridTwoChoiceEditors();
    void codeCellArrowStrip();
    void focusMarks();
    void settingChosenByClicksIsSavedByTheProgram();

private:
    [[nodiscard]] QRect Control(const char* name) const;
    [[nodiscard]] QString Text(const char* name) const;
    [[nodiscard]] QRect Cell(int row, int column) const;
    [[nodiscard]] QString CellText(int row, int column) const;
    // A plain click; true when the list opened and is still open after the button's release.
    [[nodiscard]] static bool OpenByClick(QPoint point);
    // A click on row `row` of the open list; true once the list has closed.
    [[nodiscard]] static bool Choose(int row);

    CFakePrompts::State m_prompts;
    CMainDlg* m_window = nullptr;
    QTemporaryDir m_ports;
    QStringList m_portPaths;
};

void CombosX11Test::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             "these tests need an X server (ctest runs them on one of xharness.py)");
    QVERIFY2(Xdo({QStringLiteral("version")}), "xdotool is missing (tools/install-deps.sh)");
    vorlend::RegisterBuiltinResources();
    // Plain files the window lists as ports: names that differ only at the end.
    QVERIFY(m_ports.isValid());
    for (const char* name : {"ttyUSB1", "ttyUSB10"}) {
        QFile port(m_ports.filePath(QString::fromLatin1(name)));
        QVERIFY(port.open(QIODevice::WriteOnly));
        m_portPaths << port.fileName();
    }
    qputenv("VORLEND_SERIAL_PORTS", m_portPaths.join(QLatin1Char(':')).toUtf8());
}

void CombosX11Test::init()
{
    // A first click where the case before clicked last must not make a double click with it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    m_prompts = {};
    m_window = new CMainDlg(std::make_unique<CFakePrompts>(m_prompts));
    QVERIFY(m_window->Create(Utf8(Texts::kWindowTitle)));
    m_window->CenterWindow(); // where the program shows its own
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void CombosX11Test::cleanup()
{
    if (m_window != nullptr)
        LeaveShot(QString::fromLatin1(QTest::currentTestFunction()));
    delete m_window;
    m_window = nullptr;
}

QRect CombosX11Test::Control(const char* name) const
{
    const QWidget* control = m_window->FindControl<QWidget>(QString::fromLatin1(name));
    return control != nullptr && control->isVisible() ? ScreenRect(control) : QRect();
}

QString CombosX11Test::Text(const char* name) const
{
    return m_window->FindControl<DuiLib::CComboUI>(QString::fromLatin1(name))->GetText();
}

QRect CombosX11Test::Cell(int row, int column) const
{
    const CChannelList* grid = m_window->GetChannelList();
    return ScreenRect(grid->GetBody(), grid->GetCellRect(row, column));
}

QString CombosX11Test::CellText(int row, int column) const
{
    return m_window->GetChannelList()->GetItemAt(row)->GetText(column);
}

bool CombosX11Test::OpenByClick(QPoint point)
{
    if (!XClick(point) || !QTest::qWaitFor([] { return OpenPopup() != nullptr; }, 5000))
        return false;
    // Hovering the list is what a user does next; the list is still there afterwards.
    const QRect popup = ScreenRect(OpenPopup());
    if (!XMove({popup.center().x(), popup.y() + 2}))
        return false;
    QTest::qWait(100); // the release and the motion arrive
    return OpenPopup() != nullptr;
}

bool CombosX11Test::Choose(int row)
{
    const QRect item = PopupItem(row);
    return !item.isEmpty() && XClick(item.center()) &&
           QTest::qWaitFor([] { return OpenPopup() == nullptr; }, 5000);
}

void CombosX11Test::settingsCombo()
{
    const QRect combo = Control("cboPF1");
    QCOMPARE(Text("cboPF1"), Utf8("Монитор"));
    QVERIFY(OpenByClick(combo.center()));
    QVERIFY(Choose(2));
    QTRY_COMPARE_WITH_TIMEOUT(Text("cboPF1"), Utf8("Мощность H/L"), 5000);

    // Escape and a click elsewhere close the list without choosing.
    QVERIFY(OpenByClick(combo.center()));
    QVERIFY(XKeys({QStringLiteral("Up")}));
    QVERIFY(XKeys({QStringLiteral("Escape")}));
    QTRY_VERIFY_WITH_TIMEOUT(OpenPopup() == nullptr, 5000);
    QVERIFY(OpenByClick(combo.center()));
    QVERIFY(XClick(Control("title").center()));
    QTRY_VERIFY_WITH_TIMEOUT(OpenPopup() == nullptr, 5000);
    QCOMPARE(Text("cboPF1"), Utf8("Мощность H/L"));

    // Press, drag onto an item, release: chosen, list closed.
    const QRect other = Control("cboPF2");
    QVERIFY(XPress(other.center()));
    QTRY_VERIFY_WITH_TIMEOUT(OpenPopup() != nullptr, 5000);
    const QRect item = PopupItem(1);
    QVERIFY(XMove(item.center() + QPoint(0, 1)));
    QVERIFY(XRelease(item.center()));
    QTRY_VERIFY_WITH_TIMEOUT(OpenPopup() == nullptr, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(Text("cboPF2"), Utf8("Монитор"), 5000);

    // The wheel over the closed combo and the arrow keys on the focused one.
    QVERIFY(XWheel(other.center(), 1));
    QTRY_COMPARE_WITH_TIMEOUT(Text("cboPF2"), Utf8("Мощность H/L"), 5000);
    QVERIFY(XKeys({QStringLiteral("Up"), QStringLiteral("Up")}));
    QTRY_COMPARE_WITH_TIMEOUT(Text("cboPF2"), Utf8("Нет"), 5000);
}

void CombosX11Test::portCombo()
{
    QVERIFY(OpenByClick(Control("cboCOM").center()));
    const QString wanted = m_portPaths[Text("cboCOM") != m_portPaths[1] ? 1 : 0];
    int row = 0;
    while (row < 50 && PopupItemText(row) != wanted)
        ++row;
    QVERIFY2(row < 50, qPrintable(wanted + " is not in the list"));
    QVERIFY(Choose(row));
    QTRY_COMPARE_WITH_TIMEOUT(Text("cboCOM"), wanted, 5000);
}

void CombosX11Test::gridTwoChoiceEditors()
{
    const struct
    {
        int column, row;
        const char* text;
    } choices[] = {{kColPower, 1, "Низкая"}, {kColWidth, 1, "Узкая (N)"}, {kColScan, 0, "Нет"}};
    for (const auto& choice : choices) {
        const QRect cell = Cell(2, choice.column);
        // The first click places the editor over the cell; the second, a separate click (not
        // the second half of a double click), opens its list.
        QVERIFY(XClick(cell.center()));
        QTRY_VERIFY_WITH_TIMEOUT(FocusClass().contains(QLatin1String("CComboUI")), 5000);
        QVERIFY(OpenByClick(cell.center() + QPoint(20, 0)));
        QVERIFY(Choose(choice.row));
        // Leaving the cell commits the choice.
        QVERIFY(XClick(Cell(5, kColNumber).center()));
        QTRY_COMPARE_WITH_TIMEOUT(CellText(2, choice.column), Utf8(choice.text), 5000);
    }
}

void CombosX11Test::codeCellArrowStrip()
{
    const QRect cell = Cell(3, kColRxCode);
    QVERIFY(XClick(cell.center()));
    QTRY_VERIFY_WITH_TIMEOUT(FocusClass().contains(QLatin1String("CComboEditUI")), 5000);
    // The arrow strip: the right 22 pixels of the editor, which overhangs the cell by 2.
    QVERIFY(OpenByClick({cell.x() + cell.width() - 8, cell.y() + cell.height() / 2}));
    const QString code = PopupItemText(3);
    QVERIFY(Choose(3));
    QVERIFY(XClick(Cell(5, kColNumber).center()));
    QTRY_COMPARE_WITH_TIMEOUT(CellText(3, kColRxCode), code, 5000);
}

// The focused combo, grid editor or button wears a ring of the accent just inside its edge; the
// others do not.
void CombosX11Test::focusMarks()
{
    auto marked = [](const QRect& r) {
        return ScreenPixel({r.x() + 1, r.y() + r.height() / 2}) == kAccent;
    };
    const QPoint away = Control("title").center();
    const QRect tot = Control("cboTOT");
    const QRect sq = Control("cboSQLev");
    QVERIFY(OpenByClick(tot.center()));
    QVERIFY(XKeys({QStringLiteral("Escape")}));
    QVERIFY(XMove(away)); // no hot face under the pointer
    QTRY_VERIFY_WITH_TIMEOUT(marked(tot), 5000);
    QVERIFY(!marked(sq));

    const QRect cell = Cell(4, kColRxFreq);
    QVERIFY(XClick(cell.center()));
    QVERIFY(XMove(away));
    QTRY_VERIFY_WITH_TIMEOUT(FocusClass().contains(QLatin1String("CFreqEdit")), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(marked(cell), 5000);
    QVERIFY(!marked(tot));

    // A button pressed and left before the release: focused, nothing done.
    const QRect button = Control("btnWrite");
    QVERIFY(XPress(button.center()));
    QVERIFY(XRelease(away));
    QTRY_VERIFY_WITH_TIMEOUT(marked(button), 5000);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(m_prompts.messages.empty());
}

// The places of things come from this identical window, which then makes way for the program.
void CombosX11Test::settingChosenByClicksIsSavedByTheProgram()
{
    const QRect combo = Control("cboPF1");
    const QRect save = Control("tolSave");
    QVERIFY(XClick(combo.center()));
    QTRY_VERIFY_WITH_TIMEOUT(!PopupItem(2).isEmpty(), 5000);
    QCOMPARE(PopupItemText(2), Utf8("Мощность H/L"));
    const QRect item = PopupItem(2);
    QVERIFY(XKeys({QStringLiteral("Escape")}));
    QTRY_VERIFY_WITH_TIMEOUT(OpenPopup() == nullptr, 5000);
    delete m_window;
    m_window = nullptr;

    // No ports; the session's own home and temporary folder (xharness.py) keep its
    // single-instance lock apart from any other copy of the program.
    QTemporaryDir folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORLEND_SERIAL_PORTS"), QString());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(qEnvironmentVariable("VORLEND_PROGRAM"), {});
    QVERIFY2(program.waitForStarted(), "VORLEND_PROGRAM names no program");
    QStringList windows;
    QVERIFY2(QTest::qWaitFor([&] { return !(windows = XWindows(program.processId())).isEmpty(); },
                             10000),
             "the window did not appear");
    QVERIFY(Xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.front()}));
    QVERIFY(XClick(combo.center()));
    QVERIFY(XClick(item.center()));
    QVERIFY(XClick(save.center()));
    // Qt's own save dialog takes a typed path; Return saves.
    const QString path = folder.filePath(QStringLiteral("chosen.kt"));
    QTRY_VERIFY_WITH_TIMEOUT(XWindows(program.processId()).size() >= 2, 5000);
    QVERIFY(XKeys({QStringLiteral("ctrl+a")}));
    QVERIFY(XType(path));
    QVERIFY(XKeys({QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() == kKtSize, 10000);
    QCOMPARE(program.state(), QProcess::Running);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    QCOMPARE(data.left(6), QByteArray("KTZ517"));
    QCOMPARE(int(data[kPf1Offset]), 2);
    program.terminate();
    program.waitForFinished(10000);
}

QTEST_MAIN(CombosX11Test)
#include "CombosX11Test.moc"
