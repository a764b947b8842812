#!/usr/bin/env python3
"""clang-tidy over tracked .cpp files, one file at a time, remembering the clean ones.

A lint run on a machine that linted before checks only what changed since: a unit that clang-tidy
found clean is remembered under a key of everything that can change its findings (clang-tidy's
version, .clang-tidy, the arguments, the compile flags and the contents of every file the unit
includes, as the compiler lists them). Only clean results are kept, so a unit with findings is
checked, and reports them, every time. Paths under the work tree are keyed relative to it.

The remembered keys live in VORLEND_TIDY_CACHE (default /var/cache/vorlend-tidy); an empty value
turns the memory off. Keys unused for 30 days are dropped.

Usage: tools/tidy_runner.py BUILD_DIR FOLDER_REGEX JOBS [clang-tidy arguments...]
Exit status: 0 when clang-tidy found nothing, 1 otherwise.
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KEEP_DAYS = 30


def tracked_sources(folders):
    listed = subprocess.run(["git", "-C", ROOT, "ls-files", "*.cpp"], check=True,
                            capture_output=True, text=True).stdout.split()
    pattern = re.compile(rf"^{folders}/")
    return {os.path.join(ROOT, path) for path in listed if pattern.match(path)}


def compile_entries(build, folders):
    """The build's compile commands for the tracked files of the folders."""
    wanted = tracked_sources(folders)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        return [e for e in json.load(f) if os.path.realpath(e["file"]) in wanted]


def flags_of(entry):
    """The compile command without its input and output: what files compiled alike share."""
    args = entry.get("arguments") or shlex.split(entry["command"])
    kept, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in ("-o", "-c"):
            skip = True
        elif arg != entry["file"]:
            kept.append(arg)
    return entry["directory"], tuple(kept)


class CleanMemory:
    """The keys of units clang-tidy found clean."""

    def __init__(self, extra):
        folder = os.environ.get("VORLEND_TIDY_CACHE", "/var/cache/vorlend-tidy")
        self.folder = None
        if folder:
            try:
                os.makedirs(folder, exist_ok=True)
                self.folder = folder
            except OSError:
                pass
        version = subprocess.run(["clang-tidy", "--version"], capture_output=True,
                                 text=True).stdout
        with open(os.path.join(ROOT, ".clang-tidy"), "rb") as f:
            config = f.read()
        self.base = hashlib.sha256(version.encode() + b"\0" + config + b"\0" +
                                   "\0".join(extra).encode())
        self.digests = {}
        self.lock = threading.Lock()
        self.remembered = 0

    @staticmethod
    def _relative(data):
        return data.replace(ROOT.encode(), b"<root>")

    def _digest(self, path):
        with self.lock:
            if path in self.digests:
                return self.digests[path]
        with open(path, "rb") as f:
            digest = hashlib.sha256(self._relative(f.read())).digest()
        with self.lock:
            self.digests[path] = digest
        return digest

    def key(self, directory, flags, path):
        """The unit's key, or None when its includes cannot be listed (then it is always
        checked)."""
        if self.folder is None:
            return None
        listed = subprocess.run([*flags, "-M", "-MT", "unit", path], cwd=directory,
                                capture_output=True, text=True)
        if listed.returncode != 0:
            return None
        files = {os.path.normpath(os.path.join(directory, name))
                 for name in listed.stdout.replace("\\\n", " ").split()[1:]}
        key = self.base.copy()
        key.update(self._relative(shlex.join([*flags, path]).encode()))
        try:
            for name in sorted(files):
                key.update(b"\0" + self._relative(name.encode()) + b"\0" + self._digest(name))
        except OSError:
            return None
        return key.hexdigest()

    def clean(self, key):
        if key is None:
            return False
        marker = os.path.join(self.folder, key)
        try:
            os.utime(marker)
        except OSError:
            return False
        with self.lock:
            self.remembered += 1
        return True

    def remember(self, key):
        # A folder that cannot be written to costs the next run its time, never this run.
        if key is not None:
            try:
                with open(os.path.join(self.folder, key), "w", encoding="utf-8"):
                    pass
            except OSError:
                pass

    def forget_old(self):
        if self.folder is None:
            return
        limit = time.time() - KEEP_DAYS * 86400
        try:
            for entry in os.scandir(self.folder):
                if entry.is_file() and entry.stat().st_mtime < limit:
                    os.unlink(entry.path)
        except OSError:
            pass


def tidy(memory, database, directory, flags, path, extra):
    """clang-tidy on one unit unless it is remembered clean: its status and output."""
    key = memory.key(directory, flags, path)
    if memory.clean(key):
        return 0, ""
    run = subprocess.run(["clang-tidy", "--quiet", "-p", database, *extra, path],
                         capture_output=True, text=True)
    if run.returncode == 0:
        memory.remember(key)
    return run.returncode, run.stdout + run.stderr


def main():
    build, folders, jobs, extra = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
    entries = compile_entries(build, folders)
    memory = CleanMemory(extra)
    failed = False

    def check(entry):
        directory, flags = flags_of(entry)
        return tidy(memory, build, directory, flags, os.path.realpath(entry["file"]), extra)

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for status, output in pool.map(check, entries):
            if status != 0:
                failed = True
                print(output)
    memory.forget_old()
    print(f"tidy: {len(entries)} files, {memory.remembered} of them clean before")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
