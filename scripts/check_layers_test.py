#!/usr/bin/env python3
"""Tests of check_layers.py on small fixture trees."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name("check_layers.py")


def run_check(files):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        result = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True,
                                text=True, check=False)
        return result.returncode, result.stdout


class CheckLayersTest(unittest.TestCase):
    def test_includes_that_run_downwards_pass(self):
        code, out = run_check({
            "common/a.h": "#include <string>\n",
            "platform/b.h": '#include "common/a.h"\n',
            "navigation/c.cpp": '#include "shell/d.h"\n#include "platform/b.h"\n',
            "activities/e.cpp": '#include "writing/f.h"\n#include "navigation/c.h"\n',
            "platform/qt/g.cpp": "#include <QWidget>\n#include \"platform/b.h\"\n",
            "programs/velora/main.cpp": '#include "platform/qt/g.h"\n#include <QApplication>\n',
            "writing/h_test.cpp": '#include <gtest/gtest.h>\n#include "testing/rig.h"\n'
                                  '#include "activities/e.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_each_forbidden_include_fails(self):
        cases = {
            "a folder above": ("common/a.cpp", '#include "platform/b.h"\n', "common/ may not include"),
            "a window from the shell's base": ("content/a.cpp", '#include "navigation/main_window.h"\n',
                                               "content/ may not include"),
            "a pop-up from the main window": ("navigation/a.cpp", '#include "activities/x.h"\n',
                                              "navigation/ may not include"),
            "Qt in logic": ("writing/a.cpp", "#include <QPainter>\n", "Qt header <QPainter>"),
            "a test rig in logic": ("shell/a.cpp", '#include "testing/test_program.h"\n',
                                    "shell/ may not include"),
            "gtest in logic": ("content/a.cpp", "#include <gtest/gtest.h>\n", "test header"),
            "the headless platform in logic": ("speaking/a.cpp",
                                               '#include "platform/headless/x.h"\n',
                                               "speaking/ may not include"),
            "the main window from the shell's base": ("shell/a.cpp", '#include "navigation/x.h"\n',
                                                      "shell/ may not include"),
            "the title screen from what it opens": ("navigation/a.cpp", '#include "title/x.h"\n',
                                                    "navigation/ may not include"),
            "a host service from an interface": ("platform/a.cpp", '#include "platform/host/x.h"\n',
                                                 "platform/ may not include"),
            "a program from a tool": ("tools/a.cpp", '#include "driver/walk.h"\n',
                                      "tools/ may not include"),
            "a sibling platform": ("platform/headless/a.cpp", '#include "platform/qt/x.h"\n',
                                   "platform/headless/ may not include"),
        }
        for name, (file, text, expected) in cases.items():
            with self.subTest(name):
                code, out = run_check({"common/ok.h": "\n", file: text})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.assertIn(file + ":1", out)


if __name__ == "__main__":
    unittest.main()
