#include "quiz/routekeys.h"

bool filterRouteKey(char &key, int col, int lastCol)
{
    if (key == 8 || (key >= '0' && key <= '9'))
        return false;
    if (key == 13)
        return col < lastCol;
    key = 0;
    return false;
}
