#!/usr/bin/python3
"""Opens a quiz folder with the file manager's "Open in Talvira" entry, as a file manager does
(gio launch with the folder), and checks that the program runs in that folder and, after
Задача, shows the first task of that folder's quiz; opened on its mapo folder, the same. The folder's name holds blanks, quotes, a
dollar sign, a backquote and a leading dash, which a shell between the entry and the program
would mangle.

Usage (inside tests/support/virtual-session.sh --wm --a11y):
  open-folder.py ENTRY PROGRAM WORKDIR XWIN   (ENTRY: the Send To entry of the folder action)
Exit status 77 when pyatspi is missing."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
try:
    import pyatspi
except ImportError:
    print("SKIP: python3-pyatspi is missing")
    sys.exit(77)

import smallquiz

SECONDS = 30


def wait_for(what, probe):
    deadline = time.monotonic() + SECONDS
    while not (found := probe()):
        if time.monotonic() > deadline:
            raise AssertionError(f"{what} did not happen within {SECONDS} s")
        time.sleep(0.1)
    return found


def find(root, role, name):
    """The first object of that role and name below root; objects that vanish meanwhile are none."""
    pending = [root]
    while pending:
        node = pending.pop()
        try:
            if node.getRoleName() == role and node.name == name:
                return node
            pending.extend(child for child in node if child is not None)
        except Exception:  # an object gone from the bus while the tree is read
            continue
    return None


def find_app(name):
    return wait_for("the program on the accessibility bus", lambda: next(
        (app for app in pyatspi.Registry.getDesktop(0) if app is not None and app.name == name and app.childCount), None))


def press(root, name):
    """Presses the button as a screen reader does, through its Press action."""
    button = wait_for(f"the button {name!r}", lambda: find(root, "push button", name))
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))


def open_folder(entry, program, xwin, given, folder, task):
    """Opens given with the entry; the program has to run in folder and show task after Задача."""
    subprocess.run(["gio", "launch", entry, given], check=True, env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    win = subprocess.run([xwin, "wait", "talvira", "20"], check=True, capture_output=True, text=True).stdout.strip()
    pid = int(subprocess.run([xwin, "pid", win], check=True, capture_output=True, text=True).stdout)
    try:
        exe, cwd = os.readlink(f"/proc/{pid}/exe"), os.readlink(f"/proc/{pid}/cwd")
        assert exe == program, f"the entry started {exe}, expected {program}"
        assert cwd == folder, f"opened on {given!r}, the program runs in {cwd!r}, expected {folder!r}"
        app = find_app(os.path.basename(program))
        press(app, "Задача")
        wait_for("the folder's first task", lambda: find(app, "label", task["shown"]))
    finally:
        subprocess.run([xwin, "close", win])
        for _ in range(100):
            if not os.path.exists(f"/proc/{pid}"):
                break
            time.sleep(0.1)
    if os.path.exists(f"/proc/{pid}"):
        os.kill(pid, 9)
        raise AssertionError("the program did not end within 10 s after its window was closed")
    print(f"opened on {given!r}: {exe} ran in {cwd!r} and showed {task['shown']!r} after Задача")


def main():
    entry, program, workdir, xwin = sys.argv[1:5]
    folder = smallquiz.write(os.path.join(workdir, "-викторина 'с' \"кавычками\" $HOME `id` %f"))
    task = smallquiz.TASKS[0]
    try:
        # The folder that holds mapo, and the mapo folder itself, which starts it around mapo.
        for given in (folder, os.path.join(folder, "mapo")):
            open_folder(entry, program, xwin, given, folder, task)
    except (AssertionError, subprocess.CalledProcessError) as error:
        print(f"FAIL: {error}")
        return 1
    return 0


sys.exit(main())
