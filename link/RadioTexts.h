#pragma once

#include "model/Language.h"

// What the user is told about the radio and its port, exactly as the window and the command
// line show it (UTF-8). The texts are the Russian sources: what is shown goes through Tr.
namespace Texts {

inline constexpr char kCheckCable[] =
    QT_TRANSLATE_NOOP("Texts", "Проверьте подключение кабеля к трансиверу и настройки COM-порта");
inline constexpr char kPortOpenFailed[] =
    QT_TRANSLATE_NOOP("Texts", "Ошибка при открытии COM-порта");
inline constexpr char kWarningCaption[] = QT_TRANSLATE_NOOP("Texts", "Предупреждение");
inline constexpr char kReadTitle[] = QT_TRANSLATE_NOOP("Texts", "Считывание данных с трансивера");
inline constexpr char kWriteTitle[] = QT_TRANSLATE_NOOP("Texts", "Запись данных в трансивер");
inline constexpr char kReadDone[] = QT_TRANSLATE_NOOP("Texts", "Данные считаны успешно!");
inline constexpr char kWriteDone[] = QT_TRANSLATE_NOOP("Texts", "Данные записаны успешно!");
// A read that ended with channels the radio did not send; %1 lists their numbers.
inline constexpr char kReadIncomplete[] =
    QT_TRANSLATE_NOOP("Texts", "Данные считаны не полностью. Не считаны каналы: %1.");
// The trailing no-break space is part of the text.
inline constexpr char kTimedOut[] =
    QT_TRANSLATE_NOOP("Texts", "Истекло время ожидания соединения\u00A0");
// A write to the port failed during an operation.
inline constexpr char kPortWriteFailed[] = QT_TRANSLATE_NOOP(
    "Texts", "Ошибка записи в COM-порт. Проверьте подключение кабеля к трансиверу");

// Second line of kPortOpenFailed, by reason.
inline constexpr char kPortBusy[] = QT_TRANSLATE_NOOP("Texts", "Порт занят другой программой.");
inline constexpr char kPortNoPermission[] = QT_TRANSLATE_NOOP("Texts", "Нет прав доступа к порту.");
inline constexpr char kPortNotFound[] = QT_TRANSLATE_NOOP("Texts", "Порт не найден.");
// Second line when the search for the radio would not give the port up in time.
inline constexpr char kPortProbing[] =
    QT_TRANSLATE_NOOP("Texts", "Порт занят поиском радиостанции, повторите попытку.");

} // namespace Texts
