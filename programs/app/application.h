#pragma once

#include "widgets/readerkeys.h"

#include <functional>

class RuntimeError;

// The application object: its title (from the executable's file name), its icon, and the error
// box in which a runtime error is shown. The tooltips of the whole application are ToolTips'; a
// screen reader hears each key first (ReaderApplication).
class Application : public ReaderApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    QString title() const { return m_title; }

    void showRuntimeError(const RuntimeError &error);

private:
    QString m_title;
};

// Runs one of the window's handlers. A runtime error ends the handler and is shown in the error
// box here, the one place that catches one, so that no error unwinds through Qt's delivery of
// the event that ran the handler, whose frames would leak what they hold.
void runHandler(const std::function<void()> &handler);

// Shows a runtime error in the error box of the application object: an error that ended a
// handler, or one of the library's own, such as a picture that could not be decoded.
void showRuntimeError(const RuntimeError &error);

// Runs before the application object exists. Qt scales the device pixels only by whole factors,
// rounded down, so below 200 % a desktop keeps a ratio of 1 and its real logical dpi reaches the
// layout's own scaling. The window system is chosen as for the editor (chooseWindowSystem).
void prepareApplicationEnvironment();
