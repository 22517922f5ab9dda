/*
 * Turns pixel art, with one palette letter per pixel, into images and into the bytes of BMP and
 * ICO files. Each row character goes through paletteIndex into the 16-colour palette. artImage
 * gives the colours, while bmpFile and iconImage lay the pixels out with bitmapRows and put the
 * headers from putInfoHeader and putPalette in front. put16 and put32 write every number
 * little-endian. icoFile draws iconPicture once at 32 pixels and packs three encodings of it
 * behind one directory.
 */
#include "townmap/glyphs.h"

#include <QBuffer>
#include <QDataStream>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <functional>
#include <stdexcept>

namespace {

// The standard 16-colour palette, in its usual order, and the letter each art uses for it.
constexpr std::array<QRgb, 16> standardPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// A letter outside the string throws instead of picking a colour. A letter's position in the
// string is its palette index.
int paletteIndex(QChar c)
{
    // k black, m maroon, g green, o olive, n navy, p purple, t teal, s silver, d dark grey,
    // r red, l lime, y yellow, b blue, f fuchsia, c cyan, w white
    static const QString letters = QStringLiteral("kmgonptsdrlybfcw");
    const int i = int(letters.indexOf(c));
    if (i < 0)
        throw std::runtime_error("pixel art letter outside the palette");
    return i;
}

// Writes the low byte first, the order both file formats use for their numbers.
void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void put32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// Measures squared RGB distance and ignores alpha. On a tie the lower index wins, because only a
// strictly smaller distance replaces the best.
int nearestPaletteIndex(QRgb c)
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        const QRgb p = standardPalette[i];
        const int dr = qRed(c) - qRed(p), dg = qGreen(c) - qGreen(p), db = qBlue(c) - qBlue(p);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The pixels of an indexed or true-colour bitmap, bottom row first, rows padded to 4 bytes.
QByteArray bitmapRows(int width, int height, int bits, const std::function<quint32(int, int)> &pixel)
{
    // Each row is rounded up to whole 32-bit words. 16 pixels at 4 bits take 8 bytes; 20 pixels at
    // 4 bits take 12, of which 10 are used; 32 pixels at 1 bit take 4; 16 pixels at 24 bits take
    // 48.
    const int stride = ((width * bits + 31) / 32) * 4;
    QByteArray out;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const quint32 v = pixel(x, y);
            // v is laid out like a QRgb, so its low byte is blue, and the three bytes go out as
            // blue, green, red.
            if (bits == 24) {
                row[x * 3] = char(v & 0xFF);
                row[x * 3 + 1] = char((v >> 8) & 0xFF);
                row[x * 3 + 2] = char((v >> 16) & 0xFF);
            } else {
                const int bit = x * bits;
                // The leftmost pixel goes into the high bits of its byte. At 4 bits, x=0 gets
                // shift 4 and x=1 gets shift 0; at 1 bit, x=0 gets shift 7.
                const int shift = 8 - bits - bit % 8;
                // The value is ORed into the zeroed row, so v is expected to fit in the given
                // number of bits.
                row[bit / 8] = char(uchar(row[bit / 8]) | uchar(v << shift));
            }
        }
        out += row;
    }
    return out;
}

void putInfoHeader(QByteArray &out, int width, int height, int bits, int imageBytes, int colours)
{
    // Writes the 40-byte info header: its own size, width, height, one plane, bit depth, no
    // compression, pixel byte count, the two resolution fields, colours used and important
    // colours.
    put32(out, 40);
    put32(out, quint32(width));
    put32(out, quint32(height));
    put16(out, 1);
    put16(out, quint16(bits));
    put32(out, 0);
    put32(out, quint32(imageBytes));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, quint32(colours));
    put32(out, 0);
}

void putPalette(QByteArray &out, const QList<QRgb> &palette)
{
    // Each entry is four bytes (blue, green, red and a zero pad), so 16 colours add 64 bytes.
    for (QRgb c : palette) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
}

QList<QRgb> paletteList()
{
    return QList<QRgb>(standardPalette.begin(), standardPalette.end());
}

void checkArt(const PixelArt &art, int width, int height)
{
    // artImage takes the height from the rows themselves, so in practice this checks that every
    // row is as wide as the first.
    if (art.rows.size() != height)
        throw std::runtime_error(("wrong height: " + art.file).toStdString());
    for (const QString &row : art.rows)
        if (row.size() != width)
            throw std::runtime_error(("wrong row width: " + art.file + " " + row).toStdString());
}

} // namespace

