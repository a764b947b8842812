// Arranging the grid's rows, editing many rows at once and comparing the grid with a file, as
// a user runs them in the main window: each one undo step that gives the image back byte for
// byte, and nothing of a record left behind or touched beyond the cells the command is about.

#include "app/MainDlg.h"
#include "app/Texts.h"
#include "controls/ChannelList.h"
#include "file/BackupStore.h"
#include "file/DataFile.h"
#include "model/CellText.h"
#include "model/DecimalSeparator.h"
#include "resources/SkinResources.h"
#include "tests/support/FakePrompts.h"

// Qt
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

// std
#include <memory>
#include <optional>

namespace {

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

constexpr std::uint32_t kEmpty = 0;
constexpr std::uint32_t kErased = 0xFFFFFFFF;

// Receive frequencies in no order, two alike, an empty and an erased channel; every record with
// its own bytes 15..23 and transmit frequency, so a row left behind shows.
RadioImage MixedImage()
{
    const std::uint32_t rx[kChannelCount] = {
        446100000, 433075000, 145500000, 446100000, 438000000, 433100000, kEmpty,    145525000,
        439000000, kErased,   433000000, 440000000, 441000000, 442000000, 443000000, 400000000};
    RadioImage image;
    for (int i = 0; i < kChannelCount; ++i) {
        ChannelRecord& record = image.channels[static_cast<std::size_t>(i)];
        record.setRxHz(rx[i]);
        record.setTxHz(450000000u + 12500u * static_cast<std::uint32_t>(i));
        record.setRxTone(i % 2 == 0 ? 0x2017 : 0xFFFF);
        record.setTxTone(i % 3 == 0 ? 885 : 0xFFFF);
        record.setPower(i % 2 == 0 ? 0xFF : 0x00);
        record.setWidth(i % 3 == 0 ? 0xFF : 0x00);
        record.setScan(i % 4 == 0 ? 0x00 : 0xFF);
        for (std::size_t b = 15; b < ChannelRecord::kSize; ++b)
            record.bytes[b] = static_cast<std::uint8_t>(i * 16 + static_cast<int>(b));
    }
    return image;
}

} // namespace

// The prompts of the plan tools answered as the test says (outside the anonymous namespace:
// the test's class holds its plan).
class CPlanPrompts : public CFakePrompts
{
public:
    struct Plan
    {
        std::optional<Series> series; // the series dialog's answer
        std::uint32_t offeredHz = 0;  // what it offered
        QString folder;               // where the file dialog opened
        QString theirsTitle;
        std::vector<ImageDifference> listed;
        std::vector<std::size_t> take; // the differences taken over, in order
    };
    CPlanPrompts(State& state, Plan& plan) : CFakePrompts(state), m_plan(plan) {}

    std::optional<Series> AskSeries(QWidget*, std::uint32_t firstHz) override
    {
        m_plan.offeredHz = firstHz;
        return m_plan.series;
    }
    QString OpenPlanFileIn(QWidget* owner, const QString& folder) override
    {
        m_plan.folder = folder;
        return OpenFileNameIn(owner, folder);
    }
    void DifferencesToTakeOver(QWidget*, const QString&, const QString&, const QString&,
                               const QString& theirsTitle,
                               const std::vector<ImageDifference>& differences,
                               const std::function<void(std::size_t)>& takeOver) override
    {
        m_plan.theirsTitle = theirsTitle;
        m_plan.listed = differences;
        for (const std::size_t index : m_plan.take)
            takeOver(index);
    }

private:
    Plan& m_plan;
};

class ArrangeWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void arrangingIsOneStepThatUndoesByteExact_data();
    void arrangingIsOneStepThatUndoesByteExact();
    void ctrlEnterGivesTheCellsValueToThePickedRows();
    void seriesFillsFrequencies_data();
    void seriesFillsFrequencies();
    void compareWithFileListsTheDifferencesAndTakesOneOver();

