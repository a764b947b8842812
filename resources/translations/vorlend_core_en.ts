<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Texts</name>
    <message>
        <source>Высокая</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Низкая</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Широкая (W)</source>
        <translation>Wide (W)</translation>
    </message>
    <message>
        <source>Узкая (N)</source>
        <translation>Narrow (N)</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Таймер TOT</source>
        <translation>TOT timer</translation>
    </message>
    <message>
        <source>Отключен</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Уровень SQ</source>
        <translation>SQ level</translation>
    </message>
    <message>
        <source>Энергосбережение</source>
        <translation>Power saving</translation>
    </message>
    <message>
        <source>Отключить</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Включить</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Сканирование</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Кнопка PF1</source>
        <translation>PF1 key</translation>
    </message>
    <message>
        <source>Монитор</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>Мощность H/L</source>
        <translation>Power H/L</translation>
    </message>
    <message>
        <source>Кнопка PF2</source>
        <translation>PF2 key</translation>
    </message>
    <message>
        <source>Оповещение</source>
        <translation>Voice prompt</translation>
    </message>
    <message>
        <source>Китайский</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>Английский</source>
        <translation>English</translation>
    </message>
    <message>
        <source>№ канала</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Частота RX</source>
        <translation>RX freq.</translation>
    </message>
    <message>
        <source>Частота TX</source>
        <translation>TX freq.</translation>
    </message>
    <message>
        <source>Код QT/DQT (RX)</source>
        <translation>QT/DQT (RX)</translation>
    </message>
    <message>
        <source>Код QT/DQT (TX)</source>
        <translation>QT/DQT (TX)</translation>
    </message>
    <message>
        <source>Мощность TX</source>
        <translation>TX power</translation>
    </message>
    <message>
        <source>Модуляция W/N</source>
        <translation>Bandwidth W/N</translation>
    </message>
    <message>
        <source>нет папки для резервных копий (не задан HOME)</source>
        <translation>no folder for backups (HOME is not set)</translation>
    </message>
    <message>
        <source>занято</source>
        <translation>taken</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>неверная частота %1 в столбце %2</source>
        <translation>invalid frequency %1 in column %2</translation>
    </message>
    <message>
        <source>неизвестный код QT/DQT %1 в столбце %2</source>
        <translation>unknown QT/DQT code %1 in column %2</translation>
    </message>
    <message>
        <source>неизвестное значение %1 в столбце %2</source>
        <translation>unknown value %1 in column %2</translation>
    </message>
    <message>
        <source>неверный номер канала %1</source>
        <translation>invalid channel number %1</translation>
    </message>
    <message>
        <source>канал %1 уже был в строке %2</source>
        <translation>channel %1 already given in line %2</translation>
    </message>
    <message>
        <source>нет строки канала %1</source>
        <translation>no row for channel %1</translation>
    </message>
    <message>
        <source>нет раздела настроек %1</source>
        <translation>no settings section %1</translation>
    </message>
    <message>
        <source>ожидался заголовок %1</source>
        <translation>expected the title %1</translation>
    </message>
    <message>
        <source>неизвестная настройка %1</source>
        <translation>unknown setting %1</translation>
    </message>
    <message>
        <source>настройка %1 уже была в строке %2</source>
        <translation>setting %1 already given in line %2</translation>
    </message>
    <message>
        <source>недопустимое значение %1 настройки %2</source>
        <translation>invalid value %1 for setting %2</translation>
    </message>
    <message>
        <source>нет настройки %1</source>
        <translation>setting %1 is missing</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>Неправильный формат файла: это не заголовок таблицы каналов</source>
        <translation>Wrong file format: this is not the header of a channel table</translation>
    </message>
    <message>
        <source>Строка %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>недопустимый символ в файле</source>
        <translation>invalid character in the file</translation>
    </message>
    <message>
        <source>недопустимые байты: файл не в кодировке UTF-8</source>
        <translation>invalid bytes: the file is not in UTF-8</translation>
    </message>
    <message>
        <source>кавычка внутри поля без кавычек</source>
        <translation>quote inside an unquoted field</translation>
    </message>
    <message>
        <source>текст после закрывающей кавычки</source>
        <translation>text after the closing quote</translation>
    </message>
    <message>
        <source>кавычка не закрыта до конца файла</source>
        <translation>quote not closed before the end of the file</translation>
    </message>
    <message>
        <source>ожидалось полей: %1, в строке: %2</source>
        <translation>expected %1 fields, the line has %2</translation>
    </message>
    <message>
        <source>Неправильный формат файла</source>
        <translation>Wrong file format</translation>
    </message>
    <message>
        <source>Ошибки CRC</source>
        <translation>CRC errors</translation>
    </message>
    <message>
        <source>Не удалось открыть файл</source>
        <translation>Could not open the file</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл</source>
        <translation>Could not save the file</translation>
    </message>
    <message>
        <source>Файл CSV не загружен, данные не изменены.</source>
        <translation>The CSV file was not loaded; the data is unchanged.</translation>
    </message>
    <message>
        <source>Файл слишком большой.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>Резервная копия не сохранена: </source>
        <translation>Backup not saved: </translation>
    </message>
    <message>
        <source>Различий нет.</source>
        <translation>No differences.</translation>
    </message>
    <message>
        <source>Найдено различий: %1.</source>
        <translation>Differences found: %1.</translation>
    </message>
    <message>
        <source>Канал</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>байты 15–23</source>
        <translation>bytes 15–23</translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>неверная частота %1</source>
        <translation>invalid frequency %1</translation>
    </message>
    <message>
        <source>неверный сдвиг %1</source>
        <translation>invalid offset %1</translation>
    </message>
    <message>
        <source>частота передачи вне допустимых пределов</source>
        <translation>transmit frequency out of range</translation>
    </message>
    <message>
        <source>неизвестный вид сдвига %1</source>
        <translation>unknown duplex %1</translation>
    </message>
    <message>
        <source>неверный тон %1 в столбце %2</source>
        <translation>invalid tone %1 in column %2</translation>
    </message>
    <message>
        <source>неверный код DCS %1 в столбце %2</source>
        <translation>invalid DCS code %1 in column %2</translation>
    </message>
    <message>
        <source>неверная полярность DCS %1</source>
        <translation>invalid DCS polarity %1</translation>
    </message>
    <message>
        <source>неизвестный режим Cross %1</source>
        <translation>unknown Cross mode %1</translation>
    </message>
    <message>
        <source>неизвестный режим тона %1</source>
        <translation>unknown tone mode %1</translation>
    </message>
    <message>
        <source>код %1 не подходит для радиостанции</source>
        <translation>code %1 does not suit the radio</translation>
    </message>
    <message>
        <source>неизвестная мощность %1</source>
        <translation>unknown power %1</translation>
    </message>
    <message>
        <source>нет столбца %1</source>
        <translation>column %1 is missing</translation>
    </message>
    <message>
        <source>неверный номер ячейки %1</source>
        <translation>invalid location %1</translation>
    </message>
    <message>
        <source>ячейка %1 уже была в строке %2</source>
        <translation>location %1 already given in line %2</translation>
    </message>
    <message>
        <source>в файле нет ни одного канала</source>
        <translation>the file has no channels</translation>
    </message>
    <message>
        <source>Проверьте подключение кабеля к трансиверу и настройки COM-порта</source>
        <translation>Check the cable to the radio and the COM port settings</translation>
    </message>
    <message>
        <source>Ошибка при открытии COM-порта</source>
        <translation>Could not open the COM port</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Считывание данных с трансивера</source>
        <translation>Reading data from the radio</translation>
    </message>
    <message>
        <source>Запись данных в трансивер</source>
        <translation>Writing data to the radio</translation>
    </message>
    <message>
        <source>Данные считаны успешно!</source>
        <translation>Data read successfully!</translation>
    </message>
    <message>
        <source>Данные записаны успешно!</source>
        <translation>Data written successfully!</translation>
    </message>
    <message>
        <source>Данные считаны не полностью. Не считаны каналы: %1.</source>
        <translation>Data read incompletely. Channels not read: %1.</translation>
    </message>
    <message>
        <source>Истекло время ожидания соединения&#xa0;</source>
        <translation>Connection timed out</translation>
    </message>
    <message>
        <source>Ошибка записи в COM-порт. Проверьте подключение кабеля к трансиверу</source>
        <translation>Error writing to the COM port. Check the cable to the radio</translation>
    </message>
    <message>
        <source>Порт занят другой программой.</source>
        <translation>The port is in use by another program.</translation>
    </message>
    <message>
        <source>Нет прав доступа к порту.</source>
        <translation>No permission to use the port.</translation>
    </message>
    <message>
        <source>Порт не найден.</source>
        <translation>Port not found.</translation>
    </message>
    <message>
        <source>Порт занят поиском радиостанции, повторите попытку.</source>
        <translation>The port is busy searching for the radio; try again.</translation>
    </message>
    <message>
        <source>Неизвестный тип файла: нужен файл .kt или .csv</source>
        <translation>Unknown file type: a .kt or .csv file is needed</translation>
    </message>
    <message>
        <source>Трансивер не найден ни на одном порту.</source>
        <translation>No radio found on any port.</translation>
    </message>
    <message>
        <source>Последовательные порты не найдены.</source>
        <translation>No serial ports found.</translation>
    </message>
    <message>
        <source>трансивер отвечает</source>
        <translation>radio answers</translation>
    </message>
    <message>
        <source>Проверка не выполнена: данные не считаны.</source>
        <translation>Not verified: the data was not read.</translation>
    </message>
    <message>
        <source>в файле</source>
        <translation>file has</translation>
    </message>
    <message>
        <source>в трансивере</source>
        <translation>radio has</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Ожидание трансиверов (Ctrl+C завершает)...</source>
        <translation>Waiting for radios (Ctrl+C ends)...</translation>
    </message>
    <message>
        <source>Трансивер</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Проверено, различий нет.</source>
        <translation>Verified, no differences.</translation>
    </message>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Итого трансиверов: %1, успешно: %2, с ошибками: %3.</source>
        <translation>Radios in all: %1, succeeded: %2, failed: %3.</translation>
    </message>
    <message>
        <source>чтение</source>
        <translation>read</translation>
    </message>
    <message>
        <source>запись</source>
        <translation>write</translation>
    </message>
    <message>
        <source>Резервных копий нет:</source>
        <translation>No backups in</translation>
    </message>
    <message>
        <source>Использование</source>
        <translation>Usage</translation>
    </message>
    <message>
        <source>ПАРАМЕТРЫ</source>
        <translation>OPTIONS</translation>
    </message>
    <message>
        <source>КОМАНДА</source>
        <translation>COMMAND</translation>
    </message>
    <message>
        <source>КОМАНДЫ</source>
        <translation>COMMANDS</translation>
    </message>
    <message>
        <source>Аргументы</source>
        <translation>Arguments</translation>
    </message>
    <message>
        <source>обязательно</source>
        <translation>required</translation>
    </message>
    <message>
        <source>Требует</source>
        <translation>Needs</translation>
    </message>
    <message>
        <source>Несовместим с</source>
        <translation>Excludes</translation>
    </message>
    <message>
        <source>ТЕКСТ</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>ЧИСЛО</source>
        <translation>NUMBER</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Показать эту справку и выйти</source>
        <translation>Show this help and exit</translation>
    </message>
    <message>
        <source>Ошибка в командной строке: %1
