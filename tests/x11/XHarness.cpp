/*
 * Drives real X input for the tests by running xdotool once per call, and reads back Qt's pop-up
 * state and the screen. Every pointer action goes through Pointer, which moves the pointer and
 * then runs the button action in the same xdotool command. PopupItem and PopupItemText both find
 * their row through PopupIndex in the active Qt pop-up. ScreenPixel, SaveScreen and LeaveShot all
 * read the primary screen through Grab.
 */
#include "tests/x11/XHarness.h"

// Qt
#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

// std
#include <algorithm>
#include <cstdlib>

namespace {

// The pointer to the point, then `then` (a button's action). No --sync: it waits for a pointer
// motion that never comes when the pointer is there.
bool Pointer(QPoint point, const QStringList& then = {})
{
    // One xdotool run chains both steps: XClick({100, 50}, 1) runs "xdotool mousemove 100 50 click
    // 1".
    return Xdo(QStringList{QStringLiteral("mousemove"), QString::number(point.x()),
                           QString::number(point.y())} +
               then);
}

// Row `row` of the open combo list: the list belongs to the combo whose view sits in the
// pop-up window.
QModelIndex PopupIndex(int row, const QAbstractItemView*& view)
{
    // The view is the first item view found under the pop-up. An out-of-range row returns an
    // invalid index while `view` stays set.
    view = OpenPopup() != nullptr ? OpenPopup()->findChild<QAbstractItemView*>() : nullptr;
    if (view == nullptr || view->model() == nullptr || row < 0 || row >= view->model()->rowCount())
        return {};
    return view->model()->index(row, 0);
}

QPixmap Grab(const QRect& part)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    // A null rect grabs the whole screen. Window 0 is the root, so pop-up windows are in the
    // picture.
    return part.isNull() ? screen->grabWindow(0)
                         : screen->grabWindow(0, part.x(), part.y(), part.width(), part.height());
}

} // namespace

bool Xdo(const QStringList& arguments, QString* output)
{
    QProcess xdo;
    xdo.start(QStringLiteral("xdotool"), arguments);
    // Waits at most 10 seconds. A timeout or crash counts as failure, but any output is still
    // read.
    const bool ran = xdo.waitForFinished(10000) && xdo.exitStatus() == QProcess::NormalExit;
    if (output != nullptr)
        *output = QString::fromUtf8(xdo.readAllStandardOutput());
    // Success needs both a normal exit and exit code 0.
    return ran && xdo.exitCode() == 0;
}

bool XMove(QPoint point)
{
    return Pointer(point);
}

bool XClick(QPoint point, int button)
{
    return Pointer(point, {QStringLiteral("click"), QString::number(button)});
}

bool XClick(const QWidget* widget, QPoint local, int button)
{
    return XClick(widget->mapToGlobal(local), button);
}

bool XDoubleClick(const QWidget* widget, QPoint local)
{
    return Pointer(widget->mapToGlobal(local),
                   {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                    QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

bool XPress(QPoint point, int button)
{
    return Pointer(point, {QStringLiteral("mousedown"), QString::number(button)});
}

bool XRelease(QPoint point, int button)
{
    return Pointer(point, {QStringLiteral("mouseup"), QString::number(button)});
}

bool XWheel(QPoint point, int clicks)
{
    // Buttons 5 and 4 are the wheel down and up, so XWheel(p, -3) runs "click --repeat 3 4".
    return Pointer(point, {QStringLiteral("click"), QStringLiteral("--repeat"),
                           QString::number(std::abs(clicks)), clicks > 0 ? "5" : "4"});
}

bool XKeys(const QStringList& keys)
{
    return Xdo(QStringList{QStringLiteral("key")} + keys);
}

bool XType(const QString& text)
{
    // Sends 30 ms between characters.
    return Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

QStringList KeysOf(const QString& text)
{
    QStringList keys;
    // xdotool's key command takes key names, so a comma becomes "comma" and every other character
    // passes as it is: "1,5" gives "1", "comma", "5".
    for (const QChar c : text)
        keys << (c == QLatin1Char(',') ? QStringLiteral("comma") : QString(c));
    return keys;
}

QStringList XWindows(qint64 pid)
{
    QString found;
    // xdotool prints one window id per line. Empty output gives an empty list.
    Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
         QString::number(pid)},
        &found);
    return found.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QRect ScreenRect(const QWidget* widget, const QRect& local)
{
    // Keeps the size and moves only the top-left corner to screen pixels.
    return {widget->mapToGlobal(local.topLeft()), local.size()};
}

QRect ScreenRect(const QWidget* widget)
{
    return ScreenRect(widget, widget->rect());
}

QWidget* OpenPopup()
{
    return QApplication::activePopupWidget();
}

QMenu* OpenMenu()
{
    return qobject_cast<QMenu*>(OpenPopup());
}

QRect PopupItem(int row)
{
    const QAbstractItemView* view = nullptr;
    const QModelIndex index = PopupIndex(row, view);
    const QRect item = index.isValid() ? view->visualRect(index) : QRect();
    // The rect is empty when the row is invalid or lies scrolled outside the viewport.
    return view != nullptr && view->viewport()->rect().intersects(item)
               ? ScreenRect(view->viewport(), item)
               : QRect();
}

QString PopupItemText(int row)
{
    const QAbstractItemView* view = nullptr;
    return PopupIndex(row, view).data().toString();
}

QString ScreenPixel(QPoint point)
{
    // Grabs a 1×1 area. With no screen the image is null, so the result is an empty string.
    const QImage dot = Grab(QRect(point, QSize(1, 1))).toImage();
    return dot.isNull() ? QString() : dot.pixelColor(0, 0).name(QColor::HexRgb);
}

bool SaveScreen(const QString& path, const QRect& part, int zoom)
{
    const QPixmap shot = Grab(part);
    // Zoom is clamped to 1..8, so zoom 3 turns a 100×50 grab into 300×150.
    return shot.scaled(shot.size() * std::clamp(zoom, 1, 8)).save(path);
}

void LeaveShot(const QString& name)
{
    const QString folder = qEnvironmentVariable("VORLEND_X11_SHOTS");
    // If the variable is unset or the folder cannot be made, nothing is saved.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    // What the last input changed is painted first: exposures come back from the X server.
    for (const QDeadlineTimer painted(200); !painted.hasExpired();)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The save result is ignored, so a failed shot does not fail the test.
    SaveScreen(QDir(folder).filePath(name + QStringLiteral(".png")));
}
