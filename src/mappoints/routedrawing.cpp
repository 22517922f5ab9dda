/*
 * Draws one task's route as a picture: a caption with the task text and the route, above the part
 * of the map around the route's points, with a line for each leg and a numbered circle at each
 * stop. drawRoute chooses the map area and scale first, because the caption wraps to the map
 * part's width. It then paints map, caption, legs and stops in that order, so the marks lie over
 * the map. The returned RoutePicture holds what toPicture needs and collects the circles' centres
 * and the numbers not on the map.
 */
#include "mappoints/routedrawing.h"

#include "text/cp1251.h"
#include "quiz/loader.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int margin = 150;             // map pixels around the route's points
constexpr QSize smallestArea{720, 450}; // so that a short route still shows its streets
// An area wider or taller than this is drawn at half scale.
constexpr QSize largestFullSize{1800, 1100};
constexpr int padding = 10;
constexpr int badgeRadius = 10;
constexpr QRgb routeLineColour = qRgba(0, 70, 230, 120);

struct RouteStop
{
    // The place in the route, kept across empty places: values at places 1, 2 and 4 give positions
    // 1, 2 and 4.
    int position = 0; // from 1 to routeLength
    int number = 0;
    const MapPoint *point = nullptr;
};

QList<RouteStop> routeStops(const PointMap &points, const Route &route)
{
    QList<RouteStop> stops;
    for (int j = 1; j <= routeLength; ++j)
        if (const int v = route[j]; v != 0) {
            const auto it = points.points.constFind(v);
            // The pointer is into the hash of points, so points must outlive the stops and stay
            // unchanged.
            stops << RouteStop{j, v, it == points.points.cend() ? nullptr : &*it};
        }
    return stops;
}

QRect areaAround(const QList<RouteStop> &stops, QSize mapSize)
{
    const QRect whole(QPoint(0, 0), mapSize);
    std::optional<QRectF> box;
    for (const RouteStop &s : stops)
        if (s.point)
            box = box ? box->united(QRectF(s.point->pos, QSizeF(1, 1))) : QRectF(s.point->pos, QSizeF(1, 1));
    if (!box)
        return whole;
    // A lone point at (100, 100) gives a 301 × 301 box from (-50, -50); grown about its centre to
    // 720 × 450, it starts at (-259.5, -124.5), and the shift below moves it to (0, 0).
    box->adjust(-margin, -margin, margin, margin);
    const QPointF centre = box->center();
    box->setWidth(std::max<qreal>(box->width(), smallestArea.width()));
    box->setHeight(std::max<qreal>(box->height(), smallestArea.height()));
    box->moveCenter(centre);
    // Shifted back inside the map rather than cut, so that a route near an edge keeps its size.
    box->moveLeft(std::clamp<qreal>(box->left(), 0, std::max<qreal>(0, mapSize.width() - box->width())));
    box->moveTop(std::clamp<qreal>(box->top(), 0, std::max<qreal>(0, mapSize.height() - box->height())));
    // Intersected for a map smaller than the smallest area.
    return box->toAlignedRect().intersected(whole);
}

struct CaptionLine
{
    QString text;
    QFont font;
    QColor colour;
};

QFont captionFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QList<CaptionLine> captionLines(const QuizState &state, int task, const QList<RouteStop> &stops)
{
    const QString text = fromCp1251(state.Questions[task]);
    // An empty task text shows a placeholder after the task number.
    QList<CaptionLine> lines{{QCoreApplication::translate("RouteDrawing", "Task %1: %2").arg(task).arg(text.isEmpty() ? QCoreApplication::translate("RouteDrawing", "(no text)") : text),
                              captionFont(16, true), Qt::black}};
    QStringList route, missing;
    for (const RouteStop &s : stops) {
        route << QString::number(s.number);
        if (!s.point)
            missing << QCoreApplication::translate("RouteDrawing", "%1 (point %2)").arg(s.number).arg(s.position);
    }
    lines << CaptionLine{route.isEmpty() ? QCoreApplication::translate("RouteDrawing", "The route is empty") : QCoreApplication::translate("RouteDrawing", "Route: %1").arg(route.join(QStringLiteral(" → "))),
                         captionFont(14, false), Qt::black};
    if (!missing.isEmpty())
        lines << CaptionLine{QCoreApplication::translate("RouteDrawing", "Not on the map: %1").arg(missing.join(QStringLiteral(", "))), captionFont(14, true),
                             QColor(offMapTextColour)};
    return lines;
}

// Must lay out as drawCaption does, with the same width, wrapping, 4-pixel gaps and padding, or
// the caption band and the map part would overlap or leave a gap.
int captionHeight(const QList<CaptionLine> &lines, int width)
{
    int height = padding;
    for (const CaptionLine &line : lines)
        height += QFontMetrics(line.font).boundingRect(QRect(0, 0, width - 2 * padding, 100000), Qt::TextWordWrap, line.text).height() + 4;
    return height + padding;
}

