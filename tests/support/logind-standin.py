#!/usr/bin/python3
"""Answers for logind (org.freedesktop.login1) on a private system bus, as much as GNOME Shell
asks of it when it starts nested: one active local session of the user on seat0, which may
neither sleep nor be inhibited. Runs until it is ended; prints "ready" once it owns the name.

  logind-standin.py   (DBUS_SYSTEM_BUS_ADDRESS names the bus)
"""
import os
import sys

from gi.repository import Gio, GLib

SESSION = "/org/freedesktop/login1/session/talvira"
SEAT = "/org/freedesktop/login1/seat/seat0"
USER = f"/org/freedesktop/login1/user/_{os.getuid()}"

INTERFACES = Gio.DBusNodeInfo.new_for_xml("""
<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
    <method name="GetSessionByPID"><arg type="u" direction="in"/><arg type="o" direction="out"/></method>
    <method name="GetUser"><arg type="u" direction="in"/><arg type="o" direction="out"/></method>
    <method name="ListSessions"><arg type="a(susso)" direction="out"/></method>
    <method name="CanSuspend"><arg type="s" direction="out"/></method>
    <method name="CanRebootToBootLoaderMenu"><arg type="s" direction="out"/></method>
    <method name="Inhibit"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="h" direction="out"/></method>
    <signal name="PrepareForSleep"><arg type="b"/></signal>
  </interface>
  <interface name="org.freedesktop.login1.Session">
    <property name="Id" type="s" access="read"/>
    <property name="Active" type="b" access="read"/>
    <property name="Remote" type="b" access="read"/>
    <property name="Class" type="s" access="read"/>
    <property name="Type" type="s" access="read"/>
    <property name="State" type="s" access="read"/>
    <property name="LockedHint" type="b" access="read"/>
    <property name="Seat" type="(so)" access="read"/>
    <property name="User" type="(uo)" access="read"/>
    <method name="SetLockedHint"><arg type="b" direction="in"/></method>
    <signal name="Lock"/>
    <signal name="Unlock"/>
  </interface>
  <interface name="org.freedesktop.login1.User">
    <property name="Display" type="(so)" access="read"/>
    <property name="Sessions" type="a(so)" access="read"/>
  </interface>
</node>""").interfaces

SESSION_PROPERTIES = {
    "Id": GLib.Variant("s", "talvira"),
    "Active": GLib.Variant("b", True),
    "Remote": GLib.Variant("b", False),
    "Class": GLib.Variant("s", "user"),
    "Type": GLib.Variant("s", "wayland"),
    "State": GLib.Variant("s", "active"),
    "LockedHint": GLib.Variant("b", False),
    "Seat": GLib.Variant("(so)", ("seat0", SEAT)),
    "User": GLib.Variant("(uo)", (os.getuid(), USER)),
}
USER_PROPERTIES = {
    "Display": GLib.Variant("(so)", ("talvira", SESSION)),
    "Sessions": GLib.Variant("a(so)", [("talvira", SESSION)]),
}


def manager_call(connection, sender, path, interface, method, params, invocation):
    if method in ("GetSession", "GetSessionByPID"):
        invocation.return_value(GLib.Variant("(o)", (SESSION,)))
    elif method == "GetUser":
        invocation.return_value(GLib.Variant("(o)", (USER,)))
    elif method == "ListSessions":
        invocation.return_value(GLib.Variant("(a(susso))", ([("talvira", os.getuid(), "user", "seat0", SESSION)],)))
    elif method in ("CanSuspend", "CanRebootToBootLoaderMenu"):
        invocation.return_value(GLib.Variant("(s)", ("no",)))
    else:
        invocation.return_dbus_error("org.freedesktop.DBus.Error.NotSupported", f"{method} is not offered here")


def session_call(connection, sender, path, interface, method, params, invocation):
    invocation.return_value(None)


def getter(properties):
    return lambda connection, sender, path, interface, name: properties.get(name)


def acquired(connection, name):
    print("ready", flush=True)


def bus_acquired(connection, name):
    manager, session, user = INTERFACES
    connection.register_object("/org/freedesktop/login1", manager, manager_call, None, None)
    connection.register_object(SESSION, session, session_call, getter(SESSION_PROPERTIES), None)
    connection.register_object("/org/freedesktop/login1/session/auto", session, session_call,
                               getter(SESSION_PROPERTIES), None)
    connection.register_object(USER, user, None, getter(USER_PROPERTIES), None)


def main():
    loop = GLib.MainLoop()
    Gio.bus_own_name(Gio.BusType.SYSTEM, "org.freedesktop.login1", Gio.BusNameOwnerFlags.NONE,
                     bus_acquired, acquired, lambda *_: loop.quit())
    loop.run()
    return 1


if __name__ == "__main__":
    sys.exit(main())
