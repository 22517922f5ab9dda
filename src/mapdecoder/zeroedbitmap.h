#pragma once

#include <QImage>
#include <QSize>

// A bitmap whose pixels are all zero (black in RGB, colour 0 of a palette), its rows 32-bit
// aligned as QImage's own; null when the memory cannot be had. The decoder writes its rows in
// place, so a decoding that stops early leaves the rest black.
QImage zeroedBitmap(QSize size, QImage::Format format);
