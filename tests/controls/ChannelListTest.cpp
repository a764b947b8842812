/*
 * Runs the channel grid through the Qt Test framework: column widths, the default sixteen rows,
 * the conversion between a row's texts and its binary record, and every way an editor opens,
 * commits, moves and is announced to screen readers. Each test builds its own CGridFixture,
 * usually shows it active, drives it by clicks and keys and then reads back cell texts, editor
 * geometry, focus, the event log and the row's ChannelRecord. Every test runs once per decimal
 * separator, because the global data sets the separator before each run. Texts in the data are
 * written with '.', and Sep rewrites them to the current separator.
 */
#include "controls/ChannelList.h"
#include "controls/CboEditWnd.h"
#include "controls/ComboEditUI.h"
#include "controls/FreqEditUI.h"
#include "controls/FreqEditWnd.h"
#include "model/CellText.h"
#include "model/DecimalSeparator.h"
#include "model/ToneCode.h"
#include "tests/support/GridFixture.h"
#include "toolkit/Accessibility.h"
#include "toolkit/ComboUI.h"
#include "toolkit/PaintManager.h"

// Qt
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

// std
#include <set>

namespace {

// Reads the literal's bytes as UTF-8, so the Cyrillic texts compare equal to what the grid shows.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// Texts are written with '.'; the held separator replaces it.
QString Sep(QString text)
{
    // The replacement changes the copy passed in, so the caller's string keeps its '.' characters.
    return text.replace(QLatin1Char('.'), HeldSeparator());
}

// Builds a record from a hex string. The string must yield at least ChannelRecord::kSize bytes;
// any bytes beyond that are ignored.
ChannelRecord RecordFromHex(const char* hex)
{
    // fromHex skips characters that are not hex digits, so a malformed string gives too few bytes
    // rather than failing here.
    const QByteArray bytes = QByteArray::fromHex(hex);
    ChannelRecord record;
    for (std::size_t i = 0; i < ChannelRecord::kSize; ++i)
        record.bytes[i] = static_cast<std::uint8_t>(bytes.at(static_cast<qsizetype>(i)));
    return record;
}

} // namespace

// The grid: columns, rows and records, and the whole editing cycle driven by mouse and keys.
class TestChannelList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanupTestCase();

    void headerColumns();
    void defaultTextsFillRecords();
    void recordRoundTrip();
    void numberColumnOnlySelects();
    void clickOpensEditorOverCell_data();
    void clickOpensEditorOverCell();
    void commitTable_data();
    void commitTable();
    void typedFrequencyCommitsOnEnterOnce();
    void clickFromOpenEditorCommitsFirst();
    void typedCodeCommitsOnEnter();
    void editorFollowsScrollAndColumnResize();
    void editingKeepsUninterpretedBytes();
    void doubleClickOnCells();
    void arrowKeysMoveSelectedRow();
    void arrowKeysMoveBetweenCells();
    void renderMidEdit();
    void screenReadersReadCellsByPlace();
    void screenReadersHearEveryMoveAndStep();
};

// Global data: every test function runs twice, once as "comma" and once as "point".
void TestChannelList::initTestCase_data()
{
    QTest::addColumn<char>("separator");
    QTest::newRow("comma") << ',';
    QTest::newRow("point") << '.';
}

void TestChannelList::init()
{
    // Applied before each test, so rows built by the fixture already use this run's separator.
    QFETCH_GLOBAL(char, separator);
    ApplyDecimalSeparator(separator);
}

void TestChannelList::cleanupTestCase()
{
    // Restores the comma so that code running after the tests sees the same separator as the first
    // data row.
    ApplyDecimalSeparator(',');
}

void TestChannelList::headerColumns()
{
    CGridFixture f;
    // Section sizes are checked only after the grid is shown, because the flexible columns settle
    // their widths on layout.
    QVERIFY(f.ShowActive());
    QCOMPARE(f.list->GetColumnCount(), 8);
    const QHeaderView* header = f.list->GetHeader();
    QCOMPARE(header->count(), 8);
    // Columns 0 to 2 have fixed widths. Columns 3 to 7 are only bounded, since they stretch to
    // fill the body.
    QCOMPARE(header->sectionSize(0), 60);
    QCOMPARE(header->sectionSize(1), 75);
    QCOMPARE(header->sectionSize(2), 75);
    QVERIFY(header->sectionSize(3) >= 100);
    QVERIFY(header->sectionSize(4) >= 100);
    for (int column : {5, 6}) {
        QVERIFY(header->sectionSize(column) >= 100);
        QVERIFY(header->sectionSize(column) <= 150);
    }
    QVERIFY(header->sectionSize(7) >= 80);
    QVERIFY(header->sectionSize(7) <= 120);
    // The columns fill the body's width when they can.
    int total = 0;
    for (int i = 0; i < 8; ++i)
        total += header->sectionSize(i);
    // Worked example: 60 + 75 + 75 = 210 for the fixed columns, and columns 3 to 7 take up the
    // remainder, so the sum equals the body's width exactly.
    QCOMPARE(total, f.list->GetBody()->width());
}

