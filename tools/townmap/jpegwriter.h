#pragma once

#include <QByteArray>
#include <QImage>

// Encodes an RGB picture as a progressive baseline-compatible JPEG: JFIF 1.01 at 72 dpi,
// YCbCr 2x2,1x1,1x1, the standard progression, and a comment naming this generator.
QByteArray encodeJpeg(const QImage &image, int quality);

// The size the map picture is meant to have, about what a detailed town plan of this size takes.
constexpr qsizetype mapJpegTargetBytes = 2379328;

// The quality whose file size lands nearest the target, searched over 50..98.
int qualityNearSize(const QImage &image, qsizetype targetBytes, QByteArray *encoded);
