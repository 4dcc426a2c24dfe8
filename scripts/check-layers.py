#!/usr/bin/env python3
"""Fails when a source includes a folder (or a Qt module) its library does not link.

The allowed set of each folder is read from the CMake files: velnora_folder(<lib> LINKS ...
TEST_LINKS ...) and add_executable + target_link_libraries. A library may include the folders
of the libraries it links, directly or through their public links; tests/ and bench/ may also
use the TEST_LINKS. A library's links must keep the order of the layers below (a library never
links one of a later layer); within a layer the link lists say what may be used, and a cycle is
refused. Qt headers (<QComboBox>) count as their module (Qt6::Widgets).

The subsystem libraries (messaging and the layers after it) also keep an order among their own
folders: data/ below the shared kit (kit/) and the inputs and screen ids (forms/), below the
library's services (messaging's sms/ and register/: no screens, yet more than the kit), below
the screens (every other folder), below the registration in the library's root folder. A folder
includes only folders of its own rank or below, two folders of one rank never include each
other (directly or round a cycle), and SQL is written only under data/ (and in tests and
benchmarks). Another library takes of such a library only its data/, kit/ and forms/, its
services and the registration in its root; its screens are its own (tests, benchmarks and the
programs may reach them). In such a library only the kit calls TLib::recordError and
TLib::showError: the screens and the rest tell a failure through the foundation's FailureReport
(or the kit), so each is written to the error log once and shown one way.

  check-layers.py [ROOT]     ROOT defaults to the project root
"""

import os
import re
import subprocess
import sys

# The layers, earliest first; names in one entry share a layer. A folder not named here is
# ranked after the last one.
LAYERS = [["platform"], ["calendar"], ["foundation", "testsupport"], ["messaging"], ["casefiles"], ["money"],
          ["goods"], ["scripteditor"], ["app"]]
# What each Qt module brings with it.
QT_DEPS = {
    "Gui": ["Core"], "Widgets": ["Gui"], "PrintSupport": ["Widgets"], "Sql": ["Core"], "Network": ["Core"],
    "Test": ["Core"], "Concurrent": ["Core"], "Svg": ["Gui"], "Xml": ["Core"], "DBus": ["Core"],
}
SKIP_DIRS = {".git", ".ci", "scripts", "cmake"}
# Libraries from this layer on keep the folder order and "SQL only under data/".
ORDERED_FROM = "messaging"
# Rank of a folder inside such a library; a library's services rank above its kit, any other
# folder holds screens, the root registers them.
FOLDER_RANK = {"data": 0, "kit": 1, "forms": 1}
SERVICE_RANK, SCREEN_RANK, ROOT_RANK = 2, 3, 4
RANK_NAMES = {0: "data", 1: "shared kit", 2: "services", 3: "screens", 4: "registration"}
# What another library may include of such a library: these folders, its services and its root.
SHARED_PARTS = {"data", "kit", "forms", "."}
SERVICE_PARTS = {"messaging": {"sms", "register"}}
# The calls that write the error log or show its box, kept to such a library's kit/.
TELLS = re.compile(r"\bTLib::(recordError|showError)\s*\(")
# An SQL statement or clause in a string literal: the keywords as this code writes them
# (upper case), so Persian texts and English messages never match.
SQL = re.compile(r"\b(?:SELECT\s[^;]*?\bFROM\b|INSERT\s+INTO\b|UPDATE\s+\w+\s+SET\b|DELETE\s+FROM\b|"
                 r"(?:CREATE|ALTER|DROP)\s+(?:TABLE|INDEX|VIEW|TRIGGER|FUNCTION|PROCEDURE)\b|"
                 r"(?:WHERE|AND|OR)\s+[\w.]+\s*(?:=|<>|<|>|IN\b|LIKE\b|IS\b)|ORDER\s+BY\b|GROUP\s+BY\b|"
                 r"JOIN\s+\w+(?:\s+\w+)?\s+ON\b)")
