#pragma once

// The route row's key filter on one typed Windows-1251 character: Backspace and the digits
// pass, Enter passes and moves the row on to the next cell unless col is already lastCol,
// anything else becomes 0 and is dropped without a sound. Returns whether to move on.
bool filterRouteKey(char &key, int col, int lastCol);
