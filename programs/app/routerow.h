#pragma once

#include <functional>

class QObject;
class QWidget;
class StringGrid;

// The route row as the window has it: one cell for each route position, with the names a screen
// reader gives the cells, and keyPress as its key filter (by default the rule the window's
// StringGrid1KeyPress runs). Tests and benchmarks make their row here, so that they drive the
// window's own.
StringGrid *createRouteRow(QWidget *parent, std::function<void(QObject *sender, char &key)> keyPress = {});

// The key filter's rule on the route row: Backspace and the digits pass, Enter passes and moves
// the row on to the next cell unless it stands on the last, anything else is dropped.
void routeRowKeyPress(StringGrid &row, char &key);
