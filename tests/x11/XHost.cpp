// The program's main window for the Python tests with real X input (tests/x11/xharness.py; the
// Windows package's test under Wine learns the places of things from it): built and shown as the
// program does it (embedded skin, the user's locale, real message boxes and file dialogs, the
// ports of VORLEND_SERIAL_PORTS), plus a line protocol on stdin/stdout through which a test asks
// where things are on the screen, answered by the harness of the Qt tests (XHarness.h). The input
// itself comes from the X server (xdotool), never from here. Not the single-instance rule: tests
// run side by side.
//
// Requests, one a line; every answer is one line, "error <why>" when the request cannot be met:
//   rect NAME          "x y w h" in screen pixels of the layout control NAME ("cboPF1", ...)
//   popup              "x y w h" of the open pop-up window (a combo's list), or "none"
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
#include <QPointer>
#include <QSocketNotifier>

// std
#include <iostream>
#include <string>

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
    if (verb == QLatin1String("popup"))
        return OpenPopup() != nullptr ? RectText(ScreenRect(OpenPopup())) : QStringLiteral("none");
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
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // The test went away: so does the program.
            input.setEnabled(false);
            QApplication::quit();
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const QString line = QString::fromUtf8(pending.data(), static_cast<qsizetype>(end));
            pending.erase(0, end + 1);
            std::cout << Answer(shown, line).toStdString() << std::endl;
        }
    });
    std::cout << "ready" << std::endl;
    return QApplication::exec();
}
