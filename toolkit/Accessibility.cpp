#include "Accessibility.h"

#include "ButtonUI.h"
#include "ComboUI.h"
#include "LabelUI.h"
#include "WindowImplBase.h"

// Qt
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>

namespace DuiLib {

namespace {

const char kRoleProperty[] = "duilib.accessibleRole";
const char kReadOnlyProperty[] = "duilib.accessibleReadOnly";
const char kLabelProperty[] = "duilib.accessibleLabel";       // on a control: its label
const char kLabelForProperty[] = "duilib.accessibleLabelFor"; // on a label: its control

QWidget* Related(const QWidget* widget, const char* property)
{
    return widget->property(property).value<QPointer<QWidget>>();
}

// A skinned control's accessible object: its role (a layout may give it another than its
// kind's) and its label relations.
class CSkinAccessible : public QAccessibleWidget
{
public:
    CSkinAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    [[nodiscard]] QAccessible::Role role() const override
    {
        const QVariant role = widget()->property(kRoleProperty);
        return role.isValid() ? static_cast<QAccessible::Role>(role.toInt())
                              : QAccessibleWidget::role();
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (role() == QAccessible::EditableText) {
            const bool readOnly = widget()->property(kReadOnlyProperty).toBool();
            s.editable = !readOnly;
            s.readOnly = readOnly;
        }
        return s;
    }

    [[nodiscard]] QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        auto add = [&](const char* property, QAccessible::Relation relation) {
            QWidget* other = Related(widget(), property);
            if ((match & relation) == 0 || other == nullptr)
                return;
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(other))
                related.append({iface, relation});
        };
        // "X is the label of this" and "X is labelled by this".
        add(kLabelProperty, QAccessible::Label);
        add(kLabelForProperty, QAccessible::Labelled);
        return related;
    }
};

// A control that shows one line of text: the text can be read through the text interface (read
// only; the typing boxes that change it are line edits with Qt's own interface).
class CTextAccessible : public CSkinAccessible, public QAccessibleTextInterface
{
public:
    using CSkinAccessible::CSkinAccessible;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return CSkinAccessible::interface_cast(type);
    }

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        const QString name = widget()->accessibleName();
        switch (t) {
        case QAccessible::Name:
            return name.isEmpty() ? Fallback() : name;
        case QAccessible::Value:
            // A control named otherwise (an editor, a combo by its label) shows its text as its
            // value.
            return name.isEmpty() ? QString() : Shown();
        default:
            return CSkinAccessible::text(t);
        }
    }

    // QAccessibleTextInterface over Shown(): no caret, no selection.
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    [[nodiscard]] int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    [[nodiscard]] int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    [[nodiscard]] QString text(int startOffset, int endOffset) const override
    {
        return Shown().mid(startOffset, std::max(0, endOffset - startOffset));
    }
    [[nodiscard]] int characterCount() const override { return static_cast<int>(Shown().size()); }
    [[nodiscard]] QRect characterRect(int /*offset*/) const override { return {}; }
    [[nodiscard]] int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    [[nodiscard]] QString attributes(int /*offset*/, int* startOffset,
                                     int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

protected:
    // The text the control shows.
    [[nodiscard]] virtual QString Shown() const = 0;
    // The name when none was given.
    [[nodiscard]] virtual QString Fallback() const { return Shown(); }
};

class CLabelAccessible : public CTextAccessible
{
public:
    explicit CLabelAccessible(CLabelUI* label) : CTextAccessible(label, QAccessible::StaticText) {}

protected:
    [[nodiscard]] QString Shown() const override
    {
        return static_cast<const CLabelUI*>(widget())->GetText();
    }
};

class CButtonAccessible : public CTextAccessible
{
public:
    explicit CButtonAccessible(CButtonUI* button) : CTextAccessible(button, QAccessible::PushButton)
    {}

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s = CTextAccessible::state();
        s.pressed = Button()->IsPushed();
        return s;
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        return QStringList{pressAction()} + CTextAccessible::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction()) {
            CTextAccessible::doAction(actionName);
            return;
        }
        // Later, as a click: the command may run a modal dialog, and the screen reader's call
        // must not wait for it to close.
        QPointer<CButtonUI> button = Button();
        QMetaObject::invokeMethod(
            button,
            [button] {
                if (button != nullptr)
                    button->Activate();
            },
            Qt::QueuedConnection);
    }

