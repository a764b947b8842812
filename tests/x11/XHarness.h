#pragma once

// The harness of every test with real X input. Input goes through the X server (XTest, by
// xdotool), so pointer grabs, pop-up windows and focus behave as for a person; QTest's synthetic
// events go straight to a widget. Each call returns once the X server has the events; the window
// sees them as its event loop runs (QTRY_ waits). Points are screen pixels unless a widget is
// given. xharness.py starts the Xvfb server; x11_host (XHost.cpp) answers its Python tests.

// Qt
#include <QPoint>
#include <QRect>
#include <QStringList>

class QMenu;
class QWidget;

// xdotool with the arguments; true when it ran and succeeded. `output`, when given, gets what it
// printed.
bool Xdo(const QStringList& arguments, QString* output = nullptr);

bool XMove(QPoint point);
bool XClick(QPoint point, int button = 1);
bool XClick(const QWidget* widget, QPoint local, int button = 1);
// Two clicks of the left button as one double click.
bool XDoubleClick(const QWidget* widget, QPoint local);
bool XPress(QPoint point, int button = 1);
bool XRelease(QPoint point, int button = 1);
// Positive clicks turn the wheel towards the user (down), negative away (up).
bool XWheel(QPoint point, int clicks);
// Key names as xdotool takes them: "F12", "Tab", "shift+Tab", "comma", "4".
bool XKeys(const QStringList& keys);
bool XType(const QString& text);
// A text of digits and the comma separator, key by key.
QStringList KeysOf(const QString& text);
// The visible X windows of a process (its main window, dialogs, open lists).
QStringList XWindows(qint64 pid);

// Where things are on the screen.
QRect ScreenRect(const QWidget* widget, const QRect& local);
QRect ScreenRect(const QWidget* widget);
// The open pop-up window (a combo's list, a menu), or null; the open menu, or null.
QWidget* OpenPopup();
QMenu* OpenMenu();
// Row `row` of the open combo list: where it is (empty when not shown) and its text.
QRect PopupItem(int row);
QString PopupItemText(int row);
// The colour "#rrggbb" of one pixel of the screen, as the user sees it; the screen (or a part of
// it), pop-up windows included, saved as a PNG enlarged `zoom` times.
QString ScreenPixel(QPoint point);
bool SaveScreen(const QString& path, const QRect& part = QRect(), int zoom = 1);
// With VORLEND_X11_SHOTS set, leaves the screen there as `name`.png for a person to see.
void LeaveShot(const QString& name);
