#!/usr/bin/python3
"""Finds and closes a program's top-level X window without a window manager.

  xwin.py wait CLASS [SECONDS]   prints the id of the first viewable top-level window
                                 whose WM_CLASS class is CLASS, waiting up to SECONDS (10)
  xwin.py pid ID                 prints the process id that the window's owner announced
  xwin.py close ID               asks that window to close, as a window manager's close
                                 button does: a WM_DELETE_WINDOW client message

Exit status 0 on success, 1 when no such window appeared in time, 2 on wrong use.
Destroying the window instead (xdotool windowclose) leaves a Qt program running.
"""
import sys
import time

from Xlib import X, display, error, protocol


def viewable_windows_of_class(disp, wanted):
    # Without a window manager, top-level windows are direct children of the root;
    # with one, they sit one or two levels below its frames.
    pending = list(disp.screen().root.query_tree().children)
    found = []
    while pending:
        win = pending.pop(0)
        try:
            wm_class = win.get_wm_class()
            attrs = win.get_attributes()
        except error.XError:
            continue
        if wm_class and wm_class[1] == wanted and attrs.map_state == X.IsViewable:
            found.append(win)
        elif not wm_class:
            try:
                pending.extend(win.query_tree().children)
            except error.XError:
                pass
    return found


def wait_for(wanted, seconds):
    disp = display.Display()
    deadline = time.monotonic() + seconds
    while True:
        found = viewable_windows_of_class(disp, wanted)
        if found:
            print(found[0].id)
            return 0
        if time.monotonic() > deadline:
            print(f"xwin: no viewable window of class {wanted!r} within {seconds} s", file=sys.stderr)
            return 1
        time.sleep(0.1)


def close(window_id):
    disp = display.Display()
    win = disp.create_resource_object("window", window_id)
    protocols = disp.intern_atom("WM_PROTOCOLS")
    delete = disp.intern_atom("WM_DELETE_WINDOW")
    if delete not in (win.get_wm_protocols() or []):
        print(f"xwin: window {window_id:#x} does not take WM_DELETE_WINDOW", file=sys.stderr)
        return 1
    event = protocol.event.ClientMessage(window=win, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    win.send_event(event, event_mask=X.NoEventMask)
    disp.sync()
    return 0


def owner_pid(window_id):
    disp = display.Display()
    win = disp.create_resource_object("window", window_id)
    prop = win.get_full_property(disp.intern_atom("_NET_WM_PID"), X.AnyPropertyType)
    if prop is None or len(prop.value) != 1:
        print(f"xwin: window {window_id:#x} has no _NET_WM_PID", file=sys.stderr)
        return 1
    print(prop.value[0])
    return 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "wait":
        return wait_for(argv[2], float(argv[3]) if len(argv) > 3 else 10.0)
    if len(argv) == 3 and argv[1] == "pid":
        return owner_pid(int(argv[2], 0))
    if len(argv) == 3 and argv[1] == "close":
        return close(int(argv[2], 0))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
