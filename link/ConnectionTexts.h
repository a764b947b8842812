/*
 * Holds the connection check's messages as Russian source strings. Each is passed through
 * QT_TRANSLATE_NOOP under the "Texts" context, which leaves the constant as the plain source text
 * while letting Qt's translation tools collect it. The messages come in groups: facts about the
 * port, a finding, and an "Advice" line telling the user what to do. Translations are looked up by
 * context and source text together, so editing any Russian string here drops its existing
 * translations until they are redone.
 */
#pragma once

#include "model/Language.h"

// The connection check's words (UTF-8 Russian sources, shown through Tr): what a port is, what
// is wrong with it and what to do. %1, %2... are filled by Texts::Filled.
namespace Texts {

// What the port is.
// %1 vendor id, %2 product id, %3 maker, %4 product, %5 serial number.
inline constexpr char kCheckUsbDevice[] = QT_TRANSLATE_NOOP(
    "Texts", "USB-устройство %1:%2, изготовитель «%3», изделие «%4», серийный номер «%5».");
// %1 is the adapter chip's name.
inline constexpr char kCheckChip[] = QT_TRANSLATE_NOOP("Texts", "Микросхема адаптера: %1.");
// %1 is the driver's name. kCheckWindowsDriver below is the fuller form, with provider, version
// and date.
inline constexpr char kCheckDriver[] = QT_TRANSLATE_NOOP("Texts", "Драйвер: %1.");
// %1 provider, %2 version, %3 date.
inline constexpr char kCheckWindowsDriver[] =
    QT_TRANSLATE_NOOP("Texts", "Драйвер: %1, версия %2 от %3.");
// Takes no arguments; it names the port kinds that have no USB device behind them.
inline constexpr char kCheckNotUsb[] =
    QT_TRANSLATE_NOOP("Texts", "Не USB-адаптер: встроенный, виртуальный или эмулированный порт.");
// %1 is the FTDI latency timer in milliseconds. kCheckLatencyHigh, with no arguments, follows it
// when the value could not be lowered.
inline constexpr char kCheckLatency[] = QT_TRANSLATE_NOOP("Texts", "Таймер задержки FTDI: %1 мс.");
inline constexpr char kCheckLatencyHigh[] = QT_TRANSLATE_NOOP(
    "Texts", "Программа не смогла уменьшить его: ответы трансивера приходят с опозданием.");

// Drivers and devices.
inline constexpr char kCheckNoDriver[] = QT_TRANSLATE_NOOP(
    "Texts", "К устройству не привязан драйвер: последовательного порта для него нет.");
// The Linux form of the advice for a device with no driver bound; it takes no arguments.
inline constexpr char kCheckNoDriverLinux[] = QT_TRANSLATE_NOOP(
    "Texts", "Подключите кабель заново. Если порт не появился, посмотрите вывод «sudo dmesg» и "
             "не захватывает ли адаптер brltty.");
// %1 the chip's name.
inline constexpr char kCheckInstallDriver[] = QT_TRANSLATE_NOOP(
    "Texts", "Установите драйвер микросхемы %1 с сайта её изготовителя и подключите кабель "
             "заново.");
// %1 names the device that could not be found. kCheckDeviceMissingAdvice takes no arguments.
inline constexpr char kCheckDeviceMissing[] =
    QT_TRANSLATE_NOOP("Texts", "Устройства %1 нет: кабель отключён или порт указан неверно.");
inline constexpr char kCheckDeviceMissingAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Подключите кабель и выберите порт, который появляется при его подключении.");

// Permissions. %1 the group, %2 the user.
inline constexpr char kCheckPermission[] = QT_TRANSLATE_NOOP(
    "Texts", "Нет прав на открытие порта: он принадлежит группе %1, а пользователь %2 в неё "
             "не входит.");
// Uses the same arguments as kCheckPermission but puts %2 (the user) before %1 (the group),
// because that is the order "adduser" takes them in.
inline constexpr char kCheckPermissionAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Выполните «sudo adduser %2 %1», затем выйдите из системы и войдите снова.");
// Shares kCheckPermission's arguments: %1 the group, %2 the user. It covers a user already in the
// group whose session started before being added.
inline constexpr char kCheckLoginPending[] = QT_TRANSLATE_NOOP(
    "Texts", "Пользователь %2 уже добавлен в группу %1, но этот сеанс начат до того.");
inline constexpr char kCheckLoginPendingAdvice[] =
    QT_TRANSLATE_NOOP("Texts", "Выйдите из системы и войдите снова (или перезагрузите компьютер).");
// The permission finding when neither the group nor the user is named; neither it nor its advice
// takes arguments.
inline constexpr char kCheckPermissionUnknown[] =
    QT_TRANSLATE_NOOP("Texts", "Нет прав на открытие порта.");
inline constexpr char kCheckPermissionUnknownAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Попросите администратора дать вам доступ к последовательным портам.");

// Other programs. %1 the program, %2 its process id, %3 the lock file.
inline constexpr char kCheckLockHeld[] =
    QT_TRANSLATE_NOOP("Texts", "Порт занят программой %1 (процесс %2): файл блокировки %3.");
// Same as kCheckLockHeld without the lock file, so only %1 and %2 are filled.
inline constexpr char kCheckHeldBy[] =
    QT_TRANSLATE_NOOP("Texts", "Порт занят программой %1 (процесс %2).");
inline constexpr char kCheckCloseHolder[] = QT_TRANSLATE_NOOP(
    "Texts", "Закройте эту программу (терминал, другой программатор) и повторите проверку.");
inline constexpr char kCheckBusy[] = QT_TRANSLATE_NOOP(
    "Texts", "Порт занят другой программой: открыть его для себя одной программа не может.");
inline constexpr char kCheckBusyAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Закройте программы, которые могут работать с портом, и повторите проверку.");
// The single word "unknown", in a form that can stand where a program's name goes.
inline constexpr char kCheckUnknownProgram[] = QT_TRANSLATE_NOOP("Texts", "неизвестная");
inline constexpr char kCheckOpenFailed[] =
    QT_TRANSLATE_NOOP("Texts", "Порт не удалось открыть и настроить.");
inline constexpr char kCheckOpenFailedAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Подключите кабель заново и повторите проверку; выберите другой порт.");
// The Windows form of the open failure: the port is listed but cannot be opened. Its advice ends
// with removing the device in the device manager.
inline constexpr char kCheckWindowsOpenFailed[] =
    QT_TRANSLATE_NOOP("Texts", "Windows показывает порт, но открыть его не удаётся.");
inline constexpr char kCheckWindowsOpenFailedAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Подключите кабель заново, к другому разъёму USB; если не помогло, удалите "
             "устройство в Диспетчере устройств и подключите кабель снова.");
