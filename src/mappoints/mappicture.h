#pragma once

#include "mapdecoder/jpegpicture.h"

#include <QImage>
#include <QString>

#include <optional>

// The map picture read from a file and decoded as the program decodes it; none, with the
// reason, when the file cannot be read or decoded.
std::optional<QImage> readMapPicture(const QString &file, QString *error);

// The same in two steps: the file read and its header understood, which tells the picture's size,
// and then the picture decoded (FILE names it in the reason).
std::optional<JpegPicture> readMapPictureHeader(const QString &file, QString *error);
std::optional<QImage> decodeMapPicture(const JpegPicture &picture, const QString &file, QString *error);