void TestChannelList::defaultTextsFillRecords()
{
    CGridFixture f;
    QCOMPARE(f.list->GetCount(), 16);
    // The body is the viewport of an item view, so its parent gives access to the model behind the
    // grid.
    const auto* view = qobject_cast<QAbstractItemView*>(f.list->GetBody()->parentWidget());
    QVERIFY(view != nullptr);
    for (int row = 0; row < 16; ++row)
        QCOMPARE(view->model()->index(row, 0).data().toString(), QString::number(row + 1));
    QCOMPARE(f.Cell(0, 1), Sep(QStringLiteral("433.07500")));
    QCOMPARE(f.Cell(15, 2), Sep(QStringLiteral("433.45000")));
    QCOMPARE(f.Cell(5, 3), Sep(QStringLiteral("88.5")));
    QCOMPARE(f.Cell(0, 7), U("Да"));
    // Checks that the default texts were turned into records, not just displayed. For example, the
    // text "433.07500" becomes 433075000 Hz.
    const ChannelRecord first = f.list->GetItemAt(0)->GetChannelRecord();
    QCOMPARE(first.rxHz(), 433075000u);
    QCOMPARE(first.txTone(), ToneCode(0xFFFF));
    const ChannelRecord last = f.list->GetItemAt(15)->GetChannelRecord();
    QCOMPARE(last.rxHz(), 433450000u);
    QCOMPARE(last.rxTone(), ToneCode(885));
    QCOMPARE(last.power(), std::uint8_t(0xFF));
}

void TestChannelList::recordRoundTrip()
{
    CGridFixture f;
    const ChannelRecord worked = RecordFromHex("3833D0193833D019FFFF7503FFFFFF000000000000000000");
    CListChannelElement* row = f.list->GetItemAt(2);
    // Setting a record rewrites all seven text cells of the row from the record's bytes.
    row->SetChannelRecord(worked);
    QCOMPARE(row->GetText(1), Sep(QStringLiteral("433.07500")));
    QCOMPARE(row->GetText(3), U("Нет"));
    QCOMPARE(row->GetText(4), Sep(QStringLiteral("88.5")));
    QCOMPARE(row->GetText(5), U("Высокая"));
    QCOMPARE(row->GetText(6), U("Широкая (W)"));
    QCOMPARE(row->GetText(7), U("Да"));
    // Reading the record back must give the same bytes, so text-to-record and record-to-text are
    // inverses for these values.
    QVERIFY(row->GetChannelRecord() == worked);

    const ChannelRecord second = RecordFromHex("801BD219801BD2191720F2A2000000000000000000000000");
    row->SetChannelRecord(second);
    QCOMPARE(row->GetText(2), Sep(QStringLiteral("433.20000")));
    QCOMPARE(row->GetText(3), QStringLiteral("023N"));
    QCOMPARE(row->GetText(4), QStringLiteral("754I"));
    QCOMPARE(row->GetText(5), U("Низкая"));
    QCOMPARE(row->GetText(6), U("Узкая (N)"));
    QCOMPARE(row->GetText(7), U("Нет"));
    QVERIFY(row->GetChannelRecord() == second);
}

void TestChannelList::numberColumnOnlySelects()
{
    CGridFixture f;
    QVERIFY(f.ShowActive());
    // Column 0 selects the row but opens no editor, so the edit row and edit column stay at -1.
    f.ClickCell(3, 0);
    QCOMPARE(f.list->GetCurSel(), 3);
    QCOMPARE(f.list->GetEditColumn(), -1);
    QCOMPARE(f.list->GetEditRow(), -1);
    for (int column = 1; column <= 7; ++column)
        QVERIFY(f.list->GetColumnEditor(column)->isHidden());
}

void TestChannelList::clickOpensEditorOverCell_data()
{
    QTest::addColumn<int>("column");
    // "grow" is how many pixels the editor extends past its cell on each side. Combo editors grow
    // by 2; frequency editors sit exactly on the cell.
    QTest::addColumn<int>("grow");
    QTest::newRow("rx frequency") << 1 << 0;
    QTest::newRow("tx frequency") << 2 << 0;
    QTest::newRow("rx code") << 3 << 2;
    QTest::newRow("tx code") << 4 << 2;
    QTest::newRow("power") << 5 << 2;
    QTest::newRow("width") << 6 << 2;
    QTest::newRow("scan") << 7 << 2;
}

void TestChannelList::clickOpensEditorOverCell()
{
    QFETCH(int, column);
    QFETCH(int, grow);
    CGridFixture f;
    QVERIFY(f.ShowActive());
    const int row = 6;
    f.ClickCell(row, column);
    QWidget* editor = f.list->GetColumnEditor(column);
    QVERIFY(editor->isVisible());
    QCOMPARE(f.list->GetCurSel(), row);
    QCOMPARE(f.list->GetEditColumn(), column);
    QCOMPARE(f.list->GetEditRow(), row);
    // The hit rectangle is the cell less its last pixel column and row.
    const QRect cell = f.list->GetCellRect(row, column);
    // Worked example: column 1 is 75 pixels wide, so its cell rectangle is 74 pixels wide.
    QCOMPARE(cell.width(), f.list->GetHeader()->sectionSize(column) - 1);
    QCOMPARE(editor->geometry(), cell.adjusted(-grow, -grow, grow, grow));
    QCOMPARE(f.manager->GetFocus(), editor);
    // The editor holds the cell's text, and the first click opens no typing window or list.
    if (auto* freq = qobject_cast<CFreqEditUI*>(editor)) {
        QCOMPARE(freq->GetText(), f.Cell(row, column));
        QVERIFY(freq->GetEditWindow() == nullptr);
    } else {
        auto* combo = qobject_cast<DuiLib::CComboUI*>(editor);
        QVERIFY(combo != nullptr);
        QCOMPARE(combo->GetText(), f.Cell(row, column));
        QVERIFY(combo->GetCurSel() >= 0);
        QVERIFY(!combo->IsDroppedDown());
    }
    // The editor gets the focus exactly once, so a click that both selects and opens does not
    // focus it twice.
    QCOMPARE(f.log.Count(QStringLiteral("setfocus"), editor), 1);
}

