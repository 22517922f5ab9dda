/*
 * Builds a palette in which every brush of the application palette counts as set explicitly.
 */
#include "widgets/explicitpalette.h"

#include <QApplication>

QPalette explicitApplicationPalette()
{
    QPalette palette = QApplication::palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            // Setting a brush to its own value still marks that role as set.
            palette.setBrush(g, r, palette.brush(g, r));
        }
    }
    return palette;
}
