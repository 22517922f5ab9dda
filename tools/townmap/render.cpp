#include "render.h"
#include "random.h"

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

QPolygonF orientedBox(QPointF centre, double w, double h, double angleDeg)
{
    const double a = qDegreesToRadians(angleDeg);
    const QPointF u(std::cos(a) * w / 2, std::sin(a) * w / 2);
    const QPointF v(-std::sin(a) * h / 2, std::cos(a) * h / 2);
    return QPolygonF{centre - u - v, centre + u - v, centre + u + v, centre - u + v};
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

struct Painter
{
    const Town &town;
    QImage &image;
    QPainter p;
    Ground ground;
    LabelSpace labels;
    Random random{0x7A1E57A};
    QList<QPolygonF> streetBands; // per street, for numeral placement
    QPainterPath water;

    Painter(const Town &t, QImage &img) : town(t), image(img), ground(img.size()) { }

    void run(RenderedMap &out)
    {
        water = waterPath(town);
        p.begin(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(image.rect(), colour::land);
        markGround();
        drawAreas();
        drawWater();
        drawLandmarks();
        drawBuildings();
        drawRailway();
        drawStreets();
        drawGrid();
        placeNumerals(out);
        placeLandmarkNames();
        placeStreetNames();
        placeRiverNames();
        drawHouseNumbers();
        placeDistrictNames();
        drawCartouche();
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
                p.setPen(QPen(colour::landmarkEdge, 1.5));
                p.setBrush(colour::landmark);
                p.drawEllipse(r);
                p.setBrush(QColor(120, 180, 100));
                p.drawRoundedRect(r.adjusted(48, 36, -48, -36), 6, 6);
                p.setPen(QPen(Qt::white, 1.2));
                p.drawLine(QPointF(r.center().x(), r.top() + 36), QPointF(r.center().x(), r.bottom() - 36));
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

    void drawBuildings()
    {
        QPainter *g = ground.painter();
        p.setPen(QPen(colour::buildingEdge, 1));
        p.setBrush(colour::building);
        for (const Street &s : town.streets)
            for (int side : {-1, 1})
                for (int row = 0; row < 3; ++row)
                    buildRow(s, side, row, g);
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

    void buildRow(const Street &s, int side, int row, QPainter *g)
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

    void drawGrid()
    {
        const int cell = 550;
        p.setPen(QPen(colour::grid, 1.2));
        for (int x = cell; x < image.width(); x += cell)
            p.drawLine(QPointF(x, 0), QPointF(x, image.height()));
        for (int y = cell; y < image.height(); y += cell)
            p.drawLine(QPointF(0, y), QPointF(image.width(), y));
        const QString letters = QStringLiteral("АБВГДЕЖЗ");
        const QFont font = pixelFont("DejaVu Sans", 14, true);
        auto tag = [&](const QString &text, QPointF centre) {
            const QRectF box(centre.x() - 11, centre.y() - 10, 22, 20);
            p.setPen(QPen(colour::grid, 1));
            p.setBrush(QColor(255, 255, 255, 220));
            p.drawRect(box);
            p.setPen(colour::grid.darker(140));
            p.setFont(font);
            p.drawText(box, Qt::AlignCenter, text);
            labels.add(QPolygonF(box.adjusted(-2, -2, 2, 2)));
        };
        for (int i = 0; i * cell < image.width(); ++i) {
            tag(letters.mid(i, 1), QPointF(i * cell + cell / 2, 12));
            tag(letters.mid(i, 1), QPointF(i * cell + cell / 2, image.height() - 12));
        }
        for (int j = 0; j * cell < image.height(); ++j) {
            const double y = std::min(j * cell + cell / 2.0, (j * cell + image.height()) / 2.0);
            tag(QString::number(j + 1), QPointF(12, y));
            tag(QString::number(j + 1), QPointF(image.width() - 12, y));
        }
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
        const double stepX = std::min(box.width() / 4, 12.0);
        for (double y = box.top(); y <= box.bottom() + 0.1; y += box.height() / 3)
            for (double x = box.left(); x <= box.right() + 0.1; x += stepX)
                if (streetClearance(QPointF(x, y)) < 0)
                    return false;
        return true;
    }

    QList<QPair<int, QPointF>> numerals;

    void placeNumerals(RenderedMap &out)
    {
        for (const TownPoint &pt : town.points) {
            const QRectF glyph = numeralPath(pt.number, {}).boundingRect();
            double maxHalf = 0;
            for (const QString &name : pt.streets)
                if (const Street *s = town.street(name))
                    maxHalf = std::max(maxHalf, s->width() / 2);
            bool placed = false;
            QPointF origin;
            for (int attempt = 0; attempt < 3 && !placed; ++attempt)
                for (int k = 0; k < 16 && !placed; ++k) {
                    const double angle = qDegreesToRadians(45.0 + 90 * (k % 4) + (k / 4) * 22.5);
                    const double r = maxHalf + 10 + attempt * 8 + glyph.width() / 4;
                    const QPointF centre = pt.pos + QPointF(std::cos(angle), -std::sin(angle)) * r;
                    const QPointF o = centre - glyph.center();
                    const QRectF box = glyph.translated(o).adjusted(-2, -2, 2, 2);
                    if ((attempt < 2 && !boxOffStreets(box)) || !labels.isFree(QPolygonF(box)))
                        continue;
                    origin = o;
                    placed = true;
                }
            if (!placed) {
                warnings << QStringLiteral("numeral %1 set over a street").arg(pt.number);
                const QPointF o = pt.pos + QPointF(maxHalf + 4, -maxHalf - 4) - QPointF(glyph.left(), glyph.bottom());
                origin = o;
            }
            const double margin = pt.number == 49 ? 11 : 3; // 49 stands in a disc
            labels.add(QPolygonF(glyph.translated(origin).adjusted(-margin, -margin, margin, margin)));
            out.numeralOrigin.insert(pt.number, origin);
            numerals << qMakePair(pt.number, origin);
        }
    }

    void drawNumerals()
    {
        for (const TownPoint &pt : town.points) {
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(colour::numeral);
            p.drawEllipse(pt.pos, 2.5, 2.5);
        }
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

    void placeLandmarkNames()
    {
        const QFont font = pixelFont("DejaVu Sans", 11, true);
        const QFontMetricsF fm(font);
        for (const Landmark &l : town.landmarks) {
            const QRectF r = l.footprint.boundingRect();
            const double w = fm.horizontalAdvance(l.caption);
            QList<QPointF> candidates{r.center(), QPointF(r.center().x(), r.bottom() + 9),
                                      QPointF(r.center().x(), r.top() - 9), QPointF(r.right() + w / 2 + 5, r.center().y()),
                                      QPointF(r.left() - w / 2 - 5, r.center().y())};
            if (w + 6 > r.width())
                candidates.removeFirst();
            bool placed = false;
            for (const QPointF &c : candidates) {
                const QRectF box(c.x() - w / 2 - 2, c.y() - 8, w + 4, 16);
                if (!labels.isFree(QPolygonF(box)) || (c != r.center() && !boxOffStreets(box)))
                    continue;
                labels.add(QPolygonF(box));
                drawHaloText(p, textPath(font, l.caption, QPointF(c.x() - w / 2, c.y() + fm.ascent() / 2 - 1)),
                             QColor(90, 30, 20), 1.5);
                placed = true;
                break;
            }
            if (!placed)
                warnings << QStringLiteral("no room for the caption %1").arg(l.caption);
        }
    }

    // Text along a line: set on straight stretches, away from junctions, upright.
    bool placeAlong(const QPolygonF &line, double from, double textWidth, const QString &text,
                    const QFont &font, const QColor &fill, const QList<double> &avoid, double *placedAt)
    {
        const QFontMetricsF fm(font);
        const double length = polylineLength(line);
        for (double s = from; s + textWidth < length - 10 && s < from + 500; s += 4) {
            bool nearJunction = false;
            for (double j : avoid)
                nearJunction |= j > s - 11 && j < s + textWidth + 11;
            if (nearJunction)
                continue;
            const QPointF a = pointAtLength(line, s);
            const QPointF b = pointAtLength(line, s + textWidth);
            bool straight = true;
            for (double t = s; t <= s + textWidth; t += 8) {
                const QPointF q = pointAtLength(line, t);
                const QLineF chord(a, b);
                const QPointF d = b - a;
                const double cross = std::abs(d.x() * (q.y() - a.y()) - d.y() * (q.x() - a.x())) / chord.length();
                straight &= cross < 2.5;
            }
            if (!straight)
                continue;
            double angle = qRadiansToDegrees(std::atan2(b.y() - a.y(), b.x() - a.x()));
            if (angle > 90)
                angle -= 180;
            if (angle < -90)
                angle += 180;
            const QPointF centre = (a + b) / 2;
            const QPolygonF box = orientedBox(centre, textWidth + 6, fm.height() + 2, angle);
            if (!labels.isFree(box))
                continue;
            labels.add(box);
            p.save();
            p.translate(centre);
            p.rotate(angle);
            drawHaloText(p, textPath(font, text, QPointF(-textWidth / 2, (fm.ascent() - fm.descent()) / 2)), fill, 1.5);
            p.restore();
            *placedAt = s;
            return true;
        }
        return false;
    }

    QStringList warnings;

    QList<double> junctionsOn(const Street &s) const
    {
        QList<double> out;
        for (const Street &o : town.streets) {
            if (&o == &s)
                continue;
            for (qsizetype i = 1; i < s.line.size(); ++i)
                for (qsizetype j = 1; j < o.line.size(); ++j) {
                    QPointF hit;
                    if (QLineF(s.line[i - 1], s.line[i]).intersects(QLineF(o.line[j - 1], o.line[j]), &hit)
                        == QLineF::BoundedIntersection)
                        out << projectOnto(s.line, hit);
                }
        }
        for (qsizetype i = 1; i < s.line.size(); ++i)
            for (qsizetype j = 1; j < town.railway.size(); ++j) {
                QPointF hit;
                if (QLineF(s.line[i - 1], s.line[i]).intersects(QLineF(town.railway[j - 1], town.railway[j]), &hit)
                    == QLineF::BoundedIntersection)
                    out << projectOnto(s.line, hit);
            }
        return out;
    }

    void placeStreetNames()
    {
        for (const Street &s : town.streets) {
            const QFont font = pixelFont("DejaVu Sans", s.cls == StreetClass::Avenue ? 11 : 10,
                                         s.cls == StreetClass::Avenue);
            const double w = QFontMetricsF(font).horizontalAdvance(s.name);
            const double length = polylineLength(s.line);
            const QList<double> avoid = junctionsOn(s);
            double from = std::min(120.0, std::max(10.0, (length - w) / 2 - 200));
            if (length < 700)
                from = std::max(10.0, (length - w) / 2 - 120);
            double at = 0;
            int placed = 0;
            while (from + w < length) {
                if (!placeAlong(s.line, from, w, s.name, font, Qt::black, avoid, &at)) {
                    from += 500;
                } else {
                    from = at + w + 780;
                    ++placed;
                }
            }
            if (!placed)
                warnings << QStringLiteral("no name on %1").arg(s.name);
        }
    }

    void placeRiverNames()
    {
        const QFont font = pixelFont("DejaVu Serif", 15, false, true);
        const QString name = QStringLiteral("река Береста");
        const double w = QFontMetricsF(font).horizontalAdvance(name);
        double from = 250, at = 0;
        while (from + w < polylineLength(town.river)) {
            if (placeAlong(town.river, from, w, name, font, colour::waterText, {}, &at))
                from = at + w + 700;
            else
                from += 300;
        }
        const QFont big = pixelFont("DejaVu Serif", 22, false, true);
        for (const Area &a : town.areas) {
            if (a.kind == Area::Water) {
                const QPointF c = a.name.startsWith(QStringLiteral("озеро")) ? a.outline.boundingRect().center()
                                                                            : QPointF(2700, 2420);
                placeCentred(a.name, big, c, colour::waterText);
            } else if (a.kind == Area::Square) {
                placeCentred(a.name, pixelFont("DejaVu Serif", 11, false, true),
                             a.outline.boundingRect().bottomLeft() + QPointF(58, -14), QColor(90, 60, 40));
            } else if (a.kind == Area::Park || a.kind == Area::Wood) {
                placeCentred(a.name, pixelFont("DejaVu Serif", 14, false, true), a.outline.boundingRect().center(),
                             QColor(40, 100, 40));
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

    void drawHouseNumbers()
    {
        const QFont font = pixelFont("DejaVu Sans", 8);
        const QFontMetricsF fm(font);
        QHash<QString, QList<const House *>> byStreet;
        for (const House &h : houses)
            byStreet[h.street + (h.side < 0 ? "<" : ">")] << &h;
        for (auto it = byStreet.begin(); it != byStreet.end(); ++it) {
            QList<const House *> row = it.value();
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
                if (!labels.isFree(box))
                    continue;
                labels.add(box);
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
            {"СЛОБОДА", {640, 150}},       {"ПРИВОКЗАЛЬНЫЙ", {2520, 160}}, {"ЗАПАДНЫЙ", {420, 920}},
            {"СТАРЫЙ ГОРОД", {1900, 1300}}, {"САДОВЫЙ", {1050, 2150}},      {"ЗАРЕЧЬЕ", {3700, 620}},
            {"ОЗЁРНЫЙ", {4080, 1900}},      {"ПОРТОВЫЙ", {2050, 1900}},     {"ЗАВОДСКОЙ", {2500, 580}},
        };
        for (const D &d : districts)
            if (!placeCentred(QString::fromUtf8(d.name), font, d.at, colour::district, 9, true))
                warnings << QStringLiteral("no room for district %1").arg(QString::fromUtf8(d.name));
    }

    void drawCartouche()
    {
        const QRectF r(3740, 2385, 600, 210);
        p.setPen(QPen(QColor(110, 70, 50), 3));
        p.setBrush(QColor(253, 248, 236));
        p.drawRect(r);
        p.setPen(QPen(QColor(110, 70, 50), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(7, 7, -7, -7));
        labels.add(QPolygonF(r));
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
};

} // namespace

QPainterPath numeralPath(int number, QPointF origin)
{
    return textPath(pixelFont("Liberation Serif", 18, true), QString::number(number), origin);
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