void TestChannelList::commitTable_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<QString>("typed");
    // The number of entries must match columns 1 to 7, because commitTable indexes cells[c - 1].
    QTest::addColumn<QStringList>("cells");    // columns 1..7 afterwards; "=" unchanged
    QTest::addColumn<QList<qint64>>("fields"); // rx Hz, tx Hz, rx, tx tone, power, width,
                                               // scan; -1 unchanged
    const QString same = QStringLiteral("=");
    // Seven -1 entries, one for each record field, meaning that no field may change.
    const QList<qint64> unchanged = {-1, -1, -1, -1, -1, -1, -1};
    const QStringList allSame = {same, same, same, same, same, same, same};
    const QStringList allEmpty = {{}, {}, {}, {}, {}, {}, {}};

    QTest::newRow("rx typed")
        << 1 << true << QStringLiteral("433.1")
        << QStringList{QStringLiteral("433.10000"), same, same, same, same, same, same}
        << QList<qint64>{433100000, -1, -1, -1, -1, -1, -1};
    // An empty rx frequency clears the whole row's text while the record keeps its previous bytes.
    QTest::newRow("rx emptied keeps record") << 1 << true << QString() << allEmpty << unchanged;
    QTest::newRow("rx into unused row fills defaults")
        << 1 << false << QStringLiteral("145.5")
        << QStringList{QStringLiteral("145.50000"),
                       QStringLiteral("145.50000"),
                       U("Нет"),
                       U("Нет"),
                       U("Высокая"),
                       U("Широкая (W)"),
                       U("Да")}
        << QList<qint64>{145500000, 145500000, 0xFFFF, 0xFFFF, 0xFF, 0xFF, 0xFF};
    QTest::newRow("rx empty into unused row") << 1 << false << QString() << allEmpty << unchanged;
    // Worked example: 9999.9 MHz is 9,999,900,000 Hz, which is above 4,294,967,295, so neither the
    // cell nor the record changes.
    QTest::newRow("rx beyond 32 bits leaves cell and record")
        << 1 << true << QStringLiteral("9999.9") << allSame << unchanged;
    QTest::newRow("rx beyond 32 bits into unused row")
        << 1 << false << QStringLiteral("9999.9") << allEmpty << unchanged;
    // "12" with no decimal part is shown padded to five decimals, and the field stores 12000000
    // Hz.
    QTest::newRow("tx typed") << 2 << true << QStringLiteral("12")
                              << QStringList{same, QStringLiteral("12.00000"),
                                             same, same,
                                             same, same,
                                             same}
                              << QList<qint64>{-1, 12000000, -1, -1, -1, -1, -1};
    QTest::newRow("tx emptied is 0 Hz")
        << 2 << true << QString()
        << QStringList{same, QStringLiteral("0.00000"), same, same, same, same, same}
        << QList<qint64>{-1, 0, -1, -1, -1, -1, -1};
    QTest::newRow("rx code typed")
        << 3 << true << QStringLiteral("023N")
        << QStringList{same, same, QStringLiteral("023N"), same, same, same, same}
        << QList<qint64>{-1, -1, 0x2017, -1, -1, -1, -1};
    QTest::newRow("tx code chosen")
        << 4 << true << QStringLiteral("88.5")
        << QStringList{same, same, same, QStringLiteral("88.5"), same, same, same}
        << QList<qint64>{-1, -1, -1, 885, -1, -1, -1};
    QTest::newRow("tx code emptied is none")
        << 4 << true << QString() << QStringList{same, same, same, U("Нет"), same, same, same}
        << QList<qint64>{-1, -1, -1, 0xFFFF, -1, -1, -1};
    QTest::newRow("power low") << 5 << true << U("Низкая")
                               << QStringList{same, same, same, same, U("Низкая"), same, same}
                               << QList<qint64>{-1, -1, -1, -1, 0, -1, -1};
    QTest::newRow("width narrow") << 6 << true << U("Узкая (N)")
                                  << QStringList{same, same, same, same, same, U("Узкая (N)"), same}
                                  << QList<qint64>{-1, -1, -1, -1, -1, 0, -1};
    QTest::newRow("scan off") << 7 << true << U("Нет")
                              << QStringList{same, same, same, same, same, same, U("Нет")}
                              << QList<qint64>{-1, -1, -1, -1, -1, -1, 0};
    // Text that matches no choice in the power list commits as the high setting.
    QTest::newRow("power without choice is high")
        << 5 << true << QStringLiteral("nothing selected")
        << QStringList{same, same, same, same, U("Высокая"), same, same}
        << QList<qint64>{-1, -1, -1, -1, 0xFF, -1, -1};
    // In a row with empty cells, only the rx frequency starts a record. Other columns leave the
    // row empty.
    QTest::newRow("tx into unused row ignored")
        << 2 << false << QStringLiteral("150") << allEmpty << unchanged;
    QTest::newRow("code into unused row ignored")
        << 3 << false << QStringLiteral("023N") << allEmpty << unchanged;
    QTest::newRow("width into unused row ignored")
        << 6 << false << U("Узкая (N)") << allEmpty << unchanged;
}

