// Keys and clicks as a person makes them: real X input (XHarness.h) into the program's window on
// an Xvfb server, with the simulated radio on a pseudo-terminal (or two plain files as ports,
// for the port list). What only a real window system shows: every kind of combo with a real mouse
// (a plain click leaves the list open, a click on an item chooses it; press-drag-release, Escape,
// a click elsewhere, the wheel and the keys keep their meaning) and the mark of the focused
// control as the screen shows it; where the keyboard focus is when F11 or F12 arrives inside a
// typing window or a combo, typing into a focused cell, the Tab order and the grid's menu; the
// card's print dialog, Enter printing and Escape not. And the program itself, driven only through
// the X server: a setting chosen with two plain clicks and saved ends up in the ".kt" file.

#include "app/ChannelCard.h"
#include "app/CheckPanel.h"
#include "app/CheckTexts.h"
#include "app/ConnectionCheckDlg.h"
#include "app/ConnectionCheckTexts.h"
#include "app/MainDlg.h"
#include "app/PlanChecks.h"
#include "app/Texts.h"
#include "controls/CboEditWnd.h"
#include "controls/ChannelList.h"
#include "controls/ComboEditUI.h"
#include "controls/FreqEditUI.h"
#include "controls/FreqEditWnd.h"
#include "controls/ListChannelElement.h"
#include "file/BackupStore.h"
#include "link/ConnectionTexts.h"
#include "model/CellText.h"
#include "model/DecimalSeparator.h"
#include "model/ToneCode.h"
#include "model/ValueText.h"
#include "resources/SkinResources.h"
#include "tests/support/CardPrinting.h"
#include "tests/support/FakePrompts.h"
#include "tests/x11/XHarness.h"
#include "toolkit/ComboUI.h"
#include "tools/simradio/SimRadio.h"

// Qt
#include <QClipboard>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTreeWidget>
#include <QtTest>

// std
#include <functional>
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

class WindowX11Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void f12InsideTypingWindowWritesTheTypedValue();
    void f11InsideTypingWindowLeavesNothingStale();
    void f12AndF11InsideChangedTwoChoiceCell();
    void typingGoesIntoTheFocusedCell();
    void wholeTextIsTypedOver_data();
    void wholeTextIsTypedOver();
    void tabGoesRoundTheWindow();
    void gridMenuOpensOnRightClickAndKeysAndRunsTheClickedEntry();
    void safetyEntriesRunFromTheGridMenu();
    void settingsCombo();
    void portCombo();
    void gridTwoChoiceEditors();
    void codeCellArrowStrip();
    void focusMarks();
    void settingChosenByClicksIsSavedByTheProgram();
    void cardPrintDialogTakesEnterAndEscape();
    void languageIsChosenFromTheGridMenusSubmenu();
    // The connection check's window, opened from the grid's menu and by the port label.
    void connectionCheckOpensFromTheGridMenu();
    void connectionCheckOpensFromAPortLabelClick();
    // The plan check.
    void checkPanelFromTheGridMenuTakesTheKeyboardToTheCell();
    // Arranging rows and editing many at once.
    void altArrowsMoveTheSelectedRows();
    void draggingRowNumbersMovesThePickedRows();
    void ctrlEnterGivesTheValueToThePickedRows();
    void sortRunsFromTheGridMenu();

private:
    [[nodiscard]] QString LastMessage() const
    {
        return m_prompts.messages.empty() ? QString() : m_prompts.messages.back().text;
    }
    [[nodiscard]] RadioImage GridImage() const;
    // A new main window, centred as the program centres its own; true once it is active.
    [[nodiscard]] bool OpenWindow();
    void ClickCell(int row, int column);
    [[nodiscard]] bool WaitForCommand(const char* text);
    // A right click on the row, then a click on the menu's entry `text`; true once the menu has
    // closed with the entry clicked.
    [[nodiscard]] bool ChooseFromMenu(int row, const char* text);
    // Opens the menu with `open`, lists its entries into `entries` ("(x)": disabled), clicks
    // `entry` when it is there and enabled (Escape otherwise) and waits until the menu closed.
    // The menu runs its own event loop: what the test does meanwhile runs from a timer in it.
    [[nodiscard]] bool ChooseFromMenu(const std::function<bool()>& open, const QString& entry,
                                      QStringList* entries = nullptr);

    // Where a control of the layout, a cell of the grid are on the screen; a combo's text.
    [[nodiscard]] QRect Control(const char* name) const
    {
        return ScreenRect(m_window->FindControl<QWidget>(QString::fromLatin1(name)));
    }
    [[nodiscard]] QRect Cell(int row, int column) const
    {
        const CChannelList* grid = m_window->GetChannelList();
        return ScreenRect(grid->GetBody(), grid->GetCellRect(row, column));
    }
    [[nodiscard]] QString Text(const char* name) const
    {
        return m_window->FindControl<DuiLib::CComboUI>(QString::fromLatin1(name))->GetText();
    }
    // A plain click; true when the list opened and is still open after the button's release.
    [[nodiscard]] static bool OpenByClick(QPoint point);
    // A click on row `row` of the open list; true once the list has closed.
    [[nodiscard]] static bool Choose(int row);

    std::unique_ptr<CSimRadio> m_radio;
    CFakePrompts::State m_prompts;
    CMainDlg* m_window = nullptr;
    QTemporaryDir m_data;   // the backups' folder
    QTemporaryDir m_config; // the settings, never the user's
    QTemporaryDir m_ports;
    QStringList m_portPaths;
};

