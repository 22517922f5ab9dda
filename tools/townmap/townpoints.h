#pragma once

#include "mappoints/pointmap.h"

struct RenderedMap;
struct Town;

// The town's route points and street joins as the point list holds them: a plain crossing
// named "перекрёсток", the numeral where `map` printed it (the origin when there is no map yet).
PointMap townPointMap(const Town &town, const RenderedMap *map);
