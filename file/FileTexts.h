#pragma once

// What the user is told about data files, exactly as the window and the command line show it
// (UTF-8).
namespace Texts {

inline constexpr char kBadFileFormat[] = "Неправильный формат файла";
inline constexpr char kBadFileCrc[] = "Ошибки CRC";
inline constexpr char kCannotOpenFile[] = "Не удалось открыть файл";
inline constexpr char kCannotSaveFile[] = "Не удалось сохранить файл";

// An import from CSV that was refused as a whole; the problems follow, one per line.
inline constexpr char kCsvNotImported[] = "Файл CSV не загружен, данные не изменены.";
inline constexpr char kFileTooLarge[] = "Файл слишком большой.";

// A backup after a read or a write that could not be kept; the reason follows.
inline constexpr char kBackupNotSaved[] = "Резервная копия не сохранена: ";

// The result of a comparison of two images; %1: how many differences were listed.
inline constexpr char kNoDifferences[] = "Различий нет.";
inline constexpr char kDifferencesFound[] = "Найдено различий: %1.";

// Where two images differ (see ImageCompare.h).
inline constexpr char kChannel[] = "Канал";
inline constexpr char kRecordByte[] = "байт записи";
inline constexpr char kHiddenBytes[] = "байты 15–23";
inline constexpr char kSetting[] = "Настройка";

} // namespace Texts
