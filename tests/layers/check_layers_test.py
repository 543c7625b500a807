#!/usr/bin/env python3
"""The layer check run on small made-up trees: each way of reaching up the layers
is reported, a tree that only reaches down passes, and the debt list is a ratchet
(a listed reach passes, an unlisted one or a stale line fails)."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

# Reaches that only go down: sim includes core and net, a core header names an
# engine class ahead, and every member and function lives where it is declared.
CLEAN = {
    "src/engine/engine.hpp": "#pragma once\nnamespace engine {\nclass World {\n};\n}\n",
    "src/core/tool.hpp": "#pragma once\nclass World;\nclass Tool {\n  public:\n"
                         "    static void Use();\n};\nvoid Sharpen(int edge);\n",
    "src/core/tool.cpp": '#include "core/tool.hpp"\nvoid Tool::Use() {}\n'
                         "void Sharpen(int edge) {}\n",
    "src/net/ids.hpp": '#pragma once\n#include "core/tool.hpp"\nclass PID {\n};\n',
    "src/sim/units/unit.hpp": '#pragma once\n#include "core/tool.hpp"\n#include "net/ids.hpp"\n'
                              "class PID;\nclass Unit {\n  public:\n    void Think();\n};\n",
    "src/sim/units/unit.cpp": '#include "units/unit.hpp"\nvoid Unit::Think() {}\n',
    "src/view/hud/bar.cpp": '#include "units/unit.hpp"\n// class Unit; in a comment\n',
}

# One of each way to reach up, and the line the check gives it.
BAD = {
    "src/core/bad_include.cpp": '#include "units/unit.hpp"\n',
    "src/core/holder.hpp": "#pragma once\nclass Unit;\nclass Holder {\n};\n",
    "src/sim/units/tool_use.cpp": '#include "core/tool.hpp"\nvoid Tool::Polish() {}\n',
    "src/net/hooks.hpp": "#pragma once\nvoid OnUnitDied(int id);\n",
    "src/sim/units/hooks.cpp": "void OnUnitDied(int id) {}\n",
}
REPORTED = {
    "src/core/bad_include.cpp includes units/unit.hpp (sim)",
    "src/core/holder.hpp declares class Unit (sim)",
    "src/sim/units/tool_use.cpp defines a member of Tool (core)",
    "src/net/hooks.hpp declares function OnUnitDied (defined in sim)",
}


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.dir.name)

    def tearDown(self):
        self.dir.cleanup()

    def write(self, files):
        for name, text in files.items():
            path = self.root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)

    def run_check(self, *args):
        return subprocess.run([sys.executable, str(CHECK), "--root", str(self.root), *args],
                              capture_output=True, text=True)

    def debts_file(self, lines):
        path = self.root / "debts.txt"
        path.write_text("# reaches still allowed\n" + "".join(f"{l}\n" for l in lines))
        return str(path)

    def test_a_tree_that_reaches_down_passes(self):
        self.write(CLEAN)
        run = self.run_check()
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(self.run_check("--debts").stdout.strip(), "")

    def test_each_way_up_is_reported(self):
        self.write(CLEAN)
        self.write(BAD)
        printed = self.run_check("--debts")
        self.assertEqual(set(printed.stdout.split("\n")) - {""}, REPORTED)
        run = self.run_check()
        self.assertEqual(run.returncode, 1)
        for entry in REPORTED:
            self.assertIn(f"{entry}: reaches up the layers", run.stderr)

    def test_the_debt_list_is_a_ratchet(self):
        self.write(CLEAN)
        self.write(BAD)
        listed = sorted(REPORTED)
        self.assertEqual(self.run_check("--debts", self.debts_file(listed)).returncode, 0)
        # The repository's own list is the default one.
        (self.root / "scripts").mkdir()
        (self.root / "scripts" / "layer-debts.txt").write_text("\n".join(listed) + "\n")
        self.assertEqual(self.run_check().returncode, 0)
        # A reach that is not listed fails.
        run = self.run_check("--debts", self.debts_file(listed[1:]))
        self.assertEqual(run.returncode, 1)
        self.assertIn(f"{listed[0]}: reaches up the layers", run.stderr)
        # So does a listed one that is gone.
        stale = "src/core/gone.hpp declares class Unit (sim)"
        run = self.run_check("--debts", self.debts_file(listed + [stale]))
        self.assertEqual(run.returncode, 1)
        self.assertIn(f"{stale}: no longer so", run.stderr)


if __name__ == "__main__":
    unittest.main()
