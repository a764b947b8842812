#pragma once

#include "Language.h"

// What the plan check and the service files tell the user (UTF-8): Russian sources, shown
// through Tr. %1, %2... are filled by Texts::Filled.
namespace Texts {

// Findings of the check on the plan itself. %1: the other channel's number; a frequency in MHz.
inline constexpr char kFindingSameChannel[] =
    QT_TRANSLATE_NOOP("Texts", "Такой же, как канал %1: одна позиция переключателя пропадает");
inline constexpr char kFindingSameReceive[] =
    QT_TRANSLATE_NOOP("Texts", "Принимает ту же частоту с тем же кодом, что и канал %1: своих "
                               "вызовов этот канал не получит");
inline constexpr char kFindingEmptyScanned[] =
    QT_TRANSLATE_NOOP("Texts", "Канал пуст (частота приёма %1 МГц), но сканируется");
inline constexpr char kFindingEmptyBetween[] =
    QT_TRANSLATE_NOOP("Texts", "Канал пуст (частота приёма %1 МГц) между занятыми: на этой "
                               "позиции переключателя тишина");
// %1: the receive code.
inline constexpr char kFindingRxCodeOnly[] =
    QT_TRANSLATE_NOOP("Texts", "Код приёма задан, а код передачи нет: станции, принимающие с "
                               "кодом %1, вас не услышат");
inline constexpr char kFindingTxCodeOnly[] =
    QT_TRANSLATE_NOOP("Texts", "Код передачи задан, а код приёма нет: канал слышит все станции "
                               "на частоте");

// Findings against a service. %1: a frequency in MHz, %2: the service's name, %3: its raster in
// kHz (for the simplex finding %2 and %3 are the transmit and receive frequencies).
inline constexpr char kFindingTxNotChannel[] =
    QT_TRANSLATE_NOOP("Texts", "Передаёт на %1 МГц: это не канал %2");
inline constexpr char kFindingTxOffRaster[] =
    QT_TRANSLATE_NOOP("Texts", "Передаёт на %1 МГц: вне сетки каналов %2 (шаг %3 кГц)");
inline constexpr char kFindingRxNotChannel[] =
    QT_TRANSLATE_NOOP("Texts", "Принимает на %1 МГц: это не канал %2");
inline constexpr char kFindingRxOffRaster[] =
    QT_TRANSLATE_NOOP("Texts", "Принимает на %1 МГц: вне сетки каналов %2 (шаг %3 кГц)");
inline constexpr char kFindingNotSimplex[] =
    QT_TRANSLATE_NOOP("Texts", "%1 разрешает только симплекс: передача на %2 МГц, приём на %3 МГц");
inline constexpr char kFindingPowerAbove[] =
    QT_TRANSLATE_NOOP("Texts", "%1 разрешает здесь только низкую мощность");
inline constexpr char kFindingWidthAbove[] =
    QT_TRANSLATE_NOOP("Texts", "%1 разрешает здесь только узкую полосу (N)");

// What is wrong in a service file. %1: what the line holds, %2: a limit or another value.
inline constexpr char kServiceNoColon[] =
    QT_TRANSLATE_NOOP("Texts", "нужна строка вида «ключ: значение», а не «%1»");
inline constexpr char kServiceUnknownKey[] = QT_TRANSLATE_NOOP("Texts", "неизвестный ключ «%1»");
inline constexpr char kServiceRepeatedKey[] = QT_TRANSLATE_NOOP("Texts", "ключ «%1» уже был выше");
inline constexpr char kServiceBadText[] = QT_TRANSLATE_NOOP(
    "Texts", "у ключа «%1» нужен текст не длиннее %2 байт без управляющих символов");
inline constexpr char kServiceBadRaster[] =
    QT_TRANSLATE_NOOP("Texts", "шаг «%1»: нужно число кГц больше нуля, например 12.5 kHz");
inline constexpr char kServiceBadYesNo[] = QT_TRANSLATE_NOOP("Texts", "«%1»: нужно yes или no");
inline constexpr char kServiceBadPower[] = QT_TRANSLATE_NOOP("Texts", "«%1»: нужно low или high");
inline constexpr char kServiceBadWidth[] =
    QT_TRANSLATE_NOOP("Texts", "«%1»: нужно narrow или wide");
inline constexpr char kServiceBadChannel[] =
    QT_TRANSLATE_NOOP("Texts", "канал «%1»: нужны номер и частота в МГц (например 1 446.00625), "
                               "затем, если нужно, low или high и narrow или wide");
inline constexpr char kServiceBadFrequency[] = QT_TRANSLATE_NOOP(
    "Texts", "частота «%1»: нужно число МГц с точкой, не больше шести знаков после неё, больше "
             "нуля и меньше 4294.967295");
inline constexpr char kServiceRepeatedNumber[] =
    QT_TRANSLATE_NOOP("Texts", "канал %1 уже был выше");
inline constexpr char kServiceRepeatedFrequency[] =
    QT_TRANSLATE_NOOP("Texts", "частота %1 МГц уже есть у канала %2");
inline constexpr char kServiceOffRaster[] = QT_TRANSLATE_NOOP(
    "Texts", "канал %1 не на сетке: от первого канала до него не целое число шагов по %2 кГц");
inline constexpr char kServiceMissingKey[] = QT_TRANSLATE_NOOP("Texts", "нет строки «%1: ...»");
inline constexpr char kServiceNoChannels[] =
    QT_TRANSLATE_NOOP("Texts", "нет ни одного канала (строк «channel: ...»)");
inline constexpr char kServiceMoreProblems[] =
    QT_TRANSLATE_NOOP("Texts", "и другие ошибки: показаны первые %1");

} // namespace Texts
