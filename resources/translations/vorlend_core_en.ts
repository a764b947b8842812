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
</context>
</TS>
