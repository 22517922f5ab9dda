/*
 * Reads a resource picture with the decoder its file-name suffix names.
 */
#include "app/builtinpicture.h"

#include <QImageReader>

QImage readBuiltInPicture(const QString &path)
{
    QImageReader reader(path, path.section(QLatin1Char('.'), -1).toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