Справка: %2 --help</source>
        <translation>Command line error: %1
Help: %2 --help</translation>
    </message>
    <message>
        <source>Команды</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Программирование трансиверов ВОРЛЕНД из командной строки.</source>
        <translation>Programs VORLEND radios from the command line.</translation>
    </message>
    <message>
        <source>Дописывать в этот файл обмен с трансивером (для службы поддержки)</source>
        <translation>Append the exchange with the radio to this file (for support)</translation>
    </message>
    <message>
        <source>Язык текстов: ru или en (без него - язык системы)</source>
        <translation>Language of the texts: ru or en (without it, the system language)</translation>
    </message>
    <message>
        <source>неизвестный язык «%1»: нужен ru или en</source>
        <translation>unknown language «%1»: use ru or en</translation>
    </message>
    <message>
        <source>Порт трансивера (например, %1); без него - порт, на котором трансивер отвечает</source>
        <translation>Port of the radio (e.g. %1); without it, the port where the radio answers</translation>
    </message>
    <message>
        <source>Файл .kt или .csv</source>
        <translation>A .kt or .csv file</translation>
    </message>
    <message>
        <source>Последовательные порты; отмечен тот, на котором отвечает трансивер</source>
        <translation>List serial ports, marking the one where the radio answers</translation>
    </message>
    <message>
        <source>Считать трансивер в файл</source>
        <translation>Read the radio into a file</translation>
    </message>
    <message>
        <source>Записать файл в трансивер</source>
        <translation>Write a file to the radio</translation>
    </message>
    <message>
        <source>Считать записанное обратно и сравнить</source>
        <translation>Read back what was written and compare</translation>
    </message>
    <message>
        <source>Ждать трансиверы и записывать с проверкой каждый, как только он ответит (Ctrl+C завершает)</source>
        <translation>Wait for radios and write and verify each one as soon as it answers (Ctrl+C ends)</translation>
    </message>
    <message>
        <source>С --each: остановиться после стольких трансиверов</source>
        <translation>With --each: stop after this many radios</translation>
    </message>
    <message>
        <source>Сравнить трансивер с файлом: различия по каналам и настройкам</source>
        <translation>Compare the radio with a file: differences in channels and settings</translation>
    </message>
    <message>
        <source>Преобразовать .kt в .csv или .csv в .kt</source>
        <translation>Convert .kt to .csv or .csv to .kt</translation>
    </message>
    <message>
        <source>Исходный файл</source>
        <translation>Source file</translation>
    </message>
    <message>
        <source>Новый файл</source>
        <translation>New file</translation>
    </message>
    <message>
        <source>Показать каналы и настройки файла, как в таблице</source>
        <translation>Show the channels and settings of a file, as in the table</translation>
    </message>
    <message>
        <source>Резервные копии после каждого чтения и записи, новые первыми</source>
        <translation>List the backups kept after each read and write, newest first</translation>
    </message>
    <message>
        <source>Такой же, как канал %1: одна позиция переключателя пропадает</source>
        <translation>The same as channel %1: one knob position is wasted</translation>
    </message>
    <message>
        <source>Принимает ту же частоту с тем же кодом, что и канал %1: своих вызовов этот канал не получит</source>
        <translation>Receives the same frequency with the same code as channel %1: this channel never gets traffic of its own</translation>
    </message>
    <message>
        <source>Канал пуст (частота приёма %1 МГц), но сканируется</source>
        <translation>The channel is empty (receive frequency %1 MHz) but scanned</translation>
    </message>
    <message>
        <source>Канал пуст (частота приёма %1 МГц) между занятыми: на этой позиции переключателя тишина</source>
        <translation>The channel is empty (receive frequency %1 MHz) between used ones: this knob position is silent</translation>
    </message>
    <message>
        <source>Код приёма задан, а код передачи нет: станции, принимающие с кодом %1, вас не услышат</source>
        <translation>A receive code but no transmit code: radios that listen with code %1 will not hear you</translation>
    </message>
    <message>
        <source>Код передачи задан, а код приёма нет: канал слышит все станции на частоте</source>
        <translation>A transmit code but no receive code: the channel hears every radio on the frequency</translation>
    </message>
    <message>
        <source>Передаёт на %1 МГц: это не канал %2</source>
        <translation>Transmits on %1 MHz, which is not a channel of %2</translation>
    </message>
    <message>
        <source>Передаёт на %1 МГц: вне сетки каналов %2 (шаг %3 кГц)</source>
        <translation>Transmits on %1 MHz, off the channel raster of %2 (steps of %3 kHz)</translation>
    </message>
    <message>
        <source>Принимает на %1 МГц: это не канал %2</source>
        <translation>Receives on %1 MHz, which is not a channel of %2</translation>
    </message>
    <message>
        <source>Принимает на %1 МГц: вне сетки каналов %2 (шаг %3 кГц)</source>
        <translation>Receives on %1 MHz, off the channel raster of %2 (steps of %3 kHz)</translation>
    </message>
    <message>
        <source>%1 разрешает только симплекс: передача на %2 МГц, приём на %3 МГц</source>
        <translation>%1 allows simplex only: transmits on %2 MHz, receives on %3 MHz</translation>
    </message>
    <message>
        <source>%1 разрешает здесь только низкую мощность</source>
        <translation>%1 allows only low power here</translation>
    </message>
    <message>
        <source>%1 разрешает здесь только узкую полосу (N)</source>
        <translation>%1 allows only narrow FM (N) here</translation>
    </message>
    <message>
        <source>нужна строка вида «ключ: значение», а не «%1»</source>
        <translation>needs a line «key: value», not «%1»</translation>
    </message>
    <message>
        <source>неизвестный ключ «%1»</source>
        <translation>unknown key «%1»</translation>
    </message>
    <message>
        <source>ключ «%1» уже был выше</source>
        <translation>key «%1» was already given above</translation>
    </message>
    <message>
        <source>у ключа «%1» нужен текст не длиннее %2 байт без управляющих символов</source>
        <translation>key «%1» needs a text of at most %2 bytes without control characters</translation>
    </message>
    <message>
        <source>шаг «%1»: нужно число кГц больше нуля, например 12.5 kHz</source>
        <translation>raster «%1»: needs a number of kHz above zero, such as 12.5 kHz</translation>
    </message>
    <message>
        <source>«%1»: нужно yes или no</source>
        <translation>«%1»: needs yes or no</translation>
    </message>
    <message>
        <source>«%1»: нужно low или high</source>
        <translation>«%1»: needs low or high</translation>
    </message>
    <message>
        <source>«%1»: нужно narrow или wide</source>
        <translation>«%1»: needs narrow or wide</translation>
    </message>
    <message>
        <source>канал «%1»: нужны номер и частота в МГц (например 1 446.00625), затем, если нужно, low или high и narrow или wide</source>
        <translation>channel «%1»: needs a number and a frequency in MHz (such as 1 446.00625), then, if need be, low or high and narrow or wide</translation>
    </message>
    <message>
        <source>частота «%1»: нужно число МГц с точкой, не больше шести знаков после неё, больше нуля и меньше 4294.967295</source>
        <translation>frequency «%1»: needs a number of MHz with a point, at most six decimals, above zero and below 4294.967295</translation>
    </message>
    <message>
        <source>канал %1 уже был выше</source>
        <translation>channel %1 was already given above</translation>
    </message>
    <message>
        <source>частота %1 МГц уже есть у канала %2</source>
        <translation>frequency %1 MHz is already channel %2&apos;s</translation>
    </message>
    <message>
        <source>канал %1 не на сетке: от первого канала до него не целое число шагов по %2 кГц</source>
        <translation>channel %1 is off the raster: it is not a whole number of %2 kHz steps from the first channel</translation>
    </message>
    <message>
        <source>нет строки «%1: ...»</source>
        <translation>no «%1: ...» line</translation>
    </message>
    <message>
        <source>нет ни одного канала (строк «channel: ...»)</source>
        <translation>no channels («channel: ...» lines)</translation>
    </message>
    <message>
        <source>и другие ошибки: показаны первые %1</source>
        <translation>and more errors: the first %1 are shown</translation>
    </message>
    <message>
        <source>Файл службы пропущен: %1</source>
        <translation>Service file skipped: %1</translation>
    </message>
    <message>
        <source>служба «%1» уже есть: имена служб не должны повторяться</source>
        <translation>a service «%1» is already known: service names must not repeat</translation>
    </message>
    <message>
        <source>проблема</source>
        <translation>problem</translation>
    </message>
    <message>
        <source>замечание</source>
        <translation>note</translation>
    </message>
    <message>
        <source>исправление: %1</source>
        <translation>fix: %1</translation>
    </message>
    <message>
        <source>Проблем: %1, замечаний: %2.</source>
        <translation>Problems: %1, notes: %2.</translation>
    </message>
    <message>
        <source>Проверка ничего не нашла.</source>
        <translation>The check found nothing.</translation>
    </message>
    <message>
        <source>Не записано (--strict): проверка нашла проблемы.</source>
        <translation>Not written (--strict): the check found problems.</translation>
    </message>
    <message>
        <source>Служба «%1» неизвестна. Известные: %2</source>
        <translation>Unknown service «%1». Known: %2</translation>
    </message>
    <message>
        <source>встроенная</source>
        <translation>built-in</translation>
    </message>
    <message>
        <source>в первом файле</source>
        <translation>first file has</translation>
    </message>
    <message>
        <source>во втором</source>
        <translation>second has</translation>
    </message>
    <message>
        <source>Проверить и по правилам этой службы (PMR446, LPD433, FRS или своей; список - команда services)</source>
        <translation>Check by this service&apos;s rules too (PMR446, LPD433, FRS or your own; see the services command)</translation>
    </message>
    <message>
        <source>Не записывать, если проверка плана нашла проблемы</source>
        <translation>Do not write when the plan check finds problems</translation>
    </message>
    <message>
        <source>Проверить план в файле: совпадающие и пустые каналы, коды, правила службы</source>
        <translation>Check the plan in a file: repeated and empty channels, codes, a service&apos;s rules</translation>
    </message>
    <message>
        <source>Служба, чьи каналы взять</source>
        <translation>The service whose channels to take</translation>
    </message>
    <message>
        <source>Сравнить два файла .kt или .csv: различия по каналам и настройкам</source>
        <translation>Compare two .kt or .csv files: the differences channel by channel and setting by setting</translation>
    </message>
    <message>
        <source>Первый файл</source>
        <translation>First file</translation>
    </message>
    <message>
        <source>Второй файл</source>
        <translation>Second file</translation>
    </message>
    <message>
        <source>Создать план из каналов службы (настройки - как в новом окне)</source>
        <translation>Make a plan from a service&apos;s channels (the settings as in a new window)</translation>
    </message>
    <message>
        <source>USB-устройство %1:%2, изготовитель «%3», изделие «%4», серийный номер «%5».</source>
        <translation>USB device %1:%2, maker «%3», product «%4», serial number «%5».</translation>
    </message>
    <message>
        <source>Микросхема адаптера: %1.</source>
        <translation>Adapter chip: %1.</translation>
    </message>
    <message>
        <source>Драйвер: %1.</source>
        <translation>Driver: %1.</translation>
    </message>
    <message>
        <source>Драйвер: %1, версия %2 от %3.</source>
        <translation>Driver: %1, version %2 of %3.</translation>
    </message>
    <message>
        <source>Не USB-адаптер: встроенный, виртуальный или эмулированный порт.</source>
        <translation>Not a USB adapter: an on-board, virtual or emulated port.</translation>
    </message>
    <message>
        <source>Таймер задержки FTDI: %1 мс.</source>
        <translation>FTDI latency timer: %1 ms.</translation>
    </message>
    <message>
        <source>Программа не смогла уменьшить его: ответы трансивера приходят с опозданием.</source>
        <translation>The program could not shorten it: the radio&apos;s answers arrive late.</translation>
    </message>
    <message>
        <source>К устройству не привязан драйвер: последовательного порта для него нет.</source>
        <translation>No driver is bound to the device: it has no serial port.</translation>
    </message>
    <message>
        <source>Подключите кабель заново. Если порт не появился, посмотрите вывод «sudo dmesg» и не захватывает ли адаптер brltty.</source>
        <translation>Plug the cable in again. If no port appears, look at the output of «sudo dmesg» and whether brltty takes the adapter.</translation>
    </message>
    <message>
        <source>Установите драйвер микросхемы %1 с сайта её изготовителя и подключите кабель заново.</source>
        <translation>Install the driver for the %1 chip from its maker&apos;s site and plug the cable in again.</translation>
    </message>
    <message>
        <source>Устройства %1 нет: кабель отключён или порт указан неверно.</source>
        <translation>There is no device %1: the cable is unplugged or the wrong port is named.</translation>
    </message>
    <message>
        <source>Подключите кабель и выберите порт, который появляется при его подключении.</source>
        <translation>Plug the cable in and choose the port that appears when you do.</translation>
    </message>
    <message>
        <source>Нет прав на открытие порта: он принадлежит группе %1, а пользователь %2 в неё не входит.</source>
        <translation>No permission to open the port: it belongs to the group %1, and the user %2 is not in it.</translation>
    </message>
    <message>
        <source>Выполните «sudo adduser %2 %1», затем выйдите из системы и войдите снова.</source>
        <translation>Run «sudo adduser %2 %1», then log out and log in again.</translation>
    </message>
    <message>
        <source>Пользователь %2 уже добавлен в группу %1, но этот сеанс начат до того.</source>
        <translation>The user %2 was added to the group %1, but this session began before that.</translation>
    </message>
    <message>
        <source>Выйдите из системы и войдите снова (или перезагрузите компьютер).</source>
        <translation>Log out and log in again (or restart the computer).</translation>
    </message>
    <message>
        <source>Нет прав на открытие порта.</source>
        <translation>No permission to open the port.</translation>
    </message>
    <message>
        <source>Попросите администратора дать вам доступ к последовательным портам.</source>
        <translation>Ask the administrator for access to the serial ports.</translation>
    </message>
    <message>
        <source>Порт занят программой %1 (процесс %2): файл блокировки %3.</source>
        <translation>The port is held by the program %1 (process %2): lock file %3.</translation>
    </message>
    <message>
        <source>Порт занят программой %1 (процесс %2).</source>
        <translation>The port is held by the program %1 (process %2).</translation>
    </message>
    <message>
        <source>Закройте эту программу (терминал, другой программатор) и повторите проверку.</source>
        <translation>Close that program (a terminal, another programmer) and check again.</translation>
    </message>
    <message>
        <source>Порт занят другой программой: открыть его для себя одной программа не может.</source>
        <translation>The port is in use by another program: this program cannot have it to itself.</translation>
    </message>
    <message>
        <source>Закройте программы, которые могут работать с портом, и повторите проверку.</source>
        <translation>Close the programs that may use the port and check again.</translation>
    </message>
    <message>
        <source>неизвестная</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Порт не удалось открыть и настроить.</source>
        <translation>The port could not be opened and set up.</translation>
    </message>
    <message>
        <source>Подключите кабель заново и повторите проверку; выберите другой порт.</source>
        <translation>Plug the cable in again and check again; choose another port.</translation>
    </message>
    <message>
        <source>Windows показывает порт, но открыть его не удаётся.</source>
        <translation>Windows lists the port, but it cannot be opened.</translation>
    </message>
    <message>
        <source>Подключите кабель заново, к другому разъёму USB; если не помогло, удалите устройство в Диспетчере устройств и подключите кабель снова.</source>
        <translation>Plug the cable into another USB socket; if that does not help, uninstall the device in Device Manager and plug the cable in again.</translation>
    </message>
    <message>
        <source>Запущен ModemManager, и этот порт он не обходит: он может открыть порт раньше и посылать в него команды модему.</source>
        <translation>ModemManager is running and does not leave this port alone: it may open the port first and send it modem commands.</translation>
    </message>
    <message>
        <source>Добавьте в /etc/udev/rules.d/99-vorlend.rules правило