private:
    // Every row's texts and record bytes, and the settings' bytes, one line each.
    [[nodiscard]] QStringList GridDump() const;
    [[nodiscard]] ChannelRecord Record(int row) const
    {
        return m_window->GetChannelList()->GetItemAt(row)->GetChannelRecord();
    }
    void OpenImage(const RadioImage& image);
    void PickRows(const QList<int>& rows);
    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // One new undo step named `step`; undo gives `before` back, redo `after`.
    void CheckOneStep(const char* step, int countBefore, const QStringList& before);

    CFakePrompts::State m_prompts;
    CPlanPrompts::Plan m_plan;
    CMainDlg* m_window = nullptr;
    QTemporaryDir m_dir;
};

void ArrangeWindowTest::initTestCase()
{
    vorlend::RegisterBuiltinResources();
    ApplyDecimalSeparator(',');
    qputenv("VORLEND_SERIAL_PORTS", QByteArray());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
}

void ArrangeWindowTest::init()
{
    m_prompts = {};
    m_plan = {};
    m_window = new CMainDlg(std::make_unique<CPlanPrompts>(m_prompts, m_plan));
    QVERIFY(m_window->Create(Utf8(Texts::kWindowTitle)));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    OpenImage(MixedImage());
}

void ArrangeWindowTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

QStringList ArrangeWindowTest::GridDump() const
{
    QStringList lines;
    for (int row = 0; row < kChannelCount; ++row) {
        const CListChannelElement* element = m_window->GetChannelList()->GetItemAt(row);
        QStringList cells;
        for (int column = kColRxFreq; column <= kColScan; ++column)
            cells << element->GetText(column);
        const auto bytes = element->GetChannelRecord().bytes;
        cells << QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
                     .toHex();
        lines << cells.join(QLatin1Char('|'));
    }
    SettingsRecord settings;
    m_window->CollectSettings(settings.bytes.data());
    lines << QByteArray(reinterpret_cast<const char*>(settings.bytes.data()),
                        qsizetype(settings.bytes.size()))
                 .toHex();
    return lines;
}

void ArrangeWindowTest::OpenImage(const RadioImage& image)
{
    const QString path = m_dir.filePath(QStringLiteral("image.kt"));
    QCOMPARE(WriteDataFile(path.toStdString(), DataFileKind::Kt, image), std::string());
    m_prompts.openAnswers << path;
    m_window->OpenDataFile();
}

void ArrangeWindowTest::ClickCell(int row, int column, Qt::KeyboardModifiers modifiers)
{
    // To the topmost widget under the cell, as the window delivers a person's click.
    CChannelList* grid = m_window->GetChannelList();
    const QPoint inWindow =
        grid->GetBody()->mapTo(m_window, grid->GetCellRect(row, column).center());
    QWidget* target = m_window->childAt(inWindow);
    QVERIFY(target != nullptr);
    QTest::mouseClick(target, Qt::LeftButton, modifiers, target->mapFrom(m_window, inWindow));
}

