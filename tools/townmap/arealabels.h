#pragma once

struct MapCanvas;
struct RenderedMap;

// The names of things other than streets, each placed against the labels already set and
// dropped with a warning on the canvas where none fits.

// A landmark's caption inside its footprint, or beside it on the side of its numeral.
void placeLandmarkNames(MapCanvas &canvas, RenderedMap &out);
void placeSquareNames(MapCanvas &canvas);
// The river along its course, the bay and the lake, the woods and the park, in italics.
void placeWaterAndGreenNames(MapCanvas &canvas);
// District names in large spaced capitals, over open ground off the streets.
void placeDistrictNames(MapCanvas &canvas);