protected:
    [[nodiscard]] QString Shown() const override { return Button()->GetText(); }
    // An icon button is known by its tooltip.
    [[nodiscard]] QString Fallback() const override
    {
        return Shown().isEmpty() ? Button()->toolTip() : Shown();
    }

private:
    [[nodiscard]] CButtonUI* Button() const { return static_cast<CButtonUI*>(widget()); }
};

class CComboAccessible : public CTextAccessible
{
public:
    explicit CComboAccessible(CComboUI* combo) : CTextAccessible(combo, QAccessible::ComboBox) {}

    // The widget's own children (an open typing box), then the list.
    [[nodiscard]] int childCount() const override { return CTextAccessible::childCount() + 1; }
    [[nodiscard]] QAccessibleInterface* child(int index) const override
    {
        const int own = CTextAccessible::childCount();
        if (index < own)
            return CTextAccessible::child(index);
        return index == own ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child != nullptr && child->object() == Combo()->view())
            return CTextAccessible::childCount();
        return CTextAccessible::indexOfChild(child);
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s = CTextAccessible::state();
        s.expandable = true;
        s.expanded = Combo()->IsDroppedDown();
        s.collapsed = !s.expanded;
        s.hasPopup = true;
        return s;
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + CTextAccessible::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != showMenuAction() && actionName != pressAction()) {
            CTextAccessible::doAction(actionName);
            return;
        }
        QPointer<CComboUI> combo = Combo();
        QMetaObject::invokeMethod(
            combo,
            [combo] {
                if (combo == nullptr)
                    return;
                if (combo->IsDroppedDown())
                    combo->hidePopup();
                else
                    combo->showPopup();
            },
            Qt::QueuedConnection);
    }

protected:
    [[nodiscard]] QString Shown() const override { return Combo()->GetText(); }

private:
    [[nodiscard]] CComboUI* Combo() const { return static_cast<CComboUI*>(widget()); }
};

QAccessibleInterface* SkinAccessibleFactory(const QString& /*className*/, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    if (auto* button = qobject_cast<CButtonUI*>(widget))
        return new CButtonAccessible(button);
    if (auto* combo = qobject_cast<CComboUI*>(widget))
        return new CComboAccessible(combo);
    if (auto* label = qobject_cast<CLabelUI*>(widget))
        return new CLabelAccessible(label);
    if (qobject_cast<WindowImplBase*>(widget) != nullptr)
        return new CSkinAccessible(widget, QAccessible::Window);
    // Containers and plain rectangles stay fillers unless given a role.
    if (qobject_cast<CControlUI*>(widget) != nullptr)
        return new CSkinAccessible(widget, QAccessible::Client);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(SkinAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void SetAccessibleRole(QWidget* control, QAccessible::Role role)
{
    if (control != nullptr)
        control->setProperty(kRoleProperty, static_cast<int>(role));
}

void SetAccessibleReadOnly(QWidget* control, bool readOnly)
{
    if (control != nullptr)
        control->setProperty(kReadOnlyProperty, readOnly);
}

void PresentAgain(QWidget* control)
{
    if (control == nullptr)
        return;
    // Qt keeps one object per widget until told to forget it; the next query makes a new one,
    // with a new identity on the accessibility bus.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(control))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    if (QAccessible::isActive() && QApplication::focusWidget() == control) {
        QAccessibleEvent focus(control, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void SetAccessibleLabel(QWidget* control, QWidget* label)
{
    if (control == nullptr || label == nullptr)
        return;
    control->setProperty(kLabelProperty, QVariant::fromValue(QPointer<QWidget>(label)));
    label->setProperty(kLabelForProperty, QVariant::fromValue(QPointer<QWidget>(control)));
    if (const auto* text = qobject_cast<CLabelUI*>(label))
        SetAccessibleNameWithList(control, text->GetText());
}

void SetAccessibleNameWithList(QWidget* control, const QString& name)
{
    if (control == nullptr)
        return;
    control->setAccessibleName(name);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->view()->setAccessibleName(name);
}

} // namespace DuiLib
