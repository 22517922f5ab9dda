// Writes deterministic street-map-like JPEG pictures for tests and benchmarks:
//   map.jpg               4400 x 2637, progressive, the stand-in for the town map
//   small.jpg             800 x 600 baseline
//   small-progressive.jpg 800 x 600 progressive
//   truncated.jpg         small.jpg cut off at 60 % of its length
//   corrupt-scan.jpg      small-progressive.jpg whose last scan header is invalid (fatal)
//   corrupt-baseline.jpg  small.jpg with a broken marker in its entropy data (fatal at the end)

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// A fixed linear congruential generator, so the picture is identical on every machine.
class Lcg
{
public:
    explicit Lcg(quint32 seed) : m_state(seed) { }
    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    int range(int lo, int hi) { return lo + int(next() % quint32(hi - lo + 1)); }

private:
    quint32 m_state;
};

const char *const syllables[] = { "ка", "ли", "ни", "ро", "ва", "ме", "ту", "ска", "ле", "на",
                                  "бе", "рё", "за", "ин", "ов", "ская", "ный", "до", "гра", "ми" };

QString streetName(Lcg &rng)
{
    QString name;
    const int parts = rng.range(2, 4);
    for (int i = 0; i < parts; ++i)
        name += QString::fromUtf8(syllables[rng.range(0, 19)]);
    name[0] = name[0].toUpper();
    static const char *const kinds[] = { "ул. ", "пр. ", "пер. ", "наб. " };
    return QString::fromUtf8(kinds[rng.range(0, 3)]) + name;
}

void drawBlocks(QPainter &p, Lcg &rng, const QList<int> &xs, const QList<int> &ys, double s)
{
    QFont numbers(QStringLiteral("DejaVu Sans"));
    numbers.setPixelSize(qMax(6, int(9 * s)));
    p.setFont(numbers);
    for (int i = 0; i + 1 < xs.size(); ++i) {
        for (int j = 0; j + 1 < ys.size(); ++j) {
            const QRect block(xs[i] + int(14 * s), ys[j] + int(14 * s), xs[i + 1] - xs[i] - int(28 * s),
                              ys[j + 1] - ys[j] - int(28 * s));
            const int kind = rng.range(0, 9);
            if (kind == 0) {
                p.fillRect(block, QColor(150, 200, 130));
                for (int k = 0; k < block.width() * block.height() / 400; ++k) {
                    p.setPen(QColor(90, 150, 80));
                    const QPoint c(block.left() + rng.range(0, block.width()), block.top() + rng.range(0, block.height()));
                    p.drawEllipse(c, 3, 3);
                }
                continue;
            }
            p.fillRect(block, QColor(238, 226, 196));
            for (int y = block.top() + 4; y + 18 * s < block.bottom(); y += int(rng.range(22, 34) * s)) {
                for (int x = block.left() + 4; x + 20 * s < block.right(); x += int(rng.range(24, 40) * s)) {
                    const QRect house(x, y, int(rng.range(14, 22) * s), int(rng.range(12, 18) * s));
                    p.fillRect(house, QColor(rng.range(200, 215), rng.range(150, 165), rng.range(140, 150)));
                    p.setPen(QColor(120, 80, 70));
                    p.drawRect(house);
                    if (rng.range(0, 2) == 0) {
                        p.setPen(Qt::black);
                        p.drawText(house.translated(0, 1), Qt::AlignCenter, QString::number(rng.range(1, 99)));
                    }
                }
            }
        }
    }
}

void drawStreets(QPainter &p, Lcg &rng, const QList<int> &xs, const QList<int> &ys, QSize size, double s)
{
    const QColor band(226, 232, 140);
    const QColor edge(160, 150, 110);
    QFont names(QStringLiteral("DejaVu Sans"));
    names.setPixelSize(qMax(7, int(11 * s)));
    for (int x : xs) {
        p.fillRect(QRect(x - int(10 * s), 0, int(20 * s), size.height()), edge);
        p.fillRect(QRect(x - int(8 * s), 0, int(16 * s), size.height()), band);
    }
    for (int y : ys) {
        p.fillRect(QRect(0, y - int(10 * s), size.width(), int(20 * s)), edge);
        p.fillRect(QRect(0, y - int(8 * s), size.width(), int(16 * s)), band);
    }
    p.setFont(names);
    p.setPen(Qt::black);
    for (int y : ys)
        for (int x = rng.range(20, 200); x < size.width() - 200 * s; x += rng.range(500, 900) * s)
            p.drawText(QPoint(x, y + int(4 * s)), streetName(rng));
    for (int x : xs) {
        for (int y = rng.range(40, 300); y < size.height() - 200 * s; y += rng.range(400, 700) * s) {
            p.save();
            p.translate(x + int(4 * s), y);
            p.rotate(90);
            p.drawText(QPoint(0, 0), streetName(rng));
            p.restore();
        }
    }
}

