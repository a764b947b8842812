#pragma once

#include "LabelUI.h"

namespace DuiLib {

// A label that is pressed: normal, hot (under the mouse), pushed and disabled faces, a
// foreground image over the face, and a "click" notification when the left button is released
// over it. Layout class "Button".
class CButtonUI : public CLabelUI
{
    Q_OBJECT

public:
    explicit CButtonUI(QWidget* parent = nullptr);

    [[nodiscard]] QString GetClass() const override;
    // Besides the label's attributes (with the face's "normalimage", "hotimage",
    // "pushedimage", "focusedimage", "disabledimage"): "foreimage", "hotforeimage",
    // "pushedforeimage" (image descriptions with optional source and corner).
    void SetAttribute(const QString& name, const QString& value) override;

    // Has the effect of a click (the "click" notification) when the button is visible and
    // enabled; returns whether it did.
    bool Activate();

    [[nodiscard]] bool IsPushed() const { return m_pointer.IsPushed(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The face's state, pushed only while the pointer is still over the button.
    [[nodiscard]] CControlState State() const;

    CStateImages m_fore; // "foreimage", "hotforeimage", "pushedforeimage"
    CPointerState m_pointer;
};

} // namespace DuiLib