// No arguments. Its advice, kCheckModemManagerAdvice, takes the udev rule text as %1 and places it
// on a line of its own.
inline constexpr char kCheckModemManager[] = QT_TRANSLATE_NOOP(
    "Texts", "Запущен ModemManager, и этот порт он не обходит: он может открыть порт раньше и "
             "посылать в него команды модему.");
// %1 the udev rule.
inline constexpr char kCheckModemManagerAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Добавьте в /etc/udev/rules.d/99-vorlend.rules правило\n%1\nзатем выполните «sudo "
             "udevadm control --reload» и подключите кабель заново.");
// No arguments; the advice suggests removing brltty when no Braille display is in use.
inline constexpr char kCheckBraille[] = QT_TRANSLATE_NOOP(
    "Texts", "Запущен brltty (драйвер дисплеев Брайля): он забирает себе некоторые USB-адаптеры.");
inline constexpr char kCheckBrailleAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Если дисплея Брайля нет, удалите его («sudo apt remove brltty») и подключите кабель "
             "заново.");

// Windows' device manager. %1 the code.
inline constexpr char kCheckCode10[] =
    QT_TRANSLATE_NOOP("Texts", "Устройство не запускается (Диспетчер устройств: код 10).");
// Follows kCheckCode10 for Prolific PL2303 adapters and blames counterfeit or discontinued chips.
// The advice that goes with it names a specific older driver release.
inline constexpr char kCheckCode10Prolific[] = QT_TRANSLATE_NOOP(
    "Texts", "Так драйверы Prolific отвечают на поддельные и снятые с производства микросхемы "
             "PL2303 (HXA, XA): новые драйверы с ними не работают.");
