#!/usr/bin/env python3
"""The layer check on small scratch trees: what it lets through and what it refuses."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-layers.py")


class ScratchTree:
    """platform/low (Qt Core), platform/high (links low), foundation/top (links high, Widgets)."""

    FOLDERS = {
        "platform/low": "velnora_folder(velnora_low LINKS Qt6::Core)",
        "platform/high": "velnora_folder(velnora_high LINKS velnora_low TEST_LINKS velnora_extra)",
        "platform/extra": "velnora_folder(velnora_extra LINKS Qt6::Core)",
        "foundation/top": "velnora_folder(velnora_top\n  LINKS velnora_high # the platform\n  Qt6::Widgets)",
    }

    def __init__(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        for folder, cmake in self.FOLDERS.items():
            self.write(folder + "/CMakeLists.txt", cmake + "\n")
            self.write(folder + "/" + folder.split("/")[1].capitalize() + ".h", "#pragma once\n")

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def check(self):
        run = subprocess.run([sys.executable, SCRIPT, self.root], capture_output=True, text=True)
        return run.returncode, run.stdout


class TestCheckLayers(unittest.TestCase):
    def setUp(self):
        self.tree = ScratchTree()

    def tearDown(self):
        self.tree.tmp.cleanup()

    def test_includes_along_the_links_pass(self):
        self.tree.write("platform/high/High.cpp", '#include "platform/high/High.h"\n#include "platform/low/Low.h"\n')
        # Through velnora_high's public link to velnora_low.
        self.tree.write("foundation/top/Top.cpp", '#include "platform/low/Low.h"\n#include <QString>\n')
        self.tree.write("platform/high/tests/tst_high.cpp", '#include "platform/extra/Extra.h"\n#include <QTest>\n')
        code, out = self.tree.check()
        self.assertEqual(code, 0, out)

    def test_include_of_a_later_library_fails(self):
        self.tree.write("platform/low/Low.cpp", '#include "foundation/top/Top.h"\n')
        code, out = self.tree.check()
        self.assertEqual(code, 1)
        self.assertIn("platform/low/Low.cpp:1: includes foundation/top/Top.h of velnora_top", out)

    def test_include_of_an_unlinked_library_of_the_same_layer_fails(self):
        self.tree.write("platform/low/Low.cpp", '\n#include "platform/high/High.h"\n')
        code, out = self.tree.check()
        self.assertEqual(code, 1)
        self.assertIn("platform/low/Low.cpp:2: includes platform/high/High.h of velnora_high", out)

    def test_test_links_serve_only_the_tests(self):
        self.tree.write("platform/high/High.cpp", '#include "platform/extra/Extra.h"\n')
        code, out = self.tree.check()
        self.assertEqual(code, 1)
        self.assertIn("High.cpp:1: includes platform/extra/Extra.h of velnora_extra", out)

    def test_link_to_a_later_layer_fails(self):
        self.tree.write("platform/low/CMakeLists.txt", "velnora_folder(velnora_low LINKS velnora_top)\n")
        code, out = self.tree.check()
        self.assertEqual(code, 1)
        self.assertIn("velnora_low links velnora_top of a later layer", out)

    def test_link_cycle_fails(self):
        self.tree.write("platform/low/CMakeLists.txt", "velnora_folder(velnora_low LINKS velnora_high)\n")
        code, out = self.tree.check()
        self.assertEqual(code, 1)
        self.assertIn("cycle", out)

    def test_qt_module_not_linked_fails(self):
        self.tree.write("platform/low/Low.cpp", "#include <QComboBox>\n")
        code, out = self.tree.check()
        if "Qt headers not found" in out:
            self.skipTest("no Qt headers on this machine")
        self.assertEqual(code, 1)
        self.assertIn("includes <QComboBox> of Qt6::Widgets", out)


if __name__ == "__main__":
    unittest.main()
