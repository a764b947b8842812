/*
 * Gives any widget layout hints, kept as a dynamic property so widgets the toolkit did not create
 * can carry them too. It also applies the attributes common to every element through one static
 * name-to-setter table. CControlUI is the painted rectangle. Its SetAttribute tries the common
 * table before its own. Its paint event draws the background colour, then the image through the
 * window's paint manager, then the border. Setters store the value and call update(), while size
 * hints go through SetLayoutHints so the parent layout recomputes.
 */
#include "ControlUI.h"

#include "AttributeTable.h"
#include "PaintManager.h"

// Qt
#include <QLayout>
#include <QPainter>
#include <QPainterPath>

namespace DuiLib {

namespace {

const char kHintsProperty[] = "duilib.layoutHints";

// The pair "a,b" of the layout as two numbers; a missing second number repeats the first.
QSize ParsePair(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    const int first = parts.value(0).trimmed().toInt();
    // A missing second number repeats the first, so "6" gives 6×6 and "6,4" gives 6×4; a part that
    // is not a number reads as 0.
    const int second = parts.size() > 1 ? parts[1].trimmed().toInt() : first;
    return {first, second};
}

int NonNegative(const QString& text)
{
    // Negative or non-numeric text gives 0, so "-5" and "auto" both mean 0.
    return std::max(0, text.trimmed().toInt());
}

} // namespace

LayoutHints GetLayoutHints(const QWidget* widget)
{
    const QVariant v = widget->property(kHintsProperty);
    // A widget never given hints reads as the defaults, so callers can always read, change and
    // store back.
    return v.canConvert<LayoutHints>() ? v.value<LayoutHints>() : LayoutHints{};
}

void SetLayoutHints(QWidget* widget, const LayoutHints& hints)
{
    // The validity test is needed because a widget without the property already compares equal to
    // the defaults; without it, a first explicit set to default values would never be stored.
    if (GetLayoutHints(widget) == hints && widget->property(kHintsProperty).isValid())
        return;
    widget->setProperty(kHintsProperty, QVariant::fromValue(hints));
    // Both the widget's geometry and, when the parent has one, the parent's layout are marked
    // stale, so the next layout pass reads the new hints.
    widget->updateGeometry();
    if (QWidget* parent = widget->parentWidget(); parent != nullptr && parent->layout() != nullptr)
        parent->layout()->invalidate();
}

bool ParseBool(const QString& text)
{
    const QString t = text.trimmed();
    // Case is ignored for "true"; anything else, including "yes" and empty text, is false.
    return EqualsNoCase(t, QStringLiteral("true")) || t == QLatin1String("1");
}

void PaintFocusMark(QPainter& painter, const QWidget* control, const QRect& rect)
{
    const CPaintManagerUI* manager = CPaintManagerUI::FromWidget(control);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // Without a paint manager above the widget, the ring uses kDefaultAccent.
    painter.setPen(QPen(manager != nullptr ? manager->GetAccentColor() : kDefaultAccent, 1));
    // With a one-pixel, non-antialiased pen, a 100×100 rectangle gives a ring over pixels 1 to 98,
    // one pixel in from each edge.
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
    painter.restore();
}

namespace {

// One of the layout hints of a widget, changed through SetLayoutHints.
template <class Change>
void ChangeHints(QWidget& widget, Change change)
{
    LayoutHints hints = GetLayoutHints(&widget);
    // Reading the current hints first keeps every field the change does not touch.
    change(hints);
    SetLayoutHints(&widget, hints);
}

// A size attribute: a number of pixels, never below 0.
template <int LayoutHints::*Hint>
void SetSizeHint(QWidget& widget, const QString& value)
{
    // Hint is a pointer to the member to set, so one template serves all six size attributes.
    ChangeHints(widget, [&](LayoutHints& h) { h.*Hint = NonNegative(value); });
}

const CAttributeTable<QWidget>& CommonAttributes()
{
    static const CAttributeTable<QWidget> table{
        {"name", [](QWidget& w, const QString& v) { w.setObjectName(v); }},
        {"width", SetSizeHint<&LayoutHints::fixedWidth>},
        {"height", SetSizeHint<&LayoutHints::fixedHeight>},
        {"minwidth", SetSizeHint<&LayoutHints::minWidth>},
        {"minheight", SetSizeHint<&LayoutHints::minHeight>},
        {"maxwidth", SetSizeHint<&LayoutHints::maxWidth>},
        {"maxheight", SetSizeHint<&LayoutHints::maxHeight>},
        {"padding",
         [](QWidget& w, const QString& v) {
             ChangeHints(w, [&](LayoutHints& h) { h.padding = ParseMargins(v); });
         }},
        {"visible",
         [](QWidget& w, const QString& v) {
             // A widget without a parent would become a window of its own.
             if (w.parentWidget() != nullptr || !ParseBool(v))
                 w.setVisible(ParseBool(v));
         }},
        {"enabled", [](QWidget& w, const QString& v) { w.setEnabled(ParseBool(v)); }},
        {"tooltip", [](QWidget& w, const QString& v) { w.setToolTip(v); }},
    };
    return table;
}

} // namespace

bool SetCommonAttribute(QWidget* widget, const QString& name, const QString& value)
{
    return CommonAttributes().Apply(*widget, name, value);
}

CControlUI::CControlUI(QWidget* parent) : QWidget(parent) {}

QString CControlUI::GetClass() const
{
    return QStringLiteral("Control");
}

void CControlUI::SetAttribute(const QString& name, const QString& value)
{
    static const CAttributeTable<CControlUI> table{
        {"bkcolor", [](CControlUI& c, const QString& v) { c.SetBkColor(ParseColor(v)); }},
        {"bkimage", [](CControlUI& c, const QString& v) { c.SetBkImage(v); }},
        {"bordercolor", [](CControlUI& c, const QString& v) { c.SetBorderColor(ParseColor(v)); }},
        {"bordersize", [](CControlUI& c, const QString& v) { c.SetBorderSize(NonNegative(v)); }},
        {"borderround", [](CControlUI& c, const QString& v) { c.m_borderRound = ParsePair(v); }},
    };
    // A name found in the common table never reaches the control's own table.
    if (!SetCommonAttribute(this, name, value))
        table.Apply(*this, name, value);
}

void CControlUI::SetBkColor(const QColor& colour)
{
    m_bkColor = colour;
    update();
}

void CControlUI::SetBkImage(const QString& description)
{
    m_bkImage = description;
    update();
}

void CControlUI::SetBorderColor(const QColor& colour)
{
    m_borderColor = colour;
    update();
}

void CControlUI::SetBorderSize(int size)
{
    m_borderSize = std::max(0, size);
    update();
}

void CControlUI::SetFixedHeight(int height)
{
    // Goes through the layout hints, so the parent layout sees it just as it sees the "height"
    // attribute.
    LayoutHints hints = GetLayoutHints(this);
    hints.fixedHeight = std::max(0, height);
    SetLayoutHints(this, hints);
}

void CControlUI::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    PaintBackground(painter);
    PaintBorder(painter);
}

