"""The program as a screen reader meets it: an AT-SPI client (pyatspi, the interface Orca uses)
walks the window on a private session bus with the accessibility bus and registry running, on
an Xvfb server of its own, with a simulated radio on a pseudo-terminal. Keys go in through the
X server (xdotool), as a keyboard-only user types them.

Everything is started once for the whole class and the cases run in order (their names are
numbered): the window as it opens, the probe's status, the keyboard through the grid and the
combos, a write and a read with their result boxes.

Needs Xvfb, xdotool, dbus-daemon, at-spi2-core and python3-pyatspi (tools/install-deps.sh);
a missing one fails the test. Paths: VORLEND_PROGRAM, VORLEND_SIMRADIO.
"""

import os
import struct
import time
import unittest

from desktop import Desktop

KT_SIZE = 420
TOT_OFFSET = 390 + 15  # the settings record follows the identification and 16 channels
COLUMNS = ["№ канала", "Частота RX", "Частота TX", "Код QT/DQT (RX)", "Код QT/DQT (TX)",
           "Мощность TX", "Модуляция W/N", "Сканирование"]
# The Tab cycle: the grid's open cell, the combos by their labels, the two buttons.
TAB_STOPS = ["Канал 1, Частота RX", "COM порт", "Таймер TOT", "Уровень SQ",
             "Энергосбережение", "Сканирование", "Кнопка PF1", "Кнопка PF2", "Оповещение",
             "Считать настройки(F11)", "Записать настройки(F12)"]


