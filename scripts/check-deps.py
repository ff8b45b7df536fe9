#!/usr/bin/env python3
"""Checks that every C++ file includes only what its folder's README allows.

Each folder's README.md has a paragraph that starts with "May depend on:". In it, a
folder of the project written in backticks (`src/ui`) allows that folder (so a folder the
paragraph mentions as not allowed is written without backticks); one that ends in
"/*" (`src/platform/*`) allows that folder and every folder below it. A folder whose
README has no such paragraph belongs to the nearest folder above it that has one: they
are one layer, which always reaches its own files. The outside libraries the game keeps to a few folders
(SDL2, libcurl, pugixml, nlohmann-json, GoogleTest, GoogleMock, Google Benchmark,
and the backend's SQLite, libpq and Boost) may be
included only where that paragraph names them.

Besides the allowed lists, no two folders may include each other, directly or through
others: the folders form layers.

    check-deps.py [ROOT]

Prints one "FILE:LINE: message" line per fault and exits 1 when there is one, 0 otherwise.
"""

import os
import re
import sys

SOURCE_DIRS = ("src", "app", "tools", "tests", "benchmarks", "fuzz", "backend")
INCLUDE_DIRS = ("src", "tests", "tools", "tests/harness", "app", "backend")
EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")

# Outside libraries: the name a README uses, and the include prefixes that are its.
EXTERNAL = (
    ("SDL2", ("SDL.h", "SDL_")),
    ("libcurl", ("curl/",)),
    ("pugixml", ("pugixml",)),
    ("nlohmann-json", ("nlohmann/",)),
    ("GoogleTest", ("gtest/",)),
    ("GoogleMock", ("gmock/",)),
    ("Google Benchmark", ("benchmark/",)),
    ("SQLite", ("sqlite3.h",)),
    ("libpq", ("libpq-fe.h",)),
    ("Boost", ("boost/",)),
    ("libvorbis", ("vorbis/", "ogg/")),
)

LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s+<([^>]+)>")
BACKTICKED = re.compile(r"`([^`]+)`")


class Rule:
    """What one README allows."""

    def __init__(self, readme, line, exact, subtrees, externals):
        self.readme = readme
        self.line = line
        self.exact = exact
        self.subtrees = subtrees
        self.externals = externals

    def allows(self, folder):
        if folder in self.exact:
            return True
        return any(folder == tree or folder.startswith(tree + "/") for tree in self.subtrees)


def read_rule(root, folder):
    readme = os.path.join(folder, "README.md")
    path = os.path.join(root, readme)
    if not os.path.isfile(path):
        return None
    with open(path, encoding="utf-8") as file:
        lines = file.read().split("\n")
    for number, text in enumerate(lines, start=1):
        if not text.startswith("May depend on:"):
            continue
        paragraph = []
        for following in lines[number - 1 :]:
            if not following.strip():
                break
            paragraph.append(following)
        joined = " ".join(paragraph)
        exact, subtrees = set(), set()
        for token in BACKTICKED.findall(joined):
            token = token.strip().rstrip("/")
            if token.endswith("/*"):
                tree = token[:-2]
                if os.path.isdir(os.path.join(root, tree)):
                    subtrees.add(tree)
            elif os.path.isdir(os.path.join(root, token)):
                exact.add(token)
        externals = {name for name, _ in EXTERNAL if name in joined}
        return Rule(readme, number, exact, subtrees, externals)
    return None


def rule_for(root, folder, cache):
    probe = folder
    while True:
        if probe not in cache:
            cache[probe] = read_rule(root, probe)
        if cache[probe] is not None:
            return cache[probe]
        if "/" not in probe:
            return None
        probe = probe.rsplit("/", 1)[0]


def resolve(root, folder, include):
    for base in (folder,) + INCLUDE_DIRS:
        candidate = os.path.normpath(os.path.join(base, include))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def source_files(root):
    for top in SOURCE_DIRS:
        for current, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if d not in ("fixtures", "build"))
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    yield os.path.relpath(os.path.join(current, name), root)


def find_cycle(edges):
    """One cycle of the folder graph as a list of folders, or None."""
    state = {}

    def visit(node, trail):
        state[node] = "open"
        trail.append(node)
        for target in sorted(edges.get(node, ())):
            if state.get(target) == "open":
                return trail[trail.index(target) :] + [target]
            if target not in state:
                found = visit(target, trail)
                if found:
                    return found
        trail.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    faults = []
    cache = {}
    edges = {}
    first_use = {}
    checked = 0
    for file in source_files(root):
        folder = os.path.dirname(file)
        rule = rule_for(root, folder, cache)
        checked += 1
        with open(os.path.join(root, file), encoding="utf-8", errors="replace") as source:
            lines = source.read().split("\n")
        for number, text in enumerate(lines, start=1):
            local = LOCAL_INCLUDE.match(text)
            if local:
                target = resolve(root, folder, local.group(1))
                if target is None:
                    faults.append(f'{file}:{number}: "{local.group(1)}" names no file of the project')
                    continue
                target_folder = os.path.dirname(target)
                if target_folder == folder or rule_for(root, target_folder, cache) is rule:
                    continue
                edges.setdefault(folder, set()).add(target_folder)
                first_use.setdefault((folder, target_folder), f"{file}:{number}")
                if rule is None:
                    faults.append(f"{file}:{number}: {folder} has no README with a \"May depend on:\" line")
                elif not rule.allows(target_folder):
                    faults.append(
                        f'{file}:{number}: includes "{local.group(1)}" from {target_folder}, '
                        f"which {rule.readme}:{rule.line} does not allow"
                    )
                continue
            system = SYSTEM_INCLUDE.match(text)
            if system:
                header = system.group(1)
                for name, prefixes in EXTERNAL:
                    if header.startswith(prefixes) and (rule is None or name not in rule.externals):
                        where = rule.readme + ":" + str(rule.line) if rule else folder
                        faults.append(f"{file}:{number}: includes <{header}> ({name}), which {where} does not allow")
    cycle = find_cycle(edges)
    if cycle:
        steps = ", ".join(f"{a} -> {b} ({first_use[(a, b)]})" for a, b in zip(cycle, cycle[1:]))
        faults.append(f"{cycle[0]}: folders include each other: {steps}")
    for fault in faults:
        print(fault)
    print(f"check-deps: {checked} files, {len(faults)} faults", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
