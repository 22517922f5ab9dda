#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader is told of this folder's widgets. The application object installs them
// once, before any control exists, so that no control reaches a reader's cache as a plain widget.
void installAccessibleFactories();

// The factories, one for each file's widgets.
QAccessibleInterface *labelAccessible(const QString &className, QObject *object);
QAccessibleInterface *messageAccessible(const QString &className, QObject *object);
QAccessibleInterface *announcementAccessible(const QString &className, QObject *object);
QAccessibleInterface *stringGridAccessible(const QString &className, QObject *object);
QAccessibleInterface *bitBtnAccessible(const QString &className, QObject *object);
