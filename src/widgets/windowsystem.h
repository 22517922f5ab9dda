#pragma once

// Chooses the window system for a program of Talvira, before its application object exists:
// where X11 is on offer (a DISPLAY; GNOME on Wayland always runs Xwayland) and nobody chose a
// platform, the program is an X11 client, with Wayland as the fall-back when no X server
// answers. The quiz and the editor call it alike, so that both look and behave the same on one
// desktop. A platform set in QT_QPA_PLATFORM wins.
void chooseWindowSystem();

class QString;

// Starts `program` in `folder`, detached, as a start of its own: without the start-up id
// (DESKTOP_STARTUP_ID, XDG_ACTIVATION_TOKEN) that the desktop gave this program, which would
// have the shell take the new window for this one's and show this one's name while it loads.
bool startProgramDetached(const QString &program, const QString &folder);