void WindowX11Test::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             "these tests need an X server (ctest runs them on one of xharness.py)");
    QVERIFY2(Xdo({QStringLiteral("version")}), "xdotool is missing (tools/install-deps.sh)");
    vorlend::RegisterBuiltinResources();
    ApplyDecimalSeparator(',');
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    // Plain files the window lists as ports: names that differ only at the end.
    QVERIFY(m_ports.isValid());
    for (const char* name : {"ttyUSB1", "ttyUSB10"}) {
        QFile port(m_ports.filePath(QString::fromLatin1(name)));
        QVERIFY(port.open(QIODevice::WriteOnly));
        m_portPaths << port.fileName();
    }
}

void WindowX11Test::init()
{
    // A first click where the test before clicked last must not make a double click with it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    m_prompts = {};
    m_radio = std::make_unique<CSimRadio>(RadioImage{});
    QVERIFY2(m_radio->Start(), m_radio->Error().c_str());
    qputenv("VORLEND_SERIAL_PORTS", QByteArray::fromStdString(m_radio->SlavePath()));
    qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
    QVERIFY(OpenWindow());
    auto* cboCOM = m_window->FindControl<DuiLib::CComboUI>(QStringLiteral("cboCOM"));
    QTRY_VERIFY_WITH_TIMEOUT(cboCOM->GetCurSel() >= 0, 5000);
}

bool WindowX11Test::OpenWindow()
{
    m_window = new CMainDlg(std::make_unique<CFakePrompts>(m_prompts));
    if (!m_window->Create(Utf8(Texts::kWindowTitle)))
        return false;
    m_window->CenterWindow();
    m_window->show();
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window);
}

void WindowX11Test::cleanup()
{
    if (m_window != nullptr)
        LeaveShot(QString::fromLatin1(QTest::currentTestFunction()));
    delete m_window;
    m_window = nullptr;
    m_radio.reset();
}

RadioImage WindowX11Test::GridImage() const
{
    RadioImage image;
    for (int row = 0; row < kChannelCount; ++row)
        image.channels[row] = m_window->GetChannelList()->GetItemAt(row)->GetChannelRecord();
    return image;
}

void WindowX11Test::ClickCell(int row, int column)
{
    const CChannelList* grid = m_window->GetChannelList();
    QVERIFY(XClick(Cell(row, column).center()));
    QTRY_VERIFY_WITH_TIMEOUT(grid->GetEditRow() == row && grid->GetEditColumn() == column, 5000);
}

bool WindowX11Test::WaitForCommand(const char* text)
{
    if (!QTest::qWaitFor([&] { return LastMessage() == Utf8(text); }, 10000))
        return false;
    m_prompts.messages.clear();
    // The progress dialog took the activation; the next keys go to the window again.
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window);
}

bool WindowX11Test::ChooseFromMenu(const std::function<bool()>& open, const QString& entry,
                                   QStringList* entries)
{
    bool acted = false;
    bool found = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        QMenu* menu = OpenMenu();
        if (menu == nullptr || menu->actionGeometry(menu->actions().front()).isEmpty())
            return;
        poll.stop();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (entries != nullptr)
                *entries << (action->isSeparator()
                                 ? QStringLiteral("-")
                                 : action->text() + (action->isEnabled() ? "" : " (x)"));
            if (action->text() == entry && action->isEnabled())
                chosen = action;
        }
        found = chosen != nullptr;
        acted = found ? XClick(menu, menu->actionGeometry(chosen).center())
                      : XKeys({QStringLiteral("Escape")});
    });
    poll.start();
    return open() && QTest::qWaitFor([&] { return acted && OpenMenu() == nullptr; }, 10000) &&
           (found || entry.isEmpty());
}

bool WindowX11Test::ChooseFromMenu(int row, const char* text)
{
    CChannelList* grid = m_window->GetChannelList();
    return ChooseFromMenu(
        [&] { return XClick(grid->GetBody(), grid->GetCellRect(row, kColRxCode).center(), 3); },
        Utf8(text));
}

void WindowX11Test::f12InsideTypingWindowWritesTheTypedValue()
{
    CChannelList* grid = m_window->GetChannelList();
    ClickCell(2, kColRxFreq);
    QWidget* editor = grid->GetColumnEditor(kColRxFreq);
    QVERIFY(XClick(editor, editor->rect().center())); // the typing window
    QVERIFY(XKeys(KeysOf(QStringLiteral("145,5"))));
    QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<CFreqEditUI*>(editor)->GetText(),
                              QStringLiteral("145,5"), 5000);
    QVERIFY(XKeys({QStringLiteral("F12")}));
    QVERIFY(WaitForCommand(Texts::kWriteDone));
    QCOMPARE(grid->GetItemAt(2)->GetText(kColRxFreq), QStringLiteral("145,50000"));
    QCOMPARE(m_radio->Image().channels[2].rxHz(), 145500000u);
    QVERIFY(m_radio->Image().channels == GridImage().channels);
    QVERIFY(editor->isHidden());
}

