#!/usr/bin/python3
"""Starts the Orca screen reader for one test session without touching any other Orca.

Debian's `orca` command finds other Orcas with `pgrep -u UID -x orca`: started with --replace
it kills every one it finds, whatever their display or bus, and started without it refuses to
run beside one. A blind developer's own Orca is such a process, and so is the Orca of a test
session in another build tree. This starter runs the same Orca (its settings, its main loop)
under the process name talvira-orca, and leaves out that search and the killing: no Orca of the
user's finds it, so none ends it, and it ends none. The session's own bus and runtime folder
(virtual-session.sh --a11y) keep its speech and its AT-SPI registry apart as well.

  private-orca.py --debug-file=FILE
"""
import ctypes
import sys

# The name other Orcas look for is "orca"; prctl(PR_SET_NAME) gives this process another.
PR_SET_NAME = 15
NAME = b"talvira-orca"


def main():
    debug_file = None
    for arg in sys.argv[1:]:
        if arg.startswith("--debug-file="):
            debug_file = arg.split("=", 1)[1]
        else:
            print(f"private-orca.py: unknown argument {arg}", file=sys.stderr)
            return 2
    ctypes.CDLL("libc.so.6").prctl(PR_SET_NAME, ctypes.c_char_p(NAME), 0, 0, 0)
    sys.argv[0] = NAME.decode()

    # As the orca command does it, in its order: the debug stream before Orca is imported, so
    # that its start-up is logged too.
    import pyatspi  # noqa: F401  (the orca command loads it before Orca)
    from orca import debug
    if debug_file:
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(debug_file, "w")

    from orca import orca
    manager = orca.getSettingsManager()
    if not manager:
        print("private-orca.py: Orca's settings manager did not start", file=sys.stderr)
        return 1
    manager.activate(None, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
