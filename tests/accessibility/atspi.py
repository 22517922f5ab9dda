"""What the accessibility tests and the packaging test do over AT-SPI: find the running
program, walk its tree, press a button as a screen reader does, wait on a condition."""
import time

import pyatspi

SECONDS = 30


def wait_for(what, probe, seconds=SECONDS):
    deadline = time.monotonic() + seconds
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError(f"{what} did not happen within {seconds} s")
        time.sleep(0.1)


def find_app(name):
    def probe():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                return app
        return None
    return wait_for("the program appearing on the accessibility bus", probe)


def walk(node, depth=0):
    yield depth, node
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role, name):
    for _, node in walk(root):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def press(root, name):
    button = find(root, "push button", name)
    assert button is not None, f"no push button {name!r}"
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert "Press" in names, f"{name!r} offers the actions {names}, not Press"
    action.doAction(names.index("Press"))
