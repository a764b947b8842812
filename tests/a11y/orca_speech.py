"""Orca, the screen reader, on a Desktop (desktop.py), and what it says.

Orca runs as a user starts it, with --debug-file: every "SPEECH OUTPUT" line of that file is what
it would say. The file is a pseudo-terminal that Orca opens as a terminal and so writes line by
line; a thread reads it, so a test waits for a line with a deadline instead of for a flush.

OrcaSpeech(desktop, folder)
    mark() -> int                   where the speech so far ends
    spoken(since=0) -> [str]        what was said since a mark
    wait_for(text, since, timeout)  the utterances since the mark once one contains text
    settle(since)                   what was said since the mark once Orca has gone quiet
    stop()
    debug_file                      all Orca wrote, once stopped
"""

import os
import re
import shutil
import subprocess
import threading
import time
import tty

from desktop import need

# "SPEECH OUTPUT: 'text'" with the voice after it, a dict ("{'established': False}").
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*(?:\{.*\})?\s*$")
# Orca's debug output (every event it handles) stops this long after the last one.
QUIET = 0.6


class OrcaSpeech:
    def __init__(self, desktop, folder):
        need(shutil.which("orca"), "orca (the screen reader)")
        self._lines = []
        self._speech = []
        self._last_output = time.monotonic()
        self._lock = threading.Lock()
        master, slave = os.openpty()
        tty.setraw(slave)  # lines as Orca writes them, without a carriage return added
        self._master = master
        self._slave = slave
        self.debug_file = os.path.join(folder, "orca-debug.out")
        self._log = open(self.debug_file, "w", encoding="utf-8")
        prefs = os.path.join(folder, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        # Its own preferences folder: a new user's settings, nothing of the machine's.
        self.process = desktop.x.start(
            ["orca", "--debug-file", os.ttyname(slave), "--user-prefs", prefs],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        try:
            self.wait_for("Screen reader on", since=0, timeout=30)
        except BaseException:
            self.stop()
            raise

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:
                break
            if not chunk:
                break
            pending += chunk
            *lines, pending = pending.split(b"\n")
            with self._lock:
                self._last_output = time.monotonic()
                for raw in lines:
                    line = raw.decode("utf-8", "replace")
                    self._log.write(line + "\n")
                    found = SPEECH.search(line)
                    if found:
                        self._speech.append(found.group(1))

    def mark(self):
        with self._lock:
            return len(self._speech)

    def spoken(self, since=0):
        with self._lock:
            return list(self._speech[since:])

    def _check_running(self):
        if self.process.poll() is not None:
            output = self.process.stdout.read()
            raise AssertionError(f"Orca ended with {self.process.returncode}: {output.strip()}")

    def wait_for(self, text, since, timeout=10.0):
        """The utterances since the mark, once one of them contains the text."""
        end = time.monotonic() + timeout
        while True:
            said = self.spoken(since)
            if any(text in line for line in said):
                return said
            self._check_running()
            if time.monotonic() > end:
                raise AssertionError(f"Orca did not say {text!r}; it said {said}")
            time.sleep(0.05)

    def settle(self, since, timeout=10.0):
        """What was said since the mark, once Orca's output has stopped for a while: every
        event of the keys before has been handled."""
        end = time.monotonic() + timeout
        while True:
            with self._lock:
                quiet = time.monotonic() - self._last_output
            if quiet >= QUIET:
                return self.spoken(since)
            self._check_running()
            if time.monotonic() > end:
                raise AssertionError("Orca did not go quiet")
            time.sleep(0.05)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        os.close(self._slave)
        os.close(self._master)
        self._reader.join(timeout=5)
        self._log.close()
