#pragma once

#include "model/Language.h"

// What the user is told about data files, exactly as the window and the command line show it
// (UTF-8). The texts are the Russian sources: what is shown goes through Tr.
namespace Texts {

inline constexpr char kBadFileFormat[] = QT_TRANSLATE_NOOP("Texts", "Неправильный формат файла");
inline constexpr char kBadFileCrc[] = QT_TRANSLATE_NOOP("Texts", "Ошибки CRC");
inline constexpr char kCannotOpenFile[] = QT_TRANSLATE_NOOP("Texts", "Не удалось открыть файл");
inline constexpr char kCannotSaveFile[] = QT_TRANSLATE_NOOP("Texts", "Не удалось сохранить файл");

// An import from CSV that was refused as a whole; the problems follow, one per line.
inline constexpr char kCsvNotImported[] =
    QT_TRANSLATE_NOOP("Texts", "Файл CSV не загружен, данные не изменены.");
inline constexpr char kFileTooLarge[] = QT_TRANSLATE_NOOP("Texts", "Файл слишком большой.");

// A backup after a read or a write that could not be kept; the reason follows.
inline constexpr char kBackupNotSaved[] =
    QT_TRANSLATE_NOOP("Texts", "Резервная копия не сохранена: ");

// The result of a comparison of two images; %1: how many differences were listed.
inline constexpr char kNoDifferences[] = QT_TRANSLATE_NOOP("Texts", "Различий нет.");
inline constexpr char kDifferencesFound[] = QT_TRANSLATE_NOOP("Texts", "Найдено различий: %1.");

// Where two images differ (see ImageCompare.h).
inline constexpr char kChannel[] = QT_TRANSLATE_NOOP("Texts", "Канал");
inline constexpr char kHiddenBytes[] = QT_TRANSLATE_NOOP("Texts", "байты 15–23");
inline constexpr char kSetting[] = QT_TRANSLATE_NOOP("Texts", "Настройка");
// Above the settings where the channels are listed first (the printed card, `vorlend-cli show`).
inline constexpr char kSettingsHeading[] = QT_TRANSLATE_NOOP("Texts", "Настройки");

} // namespace Texts
