// The program's main window, built and shown as the program does it (embedded skin, the user's
// locale, the ports of VORLEND_SERIAL_PORTS), with a line protocol on stdin/stdout through which a
// Python test (xharness.py; the Windows package's under Wine) asks where things are on the screen,
// answered by XHarness.h. Input comes from the X server (xdotool), never from here.
//
// Requests, one a line; every answer is one line, "error <why>" when the request cannot be met:
//   rect NAME          "x y w h" in screen pixels of the layout control NAME ("cboPF1", ...)
//   popupitem N        "x y w h" of row N of the open combo list, or "none"
//   pixel X Y          the colour "#rrggbb" of one pixel of the screen
//   grab PATH [x y w h [zoom]]  saves the screen (or the part), pop-up windows included, as a
//                      PNG, enlarged zoom times for a closer look; "ok"

#include "app/LocalTime.h"
#include "app/MainDlg.h"
#include "app/Texts.h"
#include "resources/SkinResources.h"
#include "tests/x11/XHarness.h"

// Qt
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>

// std
#include <iostream>

// system
#include <unistd.h>

namespace {

QString RectText(const QRect& r)
{
    if (r.isEmpty())
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString Answer(const CMainDlg* window, const QString& line)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = words.value(0);
    if (window == nullptr)
        return QStringLiteral("error no window");
    if (verb == QLatin1String("rect") && words.size() == 2) {
        const QWidget* control = window->FindControl<QWidget>(words[1]);
        if (control == nullptr || !control->isVisible())
            return QStringLiteral("error no visible control ") + words[1];
        return RectText(ScreenRect(control));
    }
    if (verb == QLatin1String("popupitem") && words.size() == 2)
        return RectText(PopupItem(words[1].toInt()));
    if (verb == QLatin1String("pixel") && words.size() == 3) {
        const QString colour = ScreenPixel({words[1].toInt(), words[2].toInt()});
        return colour.isEmpty() ? QStringLiteral("error no pixel") : colour;
    }
    if (verb == QLatin1String("grab") && (words.size() == 2 || words.size() >= 6)) {
        const QRect part = words.size() == 2 ? QRect()
                                             : QRect(words[2].toInt(), words[3].toInt(),
                                                     words[4].toInt(), words[5].toInt());
        return SaveScreen(words[1], part, words.value(6, QStringLiteral("1")).toInt())
                   ? QStringLiteral("ok")
                   : QStringLiteral("error cannot save ") + words[1];
    }
    return QStringLiteral("error unknown request");
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorlend"));
    // The user's numbers and times, as the program takes them.
    AdoptUserLocale();

    vorlend::RegisterBuiltinResources();
    auto* window = new CMainDlg;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Create(QString::fromUtf8(Texts::kWindowTitle));
    window->CenterWindow();
    window->show();

    const QPointer<CMainDlg> shown(window);
    // Unbuffered: a line read leaves the next one to the notifier. One request at a time.
    QFile requests;
    requests.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        const QByteArray line = requests.readLine();
        if (line.isEmpty()) {
            // The test went away: so does the program.
            input.setEnabled(false);
            QApplication::quit();
            return;
        }
        std::cout << Answer(shown, QString::fromUtf8(line).trimmed()).toStdString() << std::endl;
    });
    std::cout << "ready" << std::endl;
    return QApplication::exec();
}
