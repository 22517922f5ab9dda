/*
 * Builds the window's route row and holds the key rule it gets when no filter is given.
 */
#include "app/routerow.h"

#include "quiz/quizdimensions.h"
#include "quiz/routekeys.h"
#include "widgets/stringgrid.h"

StringGrid *createRouteRow(QWidget *parent, std::function<void(QObject *sender, char &key)> keyPress)
{
    auto *row = new StringGrid(routeLength, parent);
    row->setCellNames(QStringLiteral("Пункт %1"), QStringLiteral("Номер %1-го пункта маршрута"));
    if (!keyPress)
        keyPress = [row](QObject *, char &key) { routeRowKeyPress(*row, key); };
    row->OnKeyPress = std::move(keyPress);
    return row;
}

void routeRowKeyPress(StringGrid &row, char &key)
{
    // The current column and the last index go to filterRouteKey; its true result moves the row
    // one cell on.
    if (filterRouteKey(key, row.col(), row.colCount() - 1))
        row.setCol(row.col() + 1);
}