QList<PixelArt> buttonGlyphs()
{
    return {
        {"task.bmp", 4, {
            "tttttnnnnnnttttt",
            "tttnnbbbbbbnnttt",
            "ttnwwbbglgbbbntt",
            "tnwwbbgllgbbbbnt",
            "tnwbbglllgbbbbnt",
            "nbbbbgllgbbgbbbn",
            "nbbbbbggbbglgbbn",
            "nbgbbbbbbglllgbn",
            "nbglgbbbbgllgbnn",
            "nbgllgbbbbggbbnn",
            "nbbglgbbbbbbbnnn",
            "tnbbggbbbbbbnnnt",
            "tnbbbbbbbbbnnnnt",
            "ttnnbbbbbbnnnntt",
            "tttnnnnnnnnnnttt",
            "tttttnnnnnnttttt",
        }},
        {"hint.bmp", 4, {
            "ssssssssskkkkkkkkkss",
            "sssssssskpppppppppks",
            "ssssssskpppppppppkks",
            "sssssskppppyyyppwwwk",
            "sssssskpppyypyypwwks",
            "ssssskpppppppyywwwks",
            "sssskppppppyypwwwkss",
            "sssskppppppyppwwksss",
            "ssskpppppppppwwwksss",
            "sskppppppyypwwwkssss",
            "sskpppppppppwwwkssss",
            "skpppppppppwwwksssss",
            "kpppppppppwwwkssssss",
            "skkkwswwswwswkssssss",
            "sskwswwswwswksssssss",
            "ssskkkkkkkkkssssssss",
        }},
        {"check.bmp", 4, {
            "mmmmmmmmmmmmmmmm",
            "mkkkkkkkkkkkkkmm",
            "mkwssssssssssdkm",
            "mkskkkkkkkkksdkm",
            "mkskcccccccksdkm",
            "mkskcwcccccksdkm",
            "mkskcccccccksdkm",
            "mkskcccccccksdkm",
            "mkskkkkkkkkksdkm",
            "mkddddddddddddkm",
            "mkkkkkkkkkkkkkkm",
            "mmmmmmkddkmmmmmm",
            "mmkkkkkkkkkkkkmm",
            "mkswswswswswswkm",
            "mkddddddddddddkm",
            "mmkkkkkkkkkkkkmm",
        }},
        {"clear.bmp", 24, {
            "ffffffffffffffff",
            "ffffffffffffffff",
            "ffkkffffffffkkff",
            "ffkkkffffffkkkff",
            "fffkkkffffkkkfff",
            "ffffkkkffkkkffff",
            "fffffkkkkkkfffff",
            "ffffffkkkkffffff",
            "ffffffkkkkffffff",
            "fffffkkkkkkfffff",
            "ffffkkkffkkkffff",
            "fffkkkffffkkkfff",
            "ffkkkffffffkkkff",
            "ffkkffffffffkkff",
            "ffffffffffffffff",
            "ffffffffffffffff",
        }},
    };
}

QImage artImage(const PixelArt &art)
{
    const int height = int(art.rows.size());
    const int width = height ? int(art.rows.first().size()) : 0;
    checkArt(art, width, height);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, standardPalette[paletteIndex(art.rows[y][x])]);
    return image;
}

QByteArray bmpFile(const PixelArt &art)
{
    const QImage image = artImage(art);
    const int w = image.width(), h = image.height();
    // At 4 bits the stored index is the art letter's own, so no colour matching is needed.
    // Otherwise each pixel takes its colour from the image with alpha masked off.
    const bool indexed = art.bitsPerPixel == 4;
    const QByteArray pixels = bitmapRows(w, h, art.bitsPerPixel, [&](int x, int y) -> quint32 {
        return indexed ? quint32(paletteIndex(art.rows[y][x])) : quint32(image.pixel(x, y) & 0xFFFFFF);
    });
    QByteArray info;
    putInfoHeader(info, w, h, art.bitsPerPixel, int(pixels.size()), indexed ? 16 : 0);
    if (indexed)
        putPalette(info, paletteList());
    // Builds the 14-byte file header: signature, total size, a reserved zero and the pixel offset.
    // A 16 by 16 art at 4 bits has 128 pixel bytes after 104 bytes of header and palette, so the
    // file is 246 bytes with pixels at 118. At 24 bits it has 768 pixel bytes and a 40-byte
    // header, 822 bytes in all.
    QByteArray out("BM");
    put32(out, quint32(14 + info.size() + pixels.size()));
    put32(out, 0);
    put32(out, quint32(14 + info.size()));
    return out + info + pixels;
}