void TestChannelList::commitTable()
{
    QFETCH(int, column);
    QFETCH(bool, inUse);
    QFETCH(QString, typed);
    QFETCH(QStringList, cells);
    QFETCH(QList<qint64>, fields);
    // The typed text is converted here. Expected cells are converted later, one by one, because
    // "=" must not be converted.
    typed = Sep(typed);

    CGridFixture f;
    QVERIFY(f.ShowActive());
    const int row = 4;
    CListChannelElement* element = f.list->GetItemAt(row);
    // An unused row is simulated by emptying its seven text cells before the editor opens.
    if (!inUse) {
        for (int c = 1; c <= 7; ++c)
            element->SetCellText(c, QString());
    }
    // The record and texts are taken before the click, so "=" and -1 can be checked against the
    // state as it was before editing.
    const ChannelRecord before = element->GetChannelRecord();
    QStringList textsBefore;
    for (int c = 1; c <= 7; ++c)
        textsBefore << element->GetText(c);

    f.ClickCell(row, column);
    QWidget* editor = f.list->GetColumnEditor(column);
    QVERIFY(editor->isVisible());
    // SetText places the text without keystrokes, and KillFocus then commits it the way leaving
    // the cell would.
    if (auto* freq = qobject_cast<CFreqEditUI*>(editor))
        freq->SetText(typed);
    else
        qobject_cast<DuiLib::CComboUI*>(editor)->SetText(typed);
    f.manager->KillFocus();

    QVERIFY(editor->isHidden());
    for (int c = 1; c <= 7; ++c) {
        const QString expected =
            cells[c - 1] == QLatin1String("=") ? textsBefore[c - 1] : Sep(cells[c - 1]);
        QCOMPARE(element->GetText(c), expected);
    }
    const ChannelRecord after = element->GetChannelRecord();
    // A negative wanted value means "unchanged". For example, fields[1] = -1 makes the tx check
    // compare against before.txHz().
    auto expect = [&](qint64 wanted, qint64 was) { return wanted < 0 ? was : wanted; };
    QCOMPARE(qint64(after.rxHz()), expect(fields[0], before.rxHz()));
    QCOMPARE(qint64(after.txHz()), expect(fields[1], before.txHz()));
    QCOMPARE(qint64(after.rxTone()), expect(fields[2], before.rxTone()));
    QCOMPARE(qint64(after.txTone()), expect(fields[3], before.txTone()));
    QCOMPARE(qint64(after.power()), expect(fields[4], before.power()));
    QCOMPARE(qint64(after.width()), expect(fields[5], before.width()));
    QCOMPARE(qint64(after.scan()), expect(fields[6], before.scan()));
}

void TestChannelList::typedFrequencyCommitsOnEnterOnce()
{
    CGridFixture f;
    QVERIFY(f.ShowActive());
    f.ClickCell(2, 1);
    // The click that opens the editor does not open the typing window; that needs a second press
    // on the editor.
    QVERIFY(f.rxFreq->GetEditWindow() == nullptr);
    // The next press on the editor opens the typing window with the whole text selected.
    ClickAt(f.rxFreq, f.rxFreq->rect().center());
    CFreqEditWnd* wnd = f.rxFreq->GetEditWindow();
    QVERIFY(wnd != nullptr);
    QCOMPARE(wnd->selectedText(), f.Cell(2, 1));
    // The typed text replaces the selected text, and only the editor's text changes until Return
    // is pressed.
    QTest::keyClicks(wnd, Sep(QStringLiteral("145.5")));
    QCOMPARE(f.rxFreq->GetText(), Sep(QStringLiteral("145.5")));
    QCOMPARE(f.Cell(2, 1), Sep(QStringLiteral("433.12500"))); // nothing committed yet
    // The log is cleared so that the "return" count covers only the key press below.
    f.log.Clear();
    const QAccessible::Id typedInto =
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(f.rxFreq));
    // Return commits once and reformats the text to five decimals, yet the editor keeps the focus
    // and no killfocus is logged.
    QTest::keyClick(wnd, Qt::Key_Return);
    QCOMPARE(f.log.Count(QStringLiteral("return"), f.rxFreq), 1);
    // The cell stays open with the focus, showing what it took, as an object a screen reader
    // presents anew.
    QVERIFY(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(f.rxFreq)) != typedInto);
    QCOMPARE(f.log.Count(QStringLiteral("killfocus"), f.rxFreq), 0);
    QVERIFY(f.rxFreq->isVisible());
    QCOMPARE(f.manager->GetFocus(), f.rxFreq);
    QCOMPARE(QApplication::focusWidget(), f.rxFreq);
    QCOMPARE(f.rxFreq->GetText(), Sep(QStringLiteral("145.50000")));
    QCOMPARE(f.Cell(2, 1), Sep(QStringLiteral("145.50000")));
    // Only column 1 was committed, so the tx frequency in column 2 keeps its default.
    QCOMPARE(f.Cell(2, 2), Sep(QStringLiteral("433.12500")));
    QCOMPARE(f.list->GetItemAt(2)->GetChannelRecord().rxHz(), 145500000u);
    // The typing window closes later, not during the key press, so the check retries until it is
    // gone. The cell must still show the committed value afterwards.
    QTRY_VERIFY(f.rxFreq->GetEditWindow() == nullptr);
    QCOMPARE(f.Cell(2, 1), Sep(QStringLiteral("145.50000")));
}

