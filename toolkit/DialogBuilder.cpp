/*
 * Turns a layout's XML text into a widget tree. First the text is parsed into a LayoutElement tree
 * and its visible texts are translated. Next the <Window> root's own attributes, fonts and default
 * attribute lists are read. Then the first buildable control is made recursively. Create stores
 * the manager and callback in members that Build, WithDefaults and FillCombo read, so those run
 * only inside a Create call. Toolkit classes are created directly; other classes come from the
 * callback and also get the common attributes applied here.
 */
#include "DialogBuilder.h"

#include "ButtonUI.h"
#include "ComboUI.h"
#include "ContainerUI.h"
#include "LabelUI.h"
#include "PaintManager.h"

// Qt
#include <QFont>
#include <QXmlStreamReader>

namespace DuiLib {

namespace {

bool Is(const QString& a, const char* b)
{
    // Element and attribute names compare without regard to case, so <verticallayout> builds the
    // same as <VerticalLayout>.
    return EqualsNoCase(a, QLatin1String(b));
}

QSize ParseSize(const QString& text)
{
    const QMargins m = ParseMargins(text);
    // Only the first two numbers count: "800,600" gives 800×600 and "800" gives 800×0.
    return {m.left(), m.top()};
}

std::optional<LayoutElement> ReadElement(QXmlStreamReader& xml)
{
    LayoutElement element;
    element.className = xml.name().toString();
    for (const QXmlStreamAttribute& a : xml.attributes())
        element.attributes.append({a.name().toString(), a.value().toString()});
    // Called with the reader on this element's start tag. readNextStartElement returns false at
    // the element's end tag and skips text between children, so each call consumes one element.
    while (xml.readNextStartElement()) {
        std::optional<LayoutElement> child = ReadElement(xml);
        // A broken child discards the whole tree, not only that branch.
        if (!child)
            return std::nullopt;
        element.children.append(std::move(*child));
    }
    if (xml.hasError())
        return std::nullopt;
    return element;
}

// The layout's texts are written in the program's own language; what a user reads of them (texts,
// tooltips, combo entries, column captions) is looked up in the installed catalogue, which
// gives the text itself back when it has nothing else.
void Translate(LayoutElement& element)
{
    for (auto& [name, value] : element.attributes) {
        // Only non-empty "text" and "tooltip" values change; other attributes stay as written.
        if (!value.isEmpty() && (EqualsNoCase(name, QStringLiteral("text")) ||
                                 EqualsNoCase(name, QStringLiteral("tooltip"))))
            value = UiText(value.toUtf8().constData());
    }
    for (LayoutElement& child : element.children)
        Translate(child);
}

} // namespace

std::optional<LayoutElement> CDialogBuilder::ParseXml(const QByteArray& xml, QString* error)
{
    QXmlStreamReader reader(xml);
    std::optional<LayoutElement> root;
    // Only the first element is read; if the text holds none, root stays empty and the message is
    // "no element".
    if (reader.readNextStartElement())
        root = ReadElement(reader);
    if (!root || reader.hasError()) {
        if (error != nullptr) {
            *error = reader.hasError() ? QStringLiteral("line %1: %2")
                                             .arg(reader.lineNumber())
                                             .arg(reader.errorString())
                                       : QStringLiteral("no element");
        }
        return std::nullopt;
    }
    return root;
}

AttributeList CDialogBuilder::ParseAttributeList(const QString& text)
{
    AttributeList list;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Each pair is a name, optional spaces, '=', optional spaces, then a double-quoted value: ` a
    // = "1" b="x y"` gives a=1 and b="x y". Any other shape ends the scan but keeps the pairs read
    // so far.
    while (i < n) {
        while (i < n && text[i].isSpace())
            ++i;
        const qsizetype nameStart = i;
        while (i < n && text[i] != QLatin1Char('=') && !text[i].isSpace())
            ++i;
        const QString name = text.mid(nameStart, i - nameStart);
        while (i < n && text[i].isSpace())
            ++i;
        if (name.isEmpty() || i >= n || text[i] != QLatin1Char('='))
            break;
        ++i;
        while (i < n && text[i].isSpace())
            ++i;
        if (i >= n || text[i] != QLatin1Char('"'))
            break;
        const qsizetype valueStart = ++i;
        // Only a double quote ends a value, so single quotes pass through as part of it.
        while (i < n && text[i] != QLatin1Char('"'))
            ++i;
        if (i >= n)
            break; // an unterminated value is dropped
        list.append({name, text.mid(valueStart, i - valueStart)});
        ++i;
    }
    return list;
}

QWidget* CDialogBuilder::Create(const QByteArray& xml, CPaintManagerUI* manager, QWidget* parent,
                                IDialogBuilderCallback* callback)
{
    m_manager = manager;
    m_callback = callback;
    // Resetting here lets one builder be reused; the window info and error describe only the
    // latest call.
    m_window = {};
    m_error.clear();

    std::optional<LayoutElement> root = ParseXml(xml, &m_error);
    if (!root)
        return nullptr;
    // Translation runs on the whole tree before anything is built, so controls receive translated
    // texts.
    Translate(*root);
    if (!Is(root->className, "Window")) {
        m_error = QStringLiteral("the layout's root is <%1>, not <Window>").arg(root->className);
        return nullptr;
    }
    m_window.size = ParseSize(root->attribute(QStringLiteral("size")));
    m_window.minInfo = ParseSize(root->attribute(QStringLiteral("mininfo")));
    m_window.caption = ParseMargins(root->attribute(QStringLiteral("caption")));
    m_window.sizeBox = ParseMargins(root->attribute(QStringLiteral("sizebox")));

    // Fonts and defaults first: they apply to every control, wherever it stands.
    int nextFont = 0;
    for (const LayoutElement& e : root->children) {
        if (Is(e.className, "Font")) {
            QFont font(e.attribute(QStringLiteral("name"), QStringLiteral("Arial")));
            font.setPixelSize(
                std::max(1, e.attribute(QStringLiteral("size"), QStringLiteral("12")).toInt()));
            font.setBold(ParseBool(e.attribute(QStringLiteral("bold"))));
            font.setItalic(ParseBool(e.attribute(QStringLiteral("italic"))));
            font.setUnderline(ParseBool(e.attribute(QStringLiteral("underline"))));
            const QString id = e.attribute(QStringLiteral("id"));
            // An element without an id takes the number after the previous font: ids 3, none, none
            // give 3, 4, 5, and with no ids at all the fonts are 0, 1, 2.
            const int index = id.isEmpty() ? nextFont : id.toInt();
            nextFont = index + 1;
            manager->SetFont(index, font);
            // A default font is stored under -1 as well as under its own index.
            if (ParseBool(e.attribute(QStringLiteral("default"))))
                manager->SetFont(-1, font);
        } else if (Is(e.className, "Default")) {
            const QString name = e.attribute(QStringLiteral("name"));
            if (!name.isEmpty())
                manager->SetDefaultAttributeList(
                    name, ParseAttributeList(e.attribute(QStringLiteral("value"))));
        }
    }
    QWidget* rootControl = nullptr;
    // The first child that is neither Font nor Default and that Build can make becomes the root.
    // Unknown classes are skipped with a warning, and the next child is tried.
    for (const LayoutElement& e : root->children) {
        if (Is(e.className, "Font") || Is(e.className, "Default"))
            continue;
        rootControl = Build(e, parent);
        if (rootControl != nullptr)
            break;
    }
    // If no child can be built, the result is nullptr with an error. Otherwise only a CControlUI
    // root with a valid, not fully transparent border colour changes the accent.
    if (rootControl == nullptr)
        m_error = QStringLiteral("the layout holds no control");
    // The root's frame colour is the skin's accent.
    else if (const auto* frame = qobject_cast<const CControlUI*>(rootControl);
             frame != nullptr && frame->GetBorderColor().isValid() &&
             frame->GetBorderColor().alpha() != 0)
        manager->SetAccentColor(frame->GetBorderColor());
    return rootControl;
}

LayoutElement CDialogBuilder::WithDefaults(const LayoutElement& element) const
{
    LayoutElement merged;
    merged.className = element.className;
    if (const AttributeList* defaults = m_manager->GetDefaultAttributeList(element.className))
        merged.attributes = *defaults;
    merged.attributes.append(element.attributes);
    for (const LayoutElement& child : element.children)
        merged.children.append(WithDefaults(child));
    return merged;
}

QWidget* CDialogBuilder::Build(const LayoutElement& element, QWidget* parent)
{
    const QString& cls = element.className;
    QWidget* widget = nullptr;
    CContainerUI* container = nullptr;
    CComboUI* combo = nullptr;
    // own is true for the toolkit's classes and false for widgets from the callback.
    bool own = true;
    if (Is(cls, "VerticalLayout")) {
        widget = container = new CVerticalLayoutUI(parent);
    } else if (Is(cls, "HorizontalLayout")) {
        widget = container = new CHorizontalLayoutUI(parent);
    } else if (Is(cls, "Control")) {
        widget = new CControlUI(parent);
    } else if (Is(cls, "Label")) {
        widget = new CLabelUI(parent);
    } else if (Is(cls, "Button")) {
        widget = new CButtonUI(parent);
    } else if (Is(cls, "Combo")) {
        widget = combo = new CComboUI(parent);
    } else if (m_callback != nullptr) {
        widget = m_callback->CreateControl(cls, parent);
        own = false;
        // A callback may create the widget under another parent; it is moved under parent so the
        // holding layout can place it.
        if (widget != nullptr && widget->parentWidget() != parent)
            widget->setParent(parent);
    }
    if (widget == nullptr) {
        qWarning("layout: no control of class \"%s\"; element skipped", qPrintable(cls));
        return nullptr;
    }

    auto* control = dynamic_cast<IControlUI*>(widget);
    // Class defaults are applied before the element's attributes, so the element's values win.
    if (control != nullptr)
        m_manager->ApplyDefaultAttributes(control);
    for (const auto& [name, value] : element.attributes) {
        // Toolkit controls get the common attributes through their own SetAttribute chain.
        // Callback widgets and widgets without IControlUI get them here, and the latter get
        // nothing else.
        if (!own || control == nullptr)
            SetCommonAttribute(widget, name, value);
        if (control != nullptr)
            control->SetAttribute(name, value);
    }

    if (container != nullptr) {
        // Children are built with the container as parent and added in document order; a child
        // that cannot be built is left out.
        for (const LayoutElement& child : element.children) {
            if (QWidget* made = Build(child, container))
                container->Add(made);
        }
    } else if (combo != nullptr) {
        FillCombo(combo, element);
    } else if (control != nullptr) {
        // Other controls receive their children as element trees with class defaults merged in; a
        // widget without IControlUI gets none of its children.
        for (const LayoutElement& child : element.children) {
            if (!control->AddLayoutChild(WithDefaults(child)))
                qWarning("layout: <%s> takes no <%s>; skipped", qPrintable(cls),
                         qPrintable(child.className));
        }
    }
    return widget;
}

void CDialogBuilder::FillCombo(CComboUI* combo, const LayoutElement& element)
{
    int selected = -1;
    for (const LayoutElement& child : element.children) {
        if (!Is(child.className, "ListLabelElement")) {
            qWarning("layout: a combo holds <ListLabelElement>s, not <%s>",
                     qPrintable(child.className));
            continue;
        }
        const LayoutElement item = WithDefaults(child);
        QString text;
        for (const auto& [name, value] : item.attributes) {
            if (EqualsNoCase(name, QStringLiteral("text")))
                text = value;
            else if (EqualsNoCase(name, QStringLiteral("height")))
                combo->SetItemHeight(value.toInt());
            else if (EqualsNoCase(name, QStringLiteral("selected")) && ParseBool(value))
                selected = combo->GetCount();
        }
        // The selection is noted before AddItem, so GetCount is the new item's index: a selected
        // third item gives 2. A later selected item replaces an earlier one, and the last "height"
        // given is the one the combo keeps.
        combo->AddItem(text);
    }
    if (selected >= 0)
        combo->SelectItem(selected);
}

} // namespace DuiLib
