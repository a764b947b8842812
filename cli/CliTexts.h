#pragma once

#include "file/FileTexts.h"
#include "link/RadioTexts.h"

// The command line's own texts (UTF-8, Russian sources shown through Tr); the radio's and the
// files' are the window's.
namespace Texts {

inline constexpr char kUnknownFileKind[] =
    QT_TRANSLATE_NOOP("Texts", "Неизвестный тип файла: нужен файл .kt или .csv");
inline constexpr char kNoRadioOnAnyPort[] =
    QT_TRANSLATE_NOOP("Texts", "Трансивер не найден ни на одном порту.");
inline constexpr char kNoSerialPorts[] =
    QT_TRANSLATE_NOOP("Texts", "Последовательные порты не найдены.");
inline constexpr char kRadioAnswers[] = QT_TRANSLATE_NOOP("Texts", "трансивер отвечает");
inline constexpr char kVerifyFailed[] =
    QT_TRANSLATE_NOOP("Texts", "Проверка не выполнена: данные не считаны.");
inline constexpr char kInFile[] = QT_TRANSLATE_NOOP("Texts", "в файле");
inline constexpr char kInRadio[] = QT_TRANSLATE_NOOP("Texts", "в трансивере");
inline constexpr char kWaitingForRadios[] =
    QT_TRANSLATE_NOOP("Texts", "Ожидание трансиверов (Ctrl+C завершает)...");
inline constexpr char kRadioNumber[] = QT_TRANSLATE_NOOP("Texts", "Трансивер");
// After a write in a line of write --each.
inline constexpr char kVerified[] = QT_TRANSLATE_NOOP("Texts", "Проверено, различий нет.");
inline constexpr char kSeconds[] = QT_TRANSLATE_NOOP("Texts", "с");
// %1 radios in all, %2 of them succeeded, %3 failed.
inline constexpr char kEachSummary[] =
    QT_TRANSLATE_NOOP("Texts", "Итого трансиверов: %1, успешно: %2, с ошибками: %3.");

// The kinds of backup in `vorlend-cli backups`, and an empty folder (its path follows).
inline constexpr char kBackupRead[] = QT_TRANSLATE_NOOP("Texts", "чтение");
inline constexpr char kBackupWrite[] = QT_TRANSLATE_NOOP("Texts", "запись");
inline constexpr char kNoBackups[] = QT_TRANSLATE_NOOP("Texts", "Резервных копий нет:");

// The plan check's findings as lines: "<where>: <severity>: <text> [<rule's source>]", then
// "; <fix>" when one is obvious; the count at the end.
inline constexpr char kSeverityProblem[] = QT_TRANSLATE_NOOP("Texts", "проблема");
inline constexpr char kSeverityNote[] = QT_TRANSLATE_NOOP("Texts", "замечание");
inline constexpr char kFindingFix[] = QT_TRANSLATE_NOOP("Texts", "исправление: %1");
// %1 problems, %2 notes.
inline constexpr char kCheckSummary[] = QT_TRANSLATE_NOOP("Texts", "Проблем: %1, замечаний: %2.");
inline constexpr char kCheckNothing[] = QT_TRANSLATE_NOOP("Texts", "Проверка ничего не нашла.");
inline constexpr char kWriteRefused[] =
    QT_TRANSLATE_NOOP("Texts", "Не записано (--strict): проверка нашла проблемы.");
// %1: the name asked for, %2: the known ones.
inline constexpr char kUnknownService[] =
    QT_TRANSLATE_NOOP("Texts", "Служба «%1» неизвестна. Известные: %2");
// The origin of a service in `vorlend-cli services`.
inline constexpr char kServiceBuiltIn[] = QT_TRANSLATE_NOOP("Texts", "встроенная");

// The two sides of `vorlend-cli diff`.
inline constexpr char kInFirstFile[] = QT_TRANSLATE_NOOP("Texts", "в первом файле");
inline constexpr char kInSecondFile[] = QT_TRANSLATE_NOOP("Texts", "во втором");

} // namespace Texts
