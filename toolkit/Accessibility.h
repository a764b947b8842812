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

// The role the control's accessible object takes instead of its kind's. A control given the
// role of an editable text is announced as editable, unless SetAccessibleReadOnly says otherwise.
void SetAccessibleRole(QWidget* control, QAccessible::Role role);
void SetAccessibleReadOnly(QWidget* control, bool readOnly);

// For a control that stands for one thing after another (the grid's editor as it goes from cell
// to cell, or takes another choice under the keyboard): it gets a new accessible object and,
// when it has the keyboard focus, that object gains the focus. Screen readers present a focus
// moving to an object they have not met; a focus that never left the control, or went to the
// window and back, they take for no change and say nothing.
void PresentAgain(QWidget* control);

// The label beside a control names it: the control's accessible name becomes the label's text,
// and each points at the other (the control is labelled by the label, the label is for it).
void SetAccessibleLabel(QWidget* control, QWidget* label);

// Gives a control its accessible name; a combo's list takes the same name.
void SetAccessibleNameWithList(QWidget* control, const QString& name);

} // namespace DuiLib
