#pragma once

struct MapCanvas;

// The railway and the street bands over it: each band cased, the wider classes over the
// narrower, bridges with a parapet over water, the rails drawn again across the level crossings.
void drawStreets(MapCanvas &canvas);