void TestChannelList::typedCodeCommitsOnEnter()
{
    CGridFixture f;
    QVERIFY(f.ShowActive());
    f.ClickCell(8, 4);
    QCOMPARE(f.txCode->GetText(), Sep(QStringLiteral("123.1")));
    QVERIFY(f.txCode->GetEditWindow() == nullptr);
    // A press on the text part opens the typing box with the whole text selected.
    ClickAt(f.txCode, f.txCode->GetEditRect().center());
    CCboEditWnd* wnd = f.txCode->GetEditWindow();
    QVERIFY(wnd != nullptr);
    QCOMPARE(wnd->selectedText(), Sep(QStringLiteral("123.1")));
    QTest::keyClicks(wnd, QStringLiteral("023n"));
    // Typing alone already moves the combo's selection to the matching entry, before anything is
    // committed.
    QCOMPARE(f.txCode->GetCurSel(), 52);
    QTest::keyClick(wnd, Qt::Key_Return);
    QVERIFY(f.txCode->isVisible());
    QCOMPARE(f.Cell(8, 4), QStringLiteral("023N"));
    QCOMPARE(f.list->GetItemAt(8)->GetChannelRecord().txTone(), ToneCode(0x2017));
    QTRY_VERIFY(f.txCode->GetEditWindow() == nullptr);
    QCOMPARE(f.manager->GetFocus(), f.txCode);
    QCOMPARE(f.log.Count(QStringLiteral("killfocus"), f.txCode), 0);
    QCOMPARE(f.Cell(8, 4), QStringLiteral("023N"));

    // A code the model rejects is stored as it reads it and shown normalised.
    f.ClickCell(9, 3);
    ClickAt(f.rxCode, f.rxCode->GetEditRect().center());
    f.rxCode->SetText(QStringLiteral("023n"));
    f.manager->KillFocus();
    QCOMPARE(f.list->GetItemAt(9)->GetChannelRecord().rxTone(), ToneCode(230));
    QCOMPARE(f.Cell(9, 3), Sep(QStringLiteral("23.0")));
}

void TestChannelList::clickFromOpenEditorCommitsFirst()
{
    CGridFixture f;
    QVERIFY(f.ShowActive());
    f.ClickCell(1, 1);
    ClickAt(f.rxFreq, f.rxFreq->rect().center());
    // The typing window must be open so that the next click tests committing text that was typed
    // but not yet entered.
    QVERIFY(f.rxFreq->GetEditWindow() != nullptr);
    // The whole text is selected when the window opens, so "146" replaces it and commits as
    // 146.00000.
    QTest::keyClicks(f.rxFreq->GetEditWindow(), QStringLiteral("146"));
    f.ClickCell(3, 5);
    QCOMPARE(f.Cell(1, 1), Sep(QStringLiteral("146.00000")));
    QCOMPARE(f.list->GetItemAt(1)->GetChannelRecord().rxHz(), 146000000u);
    QVERIFY(f.rxFreq->isHidden());
    QVERIFY(f.power->isVisible());
    QCOMPARE(f.list->GetEditRow(), 3);
    QCOMPARE(f.list->GetEditColumn(), 5);
    QCOMPARE(f.manager->GetFocus(), f.power);

    // A choice in a two-choice list is committed when the combo loses the focus.
    QTest::keyClick(f.power, Qt::Key_Down);
    QCOMPARE(f.power->GetText(), U("Низкая"));
    QCOMPARE(f.Cell(3, 5), U("Высокая"));
    // Clicking column 0 of the same row opens no editor, but it takes the focus from the combo,
    // and that commits the choice.
    f.ClickCell(3, 0);
    QCOMPARE(f.Cell(3, 5), U("Низкая"));
    QCOMPARE(f.list->GetItemAt(3)->GetChannelRecord().power(), std::uint8_t(0));
}

void TestChannelList::editorFollowsScrollAndColumnResize()
{
    CGridFixture f(200);
    QVERIFY(f.ShowActive());
    QScrollBar* bar = f.list->GetVerticalScrollBar();
    QVERIFY(bar->maximum() > 0);

    // A row partly below the body is scrolled fully into view by the click.
    const int bodyHeight = f.list->GetBody()->height();
    int row = -1;
    // Scrolls one step at a time until some row in column 3 shows at least 4 pixels inside the
    // body while its bottom edge lies below the body.
    for (int offset = 0; offset < 22 && row < 0; ++offset) {
        bar->setValue(offset);
        for (int r = 0; r < f.list->GetCount(); ++r) {
            const QRect cell = f.list->GetCellRect(r, 3);
            if (cell.top() + 4 < bodyHeight && cell.bottom() >= bodyHeight) {
                row = r;
                break;
            }
        }
    }
    QVERIFY(row > 0);
    const int valueBefore = bar->value();
    ClickAt(f.list->GetBody(),
            QPoint(f.CellCentre(row, 3).x(), f.list->GetCellRect(row, 3).top() + 2));
    QCOMPARE(f.list->GetEditRow(), row);
    QVERIFY(bar->value() > valueBefore);
    QVERIFY(f.list->GetCellRect(row, 3).bottom() < bodyHeight);
    // The combo editor keeps its 2-pixel margin after the scroll that brought its row into view.
    QCOMPARE(f.rxCode->geometry(), f.list->GetCellRect(row, 3).adjusted(-2, -2, 2, 2));

    // Scrolling 30 steps further moves the editor along with its cell. The check passes whether
    // the cell is still visible or not.
    bar->setValue(bar->value() + 30);
    QCOMPARE(f.rxCode->geometry(), f.list->GetCellRect(row, 3).adjusted(-2, -2, 2, 2));

    const int x = f.rxCode->x();
    f.list->GetHeader()->resizeSection(1, 110);
    // Worked example: column 1 grows from 75 to 110 pixels, so column 3, and its editor, moves 35
    // pixels to the right.
    QCOMPARE(f.rxCode->x(), x + 35);
    QCOMPARE(f.rxCode->geometry(), f.list->GetCellRect(row, 3).adjusted(-2, -2, 2, 2));

    // The same for a frequency editor and the column it sits in.
    f.ClickCell(row, 2);
    QCOMPARE(f.txFreq->geometry(), f.list->GetCellRect(row, 2));
    f.list->GetHeader()->resizeSection(2, 90);
    // The new section is 90 pixels wide, and the cell, and so the frequency editor, is one pixel
    // narrower, giving 89.
    QCOMPARE(f.txFreq->width(), 89);
    QCOMPARE(f.txFreq->geometry(), f.list->GetCellRect(row, 2));
    bar->setValue(0);
    QCOMPARE(f.txFreq->geometry(), f.list->GetCellRect(row, 2));
}

