#include "townmap/random.h"
#include "townmap/render.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPathStroker>
#include <QtMath>

#include <algorithm>
#include <cstdint>

namespace {

namespace colour {
const QColor land(243, 232, 206);
const QColor building(218, 166, 152);
const QColor buildingEdge(180, 128, 114);
const QColor landmark(196, 120, 100);
const QColor landmarkEdge(130, 70, 56);
const QColor casing(150, 142, 92);
const QColor water(170, 211, 238);
const QColor shore(118, 168, 212);
const QColor wood(172, 210, 150);
const QColor tree(142, 190, 122);
const QColor park(206, 232, 182);
const QColor square(234, 222, 196);
const QColor industry(222, 212, 218);
const QColor rail(72, 72, 72);
const QColor grid(80, 128, 230);
const QColor numeral(204, 0, 0);
const QColor district(150, 112, 100, 150);
const QColor waterText(40, 100, 170);
}

QColor streetFill(StreetClass cls)
{
    switch (cls) {
    case StreetClass::Avenue: return {232, 232, 118};
    case StreetClass::Main: return {238, 240, 150};
    case StreetClass::Side: return {246, 247, 192};
    case StreetClass::Lane: return {251, 251, 226};
    }
    return Qt::white;
}

QFont pixelFont(const QString &family, int px, bool bold = false, bool italic = false)
{
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

bool separated(const QPolygonF &a, const QPolygonF &b)
{
    for (const QPolygonF *poly : {&a, &b})
        for (qsizetype i = 0; i < poly->size(); ++i) {
            const QPointF e = (*poly)[(i + 1) % poly->size()] - (*poly)[i];
            const QPointF n(-e.y(), e.x());
            double minA = 1e18, maxA = -1e18, minB = 1e18, maxB = -1e18;
            for (const QPointF &p : a) {
                const double d = QPointF::dotProduct(p, n);
                minA = std::min(minA, d);
                maxA = std::max(maxA, d);
            }
            for (const QPointF &p : b) {
                const double d = QPointF::dotProduct(p, n);
                minB = std::min(minB, d);
                maxB = std::max(maxB, d);
            }
            if (maxA < minB || maxB < minA)
                return true;
        }
    return false;
}

// Convex boxes of every placed label, bucketed for quick look-up.
class LabelSpace
{
public:
    bool isFree(const QPolygonF &box) const
    {
        const QRect cells = cellsOf(box);
        for (int y = cells.top(); y <= cells.bottom(); ++y)
            for (int x = cells.left(); x <= cells.right(); ++x)
                for (int index : m_cells.value(key(x, y)))
                    if (!separated(box, m_boxes[index]))
                        return false;
        return true;
    }
    void add(const QPolygonF &box)
    {
        m_boxes << box;
        const QRect cells = cellsOf(box);
        for (int y = cells.top(); y <= cells.bottom(); ++y)
            for (int x = cells.left(); x <= cells.right(); ++x)
                m_cells[key(x, y)] << int(m_boxes.size() - 1);
    }

private:
    static constexpr int cell = 100;
    static qint64 key(int x, int y) { return qint64(x + 1000) * 100000 + (y + 1000); }
    static QRect cellsOf(const QPolygonF &box)
    {
        const QRectF r = box.boundingRect();
        return QRect(QPoint(int(std::floor(r.left() / cell)), int(std::floor(r.top() / cell))),
                     QPoint(int(std::floor(r.right() / cell)), int(std::floor(r.bottom() / cell))));
    }
    QList<QPolygonF> m_boxes;
    QHash<qint64, QList<int>> m_cells;
};

// A mask of what is already drawn on the ground; buildings go only where it is clear.
class Ground
{
public:
    explicit Ground(QSize size) : m_mask(size, QImage::Format_Grayscale8) { m_mask.fill(0); }
    QPainter *painter()
    {
        m_painter.begin(&m_mask);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(Qt::white);
        return &m_painter;
    }
    void done() { m_painter.end(); }
    bool clear(const QPolygonF &poly) const
    {
        const QRectF r = poly.boundingRect();
        if (r.left() < 2 || r.top() < 2 || r.right() > m_mask.width() - 3 || r.bottom() > m_mask.height() - 3)
            return false;
        for (int y = int(r.top()); y <= int(r.bottom()); y += 2)
            for (int x = int(r.left()); x <= int(r.right()); x += 2)
                if (poly.containsPoint(QPointF(x, y), Qt::OddEvenFill) && m_mask.constScanLine(y)[x])
                    return false;
        return true;
    }

private:
    QImage m_mask;
    QPainter m_painter;
};

QPainterPath waterPath(const Town &town)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const Area &a : town.areas)
        if (a.kind == Area::Water)
            path.addPolygon(a.outline);
    QPainterPath river;
    river.addPolygon(town.river);
    QPainterPathStroker stroker;
    stroker.setWidth(town.riverWidth);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    path.addPath(stroker.createStroke(river));
    return path.simplified();
}

QPainterPath linePath(const QPolygonF &line)
{
    QPainterPath p;
    p.addPolygon(line);
    return p;
}

void drawHaloText(QPainter &p, const QPainterPath &text, const QColor &fill, double halo)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 235), 2 * halo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(text);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(text);
}

QPainterPath textPath(const QFont &font, const QString &text, QPointF origin = {})
{
    QPainterPath path;
    path.addText(origin, font, text);
    return path;
}

// The frames of the title and the legend, in the free corners of the map.
const QRectF cartoucheRect(3740, 2385, 600, 210);
const QRectF legendRect(36, 2492, 350, 104);

// Where a numeral goes: up and to the right of its dot, as the legend shows, as close as the
// streets allow; only where that corner is taken, in the nearest other corner of the point.
// The first place in a corner of the point that is clear wins.
constexpr double numeralDirections[] = {-45, -135, 45, 135, 0, -90, 180, 90};
constexpr double buildingGap = 10;    // no house this close to a numeral
constexpr double gridGap = 3;         // nor a grid line

// Street names: the spacing of repeats along one street, and how far a name keeps from the
// crossings and points at the ends of its stretch.
constexpr double nameSpacing = 420;
constexpr double nameRepeat = 700;
// Street names are set large enough to read at 1:1 (their lettering, capitals to descenders,
// over 11 px); on streets within this many degrees of the vertical they stand upright, and so
// far from a crossing street that they are not read as its name.
constexpr int streetNamePixels = 13;
constexpr double maxUprightTilt = 25;
constexpr double uprightClearance = 30;

struct Painter
{
    const Town &town;
    QImage &image;
    QPainter p;
    Ground ground;
    LabelSpace labels;
    Random random{0x7A1E57A};
    QPainterPath water;
    QStringList warnings;
    QList<QPair<int, QPointF>> numerals;
    QList<QRectF> numeralZones; // what each numeral keeps clear, the disc of 49 included

