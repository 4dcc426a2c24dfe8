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
            self.write(folder + "/" + folder.split("/")[-1].capitalize() + ".h", "#pragma once\n")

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


class SubsystemTree(ScratchTree):
    """A subsystem library (casefiles/) with a root, screens, a kit and data below the foundation."""

    FOLDERS = {
        "platform/low": "velnora_folder(velnora_low LINKS Qt6::Core)",
        "casefiles": "velnora_folder(velnora_casefiles LINKS velnora_low)",
    }

    def __init__(self):
        super().__init__()
        self.write("casefiles/Screens.cpp", '#include "casefiles/orders/Orders.h"\n#include "casefiles/kit/Kit.h"\n')
        self.write("casefiles/orders/Orders.h", '#pragma once\n#include "casefiles/kit/Kit.h"\n')
        self.write("casefiles/orders/Orders.cpp", '#include "casefiles/persons/Persons.h"\n')
        self.write("casefiles/persons/Persons.h", '#pragma once\n#include "casefiles/forms/Inputs.h"\n')
        self.write("casefiles/forms/Inputs.h", "#pragma once\n")
        self.write("casefiles/kit/Kit.h", '#pragma once\n#include "casefiles/data/Data.h"\n')
        self.write("casefiles/data/Data.h", "#pragma once\n")
        self.write("casefiles/data/Data.cpp", 'const char *q = "SELECT a, b "\n                "FROM t WHERE a = ?";\n')


def check_files(tree_class, files):
    """(exit code, output) of the check on a fresh tree_class with `files` written."""
    tree = tree_class()
    for path, text in files.items():
        tree.write(path, text)
    code, out = tree.check()
    tree.tmp.cleanup()
    return code, out


def check_with_include(tree_class, path, inc):
    """(exit code, output) of the check on a fresh tree_class whose `path` includes `inc` on line 2."""
    tree = tree_class()
    tree.write(path, '\n#include "%s"\n' % inc)
    if not os.path.exists(os.path.join(tree.root, inc)):
        tree.write(inc, "#pragma once\n")
    code, out = tree.check()
    tree.tmp.cleanup()
    return code, out


class TestFolderOrder(unittest.TestCase):
    def setUp(self):
        self.tree = SubsystemTree()

    def tearDown(self):
        self.tree.tmp.cleanup()

    def test_the_order_downwards_passes(self):
        code, out = self.tree.check()
        self.assertEqual(code, 0, out)

    def test_an_include_upwards_fails(self):
        for path, inc, says in [
            ("casefiles/data/Data.cpp", "casefiles/kit/Kit.h", "the shared kit of velnora_casefiles sits above its data"),
            ("casefiles/kit/Kit.cpp", "casefiles/orders/Orders.h", "the screens of velnora_casefiles sits above its shared kit"),
            ("casefiles/orders/Orders.cpp", "casefiles/Screens.h", "the registration of velnora_casefiles sits above its screens"),
        ]:
            with self.subTest(path=path):
                code, out = check_with_include(SubsystemTree, path, inc)
                self.assertEqual(code, 1, out)
                self.assertIn("%s:2: includes %s: %s" % (path, inc, says), out)

    def test_two_screen_folders_including_each_other_fail(self):
        self.tree.write("casefiles/persons/Persons.cpp", '#include "casefiles/orders/Orders.h"\n')
        code, out = self.tree.check()
        self.assertEqual(code, 1, out)
        self.assertIn("casefiles/persons/Persons.cpp:1: includes casefiles/orders/Orders.h, "
                      "yet casefiles/orders includes casefiles/persons in turn", out)

    def test_a_cycle_of_three_screen_folders_fails(self):
        self.tree.write("casefiles/persons/Persons.cpp", '#include "casefiles/staff/Staff.h"\n')
        self.tree.write("casefiles/staff/Staff.h", '#pragma once\n#include "casefiles/orders/Orders.h"\n')
        code, out = self.tree.check()
        self.assertEqual(code, 1, out)
        self.assertIn("casefiles/staff/Staff.h:2: includes casefiles/orders/Orders.h, yet", out)

    def test_tests_may_include_any_folder(self):
        self.tree.write("casefiles/tests/tst_orders.cpp", '#include "casefiles/Screens.h"\nconst char *q = "DELETE FROM t";\n')
        self.tree.write("casefiles/Screens.h", "#pragma once\n")
        code, out = self.tree.check()
        self.assertEqual(code, 0, out)

    def test_sql_outside_data_fails(self):
        for text, shown in [
            ('auto q = QStringLiteral("SELECT Id, Text FROM Tag ORDER BY Text");', "SELECT Id, Text FROM Tag ORDER BY Text"),
            ('sql += QStringLiteral(" WHERE CityId = ?");', "WHERE CityId = ?"),
            ('q.prepare(u"INSERT INTO Tag (Id) "\n          u"VALUES (?)"_s);', "INSERT INTO Tag (Id) VALUES (?)"),
            ('const char *s = R"(UPDATE Folder SET Active = 0)";', "UPDATE Folder SET Active = 0"),
            ('exec("DELETE FROM Tag");', "DELETE FROM Tag"),
        ]:
            with self.subTest(text=text):
                code, out = check_files(SubsystemTree, {"casefiles/orders/Orders.cpp": "\n" + text + "\n"})
                self.assertEqual(code, 1, out)
                self.assertIn('casefiles/orders/Orders.cpp:2: SQL outside casefiles/data/: "%s"' % shown, out)

    def test_texts_that_are_not_sql_pass(self):
        self.tree.write("casefiles/orders/Orders.cpp", "\n".join([
            '// SELECT Id FROM Tag in a comment',
            '/* DELETE FROM Tag */',
            'auto a = QStringLiteral("انتخاب از فهرست و به روز رسانی");',
            'auto b = QStringLiteral("Select a date from the list, then update the order by hand");',
            'auto c = QStringLiteral("aSelect");',
            "char d = '\"'; auto e = \"ORDER\";",
        ]) + "\n")
        code, out = self.tree.check()
        self.assertEqual(code, 0, out)

    def test_earlier_layers_keep_their_own_shape(self):
        self.tree.write("platform/low/Low.cpp", 'const char *q = "SELECT 1 FROM t";\n')
        code, out = self.tree.check()
        self.assertEqual(code, 0, out)