inline constexpr char kCheckCode10ProlificAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Возьмите кабель на FTDI, CP210x или CH340, или установите старый драйвер "
             "Prolific (3.3.2.102) и запретите Windows заменять его.");
// The general advice for Code 10 when the Prolific explanation does not apply.
inline constexpr char kCheckCode10Advice[] = QT_TRANSLATE_NOOP(
    "Texts", "Подключите кабель к другому разъёму USB; если не помогло, переустановите драйвер "
             "в Диспетчере устройств.");
// Takes no argument despite the section's %1. Only kCheckDeviceProblem below puts the code number
// into its text.
inline constexpr char kCheckCode28[] = QT_TRANSLATE_NOOP(
    "Texts", "Драйвер для устройства не установлен (Диспетчер устройств: код 28).");
inline constexpr char kCheckDeviceProblem[] =
    QT_TRANSLATE_NOOP("Texts", "Устройство неисправно (Диспетчер устройств: код %1).");
inline constexpr char kCheckDeviceProblemAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Откройте Диспетчер устройств, посмотрите состояние устройства и переустановите "
             "драйвер.");

// The line. %1 milliseconds, %2 the bytes.
inline constexpr char kCheckRadioAnswered[] =
    QT_TRANSLATE_NOOP("Texts", "Трансивер ответил через %1 мс: %2.");
// No arguments; the advice lists the usual physical causes of silence.
inline constexpr char kCheckNoAnswer[] = QT_TRANSLATE_NOOP("Texts", "На запрос ничего не пришло.");
inline constexpr char kCheckNoAnswerAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Проверьте, что трансивер включён и громкость не на нуле, штекер вставлен до конца, "
             "а выбран порт именно этого кабеля.");
// %1 is the delay in milliseconds and %2 the bytes, as in kCheckRadioAnswered. This case is for
// when the bytes received are the ones just sent.
inline constexpr char kCheckEcho[] = QT_TRANSLATE_NOOP(
    "Texts", "Через %1 мс вернулись наши же байты (%2): кабель замыкает передачу на приём, или "
             "штекер вставлен не до конца.");
inline constexpr char kCheckEchoAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Вставьте штекер в гнездо трансивера до конца и включите трансивер. Если эхо "
             "остаётся, кабель не подходит к этому трансиверу.");
// Same arguments; the bytes received are neither an echo nor the transceiver's reply.
inline constexpr char kCheckNoise[] = QT_TRANSLATE_NOOP(
    "Texts", "Через %1 мс пришли байты, которые не являются ответом трансивера (%2): на порту "
             "другое устройство или помехи.");
inline constexpr char kCheckNoiseAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Проверьте, что выбран порт кабеля трансивера и к нему не подключено другое "
             "устройство.");
// Same arguments; only part of the expected reply arrived.
inline constexpr char kCheckPartial[] =
    QT_TRANSLATE_NOOP("Texts", "Через %1 мс пришла только часть ответа трансивера (%2).");
inline constexpr char kCheckPartialAdvice[] = QT_TRANSLATE_NOOP(
    "Texts", "Вставьте штекер до конца и повторите проверку; если так и остаётся, попробуйте "
             "другой разъём USB или другой кабель.");

// The report.
inline constexpr char kCheckPort[] = QT_TRANSLATE_NOOP("Texts", "Порт %1");
// Heading for an entry that has a device but no COM port; %1 is the device's description.
inline constexpr char kCheckDeviceWithoutPort[] =
    QT_TRANSLATE_NOOP("Texts", "Устройство без порта: %1");
// %1 is one of the Advice texts.
inline constexpr char kCheckWhatToDo[] = QT_TRANSLATE_NOOP("Texts", "Что делать: %1");
// %1 is the name of the port where the transceiver answered.
inline constexpr char kCheckRadioOnPort[] =
    QT_TRANSLATE_NOOP("Texts", "Трансивер отвечает на порту %1.");
// Summary line when none of the checked ports answered.
inline constexpr char kCheckNoRadio[] =
    QT_TRANSLATE_NOOP("Texts", "Трансивер не ответил ни на одном проверенном порту.");
// Shown when no serial port was found at all; it already carries its own advice.
inline constexpr char kCheckNoPorts[] = QT_TRANSLATE_NOOP(
    "Texts", "Последовательные порты не найдены. Подключите кабель и повторите проверку.");

} // namespace Texts
