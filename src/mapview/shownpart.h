#pragma once

#include <QRect>

class QWidget;

// The part of the widget that can show on screen, in screen coordinates: its rectangle cut by
// each of its parents' up to the window. Of the map picture, larger than its scroll box, that is
// the part the box shows; empty when none of it shows.
QRect shownPart(const QWidget *widget);
