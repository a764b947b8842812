#pragma once

#include "file/FileTexts.h"
#include "link/RadioTexts.h"
#include "model/Language.h"

// The window's own texts in the program's own language, shown through UiText (WindowLanguage.h);
// the radio's are in link/, the data files' in file/.
namespace Texts {

inline constexpr char kInstanceKey[] = "VORLEND RADIO SOFTWARE VER2.0";
inline constexpr char kWindowTitle[] =
    QT_TRANSLATE_NOOP("Texts", "Программное обеспечение ВОРЛЕНД");
inline constexpr char kCurrentPort[] = QT_TRANSLATE_NOOP("Texts", "Текущий порт");
// The port label's "off" is not the time-out's: its own context gives it its own English.
inline constexpr char kDisconnected[] = QT_TRANSLATE_NOOP("Port", "Отключен");

// What screen readers call the caption buttons that show no text or tooltip.
inline constexpr char kMinimize[] = QT_TRANSLATE_NOOP("Texts", "Свернуть");
inline constexpr char kMaximize[] = QT_TRANSLATE_NOOP("Texts", "Развернуть");
inline constexpr char kRestore[] = QT_TRANSLATE_NOOP("Texts", "Восстановить");

inline constexpr char kStepImport[] = QT_TRANSLATE_NOOP("Texts", "импорт из CSV");

// The printed channel card; %1 is the date.
inline constexpr char kCardTitle[] = QT_TRANSLATE_NOOP("Texts", "Каналы радиостанции ВОРЛЕНД — %1");

// The grid's menu and its undo steps (what "Отменить: ..." names).
inline constexpr char kMenuUndo[] = QT_TRANSLATE_NOOP("Texts", "Отменить");
inline constexpr char kMenuRedo[] = QT_TRANSLATE_NOOP("Texts", "Повторить");
inline constexpr char kMenuCopy[] = QT_TRANSLATE_NOOP("Texts", "Копировать");
inline constexpr char kMenuCut[] = QT_TRANSLATE_NOOP("Texts", "Вырезать");
inline constexpr char kMenuPaste[] = QT_TRANSLATE_NOOP("Texts", "Вставить");
inline constexpr char kMenuExportCsv[] = QT_TRANSLATE_NOOP("Texts", "Экспорт в CSV...");
inline constexpr char kMenuImportCsv[] = QT_TRANSLATE_NOOP("Texts", "Импорт из CSV...");
inline constexpr char kMenuPrint[] = QT_TRANSLATE_NOOP("Texts", "Печать...");
// The safety net around the radio (the grid's menu).
inline constexpr char kMenuCompare[] = QT_TRANSLATE_NOOP("Texts", "Сравнить с радиостанцией");
inline constexpr char kMenuWriteVerify[] = QT_TRANSLATE_NOOP("Texts", "Записать и проверить");
inline constexpr char kMenuBackups[] = QT_TRANSLATE_NOOP("Texts", "Резервные копии...");
inline constexpr char kMenuSaveReport[] = QT_TRANSLATE_NOOP("Texts", "Сохранить отчёт...");
// The report's file name offered in the save dialog.
inline constexpr char kReportFileName[] = "vorlend-report.txt";
inline constexpr char kCompareCaption[] = QT_TRANSLATE_NOOP("Texts", "Сравнение с радиостанцией");
inline constexpr char kOursInWindow[] = QT_TRANSLATE_NOOP("Texts", "В окне");
inline constexpr char kOursWritten[] = QT_TRANSLATE_NOOP("Texts", "Записано");
inline constexpr char kTheRadios[] = QT_TRANSLATE_NOOP("Texts", "В радиостанции");
inline constexpr char kWrittenAndVerified[] =
    QT_TRANSLATE_NOOP("Texts", "Данные записаны и проверены: различий нет.");
// Before the count of differences (kDifferencesFound) when a write did not take.
inline constexpr char kWrittenNotAsSent[] =
    QT_TRANSLATE_NOOP("Texts", "Радиостанция хранит не то, что записано.");
inline constexpr char kStepEdit[] = QT_TRANSLATE_NOOP("Texts", "правка ячейки");
inline constexpr char kStepSettings[] = QT_TRANSLATE_NOOP("Texts", "выбор настройки");
inline constexpr char kStepPaste[] = QT_TRANSLATE_NOOP("Texts", "вставка");
inline constexpr char kStepCut[] = QT_TRANSLATE_NOOP("Texts", "вырезание");
inline constexpr char kStepOpen[] = QT_TRANSLATE_NOOP("Texts", "открытие файла");
inline constexpr char kStepRead[] = QT_TRANSLATE_NOOP("Texts", "чтение из трансивера");
// A paste some of whose cells were not taken; each of them follows on a line of its own.
inline constexpr char kPasteRefused[] =
    QT_TRANSLATE_NOOP("Texts", "Эти значения не подходят для своих столбцов и не вставлены:");
// One refused cell: channel number, column caption, the pasted text.
inline constexpr char kPasteRefusedCell[] = QT_TRANSLATE_NOOP("Texts", "канал %1, «%2»: %3");
// After the first lines of a long list: how many more there are.
inline constexpr char kPasteRefusedMore[] = QT_TRANSLATE_NOOP("Texts", "и ещё %1");

// Arranging channels, editing many at once, comparing with a file (the grid's menu, its steps).
inline constexpr char kMenuMoveUp[] = QT_TRANSLATE_NOOP("Texts", "Переместить вверх");
inline constexpr char kMenuMoveDown[] = QT_TRANSLATE_NOOP("Texts", "Переместить вниз");
inline constexpr char kMenuSort[] = QT_TRANSLATE_NOOP("Texts", "Сортировать по частоте приёма");
inline constexpr char kMenuClear[] = QT_TRANSLATE_NOOP("Texts", "Очистить");
inline constexpr char kMenuFillSelected[] =
    QT_TRANSLATE_NOOP("Texts", "Значение ячейки во все выбранные");
inline constexpr char kMenuFillSeries[] = QT_TRANSLATE_NOOP("Texts", "Частоты с шагом...");
inline constexpr char kMenuCompareFile[] = QT_TRANSLATE_NOOP("Texts", "Сравнить с файлом...");
inline constexpr char kStepMove[] = QT_TRANSLATE_NOOP("Texts", "перемещение");
inline constexpr char kStepSort[] = QT_TRANSLATE_NOOP("Texts", "сортировка");
inline constexpr char kStepClear[] = QT_TRANSLATE_NOOP("Texts", "очистка");
inline constexpr char kStepFill[] = QT_TRANSLATE_NOOP("Texts", "заполнение");
inline constexpr char kStepSeries[] = QT_TRANSLATE_NOOP("Texts", "частоты с шагом");
inline constexpr char kStepTakeOver[] = QT_TRANSLATE_NOOP("Texts", "перенос из файла");
// Rows that did not take a value given to all selected rows; each follows as kPasteRefusedCell.
inline constexpr char kFillRefused[] =
    QT_TRANSLATE_NOOP("Texts", "Эти каналы не приняли значение и остались как были:");
// The series dialog.
inline constexpr char kSeriesCaption[] = QT_TRANSLATE_NOOP("Texts", "Частоты с шагом");
inline constexpr char kSeriesFirst[] = QT_TRANSLATE_NOOP("Texts", "Первая частота, МГц:");
inline constexpr char kSeriesStep[] = QT_TRANSLATE_NOOP("Texts", "Шаг, кГц:");
// The comparison with a file: its caption, the file's column, the button that takes a
// difference over, and the list's name for screen readers.
inline constexpr char kCompareFileCaption[] = QT_TRANSLATE_NOOP("Texts", "Сравнение с файлом");
inline constexpr char kTheFiles[] = QT_TRANSLATE_NOOP("Texts", "В файле");
inline constexpr char kTakeOver[] = QT_TRANSLATE_NOOP("Texts", "Перенести в окно");
inline constexpr char kDifferencesList[] = QT_TRANSLATE_NOOP("Texts", "Различия");

// The grid's menu entry that chooses the language, the same in both so that either reader finds
// it, and its two choices, each in its own language.
inline constexpr char kMenuLanguage[] = "Язык / Language";
inline constexpr char kLanguageRussian[] = "Русский";
inline constexpr char kLanguageEnglish[] = "English";
// Told in the language just chosen.
inline constexpr char kLanguageAtNextStart[] =
    QT_TRANSLATE_NOOP("Texts", "Язык будет изменён при следующем запуске программы.");

} // namespace Texts