void ArrangeWindowTest::PickRows(const QList<int>& rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        ClickCell(rows[i], kColNumber, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
}

void ArrangeWindowTest::PressKey(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target != nullptr && target->window() == m_window);
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void ArrangeWindowTest::CheckOneStep(const char* step, int countBefore, const QStringList& before)
{
    QUndoStack& undo = m_window->GetUndoStack();
    QCOMPARE(undo.count(), countBefore + 1);
    QCOMPARE(undo.undoText(), Utf8(step));
    const QStringList after = GridDump();
    m_window->Undo();
    QCOMPARE(GridDump(), before);
    m_window->Redo();
    QCOMPARE(GridDump(), after);
}

// Each way of arranging rows, from the keys, the mouse's drop and the menu: the rows' whole
// records and texts go to their new places (an empty `order`: the rows are emptied in place,
// their bytes kept), in one step.
void ArrangeWindowTest::arrangingIsOneStepThatUndoesByteExact_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<int>>("picked");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QList<int>>("pickedAfter");
    QList<int> identity;
    for (int i = 0; i < kChannelCount; ++i)
        identity << i;
    auto with = [&](std::initializer_list<std::pair<int, int>> changes) {
        QList<int> order = identity;
        for (const auto& [at, row] : changes)
            order[at] = row;
        return order;
    };
    QTest::newRow("Alt+Up") << "Alt+Up" << QList<int>{2, 3} << with({{1, 2}, {2, 3}, {3, 1}})
                            << QList<int>{1, 2};
    QTest::newRow("Alt+Down, rows apart")
        << "Alt+Down" << QList<int>{5, 7} << with({{5, 6}, {6, 5}, {7, 8}, {8, 7}})
        << QList<int>{6, 8};
    QTest::newRow("dropped after the last")
        << "drop 16" << QList<int>{0, 1}
        << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1} << QList<int>{14, 15};
    // The selected channel (438 MHz) is followed to its place.
    QTest::newRow("sort the plan")
        << "sort" << QList<int>{4}
        << QList<int>{2, 7, 15, 10, 1, 5, 4, 8, 11, 12, 13, 14, 0, 3, 6, 9} << QList<int>{6};
    QTest::newRow("sort the picked rows")
        << "sort" << QList<int>{0, 1, 2, 3} << with({{0, 2}, {1, 1}, {2, 0}, {3, 3}})
        << QList<int>{0, 1, 2, 3};
    QTest::newRow("clear") << "clear" << QList<int>{4, 11} << QList<int>{} << QList<int>{4, 11};
}

void ArrangeWindowTest::arrangingIsOneStepThatUndoesByteExact()
{
    QFETCH(QString, how);
    QFETCH(QList<int>, picked);
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, pickedAfter);
    CChannelList* grid = m_window->GetChannelList();
    const QStringList before = GridDump();
    const int steps = m_window->GetUndoStack().count();
    PickRows(picked);
    const char* step = Texts::kStepMove;
    if (how == QLatin1String("Alt+Up") || how == QLatin1String("Alt+Down")) {
        PressKey(how.endsWith(QLatin1String("Up")) ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
        // The keyboard stays in the grid, for the next press.
        QVERIFY(grid->isAncestorOf(QApplication::focusWidget()));
    } else if (how == QLatin1String("drop 16")) {
        Q_EMIT grid->RowsDropped(16);
    } else {
        const char* entry = how == QLatin1String("sort") ? Texts::kMenuSort : Texts::kMenuClear;
        step = how == QLatin1String("sort") ? Texts::kStepSort : Texts::kStepClear;
        const std::unique_ptr<QMenu> menu = m_window->CreateGridMenu();
        QAction* action = nullptr;
        for (QAction* a : menu->actions())
            action = a->text() == Utf8(entry) ? a : action;
        QVERIFY(action != nullptr && action->isEnabled());
        action->trigger();
    }
    for (int row = 0; row < kChannelCount; ++row) {
        if (order.isEmpty()) {
            // Emptied as a cut empties: no texts, every byte kept.
            const bool cleared = picked.contains(row);
            QCOMPARE(GridDump()[row].section(QLatin1Char('|'), 7),
                     before[row].section(QLatin1Char('|'), 7));
            QCOMPARE(GridDump()[row].section(QLatin1Char('|'), 0, 6) == QStringLiteral("||||||"),
                     cleared);
        } else {
            QCOMPARE(GridDump()[row], before[order[row]]);
        }
    }
    std::vector<int> wantPicked(pickedAfter.begin(), pickedAfter.end());
    QCOMPARE(grid->GetSelectedRows(), wantPicked);
    CheckOneStep(step, steps, before);
}

