#!/usr/bin/python3
"""Opens a quiz folder with the file manager's "Open in Talvira" entry, as a file manager does
(gio launch with the folder), and checks that the program runs in that folder and, after
Задача, shows the first task of that folder's quiz; opened on its mapo folder, the same. The folder's name holds blanks, quotes, a
dollar sign, a backquote and a leading dash, which a shell between the entry and the program
would mangle.

Usage (inside tests/support/virtual-session.sh --wm --a11y):
  open-folder.py ENTRY PROGRAM WORKDIR XWIN
Exit status 77 when pyatspi is missing."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
try:
    import pyatspi  # noqa: F401 (atspi needs it)
except ImportError:
    print("SKIP: python3-pyatspi is missing")
    sys.exit(77)

import smallquiz
from atspi import find, find_app, press, wait_for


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
