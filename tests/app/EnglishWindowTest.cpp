// The window in English as a user meets it: every text it shows, its menu, the boxes it opens
// and the printed card have no Russian left, and every text fits where its Russian fits.
// With VORLEND_SHOTS set to a folder, the window, its menu, a box, the about box, the progress
// dialog and the card are also left there as pictures to look at.

#include "app/ChannelCard.h"
#include "app/MainDlg.h"
#include "app/Texts.h"
#include "app/UserPrompts.h"
#include "app/WindowLanguage.h"
#include "controls/ChannelList.h"
#include "controls/ChannelListHeader.h"
#include "model/ShownTexts.h"
#include "resources/AboutDlg.h"
#include "resources/ProgressDlg.h"
#include "resources/SkinResources.h"
#include "tests/support/Cyrillic.h"
#include "tests/support/FakePrompts.h"
#include "toolkit/ComboUI.h"
#include "toolkit/LabelUI.h"
#include "toolkit/PaintManager.h"
#include "tools/simradio/SimRadio.h"

// Qt
#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// std
#include <memory>

namespace {

// What a person or a screen reader is told of a widget and of everything in it.
QStringList ShownTexts(const QWidget& top)
{
    // Collects the widget itself and every widget below it, since findChildren searches the whole
    // tree; only the top widget's window title is taken, and each of these widgets adds its tool
    // tip and accessible texts.
    QList<const QWidget*> widgets{&top};
    for (const QWidget* child : top.findChildren<QWidget*>())
        widgets << child;
    QStringList texts{top.windowTitle()};
    for (const QWidget* w : widgets) {
        texts << w->toolTip() << w->accessibleName() << w->accessibleDescription();
        // The accessibility interface needs a non-const widget, so the const is cast away; it adds
        // the name and description a screen reader would read, which can differ from the widget's
        // own accessible name.
        if (QAccessibleInterface* a =
                QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w)))
            texts << a->text(QAccessible::Name) << a->text(QAccessible::Description);
        // A widget can match more than one of these casts, and each match adds its text; the
        // duplicates do no harm because callers only test texts for Cyrillic or look one up.
        if (const auto* label = qobject_cast<const DuiLib::CLabelUI*>(w))
            texts << label->GetText();
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        }
    }
    // Most widgets have no tool tip or accessible description, so their empty strings are dropped
    // and a failure prints only texts something shows.
    texts.removeAll(QString());
    return texts;
}

// Gathers the menu's title and every action's text, descending into each submenu through its
// action so that nested entries are checked too.
QStringList MenuTexts(const QMenu& menu)
{
    QStringList texts{menu.title()};
    for (const QAction* action : menu.actions()) {
        texts << action->text();
        if (action->menu() != nullptr)
            texts << MenuTexts(*action->menu());
    }
    return texts;
}

// With VORLEND_SHOTS unset or empty nothing is saved; otherwise the picture goes to that folder
// under the given name, and a failed save fails no test.
void SaveShot(const QPixmap& picture, const char* name)
{
    const QByteArray folder = qgetenv("VORLEND_SHOTS");
    if (!folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name));
}

} // namespace

class EnglishWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowAndMenuShowNoRussian();
    void everyTextFitsItsPlace();
    void languageChoiceIsKeptForTheNextStart();
    void boxesDialogsAndCardShowNoRussian();
    void readAgainstTheRadioIsToldInEnglish();

private:
    // The fake prompts handed to each window record their messages here, so a test reads what a
    // user would have been told without a real box blocking it.
    CFakePrompts::State m_prompts;
    CMainDlg* m_window = nullptr;
    // Holds the settings, the data home and the printed card; it and everything in it go away with
    // the test object.
    QTemporaryDir m_dir;
};

void EnglishWindowTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The language choice goes to the test's own folder, never to the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    // An empty port list means a window opened by init finds no port, which is why the first test
    // expects "Disconnected".
    qputenv("VORLEND_SERIAL_PORTS", "");
    // Anything the window keeps under the data home lands in the test folder too.
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    vorlend::RegisterBuiltinResources();
    // Set once, before init builds the first window, so every window in this case starts in
    // English.
    ApplyWindowLanguage(Language::English);
}