void WindowX11Test::f11InsideTypingWindowLeavesNothingStale()
{
    RadioImage image;
    for (int row = 0; row < kChannelCount; ++row) {
        image.channels[row].setRxHz(150000000u + 12500u * unsigned(row));
        image.channels[row].setTxHz(151000000u);
        image.channels[row].setRxTone(kNoTone);
        image.channels[row].setTxTone(kNoTone);
    }
    m_radio->SetImage(image);
    CChannelList* grid = m_window->GetChannelList();
    ClickCell(3, kColTxFreq);
    QWidget* editor = grid->GetColumnEditor(kColTxFreq);
    QVERIFY(XClick(editor, editor->rect().center()));
    QVERIFY(XKeys(KeysOf(QStringLiteral("146"))));
    QVERIFY(XKeys({QStringLiteral("F11")}));
    QVERIFY(WaitForCommand(Texts::kReadDone));
    QVERIFY(GridImage().channels == image.channels);
    // The next click once dropped the stale text into the cell just read.
    ClickCell(5, kColRxFreq);
    QVERIFY(GridImage().channels == image.channels);
    QCOMPARE(grid->GetItemAt(3)->GetText(kColTxFreq),
             QString::fromStdString(FormatFrequency(151000000u)));
}

void WindowX11Test::f12AndF11InsideChangedTwoChoiceCell()
{
    CChannelList* grid = m_window->GetChannelList();
    ClickCell(4, kColPower);
    QCOMPARE(grid->GetItemAt(4)->GetText(kColPower), Utf8(kPowerHigh));
    QVERIFY(XKeys({QStringLiteral("Down")}));
    auto* power = qobject_cast<DuiLib::CComboUI*>(grid->GetColumnEditor(kColPower));
    QTRY_COMPARE_WITH_TIMEOUT(power->GetCurSel(), 1, 5000);
    QVERIFY(XKeys({QStringLiteral("F12")}));
    QVERIFY(WaitForCommand(Texts::kWriteDone));
    QCOMPARE(grid->GetItemAt(4)->GetText(kColPower), Utf8(kPowerLow));
    QVERIFY(m_radio->Image().channels == GridImage().channels);

    // Changed back, then read: the radio's choice stays, before and after the next click.
    const RadioImage radio = m_radio->Image();
    ClickCell(4, kColPower);
    QVERIFY(XKeys({QStringLiteral("Up")}));
    QTRY_COMPARE_WITH_TIMEOUT(power->GetCurSel(), 0, 5000);
    QVERIFY(XKeys({QStringLiteral("F11")}));
    QVERIFY(WaitForCommand(Texts::kReadDone));
    QVERIFY(GridImage().channels == radio.channels);
    ClickCell(6, kColRxFreq);
    QVERIFY(GridImage().channels == radio.channels);
    QCOMPARE(grid->GetItemAt(4)->GetText(kColPower), Utf8(kPowerLow));
}

void WindowX11Test::typingGoesIntoTheFocusedCell()
{
    CChannelList* grid = m_window->GetChannelList();
    ClickCell(6, kColRxFreq); // one click: the editor has the focus, no typing window yet
    QVERIFY(XKeys(KeysOf(QStringLiteral("147,25"))));
    QVERIFY(XKeys({QStringLiteral("Return")}));
    QTRY_COMPARE_WITH_TIMEOUT(grid->GetItemAt(6)->GetText(kColRxFreq), QStringLiteral("147,25000"),
                              5000);
    QCOMPARE(grid->GetItemAt(6)->GetChannelRecord().rxHz(), 147250000u);

    ClickCell(6, kColTxCode);
    QVERIFY(
        XKeys(KeysOf(QStringLiteral("023")) << QStringLiteral("n") << QStringLiteral("Return")));
    QTRY_COMPARE_WITH_TIMEOUT(grid->GetItemAt(6)->GetText(kColTxCode), QStringLiteral("023N"),
                              5000);

    // Arrows go from cell to cell; Escape ends a typing without a change.
    ClickCell(7, kColRxFreq);
    const QString before = grid->GetItemAt(8)->GetText(kColRxFreq);
    QVERIFY(XKeys({QStringLiteral("Down"), QStringLiteral("9"), QStringLiteral("Escape")}));
    QTRY_COMPARE_WITH_TIMEOUT(grid->GetEditRow(), 8, 5000);
    QVERIFY(XKeys({QStringLiteral("Right")}));
    QTRY_COMPARE_WITH_TIMEOUT(grid->GetEditColumn(), int(kColTxFreq), 5000);
    QCOMPARE(grid->GetItemAt(8)->GetText(kColRxFreq), before);
}

void WindowX11Test::wholeTextIsTypedOver_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("doubleClick"); // else Ctrl+A
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("committed");
    const QStringList frequency = KeysOf(QStringLiteral("446,50000"));
    const QStringList code = KeysOf(QStringLiteral("023")) << QStringLiteral("n");
    QTest::newRow("frequency, double click")
        << int(kColRxFreq) << true << frequency << QStringLiteral("446,50000");
    QTest::newRow("frequency, Ctrl+A")
        << int(kColRxFreq) << false << frequency << QStringLiteral("446,50000");
    QTest::newRow("code, double click")
        << int(kColRxCode) << true << code << QStringLiteral("023N");
    QTest::newRow("code, Ctrl+A") << int(kColRxCode) << false << code << QStringLiteral("023N");
}

