#pragma once

#include "model/Language.h"

// The window's texts of the connection check (its findings' own words are link/'s), shown
// through UiText.
namespace Texts {

// The grid's menu entry, and the caption of the check's window.
inline constexpr char kMenuCheckConnection[] =
    QT_TRANSLATE_NOOP("Texts", "Проверка подключения...");
inline constexpr char kCheckWindowCaption[] = QT_TRANSLATE_NOOP("Texts", "Проверка подключения");
// What the check's window says of its run; %1 the port whose line is being tested.
inline constexpr char kCheckWindowLooking[] = QT_TRANSLATE_NOOP("Texts", "Поиск портов...");
inline constexpr char kCheckWindowTesting[] = QT_TRANSLATE_NOOP("Texts", "Проверяется порт %1...");
inline constexpr char kCheckWindowFinished[] = QT_TRANSLATE_NOOP("Texts", "Проверка завершена.");
inline constexpr char kCheckWindowStopped[] =
    QT_TRANSLATE_NOOP("Texts", "Проверка остановлена: проверены не все порты.");
inline constexpr char kCheckWindowBusy[] = QT_TRANSLATE_NOOP(
    "Texts", "Сейчас проверка невозможна: идёт обмен с радиостанцией. Повторите позже.");
// The findings' text view, as a screen reader names it.
inline constexpr char kCheckWindowFindings[] = QT_TRANSLATE_NOOP("Texts", "Результаты проверки");
// The window's buttons.
inline constexpr char kCheckWindowCopy[] = QT_TRANSLATE_NOOP("Texts", "Копировать всё");
inline constexpr char kCheckWindowStop[] = QT_TRANSLATE_NOOP("Texts", "Остановить");
inline constexpr char kCheckWindowAgain[] = QT_TRANSLATE_NOOP("Texts", "Проверить снова");
inline constexpr char kCheckWindowClose[] = QT_TRANSLATE_NOOP("Texts", "Закрыть");

} // namespace Texts
