"""What the AT-SPI test scripts share: waiting on a condition, finding a program on the
accessibility bus and walking its tree. Importing it exits with status 77 (a skipped test)
when pyatspi is missing."""
import sys
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    print("SKIP: python3-pyatspi is missing")
    sys.exit(77)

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


def find_app(name, what="the program appearing on the accessibility bus"):
    def probe():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                return app
        return None
    return wait_for(what, probe)


def walk(node, depth=0):
    """The node and everything below it, each with its depth. An object that vanishes while
    the walk runs (a dialog closing) is left out with what lies below it: asking it fails, or
    it counts -1 children, which Python refuses as a length."""
    yield depth, node
    try:
        children = list(node)
    except (GLib.GError, ValueError):
        return
    for child in children:
        if child is not None:
            yield from walk(child, depth + 1)