QImage iconPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Smoothing is used only above 32 pixels, so the 32-pixel picture encoded into the ICO keeps
    // hard edges for its 2- and 16-colour forms.
    p.setRenderHint(QPainter::Antialiasing, size > 32);
    p.scale(size / 32.0, size / 32.0);
    const double fold = 9;
    // The page has its top right corner cut off by fold units. The grey triangle drawn next fills
    // that cut.
    QPolygonF page{{5.5, 1.5}, {26.5 - fold, 1.5}, {26.5, 1.5 + fold}, {26.5, 30.5}, {5.5, 30.5}};
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(page);
    p.setBrush(QColor(192, 192, 192));
    p.drawPolygon(QPolygonF{{26.5 - fold, 1.5}, {26.5 - fold, 1.5 + fold}, {26.5, 1.5 + fold}});
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(24);
    font.setBold(true);
    QPainterPath letter;
    letter.addText(0, 0, font, QStringLiteral("A"));
    const QRectF r = letter.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // addText puts the baseline at y=0, so the path is shifted by its bounding box to centre the
    // letter on (16, 19.5).
    p.drawPath(letter.translated(16 - r.center().x(), 19.5 - r.center().y()));
    p.end();
    return image;
}

namespace {

// One icon image: colour bitmap and transparency mask, at 1 or 4 bits per pixel.
QByteArray iconImage(const QImage &picture, int bits, bool shadow)
{
    const int size = picture.width();
    QImage art = picture;
    if (shadow) {
        QImage shaded(size, size, QImage::Format_ARGB32);
        shaded.fill(Qt::transparent);
        QPainter p(&shaded);
        // Every pixel that is at least half opaque casts a grey copy 2 pixels down and to the
        // right. Copies that would fall off the image are dropped. The picture is then painted
        // over the copies, so the grey shows only where the picture leaves it uncovered.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (qAlpha(picture.pixel(x, y)) > 127 && x + 2 < size && y + 2 < size)
                    shaded.setPixel(x + 2, y + 2, qRgb(128, 128, 128));
        p.drawImage(0, 0, picture);
        p.end();
        art = shaded;
    }
    const QList<QRgb> palette = bits == 1 ? QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)} : paletteList();
    auto index = [&](int x, int y) -> quint32 {
        const QRgb c = art.pixel(x, y);
        // Transparent pixels get index 0; the mask below marks those same pixels.
        if (qAlpha(c) < 128)
            return 0;
        if (bits == 1)
            return qGray(c) >= 128 ? 1 : 0;
        return quint32(nearestPaletteIndex(c));
    };
    const QByteArray colours = bitmapRows(size, size, bits, index);
    const QByteArray mask = bitmapRows(size, size, 1, [&](int x, int y) -> quint32 {
        return qAlpha(art.pixel(x, y)) < 128 ? 1 : 0;
    });
    QByteArray out;
    // The height is doubled because an ICO image's header counts the colour bitmap and the mask
    // together. The colours field stays 0 even though a palette follows.
    putInfoHeader(out, size, size * 2, bits, int(colours.size() + mask.size()), 0);
    putPalette(out, palette);
    return out + colours + mask;
}

} // namespace

QByteArray icoFile()
{
    const QImage sharp = iconPicture(32);
    struct Entry { int bits; bool shadow; };
    // Encodes the same 32-pixel picture three ways: 2 colours, 16 colours, and 16 colours with a
    // drop shadow.
    const Entry entries[] = {{1, false}, {4, false}, {4, true}};
    QList<QByteArray> images;
    for (const Entry &e : entries)
        images << iconImage(sharp, e.bits, e.shadow);
    QByteArray out;
    // Writes the directory header (reserved 0, type 1 and the image count), followed by one
    // 16-byte entry per image.
    put16(out, 0);
    put16(out, 1);
    put16(out, quint16(images.size()));
    // Image data starts after the 6-byte header and the entries, at 54 for three images. The 1-bit
    // image is 40+8+128+128=304 bytes and each 4-bit one is 40+64+512+128=744, so they sit at 54,
    // 358 and 1102.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int bits = entries[i].bits;
        out.append(char(32));
        out.append(char(32));
        // Width and height of 32 take one byte each, followed by the colour count (2 or 16) and a
        // reserved zero.
        out.append(char(bits == 1 ? 2 : 16));
        out.append(char(0));
        put16(out, 1);
        put16(out, quint16(bits));
        put32(out, quint32(images[i].size()));
        put32(out, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &image : images)
        out += image;
    return out;
}
