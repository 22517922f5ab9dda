#pragma once

struct MapCanvas;
struct RenderedMap;

// Street names along their streets: first on every stretch that a route walks and on both
// sides of a change of name, then repeated along every street; where a stretch finds no room,
// a warning on the canvas.
void placeStreetNames(MapCanvas &canvas, RenderedMap &out);