# Comments, character literals and string literals (raw ones too), in the order they come.
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|\'(?:[^\'\\\n]|\\.)*\'|(?:u8|u|U|L)?R"([^(\s]*)\((.*?)\)\1"|'
                   r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"', re.S)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include\s*([<"])([^>"]+)[>"]', re.M)


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def calls(text, name):
    """Argument lists (as token lists) of every call of `name` in a CMake file."""
    for m in re.finditer(r"\b%s\s*\(" % re.escape(name), text):
        depth, i = 1, m.end()
        while i < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
        yield text[m.end():i - 1].split()


def sections(tokens, keywords):
    out, key = {k: [] for k in keywords}, None
    for t in tokens:
        if t in keywords:
            key = t
        elif key:
            out[key].append(t)
    return out


def read_targets(root):
    """{target: {"dir", "links", "test_links"}} for every folder library and executable."""
    targets = {}
    for d, subdirs, files in os.walk(root):
        subdirs[:] = sorted(s for s in subdirs if s not in SKIP_DIRS and not s.startswith(("build", ".")))
        if "CMakeLists.txt" not in files:
            continue
        rel = os.path.relpath(d, root).replace(os.sep, "/")
        with open(os.path.join(d, "CMakeLists.txt"), encoding="utf-8") as f:
            text = strip_comments(f.read())
        for args in calls(text, "velnora_folder"):
            s = sections(args[1:], ("LINKS", "TEST_LINKS", "TEST_TIMEOUT"))
            targets[args[0]] = {"dir": rel, "links": s["LINKS"], "test_links": s["TEST_LINKS"]}
        # A program: its own sources, with what target_link_libraries gives it.
        executables = {a[0]: a[1:] for a in calls(text, "add_executable") if a}
        for args in calls(text, "target_link_libraries"):
            if args and args[0] in executables:
                links = [a for a in args[1:] if a not in ("PRIVATE", "PUBLIC", "INTERFACE")]
                sources = [os.path.normpath(os.path.join(rel, f)).replace(os.sep, "/") for f in executables[args[0]]]
                t = targets.setdefault(args[0], {"dir": rel, "links": [], "test_links": [], "sources": sources})
                t["links"] += links
    return targets


def qt_module(link):
    m = re.fullmatch(r"Qt6?::(\w+)", link)
    return m.group(1) if m else None


def closure(targets, links):
    """Every velnora target and Qt module reached through `links` (public links are transitive)."""
    seen, todo = set(), list(links)
    while todo:
        link = todo.pop()
        if link in seen:
            continue
        seen.add(link)
        if link in targets:
            todo += targets[link]["links"]
        elif qt_module(link):
            todo += ["Qt6::" + m for m in QT_DEPS.get(qt_module(link), ["Core"])]
    return seen


def qt_headers():
    """{class header: module} from the Qt include folder, or {} when Qt is not found."""
    folder = ""
    for tool in ("qtpaths6", "qmake6"):
        try:
            folder = subprocess.run([tool, "-query", "QT_INSTALL_HEADERS"], capture_output=True, text=True,
                                    check=True).stdout.strip()
            break
        except (OSError, subprocess.CalledProcessError):
            continue
    out = {}
    if folder and os.path.isdir(folder):
        for module in os.listdir(folder):
            if module.startswith("Qt") and os.path.isdir(os.path.join(folder, module)):
                for name in os.listdir(os.path.join(folder, module)):
                    if "." not in name:
                        out.setdefault(name, module[2:])
                out.setdefault(module, module[2:])
    return out


def sql_literals(text):
    """(line, text) of each string literal holding SQL; literals only blanks apart count as one."""
    found, run, run_end, run_line = [], "", -1, 0
    for m in TOKEN.finditer(text):
        literal = m.group(2) if m.group(2) is not None else m.group(3)
        if literal is None:
            continue
        if run and text[run_end:m.start()].strip() == "":
            run += literal
        else:
            if SQL.search(run):
                found.append((run_line, run))
            run, run_line = literal, text.count("\n", 0, m.start()) + 1
        run_end = m.end()
    if SQL.search(run):
        found.append((run_line, run))
    return found


def folder_rank(lib_dir, part):
    if part == ".":
        return ROOT_RANK
    if part in SERVICE_PARTS.get(lib_dir, ()):
        return SERVICE_RANK
    return FOLDER_RANK.get(part, SCREEN_RANK)


def rank(folder):
    top = folder.split("/")[0]
    return next((i for i, names in enumerate(LAYERS) if top in names), len(LAYERS))


def code_only(text):
    """`text` with its comments and its string and character literals blanked, lines kept."""
    return TOKEN.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def check(root):
    targets = read_targets(root)
    by_dir = sorted(((t["dir"], name) for name, t in targets.items()), key=lambda x: -len(x[0]))

    program_sources = {src: name for name, t in targets.items() for src in t.get("sources", [])}

    def owner(path):
        if path in program_sources:
            return program_sources[path]
        for d, name in by_dir:
            if "sources" in targets[name]:
                continue
            if d == "." or path == d or path.startswith(d + "/"):
                return name
        return None

    errors = []
    for name, t in sorted(targets.items()):
        for link in t["links"] + t["test_links"]:
            if link in targets and rank(targets[link]["dir"]) > rank(t["dir"]):
                errors.append("%s: %s links %s of a later layer" % (t["dir"] + "/CMakeLists.txt", name, link))
        if name in closure(targets, t["links"]) - {name} or any(
                name in closure(targets, targets[l]["links"]) for l in t["links"] if l in targets):
            errors.append("%s: %s links itself through a cycle" % (t["dir"] + "/CMakeLists.txt", name))

    part_edges = {}
    qt = qt_headers()
    if not qt:
        print("layers: Qt headers not found (qtpaths6); Qt modules are not checked")
    for d, subdirs, files in os.walk(root):
        subdirs[:] = sorted(s for s in subdirs if s not in SKIP_DIRS and not s.startswith(("build", ".")))
        rel_dir = os.path.relpath(d, root).replace(os.sep, "/")
        for fn in sorted(files):
            if not fn.endswith((".h", ".cpp")):
                continue
            rel = fn if rel_dir == "." else rel_dir + "/" + fn
            me = owner(rel)
            if me is None:
                continue
            t = targets[me]
            is_test = re.search(r"(^|/)(tests|bench)/", rel[len(t["dir"]):]) is not None
            # Every test executable links Qt Test (velnora_test).
            test_links = t["test_links"] + ["Qt6::Test"] if is_test else []
            allowed = closure(targets, [me] + t["links"] + test_links)
            with open(os.path.join(d, fn), encoding="utf-8", errors="replace") as f:
                text = f.read()
            ordered = "sources" not in t and rank(t["dir"]) >= rank(ORDERED_FROM) and not is_test
            part = library_part(t["dir"], rel)
            for m in INCLUDE.finditer(text):
                kind, inc = m.groups()
                line = text.count("\n", 0, m.start(2)) + 1
                if kind == '"' and "/" in inc:
                    used = owner(inc)
                    if used and used not in allowed and os.path.exists(os.path.join(root, inc)):
                        errors.append("%s:%d: includes %s of %s, which %s does not link" % (rel, line, inc, used, me))
                    elif (used and used != me and not is_test and "sources" not in t and ordered_library(targets, used)
                          and os.path.exists(os.path.join(root, inc))):
                        used_dir = targets[used]["dir"]
                        to = library_part(used_dir, inc)
                        if to not in SHARED_PARTS | SERVICE_PARTS.get(used_dir, set()):
                            errors.append("%s:%d: includes %s: the screens of %s are its own; another library "
                                          "takes its data/, kit/ and forms/" % (rel, line, inc, used))
                    elif ordered and used == me and os.path.exists(os.path.join(root, inc)):
                        to = library_part(t["dir"], inc)
                        if folder_rank(t["dir"], to) > folder_rank(t["dir"], part):
                            errors.append("%s:%d: includes %s: the %s of %s sits above its %s" %
                                          (rel, line, inc, RANK_NAMES[folder_rank(t["dir"], to)], me,
                                           RANK_NAMES[folder_rank(t["dir"], part)]))
                        elif to != part and folder_rank(t["dir"], to) == folder_rank(t["dir"], part):
                            part_edges.setdefault(me, {}).setdefault(part, {}).setdefault(to, (rel, line, inc))
                elif kind == "<":
                    module = qt.get(inc.split("/")[0])
                    if module and "Qt6::" + module not in allowed:
                        errors.append("%s:%d: includes <%s> of Qt6::%s, which %s does not link" %
                                      (rel, line, inc, module, me))
            if ordered and part != "data":
                for line, literal in sql_literals(text):
                    errors.append("%s:%d: SQL outside %s/data/: \"%s\"" %
                                  (rel, line, t["dir"], " ".join(literal.split())[:60]))
            if ordered and part != "kit":
                code = code_only(text)
                for m in TELLS.finditer(code):
                    errors.append("%s:%d: calls TLib::%s outside %s/kit/: a failure is told through FailureReport" %
                                 (rel, code.count("\n", 0, m.start()) + 1, m.group(1), t["dir"]))
    # Two folders of one rank that include each other, directly or round a cycle.
    for me, graph in sorted(part_edges.items()):
        for a in sorted(graph):
            for b, (rel, line, inc) in sorted(graph[a].items()):
                if reaches(graph, b, a):
                    errors.append("%s:%d: includes %s, yet %s/%s includes %s/%s in turn" %
                                  (rel, line, inc, targets[me]["dir"], b, targets[me]["dir"], a))
    return errors


def ordered_library(targets, name):
    """True for a subsystem library (not a program) that keeps the folder order."""
    t = targets[name]
    return "sources" not in t and rank(t["dir"]) >= rank(ORDERED_FROM)


def library_part(lib_dir, path):
    """The folder of `path` right below its library's folder; "." for the library's own root."""
    inner = path[len(lib_dir) + 1:] if lib_dir != "." else path
    return inner.split("/")[0] if "/" in inner else "."


def reaches(graph, start, goal):
    seen, todo = set(), [start]
    while todo:
        node = todo.pop()
        if node == goal:
            return True
        if node not in seen:
            seen.add(node)
            todo += list(graph.get(node, {}))
    return False


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    errors = check(root)
    for e in errors:
        print("layers: " + e)
    if errors:
        print("layers: %d include(s), link(s) or call(s) against the layer order (see scripts/check-layers.py)" %
              len(errors))
        return 1
    print("layers: every include within the libraries its folder links")
    return 0


if __name__ == "__main__":
    sys.exit(main())
