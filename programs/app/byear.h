#pragma once

class TForm1;

// The quiz for a pupil who listens: F6 and Shift+F6 move between the route row, the buttons and
// the map, which is then walked by its streets (mapview/mapguide.h) from the point list and the
// street graph built into the program; the window speaks what the eye would see change. A
// pupil who uses none of these keys meets the window as before.
void setUpByEar(TForm1 &form);
