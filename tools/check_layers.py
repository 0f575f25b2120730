#!/usr/bin/env python3
"""Holds every include of the engine to the order of its folders.

    tools/check_layers.py [--root DIR]

The folders of platform/ and the folders each one stands on are the engine_layer(NAME BELOW...)
lines of DIR/CMakeLists.txt (DIR: the project, by default). A file of platform/NAME/ (and of
its web/ folder) may include its own folder's headers and those of every folder below it, and
always by their whole path ("platform/scene/world.h"); never a header of a folder above it nor
one of the game. Every include that breaks this is printed as FILE:LINE with what it may
include instead, and the exit code is 1.
"""
import argparse
import os
import re
import sys

GAME = ("shell/", "stations/", "decoration/", "services/")


def read_layers(root):
    text = open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8").read()
    below = {}
    for m in re.finditer(r"^\s*engine_layer\(\s*(\w+)((?:\s+\w+)*)\s*\)", text, re.M):
        name, deps = m.group(1), m.group(2).split()
        for d in deps:
            if d not in below:
                sys.exit("CMakeLists.txt: engine_layer(%s) stands on %s, which is not declared before it" % (name, d))
        below[name] = deps
    if not below:
        sys.exit("CMakeLists.txt: no engine_layer(...) lines")
    reach = {}
    for name, deps in below.items():  # declared in order, so each one's folders below are known
        r = set()
        for d in deps:
            r |= {d} | reach[d]
        reach[name] = r
    return reach


def check(root):
    reach = read_layers(root)
    problems = []
    platform = os.path.join(root, "platform")
    for layer in sorted(os.listdir(platform)):
        folder = os.path.join(platform, layer)
        if not os.path.isdir(folder):
            continue
        if layer not in reach:
            problems.append("platform/%s/: a folder with no engine_layer line in CMakeLists.txt" % layer)
            continue
        allowed = {layer} | reach[layer]
        for dirpath, _, names in os.walk(folder):
            for n in sorted(names):
                if not n.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, n)
                rel = os.path.relpath(path, root)
                for i, line in enumerate(open(path, encoding="utf-8"), 1):
                    m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                    if not m:
                        continue
                    inc = m.group(1)
                    where = "%s:%d: includes \"%s\"" % (rel, i, inc)
                    if inc.startswith(GAME):
                        problems.append(where + ": the engine includes no game header")
                        continue
                    parts = inc.split("/")
                    if parts[0] != "platform" or len(parts) < 3:
                        problems.append(where + ": name an engine header by its whole path (platform/FOLDER/NAME.h)")
                        continue
                    if parts[1] not in allowed:
                        what = "platform/%s/ is not below it" % parts[1] if parts[1] in reach else "no such folder"
                        problems.append(where + ": %s; platform/%s/ may include only %s" % (
                            what, layer, ", ".join(f for f in reach if f in allowed)))
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = ap.parse_args()
    problems = check(os.path.abspath(args.root))
    for p in problems:
        print(p)
    if problems:
        print("%d include(s) against the engine's folder order" % len(problems))
        return 1
    print("every include of platform/ keeps to the folder order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
