#pragma once

#include <QImage>
#include <QString>

#include <optional>

// The map picture read from a file and decoded as the program decodes it; none, with the
// reason, when the file cannot be read or decoded.
std::optional<QImage> readMapPicture(const QString &file, QString *error);

// Its size, from its header alone; none, with the reason, as above.
std::optional<QSize> readMapPictureSize(const QString &file, QString *error);