// An open typing box holding a text with the separator ("446,15625", "88,5"): a double click on
// its digits, or Ctrl+A, selects all of it, so a whole value typed next replaces it.
void WindowX11Test::wholeTextIsTypedOver()
{
    QFETCH(int, column);
    QFETCH(bool, doubleClick);
    QFETCH(QStringList, keys);
    QFETCH(QString, committed);
    constexpr int kRow = 9;
    CChannelList* grid = m_window->GetChannelList();
    ChannelRecord record = grid->GetItemAt(kRow)->GetChannelRecord();
    record.setRxHz(446156250u);
    record.setRxTone(885); // 88,5
    grid->GetItemAt(kRow)->SetChannelRecord(record);

    ClickCell(kRow, column);
    QWidget* editor = grid->GetColumnEditor(column);
    const auto box = [&]() -> CFilteredLineEdit* {
        if (auto* freq = qobject_cast<CFreqEditUI*>(editor))
            return freq->GetEditWindow();
        return qobject_cast<CComboEditUI*>(editor)->GetEditWindow();
    };
    const QPoint textPart = column == kColRxFreq
                                ? editor->rect().center()
                                : qobject_cast<CComboEditUI*>(editor)->GetEditRect().center();
    QVERIFY(XClick(editor, textPart)); // opens the typing box
    QTRY_VERIFY_WITH_TIMEOUT(box() != nullptr && box()->hasFocus(), 5000);
    const QString opened = box()->text();
    QVERIFY2(opened.contains(QLatin1Char(',')), qPrintable(opened));
    // Not the second half of a double click with the click that opened the box.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    box()->end(false); // nothing selected, the cursor after the last digit
    if (doubleClick) {
        // On the last digit, after the separator: a word of its own under Qt's rule.
        const QFontMetrics metrics = box()->fontMetrics();
        const QPoint last(2 + metrics.horizontalAdvance(opened) -
                              metrics.horizontalAdvance(opened.back()) / 2,
                          box()->height() / 2);
        QVERIFY(box()->cursorPositionAt(last) > opened.indexOf(QLatin1Char(',')));
        QVERIFY(XDoubleClick(box(), last));
    } else {
        QVERIFY(XKeys({QStringLiteral("ctrl+a")}));
    }
    QTRY_COMPARE_WITH_TIMEOUT(box()->selectedText(), opened, 5000);
    QVERIFY(XKeys(keys << QStringLiteral("Return")));
    QTRY_COMPARE_WITH_TIMEOUT(grid->GetItemAt(kRow)->GetText(column), committed, 5000);
}

void WindowX11Test::tabGoesRoundTheWindow()
{
    CChannelList* grid = m_window->GetChannelList();
    ClickCell(2, kColTxFreq);
    QVERIFY(XKeys(KeysOf(QStringLiteral("148"))));
    const char* const order[] = {"cboCOM", "cboTOT", "cboSQLev", "cboSavePower", "cboScan",
                                 "cboPF1", "cboPF2", "cboVoice", "btnRead",      "btnWrite"};
    for (const char* name : order) {
        QVERIFY(XKeys({QStringLiteral("Tab")}));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                                  m_window->FindControl(QString::fromLatin1(name)), 5000);
    }
    QCOMPARE(grid->GetItemAt(2)->GetText(kColTxFreq), QStringLiteral("148,00000"));
    QVERIFY(XKeys({QStringLiteral("Tab")}));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), grid->GetColumnEditor(kColTxFreq), 5000);
    QCOMPARE(grid->GetEditRow(), 2);
    QVERIFY(XKeys({QStringLiteral("shift+Tab")}));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                              m_window->FindControl(QStringLiteral("btnWrite")), 5000);
}

