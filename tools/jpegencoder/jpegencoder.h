#pragma once

#include <QByteArray>
#include <QImage>

#include <string_view>

// Encodes a picture as our tools write every JPEG: JFIF 1.01 at 72 dpi, YCbCr sampled
// 2x2, 1x1, 1x1, a comment marker naming the tool, and, when progressive, libjpeg's standard
// progression. The picture is converted to 24-bit RGB first when it is not already.
QByteArray encodeJpeg(const QImage &image, int quality, bool progressive, std::string_view comment);