void CControlUI::PaintBackground(QPainter& painter)
{
    // An invalid colour (never set, or not parseable) and a fully transparent one both skip the
    // fill.
    if (m_bkColor.isValid() && m_bkColor.alpha() != 0)
        painter.fillRect(rect(), m_bkColor);
    if (!m_bkImage.isEmpty()) {
        // The image is drawn only when a paint manager is found through the widget's ancestors.
        if (const CPaintManagerUI* manager = CPaintManagerUI::FromWidget(this))
            manager->DrawImage(painter, rect(), m_bkImage);
    }
}

void CControlUI::PaintBorder(QPainter& painter)
{
    if (m_borderSize <= 0 || !m_borderColor.isValid())
        return;
    // The stroke is centred on the path, so insetting by half the pen width keeps it inside: size
    // 3 on a 100×40 widget strokes 1.5,1.5 to 98.5,38.5.
    const qreal half = m_borderSize / 2.0;
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    painter.save();
    painter.setPen(QPen(m_borderColor, m_borderSize));
    painter.setBrush(Qt::NoBrush);
    // QSize::isEmpty is true when either radius is 0 or less, so "0,6" still draws square corners.
    if (m_borderRound.isEmpty()) {
        painter.drawRect(r);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawRoundedRect(r, m_borderRound.width(), m_borderRound.height());
    }
    painter.restore();
}

} // namespace DuiLib