// The grid's menu as a person uses it: a right click on a row opens it, a click on an entry runs
// it; Shift+F10 opens it under the keyboard; over a typing editor the right button keeps its own
// use and no menu appears.
void WindowX11Test::gridMenuOpensOnRightClickAndKeysAndRunsTheClickedEntry()
{
    CChannelList* grid = m_window->GetChannelList();
    auto rowTexts = [grid](int row) {
        QStringList texts;
        for (int column = kColRxFreq; column <= kColScan; ++column)
            texts << grid->GetItemAt(row)->GetText(column);
        return texts;
    };
    // The menu's entries as the last choice found them.
    QStringList entries;
    auto choose = [&](const std::function<bool()>& open, const QString& entry) {
        entries.clear();
        return ChooseFromMenu(open, entry, &entries);
    };
    auto rightClickRow = [&](int row) {
        return
            [=] { return XClick(grid->GetBody(), grid->GetCellRect(row, kColRxCode).center(), 3); };
    };

    const QStringList third = rowTexts(3);
    QGuiApplication::clipboard()->clear();
    QVERIFY(choose(rightClickRow(3), QString()));
    QCOMPARE(entries, QStringList({Utf8("Отменить (x)"),
                                   Utf8("Повторить (x)"),
                                   Utf8("Копировать"),
                                   Utf8("Вырезать"),
                                   Utf8("Вставить (x)"),
                                   QStringLiteral("-"),
                                   Utf8("Переместить вверх"),
                                   Utf8("Переместить вниз"),
                                   Utf8("Сортировать по частоте приёма"),
                                   Utf8("Очистить"),
                                   Utf8("Значение ячейки во все выбранные (x)"),
                                   Utf8("Частоты с шагом..."),
                                   Utf8("Сравнить с файлом..."),
                                   QStringLiteral("-"),
                                   Utf8("Экспорт в CSV..."),
                                   Utf8("Импорт из CSV..."),
                                   Utf8("Печать..."),
                                   QStringLiteral("-"),
                                   Utf8("Сравнить с радиостанцией"),
                                   Utf8("Записать и проверить"),
                                   Utf8("Резервные копии..."),
                                   Utf8("Сохранить отчёт..."),
                                   Utf8("Проверка подключения..."),
                                   QStringLiteral("-"),
                                   Utf8("Проверка плана..."),
                                   Utf8("Проверять по службе"),
                                   Utf8("Новый план из службы"),
                                   QStringLiteral("-"),
                                   Utf8("Язык / Language")}));
    QCOMPARE(grid->GetCurSel(), 3);

    QVERIFY(choose(rightClickRow(3), Utf8("Копировать")));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(),
                              third.join(QLatin1Char('\t')) + QLatin1Char('\n'), 5000);
    const QStringList seventh = rowTexts(7);
    QVERIFY(choose(rightClickRow(7), Utf8("Вставить")));
    QTRY_COMPARE_WITH_TIMEOUT(rowTexts(7), third, 5000);
    QCOMPARE(grid->GetItemAt(7)->GetChannelRecord().rxHz(),
             grid->GetItemAt(3)->GetChannelRecord().rxHz());

    // From the keyboard, with the row's cell open in its editor: the paste is taken back.
    ClickCell(7, kColPower);
    QVERIFY(choose([] { return XKeys({QStringLiteral("shift+F10")}); }, Utf8("Отменить: вставка")));
    QCOMPARE(rowTexts(7), seventh);
    QVERIFY(choose([] { return XKeys({QStringLiteral("Menu")}); }, Utf8("Повторить: вставка")));
    QCOMPARE(rowTexts(7), third);
    // One key, one menu: a second one the key might also raise is closed and counted.
    int stray = 0;
    QTimer sweep;
    connect(&sweep, &QTimer::timeout, this, [&stray] {
        if (QMenu* menu = OpenMenu()) {
            ++stray;
            menu->close();
        }
    });
    sweep.start(20);
    QTest::qWait(300);
    sweep.stop();
    QCOMPARE(stray, 0);

    // The Menu key in a typing box opens the grid's menu, not the box's own edit menu.
    ClickCell(9, kColRxFreq);
    QWidget* typing = grid->GetColumnEditor(kColRxFreq);
    QVERIFY(XClick(typing, typing->rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<CFreqEditUI*>(typing)->GetEditWindow() != nullptr, 5000);
    QVERIFY(choose([] { return XKeys({QStringLiteral("Menu")}); }, Utf8("Копировать")));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(),
                              rowTexts(9).join(QLatin1Char('\t')) + QLatin1Char('\n'), 5000);

    // An entry runs the hook it is given, and one left unset is disabled.
    int printed = 0;
    m_window->SetGridMenuHooks({{}, {}, [&printed] { ++printed; }});
    QVERIFY(choose(rightClickRow(2), Utf8("Печать...")));
    QTRY_COMPARE_WITH_TIMEOUT(printed, 1, 5000);
    QVERIFY(entries.contains(Utf8("Экспорт в CSV... (x)")));

    // On a frequency editor the right button opens its typing window; no menu comes.
    ClickCell(5, kColRxFreq);
    auto* editor = qobject_cast<CFreqEditUI*>(grid->GetColumnEditor(kColRxFreq));
    QVERIFY(XClick(editor, editor->rect().center(), 3));
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetEditWindow() != nullptr, 5000);
    QTest::qWait(300);
    QVERIFY(OpenMenu() == nullptr);
}

// The safety net's entries of the grid's menu, clicked as a person clicks them: the compare
// leaves the grid alone and lists what the radio holds otherwise; write and verify makes the
// radio hold the grid; "Резервные копии..." opens the backups' folder and the backup chosen;
// "Сохранить отчёт..." saves the report.
void WindowX11Test::safetyEntriesRunFromTheGridMenu()
{
    const RadioImage shown = GridImage(); // the defaults; the radio holds zeros
    QVERIFY(ChooseFromMenu(2, Texts::kMenuCompare));
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts.differences.size(), std::size_t{1}, 10000);
    QVERIFY(GridImage() == shown);
    QCOMPARE(m_prompts.differences.back().differences.front().where,
             std::string("Канал 1, «Частота RX»"));
    QVERIFY(m_radio->Image() == RadioImage{});

    m_window->activateWindow(); // after the progress dialog
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    const std::size_t kept = ListBackups(BackupFolder()).size(); // the tests before wrote some
    QVERIFY(ChooseFromMenu(2, Texts::kMenuWriteVerify));
    QTRY_COMPARE_WITH_TIMEOUT(LastMessage(), Utf8(Texts::kWrittenAndVerified), 15000);
    QVERIFY(m_radio->Image().channels == shown.channels);

    const std::vector<BackupEntry> backups = ListBackups(BackupFolder());
    QCOMPARE(backups.size(), kept + 1);
    QVERIFY(backups.front().kind == BackupKind::Write);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_window->GetChannelList()->GetItemAt(0)->SetCellText(kColRxFreq, QStringLiteral("150"));
    m_prompts.openAnswers << QString::fromStdString(backups.front().path);
    QVERIFY(ChooseFromMenu(2, Texts::kMenuBackups));
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts.lastFolder, QString::fromStdString(BackupFolder()), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(GridImage() == shown, 5000);

    // The report goes where the save dialog says, with the write and verify just done.
    const QString report = m_data.filePath(QStringLiteral("report.txt"));
    m_prompts.saveAnswers << report;
    QVERIFY(ChooseFromMenu(2, Texts::kMenuSaveReport));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(report), 5000);
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(" operation: write "));
}

