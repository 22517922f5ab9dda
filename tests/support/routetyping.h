#pragma once

#include "app/Unit1.h"
#include "quiz/quizdimensions.h"
#include "quiz/quizstate.h"
#include "widgets/bitbtn.h"
#include "widgets/stringgrid.h"

#include <QApplication>
#include <QList>
#include <QTest>

// Types a route into the row from cell 1 the way a pupil does by mouse: Clear, a click on the
// first cell on show, then the digits of each point and Enter to go on. The window tests and
// the screenshot tool type through this one.
inline void typeRoute(TForm1 &form, const QList<int> &points)
{
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QTest::mouseClick(form.StringGrid1, Qt::LeftButton, {}, QPoint(5, 5));
    for (int point : points) {
        QTest::keyClicks(QApplication::focusWidget(), QString::number(point));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
}

// The points of a route up to its first 0, which ends a route of fewer points: the row's cells
// after them stay empty.
inline QList<int> routePoints(const Route &route)
{
    QList<int> points;
    for (int position = 1; position <= routeLength && route[position] != 0; ++position)
        points.append(route[position]);
    return points;
}
