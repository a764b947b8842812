"""The desktop the screen reader's tests run the program on: an Xvfb server of its own
(tests/x11/xharness.py), a private session bus on which D-Bus activation starts the accessibility
bus and its registry, as in a desktop session, and a simulated radio on a pseudo-terminal that
the program's port list names.

Desktop
    x                                   the XSession (keys, typing, windows)
    bus_address                         the private session bus (also in x.env)
    radio_link, saved                   the radio's port, and where it saves what is written
    start_program(env) -> Popen         the program, accessible, once its window is focused
    close()                             everything, the bus and what it started last
    wait(probe, timeout, what)          polls until probe() is true, else AssertionError
                                        (also a function of the module)

Needs Xvfb, xdotool, dbus-daemon and at-spi2-core (tools/install-deps.sh); a missing one fails
with a message saying so. Paths: VORLEND_PROGRAM, VORLEND_SIMRADIO.
"""

import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from xharness import XSession  # noqa: E402

BUS_LAUNCHER_PLACES = ("/usr/libexec/at-spi-bus-launcher",
                       "/usr/lib/at-spi2-core/at-spi-bus-launcher")


def need(condition, what):
    if not condition:
        raise RuntimeError(f"{what} is missing: run tools/install-deps.sh --tests")


def wait(probe, timeout=10.0, what="condition", step=0.05):
    end = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(step)


class Desktop:
    def __init__(self):
        need(shutil.which("dbus-daemon"), "dbus-daemon (dbus)")
        need(any(os.path.exists(p) for p in BUS_LAUNCHER_PLACES),
             "at-spi-bus-launcher (at-spi2-core)")
        self.bus = None
        self.x = XSession().__enter__()
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    def _start(self):
        x = self.x
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            env=x.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            start_new_session=True)
        self.bus_address = self.bus.stdout.readline().strip()
        need(self.bus_address, "a session bus (dbus-daemon)")
        x.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        self.radio_link = os.path.join(x.folder, "radio")
        self.saved = os.path.join(x.folder, "radio.kt")
        x.start([os.environ["VORLEND_SIMRADIO"], "--link", self.radio_link,
                 "--save", self.saved], stdout=subprocess.DEVNULL)
        wait(lambda: os.path.exists(self.radio_link), what="the simulated radio")

    wait = staticmethod(wait)

    def start_program(self, env=None):
        """The program with its accessibility on, the simulated radio its only port."""
        return self.x.start_program(env={
            "VORLEND_SERIAL_PORTS": self.radio_link,
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            **(env or {}),
        })

    def close(self):
        self.x.__exit__(None, None, None)
        bus = self.bus
        if bus is None:
            return
        if bus.poll() is None:
            # With the bus go the accessibility bus and registry it started.
            os.killpg(bus.pid, signal.SIGTERM)
            bus.wait(timeout=10)
        bus.stdout.close()
