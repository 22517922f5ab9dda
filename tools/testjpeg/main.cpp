// Writes small JPEG pictures for the map tests, cut from the town map:
//   small.jpg             800 x 600 baseline
//   small-progressive.jpg 800 x 600 progressive
//   truncated.jpg         small.jpg cut off at 60 % of its length
//   corrupt-scan.jpg      small-progressive.jpg whose last scan header is invalid (fatal)
//   corrupt-baseline.jpg  small.jpg with a broken marker in its entropy data (fatal at the end)

#include "jpegencoder/jpegencoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace {

// Streets, blocks and point numbers in about equal measure, so that the entropy data is
// spread evenly over the rows and a cut at 60 % of the file falls below the middle row.
const QRect cutFromMap(1600, 400, 800, 600);

QByteArray encode(const QImage &rgb, bool progressive, int quality)
{
    return encodeJpeg(rgb, quality, progressive ? JpegCoding::Progressive : JpegCoding::Baseline,
                      "Talvira test picture generator");
}

// Offsets of every start-of-scan marker, found by walking the marker segments and
// skipping entropy-coded data (where 0xFF is followed by 0x00 or a restart marker).
QList<qsizetype> scanOffsets(const QByteArray &jpeg)
{
    QList<qsizetype> result;
    qsizetype i = 2;
    const auto byte = [&](qsizetype k) { return uchar(jpeg[k]); };
    while (i + 4 <= jpeg.size()) {
        if (byte(i) != 0xFF) {
            ++i;
            continue;
        }
        const uchar marker = byte(i + 1);
        if (marker == 0x00 || marker == 0xFF || (marker >= 0xD0 && marker <= 0xD7)) {
            ++i;
            continue;
        }
        if (marker == 0xD9)
            break;
        const qsizetype length = (byte(i + 2) << 8) | byte(i + 3);
        if (marker == 0xDA)
            result << i;
        i += 2 + length;
    }
    return result;
}

// The last scan of the standard progression refines one AC band of one component; a
// spectral start above its end is a fatal "invalid progressive parameters" error.
QByteArray corruptLastScan(QByteArray jpeg)
{
    const qsizetype sos = scanOffsets(jpeg).last();
    const int components = uchar(jpeg[sos + 4]);
    const qsizetype ss = sos + 5 + 2 * components;
    jpeg[ss] = char(40);
    jpeg[ss + 1] = char(20);
    return jpeg;
}

// A marker that the entropy decoder stops at; it is parsed after the last row as a
// start-of-scan with a wrong length, which is fatal.
QByteArray corruptBaselineData(QByteArray jpeg)
{
    const qsizetype sos = scanOffsets(jpeg).first();
    const qsizetype dataStart = sos + 2 + ((uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]));
    const qsizetype at = dataStart + (jpeg.size() - dataStart) * 6 / 10;
    static const char broken[] = { char(0xFF), char(0xDA), 0x00, 0x04, 0x07, 0x00 };
    jpeg.replace(at, sizeof broken, broken, sizeof broken);
    return jpeg;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "testjpeg: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: testjpeg MAP-JPEG OUTPUT-DIRECTORY\n");
        return 2;
    }
    QImageReader reader(args[1]);
    reader.setClipRect(cutFromMap);
    const QImage small = reader.read();
    if (small.size() != cutFromMap.size()) {
        std::fprintf(stderr, "testjpeg: cannot read %s: %s\n", qPrintable(args[1]), qPrintable(reader.errorString()));
        return 1;
    }
    const QDir out(args[2]);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "testjpeg: cannot create %s\n", qPrintable(args[2]));
        return 1;
    }

    const QByteArray baseline = encode(small, false, 75);
    const QByteArray progressive = encode(small, true, 75);
    const bool ok = writeFile(out.filePath(QStringLiteral("small.jpg")), baseline)
            && writeFile(out.filePath(QStringLiteral("small-progressive.jpg")), progressive)
            && writeFile(out.filePath(QStringLiteral("truncated.jpg")), baseline.left(baseline.size() * 6 / 10))
            && writeFile(out.filePath(QStringLiteral("corrupt-scan.jpg")), corruptLastScan(progressive))
            && writeFile(out.filePath(QStringLiteral("corrupt-baseline.jpg")), corruptBaselineData(baseline));
    return ok ? 0 : 1;
}
