#pragma once

#include "app/Unit1.h"
#include "app/application.h"
#include "app/startup.h"
#include "mapdecoder/jpegpicture.h"
#include "support/modalwatch.h"
#include "support/quizfolder.h"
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
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the window did not become active");
    return form;
}

// Types a route into the row from cell 1 the way a pupil does by mouse: Clear, a click on the
// first cell on show, then the digits of each point and Enter to go on.
inline void typeRoute(TForm1 &form, const QList<int> &points)
{
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QTest::mouseClick(form.StringGrid1, Qt::LeftButton, {}, QPoint(5, 5));
    for (int point : points) {
        QTest::keyClicks(QApplication::focusWidget(), QString::number(point));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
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
