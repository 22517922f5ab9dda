/*
 * Draws the reference grid with its edge tags, the title cartouche and the legend, and reserves
 * their places in the label space. reserveGridAndLegend has to run before labels are placed, so
 * that none lands under a frame or tag. drawGrid and the frame drawing paint the same boxes that
 * gridTags and the two frame rectangles give. The legend needs the numerals already placed,
 * because its sample copies their typical offset.
 */
#include "townmap/gridlayer.h"

#include "townmap/canvas.h"
#include "townmap/numerallayer.h"
#include "townmap/render.h"

#include <algorithm>

namespace {

// The letter and number tags of the grid along the map's edges, with their boxes: each in
// the middle of its square's edge, the cut squares at the sheet's edges included.
QList<QPair<QString, QRectF>> gridTags(const Town &town, QSize size)
{
    QList<QPair<QString, QRectF>> tags;
    auto tag = [&](const QString &text, QPointF centre) {
        tags << qMakePair(text, QRectF(centre.x() - 11, centre.y() - 10, 22, 20));
    };
    // Adds both sheet edges as lines and takes the midpoint of each stretch. Lines {400, 800} on a
    // width of 1000 give centres 200, 600 and 900, the last being the cut square at the edge.
    auto middles = [](QList<double> lines, double extent) {
        lines.prepend(0);
        lines << extent;
        QList<double> out;
        for (qsizetype i = 1; i < lines.size(); ++i)
            out << (lines[i - 1] + lines[i]) / 2;
        return out;
    };
    const QList<double> columns = middles(town.grid.columnLines(size.width()), size.width());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // The letter comes from the column that the centre falls in, so a cut edge square is named
        // like any other.
        const QString letter = Grid::columnLetter(town.grid.column(columns[i]));
        // Every letter is tagged twice, 12 pixels in from the top and from the bottom; rows get
        // the same on the left and right.
        tag(letter, QPointF(columns[i], 12));
        tag(letter, QPointF(columns[i], size.height() - 12));
    }
    const QList<double> rows = middles(town.grid.rowLines(size.height()), size.height());
    for (const double y : rows) {
        // Row tags count from 1.
        const QString number = QString::number(town.grid.row(y) + 1);
        tag(number, QPointF(12, y));
        tag(number, QPointF(size.width() - 12, y));
    }
    return tags;
}

void drawFrame(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(110, 70, 50), 3));
    p.setBrush(QColor(253, 248, 236));
    p.drawRect(r);
    p.setPen(QPen(QColor(110, 70, 50), 1));
    p.setBrush(Qt::NoBrush);
    // Adds a thin inner rule 7 pixels inside the thick outer one.
    p.drawRect(r.adjusted(7, 7, -7, -7));
}

void drawCartouche(QPainter &p)
{
    const QRectF r = cartoucheRect;
    drawFrame(p, r);
    p.setPen(QColor(90, 40, 30));
    p.setFont(pixelFont("DejaVu Serif", 54, true));
    p.drawText(QRectF(r.left(), r.top() + 16, r.width(), 70), Qt::AlignCenter, QStringLiteral("Берестань"));
    p.setFont(pixelFont("DejaVu Serif", 16, false, true));
    p.drawText(QRectF(r.left(), r.top() + 88, r.width(), 24), Qt::AlignCenter, QStringLiteral("план города"));
    const QPointF bar(r.left() + 50, r.bottom() - 48);
    p.setPen(QPen(Qt::black, 1));
    // Draws five 100-pixel blocks, alternating black and white. The labels under their ends read 0
    // to 400, and the last one reads 500 м.
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i % 2 ? Qt::white : Qt::black);
        p.drawRect(QRectF(bar.x() + i * 100, bar.y(), 100, 8));
    }
    p.setFont(pixelFont("DejaVu Sans", 12));
    for (int i = 0; i <= 5; i += 1)
        p.drawText(QRectF(bar.x() + i * 100 - 30, bar.y() + 11, 60, 16), Qt::AlignCenter,
                   i == 5 ? QStringLiteral("500 м") : QString::number(i * 100));
    const QPointF north(r.right() - 45, r.top() + 80);
    // The arrow points up, with its tip 40 pixels above the centre and its notch 4 pixels below.
    QPolygonF arrow{north + QPointF(0, -40), north + QPointF(13, 14), north + QPointF(0, 4), north + QPointF(-13, 14)};
    p.setBrush(QColor(90, 40, 30));
    p.drawPolygon(arrow);
    p.setFont(pixelFont("DejaVu Serif", 16, true));
    p.drawText(QRectF(north.x() - 15, north.y() + 16, 30, 20), Qt::AlignCenter, QStringLiteral("С"));
}

