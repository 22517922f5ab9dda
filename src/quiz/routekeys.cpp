/*
 * Passes digits and Backspace unchanged, and lets Enter move on only before lastCol; any other key
 * is cleared.
 */
#include "quiz/routekeys.h"

#include "text/charcodes.h"

bool filterRouteKey(char &key, int col, int lastCol)
{
    if (key == CharCode::Backspace || (key >= '0' && key <= '9'))
        return false;
    if (key == CharCode::Enter)
        return col < lastCol;
    key = 0;
    return false;
}
