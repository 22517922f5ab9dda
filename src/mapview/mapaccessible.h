#pragma once

class ScrollBox;

// The map as a screen reader meets it while its guide has the focus: a list whose items are the
// map's points, each named by its number, kind and square and described by its exits, lying
// where it stands on the screen. Without a guide, or while the guide is away, the points are
// hidden and the map reads as before.
void installMapAccessible(ScrollBox *box);

// Tells the reader that the guide's point at `index` has the focus.
void tellMapPointFocus(ScrollBox *box, int index);
