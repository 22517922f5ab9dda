#pragma once

struct MapCanvas;

// The ground under everything else: blocks, woods, parks, squares, industry, water and the
// landmarks' footprints, each also marked on the canvas's ground mask so no house is set on
// them, nor on a street or the railway.
void drawGround(MapCanvas &canvas);
