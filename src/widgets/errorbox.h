#pragma once

class QString;

// The box that shows a runtime error: stop icon, `title`, `text` as plain text and a single OK,
// blocking every window of the application. A mouse capture in progress is cancelled first
// (a held button comes up without a click); afterwards the window that was active is active again.
void showErrorBox(const QString &title, const QString &text);

// The box for an error while the main window is being built, titled "Application Error". The
// caller ends the program with exit code 1 afterwards.
void showFatalStartupBox(const QString &text);
