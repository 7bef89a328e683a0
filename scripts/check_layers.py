#!/usr/bin/env python3
"""Checks that every source file includes only what its layer may.

usage: check_layers.py ROOT

The layers, lowest first, and what each folder's code may include besides
itself. A folder not listed (programs, driver, e2e, bench, testing) sits on
top and may include anything. Tests (*_test.cpp) may also include the test
support (testing/, platform/headless, the window registration) and any logic
folder.
Qt headers belong to the Qt platform and to what sits on top.
"""
import pathlib
import re
import sys

PLATFORM = ["platform/formats", "platform/host", "platform"]
WINDOWS_BASE = ["content", "shaping"] + PLATFORM + ["common"]
ALLOWED = {
    "common": [],
    # Interfaces and the toolkit model; host implementations; format readers.
    "platform": ["common"],
    "platform/host": ["platform", "common"],
    "platform/formats": ["platform/host", "platform", "common"],
    "platform/headless": PLATFORM + ["common"],
    "platform/qt": PLATFORM + ["common"],
    "shaping": ["common"],
    "content": PLATFORM + ["common"],
    # The courseware's windows, each folder above what it opens (each is a
    # library of its own, built on the include roots of those below it).
    "shell": WINDOWS_BASE,
    "navigation": ["shell"] + WINDOWS_BASE,
    "title": ["navigation", "shell"] + WINDOWS_BASE,
    "writing": ["navigation", "shell"] + WINDOWS_BASE,
    "speaking": ["writing", "navigation", "shell"] + WINDOWS_BASE,
    "activities": ["speaking", "writing", "navigation", "shell"] + WINDOWS_BASE,
    "installer": PLATFORM + ["common"],
    "launcher": PLATFORM + ["common"],
    "companion": PLATFORM + ["common"],
    "registration": ["activities", "speaking", "writing", "title", "navigation", "shell"] + WINDOWS_BASE,
    # velora-tool's drawing commands: loaded as a module, on the Qt canvas.
    "tools/canvas_module": ["platform/qt"] + PLATFORM + ["common"],
    "tools": ["tools/canvas_module", "registration", "platform/headless", "activities", "speaking", "writing",
              "title", "navigation", "shell", "installer", "launcher", "companion"] + WINDOWS_BASE,
}
TEST_SUPPORT = ["testing", "platform/headless", "registration"]
LOGIC = [folder for folder in ALLOWED if not folder.startswith("tools")]
# Where Qt headers may appear: path prefixes.
QT_PLACES = ("platform/qt/", "programs/", "driver/", "e2e/", "bench/qt/", "testing/qt_testing.",
             "tools/canvas_module/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)
QT_HEADER = re.compile(r"^(Q[A-Za-z]|Qt[A-Za-z]*/)")


def folder_of(relative: str, folders) -> str:
    """The longest listed folder that holds the file, or ""."""
    best = ""
    for folder in folders:
        if (relative == folder or relative.startswith(folder + "/")) and len(folder) > len(best):
            best = folder
    return best


def problems(root: pathlib.Path):
    folders = list(ALLOWED) + ["testing", "programs", "driver", "e2e", "bench"]
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        if relative.startswith("build") or "/." in "/" + relative:
            continue
        own = folder_of(relative, ALLOWED)
        is_test = relative.endswith("_test.cpp")
        qt_allowed = relative.startswith(QT_PLACES)
        text = path.read_text(errors="replace")
        for match in INCLUDE.finditer(text):
            quote, header = match.groups()
            line = text[: match.start()].count("\n") + 1
            where = f"{relative}:{line}"
            if quote == "<":
                if QT_HEADER.match(header) and not qt_allowed:
                    yield f"{where}: Qt header <{header}> outside the Qt platform"
                if header.startswith(("gtest/", "gmock/")) and not is_test and own:
                    yield f"{where}: test header <{header}> in a logic folder"
                continue
            target = folder_of(header, folders)
            if not own or not target or target == own:
                continue
            if is_test and (target in TEST_SUPPORT or target in LOGIC):
                continue
            if target not in ALLOWED[own]:
                yield f"{where}: {own}/ may not include {header}"


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    found = list(problems(pathlib.Path(sys.argv[1])))
    for problem in found:
        print(problem)
    print(f"check_layers: {len(found)} forbidden includes")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