    Painter(const Town &t, QImage &img) : town(t), image(img), ground(img.size()) { }

    void run(RenderedMap &out)
    {
        water = waterPath(town);
        p.begin(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(image.rect(), colour::land);
        for (const QRectF &frame : {cartoucheRect, legendRect})
            labels.add(QPolygonF(frame.adjusted(-4, -4, 4, 4)));
        for (const auto &[text, box] : gridTags())
            labels.add(QPolygonF(box.adjusted(-2, -2, 2, 2)));
        markGround();
        drawAreas();
        drawWater();
        drawLandmarks();
        placeNumerals(out);
        drawBuildings(out);
        drawRailway();
        drawStreets();
        drawGrid();
        placeLandmarkNames(out);
        placeSquareNames();
        placeStreetNames(out);
        placeRiverNames();
        drawHouseNumbers(out);
        placeDistrictNames();
        drawCartouche();
        drawLegend();
        drawNumerals();
        p.end();
    }

    void markGround()
    {
        QPainter *g = ground.painter();
        g->setRenderHint(QPainter::Antialiasing, false);
        for (const Area &a : town.areas)
            if (a.kind != Area::Industry)
                g->drawPolygon(a.outline);
        g->drawPath(water);
        for (const QRectF &frame : {cartoucheRect, legendRect})
            g->drawRect(frame);
        g->setBrush(Qt::NoBrush);
        g->setPen(QPen(Qt::white, 40, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g->drawPolyline(town.railway);
        for (const Street &s : town.streets) {
            g->setPen(QPen(Qt::white, s.width() + 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            g->drawPolyline(s.line);
        }
        ground.done();
    }

    void drawAreas()
    {
        for (const Area &a : town.areas) {
            switch (a.kind) {
            case Area::Wood:
                drawWood(a.outline);
                break;
            case Area::Park:
                drawPark(a.outline);
                break;
            case Area::Square:
                p.setPen(QPen(colour::buildingEdge, 1.2));
                p.setBrush(colour::square);
                p.drawPolygon(a.outline);
                break;
            case Area::Industry:
                p.setPen(Qt::NoPen);
                p.setBrush(colour::industry);
                p.drawPolygon(a.outline);
                break;
            case Area::Water:
                break;
            }
        }
    }

    void drawWood(const QPolygonF &outline)
    {
        p.setPen(QPen(colour::tree.darker(115), 1.2));
        p.setBrush(colour::wood);
        p.drawPolygon(outline);
        p.save();
        QPainterPath clip;
        clip.addPolygon(outline);
        p.setClipPath(clip);
        const QRectF r = outline.boundingRect();
        p.setPen(Qt::NoPen);
        for (double y = r.top(); y < r.bottom(); y += 16)
            for (double x = r.left() + (int(y) / 16 % 2) * 8; x < r.right(); x += 16) {
                const QPointF c(x + random.between(-4, 4), y + random.between(-4, 4));
                p.setBrush(colour::tree);
                p.drawEllipse(c, 4.2, 4.2);
                p.setBrush(colour::tree.darker(112));
                p.drawEllipse(c + QPointF(1, 1.2), 1.6, 1.6);
            }
        p.restore();
    }

    void drawPark(const QPolygonF &outline)
    {
        p.setPen(QPen(colour::tree, 1.2));
        p.setBrush(colour::park);
        p.drawPolygon(outline);
        p.save();
        QPainterPath clip;
        clip.addPolygon(outline);
        p.setClipPath(clip);
        const QRectF r = outline.boundingRect();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(238, 228, 200), 3, Qt::SolidLine, Qt::RoundCap));
        QPainterPath paths;
        paths.moveTo(r.left(), r.center().y());
        paths.cubicTo(r.left() + r.width() / 3, r.top(), r.right() - r.width() / 3, r.bottom(), r.right(), r.center().y());
        paths.moveTo(r.center().x(), r.top());
        paths.cubicTo(r.center().x() + 60, r.center().y(), r.center().x() - 60, r.center().y(), r.center().x(), r.bottom());
        p.drawPath(paths);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < int(r.width() * r.height() / 900); ++i) {
            const QPointF c(random.between(r.left(), r.right()), random.between(r.top(), r.bottom()));
            p.setBrush(colour::tree);
            p.drawEllipse(c, 5, 5);
        }
        p.restore();
    }

    void drawWater()
    {
        p.setPen(QPen(colour::shore, 2));
        p.setBrush(colour::water);
        p.drawPath(water);
    }

    void drawLandmarks()
    {
        QPainter *g = ground.painter();
        for (const Landmark &l : town.landmarks) {
            const QRectF r = l.footprint.boundingRect();
            if (l.name == QStringLiteral("стадион")) {
                // The track fills the footprint, turned with it, so nothing set beside the
                // footprint stands on the track.
                const QPolygonF &f = l.footprint;
                const double w = QLineF(f[0], f[1]).length(), h = QLineF(f[1], f[2]).length();
                p.save();
                p.translate((f[0] + f[2]) / 2);
                p.rotate(QLineF(f[0], f[1]).angle() * -1);
                const QRectF track(-w / 2, -h / 2, w, h);
                p.setPen(QPen(colour::landmarkEdge, 1.5));
                p.setBrush(colour::landmark);
                p.drawEllipse(track);
                p.setBrush(QColor(120, 180, 100));
                p.drawRoundedRect(track.adjusted(48, 36, -48, -36), 6, 6);
                p.setPen(QPen(Qt::white, 1.2));
                p.drawLine(QPointF(0, track.top() + 36), QPointF(0, track.bottom() - 36));
                p.restore();
            } else {
                p.setPen(QPen(colour::landmarkEdge, 1.5));
                p.setBrush(colour::landmark);
                p.drawPolygon(l.footprint);
            }
            if (l.name == QStringLiteral("пристань")) {
                p.setPen(QPen(QColor(120, 110, 100), 7, Qt::SolidLine, Qt::FlatCap));
                p.drawLine(r.center(), r.center() + QPointF(30, 95));
            }
            g->drawRect(r.adjusted(-6, -6, 6, 6));
        }
        ground.done();
    }

    bool overLandmark(const QRectF &box) const
    {
        const QPolygonF b(box.adjusted(-landmarkGap, -landmarkGap, landmarkGap, landmarkGap));
        for (const Landmark &l : town.landmarks)
            if (!separated(b, l.footprint))
                return true;
        return false;
    }

    double streetClearance(QPointF at) const
    {
        double best = 1e18;
        for (const Street &s : town.streets) {
            double d = 0;
            projectOnto(s.line, at, &d);
            best = std::min(best, d - s.width() / 2 - 2);
        }
        double d = 0;
        projectOnto(town.railway, at, &d);
        return std::min(best, d - 5);
    }

    bool boxOffStreets(const QRectF &box) const
    {
        const double stepX = std::min(box.width() / 4, 6.0);
        const double stepY = std::min(box.height() / 3, 6.0);
        for (double y = box.top(); y <= box.bottom() + 0.1; y += stepY)
            for (double x = box.left(); x <= box.right() + 0.1; x += stepX)
                if (streetClearance(QPointF(x, y)) < 0)
                    return false;
        return true;
    }

    bool acrossGrid(const QRectF &box) const
    {
        for (const double x : town.grid.columnLines(image.width()))
            if (x > box.left() - gridGap && x < box.right() + gridGap)
                return true;
        for (const double y : town.grid.rowLines(image.height()))
            if (y > box.top() - gridGap && y < box.bottom() + gridGap)
                return true;
        return false;
    }

    // The numerals go first: in a corner of their point, off every street, landmark, grid line
    // and water, and the ground under them is kept free of houses.
    void placeNumerals(RenderedMap &out)
    {
        QPainter *g = ground.painter();
        // Direction and gap: the preferred corner first, its nearest free place, the numeral's
        // corner sliding along the kerbs round the diagonal; then the other corners alike.
        QList<QPair<double, double>> tries;
        auto sweep = [&](double deg, double gap) {
            tries << qMakePair(deg, gap);
            if (std::fmod(std::abs(deg), 90) == 0)
                return;
            for (const double turn : {10.0, 20.0, 30.0})
                tries << qMakePair(deg - turn, gap) << qMakePair(deg + turn, gap);
        };
        for (double gap = 3; gap <= preferredNumeralGap; gap += 1)
            sweep(numeralDirections[0], gap);
        for (double gap = 3; gap <= maxNumeralGap; gap += 1)
            for (const double deg : numeralDirections)
                sweep(deg, gap);
        for (const TownPoint &pt : town.points) {
            const QRectF glyph = numeralPath(pt.number, {}).boundingRect();
            QSizeF size = numeralBox(pt.number, {}).size();
            if (pt.number == 49) // it stands in a disc
                size = QSizeF(glyph.width() + 20, glyph.width() + 20);
            bool placed = false;
            for (const auto &[deg, gap] : tries) {
                const QRectF zone = numeralZoneAt(pt.pos, deg, gap, size);
                if (qEnvironmentVariableIntValue("DBGN") == pt.number)
                    qWarning("deg %g gap %g corner %d off %d lm %d water %d grid %d free %d", deg, gap, town.inCorner(pt, zone.center()), boxOffStreets(zone), overLandmark(zone), water.intersects(zone), acrossGrid(zone), labels.isFree(QPolygonF(zone.adjusted(-2, -2, 2, 2))));
                if (!town.inCorner(pt, zone.center()))
                    continue;
                if (!boxOffStreets(zone) || overLandmark(zone) || water.intersects(zone) || acrossGrid(zone)
                    || !labels.isFree(QPolygonF(zone.adjusted(-2, -2, 2, 2))))
                    continue;
                const QPointF origin = zone.center() - glyph.center();
                labels.add(QPolygonF(zone.adjusted(-2, -2, 2, 2)));
                numeralZones << zone;
                g->drawRect(zone.adjusted(-buildingGap, -buildingGap, buildingGap, buildingGap));
                out.numeralOrigin.insert(pt.number, origin);
                numerals << qMakePair(pt.number, origin);
                placed = true;
                break;
            }
            if (!placed)
                warnings << QStringLiteral("no corner for the numeral %1").arg(pt.number);
        }
        ground.done();
    }

    void drawBuildings(RenderedMap &out)
    {
        QPainter *g = ground.painter();
        p.setPen(QPen(colour::buildingEdge, 1));
        p.setBrush(colour::building);
        for (const Street &s : town.streets)
            for (int side : {-1, 1})
                for (int row = 0; row < 3; ++row)
                    buildRow(s, side, row, g, out);
        ground.done();
    }

    struct House
    {
        QPolygonF outline;
        QPointF centre;
        double angle;
        double width;
        double along;
        int side;
        QString street;
    };
    QList<House> houses;

    void buildRow(const Street &s, int side, int row, QPainter *g, RenderedMap &out)
    {
        const double length = polylineLength(s.line);
        const bool industrial = s.name == QStringLiteral("Заводская улица") && side < 0;
        double along = 12 + random.between(0, 10);
        while (along < length - 12) {
            const double w = industrial ? random.between(40, 80) : random.between(15, 36);
            const double d = industrial ? random.between(22, 34) : random.between(11, 22);
            double angle = 0;
            const QPointF at = pointAtLength(s.line, along + w / 2, &angle);
            const double a = qDegreesToRadians(angle);
            const QPointF normal(-std::sin(a) * side, std::cos(a) * side);
            const double offset = s.width() / 2 + 6 + row * 30 + d / 2 + random.between(0, 3);
            const QPolygonF outline = orientedBox(at + normal * offset, w, d, angle);
            if (ground.clear(orientedBox(at + normal * offset, w + 6, d + 6, angle))) {
                p.drawPolygon(outline);
                out.buildings << outline;
                g->drawPolygon(orientedBox(at + normal * offset, w + 5, d + 5, angle));
                if (row == 0)
                    houses << House{outline, at + normal * offset, angle, w, along, side, s.name};
                along += w + random.between(3, 9);
            } else {
                along += 7;
            }
        }
    }

    void drawRailway()
    {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour::rail, 7, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPolyline(town.railway);
        QPen dashes(Qt::white, 3, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
        dashes.setDashPattern({3, 3});
        p.setPen(dashes);
        p.drawPolyline(town.railway);
    }

    void drawStreets()
    {
        // Bridges first: a dark parapet where a street crosses water.
        p.save();
        p.setClipPath(water);
        for (const Street &s : town.streets) {
            p.setPen(QPen(QColor(90, 90, 90), s.width() + 8, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.drawPolyline(s.line);
        }
        p.restore();
        for (const Street &s : town.streets) {
            p.setPen(QPen(colour::casing, s.width() + 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(s.line);
        }
        for (StreetClass cls : {StreetClass::Lane, StreetClass::Side, StreetClass::Main, StreetClass::Avenue})
            for (const Street &s : town.streets)
                if (s.cls == cls) {
                    p.setPen(QPen(streetFill(cls), s.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                    p.drawPolyline(s.line);
                }
        // The level crossings: rails over the street band.
        p.save();
        QPainterPath bands;
        for (const Street &s : town.streets) {
            QPainterPathStroker stroker;
            stroker.setWidth(s.width() + 3);
            bands.addPath(stroker.createStroke(linePath(s.line)));
        }
        p.setClipPath(bands.subtracted(water));
        p.setPen(QPen(colour::rail, 2));
        QPainterPathStroker railStroker;
        railStroker.setWidth(8);
        p.setBrush(Qt::NoBrush);
        p.drawPath(railStroker.createStroke(linePath(town.railway)));
        p.restore();
    }

    // The letter and number tags of the grid along the map's edges, with their boxes: each in
    // the middle of its square's edge, the cut squares at the sheet's edges included.
    QList<QPair<QString, QRectF>> gridTags() const
    {
        QList<QPair<QString, QRectF>> tags;
        auto tag = [&](const QString &text, QPointF centre) {
            tags << qMakePair(text, QRectF(centre.x() - 11, centre.y() - 10, 22, 20));
        };
        auto middles = [](QList<double> lines, double extent) {
            lines.prepend(0);
            lines << extent;
            QList<double> out;
            for (qsizetype i = 1; i < lines.size(); ++i)
                out << (lines[i - 1] + lines[i]) / 2;
            return out;
        };
        const QList<double> columns = middles(town.grid.columnLines(image.width()), image.width());
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString letter = Grid::columnLetter(town.grid.column(columns[i]));
            tag(letter, QPointF(columns[i], 12));
            tag(letter, QPointF(columns[i], image.height() - 12));
        }
        const QList<double> rows = middles(town.grid.rowLines(image.height()), image.height());
        for (const double y : rows) {
            const QString number = QString::number(town.grid.row(y) + 1);
            tag(number, QPointF(12, y));
            tag(number, QPointF(image.width() - 12, y));
        }
        return tags;
    }

    void drawGrid()
    {
        p.setPen(QPen(colour::grid, 1.2));
        for (const double x : town.grid.columnLines(image.width()))
            p.drawLine(QPointF(x, 0), QPointF(x, image.height()));
        for (const double y : town.grid.rowLines(image.height()))
            p.drawLine(QPointF(0, y), QPointF(image.width(), y));
        const QFont font = pixelFont("DejaVu Sans", 14, true);
        for (const auto &[text, box] : gridTags()) {
            p.setPen(QPen(colour::grid, 1));
            p.setBrush(QColor(255, 255, 255, 220));
            p.drawRect(box);
            p.setPen(colour::grid.darker(140));
            p.setFont(font);
            p.drawText(box, Qt::AlignCenter, text);
        }
    }

    void drawNumerals()
    {
        for (const TownPoint &pt : town.points)
            drawDot(pt.pos);
        for (const auto &[number, origin] : numerals) {
            const QPainterPath path = numeralPath(number, origin);
            if (number == 49) {
                p.setPen(QPen(QColor(220, 200, 90), 1));
                p.setBrush(QColor(255, 246, 160));
                const QRectF r = path.boundingRect();
                p.drawEllipse(r.center(), r.width() / 2 + 9, r.width() / 2 + 9);
            }
            drawHaloText(p, path, colour::numeral, 1.6);
        }
    }

    void drawDot(QPointF at)
    {
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(colour::numeral);
        p.drawEllipse(at, 2.5, 2.5);
    }

    // A landmark's caption goes inside its footprint, along it and as near its numeral as
    // it fits, or else beside it on the side nearest the numeral.
    void placeLandmarkNames(RenderedMap &out)
    {
        const QFont font = pixelFont("DejaVu Sans", 11, true);
        const QFontMetricsF fm(font);
        for (const Landmark &l : town.landmarks) {
            const QPolygonF &f = l.footprint;
            const QRectF r = f.boundingRect();
            const QPointF centre = (f[0] + f[2]) / 2;
            QPointF u = f[1] - f[0];
            const double length = std::hypot(u.x(), u.y());
            u /= length;
            const double depth = QLineF(f[1], f[2]).length();
            double angle = qRadiansToDegrees(std::atan2(u.y(), u.x()));
            if (angle > 90)
                angle -= 180;
            if (angle < -90)
                angle += 180;
            const double w = fm.horizontalAdvance(l.caption);
            const TownPoint *pt = town.landmarkPoint(l.name);
            QPointF target = centre;
            if (pt && out.numeralOrigin.contains(pt->number))
                target = numeralBox(pt->number, out.numeralOrigin.value(pt->number)).center();
            struct Spot { QPointF at; double angle; bool inside; };
            QList<Spot> spots;
            if (w + 8 <= length && fm.height() + 2 <= depth) {
                const QPointF v(-u.y(), u.x());
                const double along = (length - w) / 2 - 4, across = (depth - 16) / 2 - 2;
                const double t = std::clamp(QPointF::dotProduct(target - centre, u), -along, along);
                const double n = std::clamp(QPointF::dotProduct(target - centre, v), -across, across);
                for (const double f : {1.0, 0.75, 0.5, 0.25, 0.0})
                    spots << Spot{centre + (u * t + v * n) * f, angle, true};
            }
            QList<QPointF> outside{QPointF(r.center().x(), r.bottom() + 9), QPointF(r.center().x(), r.top() - 9),
                                   QPointF(r.right() + w / 2 + 5, r.center().y()), QPointF(r.left() - w / 2 - 5, r.center().y())};
            std::stable_sort(outside.begin(), outside.end(), [&](QPointF a, QPointF b) {
                return QLineF(a, target).length() < QLineF(b, target).length();
            });
            for (const QPointF &c : outside)
                spots << Spot{c, 0, false};
            bool placed = false;
            for (const Spot &spot : spots) {
                const QPolygonF box = orientedBox(spot.at, w + 4, 16, spot.angle);
                if (!labels.isFree(box) || (!spot.inside && (!boxOffStreets(box.boundingRect()) || overLandmark(box.boundingRect()))))
                    continue;
                labels.add(box);
                out.captions.insert(l.name, box);
                p.save();
                p.translate(spot.at);
                p.rotate(spot.angle);
                drawHaloText(p, textPath(font, l.caption, QPointF(-w / 2, fm.ascent() / 2 - 1)), QColor(90, 30, 20), 1.5);
                p.restore();
                placed = true;
                break;
            }
            if (!placed)
                warnings << QStringLiteral("no room for the caption %1").arg(l.caption);
        }
    }

    // Lays text along the line from arc position s, glyph by glyph and upright. Refuses where
    // the line bends too sharply under it or any glyph's place is taken.
    bool placeOnPath(const QPolygonF &line, double s, const QString &text, const QFont &font, const QColor &fill,
                     double *lowestAngle = nullptr, double *highestAngle = nullptr)
    {
        const QFontMetricsF fm(font);
        const double w = fm.horizontalAdvance(text);
        const bool reversed = pointAtLength(line, s + w).x() < pointAtLength(line, s).x();
        QPainterPath path;
        QList<QPolygonF> boxes;
        double previous = qQNaN(), lowest = 1e9, highest = -1e9;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const double offset = fm.horizontalAdvance(text.left(i));
            const double advance = fm.horizontalAdvance(text.at(i));
            const double arc = reversed ? s + w - offset - advance / 2 : s + offset + advance / 2;
            const QPointF at = pointAtLength(line, arc);
            const QPointF t = pointAtLength(line, arc + 5) - pointAtLength(line, arc - 5);
            double angle = qRadiansToDegrees(std::atan2(t.y(), t.x())) + (reversed ? 180 : 0);
            if (!qIsNaN(previous)) {
                const double turn = std::remainder(angle - previous, 360.0);
                if (std::abs(turn) > 9)
                    return false;
                angle = previous + turn;
            } else {
                angle = std::remainder(angle, 360.0);
            }
            previous = angle;
            lowest = std::min(lowest, angle);
            highest = std::max(highest, angle);
            boxes << orientedBox(at, advance + 1.5, fm.height() + 1, angle);
            QTransform place;
            place.translate(at.x(), at.y());
            place.rotate(angle);
            path.addPath(place.map(textPath(font, text.at(i), QPointF(-advance / 2, (fm.ascent() - fm.descent()) / 2))));
        }
        const QRectF inside = QRectF(image.rect()).adjusted(4, 4, -4, -4);
        if (highest - lowest > 45 || lowest < -uprightLimit || highest > uprightLimit || !inside.contains(path.boundingRect()))
            return false;
        for (const QPolygonF &box : boxes)
            if (!labels.isFree(box))
                return false;
        for (const QPolygonF &box : boxes)
            labels.add(box);
        drawHaloText(p, path, fill, 1.5);
        if (lowestAngle)
            *lowestAngle = lowest;
        if (highestAngle)
            *highestAngle = highest;
        return true;
    }

    struct Obstacle
    {
        double at;     // arc position on the street
        double margin; // how far a name keeps from it on either side
    };

    // The crossings, level crossings and numbered points along a street, which its names keep clear of.
    QList<Obstacle> obstaclesOn(const Street &s) const
    {
        QList<Obstacle> out;
        auto crossingsWith = [&](const QPolygonF &other, double margin) {
            for (qsizetype i = 1; i < s.line.size(); ++i)
                for (qsizetype j = 1; j < other.size(); ++j) {
                    QPointF hit;
                    if (QLineF(s.line[i - 1], s.line[i]).intersects(QLineF(other[j - 1], other[j]), &hit)
                        == QLineF::BoundedIntersection)
                        out << Obstacle{projectOnto(s.line, hit), margin};
                }
        };
        for (const Street &o : town.streets)
            if (&o != &s)
                crossingsWith(o.line, o.width() / 2 + 6);
        crossingsWith(town.railway, 10);
        for (const int n : town.pointsAlong(s.name))
            out << Obstacle{projectOnto(s.line, town.point(n)->pos), 8};
        return out;
    }

    struct NamedStreet
    {
        const Street *street;
        QFont font;
        QStringList texts;   // the name, and its short form as printed plans write it
        double length;       // of the street
        QList<Obstacle> obstacles;
        QList<double> stops; // 0, every numbered point, the street's end
        QList<double> placed; // centres of the names set so far
    };

    // "улица Гоголя" becomes "ул. Гоголя", "Кузнечный переулок" "Кузнечный пер.".
    static QString shortName(const QString &name)
    {
        QString out = name;
        out.replace(QStringLiteral("улица"), QStringLiteral("ул."))
            .replace(QStringLiteral("переулок"), QStringLiteral("пер."))
            .replace(QStringLiteral("проспект"), QStringLiteral("просп."));
        return out;
    }

    // Whether the box keeps clear of every street but `own`, by `margin` at least.
    bool offOtherStreets(const QRectF &box, const Street &own, double margin) const
    {
        for (double y = box.top(); y <= box.bottom() + 0.1; y += std::min(box.height() / 3, 6.0))
            for (double x = box.left(); x <= box.right() + 0.1; x += std::min(box.width() / 4, 6.0)) {
                for (const Street &s : town.streets) {
                    double d = 0;
                    projectOnto(s.line, QPointF(x, y), &d);
                    if (&s != &own && d < s.width() / 2 + margin)
                        return false;
                }
                double d = 0;
                projectOnto(town.railway, QPointF(x, y), &d);
                if (d < 5 + margin)
                    return false;
            }
        return true;
    }

    // On a street running up and down the name stands upright beside the band, level like
    // every other text, and far enough from the streets crossing it not to be taken for theirs.
    bool uprightInside(NamedStreet &n, double lo, double hi, double prefer, RenderedMap &out)
    {
        double angle = 0;
        pointAtLength(n.street->line, prefer, &angle);
        if (std::abs(std::abs(std::remainder(angle, 180.0)) - 90) > maxUprightTilt)
            return false;
        const QFontMetricsF fm(n.font);
        const double h = fm.ascent() + fm.descent() + 2;
        for (const QString &text : n.texts) {
            const double w = fm.horizontalAdvance(text) + 2;
            for (int k = 0; 1.5 * k <= hi - lo; ++k) {
                const double centre = prefer + (k % 2 ? 1.5 * (k + 1) : -1.5 * k);
                if (centre - h / 2 < lo || centre + h / 2 > hi)
                    continue;
                bool clear = true;
                for (const Obstacle &o : n.obstacles)
                    clear &= o.at < centre - h / 2 - o.margin || o.at > centre + h / 2 + o.margin;
                if (!clear)
                    continue;
                double tilt = 0;
                const QPointF at = pointAtLength(n.street->line, centre, &tilt);
                if (std::abs(std::abs(std::remainder(tilt, 180.0)) - 90) > maxUprightTilt)
                    continue;
                const double beside = n.street->width() / 2 + 4;
                for (const int side : {1, -1}) {
                    const QRectF box(side > 0 ? at.x() + beside : at.x() - beside - w, at.y() - h / 2, w, h);
                    if (!QRectF(image.rect()).adjusted(4, 4, -4, -4).contains(box) || !labels.isFree(QPolygonF(box))
                        || !offOtherStreets(box.adjusted(0, -uprightClearance, 0, uprightClearance), *n.street, 0)
                        || overLandmark(box) || water.intersects(box) || acrossGrid(box))
                        continue;
                    double d = 0;
                    projectOnto(n.street->line, side > 0 ? box.topLeft() : box.topRight(), &d);
                    double d2 = 0;
                    projectOnto(n.street->line, side > 0 ? box.bottomLeft() : box.bottomRight(), &d2);
                    if (std::min(d, d2) < n.street->width() / 2 + 2 || std::max(d, d2) > n.street->width() / 2 + 12)
                        continue;
                    const double mine = std::max(bandClearance(box, *n.street), 0.0);
                    bool nearest = true;
                    for (const Street &other : town.streets)
                        nearest &= &other == n.street || bandClearance(box, other) >= mine + levelNameMargin;
                    if (!nearest || !offOtherStreets(levelNameRoom(box, *n.street), *n.street, 0))
                        continue;
                    labels.add(QPolygonF(box));
                    drawHaloText(p, textPath(n.font, text, QPointF(box.left() + 1, box.top() + 1 + fm.ascent())), Qt::black, 1.5);
                    n.placed << centre;
                    out.streetLabels << StreetLabel{n.street->name, centre - h / 2, centre + h / 2, text, n.font, 0, 0, box};
                    return true;
                }
            }
        }
        return false;
    }

    // Sets the street's name inside [lo, hi], centred as near `prefer` as possible; the short
    // form only where the whole name finds no room, and narrower letters of the same height
    // only where neither form fits.
    bool nameInside(NamedStreet &n, double lo, double hi, double prefer, RenderedMap &out)
    {
        if (uprightInside(n, lo, hi, prefer, out))
            return true;
        QFont narrow = n.font;
        narrow.setStretch(QFont::Condensed);
        narrow.setFamily(QStringLiteral("DejaVu Sans Condensed"));
        for (const QFont &font : {n.font, narrow})
            for (const QString &text : n.texts) {
                const double width = QFontMetricsF(font).horizontalAdvance(text);
                for (int k = 0; 1.5 * k <= hi - lo; ++k) {
                    const double centre = prefer + (k % 2 ? 1.5 * (k + 1) : -1.5 * k);
                    const double s = centre - width / 2;
                    if (s < lo || s + width > hi)
                        continue;
                    bool clear = true;
                    for (const Obstacle &o : n.obstacles)
                        clear &= o.at < s - o.margin || o.at > s + width + o.margin;
                    double lowest = 0, highest = 0;
                    if (!clear || !placeOnPath(n.street->line, s, text, font, Qt::black, &lowest, &highest))
                        continue;
                    n.placed << centre;
                    out.streetLabels << StreetLabel{n.street->name, s, s + width, text, font, lowest, highest, QRectF()};
                    return true;
                }
            }
        return false;
    }

    // Every stretch between two points that a route walks, and the stretches on both sides of
    // a change of name, carry the name; then names repeat along every street.
    void placeStreetNames(RenderedMap &out)
    {
        QList<NamedStreet> named;
        for (const Street &s : town.streets) {
            NamedStreet n{&s, pixelFont("DejaVu Sans", streetNamePixels, s.cls == StreetClass::Avenue),
                          {s.name}, polylineLength(s.line), obstaclesOn(s), {0}, {}};
            if (shortName(s.name) != s.name)
                n.texts << shortName(s.name);
            for (const int number : town.pointsAlong(s.name))
                n.stops << projectOnto(s.line, town.point(number)->pos);
            n.stops << n.length;
            named << n;
        }
        auto stopOf = [&](const NamedStreet &n, int number) {
            const QList<int> along = town.pointsAlong(n.street->name);
            return along.indexOf(number) + 1;
        };
        for (NamedStreet &n : named) {
            for (const Task &task : town.tasks)
                for (qsizetype i = 1; i < task.route.size(); ++i) {
                    if (town.joiningStreet(task.route[i - 1], task.route[i]) != n.street->name)
                        continue;
                    const int a = std::min(stopOf(n, task.route[i - 1]), stopOf(n, task.route[i]));
                    const double lo = n.stops[a], hi = n.stops[a + 1];
                    bool has = false;
                    for (const double c : n.placed)
                        has |= c > lo && c < hi;
                    if (!has && !nameInside(n, lo, hi, (lo + hi) / 2, out))
                        warnings << QStringLiteral("no name on %1 between points %2 and %3")
                                        .arg(n.street->name).arg(task.route[i - 1]).arg(task.route[i]);
                }
            for (const NameChange &change : town.nameChanges) {
                if (change.from != n.street->name && change.to != n.street->name)
                    continue;
                const int k = stopOf(n, change.point);
                const double lo = k == 1 ? n.stops[1] : n.stops[k - 1];
                const double hi = k == 1 ? n.stops[2] : n.stops[k];
                bool has = false;
                for (const double c : n.placed)
                    has |= c > lo && c < hi;
                const double half = QFontMetricsF(n.font).horizontalAdvance(n.texts.first()) / 2 + 20;
                if (!has && !nameInside(n, lo, hi, k == 1 ? lo + half : hi - half, out))
                    warnings << QStringLiteral("no name on %1 beside point %2").arg(n.street->name).arg(change.point);
            }
        }
        for (NamedStreet &n : named) {
            for (qsizetype i = 1; i < n.stops.size(); ++i) {
                const double lo = n.stops[i - 1], hi = n.stops[i];
                QList<double> wanted{(lo + hi) / 2};
                if (hi - lo > 2 * nameRepeat) {
                    wanted.clear();
                    for (double c = lo + nameRepeat / 2; c < hi - nameRepeat / 2; c += nameRepeat)
                        wanted << c;
                }
                for (const double c : wanted) {
                    bool near = false;
                    for (const double other : n.placed)
                        near |= std::abs(other - c) < nameSpacing;
                    if (!near)
                        nameInside(n, std::max(lo, c - nameRepeat / 2), std::min(hi, c + nameRepeat / 2), c, out);
                }
            }
            if (n.placed.isEmpty())
                warnings << QStringLiteral("no name on %1").arg(n.street->name);
        }
    }

    // A square's name goes inside it, as near the landmark standing on it as it fits, so that
    // the two are read together.
    void placeSquareNames()
    {
        const QFont font = pixelFont("DejaVu Serif", 12, false, true);
        const QFontMetricsF fm(font);
        for (const Area &a : town.areas) {
            if (a.kind != Area::Square)
                continue;
            const QRectF bounds = a.outline.boundingRect();
            QPointF near = bounds.center();
            for (const Landmark &l : town.landmarks)
                if (a.outline.containsPoint(l.footprint.boundingRect().center(), Qt::OddEvenFill))
                    near = l.footprint.boundingRect().center();
            const double w = fm.horizontalAdvance(a.name), h = fm.ascent() + 4;
            QList<QPointF> spots;
            for (double y = bounds.top() + h / 2; y <= bounds.bottom() - h / 2; y += 3)
                for (double x = bounds.left() + w / 2; x <= bounds.right() - w / 2; x += 3)
                    spots << QPointF(x, y);
            std::stable_sort(spots.begin(), spots.end(), [&](QPointF p1, QPointF p2) {
                return QLineF(p1, near).length() < QLineF(p2, near).length();
            });
            bool placed = false;
            for (const QPointF &c : spots) {
                const QRectF box(c.x() - w / 2, c.y() - h / 2, w, h);
                const QPolygonF outline(box);
                if (!a.outline.containsPoint(box.topLeft(), Qt::OddEvenFill) || !a.outline.containsPoint(box.bottomRight(), Qt::OddEvenFill)
                    || !a.outline.containsPoint(box.topRight(), Qt::OddEvenFill) || !a.outline.containsPoint(box.bottomLeft(), Qt::OddEvenFill)
                    || !labels.isFree(outline) || !boxOffStreets(box) || overLandmark(box))
                    continue;
                labels.add(outline);
                drawHaloText(p, textPath(font, a.name, QPointF(box.left(), box.top() + 2 + fm.ascent())), QColor(90, 60, 40), 1.5);
                placed = true;
                break;
            }
            if (!placed)
                warnings << QStringLiteral("no room for the square's name %1").arg(a.name);
        }
    }

    void placeRiverNames()
    {
        const QFont font = pixelFont("DejaVu Serif", 15, false, true);
        const QString name = QStringLiteral("река Береста");
        const double w = QFontMetricsF(font).horizontalAdvance(name);
        const double length = polylineLength(town.river);
        for (double from = 250; from + w < length;) {
            if (placeOnPath(town.river, from, name, font, colour::waterText))
                from += w + 700;
            else
                from += 20;
        }
        const QFont big = pixelFont("DejaVu Serif", 22, false, true);
        for (const Area &a : town.areas) {
            if (a.kind == Area::Water) {
                const QPointF c = a.name.startsWith(QStringLiteral("озеро")) ? a.outline.boundingRect().center()
                                                                            : QPointF(2700, 2420);
                placeCentred(a.name, big, c, colour::waterText);
            } else if (a.kind == Area::Park || a.kind == Area::Wood) {
                // On the green itself, not on a lake inside it.
                const QFont font = pixelFont("DejaVu Serif", 14, false, true);
                const double w = QFontMetricsF(font).horizontalAdvance(a.name);
                QPointF c = a.outline.boundingRect().center();
                while (water.intersects(QRectF(c.x() - w / 2 - 4, c.y() - 14, w + 8, 28)) && c.y() > a.outline.boundingRect().top())
                    c.ry() -= 10;
                placeCentred(a.name, font, c, QColor(40, 100, 40));
            }
        }
    }

    // Sets a label centred near c; with offStreets only where no street band runs under it.
    bool placeCentred(const QString &text, const QFont &font, QPointF c, const QColor &fill, double spacing = 0,
                      bool offStreets = false)
    {
        QFont f = font;
        if (spacing > 0)
            f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        const QFontMetricsF fm(f);
        const double w = fm.horizontalAdvance(text);
        QList<QPointF> shifts{QPointF(0, 0), QPointF(0, -40), QPointF(0, 40), QPointF(-80, 0), QPointF(80, 0),
                              QPointF(0, -80), QPointF(0, 80)};
        if (offStreets) {
            shifts.clear();
            for (int r = 0; r <= 360; r += 12)
                for (int dy = -r; dy <= r; dy += 12)
                    for (int dx : {-2 * r, 2 * r})
                        shifts << QPointF(r ? dx : 0, dy);
        }
        for (const QPointF &shift : shifts) {
            const QPointF at = c + shift;
            const QRectF box(at.x() - w / 2, at.y() - fm.ascent() / 2 - 2, w, fm.ascent() + 4);
            if (!labels.isFree(QPolygonF(box)) || (offStreets && !boxOffStreets(box)))
                continue;
            labels.add(QPolygonF(box));
            drawHaloText(p, textPath(f, text, QPointF(at.x() - w / 2, at.y() + fm.ascent() / 2 - 2)), fill, 1.5);
            return true;
        }
        return false;
    }

    // Too near a numeral, or in its row, where it would read as one more number of the row.
    bool nearNumeral(const QPolygonF &box) const
    {
        for (const QRectF &zone : numeralZones)
            if (!separated(box, QPolygonF(zone.adjusted(-houseNumberGap, -houseNumberGap, houseNumberGap, houseNumberGap)))
                || !separated(box, QPolygonF(zone.adjusted(-houseNumberRow, -numeralRowSlack, houseNumberRow, numeralRowSlack))))
                return true;
        return false;
    }

    void drawHouseNumbers(RenderedMap &out)
    {
        const QFont font = pixelFont("DejaVu Sans", 8);
        const QFontMetricsF fm(font);
        QHash<QString, QList<const House *>> byStreet;
        for (const House &h : houses)
            byStreet[h.street + (h.side < 0 ? "<" : ">")] << &h;
        QStringList rows = byStreet.keys();
        rows.sort();
        for (const QString &key : rows) {
            QList<const House *> row = byStreet.value(key);
            std::sort(row.begin(), row.end(), [](const House *a, const House *b) { return a->along < b->along; });
            int number = row.isEmpty() || row.first()->side < 0 ? 1 : 2;
            for (const House *h : row) {
                const QString text = QString::number(number);
                number += 2;
                const double w = fm.horizontalAdvance(text);
                if (w + 3 > h->width)
                    continue;
                double angle = h->angle;
                if (angle > 90)
                    angle -= 180;
                if (angle < -90)
                    angle += 180;
                const QPolygonF box = orientedBox(h->centre, w + 2, fm.ascent() + 1, angle);
                if (!labels.isFree(box) || nearNumeral(box))
                    continue;
                labels.add(box);
                out.houseNumbers << box;
                p.save();
                p.translate(h->centre);
                p.rotate(angle);
                p.setPen(QColor(110, 60, 50));
                p.setFont(font);
                p.drawText(QPointF(-w / 2, fm.ascent() / 2 - 0.5), text);
                p.restore();
            }
        }
    }

    void placeDistrictNames()
    {
        const QFont font = pixelFont("DejaVu Sans", 26, true);
        struct D { const char *name; QPointF at; };
        const D districts[] = {
            {"СЛОБОДА", {640, 250}},       {"ПРИВОКЗАЛЬНЫЙ", {2520, 160}}, {"ЗАПАДНЫЙ", {420, 920}},
            {"СТАРЫЙ ГОРОД", {1900, 1300}}, {"ЮЖНЫЙ", {1050, 2150}},        {"ЗАРЕЧЬЕ", {3700, 620}},
            {"ВОСТОЧНЫЙ", {4080, 1900}},    {"ПОРТОВЫЙ", {2050, 1900}},     {"ФАБРИЧНЫЙ", {2500, 580}},
        };
        for (const D &d : districts)
            if (!placeCentred(QString::fromUtf8(d.name), font, d.at, colour::district, 9, true))
                warnings << QStringLiteral("no room for district %1").arg(QString::fromUtf8(d.name));
    }

    void drawFrame(const QRectF &r)
    {
        p.setPen(QPen(QColor(110, 70, 50), 3));
        p.setBrush(QColor(253, 248, 236));
        p.drawRect(r);
        p.setPen(QPen(QColor(110, 70, 50), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(7, 7, -7, -7));
    }

    void drawCartouche()
    {
        const QRectF r = cartoucheRect;
        drawFrame(r);
        p.setPen(QColor(90, 40, 30));
        p.setFont(pixelFont("DejaVu Serif", 54, true));
        p.drawText(QRectF(r.left(), r.top() + 16, r.width(), 70), Qt::AlignCenter, QStringLiteral("Берестань"));
        p.setFont(pixelFont("DejaVu Serif", 16, false, true));
        p.drawText(QRectF(r.left(), r.top() + 88, r.width(), 24), Qt::AlignCenter, QStringLiteral("план города"));
        const QPointF bar(r.left() + 50, r.bottom() - 48);
        p.setPen(QPen(Qt::black, 1));
        for (int i = 0; i < 5; ++i) {
            p.setBrush(i % 2 ? Qt::white : Qt::black);
            p.drawRect(QRectF(bar.x() + i * 100, bar.y(), 100, 8));
        }
        p.setFont(pixelFont("DejaVu Sans", 12));
        for (int i = 0; i <= 5; i += 1)
            p.drawText(QRectF(bar.x() + i * 100 - 30, bar.y() + 11, 60, 16), Qt::AlignCenter,
                       i == 5 ? QStringLiteral("500 м") : QString::number(i * 100));
        const QPointF north(r.right() - 45, r.top() + 80);
        QPolygonF arrow{north + QPointF(0, -40), north + QPointF(13, 14), north + QPointF(0, 4), north + QPointF(-13, 14)};
        p.setBrush(QColor(90, 40, 30));
        p.drawPolygon(arrow);
        p.setFont(pixelFont("DejaVu Serif", 16, true));
        p.drawText(QRectF(north.x() - 15, north.y() + 16, 30, 20), Qt::AlignCenter, QStringLiteral("С"));
    }

    // The key to the route points, framed like the title. Its sample numeral is one that no
    // point of the map carries, so that nobody looks for it in a route.
    void drawLegend()
    {
        const QRectF r = legendRect;
        drawFrame(r);
        p.setPen(QColor(90, 40, 30));
        p.setFont(pixelFont("DejaVu Serif", 16, false, true));
        p.drawText(QRectF(r.left(), r.top() + 14, r.width(), 24), Qt::AlignCenter, QStringLiteral("Условные обозначения"));
        int sample = 10;
        while (town.point(sample))
            ++sample;
        // The sample stands where most numerals of the map stand: up-right of its dot, at their
        // usual distance.
        QList<double> gaps;
        for (const auto &[number, origin] : numerals)
            gaps << numeralGap(town.point(number)->pos, numeralBox(number, origin));
        std::sort(gaps.begin(), gaps.end());
        const double gap = gaps.isEmpty() ? 8 : gaps[gaps.size() / 2];
        const QPointF dot(r.left() + 36, r.top() + 80);
        const QRectF glyph = numeralPath(sample, {}).boundingRect();
        const QRectF zone = numeralZoneAt(dot, numeralDirections[0], gap, numeralBox(sample, {}).size());
        const QPointF origin = zone.center() - glyph.center();
        drawDot(dot);
        drawHaloText(p, numeralPath(sample, origin), colour::numeral, 1.6);
        p.setPen(Qt::black);
        p.setFont(pixelFont("DejaVu Sans", 15));
        p.drawText(QPointF(r.left() + 92, r.top() + 72), QStringLiteral("— пункт маршрута"));
    }
};

} // namespace

QPainterPath numeralPath(int number, QPointF origin)
{
    return textPath(pixelFont("Liberation Serif", 18, true), QString::number(number), origin);
}

QRectF numeralBox(int number, QPointF origin)
{
    return numeralPath(number, origin).boundingRect().adjusted(-2, -2, 2, 2);
}

QRectF numeralZoneAt(QPointF dot, double directionDeg, double gap, QSizeF size)
{
    const double a = qDegreesToRadians(directionDeg);
    const QPointF u(std::cos(a), std::sin(a));
    const QPointF near = dot + u * gap;
    const double left = u.x() > 0.01 ? near.x() : u.x() < -0.01 ? near.x() - size.width() : near.x() - size.width() / 2;
    const double top = u.y() > 0.01 ? near.y() : u.y() < -0.01 ? near.y() - size.height() : near.y() - size.height() / 2;
    return QRectF(QPointF(left, top), size);
}

double numeralGap(QPointF dot, const QRectF &box)
{
    const double dx = std::max({box.left() - dot.x(), 0.0, dot.x() - box.right()});
    const double dy = std::max({box.top() - dot.y(), 0.0, dot.y() - box.bottom()});
    return std::hypot(dx, dy);
}

RenderedMap renderMap(const Town &town)
{
    RenderedMap out;
    out.image = QImage(town.size.toSize(), QImage::Format_RGB888);
    Painter painter(town, out.image);
    painter.run(out);
    out.warnings = painter.warnings;
    return out;
}

double letteringHeight(const QFont &font)
{
    return textPath(font, QStringLiteral("Ду")).boundingRect().height();
}

double bandClearance(const QRectF &box, const Street &street)
{
    double best = 1e18;
    for (double y = box.top(); y <= box.bottom() + 0.1; y += std::min(box.height() / 3, 4.0))
        for (double x = box.left(); x <= box.right() + 0.1; x += std::min(box.width() / 4, 4.0)) {
            double d = 0;
            projectOnto(street.line, QPointF(x, y), &d);
            best = std::min(best, d - street.width() / 2);
        }
    return best;
}

QRectF levelNameRoom(const QRectF &box, const Street &own)
{
    double d = 0;
    const QPointF near = pointAtLength(own.line, projectOnto(own.line, box.center(), &d));
    return near.x() < box.center().x() ? box.adjusted(0, 0, box.width(), 0) : box.adjusted(-box.width(), 0, 0, 0);
}