class TwoSubsystemsTree(SubsystemTree):
    """SubsystemTree with messaging (services in sms/) below casefiles, and money above both."""

    FOLDERS = dict(SubsystemTree.FOLDERS, **{
        "messaging": "velnora_folder(velnora_messaging LINKS velnora_low)",
        "casefiles": "velnora_folder(velnora_casefiles LINKS velnora_messaging)",
        "money": "velnora_folder(velnora_money LINKS velnora_casefiles)",
    })

    def __init__(self):
        super().__init__()
        for path in ("messaging/sms/Sms.h", "messaging/ui/SmsForm.h", "messaging/kit/SmsKit.h"):
            self.write(path, "#pragma once\n")


class TestOtherLibrariesFolders(unittest.TestCase):
    def test_data_kit_forms_services_and_root_pass(self):
        code, out = check_files(TwoSubsystemsTree, {
            "casefiles/Screens.h": "#pragma once\n",
            "money/desk/Desk.cpp": "".join('#include "%s"\n' % inc for inc in [
                "casefiles/data/Data.h", "casefiles/kit/Kit.h", "casefiles/forms/Inputs.h", "casefiles/Screens.h",
                "messaging/sms/Sms.h", "messaging/kit/SmsKit.h"]),
            "casefiles/orders/Orders.cpp": '#include "messaging/sms/Sms.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_another_librarys_screens_fail(self):
        for path, inc, lib in [
            ("money/desk/Desk.cpp", "casefiles/orders/Orders.h", "velnora_casefiles"),
            ("money/kit/MoneyKit.h", "casefiles/persons/Persons.h", "velnora_casefiles"),
            ("money/data/MoneyData.cpp", "casefiles/orders/Orders.h", "velnora_casefiles"),
            ("casefiles/kit/Kit.cpp", "messaging/ui/SmsForm.h", "velnora_messaging"),
        ]:
            with self.subTest(path=path, inc=inc):
                code, out = check_with_include(TwoSubsystemsTree, path, inc)
                self.assertEqual(code, 1, out)
                self.assertIn("%s:2: includes %s: the screens of %s are its own" % (path, inc, lib), out)

    def test_tests_and_benchmarks_may_reach_another_librarys_screens(self):
        code, out = check_files(TwoSubsystemsTree, {
            "money/tests/tst_desk.cpp": '#include "casefiles/orders/Orders.h"\n',
            "money/bench/bench_desk.cpp": '#include "messaging/ui/SmsForm.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_earlier_layers_are_not_held_to_it(self):
        code, out = check_files(TwoSubsystemsTree, {
            "platform/low/deep/Deep.h": "#pragma once\n",
            "money/desk/Desk.cpp": '#include "platform/low/deep/Deep.h"\n',
        })
        self.assertEqual(code, 0, out)



class ServicesTree(TwoSubsystemsTree):
    """TwoSubsystemsTree whose messaging has data, forms, a root and a second service (register/)."""

    def __init__(self):
        super().__init__()
        self.write("messaging/data/SmsData.h", "#pragma once\n")
        self.write("messaging/forms/SmsInputs.h", "#pragma once\n")
        self.write("messaging/MessagingScreens.h", "#pragma once\n")
        self.write("messaging/register/Upload.h", "#pragma once\n")
        self.write("messaging/sms/Sms.cpp", "".join('#include "%s"\n' % inc for inc in [
            "messaging/sms/Sms.h", "messaging/data/SmsData.h", "messaging/forms/SmsInputs.h",
            "messaging/kit/SmsKit.h"]))
        self.write("messaging/ui/SmsForm.cpp", '#include "messaging/sms/Sms.h"\n#include "messaging/register/Upload.h"\n')
        self.write("messaging/MessagingScreens.cpp", '#include "messaging/ui/SmsForm.h"\n#include "messaging/sms/Sms.h"\n')


class TestServicesRank(unittest.TestCase):
    def test_services_between_kit_and_screens_pass(self):
        code, out = check_files(ServicesTree, {})
        self.assertEqual(code, 0, out)

    def test_an_include_across_the_services_rank_fails(self):
        for path, inc, says in [
            ("messaging/sms/Sms.cpp", "messaging/ui/SmsForm.h", "the screens of velnora_messaging sits above its services"),
            ("messaging/register/Upload.cpp", "messaging/MessagingScreens.h",
             "the registration of velnora_messaging sits above its services"),
            ("messaging/kit/SmsKit.cpp", "messaging/sms/Sms.h", "the services of velnora_messaging sits above its shared kit"),
            ("messaging/data/SmsData.cpp", "messaging/register/Upload.h",
             "the services of velnora_messaging sits above its data"),
        ]:
            with self.subTest(path=path):
                code, out = check_with_include(ServicesTree, path, inc)
                self.assertEqual(code, 1, out)
                self.assertIn("%s:2: includes %s: %s" % (path, inc, says), out)

    def test_two_services_including_each_other_fail(self):
        code, out = check_files(ServicesTree, {
            "messaging/register/Upload.cpp": '#include "messaging/sms/Sms.h"\n',
            "messaging/sms/Sms.h": '#pragma once\n#include "messaging/register/Upload.h"\n'})
        self.assertEqual(code, 1, out)
        self.assertIn("yet messaging/", out)

    def test_another_library_without_services_ranks_the_folder_with_its_screens(self):
        code, out = check_with_include(ServicesTree, "casefiles/kit/Kit.cpp", "casefiles/sms/Texts.h")
        self.assertEqual(code, 1, out)
        self.assertIn("the screens of velnora_casefiles sits above its shared kit", out)


class TestTellsInKit(unittest.TestCase):
    """TLib::recordError and TLib::showError are called only by the kit of messaging and later."""

    CALL = "void f(const std::exception &e) { TLib::showError(TLib::recordError(e, nullptr, {})); }\n"

    def check_call(self, path, text):
        return check_files(ServicesTree, {path: text})

    def test_calls_outside_the_kit_fail(self):
        for path in ["messaging/ui/SmsForm.cpp", "messaging/sms/Sms.cpp", "messaging/data/SmsData.cpp",
                     "casefiles/orders/Orders.cpp", "money/Screens.cpp"]:
            with self.subTest(path=path):
                lib = path.split("/")[0]
                code, out = self.check_call(path, "\n" + self.CALL)
                self.assertEqual(code, 1, out)
                self.assertIn("%s:2: calls TLib::showError outside %s/kit/" % (path, lib), out)
                self.assertIn("%s:2: calls TLib::recordError outside %s/kit/" % (path, lib), out)

    def test_the_kit_tests_and_earlier_layers_may_call_them(self):
        for path in ["messaging/kit/SmsKit.cpp", "money/kit/Receipts.cpp", "casefiles/tests/tst_orders.cpp",
                     "money/bench/bench_desk.cpp", "platform/low/Low.cpp"]:
            with self.subTest(path=path):
                code, out = self.check_call(path, self.CALL)
                self.assertEqual(code, 0, out)

    def test_words_in_comments_and_texts_are_no_call(self):
        code, out = self.check_call("messaging/ui/SmsForm.cpp", "\n".join([
            "// written to the error log (TLib::recordError(e, form, text)) once",
            "/* TLib::showError(x) */",
            'auto s = QStringLiteral("TLib::showError(");',
            "auto f = &FailureReport::reportError; showError(text);",
        ]) + "\n")
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
