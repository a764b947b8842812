#!/usr/bin/env python3
"""clang-tidy over the Qt layers, one translation unit per set of compile flags.

Every file of the window's layers includes Qt's widget headers, and clang-tidy spends nearly all
its time matching its checks against those headers: one file or fifteen files together cost the
same. So the tracked .cpp files that are compiled alike (a target's) are included into one unit
each and checked once, with the header filter widened to the .cpp files so that every finding in
them is reported as before. A unit that does not compile as one (two files defining the same
internal name) is checked file by file instead. The one check that a unit of #include lines
itself trips, bugprone-suspicious-include, is left to tools/lint.sh's own search.

Usage: tools/tidy-unity.py BUILD_DIR FOLDER_REGEX JOBS [clang-tidy arguments...]
Exit status: 0 when clang-tidy found nothing, 1 otherwise.
"""

import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys


def tracked_sources(root, folders):
    listed = subprocess.run(["git", "-C", root, "ls-files", "*.cpp"], check=True,
                            capture_output=True, text=True).stdout.split()
    pattern = re.compile(rf"^{folders}/")
    return {os.path.join(root, path) for path in listed if pattern.match(path)}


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


def tidy(database, path, extra):
    run = subprocess.run(["clang-tidy", "--quiet", "-p", database, *extra, path],
                         capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


def main():
    build, folders, jobs, extra = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    wanted = tracked_sources(root, folders)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = [e for e in json.load(f) if os.path.realpath(e["file"]) in wanted]

    groups = {}
    for entry in entries:
        groups.setdefault(flags_of(entry), []).append(os.path.realpath(entry["file"]))
    unity_dir = os.path.abspath(os.path.join(build, "unity"))
    os.makedirs(unity_dir, exist_ok=True)
    database, units = [], {}
    for number, ((directory, flags), files) in enumerate(sorted(groups.items())):
        unit = os.path.join(unity_dir, f"unit{number}.cpp")
        with open(unit, "w", encoding="utf-8") as f:
            f.writelines(f'#include "{path}"\n' for path in sorted(files))
        database.append({"directory": directory, "file": unit,
                         "command": shlex.join([*flags, "-c", unit])})
        units[unit] = sorted(files)
    with open(os.path.join(unity_dir, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(database, f, indent=1)

    unit_extra = [*extra, f"-header-filter=^.*/{folders}/.*\\.(h|cpp)$"]
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        results = dict(zip(units, pool.map(lambda u: tidy(unity_dir, u, unit_extra), units)))
        alone = []
        for unit, (status, output) in results.items():
            if "clang-diagnostic-error" in output:
                alone += units[unit]
            elif status != 0:
                failed = True
                print(output)
        file_extra = [*extra, f"-header-filter=^.*/{folders}/.*\\.h$"]
        for path, (status, output) in zip(alone, pool.map(lambda p: tidy(build, p, file_extra),
                                                          alone)):
            if status != 0:
                failed = True
                print(output)
    print(f"tidy-unity: {len(entries)} files in {len(units)} units"
          f"{f', {len(alone)} of them alone' if alone else ''}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