class ScreenReaderSession(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()
        try:
            cls._start()
        except BaseException:
            cls.desktop.close()
            raise

    @classmethod
    def _start(cls):
        desktop = cls.desktop
        cls.x = x = desktop.x
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.bus_address
        os.environ["DISPLAY"] = x.env["DISPLAY"]
        # pyatspi connects when imported: only now, on this bus.
        try:
            import pyatspi
            from gi.repository import GLib
        except ImportError as error:
            raise RuntimeError(f"pyatspi is missing ({error}): run tools/install-deps.sh")
        cls.pyatspi, cls.context, cls.gone = pyatspi, GLib.MainContext.default(), GLib.Error
        cls.events = []
        pyatspi.Registry.registerEventListener(
            cls.events.append, "object:state-changed:focused",
            "object:property-change:accessible-name")

        cls.saved = desktop.saved
        cls.radio_link = desktop.radio_link
        cls.program = desktop.start_program(env={"LC_ALL": "C.UTF-8"})
        cls.window = x.wait_window(cls.program.pid)
        cls.app = cls.wait(cls.find_app, timeout=15, what="the program on the AT-SPI bus")
        cls.frame = cls.wait(lambda: cls.app.childCount and cls.app.getChildAtIndex(0),
                             what="the window")

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()

    # The AT-SPI side.

    @classmethod
    def pump(cls):
        while cls.context.iteration(False):
            pass

    @classmethod
    def wait(cls, probe, timeout=10.0, what="condition"):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            cls.pump()
            try:
                result = probe()
            except cls.gone:
                result = None  # a window closed while it was read (the progress dialog)
            if result:
                return result
            time.sleep(0.05)
        raise AssertionError(f"timed out waiting for {what}")

    @classmethod
    def find_app(cls):
        desktop = cls.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == cls.program.pid:
                return app
        return None

    @classmethod
    def walk(cls, node):
        yield node
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                yield from cls.walk(child)

    @classmethod
    def find(cls, root, role=None, name=None):
        for node in cls.walk(root):
            if (role is None or node.getRoleName() == role) and \
                    (name is None or node.name == name):
                return node
        return None

    @classmethod
    def text_of(cls, node):
        text = node.queryText()
        return text.getText(0, text.characterCount)

    def key(self, *names):
        self.x.key(*names)

    def focus_after(self, *keys):
        """Presses the keys and returns the object the last focus event names."""
        self.pump()
        self.events.clear()
        self.key(*keys)

        def focused():
            got = [e.source for e in self.events
                   if e.type == "object:state-changed:focused" and e.detail1 == 1]
            return got[-1] if got else None
        source = self.wait(focused, what=f"a focus event after {keys}")
        time.sleep(0.15)  # a later focus event of the same key wins
        return focused() or source

    def table(self):
        return self.find(self.frame, role="table").queryTable()

    def dialog_with_text(self, text):
        """A window of the program other than the main one that shows the text."""
        for i in range(self.app.childCount):
            window = self.app.getChildAtIndex(i)
            if window is None or window.getRoleName() == "frame":
                continue
            for node in self.walk(window):
                if node.getRoleName() == "label" and node.name == text:
                    return window
        return None

    def windows(self):
        """The program's open windows, its tooltips left out: one that pops up under the pointer
        is no dialog."""
        children = [self.app.getChildAtIndex(i) for i in range(self.app.childCount)]
        return [w for w in children if w is not None and w.getRoleName() != "tool tip"]

    def wait_closed(self, text=None):
        """Until the dialog (the one showing the text, else any) has gone; then the main window
        gets the keyboard back, as a window manager would give it (none runs here)."""
        def closed():
            if text is not None and self.dialog_with_text(text) is not None:
                return False
            return len(self.windows()) == 1
        self.wait(closed, what=f"the dialog {text or ''} to close")
        self.x.xdotool("windowfocus", "--sync", self.window)

    # The cases, in order.

    def test_1_every_control_is_named_with_its_role(self):
        self.assertEqual((self.frame.getRoleName(), self.frame.name),
                         ("frame", "Программное обеспечение ВОРЛЕНД"))
        unnamed = []
        for node in self.walk(self.frame):
            role = node.getRoleName()
            if role == "table cell":
                continue  # read below through the table
            interactive = node.getState().contains(self.pyatspi.STATE_FOCUSABLE) or \
                "Press" in self.action_names(node)
            if interactive and (not node.name or role == "filler"):
                unnamed.append(f"{role} {node.name!r}")
        self.assertEqual(unnamed, [])

        buttons = [n.name for n in self.walk(self.frame) if n.getRoleName() == "push button"]
        for name in ["Открыть", "Сохранить", "Считать", "Записать", "О программе", "Свернуть",
                     "Развернуть", "Выход", "Считать настройки(F11)",
                     "Записать настройки(F12)"]:
            self.assertIn(name, buttons)
        tot = self.find(self.frame, role="combo box", name="Таймер TOT")
        self.assertEqual(self.text_of(tot), "60")
        labelled = [t.name for r in tot.getRelationSet()
                    if r.getRelationType() == self.pyatspi.RELATION_LABELLED_BY
                    for t in [r.getTarget(i) for i in range(r.getNTargets())]]
        self.assertEqual(labelled, ["Таймер TOT"])
        label = self.find(self.frame, role="label", name="Таймер TOT")
        label_for = [t.name for r in label.getRelationSet()
                     if r.getRelationType() == self.pyatspi.RELATION_LABEL_FOR
                     for t in [r.getTarget(i) for i in range(r.getNTargets())]]
        self.assertEqual(label_for, ["Таймер TOT"])
        status = self.find(self.frame, role="status bar")
        self.assertIsNotNone(status)
        self.assertTrue(any(n.name.startswith("Текущий порт:") for n in self.walk(status)))

    @staticmethod
    def action_names(node):
        try:
            action = node.queryAction()
        except NotImplementedError:
            return []
        return [action.getName(i) for i in range(action.nActions)]

    def test_2_the_grid_reads_as_a_table(self):
        table = self.table()
        self.assertEqual((table.nRows, table.nColumns), (16, 8))
        self.assertEqual([table.getColumnHeader(c).name for c in range(8)], COLUMNS)
        self.assertEqual([table.getRowHeader(r).name for r in range(16)],
                         [str(r + 1) for r in range(16)])
        cells = [[table.getAccessibleAt(r, c).name for c in range(8)] for r in range(16)]
        self.assertEqual(cells[0], ["1", "433.07500", "433.07500", "Нет", "Нет", "Высокая",
                                    "Широкая (W)", "Да"])
        self.assertEqual(cells[15][0:2], ["16", "433.45000"])
        self.assertTrue(all(name for row in cells for name in row))

    def test_3_the_status_names_the_radios_port(self):
        status = self.find(self.frame, role="status bar")
        expected = f"Текущий порт:{self.radio_link}"
        self.wait(lambda: any(n.name == expected for n in self.walk(status)),
                  what="the port in the status bar")
        # The change was announced, not only shown.
        self.assertTrue(any(e.type.startswith("object:property-change:accessible-name")
                            and e.source.name == expected for e in self.events))

    def test_4_tab_goes_round_named_controls_and_the_grid_follows(self):
        stops = []
        for _ in TAB_STOPS:
            node = self.focus_after("Tab")
            self.assertNotEqual(node.getRoleName(), "filler")
            stops.append(node.name)
        self.assertEqual(stops, TAB_STOPS)
        self.assertEqual(self.focus_after("Tab").name, "Канал 1, Частота RX")
        # The focus follows the grid's cell as the arrows move it.
        self.assertEqual(self.focus_after("Right").name, "Канал 1, Частота TX")
        self.assertEqual(self.focus_after("Down").name, "Канал 2, Частота TX")
        self.assertEqual(self.focus_after("Left").name, "Канал 2, Частота RX")
        code = self.focus_after("Right", "Right")
        self.assertEqual(code.name, "Канал 2, Код QT/DQT (RX)")
        self.assertEqual(code.getRoleName(), "combo box")

    def test_5_keyboard_edit_and_write_reach_the_radio(self):
        # A frequency typed into channel 1 and a setting changed, then F12.
        self.focus_after("shift+Tab")  # out of the grid and in again: the last cell opened
        self.assertEqual(self.focus_after("Tab").name, "Канал 2, Код QT/DQT (RX)")
        self.assertEqual(self.focus_after("Left", "Left", "Up").name, "Канал 1, Частота RX")
        self.x.type("145.5")
        # Enter commits; the cell keeps the focus and shows what it took.
        cell = self.focus_after("Return")
        self.assertEqual((cell.name, cell.getRoleName()), ("Канал 1, Частота RX", "text"))
        self.assertTrue(cell.getState().contains(self.pyatspi.STATE_EDITABLE))
        self.assertEqual(self.text_of(cell), "145.50000")
        self.wait(lambda: self.table().getAccessibleAt(0, 1).name == "145.50000",
                  what="the committed frequency in the table")
        tot = self.focus_after("Tab", "Tab")
        self.assertEqual(tot.name, "Таймер TOT")
        self.key("Down")
        self.wait(lambda: self.text_of(tot) == "120", what="the changed setting")

        self.key("F12")
        box = self.wait(lambda: self.dialog_with_text("Данные записаны успешно!"), timeout=20,
                        what="the write's result box")
        self.assertEqual(box.name, "Программное обеспечение ВОРЛЕНД")
        self.key("Return")
        self.wait_closed("Данные записаны успешно!")
        with open(self.saved, "rb") as f:
            data = f.read()
        self.assertEqual(len(data), KT_SIZE)
        self.assertEqual(struct.unpack_from("<I", data, 6)[0], 145_500_000)
        self.assertEqual(data[TOT_OFFSET], 120)

    def test_6_a_read_by_keyboard_ends_with_a_box_read_aloud(self):
        self.key("F11")
        box = self.wait(lambda: self.dialog_with_text("Данные считаны успешно!"), timeout=20,
                        what="the read's result box")
        self.assertIsNotNone(self.find(box, role="push button", name="OK"))
        self.key("Return")
        self.wait_closed("Данные считаны успешно!")

    def test_7_buttons_press_through_the_action_interface(self):
        about = self.find(self.frame, role="push button", name="О программе")
        action = about.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press"))
        box = self.wait(lambda: self.dialog_with_text("для радиостанции ВОРЛЕНД. Версия 2.0"),
                        what="the about box")
        self.assertEqual(box.name, "О программном обеспечении ВОРЛЕНД")
        self.assertIsNotNone(self.find(box, role="push button", name="закрыть"))
        self.key("Escape")
        self.wait_closed("для радиостанции ВОРЛЕНД. Версия 2.0")

    def test_8_open_save_and_about_by_keyboard(self):
        self.key("F1")
        self.wait(lambda: self.dialog_with_text("для радиостанции ВОРЛЕНД. Версия 2.0"),
                  what="the about box after F1")
        self.key("Escape")
        self.wait_closed("для радиостанции ВОРЛЕНД. Версия 2.0")
        # Qt's own file dialogs take a typed path; Return confirms.
        path = os.path.join(self.x.folder, "keys.kt")
        self.key("ctrl+s")
        self.wait(lambda: len(self.windows()) >= 2, what="the save dialog after Ctrl+S")
        self.key("ctrl+a")
        self.x.type(path)
        self.key("Return")
        self.wait(lambda: os.path.exists(path) and os.path.getsize(path) == KT_SIZE,
                  what="the file saved by Ctrl+S")
        self.wait_closed()
        self.key("ctrl+o")
        self.wait(lambda: len(self.windows()) >= 2, what="the open dialog after Ctrl+O")
        self.key("Escape")
        self.wait_closed()


if __name__ == "__main__":
    unittest.main()
