"""The grid worked by keyboard alone under Orca, the screen reader itself: what it says is read
from its --debug-file ("SPEECH OUTPUT" lines, orca_speech.py), with the window in English on a
desktop of its own (desktop.py). Keys go in through the X server (xdotool).

The cases run in order (their names are numbered) on one window: Tab into the grid, the arrows
from cell to cell, a code stepped and one typed, a typed frequency with Enter, and a read from
the simulated radio.

Needs orca besides what desktop.py needs (tools/install-deps.sh --tests).
"""

import os
import shutil
import unittest

from desktop import Desktop
from orca_speech import OrcaSpeech

TITLE = "VORLEND Programming Software"


def after_key(said, key):
    """What Orca said after it echoed the key. The typing box that the first typed character
    opens is named as its cell, and on a quiet machine Orca may say so only as the keys after it
    arrive: that belongs to the typing, not to what the key did."""
    for i, line in enumerate(said):
        if line.strip() == key:
            return said[i + 1:]
    return said


class OrcaWorksTheGrid(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()
        try:
            cls.x = cls.desktop.x
            cls.orca = OrcaSpeech(cls.desktop, cls.x.folder)
            since = cls.orca.mark()
            cls.program = cls.desktop.start_program(env={"LANGUAGE": "en", "LC_ALL": "C.UTF-8"})
            cls.window = cls.x.wait_window(cls.program.pid)
            cls.orca.wait_for(TITLE, since, timeout=60)
            cls.orca.settle(since)
        except BaseException:
            cls._stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls._stop()

    @classmethod
    def _stop(cls):
        orca = getattr(cls, "orca", None)
        if orca is not None:
            orca.stop()
            # VORLEND_ORCA_DEBUG=FILE keeps Orca's whole debug output, to see why it said what.
            if os.environ.get("VORLEND_ORCA_DEBUG"):
                shutil.copy(orca.debug_file, os.environ["VORLEND_ORCA_DEBUG"])
        cls.desktop.close()

    def said_after(self, *keys, expect, timeout=60):
        """Presses the keys and returns all Orca said for them, once it has said `expect` and
        gone quiet. Orca holds each key until it has looked at it, and a program whose key Orca
        has not answered waits for the bus's time-out (25 s) before it takes the key anyway: on a
        busy machine a step may take that long."""
        since = self.orca.mark()
        self.x.key(*keys)
        self.orca.wait_for(expect, since, timeout)
        return self.orca.settle(since)

    def assertCellSpoken(self, said, cell, value):
        """The cell (its channel and column) is named once, editable, with its value after."""
        text = " ".join(said)
        self.assertEqual(text.count(cell), 1, said)
        self.assertIn(value, text[text.index(cell):], said)
        self.assertNotIn("read only", text, said)

    def test_1_tab_names_the_cell_as_editable_with_its_value(self):
        said = self.said_after("Tab", expect="Channel 1, RX freq.")
        self.assertCellSpoken(said, "Channel 1, RX freq.", "433.07500")

    def test_2_every_arrow_speaks_the_cell_it_reaches_once(self):
        for key, cell, value in [
            ("Down", "Channel 2, RX freq.", "433.10000"),
            ("Down", "Channel 3, RX freq.", "433.12500"),
            ("Up", "Channel 2, RX freq.", "433.10000"),
            ("Right", "Channel 2, TX freq.", "433.10000"),
            ("Right", "Channel 2, QT/DQT (RX)", "No"),
            ("Left", "Channel 2, TX freq.", "433.10000"),
            ("Left", "Channel 2, RX freq.", "433.10000"),
        ]:
            with self.subTest(key=key, cell=cell):
                self.assertCellSpoken(self.said_after(key, expect=cell), cell, value)

    def test_3_a_code_stepped_or_typed_is_spoken(self):
        self.said_after("Right", "Right", expect="Channel 2, QT/DQT (RX)")
        # Down on a code cell steps its code, which is read out each time.
        for code in ["62.5", "67.0"]:
            with self.subTest(code=code):
                said = self.said_after("Down", expect=code)
                self.assertCellSpoken(said, "Channel 2, QT/DQT (RX)", code)
        # A code typed over it: Enter commits it, the cell is read with it and keeps it.
        self.x.type("88.5")
        said = self.said_after("Return", expect="Channel 2, QT/DQT (RX)")
        self.assertCellSpoken(after_key(said, "return"), "Channel 2, QT/DQT (RX)", "88.5")
        self.said_after("Left", expect="Channel 2, TX freq.")
        said = self.said_after("Right", expect="Channel 2, QT/DQT (RX)")
        self.assertCellSpoken(said, "Channel 2, QT/DQT (RX)", "88.5")

    def test_4_a_typed_frequency_is_committed_aloud_and_the_cell_keeps_the_focus(self):
        self.said_after("Left", "Left", expect="Channel 2, RX freq.")
        since = self.orca.mark()
        self.x.key("F2")
        self.x.type("145")
        said = self.said_after("Return", expect="145.00000")
        self.assertCellSpoken(said, "Channel 2, RX freq.", "145.00000")
        self.assertNotIn(TITLE, " ".join(self.orca.spoken(since)))
        # The keyboard is still in the cell: the arrows go on from it.
        said = self.said_after("Right", expect="Channel 2, TX freq.")
        self.assertCellSpoken(said, "Channel 2, TX freq.", "433.10000")

    def test_5_a_read_is_announced_and_the_grid_reads_what_came(self):
        self.said_after("F11", expect="Data read successfully!", timeout=90)
        self.x.key("Return")
        # No window manager gives the window the keyboard back when the box goes: as one would.
        self.desktop.wait(lambda: self.x.windows(self.program.pid) == [self.window],
                          what="the box to close")
        self.x.xdotool("windowfocus", "--sync", self.window)
        # Tab goes back into the grid, to the cell last open: as the radio had it.
        said = self.said_after("Tab", expect="Channel 2, TX freq.")
        self.assertCellSpoken(said, "Channel 2, TX freq.", "446.01875")
        said = self.said_after("Left", expect="Channel 2, RX freq.")
        self.assertCellSpoken(said, "Channel 2, RX freq.", "446.01875")

if __name__ == "__main__":
    unittest.main()
