#pragma once

#include <QByteArray>
#include <QImage>

// Encodes an RGB picture as the map ships: one baseline scan with Huffman tables fitted to the
// picture, JFIF 1.01 at 72 dpi, YCbCr 2x2,1x1,1x1, and a comment naming this generator. One
// scan lets libjpeg decode it row by row without holding every coefficient until a last scan
// (for the map a fifth of the CPU time, and none of the 35 MB); the fitted tables keep it
// within a few per cent of a progressive file's size.
QByteArray encodeJpeg(const QImage &image, int quality);

// The size the map picture is meant to have, about what a detailed town plan of this size takes.
constexpr qsizetype mapJpegTargetBytes = 2379328;

// The quality whose file size lands nearest the target, searched over 50..98.
int qualityNearSize(const QImage &image, qsizetype targetBytes, QByteArray *encoded);
