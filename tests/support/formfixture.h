/*
 * Helpers shared by the window tests. testMap decodes the built-in map data into a picture, and
 * showForm builds the main form on that map, centres it and waits for it to become active. The
 * macro writes the test's main, which prepares the program's environment and application object
 * before running the test class.
 */
#pragma once

#include "app/Unit1.h"
#include "app/application.h"
#include "app/startup.h"
#include "mapdecoder/jpegpicture.h"
#include "support/modalwatch.h"
#include "support/quizfolder.h"
#include "support/routetyping.h"
#include "widgets/bitbtn.h"
#include "widgets/stringgrid.h"

#include <QTest>

#include <memory>

inline JpegPicture testMap()
{
    return *JpegPicture::fromData(builtInMapData());
}

inline std::unique_ptr<TForm1> showForm()
{
    auto form = std::make_unique<TForm1>(testMap());
    form->showCentred();
    // A window that never becomes active only gives a warning, so the test goes on and its own
    // checks report what fails.
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the window did not become active");
    return form;
}

// The window needs the program's own application object: its title and icon, its error box
// and what screen readers are told of its controls.
#define TALVIRA_WINDOW_TEST_MAIN(TestClass)                                                   \
    int main(int argc, char *argv[])                                                          \
    {                                                                                         \
        prepareApplicationEnvironment();                                                      \
        Application app(argc, argv);                                                          \
        app.setQuitOnLastWindowClosed(false);                                                 \
        TestClass test;                                                                       \
        return QTest::qExec(&test, argc, argv);                                               \
    }