void drawWaterAndRail(QPainter &p, QSize size, double s)
{
    p.setPen(QPen(QColor(90, 140, 200), 2 * s));
    p.setBrush(QColor(170, 210, 240));
    QPainterPath bay;
    bay.moveTo(0, size.height() * 0.62);
    bay.cubicTo(size.width() * 0.15, size.height() * 0.55, size.width() * 0.22, size.height() * 0.9,
                size.width() * 0.35, size.height());
    bay.lineTo(0, size.height());
    bay.closeSubpath();
    p.drawPath(bay);
    p.drawEllipse(QRectF(size.width() * 0.7, size.height() * 0.15, 420 * s, 260 * s));
    p.drawEllipse(QRectF(size.width() * 0.45, size.height() * 0.7, 300 * s, 180 * s));

    QPainterPath rail;
    rail.moveTo(0, size.height() * 0.3);
    rail.cubicTo(size.width() * 0.3, size.height() * 0.2, size.width() * 0.6, size.height() * 0.5,
                 size.width(), size.height() * 0.4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 5 * s));
    p.drawPath(rail);
    QPen dashes(Qt::white, 3 * s);
    dashes.setDashPattern({ 4, 4 });
    p.setPen(dashes);
    p.drawPath(rail);
}

void drawGridAndLabels(QPainter &p, Lcg &rng, const QList<int> &xs, const QList<int> &ys, QSize size, double s)
{
    p.setPen(QPen(QColor(60, 90, 220), 1));
    for (int x = int(500 * s); x < size.width(); x += int(500 * s))
        p.drawLine(x, 0, x, size.height());
    for (int y = int(500 * s); y < size.height(); y += int(500 * s))
        p.drawLine(0, y, size.width(), y);

    QFont district(QStringLiteral("DejaVu Sans"));
    district.setPixelSize(qMax(12, int(48 * s)));
    district.setBold(true);
    p.setFont(district);
    p.setPen(QColor(110, 70, 60));
    static const char *const districts[] = { "ЗАРЕЧЬЕ", "СТАРЫЙ ГОРОД", "СЛОБОДА", "ПОРТ", "ВЫСОКОЕ" };
    for (int i = 0; i < 5; ++i)
        p.drawText(QPoint(int((300 + 800 * i) * s), int((400 + 450 * (i % 3)) * s)), QString::fromUtf8(districts[i]));

    QFont points(QStringLiteral("Liberation Serif"));
    points.setPixelSize(qMax(8, int(14 * s)));
    p.setFont(points);
    int number = 1;
    for (int i = 0; i < xs.size(); i += 2) {
        for (int j = 0; j < ys.size(); ++j) {
            const QPoint at(xs[i] + 10, ys[j] - 10);
            if (number == 49) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 250, 180));
                p.drawEllipse(at + QPoint(8, -5), int(14 * s), int(14 * s));
            }
            p.setPen(QColor(210, 20, 20));
            p.drawText(at, QString::number(number++));
            if (rng.range(0, 3) == 0)
                p.drawText(at + QPoint(int(60 * s), int(40 * s)), QString::number(number++));
        }
    }
}

QImage drawMap(QSize size)
{
    const double s = size.width() / 4400.0;
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(244, 236, 214));
    Lcg rng(20260115u);
    QList<int> xs;
    for (int x = rng.range(60, 120); x < size.width(); x += int(rng.range(150, 260) * s))
        xs << x;
    QList<int> ys;
    for (int y = rng.range(40, 100); y < size.height(); y += int(rng.range(130, 220) * s))
        ys << y;

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawBlocks(p, rng, xs, ys, s);
    drawStreets(p, rng, xs, ys, size, s);
    drawWaterAndRail(p, size, s);
    drawGridAndLabels(p, rng, xs, ys, size, s);
    p.end();
    return image.convertToFormat(QImage::Format_RGB888);
}

QByteArray encode(const QImage &rgb, bool progressive, int quality)
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr jerr {};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 1;
    cinfo.X_density = 72;
    cinfo.Y_density = 72;
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    static const char label[] = "Talvira test picture generator";
    jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET *>(label), sizeof label - 1);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<uchar *>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(length));
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return out;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: testjpeg OUTPUT-DIRECTORY\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "testjpeg: cannot create %s\n", qPrintable(args[1]));
        return 1;
    }

    const QByteArray map = encode(drawMap(QSize(4400, 2637)), true, 91);
    const QImage small = drawMap(QSize(800, 600));
    const QByteArray baseline = encode(small, false, 75);
    const QByteArray progressive = encode(small, true, 75);

    const bool ok = writeFile(out.filePath(QStringLiteral("map.jpg")), map)
            && writeFile(out.filePath(QStringLiteral("small.jpg")), baseline)
            && writeFile(out.filePath(QStringLiteral("small-progressive.jpg")), progressive)
            && writeFile(out.filePath(QStringLiteral("truncated.jpg")), baseline.left(baseline.size() * 6 / 10))
            && writeFile(out.filePath(QStringLiteral("corrupt-scan.jpg")), corruptLastScan(progressive))
            && writeFile(out.filePath(QStringLiteral("corrupt-baseline.jpg")), corruptBaselineData(baseline));
    return ok ? 0 : 1;
}