void EnglishWindowTest::init()
{
    // Cleared before each window, so message counts in every test start from zero.
    m_prompts = {};
    m_window = new CMainDlg(std::make_unique<CFakePrompts>(m_prompts));
    QVERIFY(m_window->Create(UiText(Texts::kWindowTitle)));
    m_window->show();
    // Grabs and key presses aimed at the focus need a window that is actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void EnglishWindowTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void EnglishWindowTest::cleanupTestCase()
{
    // Puts the stored language back to Russian once every test has run.
    SetLanguage(Language::Russian);
}

void EnglishWindowTest::windowAndMenuShowNoRussian()
{
    // The title came from UiText in init, so this checks the English catalogue's text for it.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("VORLEND Programming Software"));
    QStringList texts = ShownTexts(*m_window);
    CChannelList* grid = m_window->GetChannelList();
    // Captions, cell texts and column editors are read through the grid itself, alongside the
    // widgets that ShownTexts finds.
    for (int column = 0; column < kColumnCount; ++column) {
        texts << grid->GetColumnCaption(column);
        for (int row = 0; row < grid->GetCount(); ++row)
            texts << grid->GetItemAt(row)->GetText(column);
        if (QWidget* editor = grid->GetColumnEditor(column))
            texts << ShownTexts(*editor);
    }
    // These spot checks make sure English is really shown; a window with no text at all would
    // still pass the Cyrillic loop below.
    QVERIFY(texts.contains(QStringLiteral("Read settings (F11)")));
    QVERIFY(texts.contains(QStringLiteral("Channel")));
    QVERIFY(texts.contains(QStringLiteral("Chinese")));
    QVERIFY(texts.contains(QStringLiteral("No")));
    // No port listed: the label's "Отключен" is not the time-out's "Off".
    QVERIFY(texts.contains(QStringLiteral("Current port:Disconnected")));
    for (const QString& text : texts)
        QVERIFY2(!HasCyrillic(text), qPrintable(text));
    SaveShot(m_window->grab(), "window.png");

    // The language entry is in both languages and its choices each in its own.
    const std::unique_ptr<QMenu> menu = m_window->CreateGridMenu();
    QMenu* languages = nullptr;
    // Keeps the last action that has a submenu; that submenu is taken to be the language menu.
    for (const QAction* action : menu->actions()) {
        if (action->menu() != nullptr)
            languages = action->menu();
    }
    QVERIFY(languages != nullptr);
    QCOMPARE(languages->title(), QString::fromUtf8(Texts::kMenuLanguage));
    QCOMPARE(languages->actions().size(), 2);
    // Index 0 is the Russian choice and index 1 the English one, which is the current language and
    // so the checked one.
    QVERIFY(!languages->actions()[0]->isChecked());
    QVERIFY(languages->actions()[1]->isChecked());
    QStringList menuTexts = MenuTexts(*menu);
    QVERIFY(menuTexts.contains(QStringLiteral("Compare with the radio")));
    // The language menu's title and the Russian choice are meant to contain Cyrillic, so they are
    // removed before the scan.
    menuTexts.removeAll(QString::fromUtf8(Texts::kMenuLanguage));
    menuTexts.removeAll(QString::fromUtf8(Texts::kLanguageRussian));
    for (const QString& text : menuTexts)
        QVERIFY2(!HasCyrillic(text), qPrintable(text));
    // A menu has to be exposed before it can be grabbed; the positions are simply points inside
    // the window.
    menu->popup(m_window->mapToGlobal(QPoint(200, 150)));
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    SaveShot(menu->grab(), "menu.png");
    languages->popup(m_window->mapToGlobal(QPoint(440, 400)));
    QVERIFY(QTest::qWaitForWindowExposed(languages));
    SaveShot(languages->grab(), "menu-language.png");
    languages->close();
}

void EnglishWindowTest::everyTextFitsItsPlace()
{
    // Each fit is printed with what it needs and what it gets, the smallest spare first found.
    int tightest = std::numeric_limits<int>::max();
    // Records the spare space for each text; for example, a text 90 px wide in a 100 px space
    // leaves 10, and tightest keeps the smallest spare seen. A negative spare is an overflow and
    // fails the check.
    auto fits = [&](const QString& text, const QFont& font, int space) {
        const int needed = QFontMetrics(font).horizontalAdvance(text);
        qInfo("%4d of %4d px: %s", needed, space, qPrintable(text));
        tightest = std::min(tightest, space - needed);
        return needed <= space;
    };
    int labels = 0;
    // Skips labels that are empty or hidden, and the one named LabTime.
    for (const auto* label : m_window->findChildren<DuiLib::CLabelUI*>()) {
        if (label->GetText().isEmpty() || !label->isVisible() ||
            label->objectName() == QLatin1String("LabTime"))
            continue;
        const auto* manager = DuiLib::CPaintManagerUI::FromWidget(label);
        QVERIFY(manager != nullptr);
        // The usable width is the label's own rectangle less its text padding; for example, 120 px
        // with 4 px padding on the left and 6 px on the right leaves 110 px.
        const QRect space = label->rect().marginsRemoved(label->GetTextPadding());
        QVERIFY2(fits(label->GetText(), manager->GetFont(label->GetFont()), space.width()),
                 qPrintable(label->GetText()));
        ++labels;
    }
    // The title, the port's label, eight settings labels and the two buttons.
    QCOMPARE(labels, 12);

    int combos = 0;
    // Every item of each settings combo is measured, not just the selected one, against the
    // combo's text rectangle.
    for (const SettingsField& texts : SettingsTexts()) {
        auto* combo = m_window->FindControl<DuiLib::CComboUI>(QString::fromLatin1(texts.comboName));
        QVERIFY(combo != nullptr);
        const auto* manager = DuiLib::CPaintManagerUI::FromWidget(combo);
        for (int i = 0; i < combo->GetCount(); ++i) {
            QVERIFY2(fits(combo->GetItemText(i), manager->GetFont(combo->GetFont()),
                          combo->GetTextRect().width()),
                     qPrintable(combo->GetItemText(i)));
        }
        ++combos;
    }
    QCOMPARE(combos, 7);

    auto* header = qobject_cast<CChannelListHeader*>(m_window->GetChannelList()->GetHeader());
    QVERIFY(header != nullptr);
    const auto* manager = DuiLib::CPaintManagerUI::FromWidget(header);
    QCOMPARE(header->GetItemCount(), kColumnCount);
    for (int column = 0; column < kColumnCount; ++column) {
        const CChannelListHeader::Item& item = header->GetItem(column);
        // Each header section loses its separator's width; that is what the caption has to fit in.
        const int space = header->sectionSize(column) - item.sepWidth;
        QVERIFY2(fits(item.text, manager->GetFont(item.font), space), qPrintable(item.text));
    }
    qInfo("tightest fit: %d px to spare", tightest);
}

void EnglishWindowTest::languageChoiceIsKeptForTheNextStart()
{
    // Each call builds a fresh menu, takes the submenu of its last action and triggers one
    // language, and the menu is destroyed when the lambda returns.
    auto choose = [this](int index) {
        const std::unique_ptr<QMenu> menu = m_window->CreateGridMenu();
        QMenu* languages = menu->actions().constLast()->menu();
        QVERIFY(languages != nullptr);
        languages->actions()[index]->trigger();
    };
    choose(0);
    // QSettings built with no arguments reads from the folder set in initTestCase, and both it and
    // StoredWindowLanguage must already hold "ru".
    QCOMPARE(StoredWindowLanguage(), QStringLiteral("ru"));
    QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("ru"));
    // Exactly one message, saying the language takes effect at the next start.
    QCOMPARE(m_prompts.messages.size(), std::size_t{1});
    QCOMPARE(m_prompts.messages.back().text, QString::fromUtf8(Texts::kLanguageAtNextStart));
    QCOMPARE(m_prompts.messages.back().caption, QString::fromUtf8(Texts::kWindowTitle));
    // The window keeps its language until then.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("VORLEND Programming Software"));
    QCOMPARE(CurrentLanguage(), Language::English);

    // Back to the window's own: kept, and nothing to tell.
    choose(1);
    QCOMPARE(StoredWindowLanguage(), QStringLiteral("en"));
    QCOMPARE(m_prompts.messages.size(), std::size_t{1});
    // With no arguments the stored "en" decides; with "--lang ru" the result is Russian even
    // though "en" is stored.
    const char* const argv[] = {"vorlend"};
    QCOMPARE(ChooseWindowLanguage(1, argv), Language::English);
    const char* const russian[] = {"vorlend", "--lang", "ru"};
    QCOMPARE(ChooseWindowLanguage(3, russian), Language::Russian);
}

