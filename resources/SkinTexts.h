#pragma once

// Qt
#include <QtGlobal>

// The texts of the layout ("Skin.xml") that the grid and the settings do not already name
// (model/ShownTexts.h does), nor the radio's texts (the title is app/'s kWindowTitle): the
// buttons, the port's label and the tooltips. The
// layout builder shows each in the window's language; listing them here puts them into the
// catalogue, which cannot read the layout itself.
namespace vorlend {

inline constexpr const char* kSkinTexts[] = {
    QT_TRANSLATE_NOOP("Texts", "Открыть"),
    QT_TRANSLATE_NOOP("Texts", "Сохранить"),
    QT_TRANSLATE_NOOP("Texts", "Считать"),
    QT_TRANSLATE_NOOP("Texts", "Записать"),
    QT_TRANSLATE_NOOP("Texts", "О программе"),
    QT_TRANSLATE_NOOP("Texts", "Выход"),
    QT_TRANSLATE_NOOP("Texts", "COM порт"),
    QT_TRANSLATE_NOOP("Texts", "Считать настройки(F11)"),
    QT_TRANSLATE_NOOP("Texts", "Записать настройки(F12)"),
};

} // namespace vorlend
