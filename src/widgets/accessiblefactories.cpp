/*
 * Installs each widget factory with Qt's accessibility once per process; the function-local static
 * makes any later call do nothing.
 */
#include "widgets/accessiblefactories.h"

#include <QAccessible>

void installAccessibleFactories()
{
    static const bool installed = [] {
        for (QAccessible::InterfaceFactory factory :
             {labelAccessible, messageAccessible, announcementAccessible, stringGridAccessible, bitBtnAccessible})
            QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}
