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
</context>
</TS>