// Ctrl+Enter in a cell of a picked group gives the value typed there to the same cell of every
// picked row, in one step with the typing; a row out of use refuses it and is listed.
void ArrangeWindowTest::ctrlEnterGivesTheCellsValueToThePickedRows()
{
    CChannelList* grid = m_window->GetChannelList();
    PickRows({3});
    m_window->ClearRows();
    const QStringList before = GridDump();
    const int steps = m_window->GetUndoStack().count();
    ClickCell(1, kColNumber);
    ClickCell(4, kColNumber, Qt::ShiftModifier);
    ClickCell(2, kColTxFreq);
    QCOMPARE(grid->GetSelectedRows(), (std::vector<int>{1, 2, 3, 4}));
    for (const QChar c : QStringLiteral("150,5"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    PressKey(Qt::Key_Return, Qt::ControlModifier);

    for (int row = 0; row < kChannelCount; ++row) {
        ChannelRecord want = MixedImage().channels[static_cast<std::size_t>(row)];
        if (row == 1 || row == 2 || row == 4)
            want.setTxHz(150500000);
        QCOMPARE(Record(row).bytes, want.bytes);
    }
    QCOMPARE(grid->GetItemAt(4)->GetText(kColTxFreq), QStringLiteral("150,50000"));
    QCOMPARE(grid->GetItemAt(3)->GetText(kColTxFreq), QString());
    QCOMPARE(m_prompts.messages.size(), std::size_t{1});
    QCOMPARE(m_prompts.messages.back().text,
             Utf8(Texts::kFillRefused) + QLatin1Char('\n') +
                 Utf8(Texts::kPasteRefusedCell)
                     .arg(4)
                     .arg(grid->GetColumnCaption(kColTxFreq), QStringLiteral("150,50000")));
    CheckOneStep(Texts::kStepFill, steps, before);

    // A click on a number of the group, no drag, picks that row alone.
    ClickCell(4, kColNumber);
    QCOMPARE(grid->GetSelectedRows(), std::vector<int>{4});
}

// Frequencies from the first, by the step, into the picked rows, or from the selected row down;
// the receive column unless a transmit frequency was being edited.
void ArrangeWindowTest::seriesFillsFrequencies_data()
{
    QTest::addColumn<QList<int>>("picked");
    QTest::addColumn<int>("editColumn");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("picked rows") << QList<int>{0, 2, 5} << int(kColNumber) << QList<int>{0, 2, 5};
    QTest::newRow("from the row down, transmit")
        << QList<int>{13} << int(kColTxFreq) << QList<int>{13, 14, 15};
}

void ArrangeWindowTest::seriesFillsFrequencies()
{
    QFETCH(QList<int>, picked);
    QFETCH(int, editColumn);
    QFETCH(QList<int>, rows);
    if (editColumn != kColNumber)
        ClickCell(picked.front(), editColumn);
    PickRows(picked);
    const QStringList before = GridDump();
    const int steps = m_window->GetUndoStack().count();
    m_plan.series = IUserPrompts::Series{446006250, 12500};
    m_window->FillSeries();

    const bool transmit = editColumn == kColTxFreq;
    const ChannelRecord first = MixedImage().channels[static_cast<std::size_t>(picked.front())];
    QCOMPARE(m_plan.offeredHz, transmit ? first.txHz() : first.rxHz());
    for (int row = 0; row < kChannelCount; ++row) {
        ChannelRecord want = MixedImage().channels[static_cast<std::size_t>(row)];
        if (const qsizetype i = rows.indexOf(row); i >= 0) {
            const auto hz = static_cast<std::uint32_t>(446006250 + 12500 * i);
            if (transmit)
                want.setTxHz(hz);
            else
                want.setRxHz(hz);
        }
        QCOMPARE(Record(row).bytes, want.bytes);
    }
    QVERIFY(m_prompts.messages.empty());
    CheckOneStep(Texts::kStepSeries, steps, before);

    // Cancelled: nothing.
    m_plan.series.reset();
    m_window->FillSeries();
    QCOMPARE(m_window->GetUndoStack().count(), steps + 1);
}

// A backup with three changes (a cell, the bytes no column shows, a setting) opens in the
// backups' folder and lists exactly those; taking the cell over changes that cell alone, as one
// step. A CSV saved from the grid lists nothing.
void ArrangeWindowTest::compareWithFileListsTheDifferencesAndTakesOneOver()
{
    const QString path = m_dir.filePath(QStringLiteral("backup.kt"));
    m_prompts.saveAnswers << path;
    m_window->SaveDataFile();
    DataFileRead saved = ReadDataFile(path.toStdString());
    QVERIFY(saved.status == DataFileRead::Status::Ok);
    RadioImage file = saved.image;
    file.channels[3].setTxHz(446093750);
    file.channels[7].bytes[20] ^= 0x5A;
    file.settings.bytes[14] = static_cast<std::uint8_t>(file.settings.bytes[14] == 3 ? 4 : 3);
    QCOMPARE(WriteDataFile(path.toStdString(), DataFileKind::Kt, file), std::string());

    const QStringList before = GridDump();
    const int steps = m_window->GetUndoStack().count();
    m_prompts.openAnswers << path;
    m_plan.take = {0};
    m_window->CompareWithFile();
    QCOMPARE(m_plan.folder, QString::fromStdString(BackupFolder()));
    QCOMPARE(m_plan.theirsTitle, Utf8(Texts::kTheFiles));
    QCOMPARE(m_plan.listed.size(), std::size_t{3});
    QCOMPARE(m_plan.listed[0].offset, 3 * ChannelRecord::kSize + ChannelRecord::Offset::TxHz);
    QCOMPARE(m_plan.listed[0].radio, std::string("446,09375"));
    QCOMPARE(m_plan.listed[1].offset, 7 * ChannelRecord::kSize + 15);
    QCOMPARE(m_plan.listed[2].offset, RadioImage::kSettingsOffset + 14);

    QStringList want = before;
    want[3] = want[3].section(QLatin1Char('|'), 0, 0) + QStringLiteral("|446,09375|") +
              want[3].section(QLatin1Char('|'), 2, 6) + QLatin1Char('|');
    ChannelRecord record = MixedImage().channels[3];
    record.setTxHz(446093750);
    want[3] += QByteArray(reinterpret_cast<const char*>(record.bytes.data()), 24).toHex();
    QCOMPARE(GridDump(), want);
    CheckOneStep(Texts::kStepTakeOver, steps, before);

    // The hidden bytes and the setting, now the first two listed, taken over too: nothing left.
    m_plan.take = {0, 1};
    m_prompts.openAnswers << path;
    m_window->CompareWithFile();
    QCOMPARE(m_window->GetUndoStack().count(), steps + 3);
    m_plan.take.clear();
    m_prompts.openAnswers << path;
    m_window->CompareWithFile();
    QCOMPARE(m_prompts.messages.size(), std::size_t{1});
    QCOMPARE(m_prompts.messages.back().text, Utf8(Texts::kNoDifferences));

    const QString csv = m_dir.filePath(QStringLiteral("plan.csv"));
    m_prompts.saveAnswers << csv;
    m_window->ExportCsvFile();
    m_prompts.openAnswers << csv;
    m_window->CompareWithFile();
    QCOMPARE(m_prompts.messages.size(), std::size_t{2});
    QCOMPARE(m_prompts.messages.back().text, Utf8(Texts::kNoDifferences));

    // A file that is no plan is told as an error; nothing is listed or changed.
    const QString bad = m_dir.filePath(QStringLiteral("bad.kt"));
    QFile badFile(bad);
    QVERIFY(badFile.open(QIODevice::WriteOnly));
    badFile.write("not a plan");
    badFile.close();
    const QStringList shown = GridDump();
    m_plan.listed.clear();
    m_prompts.openAnswers << bad;
    m_window->CompareWithFile();
    QCOMPARE(m_prompts.messages.size(), std::size_t{3});
    QVERIFY(m_prompts.messages.back().icon == IUserPrompts::Icon::Error);
    QVERIFY(m_plan.listed.empty());
    QCOMPARE(GridDump(), shown);
}

QTEST_MAIN(ArrangeWindowTest)
#include "ArrangeWindowTest.moc"