void EnglishWindowTest::boxesDialogsAndCardShowNoRussian()
{
    vorlend::CAboutDlg about(m_window);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.GetCloseButton()->text(), QStringLiteral("close"));
    for (const QString& text : ShownTexts(about))
        QVERIFY2(!HasCyrillic(text), qPrintable(text));
    SaveShot(about.grab(), "about.png");
    about.done(vorlend::CAboutDlg::kResultOk);

    // Qt's own buttons come from its English texts.
    QMessageBox box(QMessageBox::Information, UiText(Texts::kWindowTitle),
                    UiText(Texts::kWrittenAndVerified), QMessageBox::Ok, m_window);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    for (const QString& text : ShownTexts(box))
        QVERIFY2(!HasCyrillic(text), qPrintable(text));
    SaveShot(box.grab(), "box.png");
    box.close();

    // The card as pdftotext reads it back.
    const QString pdf = m_dir.filePath(QStringLiteral("card.pdf"));
    {
        QPdfWriter writer(pdf);
        PrepareChannelCardPage(writer);
        QVERIFY(RenderChannelCard(writer, RadioImage{}, QStringLiteral("12/13/26")));
    }
    QProcess text;
    // "-layout" keeps the card's columns apart, and "-" sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // If pdftotext is not installed or takes longer than 30 s, this check fails.
    QVERIFY(text.waitForFinished(30000));
    const QString card = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(card.contains(QStringLiteral("VORLEND radio channels")), qPrintable(card));
    QVERIFY2(card.contains(QStringLiteral("TX power")), qPrintable(card));
    QVERIFY2(!HasCyrillic(card), qPrintable(card));
    const QByteArray shots = qgetenv("VORLEND_SHOTS");
    if (!shots.isEmpty()) {
        // "-singlefile" makes pdftoppm write card.png with no page number, at 60 dpi.
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                           QStringLiteral("-singlefile"), pdf,
                           QString::fromLocal8Bit(shots) + QStringLiteral("/card")});
    }
}

