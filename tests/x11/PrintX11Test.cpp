// The print dialog of the channel card with real keys (XTest through xdotool) on an Xvfb
// server: Enter confirms and the card reaches the file, Escape prints nothing.

#include "app/ChannelCard.h"
#include "tests/support/CardPrinting.h"
#include "tests/x11/XHarness.h"

// Qt
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns whatever pdfinfo wrote to standard output within 30 seconds, decoded as UTF-8; when it
// writes nothing, the page check below fails.
QString PdfInfo(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(30000);
    return QString::fromUtf8(info.readAllStandardOutput());
}

} // namespace

class PrintX11Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void enterPrintsAndEscapeDoesNot();
};

void PrintX11Test::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             "this test needs an X server (ctest runs it on one of xharness.py)");
}

void PrintX11Test::enterPrintsAndEscapeDoesNot()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RadioImage image;
    image.channels[0].setRxHz(433075000);
    // Escape runs first, then Return, each into its own file, so one round's output cannot satisfy
    // the other's existence check.
    for (const bool confirm : {false, true}) {
        const QString path = dir.filePath(confirm ? "printed.pdf" : "cancelled.pdf");
        bool keySent = false;
        const bool printed = PrintCardToFile(
            path, image,
            [confirm](QPrintDialog& dialog) {
                // X keys go to the focused window, so the key waits until the dialog is active.
                return QTest::qWaitForWindowActive(&dialog) &&
                       XKeys({confirm ? QStringLiteral("Return") : QStringLiteral("Escape")});
            },
            keySent);
        QCOMPARE(printed, confirm);
        // Both rounds must have sent their key, so a cancelled print is not mistaken for a dialog
        // that never took input.
        QVERIFY(keySent);
        QCOMPARE(QFile::exists(path), confirm);
    }
    // The newline after "1" makes, say, "Pages: 10" fail.
    QVERIFY(PdfInfo(dir.filePath("printed.pdf")).contains(QRegularExpression("Pages:\\s+1\\n")));
}

QTEST_MAIN(PrintX11Test)
#include "PrintX11Test.moc"
