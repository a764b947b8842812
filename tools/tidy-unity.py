#!/usr/bin/env python3
"""clang-tidy over the program's folders, one translation unit per set of compile flags.

clang-tidy spends nearly all its time matching its checks against the headers a file includes
(Qt's widgets, the standard library): one file or fifteen files together cost the same. So the
tracked .cpp files that are compiled alike (a target's) are included into one unit each and
checked once, with the header filter widened to the .cpp files so that every finding in them is
reported as before. A unit that does not compile as one (two files defining the same internal
name) is checked file by file instead. The one check that a unit of #include lines itself trips,
bugprone-suspicious-include, is left to tools/lint.sh's own search. Units found clean before
with the same includes are not checked again (tools/tidy_runner.py). The static analyzer does
not belong here: it follows paths only through the unit's own file, which holds nothing but
#include lines.

Usage: tools/tidy-unity.py BUILD_DIR FOLDER_REGEX JOBS [clang-tidy arguments...]
Exit status: 0 when clang-tidy found nothing, 1 otherwise.
"""

import concurrent.futures
import json
import os
import shlex
import sys

from tidy_runner import CleanMemory, compile_entries, flags_of, tidy


def main():
    build, folders, jobs, extra = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
    entries = compile_entries(build, folders)

    groups = {}
    for entry in entries:
        groups.setdefault(flags_of(entry), []).append(os.path.realpath(entry["file"]))
    unity_dir = os.path.abspath(os.path.join(build, "unity"))
    os.makedirs(unity_dir, exist_ok=True)
    database, units, unit_flags = [], {}, {}
    for number, ((directory, flags), files) in enumerate(sorted(groups.items())):
        unit = os.path.join(unity_dir, f"unit{number}.cpp")
        with open(unit, "w", encoding="utf-8") as f:
            f.writelines(f'#include "{path}"\n' for path in sorted(files))
        database.append({"directory": directory, "file": unit,
                         "command": shlex.join([*flags, "-c", unit])})
        units[unit] = sorted(files)
        unit_flags[unit] = (directory, flags)
    with open(os.path.join(unity_dir, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(database, f, indent=1)

    unit_extra = [*extra, f"-header-filter=^.*/{folders}/.*\\.(h|cpp)$"]
    file_extra = [*extra, f"-header-filter=^.*/{folders}/.*\\.h$"]
    memory = CleanMemory(unit_extra + file_extra)
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        results = dict(zip(units, pool.map(
            lambda u: tidy(memory, unity_dir, *unit_flags[u], u, unit_extra), units)))
        alone = []
        for unit, (status, output) in results.items():
            if "clang-diagnostic-error" in output:
                alone += units[unit]
            elif status != 0:
                failed = True
                print(output)
        by_path = {os.path.realpath(e["file"]): flags_of(e) for e in entries}
        for path, (status, output) in zip(alone, pool.map(
                lambda p: tidy(memory, build, *by_path[p], p, file_extra), alone)):
            if status != 0:
                failed = True
                print(output)
    memory.forget_old()
    print(f"tidy-unity: {len(entries)} files in {len(units)} units"
          f"{f', {len(alone)} of them alone' if alone else ''}"
          f", {memory.remembered} clean before")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
