#!/usr/bin/env python3
"""Checks that every module includes only what it uses.

The table (written by CMake from the thistle_module and thistle_module_checked calls) has one line a
module: its name, its folder (relative to the source tree) and the modules it uses, tab-separated. A
file of a module may include the headers of its own folder and of the modules it uses, directly or
through their uses in turn; an include of any other module's header is an error, printed with the file,
the line and what the module may use. Folders of no module (tests/, a system header) are not checked.

  CheckModuleIncludes.py <source dir> <table> [--stamp FILE] [--graph FILE]

--graph writes the modules and their uses as a Mermaid diagram (docs/modules.md shows it).
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_table(path):
    modules = {}
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line:
            continue
        name, folder, uses = (line.split("\t") + [""])[:3]
        modules[name] = (folder, [u for u in uses.split(" ") if u])
    return modules


def closure(modules, name, seen=None):
    seen = set() if seen is None else seen
    for use in modules.get(name, ("", []))[1]:
        if use in modules and use not in seen:
            seen.add(use)
            closure(modules, use, seen)
    return seen


def owner(folders, path):
    """The folder of the module that holds `path` (the deepest one), or None."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def cycles(modules):
    state, found = {}, []

    def visit(name, stack):
        state[name] = 1
        for use in modules[name][1]:
            if use not in modules:
                continue
            if state.get(use) == 1:
                found.append(stack[stack.index(use):] + [use] if use in stack else [name, use])
            elif use not in state:
                visit(use, stack + [use])
        state[name] = 2

    for name in modules:
        if name not in state:
            visit(name, [name])
    return found


def main(argv):
    source, table = argv[1], argv[2]
    stamp = argv[argv.index("--stamp") + 1] if "--stamp" in argv else None
    graph = argv[argv.index("--graph") + 1] if "--graph" in argv else None
    modules = read_table(table)
    folders = {}
    for name, (folder, _) in modules.items():
        folders.setdefault(folder, name)
    errors = []
    for loop in cycles(modules):
        errors.append("modules use each other in a circle: " + " -> ".join(loop))
    for name, (folder, _) in sorted(modules.items()):
        if folders[folder] != name:
            continue  # a second module of a folder is checked with the first
        allowed = set()
        for other, (other_folder, _) in modules.items():
            if other_folder == folder:
                allowed |= {other} | closure(modules, other)
        allowed_folders = {modules[m][0] for m in allowed}
        root = os.path.join(source, folder)
        for dirpath, dirnames, filenames in os.walk(root):
            rel_dir = os.path.relpath(dirpath, source)
            dirnames[:] = [d for d in dirnames if owner(folders, os.path.join(rel_dir, d)) == folder]
            for filename in sorted(filenames):
                if not filename.endswith((".h", ".cpp", ".hpp", ".inc")):
                    continue
                path = os.path.join(dirpath, filename)
                for number, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = owner(folders, match.group(1))
                    if target is None or target in allowed_folders:
                        continue
                    errors.append(
                        "%s:%d: %s includes %s, of %s, which it does not use (it uses: %s)"
                        % (os.path.relpath(path, source), number, folder, match.group(1), target,
                           ", ".join(sorted(allowed_folders - {folder})) or "nothing"))
    if graph:
        lines = ["# The modules and what each uses", "",
                 "Written by the build (cmake/CheckModuleIncludes.py) from the USES of each module's",
                 "`thistle_module` call; an arrow is a use, and a module's files include only what its",
                 "arrows reach. The build fails on any other include, and on a circle.", "",
                 "```mermaid", "graph TD"]
        for name, (folder, uses) in sorted(modules.items()):
            lines.append("    %s[\"%s\"]" % (name, folder))
            for use in uses:
                if use in modules:
                    lines.append("    %s --> %s" % (name, use))
        lines.append("```")
        text = "\n".join(lines) + "\n"
        if not os.path.exists(graph) or open(graph, encoding="utf-8").read() != text:
            with open(graph, "w", encoding="utf-8") as out:
                out.write(text)
    if errors:
        for error in errors:
            print("error: " + error, file=sys.stderr)
        return 1
    if stamp:
        with open(stamp, "w", encoding="utf-8") as out:
            out.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
