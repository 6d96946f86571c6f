#!/usr/bin/env python3
"""Checks the house's floors: every room's CMakeLists opens with what the room
holds and, on its second line, "# May use: ..." the rooms below it. Each
project include of a room's files must name the room itself or one it may
use, and a portable room must not reach the Win32 headers except through its
own platform files."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ROOMS = ["support", "undo", "commands", "chart", "runtime", "interchange",
         "win32", "graphics", "projectdb", "online", "frame", "sfcview"]
# The workbench's stand-ins, host and tools: rooms of their own that may use
# the editor's rooms (a stand-in reads the interface headers it serves).
WORKBENCH = ["workbench/" + r for r in ("host", "kit", "q2dbsrv", "q2gdi", "q2hlp", "q2is",
                                        "q2mw", "q2rtc", "r8editres", "sfcrun", "sfctool")]
PORTABLE = {"support", "undo", "commands", "chart", "runtime", "interchange"}
# The portable rooms' seams onto the system, compiled only for Windows.
PLATFORM_FILES = {"support/PlatformWin32.cpp", "chart/ChartPlatformWin32.cpp",
                  "interchange/R8XmlDocumentXmlLite.cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:workbench/)?[a-z0-9_]+)/[^"]+"', re.M)
SYSTEM = re.compile(r'^\s*#\s*include\s+<(windows|commctrl|ole2|objbase|wingdi|winuser)\.h>', re.M)


def may_use(room):
    lines = (ROOT / room / "CMakeLists.txt").read_text().splitlines()
    if len(lines) < 2 or not lines[0].startswith("# ") or not lines[1].startswith("# May use:"):
        return None
    rest = lines[1][len("# May use:"):].strip().rstrip(".")
    if rest == "nothing of the project":
        return set()
    return {r.strip() for r in rest.split(",")}


def main():
    faults = []
    allowed = {}
    for room in ROOMS:
        uses = may_use(room)
        if uses is None:
            faults.append(f"{room}/CMakeLists.txt: does not open with what the room holds and '# May use: ...'")
            uses = set()
        unknown = uses - set(ROOMS) - set(WORKBENCH)
        if unknown:
            faults.append(f"{room}/CMakeLists.txt: may use unknown rooms {sorted(unknown)}")
        if room in PORTABLE and uses - PORTABLE:
            faults.append(f"{room}/CMakeLists.txt: a portable room may not use {sorted(uses - PORTABLE)}")
        allowed[room] = uses | {room}
    for room in WORKBENCH:
        uses = may_use(room)
        if uses is None:
            faults.append(f"{room}/CMakeLists.txt: does not open with what the room holds and '# May use: ...'")
            uses = set()
        allowed[room] = uses | {room}
    for room in ROOMS + WORKBENCH:
        for path in sorted((ROOT / room).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".rc"):
                continue
            rel = path.relative_to(ROOT).as_posix()
            text = path.read_text(errors="replace")
            for m in INCLUDE.finditer(text):
                target = m.group(1)
                if (target in ROOMS or target.startswith("workbench/")) and target not in allowed[room]:
                    faults.append(f"{rel}: includes {target}/, which {room}/ may not use")
            if path.suffix != ".rc" and rel not in PLATFORM_FILES and room != "win32" and room in ROOMS and SYSTEM.search(text):
                way = "its room's platform file" if room in PORTABLE else "win32/Win32.h"
                faults.append(f"{rel}: includes the Win32 headers directly (the way in is {way})")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