bool WindowX11Test::OpenByClick(QPoint point)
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

bool WindowX11Test::Choose(int row)
{
    const QRect item = PopupItem(row);
    return !item.isEmpty() && XClick(item.center()) &&
           QTest::qWaitFor([] { return OpenPopup() == nullptr; }, 5000);
}

void WindowX11Test::settingsCombo()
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

void WindowX11Test::portCombo()
{
    // The plain files alone: no radio for the probe of the chosen one to go back to.
    delete m_window;
    qputenv("VORLEND_SERIAL_PORTS", m_portPaths.join(QLatin1Char(':')).toUtf8());
    QVERIFY(OpenWindow());
    QVERIFY(OpenByClick(Control("cboCOM").center()));
    const QString wanted = m_portPaths[Text("cboCOM") != m_portPaths[1] ? 1 : 0];
    int row = 0;
    while (row < 50 && PopupItemText(row) != wanted)
        ++row;
    QVERIFY2(row < 50, qPrintable(wanted + " is not in the list"));
    QVERIFY(Choose(row));
    QTRY_COMPARE_WITH_TIMEOUT(Text("cboCOM"), wanted, 5000);
}

void WindowX11Test::gridTwoChoiceEditors()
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
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetChannelList()->GetItemAt(2)->GetText(choice.column),
                                  Utf8(choice.text), 5000);
    }
}

void WindowX11Test::codeCellArrowStrip()
{
    const QRect cell = Cell(3, kColRxCode);
    QVERIFY(XClick(cell.center()));
    QTRY_VERIFY_WITH_TIMEOUT(FocusClass().contains(QLatin1String("CComboEditUI")), 5000);
    // The arrow strip: the right 22 pixels of the editor, which overhangs the cell by 2.
    QVERIFY(OpenByClick({cell.x() + cell.width() - 8, cell.y() + cell.height() / 2}));
    const QString code = PopupItemText(3);
    QVERIFY(Choose(3));
    QVERIFY(XClick(Cell(5, kColNumber).center()));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->GetChannelList()->GetItemAt(3)->GetText(kColRxCode), code,
                              5000);
}

// The focused combo, grid editor or button wears a ring of the accent just inside its edge; the
// others do not.
void WindowX11Test::focusMarks()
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
void WindowX11Test::settingChosenByClicksIsSavedByTheProgram()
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
    qputenv("VORLEND_SERIAL_PORTS", "");
    QProcess program;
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
    // Keys go where the focus is: the dialog has it some time after it is shown (a slow build
    // under the sanitizers showed the gap).
    auto dialogHasFocus = [&] {
        QString focused;
        return Xdo({QStringLiteral("getwindowfocus")}, &focused) &&
               focused.trimmed() != windows.front() &&
               XWindows(program.processId()).contains(focused.trimmed());
    };
    QTRY_VERIFY_WITH_TIMEOUT(dialogHasFocus(), 10000);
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

// The print dialog of the channel card with real keys: Enter confirms and the card reaches the
// file, Escape prints nothing.
void WindowX11Test::cardPrintDialogTakesEnterAndEscape()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RadioImage image;
    image.channels[0].setRxHz(433075000);
    for (const bool confirm : {false, true}) {
        const QString path = dir.filePath(confirm ? "printed.pdf" : "cancelled.pdf");
        bool keySent = false;
        const bool printed = PrintCardToFile(
            path, image,
            [confirm](QPrintDialog& dialog) {
                return QTest::qWaitForWindowActive(&dialog) &&
                       XKeys({confirm ? QStringLiteral("Return") : QStringLiteral("Escape")});
            },
            keySent);
        QCOMPARE(printed, confirm);
        QVERIFY(keySent);
        QCOMPARE(QFile::exists(path), confirm);
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {dir.filePath("printed.pdf")});
    QVERIFY(info.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression("Pages:\\s+1\\n")));
}

// The language from the grid menu's submenu, with the mouse: a click on the entry opens the
// submenu, a click on "English" keeps the choice and says, in English, when it applies; the
// window speaks Russian until then.
void WindowX11Test::languageIsChosenFromTheGridMenusSubmenu()
{
    QMenu* top = nullptr;
    QStringList choices; // the submenu's entries, "*" after the checked one
    bool clicked = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        QMenu* menu = OpenMenu();
        if (menu == nullptr || menu->actionGeometry(menu->actions().front()).isEmpty())
            return;
        if (top == nullptr) {
            top = menu;
            QVERIFY(XClick(top, top->actionGeometry(top->actions().constLast()).center()));
            return;
        }
        if (menu == top)
            return; // the submenu is not up yet
        poll.stop();
        for (const QAction* action : menu->actions())
            choices << action->text() + (action->isChecked() ? "*" : "");
        clicked = XClick(menu, menu->actionGeometry(menu->actions().constLast()).center());
    });
    poll.start();
    CChannelList* grid = m_window->GetChannelList();
    QVERIFY(XClick(grid->GetBody(), grid->GetCellRect(3, kColRxCode).center(), 3));
    QVERIFY(QTest::qWaitFor([&] { return clicked && OpenMenu() == nullptr; }, 10000));

    QCOMPARE(choices, QStringList({Utf8("Русский*"), QStringLiteral("English")}));
    QTRY_COMPARE_WITH_TIMEOUT(
        LastMessage(), QStringLiteral("The language will change the next time the program starts."),
        5000);
    QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
    QCOMPARE(m_window->windowTitle(), Utf8(Texts::kWindowTitle));
}

