#pragma once

class QApplication;

// Natively on Wayland, GNOME's compositor places a dialog over its window (and dims the
// window) only when the client marks the dialog modal through GNOME's own shell protocol,
// gtk_shell1, which Qt does not speak. Called once, after the application object exists: where
// the compositor offers that protocol, every modal window of the program is marked so as it is
// shown and unmarked as it hides. On X11, under compositors that do not offer it (weston, KDE)
// and in the portable build it does nothing.
void installWaylandModal(QApplication &app);
