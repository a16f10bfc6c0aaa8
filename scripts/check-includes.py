#!/usr/bin/env python3
"""Checks the layers' includes (docs/DESIGN.md, "The three layers").

- A layer includes only its own headers and those of the layers beneath it: the game
  (Source/) the engine's and, through the exceptions below only, the platform's; the engine
  (Engine/) the platform's; the platform (Platform/) its own.
- Above the platform, a system header is a C++ standard library header (or TinyXML's, the
  XML layer's): SDL, GL, PhysicsFS, POSIX and the codecs stay in Platform/.
- The engine's folders include one another without a cycle.

Prints every fault as file:line and exits 1 when there is one.
"""
import fnmatch
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LAYERS = ["Platform", "Engine", "Source"]  # from the bottom up; each folder is an include root

# Platform headers the game may include directly. Keep docs/DESIGN.md's list the same.
GAME_EXCEPTIONS = [
    # The Windows facade the shell is written against: handles, messages, key codes, the
    # window procedure's calls, the clock and frame pacer, the per-user folders, the
    # private profile files, the single instance, the atomic file writes, the displays.
    "Windows/*.h",
    "Sdl/Window.h",
    "Sdl/Display.h",
    # The XML layer and the text conversions its wide values are made of.
    "Xml/TinyXmlWide.h",
    "Text/WideText.h",
]
SYSTEM_ABOVE_PLATFORM = {"tinyxml.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def sources(layer):
    for folder, _, names in os.walk(os.path.join(ROOT, layer)):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(folder, name)


def resolve(path, target):
    """The layer (and the file) a quoted include names: its own folder first, then the roots."""
    here = os.path.join(os.path.dirname(path), target)
    if os.path.isfile(here):
        return layer_of(here), here
    for layer in reversed(LAYERS):
        candidate = os.path.join(ROOT, layer, target)
        if os.path.isfile(candidate):
            return layer, candidate
    return None, None


def layer_of(path):
    return os.path.relpath(path, ROOT).split(os.sep)[0]


def engine_folder(path):
    parts = os.path.relpath(path, ROOT).split(os.sep)
    return parts[1] if len(parts) > 2 else None


def find_cycle(edges):
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    faults = []
    engine_edges = {}
    for layer in LAYERS:
        rank = LAYERS.index(layer)
        for path in sources(layer):
            shown = os.path.relpath(path, ROOT)
            with open(path, encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, target = match.groups()
                where = f"{shown}:{number}: #include {kind}{target}{'>' if kind == '<' else kind}"
                if kind == "<":
                    standard = "." not in target and "/" not in target
                    if layer != "Platform" and not standard and target not in SYSTEM_ABOVE_PLATFORM:
                        faults.append(f"{where}: a system header above the platform")
                    continue
                to_layer, to_file = resolve(path, target)
                if to_layer is None:
                    faults.append(f"{where}: no such header under any layer")
                    continue
                if LAYERS.index(to_layer) > rank:
                    faults.append(f"{where}: goes up from {layer}/ to {to_layer}/")
                elif layer == "Source" and to_layer == "Platform" and not any(
                        fnmatch.fnmatch(target, pattern) for pattern in GAME_EXCEPTIONS):
                    faults.append(f"{where}: goes around the engine (not a listed exception)")
                if layer == "Engine" and to_layer == "Engine":
                    a, b = engine_folder(path), engine_folder(to_file)
                    if a and b and a != b:
                        engine_edges.setdefault(a, set()).add(b)
    cycle = find_cycle(engine_edges)
    if cycle:
        faults.append("Engine/: its folders include one another in a cycle: " + " -> ".join(cycle))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include fault(s); see docs/DESIGN.md, \"The three layers\".")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