// The connection check. Chosen from the grid's menu by a click, its window comes up over the
// main window and takes the keys; it checks to the end with the radio's port named; Escape
// closes it and gives the main window back.
void WindowX11Test::connectionCheckOpensFromTheGridMenu()
{
    QVERIFY(ChooseFromMenu(2, Texts::kMenuCheckConnection));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->GetConnectionCheckDialog() != nullptr, 5000);
    CConnectionCheckDlg* dialog = m_window->GetConnectionCheckDialog();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    const QString radioOnPort =
        QString::fromStdString(Texts::Filled(Tr(Texts::kCheckRadioOnPort), {m_radio->SlavePath()}));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->FindingsText().contains(radioOnPort), 20000);
    QCOMPARE(dialog->StatusText(), Utf8(Texts::kCheckWindowFinished));
    QVERIFY(XKeys({QStringLiteral("Escape")}));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // The probe found the radio again.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->GetSession().IsPortOpen(), 5000);
}

// A click on the port label in the status bar opens the same check.
void WindowX11Test::connectionCheckOpensFromAPortLabelClick()
{
    QVERIFY(m_window->GetConnectionCheckDialog() == nullptr);
    QVERIFY(XClick(Control("LabPort").center()));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->GetConnectionCheckDialog() != nullptr, 5000);
    CConnectionCheckDlg* dialog = m_window->GetConnectionCheckDialog();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTRY_COMPARE_WITH_TIMEOUT(dialog->StatusText(), Utf8(Texts::kCheckWindowFinished), 20000);
    QVERIFY2(dialog->FindingsText().startsWith(QString::fromStdString(
                 Texts::Filled(Tr(Texts::kCheckPort), {m_radio->SlavePath()}))),
             qPrintable(dialog->FindingsText()));
}

// The plan check: its panel opened from the grid's menu by the mouse, a finding double-clicked
// there takes the keyboard to its cell in the window, and what is typed there settles it.
void WindowX11Test::checkPanelFromTheGridMenuTakesTheKeyboardToTheCell()
{
    CChannelList* grid = m_window->GetChannelList();
    // Channel 6 receives as channel 1 does.
    grid->CommitCell(5, kColRxFreq, grid->GetItemAt(0)->GetText(kColRxFreq));
    grid->CommitCell(5, kColRxCode, grid->GetItemAt(0)->GetText(kColRxCode));
    QVERIFY(ChooseFromMenu(2, Texts::kMenuCheckPlan));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->GetPlanChecks()->GetPanel() != nullptr &&
                                 m_window->GetPlanChecks()->GetPanel()->isActiveWindow(),
                             5000);
    QTreeWidget* list = m_window->GetPlanChecks()->GetPanel()->GetList();
    // Its finding in the receive frequency: channel 6, the column's caption.
    const auto sixth = [list, grid] {
        QList<QTreeWidgetItem*> items;
        for (QTreeWidgetItem* item : list->findItems(QStringLiteral("6"), Qt::MatchExactly, 0)) {
            if (item->text(1) == grid->GetColumnCaption(kColRxFreq))
                items << item;
        }
        return items;
    };
    QCOMPARE(sixth().size(), 1);
    QVERIFY(XDoubleClick(list->viewport(), list->visualItemRect(sixth().front()).center()));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow() &&
                                 QApplication::focusWidget() == grid->GetColumnEditor(kColRxFreq),
                             5000);
    QCOMPARE(grid->GetEditRow(), 5);

    QVERIFY(XKeys(KeysOf(QStringLiteral("145"))));
    QVERIFY(XKeys({QStringLiteral("Return")}));
    QTRY_COMPARE_WITH_TIMEOUT(grid->GetItemAt(5)->GetText(kColRxFreq), QStringLiteral("145,00000"),
                              5000);
    QTRY_VERIFY_WITH_TIMEOUT(sixth().isEmpty(), 5000);
    QVERIFY(grid->GetCellMark(5, kColRxFreq) == nullptr);
}

// Arranging rows and editing many at once, by real keys and the real mouse.

