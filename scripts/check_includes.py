#!/usr/bin/env python3
"""Fails on an #include that runs against the folders' order.

The order is the one the build declares: every flingblade_library(...) call in
cmake/Libraries.cmake names the folders it builds (DIRS) and the libraries it links (LINKS). A
file in a folder may include headers of its own folder and of every folder its library reaches
through its links, nothing else. tests/ and tools/ stand above everything and are not checked.
Prints each offending include as file:line and exits 1 if there is one.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CALL = re.compile(r"flingblade_library\((.*?)\)", re.S)
KEYWORDS = {"DIRS", "EXCLUDE", "LINKS", "SYSTEM_INCLUDES"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_libraries(cmake_text):
    """Library name -> (folders, linked names), with ${platform_libraries}-style lists expanded."""
    variables = {}
    for match in re.finditer(r"set\((\w+)\s+(.*?)\)", cmake_text, re.S):
        variables[match.group(1)] = match.group(2).split()
    libraries = {}
    for match in CALL.finditer(re.sub(r"#.*", "", cmake_text)):
        words = []
        for word in match.group(1).split():
            expanded = re.fullmatch(r"\$\{(\w+)\}", word)
            words += variables.get(expanded.group(1), []) if expanded else [word]
        name, section, parts = words[0], None, {"DIRS": [], "LINKS": []}
        for word in words[1:]:
            if word in KEYWORDS:
                section = word
            elif section in parts:
                parts[section].append(word)
        libraries[name] = (parts["DIRS"], parts["LINKS"])
    return libraries


def allowed_folders(libraries):
    """Folder -> every folder its code may include."""
    def reach(name, seen):
        if name in seen or name not in libraries:
            return
        seen.add(name)
        for link in libraries[name][1]:
            reach(link, seen)

    allowed = {}
    for name, (folders, _) in libraries.items():
        seen = set()
        reach(name, seen)
        reachable = {folder for lib in seen for folder in libraries[lib][0]}
        for folder in folders:
            allowed[folder] = reachable
    return allowed


def folder_of(path, folders):
    """The longest declared folder that holds path, or None."""
    best = None
    for folder in folders:
        if (path == folder or path.startswith(folder + "/")) and (not best or len(folder) > len(best)):
            best = folder
    return best


def main():
    libraries = read_libraries((ROOT / "cmake" / "Libraries.cmake").read_text())
    allowed = allowed_folders(libraries)
    folders = list(allowed)
    problems = 0
    for folder in sorted(folders):
        for source in sorted((ROOT / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp") or not source.is_file():
                continue
            relative = source.relative_to(ROOT).as_posix()
            if folder_of(relative, folders) != folder:
                continue  # a subfolder with a library of its own
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = folder_of(match.group(1), folders)
                if target is None or target in allowed[folder]:
                    continue
                print(f"{relative}:{number}: includes {match.group(1)}, but {folder}/ may include "
                      f"only {', '.join(sorted(allowed[folder]))}")
                problems += 1
    if problems:
        print(f"check_includes: {problems} include(s) against the folders' order "
              "(see cmake/Libraries.cmake)")
        return 1
    print(f"check_includes: {len(folders)} folders, every include follows the order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
