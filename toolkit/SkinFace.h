#pragma once

// Qt
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>

class QEvent;
class QPainter;
class QWidget;

namespace DuiLib {

// How much of a disabled control's normal picture shows when it has no disabled picture.
inline constexpr double kDisabledOpacity = 0.45;

// The states a control's picture is chosen by.
struct CControlState
{
    bool enabled = true;
    bool pushed = false;
    bool hot = false;
    bool focused = false;
};

// The pictures of a control's states, as image descriptions of the layout (see
// CPaintManagerUI::DrawImage).
struct CStateImages
{
    QString normal;
    QString hot;
    QString pushed;
    QString focused;
    QString disabled;

    // The one rule of every control: a disabled control shows its disabled picture; an enabled
    // one the first of pushed, hot and focused that it is and has a picture for; else normal.
    [[nodiscard]] const QString& Pick(const CControlState& state) const;
};

// Draws the picture of the state over the whole control. A disabled control without a picture
// of its own shows its normal one faded; a picture that cannot be drawn gives way to the normal
// one. False when nothing could be drawn.
bool PaintStateImage(QPainter& painter, const QWidget& control, const CStateImages& images,
                     const CControlState& state);

// Hover and press of a control, kept from its events (Track, from the control's event()): hot
// while the pointer is over it; pushed from a left press on it to the release, while which hot
// follows the pointer in and out; disabling clears both. The control is repainted on a change.
class CPointerState
{
public:
    // True for a left release over the control that ends a press on it: a click.
    bool Track(QWidget& control, const QEvent& event);
    // A pop-up held the mouse, so no release or leave came: the press is over.
    void EndPress(bool hot);
    [[nodiscard]] bool IsHot() const { return m_hot; }
    [[nodiscard]] bool IsPushed() const { return m_pushed; }

private:
    bool m_hot = false;
    bool m_pushed = false;
};

// How a control writes its text.
struct CTextStyle
{
    int font = -1; // the window's font index; -1: the default font
    QColor textColor;
    QColor disabledTextColor;
    QMargins padding;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

// The skin face the toolkit's controls share: the state images and the text style, as the
// layout sets them.
struct CSkinFace
{
    CStateImages images;
    CTextStyle text;

    // "normalimage", "hotimage", "pushedimage", "focusedimage", "disabledimage", "font",
    // "textcolor", "disabledtextcolor", "textpadding", "align" (left, center, right) and
    // "valign" (top, vcenter or center, bottom). False for any other name.
    bool SetAttribute(const QString& name, const QString& value);

    // The text colour for the control's state; an unset (or, with `transparentUnset`, fully
    // transparent) colour gives the fallback of that state.
    [[nodiscard]] QColor TextColour(bool enabled, const QColor& fallback,
                                    const QColor& disabledFallback,
                                    bool transparentUnset = false) const;
    // The text style's font in the widget's window (the widget's own font outside a window).
    [[nodiscard]] QFont Font(const QWidget* widget) const;
};

// The horizontal alignment of "left", "center" or "right" (anything else: left).
[[nodiscard]] Qt::Alignment ParseHorizontalAlign(const QString& value);

} // namespace DuiLib