// Alt+Up and Alt+Down move the selected row's whole record, also from an open code cell, whose
// list Alt+Down would otherwise open; the keyboard stays on the moved channel.
void WindowX11Test::altArrowsMoveTheSelectedRows()
{
    CChannelList* grid = m_window->GetChannelList();
    const RadioImage before = GridImage();
    QVERIFY(XClick(Cell(2, kColNumber).center()));
    QTRY_COMPARE_WITH_TIMEOUT(grid->GetCurSel(), 2, 5000);
    QVERIFY(XKeys({QStringLiteral("alt+Down"), QStringLiteral("alt+Down")}));
    QTRY_COMPARE_WITH_TIMEOUT(GridImage().channels[4], before.channels[2], 5000);
    QCOMPARE(GridImage().channels[2], before.channels[3]);
    QCOMPARE(grid->GetSelectedRows(), std::vector<int>{4});

    ClickCell(4, kColRxCode);
    QVERIFY(XKeys({QStringLiteral("alt+Up")}));
    QTRY_COMPARE_WITH_TIMEOUT(GridImage().channels[3], before.channels[2], 5000);
    QTRY_VERIFY_WITH_TIMEOUT(grid->GetEditRow() == 3 && grid->GetEditColumn() == kColRxCode, 5000);
    QVERIFY(XKeys({QStringLiteral("alt+Down")}));
    QTRY_COMPARE_WITH_TIMEOUT(GridImage().channels[4], before.channels[2], 5000);
    QVERIFY(OpenPopup() == nullptr);
    QCOMPARE(m_window->GetUndoStack().count(), 4);
    QVERIFY(XKeys({QStringLiteral("ctrl+z"), QStringLiteral("ctrl+z"), QStringLiteral("ctrl+z"),
                   QStringLiteral("ctrl+z")}));
    QTRY_VERIFY_WITH_TIMEOUT(GridImage().channels == before.channels, 5000);
}

// Two rows picked by their numbers, pressed on one number, dragged and dropped below the sixth
// row: they go there together, in one step.
void WindowX11Test::draggingRowNumbersMovesThePickedRows()
{
    CChannelList* grid = m_window->GetChannelList();
    const RadioImage before = GridImage();
    QVERIFY(XClick(Cell(1, kColNumber).center()));
    QVERIFY(Xdo({QStringLiteral("keydown"), QStringLiteral("ctrl")}));
    QVERIFY(XClick(Cell(3, kColNumber).center()));
    QVERIFY(Xdo({QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    QTRY_COMPARE_WITH_TIMEOUT(grid->GetSelectedRows(), (std::vector<int>{1, 3}), 5000);
    const QRect from = Cell(1, kColNumber);
    const QRect to = Cell(5, kColNumber);
    QVERIFY(XPress(from.center()));
    for (int y = from.center().y(); y < to.bottom() - 2; y += 6)
        QVERIFY(XMove({from.center().x(), y}));
    QVERIFY(XMove({to.center().x(), to.bottom() - 2}));
    QVERIFY(XRelease({to.center().x(), to.bottom() - 2}));
    QTRY_COMPARE_WITH_TIMEOUT(GridImage().channels[4], before.channels[1], 5000);
    const int order[kChannelCount] = {0, 2, 4, 5, 1, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int row = 0; row < kChannelCount; ++row)
        QCOMPARE(GridImage().channels[row], before.channels[order[row]]);
    QCOMPARE(grid->GetSelectedRows(), (std::vector<int>{4, 5}));
    QCOMPARE(m_window->GetUndoStack().count(), 1);
}

// A value typed into a cell of a picked group, given to the whole group with Ctrl+Enter.
void WindowX11Test::ctrlEnterGivesTheValueToThePickedRows()
{
    CChannelList* grid = m_window->GetChannelList();
    QVERIFY(XClick(Cell(1, kColNumber).center()));
    QVERIFY(Xdo({QStringLiteral("keydown"), QStringLiteral("shift")}));
    QVERIFY(XClick(Cell(3, kColNumber).center()));
    QVERIFY(Xdo({QStringLiteral("keyup"), QStringLiteral("shift")}));
    QTRY_COMPARE_WITH_TIMEOUT(grid->GetSelectedRows(), (std::vector<int>{1, 2, 3}), 5000);
    ClickCell(2, kColTxFreq);
    QVERIFY(XKeys(KeysOf(QStringLiteral("150,5"))));
    QVERIFY(XKeys({QStringLiteral("ctrl+Return")}));
    for (int row = 1; row <= 3; ++row)
        QTRY_COMPARE_WITH_TIMEOUT(grid->GetItemAt(row)->GetText(kColTxFreq),
                                  QStringLiteral("150,50000"), 5000);
    QCOMPARE(grid->GetItemAt(0)->GetText(kColTxFreq), QStringLiteral("433,07500"));
    QCOMPARE(grid->GetItemAt(4)->GetText(kColTxFreq), QStringLiteral("433,17500"));
    QCOMPARE(m_window->GetUndoStack().count(), 1);
    QVERIFY(m_prompts.messages.empty());
}

// The grid's menu sorts the plan back into order after a row was moved out of it.
void WindowX11Test::sortRunsFromTheGridMenu()
{
    CChannelList* grid = m_window->GetChannelList();
    const RadioImage before = GridImage();
    QVERIFY(XClick(Cell(0, kColNumber).center()));
    QVERIFY(XKeys({QStringLiteral("alt+Down"), QStringLiteral("alt+Down")}));
    QTRY_COMPARE_WITH_TIMEOUT(GridImage().channels[2], before.channels[0], 5000);
    QVERIFY(ChooseFromMenu(5, Texts::kMenuSort));
    QTRY_VERIFY_WITH_TIMEOUT(GridImage().channels == before.channels, 5000);
    QCOMPARE(m_window->GetUndoStack().undoText(), Utf8(Texts::kStepSort));
    QCOMPARE(grid->GetCount(), kChannelCount);
}

QTEST_MAIN(WindowX11Test)
#include "WindowX11Test.moc"
