#pragma once

// Qt
#include <QAccessible>
#include <QString>

class QWidget;

namespace DuiLib {

// What screen readers (through AT-SPI on Linux, UI Automation on Windows) learn of the skinned
// controls, which paint themselves and so tell Qt nothing of what they are:
// - "Button": a push button named by its accessible name, else its text, else its tooltip,
//   pressed through the action interface as a click would;
// - "Combo": a combo box named by its label (SetAccessibleLabel), its value the text it shows;
// - "Label": a static text whose name is its text (a rename is announced as a name change);
// - any control given a role with SetAccessibleRole (the status bar's container, say);
// - the skinned window itself: a window, named by its title.
// Installed once per process; every skinned window installs it.
void InstallAccessibility();

// The role the control's accessible object takes instead of its kind's.
void SetAccessibleRole(QWidget* control, QAccessible::Role role);

// The label beside a control names it: the control's accessible name becomes the label's text,
// and each points at the other (the control is labelled by the label, the label is for it).
void SetAccessibleLabel(QWidget* control, QWidget* label);

// Gives a control its accessible name; a combo's list takes the same name.
void SetAccessibleNameWithList(QWidget* control, const QString& name);

} // namespace DuiLib