void EnglishWindowTest::readAgainstTheRadioIsToldInEnglish()
{
    // Without English texts for the radio's messages there is nothing to check, so the test is
    // skipped.
    if (!EnglishOf(Texts::kReadDone))
        QSKIP("the catalogue has no English for the radio's texts");
    CSimRadio radio;
    QVERIFY2(radio.Start(), radio.Error().c_str());
    // The window lists its ports when it is built, so the simulated radio's port is set first and
    // then cleanup and init rebuild the window.
    qputenv("VORLEND_SERIAL_PORTS", QByteArray::fromStdString(radio.SlavePath()));
    cleanup();
    init();
    auto* port = m_window->FindControl<DuiLib::CComboUI>(QStringLiteral("cboCOM"));
    // The read can only start once a port is selected; this waits up to 2 s for that.
    QTRY_VERIFY_WITH_TIMEOUT(port->GetCurSel() >= 0, 2000);

    // The progress dialog, looked at while the read runs in its modal loop.
    QStringList progressTexts;
    QTimer look;
    // The read runs in a modal loop inside keyClick, so this 1 ms timer fires while it runs. The
    // texts are taken from the first sighting of the visible dialog, and only once.
    connect(&look, &QTimer::timeout, this, [&] {
        vorlend::CProgressDlg* progress = m_window->GetProgressDialog();
        if (progress == nullptr || !progress->isVisible() || !progressTexts.isEmpty())
            return;
        progressTexts = ShownTexts(*progress);
        SaveShot(progress->grab(), "progress.png");
    });
    look.start(1);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr && focus->window() == m_window ? focus : m_window,
                    Qt::Key_F11);
    look.stop();
    // Cleared again so later windows list no port.
    qputenv("VORLEND_SERIAL_PORTS", "");

    QVERIFY(!progressTexts.isEmpty());
    QVERIFY(progressTexts.contains(UiText(Texts::kReadTitle)));
    // One message only: the read's result, with the English window title as its caption.
    QCOMPARE(m_prompts.messages.size(), std::size_t{1});
    const CFakePrompts::Shown& box = m_prompts.messages.back();
    QCOMPARE(box.text, UiText(Texts::kReadDone));
    QCOMPARE(box.caption, QStringLiteral("VORLEND Programming Software"));
    QStringList texts = progressTexts;
    texts << box.text << box.caption << ShownTexts(*m_window);
    // Every cell of every row is scanned as well, now holding what the radio sent.
    for (int row = 0; row < kChannelCount; ++row) {
        for (int column = 0; column < kColumnCount; ++column)
            texts << m_window->GetChannelList()->GetItemAt(row)->GetText(column);
    }
    for (const QString& text : texts)
        QVERIFY2(!HasCyrillic(text), qPrintable(text));
}

QTEST_MAIN(EnglishWindowTest)
#include "EnglishWindowTest.moc"
