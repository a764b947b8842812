<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Port</name>
    <message>
        <source>Отключен</source>
        <translation>Disconnected</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>О программном обеспечении ВОРЛЕНД</source>
        <translation>About VORLEND Programming Software</translation>
    </message>
    <message>
        <source>Пользовательское программное обеспечение</source>
        <translation>Programming software</translation>
    </message>
    <message>
        <source>для радиостанции ВОРЛЕНД. Версия 2.0</source>
        <translation>for the VORLEND radio. Version 2.0</translation>
    </message>
    <message>
        <source>закрыть</source>
        <translation>close</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Считать</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>COM порт</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>Считать настройки(F11)</source>
        <translation>Read settings (F11)</translation>
    </message>
    <message>
        <source>Записать настройки(F12)</source>
        <translation>Write settings (F12)</translation>
    </message>
    <message>
        <source>Канал %1, %2</source>
        <translation>Channel %1, %2</translation>
    </message>
    <message>
        <source>Каналы</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>Текущий порт</source>
        <translation>Current port</translation>
    </message>
    <message>
        <source>Свернуть</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Развернуть</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>импорт из CSV</source>
        <translation>CSV import</translation>
    </message>
    <message>
        <source>Каналы радиостанции ВОРЛЕНД — %1</source>
        <translation>VORLEND radio channels — %1</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Экспорт в CSV...</source>
        <translation>Export to CSV...</translation>
    </message>
    <message>
        <source>Импорт из CSV...</source>
        <translation>Import from CSV...</translation>
    </message>
    <message>
        <source>Печать...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Сравнить с радиостанцией</source>
        <translation>Compare with the radio</translation>
    </message>
    <message>
        <source>Записать и проверить</source>
        <translation>Write and verify</translation>
    </message>
    <message>
        <source>Резервные копии...</source>
        <translation>Backups...</translation>
    </message>
    <message>
        <source>Сохранить отчёт...</source>
        <translation>Save report...</translation>
    </message>
    <message>
        <source>Сравнение с радиостанцией</source>
        <translation>Comparison with the radio</translation>
    </message>
    <message>
        <source>В окне</source>
        <translation>In the window</translation>
    </message>
    <message>
        <source>Записано</source>
        <translation>Written</translation>
    </message>
    <message>
        <source>В радиостанции</source>
        <translation>In the radio</translation>
    </message>
    <message>
        <source>Данные записаны и проверены: различий нет.</source>
        <translation>Data written and verified: no differences.</translation>
    </message>
    <message>
        <source>Радиостанция хранит не то, что записано.</source>
        <translation>The radio does not hold what was written.</translation>
    </message>
    <message>
        <source>правка ячейки</source>
        <translation>cell edit</translation>
    </message>
    <message>
        <source>выбор настройки</source>
        <translation>setting change</translation>
    </message>
    <message>
        <source>вставка</source>
        <translation>paste</translation>
    </message>
    <message>
        <source>вырезание</source>
        <translation>cut</translation>
    </message>
    <message>
        <source>открытие файла</source>
        <translation>file open</translation>
    </message>
    <message>
        <source>чтение из трансивера</source>
        <translation>read from the radio</translation>
    </message>
    <message>
        <source>Эти значения не подходят для своих столбцов и не вставлены:</source>
        <translation>These values do not suit their columns and were not pasted:</translation>
    </message>
    <message>
        <source>канал %1, «%2»: %3</source>
        <translation>channel %1, “%2”: %3</translation>
    </message>
    <message>
        <source>и ещё %1</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>Язык будет изменён при следующем запуске программы.</source>
        <translation>The language will change the next time the program starts.</translation>
    </message>
    <message>
        <source>Программное обеспечение ВОРЛЕНД</source>
        <translation>VORLEND Programming Software</translation>
    </message>
    <message>
        <source>Проверка подключения...</source>
        <translation>Connection check...</translation>
    </message>
    <message>
        <source>Проверка подключения</source>
        <translation>Connection check</translation>
    </message>
    <message>
        <source>Поиск портов...</source>
        <translation>Looking for ports...</translation>
    </message>
    <message>
        <source>Проверяется порт %1...</source>
        <translation>Checking port %1...</translation>
    </message>
    <message>
        <source>Проверка завершена.</source>
        <translation>The check is finished.</translation>
    </message>
    <message>
        <source>Проверка остановлена: проверены не все порты.</source>
        <translation>The check was stopped: not every port was checked.</translation>
    </message>
    <message>
        <source>Сейчас проверка невозможна: идёт обмен с радиостанцией. Повторите позже.</source>
        <translation>The check cannot run now: the radio is being read or written. Try again later.</translation>
    </message>
    <message>
        <source>Результаты проверки</source>
        <translation>Check results</translation>
    </message>
    <message>
        <source>Копировать всё</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Проверить снова</source>
        <translation>Check again</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Проверка плана...</source>
        <translation>Check the plan...</translation>
    </message>
    <message>
        <source>Проверять по службе</source>
        <translation>Check against a service</translation>
    </message>
    <message>
        <source>Без службы</source>
        <translation>No service</translation>
    </message>
    <message>
        <source>Новый план из службы</source>
        <translation>New plan from a service</translation>
    </message>
    <message>
        <source>новый план из службы</source>
        <translation>new plan from a service</translation>
    </message>
    <message>
        <source>исправление по проверке</source>
        <translation>fix from the check</translation>
    </message>
    <message>
        <source>Проверка плана</source>
        <translation>Plan check</translation>
    </message>
    <message>
        <source>Найденное проверкой</source>
        <translation>What the check found</translation>
    </message>
    <message>
        <source>Канал</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Столбец</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Важность</source>
        <translation>Severity</translation>
    </message>
    <message>
        <source>Что не так</source>
        <translation>What is wrong</translation>
    </message>
    <message>
        <source>Правило</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>Исправление</source>
        <translation>Fix</translation>
    </message>
    <message>
        <source>Проблема</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Замечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>весь канал</source>
        <translation>whole channel</translation>
    </message>
    <message>
        <source>правило программы</source>
        <translation>the program&apos;s rule</translation>
    </message>
    <message>
        <source>Служба: %1. Проблем: %2, замечаний: %3.</source>
        <translation>Service: %1. Problems: %2, notes: %3.</translation>
    </message>
    <message>
        <source>не выбрана</source>
        <translation>none chosen</translation>
    </message>
    <message>
        <source>Исправить</source>
        <translation>Fix</translation>
    </message>
    <message>
        <source>Enter или двойной щелчок по строке переходит к ячейке.</source>
        <translation>Enter or a double click on a row goes to its cell.</translation>
    </message>
    <message>
        <source>Проверка плана нашла проблемы:</source>
        <translation>The plan check found problems:</translation>
    </message>
    <message>
        <source>Записать в радиостанцию всё равно?</source>
        <translation>Write to the radio anyway?</translation>
    </message>
    <message>
        <source>Вернуться</source>
        <translation>Go back</translation>
    </message>
    <message>
        <source>Больше не спрашивать</source>
        <translation>Do not ask again</translation>
    </message>
    <message>
        <source>Переместить вверх</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Переместить вниз</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Сортировать по частоте приёма</source>
        <translation>Sort by receive frequency</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Значение ячейки во все выбранные</source>
        <translation>Cell value to all selected rows</translation>
    </message>
    <message>
        <source>Частоты с шагом...</source>
        <translation>Frequencies by step...</translation>
    </message>
    <message>
        <source>Сравнить с файлом...</source>
        <translation>Compare with a file...</translation>
    </message>
    <message>
        <source>перемещение</source>
        <translation>move</translation>
    </message>
    <message>
        <source>сортировка</source>
        <translation>sort</translation>
    </message>
    <message>
        <source>очистка</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>заполнение</source>
        <translation>fill</translation>
    </message>
    <message>
        <source>частоты с шагом</source>
        <translation>frequencies by step</translation>
    </message>
    <message>
        <source>перенос из файла</source>
        <translation>take over from file</translation>
    </message>
    <message>
        <source>Эти каналы не приняли значение и остались как были:</source>
        <translation>These channels did not take the value and stay as they were:</translation>
    </message>
    <message>
        <source>Частоты с шагом</source>
        <translation>Frequencies by step</translation>
    </message>
    <message>
        <source>Первая частота, МГц:</source>
        <translation>First frequency, MHz:</translation>
    </message>
    <message>
        <source>Шаг, кГц:</source>
        <translation>Step, kHz:</translation>
    </message>
    <message>
        <source>Сравнение с файлом</source>
        <translation>Comparison with a file</translation>
    </message>
    <message>
        <source>В файле</source>
        <translation>In the file</translation>
    </message>
    <message>
        <source>Перенести в окно</source>
        <translation>Take over into the window</translation>
    </message>
    <message>
        <source>Различия</source>
        <translation>Differences</translation>
    </message>
</context>
</TS>
