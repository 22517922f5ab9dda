#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader is told of the map picture: its extents are the part of it that shows,
// so that a reader's click on it lands on the screen, on the map, and leaves the window active.
// Installed by the map view's builder before the picture control exists.
void installPictureAccessible();
QAccessibleInterface *pictureAccessible(const QString &className, QObject *object);