%1
затем выполните «sudo udevadm control --reload» и подключите кабель заново.</source>
        <translation>Add this rule to /etc/udev/rules.d/99-vorlend.rules:
%1
then run «sudo udevadm control --reload» and plug the cable in again.</translation>
    </message>
    <message>
        <source>Запущен brltty (драйвер дисплеев Брайля): он забирает себе некоторые USB-адаптеры.</source>
        <translation>brltty (the braille display driver) is running: it takes some USB adapters for itself.</translation>
    </message>
    <message>
        <source>Если дисплея Брайля нет, удалите его («sudo apt remove brltty») и подключите кабель заново.</source>
        <translation>If you have no braille display, remove it («sudo apt remove brltty») and plug the cable in again.</translation>
    </message>
    <message>
        <source>Устройство не запускается (Диспетчер устройств: код 10).</source>
        <translation>The device cannot start (Device Manager: Code 10).</translation>
    </message>
    <message>
        <source>Так драйверы Prolific отвечают на поддельные и снятые с производства микросхемы PL2303 (HXA, XA): новые драйверы с ними не работают.</source>
        <translation>This is how Prolific drivers answer counterfeit and discontinued PL2303 chips (HXA, XA): new drivers refuse to work with them.</translation>
    </message>
    <message>
        <source>Возьмите кабель на FTDI, CP210x или CH340, или установите старый драйвер Prolific (3.3.2.102) и запретите Windows заменять его.</source>
        <translation>Use a cable with an FTDI, CP210x or CH340 chip, or install the old Prolific driver (3.3.2.102) and stop Windows from replacing it.</translation>
    </message>
    <message>
        <source>Подключите кабель к другому разъёму USB; если не помогло, переустановите драйвер в Диспетчере устройств.</source>
        <translation>Plug the cable into another USB socket; if that does not help, reinstall the driver in Device Manager.</translation>
    </message>
    <message>
        <source>Драйвер для устройства не установлен (Диспетчер устройств: код 28).</source>
        <translation>No driver is installed for the device (Device Manager: Code 28).</translation>
    </message>
    <message>
        <source>Устройство неисправно (Диспетчер устройств: код %1).</source>
        <translation>The device reports a problem (Device Manager: Code %1).</translation>
    </message>
    <message>
        <source>Откройте Диспетчер устройств, посмотрите состояние устройства и переустановите драйвер.</source>
        <translation>Open Device Manager, look at the device&apos;s status and reinstall its driver.</translation>
    </message>
    <message>
        <source>Трансивер ответил через %1 мс: %2.</source>
        <translation>The radio answered after %1 ms: %2.</translation>
    </message>
    <message>
        <source>На запрос ничего не пришло.</source>
        <translation>Nothing came back to the request.</translation>
    </message>
    <message>
        <source>Проверьте, что трансивер включён и громкость не на нуле, штекер вставлен до конца, а выбран порт именно этого кабеля.</source>
        <translation>Check that the radio is on and its volume is not at zero, the plug is pushed all the way in, and the port chosen is this cable&apos;s.</translation>
    </message>
    <message>
        <source>Через %1 мс вернулись наши же байты (%2): кабель замыкает передачу на приём, или штекер вставлен не до конца.</source>
        <translation>After %1 ms our own bytes came back (%2): the cable loops transmit back to receive, or the plug is not all the way in.</translation>
    </message>
    <message>
        <source>Вставьте штекер в гнездо трансивера до конца и включите трансивер. Если эхо остаётся, кабель не подходит к этому трансиверу.</source>
        <translation>Push the plug into the radio&apos;s socket all the way and switch the radio on. If the echo stays, the cable does not suit this radio.</translation>
    </message>
    <message>
        <source>Через %1 мс пришли байты, которые не являются ответом трансивера (%2): на порту другое устройство или помехи.</source>
        <translation>After %1 ms bytes came that are not the radio&apos;s answer (%2): another device or noise is on the port.</translation>
    </message>
    <message>
        <source>Проверьте, что выбран порт кабеля трансивера и к нему не подключено другое устройство.</source>
        <translation>Check that the port chosen is the radio cable&apos;s and that no other device is connected to it.</translation>
    </message>
    <message>
        <source>Через %1 мс пришла только часть ответа трансивера (%2).</source>
        <translation>After %1 ms only part of the radio&apos;s answer came (%2).</translation>
    </message>
    <message>
        <source>Вставьте штекер до конца и повторите проверку; если так и остаётся, попробуйте другой разъём USB или другой кабель.</source>
        <translation>Push the plug all the way in and check again; if it stays so, try another USB socket or another cable.</translation>
    </message>
    <message>
        <source>Порт %1</source>
        <translation>Port %1</translation>
    </message>
    <message>
        <source>Устройство без порта: %1</source>
        <translation>Device without a port: %1</translation>
    </message>
    <message>
        <source>Что делать: %1</source>
        <translation>What to do: %1</translation>
    </message>
    <message>
        <source>Трансивер отвечает на порту %1.</source>
        <translation>The radio answers on port %1.</translation>
    </message>
    <message>
        <source>Трансивер не ответил ни на одном проверенном порту.</source>
        <translation>The radio answered on none of the ports checked.</translation>
    </message>
    <message>
        <source>Последовательные порты не найдены. Подключите кабель и повторите проверку.</source>
        <translation>No serial ports found. Plug the cable in and check again.</translation>
    </message>
    <message>
        <source>Проверить подключение: почему трансивер не отвечает и что сделать</source>
        <translation>Check the connection: why the radio does not answer and what to do</translation>
    </message>
    <message>
        <source>Проверить только этот порт (без него - все)</source>
        <translation>Check only this port (without it, all of them)</translation>
    </message>
    <message>
        <source>Вывести результат в JSON (для скриптов и службы поддержки)</source>
        <translation>Print the result as JSON (for scripts and support)</translation>
    </message>
    <message>
        <source>Перечислить известные службы: встроенные и свои (файлы .txt в папке %1)</source>
        <translation>List the known services: built-in and your own (.txt files in %1)</translation>
    </message>
</context>
</TS>
