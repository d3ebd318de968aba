#!/usr/bin/env python3
"""The module include check on small trees: what passes, what fails and how it says so."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(__file__), "..", "..", "cmake", "CheckModuleIncludes.py")


def run(files, table):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as out:
                out.write(text)
        with open(os.path.join(root, "modules.tsv"), "w") as out:
            out.write("".join("%s\t%s\t%s\n" % row for row in table))
        result = subprocess.run([sys.executable, CHECKER, root, os.path.join(root, "modules.tsv"), "--stamp",
                                 os.path.join(root, "stamp"), "--graph", os.path.join(root, "graph.md")],
                                capture_output=True, text=True)
        stamped = os.path.exists(os.path.join(root, "stamp"))
        graph = open(os.path.join(root, "graph.md")).read() if os.path.exists(os.path.join(root, "graph.md")) else ""
        return result.returncode, result.stderr, stamped, graph


TABLE = [("core", "engine/core", ""), ("ui", "engine/ui", "core"), ("render", "engine/render", "ui"),
         ("host", "app", "render")]


class CheckModuleIncludes(unittest.TestCase):
    def test_uses_reach_through_the_modules_used(self):
        code, err, stamped, graph = run({
            "engine/core/Object.h": '#include <string>\n#include "engine/core/detail/Id.h"\n',
            "engine/core/detail/Id.h": "",
            "engine/ui/Canvas.h": '#include "engine/core/Object.h"\n',
            "app/main/main.cpp": '#include "engine/ui/Canvas.h"\n#include "tests/Fixture.h"\n',
        }, TABLE)
        self.assertEqual(code, 0, err)
        self.assertTrue(stamped)
        self.assertIn("host --> render", graph)

    def test_an_include_upwards_fails_with_file_line_and_uses(self):
        code, err, stamped, _ = run({
            "engine/core/Engine.cpp": '// the frame\n#include "engine/core/Engine.h"\n#include "engine/ui/Canvas.h"\n',
            "engine/core/Engine.h": "",
            "engine/ui/Canvas.h": "",
        }, TABLE)
        self.assertEqual(code, 1)
        self.assertFalse(stamped)
        self.assertIn("engine/core/Engine.cpp:3: engine/core includes engine/ui/Canvas.h, of engine/ui, "
                      "which it does not use (it uses: nothing)", err)

    def test_a_circle_of_uses_fails(self):
        code, err, _, _ = run({"engine/core/A.h": ""}, [("core", "engine/core", "ui"), ("ui", "engine/ui", "core")])
        self.assertEqual(code, 1)
        self.assertIn("circle", err)


if __name__ == "__main__":
    unittest.main()
