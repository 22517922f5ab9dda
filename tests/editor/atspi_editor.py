#!/usr/bin/python3
"""The editor as a screen reader meets it over AT-SPI, in Russian: every stop of the Tab chain
has a name; the hint fields are named by their number, labelled once, and describe their length
as "N из 60"; the task text describes whether it fits the pupil's line; the map, entered with
Ctrl+M, says where each arrow key leads and what Enter added.

Usage (inside tests/support/virtual-session.sh --wm --a11y): atspi_editor.py EDITOR QUIZFOLDER
Exit status 77 when pyatspi or xdotool is missing."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_common import GLib, find_app, pyatspi, wait_for, walk  # noqa: E402

if not shutil.which("xdotool"):
    print("SKIP: xdotool is missing")
    sys.exit(77)


def labels_of(node):
    return [r.getTarget(0).name for r in node.getRelationSet()
            if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]


def focused(app):
    """The focused object other than a list's item, which keeps its state after the list."""
    for _, node in walk(app):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRoleName() != "list item":
                return node
        except GLib.GError:
            continue
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)
    time.sleep(0.3)


def main():
    editor, folder = sys.argv[1], sys.argv[2]
    home = tempfile.mkdtemp()
    env = dict(os.environ, LANG="ru_RU.UTF-8", LC_ALL="ru_RU.UTF-8", LANGUAGE="", HOME=home,
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"))
    work = tempfile.mkdtemp()
    shutil.copytree(folder, os.path.join(work, "quiz"))
    program = subprocess.Popen([editor, os.path.join(work, "quiz")], env=env)
    try:
        app = find_app("talvira-editor", "the editor on the accessibility bus")
        wait_for("the editor's window", lambda: subprocess.run(
            ["xdotool", "search", "--name", "quiz", "windowactivate"], capture_output=True).returncode == 0)
        wait_for("the first focus", lambda: focused(app))

        stops = []
        for _ in range(16):
            node = focused(app)
            stops.append((node.getRoleName(), node.name, node.description, labels_of(node)))
            key("Tab")
        for role, name, description, labels in stops:
            print(f"stop: {role}: {name!r} ({description!r}) labelled by {labels}")
        nameless = [s for s in stops if not s[1].strip()]
        assert not nameless, f"stops without a name: {nameless}"
        hints = {name: (description, labels) for role, name, description, labels in stops if name.startswith("Строка подсказки")}
        assert sorted(hints) == [f"Строка подсказки {n}" for n in range(1, 5)], sorted(hints)
        for name, (description, labels) in hints.items():
            assert re.match(r"\d+ из 60", description), f"{name}: {description!r}"
            assert labels == [name], f"{name} is labelled by {labels}"
        text = [s for s in stops if s[1] == "Текст задачи"]
        assert text and "Помещается в строку задачи ученика" in text[0][2], text

        key("ctrl+m")
        at = wait_for("the map's focus", lambda: focused(app) if focused(app).getRoleName() == "filler" else None)
        start = at.name
        assert re.match(r"\d+, ", start), start
        heard = []
        for arrow in ("Right", "Down", "Left", "Up"):
            key(arrow)
            heard.append(focused(app).name.strip())
        print("heard:", heard)
        assert any(h.startswith("по ") for h in heard), heard
        key("Return")
        added = focused(app).name
        assert "добавлен" in added, added
        print("PASS")
    finally:
        program.terminate()
        program.wait()


try:
    main()
except AssertionError as error:
    print(f"FAIL: {error}")
    sys.exit(1)
