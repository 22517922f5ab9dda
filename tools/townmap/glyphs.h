#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// The four button pictures and the application icon, kept as pixel art in the source.
struct PixelArt
{
    QString file;      // BMP file name
    int bitsPerPixel;  // 4 (standard 16-colour palette) or 24
    QStringList rows;  // one character per pixel, see paletteIndex()
};

QList<PixelArt> buttonGlyphs();
QImage artImage(const PixelArt &art);   // as a 32-bit image, for checks and previews
QByteArray bmpFile(const PixelArt &art); // the BMP the program loads

// The icon: three 32 x 32 images (2 colours, two of 16 colours) in one ICO file,
// and PNGs of the same picture for the Linux icon theme.
QByteArray icoFile();
QImage iconPicture(int size);
