#pragma once

#include "render.h"
#include "town.h"

#include <QByteArray>

// The point list and the street graph written beside the map, as UTF-8 text, one record a
// line, fields separated by tabs; lines starting with '#' are comments.
//   map-points.txt: number, x, y, name (or "перекрёсток"), streets joined by "; ",
//                   numeral baseline origin x, y
//   map-graph.txt:  number, number, street   (neighbours along that street)
QByteArray pointListText(const Town &town, const RenderedMap *map);
QByteArray streetGraphText(const Town &town);