void TestChannelList::editingKeepsUninterpretedBytes()
{
    CGridFixture f;
    QVERIFY(f.ShowActive());
    ChannelRecord record = RecordFromHex("3833D0193833D019FFFF75030101010102030405060708090A");
    // 0x01 is neither the low value (0) nor the high value (0xFF) that the power choices store.
    // That makes it a byte the grid shows but does not pick itself.
    QCOMPARE(record.power(), std::uint8_t(0x01));
    f.list->GetItemAt(0)->SetChannelRecord(record);
    f.ClickCell(0, 6);
    f.width->SetText(U("Узкая (N)"));
    f.manager->KillFocus();
    const ChannelRecord after = f.list->GetItemAt(0)->GetChannelRecord();
    record.setWidth(0);
    // The whole record is compared, so editing the width must leave every other byte as it was,
    // including any padding the grid does not interpret.
    QVERIFY(after == record);
    QCOMPARE(after.power(), std::uint8_t(0x01));
}

void TestChannelList::doubleClickOnCells()
{
    CGridFixture f;
    QVERIFY(f.ShowActive());
    // On a frequency cell the second click lands on the editor and opens its typing window.
    f.ClickCell(2, 2);
    // The second click arrives within the double-click interval. It lands on the frequency editor
    // opened by the first click and opens the typing window with the text selected.
    f.ClickCell(2, 2);
    QVERIFY(f.txFreq->GetEditWindow() != nullptr);
    QCOMPARE(f.txFreq->GetEditWindow()->selectedText(), f.Cell(2, 2));
    // On a two-choice cell it only shows the combo; a later press opens the list.
    f.ClickCell(2, 6);
    f.ClickCell(2, 6);
    QVERIFY(f.width->isVisible());
    QVERIFY(!f.width->IsDroppedDown());
    // The double click on a combo cell opens no list; the log shows no dropdown at all.
    QCOMPARE(f.log.Count(QStringLiteral("dropdown"), f.width), 0);
    // Waits longer than the double-click interval, so that the next click counts as a single press
    // on the visible combo.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    f.ClickCell(2, 6);
    QVERIFY(f.width->IsDroppedDown());
    // Closes the popup so that it does not outlive the fixture.
    f.width->hidePopup();
}

void TestChannelList::arrowKeysMoveSelectedRow()
{
    CGridFixture f(200);
    QVERIFY(f.ShowActive());
    f.ClickCell(0, 0);
    QCOMPARE(f.list->GetCurSel(), 0);
    QWidget* view = f.list->GetBody()->parentWidget();
    // Clicking column 0 leaves the keyboard focus on the view, so arrow keys go to the list rather
    // than to an editor.
    QVERIFY(view->hasFocus());
    f.log.Clear();
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(f.list->GetCurSel(), 12);
    // Each Down selects the next row, and each move is logged once as itemselect: 12 presses from
    // row 0 reach row 12.
    QCOMPARE(f.log.Count(QStringLiteral("itemselect"), f.list), 12);
    // The selected row is scrolled into view.
    const QRect cell = f.list->GetCellRect(12, 0);
    QVERIFY(cell.top() >= 0);
    QVERIFY(cell.bottom() < f.list->GetBody()->height());
}

