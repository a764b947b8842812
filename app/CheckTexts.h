#pragma once

#include "model/Language.h"

// The window's texts of the plan check and the services (Russian sources, shown through UiText).
namespace Texts {

// The grid's menu.
inline constexpr char kMenuCheckPlan[] = QT_TRANSLATE_NOOP("Texts", "Проверка плана...");
inline constexpr char kMenuCheckService[] = QT_TRANSLATE_NOOP("Texts", "Проверять по службе");
inline constexpr char kMenuNoService[] = QT_TRANSLATE_NOOP("Texts", "Без службы");
inline constexpr char kMenuNewPlan[] = QT_TRANSLATE_NOOP("Texts", "Новый план из службы");
inline constexpr char kStepNewPlan[] = QT_TRANSLATE_NOOP("Texts", "новый план из службы");
inline constexpr char kStepFix[] = QT_TRANSLATE_NOOP("Texts", "исправление по проверке");

// The check panel.
inline constexpr char kCheckCaption[] = QT_TRANSLATE_NOOP("Texts", "Проверка плана");
inline constexpr char kCheckFindings[] = QT_TRANSLATE_NOOP("Texts", "Найденное проверкой");
inline constexpr char kCheckChannel[] = QT_TRANSLATE_NOOP("Texts", "Канал");
inline constexpr char kCheckColumn[] = QT_TRANSLATE_NOOP("Texts", "Столбец");
inline constexpr char kCheckSeverity[] = QT_TRANSLATE_NOOP("Texts", "Важность");
inline constexpr char kCheckWhat[] = QT_TRANSLATE_NOOP("Texts", "Что не так");
inline constexpr char kCheckRule[] = QT_TRANSLATE_NOOP("Texts", "Правило");
inline constexpr char kCheckFix[] = QT_TRANSLATE_NOOP("Texts", "Исправление");
inline constexpr char kCheckProblem[] = QT_TRANSLATE_NOOP("Texts", "Проблема");
inline constexpr char kCheckNote[] = QT_TRANSLATE_NOOP("Texts", "Замечание");
inline constexpr char kCheckWholeChannel[] = QT_TRANSLATE_NOOP("Texts", "весь канал");
inline constexpr char kCheckOwnRule[] = QT_TRANSLATE_NOOP("Texts", "правило программы");
// %1: the service, %2: problems, %3: notes.
inline constexpr char kCheckSummary[] =
    QT_TRANSLATE_NOOP("Texts", "Служба: %1. Проблем: %2, замечаний: %3.");
inline constexpr char kCheckNoService[] = QT_TRANSLATE_NOOP("Texts", "не выбрана");
inline constexpr char kCheckApplyFix[] = QT_TRANSLATE_NOOP("Texts", "Исправить");
inline constexpr char kCheckClose[] = QT_TRANSLATE_NOOP("Texts", "Закрыть");
// How to reach a cell from the list.
inline constexpr char kCheckHint[] =
    QT_TRANSLATE_NOOP("Texts", "Enter или двойной щелчок по строке переходит к ячейке.");

// The box before a write of a plan with problems; the problems follow kWriteProblems one a line
// ("канал %1, «%2»: %3", kPasteRefusedCell), the question ends it.
inline constexpr char kWriteProblems[] =
    QT_TRANSLATE_NOOP("Texts", "Проверка плана нашла проблемы:");
inline constexpr char kWriteQuestion[] =
    QT_TRANSLATE_NOOP("Texts", "Записать в радиостанцию всё равно?");
inline constexpr char kWriteAnyway[] = QT_TRANSLATE_NOOP("Texts", "Записать");
inline constexpr char kGoBack[] = QT_TRANSLATE_NOOP("Texts", "Вернуться");
inline constexpr char kDoNotAskAgain[] = QT_TRANSLATE_NOOP("Texts", "Больше не спрашивать");

} // namespace Texts
