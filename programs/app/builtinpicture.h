#pragma once

#include <QImage>
#include <QString>

// A picture built into the program (a button glyph, a size of the window icon), read by the
// decoder its file name names. Asking Qt to guess the format would load every image plugin
// installed, a millisecond of start-up for formats the program never reads.
QImage readBuiltInPicture(const QString &path);