// With no typing window open, Left and Right go to the neighbouring editor column and Up and
// Down (from a frequency; a combo's change its choice) to the neighbouring row, committing the
// cell they leave and showing the next editor as a click would.
void TestChannelList::arrowKeysMoveBetweenCells()
{
    CGridFixture f;
    QVERIFY(f.ShowActive());
    f.ClickCell(1, 1);
    // The editor is in place only if the edit row and column, the selection, its visibility, the
    // manager's focus and its centre on the cell all agree.
    auto editing = [&](int row, int column, QWidget* editor) {
        return f.list->GetEditRow() == row && f.list->GetEditColumn() == column &&
               f.list->GetCurSel() == row && editor->isVisible() &&
               f.manager->GetFocus() == editor &&
               editor->geometry().center() == f.CellCentre(row, column);
    };
    QTest::keyClick(f.rxFreq, Qt::Key_Up);
    QVERIFY(editing(0, 1, f.rxFreq));
    // Row 0 cannot move up, and column 0 has no editor, so neither key changes where the editor
    // is.
    QTest::keyClick(f.rxFreq, Qt::Key_Up);   // the top row: nothing moves
    QTest::keyClick(f.rxFreq, Qt::Key_Left); // column 0 has no editor
    QVERIFY(editing(0, 1, f.rxFreq));
    QTest::keyClick(f.rxFreq, Qt::Key_Right);
    QVERIFY(editing(0, 2, f.txFreq));
    QVERIFY(f.rxFreq->isHidden());
    QTest::keyClick(f.txFreq, Qt::Key_Down);
    QVERIFY(editing(1, 2, f.txFreq));

    // While typing, the arrows are the typing window's.
    QTest::keyClicks(f.txFreq, QStringLiteral("146"));
    CFreqEditWnd* wnd = f.txFreq->GetEditWindow();
    QVERIFY(wnd != nullptr);
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(wnd, key);
    QVERIFY(f.txFreq->GetEditWindow() == wnd);
    QVERIFY(editing(1, 2, f.txFreq));
    QTest::keyClick(wnd, Qt::Key_Escape);
    // Escape drops the typed "146" and restores the cell's text, 433.10000 in row 1.
    QCOMPARE(f.txFreq->GetText(), Sep(QStringLiteral("433.10000")));

    // A combo's Up and Down change its choice; leaving commits it.
    QTest::keyClick(f.txFreq, Qt::Key_Right);
    QTest::keyClick(f.rxCode, Qt::Key_Right);
    QVERIFY(editing(1, 4, f.txCode));
    QTest::keyClick(f.txCode, Qt::Key_Right);
    QVERIFY(editing(1, 5, f.power));
    // Down on the power combo changes its choice but leaves the cell showing high until the combo
    // is left.
    QTest::keyClick(f.power, Qt::Key_Down);
    QVERIFY(editing(1, 5, f.power));
    QCOMPARE(f.Cell(1, 5), QString::fromUtf8(kPowerHigh));
    QTest::keyClick(f.power, Qt::Key_Right);
    QVERIFY(editing(1, 6, f.width));
    // Leaving the power combo with Right commits the low choice, which the record stores as 0x00.
    QCOMPARE(f.Cell(1, 5), QString::fromUtf8(kPowerLow));
    QCOMPARE(f.list->GetItemAt(1)->GetChannelRecord().power(), std::uint8_t{0x00});
    QTest::keyClick(f.width, Qt::Key_Right);
    QTest::keyClick(f.scan, Qt::Key_Right); // the last column
    QVERIFY(editing(1, 7, f.scan));
    // Escape earlier discarded the typed text, so the tx frequency cell kept its old value through
    // all the moves.
    QCOMPARE(f.Cell(1, 2), Sep(QStringLiteral("433.10000")));
}

void TestChannelList::renderMidEdit()
{
    QFETCH_GLOBAL(char, separator);
    CGridFixture f;
    QVERIFY(f.ShowActive());
    f.ClickCell(4, 1);
    ClickAt(f.rxFreq, f.rxFreq->rect().center());
    QVERIFY(f.rxFreq->GetEditWindow() != nullptr);
    QTest::keyClicks(f.rxFreq->GetEditWindow(), Sep(QStringLiteral("145.25")));
    // Grabs the widget tree while the typing window is open, so the image shows the editor over
    // its selected row.
    const QImage image = f.root.grab().toImage();
    QVERIFY(!image.isNull());
    // The editor's white face covers its cell over the row's selection colour, and the focus
    // mark, a ring of the skin's accent, runs just inside its edge.
    const QPoint inside = f.rxFreq->mapTo(&f.root, QPoint(3, 3));
    // Pixel (3, 3) lies inside the focus ring, on the editor's face.
    QCOMPARE(image.pixelColor(inside), QColor(Qt::white));
    // x = 1 at half height falls on the focus ring just inside the left edge.
    const QPoint mark = f.rxFreq->mapTo(&f.root, QPoint(1, f.rxFreq->height() / 2));
    QCOMPARE(image.pixelColor(mark), DuiLib::kDefaultAccent);
    const QByteArray dir = qgetenv("VORLEND_RENDER_DIR");
    // Images are saved only when the variable names a directory. One file is written per separator
    // run, and a second image shows a code combo's typing box.
    if (!dir.isEmpty()) {
        const QString name =
            QStringLiteral("%1/grid_editing_%2.png")
                .arg(QString::fromLocal8Bit(dir),
                     separator == ',' ? QStringLiteral("comma") : QStringLiteral("point"));
        QVERIFY(image.save(name));
        f.ClickCell(6, 3);
        ClickAt(f.rxCode, f.rxCode->rect().center());
        QTest::keyClicks(f.rxCode->GetEditWindow(), QStringLiteral("023n"));
        QVERIFY(f.root.grab().save(
            QString(name).replace(QStringLiteral(".png"), QStringLiteral("_code.png"))));
    }
}