// The key to the route points, framed like the title. Its sample numeral is one that no
// point of the map carries, so that nobody looks for it in a route.
void drawLegend(MapCanvas &canvas, const PlacedNumerals &numerals)
{
    QPainter &p = canvas.p;
    const Town &town = canvas.town;
    const QRectF r = legendRect;
    drawFrame(p, r);
    p.setPen(QColor(90, 40, 30));
    p.setFont(pixelFont("DejaVu Serif", 16, false, true));
    p.drawText(QRectF(r.left(), r.top() + 14, r.width(), 24), Qt::AlignCenter, QStringLiteral("Условные обозначения"));
    int sample = 10;
    // Takes the first number from 10 up for which the town has no point.
    while (town.point(sample))
        ++sample;
    // The sample stands where most numerals of the map stand: up-right of its dot, at their
    // usual distance.
    QList<double> gaps;
    for (const auto &[number, origin] : numerals.origins)
        gaps << numeralGap(town.point(number)->pos, numeralBox(number, origin));
    std::sort(gaps.begin(), gaps.end());
    // Takes the median gap, using the upper middle for an even count (of 4 sorted gaps, the
    // third). With no placed numerals it falls back to 8.
    const double gap = gaps.isEmpty() ? 8 : gaps[gaps.size() / 2];
    const QPointF dot(r.left() + 36, r.top() + 80);
    const QRectF glyph = numeralPath(sample, {}).boundingRect();
    const QRectF zone = numeralZoneAt(dot, numeralDirections[0], gap, numeralBox(sample, {}).size());
    // The glyph path's box does not sit at the origin, so the origin is moved to put the glyph
    // box's centre on the zone's centre.
    const QPointF origin = zone.center() - glyph.center();
    drawDot(p, dot);
    drawHaloText(p, numeralPath(sample, origin), colour::numeral, 1.6);
    p.setPen(Qt::black);
    p.setFont(pixelFont("DejaVu Sans", 15));
    p.drawText(QPointF(r.left() + 92, r.top() + 72), QStringLiteral("— пункт маршрута"));
}

} // namespace

void reserveGridAndLegend(MapCanvas &canvas)
{
    for (const QRectF &frame : {cartoucheRect, legendRect})
        canvas.labels.add(QPolygonF(frame.adjusted(-4, -4, 4, 4)));
    for (const auto &[text, box] : gridTags(canvas.town, canvas.image.size()))
        canvas.labels.add(QPolygonF(box.adjusted(-2, -2, 2, 2)));
}

void drawGrid(MapCanvas &canvas)
{
    QPainter &p = canvas.p;
    const Town &town = canvas.town;
    const QImage &image = canvas.image;
    p.setPen(QPen(colour::grid, 1.2));
    for (const double x : town.grid.columnLines(image.width()))
        p.drawLine(QPointF(x, 0), QPointF(x, image.height()));
    for (const double y : town.grid.rowLines(image.height()))
        p.drawLine(QPointF(0, y), QPointF(image.width(), y));
    const QFont font = pixelFont("DejaVu Sans", 14, true);
    for (const auto &[text, box] : gridTags(town, image.size())) {
        p.setPen(QPen(colour::grid, 1));
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRect(box);
        // The tag text is a darker shade of the grid blue, on a mostly opaque white box laid over
        // the lines.
        p.setPen(colour::grid.darker(140));
        p.setFont(font);
        p.drawText(box, Qt::AlignCenter, text);
    }
}

void drawCartoucheAndLegend(MapCanvas &canvas, const PlacedNumerals &numerals)
{
    drawCartouche(canvas.p);
    drawLegend(canvas, numerals);
}
