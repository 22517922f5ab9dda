/*
 * Cuts the widget's screen rectangle by each ancestor's, up to and including its window, stopping
 * early once empty; an empty result becomes a null QRect.
 */
#include "mapview/shownpart.h"

#include <QWidget>

QRect shownPart(const QWidget *widget)
{
    if (!widget)
        return {};
    QRect shown(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    for (const QWidget *w = widget->parentWidget(); w && !shown.isEmpty(); w = w->parentWidget()) {
        shown &= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (w->isWindow())
            break;
    }
    return shown.isEmpty() ? QRect() : shown;
}