void TestChannelList::screenReadersReadCellsByPlace()
{
    // UI Automation on Windows reaches a cell's headers through the table-cell interface (the
    // AT-SPI test in tests/a11y reads them through the table's); an opened editor, its list
    // and its typing box are named by their cell.
    DuiLib::InstallAccessibility(); // as every skinned window does
    CGridFixture f;
    QVERIFY(f.ShowActive());
    auto* view = qobject_cast<QAbstractItemView*>(f.list->GetBody()->parentWidget());
    QVERIFY(view != nullptr);
    // The table interface is the view's, and cells are reached by row and column in the model, as
    // here with row 5 and column 3.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    QVERIFY(table != nullptr && table->tableInterface() != nullptr);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(5, 3);
    QVERIFY(cell != nullptr && cell->tableCellInterface() != nullptr);
    QCOMPARE(cell->text(QAccessible::Name), Sep(QStringLiteral("88.5")));
    const auto columns = cell->tableCellInterface()->columnHeaderCells();
    QCOMPARE(columns.size(), 1);
    QCOMPARE(columns[0]->text(QAccessible::Name), U("Код QT/DQT (RX)"));
    const auto rows = cell->tableCellInterface()->rowHeaderCells();
    QCOMPARE(rows.size(), 1);
    // Row index 5 is channel 6, so its row header reads "6".
    QCOMPARE(rows[0]->text(QAccessible::Name), QStringLiteral("6"));
    // Qt hands the header cells out new and unregistered: the caller lets them go.
    for (QAccessibleInterface* header : columns + rows)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(header));

    f.ClickCell(5, 3);
    // An editor's name joins the row's channel number with the column's header text.
    const QString name = U("Канал 6, Код QT/DQT (RX)");
    QCOMPARE(f.rxCode->accessibleName(), name);
    // The combo's popup list carries the same name as the combo.
    QCOMPARE(f.rxCode->view()->accessibleName(), name);
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(f.rxCode);
    QCOMPARE(editor->role(), QAccessible::ComboBox);
    QCOMPARE(editor->text(QAccessible::Name), name);
    QCOMPARE(editor->text(QAccessible::Value), Sep(QStringLiteral("88.5")));
    ClickAt(f.rxCode, f.rxCode->GetEditRect().center()); // the text part opens the typing box
    QVERIFY(f.rxCode->GetEditWindow() != nullptr);
    QCOMPARE(f.rxCode->GetEditWindow()->accessibleName(), name);

    f.ClickCell(2, 1);
    QAccessibleInterface* freq = QAccessible::queryAccessibleInterface(f.rxFreq);
    // A frequency editor presents itself as editable text, and its value is the cell's text.
    QCOMPARE(freq->role(), QAccessible::EditableText);
    QCOMPARE(freq->text(QAccessible::Name), U("Канал 3, Частота RX"));
    QCOMPARE(freq->text(QAccessible::Value), Sep(QStringLiteral("433.12500")));
}

// A screen reader presents a focus that moves to an object it has not met, and takes a focus
// that went to the window and back, or never left, for no change. So the keyboard goes from
// editor to editor without passing the window, and every cell the arrows reach (in the same
// editor or the next) and every code a combo steps to is a new accessible object. A frequency
// cell is an editable text.
void TestChannelList::screenReadersHearEveryMoveAndStep()
{
    DuiLib::InstallAccessibility();
    CGridFixture f;
    QVERIFY(f.ShowActive());
    f.ClickCell(1, 1);
    QList<QWidget*> focused;
    // Records each widget that gains the focus, so the test can check that the arrows never send
    // the focus anywhere between editors.
    const QMetaObject::Connection watch =
        connect(qApp, &QApplication::focusChanged, this,
                [&focused](QWidget* /*old*/, QWidget* now) { focused.append(now); });
    auto identity = [](QWidget* control) {
        return QAccessible::uniqueId(QAccessible::queryAccessibleInterface(control));
    };
    std::set<QAccessible::Id> met{identity(f.rxFreq)};
    // std::set::insert reports false for an id already seen, so isNew is true only for an
    // accessible object not met before.
    auto isNew = [&](QWidget* control) { return met.insert(identity(control)).second; };
    QTest::keyClick(f.rxFreq, Qt::Key_Down); // the same editor, a row down
    QVERIFY(isNew(f.rxFreq));
    QTest::keyClick(f.rxFreq, Qt::Key_Right); // the next column's editor
    QVERIFY(isNew(f.txFreq));
    QTest::keyClick(f.txFreq, Qt::Key_Right);
    QVERIFY(isNew(f.rxCode));
    QTest::keyClick(f.rxCode, Qt::Key_Down); // the code steps
    // Each step of the code gives a new identity, even though the focus stays on the same combo.
    QVERIFY(isNew(f.rxCode));
    QTest::keyClick(f.rxCode, Qt::Key_Up);
    QVERIFY(isNew(f.rxCode));
    const QAccessible::Id first = identity(f.rxCode);
    QTest::keyClick(f.rxCode, Qt::Key_Up); // the first code already: nothing changed
    // At the first code Up changes nothing, so the identity stays the same. That is how a no-op is
    // told apart from a step.
    QCOMPARE(identity(f.rxCode), first);
    disconnect(watch);
    // Only the two column changes move the widget focus. Down in the same editor and code steps
    // keep it in place.
    QCOMPARE(focused, (QList<QWidget*>{f.txFreq, f.rxCode}));
    // The single Down from row 1 left the editing on row 2.
    QCOMPARE(f.list->GetEditRow(), 2);

    const QAccessible::State freq = QAccessible::queryAccessibleInterface(f.rxFreq)->state();
    QVERIFY(freq.editable);
    QVERIFY(!freq.readOnly);
    // Switching the frequency editor to read-only must show up in the state of a fresh accessible
    // query.
    f.rxFreq->SetReadOnly(true);
    QVERIFY(QAccessible::queryAccessibleInterface(f.rxFreq)->state().readOnly);
}

// Expands to a main() that creates the application object and runs every private slot for each
// global data row.
QTEST_MAIN(TestChannelList)
#include "ChannelListTest.moc"
