#pragma once

class QString;
class QWidget;

// Has a screen reader speak `text` for `window`, as it speaks the notice of a status bar: the
// text becomes a notice in a status bar of the window that is never shown. It is sent once the
// handler that asked for it has returned, so that it comes after the focus change that handler
// made and is heard to its end; a text asked for later in the same handler replaces it, since
// the reader would cut it off anyway.
void announce(QWidget *window, const QString &text);

// The same, followed by the name and text of the control that has the focus when it is sent,
// so that the listener also hears where typing goes: "<name>, <text>".
void announceWithFocus(QWidget *window, const QString &text);
