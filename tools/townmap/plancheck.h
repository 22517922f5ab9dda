#pragma once

#include "townmap/render.h"
#include "townmap/town.h"

#include <QStringList>

// What would make a reader of the plan stumble, one line for each fault, naming the place;
// empty when the plan reads clean. The generator writes no town with any of them.

// The grid against the streets and points: no grid line inside a street's roadway or along
// its kerb over a stretch that a route walks, none through a point's dot.
QStringList gridFaults(const Town &town);

// The numerals as drawn: none crossed by a grid line, over a house, a landmark or its track,
// among house numbers, or farther from its dot than the map's rule allows; the start of each
// task in the square its hint names.
QStringList numeralFaults(const Town &town, const RenderedMap &map);

// Street names as drawn: lettering at least 11 px high, never upside down, turned with their
// street, also where it runs up and down; a level name only on a stretch too short for it
// along the street, beside its street over its whole height, nearer that street than any
// other, and no other street within its length beyond its far end.
QStringList streetNameFaults(const Town &town, const RenderedMap &map);

// How the numerals stand by their dots, for the legend and for a look at the map as a whole.
struct NumeralStance
{
    int upRight = 0;        // numerals up-right of their dot
    int elsewhere = 0;
    int upRightCorners = 0; // points whose up-right is a corner, not across a street
    double medianGap = 0;  // px between the dot and the numeral's box
    double largestGap = 0;
};
NumeralStance numeralStance(const Town &town, const RenderedMap &map);

// A grid line is taken for a street where it runs inside the street's band or this close
// outside its kerb for longer than a crossing at kerbCrossingDeg would take.
constexpr double kerbMargin = 6;
constexpr double kerbCrossingDeg = 35;
constexpr double minLetteringHeight = 11;
// How far a name's letters may turn from the street under them, beyond the bend of the name.
constexpr double followSlackDeg = 10;
