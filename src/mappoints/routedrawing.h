#pragma once

#include "mappoints/pointmap.h"
#include "quiz/quizstate.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRgb>


// One task's route drawn on the town map, for a teacher to see at a glance whether it is the
// intended one: the part of the map that holds the route's points (halved when that part is
// large), each point circled and numbered by its place in the route, the points joined in
// order, and the task text above as a caption, where route points missing from the map are
// listed in red.
struct RoutePicture
{
    QImage image;
    QRect mapArea;          // the part of the map shown, in map pixels
    double scale = 1;       // picture pixels per map pixel
    int captionHeight = 0;  // the map part starts this far down
    QList<QPointF> circles; // centres in the picture, in route order
    int circleRadius = 0;
    QList<int> offMap;      // route numbers with no point on the map, in route order

    QPointF toPicture(QPointF mapPos) const;
};

inline constexpr QRgb routeCircleColour = qRgb(0, 70, 230);
inline constexpr QRgb offMapTextColour = qRgb(210, 0, 0);

RoutePicture drawRoute(const QImage &map, const PointMap &points, const QuizState &state, int task);
