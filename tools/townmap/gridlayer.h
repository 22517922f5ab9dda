#pragma once

struct MapCanvas;
struct PlacedNumerals;

// The grid's lines and its letter and number tags along the edges, the title's cartouche with
// the scale bar and north arrow, and the legend of the route points.

// Keeps the frames and the tags free of every label placed after it.
void reserveGridAndLegend(MapCanvas &canvas);
void drawGrid(MapCanvas &canvas);
// The legend's sample numeral stands by its dot as the map's numerals do (their median gap).
void drawCartoucheAndLegend(MapCanvas &canvas, const PlacedNumerals &numerals);
