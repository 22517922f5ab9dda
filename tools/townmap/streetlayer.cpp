/*
 * Paints the railway and then the streets onto the canvas painter, in this order. First the rails
 * with white dashes, then a grey parapet clipped to the water so only bridges show it. Next a
 * casing 3 px wider than each band, then the fills from lanes up to avenues so wider classes cover
 * narrower ones at junctions. Last, the rails are redrawn clipped to the street bands, so level
 * crossings show the track over the road.
 */
#include "townmap/streetlayer.h"

#include "townmap/canvas.h"

#include <QPainterPathStroker>

namespace {

QColor streetFill(StreetClass cls)
{
    switch (cls) {
    case StreetClass::Avenue: return {232, 232, 118};
    case StreetClass::Main: return {238, 240, 150};
    case StreetClass::Side: return {246, 247, 192};
    case StreetClass::Lane: return {251, 251, 226};
    }
    // Reached only for a class value outside the four listed.
    return Qt::white;
}

void drawRailway(QPainter &p, const Town &town)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour::rail, 7, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPolyline(town.railway);
    QPen dashes(Qt::white, 3, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    dashes.setDashPattern({3, 3});
    p.setPen(dashes);
    p.drawPolyline(town.railway);
}

void drawStreetBands(MapCanvas &canvas)
{
    QPainter &p = canvas.p;
    const Town &town = canvas.town;
    // Bridges first: a dark parapet where a street crosses water.
    p.save();
    // The clip keeps the wide parapet strokes to the water; save and restore keep it from reaching
    // the bands drawn next.
    p.setClipPath(canvas.water);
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
    // Water is cut out so that no rails appear across bridges.
    p.setClipPath(bands.subtracted(canvas.water));
    p.setPen(QPen(colour::rail, 2));
    QPainterPathStroker railStroker;
    railStroker.setWidth(8);
    p.setBrush(Qt::NoBrush);
    // Stroking the railway with an 8 px stroker and outlining that stroke with a 2 px pen draws
    // two parallel rails about 8 px apart.
    p.drawPath(railStroker.createStroke(linePath(town.railway)));
    p.restore();
}

} // namespace

void drawStreets(MapCanvas &canvas)
{
    drawRailway(canvas.p, canvas.town);
    drawStreetBands(canvas);
}
