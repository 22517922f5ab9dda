#pragma once

#include "townmap/random.h"
#include "townmap/town.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

// What every layer of the map draws with: the picture and its painter, the mask of the ground
// already covered, the boxes of the labels placed so far and the one random sequence, which the
// layers draw from in the order the map is painted.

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

QFont pixelFont(const QString &family, int px, bool bold = false, bool italic = false);
QPainterPath textPath(const QFont &font, const QString &text, QPointF origin = {});
void drawHaloText(QPainter &p, const QPainterPath &text, const QColor &fill, double halo);
QPainterPath linePath(const QPolygonF &line);
// Whether two convex outlines are apart.
bool separated(const QPolygonF &a, const QPolygonF &b);

// Convex boxes of every placed label, bucketed for quick look-up.
class LabelSpace
{
public:
    bool isFree(const QPolygonF &box) const;
    void add(const QPolygonF &box);

private:
    static constexpr int cell = 100;
    static qint64 key(int x, int y) { return qint64(x + 1000) * 100000 + (y + 1000); }
    static QRect cellsOf(const QPolygonF &box);
    QList<QPolygonF> m_boxes;
    QHash<qint64, QList<int>> m_cells;
};

// A mask of what is already drawn on the ground; buildings go only where it is clear.
class Ground
{
public:
    explicit Ground(QSize size) : m_mask(size, QImage::Format_Grayscale8) { m_mask.fill(0); }
    QPainter *painter();
    void done() { m_painter.end(); }
    bool clear(const QPolygonF &poly) const;

private:
    QImage m_mask;
    QPainter m_painter;
};

// The frames of the title and the legend, in the free corners of the map.
const QRectF cartoucheRect(3740, 2385, 600, 210);
const QRectF legendRect(36, 2492, 350, 104);

struct MapCanvas
{
    MapCanvas(const Town &t, QImage &img);

    const Town &town;
    QImage &image;
    QPainter p;
    Ground ground;
    LabelSpace labels;
    Random random{0x7A1E57A};
    QPainterPath water;
    QStringList warnings;

    bool overLandmark(const QRectF &box) const;
    // How far the point is from the nearest street band or the railway; negative on one.
    double streetClearance(QPointF at) const;
    bool boxOffStreets(const QRectF &box) const;
    bool acrossGrid(const QRectF &box) const;
    // Sets a label centred near c; with offStreets only where no street band runs under it.
    bool placeCentred(const QString &text, const QFont &font, QPointF c, const QColor &fill, double spacing = 0,
                      bool offStreets = false);
    // Lays text along the line from arc position s, glyph by glyph and upright. Refuses where
    // the line bends too sharply under it or any glyph's place is taken.
    bool placeOnPath(const QPolygonF &line, double s, const QString &text, const QFont &font, const QColor &fill,
                     double *lowestAngle = nullptr, double *highestAngle = nullptr);
};
