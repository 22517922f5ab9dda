#!/usr/bin/python3
"""Lists the accessible tree of the running quiz over AT-SPI, as a screen reader reads it, and
checks it: every control has a Russian name and a description, the always-empty labels are blank
space rather than unnamed labels, each route cell reads its text, and the hint dialog holds its
lines as labels, in order and as they show on screen. The map's extents lie on the screen, where
a reader's click on it lands, and a hidden button neither shows nor can be pressed.

Usage (inside tests/support/virtual-session.sh --wm --a11y): atspi_tree.py PROGRAM WORKDIR XWIN
Exit status 77 when pyatspi or xdotool is missing."""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_common import GLib, SECONDS, find_app, pyatspi, wait_for, walk  # noqa: E402

import smallquiz  # noqa: E402


def find(root, role, name):
    for _, node in walk(root):
        try:
            if node.getRoleName() == role and node.name == name:
                return node
        except GLib.GError:  # vanished: no match
            continue
    return None


def press(root, name):
    button = find(root, "push button", name)
    assert button is not None, f"no push button {name!r}"
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert "Press" in names, f"{name!r} offers the actions {names}, not Press"
    action.doAction(names.index("Press"))


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def check_names(app):
    tree = list(walk(app))
    for depth, node in tree:
        print("  " * depth + f"{node.getRoleName()}: {node.name!r} ({node.description!r})")
    names = {node.name for _, node in tree}
    expected = ["Задача", "Очистка", "Подсказка", "Проверка", "Маршрут", "Карта города",
                "Введите  последовательно  номера  маршрута,  начиная  с  первого  пункта:",
                "навигационной службы"] + [f"Пункт {n}" for n in range(1, 17)]
    missing = [n for n in expected if n not in names]
    assert not missing, f"missing names: {missing}"
    undescribed = sorted({node.name for _, node in tree if node.name in expected and not node.description})
    assert not undescribed, f"named but not described: {undescribed}"
    unnamed_labels = [node for _, node in tree if node.getRoleName() == "label" and not node.name]
    assert not unnamed_labels, f"{len(unnamed_labels)} labels without a name would be read as empty labels"
    assert "Пустая надпись" not in names, "an empty label is still announced as such"


def named(root, name):
    for _, node in walk(root):
        try:
            if node.name == name:
                return node
        except GLib.GError:  # vanished: no match
            continue
    return None


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return w > 0 and h > 0 and ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


def check_map_on_screen(app):
    """A reader clicks the middle of an object's extents: the map's, larger than its scroll box,
    must be the part that shows, or the click lands off the window and takes the activation."""
    picture = named(app, "Карта города Берестань")
    assert picture is not None, "no map picture in the tree"
    width, height = (int(v) for v in subprocess.run(["xdotool", "getdisplaygeometry"], check=True,
                                                      capture_output=True, text=True).stdout.split())
    window = extents(app[0])
    shown = extents(picture)
    assert inside(shown, (0, 0, width, height)), f"the map reports {shown}, off the {width} x {height} screen"
    assert inside(shown, window), f"the map reports {shown}, outside its window at {window}"


def check_hidden_button(app, name):
    """A hidden button may stay in a reader's lists; it must neither show nor press."""
    button = find(app, "push button", name)
    if button is None:
        return
    states = button.getState()
    for state in (pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE):
        assert not states.contains(state), f"the hidden {name!r} reports {state}"
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert "Press" not in names, f"the hidden {name!r} offers the actions {names}"


def check_cells(app, route):
    row = find(app, "list", "Маршрут")
    cells = [child for child in row if child.getRoleName() == "text" and child.name.startswith("Пункт ")]
    cells = {child.name: child for child in cells}
    for n in range(1, 17):
        cell = cells.get(f"Пункт {n}")
        assert cell is not None, f"no cell Пункт {n} in the row"
        wanted = str(route[n - 1]) if n <= len(route) else ""
        assert text_of(cell) == wanted, f"Пункт {n} reads {text_of(cell)!r}, not {wanted!r}"


def check_hint(app, hints_shown):
    press(app, "Подсказка")
    alert = wait_for("the hint dialog", lambda: find(app, "alert", "Information"))
    labels = [node.name for _, node in walk(alert) if node.getRoleName() == "label"]
    wanted = [line for line in hints_shown if line]
    assert labels == wanted, f"the hint dialog reads {labels}, not {wanted}"
    press(alert, "OK")
    wait_for("the hint dialog closing", lambda: find(app, "alert", "Information") is None)


def close(quiz, xwin):
    """Closes the window as its close button does; the program must then end normally."""
    window = subprocess.run([xwin, "wait", "talvira", str(SECONDS)], check=True,
                            capture_output=True, text=True).stdout.strip()
    subprocess.run([xwin, "close", window], check=True)
    try:
        status = quiz.wait(SECONDS)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"the program did not end within {SECONDS} s after its window was closed")
    assert status == 0, f"the program ended with exit status {status}"


def check_cells_quietly(app, route):
    try:
        check_cells(app, route)
        return True
    except AssertionError:
        return False


def main():
    program, workdir, xwin = sys.argv[1:4]
    if not shutil.which("xdotool"):
        print("SKIP: xdotool is missing")
        return 77
    folder = smallquiz.write(os.path.join(workdir, "quiz"))
    task = smallquiz.TASKS[0]
    quiz = subprocess.Popen([program], cwd=folder, stdin=subprocess.DEVNULL)
    try:
        app = find_app(os.path.basename(program))
        check_names(app)
        check_map_on_screen(app)
        check_hidden_button(app, "Проверка")
        press(app, "Задача")
        wait_for("the task text", lambda: find(app, "label", task["shown"]))
        check_hidden_button(app, "Задача")
        # Typed into the row, which Task has given the focus: 12, Enter, 5, Tab, 7.
        route = task["route"]
        for step in (str(route[0]), "Return", str(route[1]), "Tab", str(route[2])):
            subprocess.run(["xdotool", "key", "--delay", "50", *step] if step.isdigit()
                           else ["xdotool", "key", step], check=True)
        wait_for("the typed route", lambda: check_cells_quietly(app, route))
        check_hint(app, task["hints_shown"])
        close(quiz, xwin)
    except (AssertionError, subprocess.CalledProcessError) as error:
        print(f"FAIL: {error}")
        if quiz.poll() is None:
            quiz.kill()
            quiz.wait()
        return 1
    print("the tree names every control, reads each cell and the hint's lines, keeps the map on the"
          " screen and the hidden buttons out of reach")
    return 0


sys.exit(main())
