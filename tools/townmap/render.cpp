#include "townmap/render.h"

#include "townmap/arealabels.h"
#include "townmap/buildinglayer.h"
#include "townmap/canvas.h"
#include "townmap/gridlayer.h"
#include "townmap/groundlayer.h"
#include "townmap/numerallayer.h"
#include "townmap/streetlayer.h"
#include "townmap/streetnames.h"

// The layers in the order they are painted; labels go in the order of their priority, each
// against the boxes of those placed before it.
RenderedMap renderMap(const Town &town)
{
    RenderedMap out;
    out.image = QImage(town.size.toSize(), QImage::Format_RGB888);
    MapCanvas canvas(town, out.image);
    QPainter &p = canvas.p;
    p.begin(&out.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(out.image.rect(), colour::land);
    reserveGridAndLegend(canvas);
    drawGround(canvas);
    const PlacedNumerals numerals = placeNumerals(canvas, out);
    const QList<House> houses = drawBuildings(canvas, out);
    drawStreets(canvas);
    drawGrid(canvas);
    placeLandmarkNames(canvas, out);
    placeSquareNames(canvas);
    placeStreetNames(canvas, out);
    placeWaterAndGreenNames(canvas);
    drawHouseNumbers(canvas, houses, numerals.zones, out);
    placeDistrictNames(canvas);
    drawCartoucheAndLegend(canvas, numerals);
    drawNumerals(canvas, numerals);
    p.end();
    out.warnings = canvas.warnings;
    return out;
}