void drawCaption(QPainter &painter, const QList<CaptionLine> &lines, int width)
{
    int y = padding;
    for (const CaptionLine &line : lines) {
        painter.setFont(line.font);
        painter.setPen(line.colour);
        QRect rect(padding, y, width - 2 * padding, 100000);
        // Plain text: a "&" of the task text is drawn as it stands.
        const QRect used = painter.boundingRect(rect, Qt::TextWordWrap, line.text);
        painter.drawText(rect, Qt::TextWordWrap, line.text);
        y += used.height() + 4;
    }
}

// The numeral of a point is printed beside it; the badge goes to the other side.
QPointF badgeDirection(const MapPoint &point)
{
    // A point 7 right of and 5 above the numeral's baseline origin stands for the numeral's
    // centre.
    const QPointF numeralCentre = point.numeral + QPointF(7, -5);
    const QLineF away(numeralCentre, point.pos);
    // With no numeral, or one centred on the point itself, the badge goes up and to the left.
    if (point.numeral.isNull() || away.length() < 1)
        return QPointF(-0.7071, -0.7071);
    // A unit vector from the numeral through the point, so the badge lies beyond the point, away
    // from the numeral.
    return (point.pos - numeralCentre) / away.length();
}

void drawLegs(QPainter &painter, const RoutePicture &picture, const QList<RouteStop> &stops, const PointMap &points)
{
    for (qsizetype i = 1; i < stops.size(); ++i) {
        const RouteStop &from = stops[i - 1], &to = stops[i];
        // A stop off the map drops both its legs; its neighbours are not joined across it.
        if (!from.point || !to.point)
            continue;
        // joins holds both orders, so the leg's direction does not matter; a pair not joined by a
        // street is drawn dashed in the off-map colour.
        const bool street = points.joins.contains({from.number, to.number});
        painter.setPen(QPen(street ? QColor::fromRgba(routeLineColour) : QColor(offMapTextColour), street ? 5 : 3,
                            street ? Qt::SolidLine : Qt::DashLine, Qt::RoundCap));
        painter.drawLine(picture.toPicture(from.point->pos), picture.toPicture(to.point->pos));
    }
}

void drawStops(QPainter &painter, RoutePicture &picture, const QList<RouteStop> &stops)
{
    const QFont badgeFont = captionFont(12, true);
    for (const RouteStop &s : stops) {
        if (!s.point) {
            picture.offMap << s.number;
            continue;
        }
        const QPointF centre = picture.toPicture(s.point->pos);
        picture.circles << centre;
        painter.setPen(QPen(QColor(routeCircleColour), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, picture.circleRadius, picture.circleRadius);
        // At radius 14 the badge's centre is 14 + 10 + 2 = 26 pixels out, leaving 2 pixels between
        // the two circles' edges.
        const QPointF badge = centre + badgeDirection(*s.point) * (picture.circleRadius + badgeRadius + 2);
        painter.setPen(QPen(QColor(routeCircleColour), 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(badge, badgeRadius, badgeRadius);
        painter.setFont(badgeFont);
        painter.setPen(QColor(routeCircleColour));
        painter.drawText(QRectF(badge.x() - badgeRadius, badge.y() - badgeRadius, 2 * badgeRadius, 2 * badgeRadius),
                         Qt::AlignCenter, QString::number(s.position));
    }
}

} // namespace

QPointF RoutePicture::toPicture(QPointF mapPos) const
{
    // For an area at (1000, 500), scale 0.5 and caption height 80, map point (1200, 600) lands at
    // (100, 130).
    return QPointF((mapPos.x() - mapArea.x()) * scale, captionHeight + (mapPos.y() - mapArea.y()) * scale);
}

RoutePicture drawRoute(const QImage &map, const PointMap &points, const QuizState &state, int task)
{
    const QList<RouteStop> stops = routeStops(points, state.AnswerTable[task]);
    RoutePicture picture;
    picture.mapArea = areaAround(stops, map.size());
    // True also for an empty route; the area is then the whole map, quartered, so 4400 × 2640
    // becomes 1100 × 660.
    const bool wholeMap = std::none_of(stops.begin(), stops.end(), [](const RouteStop &s) { return s.point; });
    const bool large = picture.mapArea.width() > largestFullSize.width() || picture.mapArea.height() > largestFullSize.height();
    picture.scale = wholeMap ? 0.25 : large ? 0.5 : 1.0;
    // Smaller on a halved map, where the map's own numbers stand closer to their points.
    picture.circleRadius = picture.scale < 1 ? 10 : 14;
    const QSize mapPart = (QSizeF(picture.mapArea.size()) * picture.scale).toSize();
    const QList<CaptionLine> caption = captionLines(state, task, stops);
    picture.captionHeight = captionHeight(caption, mapPart.width());

    picture.image = QImage(mapPart.width(), picture.captionHeight + mapPart.height(), QImage::Format_RGB32);
    picture.image.fill(Qt::white);
    QPainter painter(&picture.image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, picture.captionHeight), mapPart), map, picture.mapArea);
    // Switched on after the map is drawn, so it applies only to the lines, circles and text.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawLine(0, picture.captionHeight - 1, mapPart.width(), picture.captionHeight - 1);
    drawCaption(painter, caption, mapPart.width());
    // Legs before stops, so the circles and badges cover the line ends.
    drawLegs(painter, picture, stops, points);
    drawStops(painter, picture, stops);
    return picture;
}
