#include "glyphs.h"
#include "jpegwriter.h"
#include "pointlist.h"
#include "render.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTest>

namespace {

const QString root = QStringLiteral(TALVIRA_SOURCE_DIR);

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct JpegFacts
{
    bool jfif = false;
    int jfifMajor = 0, jfifMinor = 0, units = 0, xDensity = 0, yDensity = 0;
    QByteArray comment;
    int frameMarker = 0;
    int width = 0, height = 0;
    QList<int> sampling; // per component, h << 4 | v
    int scans = 0;
};

int be16(const QByteArray &d, qsizetype i)
{
    return (uchar(d[i]) << 8) | uchar(d[i + 1]);
}

// Walks the marker segments of a JPEG file; entropy-coded data is skipped up to the next marker.
JpegFacts readJpegFacts(const QByteArray &d)
{
    JpegFacts f;
    qsizetype i = 2;
    while (i + 4 <= d.size()) {
        if (uchar(d[i]) != 0xFF)
            break;
        const int marker = uchar(d[i + 1]);
        if (marker == 0xD9)
            break;
        const int length = be16(d, i + 2);
        const QByteArray body = d.mid(i + 4, length - 2);
        if (marker == 0xE0 && body.startsWith(QByteArray("JFIF\0", 5))) {
            f.jfif = true;
            f.jfifMajor = uchar(body[5]);
            f.jfifMinor = uchar(body[6]);
            f.units = uchar(body[7]);
            f.xDensity = be16(body, 8);
            f.yDensity = be16(body, 10);
        } else if (marker == 0xFE) {
            f.comment = body;
        } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            f.frameMarker = marker;
            f.height = be16(body, 1);
            f.width = be16(body, 3);
            for (int c = 0; c < uchar(body[5]); ++c)
                f.sampling << uchar(body[6 + 3 * c + 1]);
        }
        i += 2 + length;
        if (marker == 0xDA) {
            ++f.scans;
            while (i + 1 < d.size() && !(uchar(d[i]) == 0xFF && uchar(d[i + 1]) != 0 && (uchar(d[i + 1]) < 0xD0 || uchar(d[i + 1]) > 0xD7)))
                ++i;
        }
    }
    return f;
}

struct ListedPoint
{
    int number;
    QPointF origin;
};

QList<ListedPoint> listedPoints()
{
    QList<ListedPoint> out;
    for (const QString &line : QString::fromUtf8(readFile(root + "/assets/map-points.txt")).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        out << ListedPoint{f[0].toInt(), QPointF(f[5].toDouble(), f[6].toDouble())};
    }
    return out;
}

QSet<int> answerPoints()
{
    QSet<int> used;
    for (const QByteArray &token : readFile(root + "/data/mapo/ob.txt").simplified().split(' '))
        if (token.toInt() > 0)
            used << token.toInt();
    return used;
}

bool isRed(QRgb c)
{
    return qRed(c) > 120 && qRed(c) - qGreen(c) > 50 && qRed(c) - qBlue(c) > 50;
}

} // namespace

class TownPictureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_jpeg = readFile(root + "/assets/map.jpg");
        QVERIFY(!m_jpeg.isEmpty());
    }

    void mapIsAProgressiveJfifPictureOfTheRightSize()
    {
        const JpegFacts f = readJpegFacts(m_jpeg);
        QCOMPARE(f.width, 4400);
        QCOMPARE(f.height, 2637);
        QCOMPARE(f.frameMarker, 0xC2);
        QVERIFY(f.jfif);
        QCOMPARE(f.jfifMajor, 1);
        QCOMPARE(f.jfifMinor, 1);
        QCOMPARE(f.units, 1);
        QCOMPARE(f.xDensity, 72);
        QCOMPARE(f.yDensity, 72);
        QCOMPARE(f.sampling, (QList<int>{0x22, 0x11, 0x11}));
        QCOMPARE(f.scans, 10);
        QCOMPARE(f.comment, QByteArray("Talvira townmap"));
        QVERIFY2(m_jpeg.size() > 2200000 && m_jpeg.size() < 2600000, qPrintable(QString::number(m_jpeg.size())));
    }

    // Every numeral an answer uses stands in the picture where the point list says: its own
    // digits in red, with light halo around them, covered by nothing drawn later.
    void answerNumeralsAreLegibleInTheDecodedPicture()
    {
        QImage map;
        QVERIFY(map.loadFromData(m_jpeg, "JPEG"));
        map = map.convertToFormat(QImage::Format_RGB32);
        const QSet<int> used = answerPoints();
        QVERIFY(used.size() > 20);
        int checked = 0;
        for (const ListedPoint &p : listedPoints()) {
            if (!used.contains(p.number))
                continue;
            const QPainterPath glyph = numeralPath(p.number, p.origin);
            const QRect box = glyph.boundingRect().toAlignedRect().adjusted(-3, -3, 3, 3);
            QImage mask(box.size(), QImage::Format_Grayscale8);
            mask.fill(0);
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(-box.topLeft());
            painter.fillPath(glyph, Qt::white);
            painter.end();
            int core = 0, coreRed = 0, ring = 0, ringRed = 0;
            for (int y = 1; y < mask.height() - 1; ++y)
                for (int x = 1; x < mask.width() - 1; ++x) {
                    const int v = mask.pixelColor(x, y).red();
                    const QRgb c = map.pixel(box.left() + x, box.top() + y);
                    const bool inner = v >= 200;
                    if (inner) {
                        ++core;
                        coreRed += isRed(c);
                    } else if (v == 0) {
                        bool nearGlyph = false;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                nearGlyph |= mask.pixelColor(x + dx, y + dy).red() > 0;
                        if (nearGlyph) {
                            ++ring;
                            ringRed += qRed(c) < 200 || qGreen(c) < 150;
                        }
                    }
                }
            const QString where = QStringLiteral("point %1").arg(p.number);
            QVERIFY2(core > 15, qPrintable(where));
            QVERIFY2(coreRed >= core * 85 / 100, qPrintable(where + QStringLiteral(": %1 of %2 red").arg(coreRed).arg(core)));
            QVERIFY2(ringRed <= ring / 4, qPrintable(where + QStringLiteral(": halo %1 of %2 dark").arg(ringRed).arg(ring)));
            ++checked;
        }
        QCOMPARE(checked, used.size());
    }

    void buttonPicturesLoadWithTheirSizeDepthAndTransparentColour_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QColor>("bottomLeft");
        QTest::newRow("task globe") << "task.bmp" << QSize(16, 16) << 4 << QColor(0, 128, 128);
        QTest::newRow("hint book") << "hint.bmp" << QSize(20, 16) << 4 << QColor(192, 192, 192);
        QTest::newRow("check computer") << "check.bmp" << QSize(16, 16) << 4 << QColor(128, 0, 0);
        QTest::newRow("clear cross") << "clear.bmp" << QSize(16, 16) << 24 << QColor(255, 0, 255);
    }

    void buttonPicturesLoadWithTheirSizeDepthAndTransparentColour()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(int, bits);
        QFETCH(QColor, bottomLeft);
        const QByteArray bytes = readFile(root + "/assets/glyphs/" + file);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(int(uchar(bytes[28])), bits);
        QImage image;
        QVERIFY(image.loadFromData(bytes, "BMP"));
        QCOMPARE(image.size(), size);
        QCOMPARE(image.pixelColor(0, size.height() - 1), bottomLeft);
        for (const PixelArt &art : buttonGlyphs())
            if (art.file == file)
                QCOMPARE(bytes, bmpFile(art));
    }

    void iconHoldsThreeSmallImagesAndThemePictures()
    {
        QImageReader reader(root + "/assets/icon/talvira.ico", "ICO");
        QCOMPARE(reader.imageCount(), 3);
        QList<int> depths;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QCOMPARE(image.size(), QSize(32, 32));
            QCOMPARE(image.pixelColor(8, 6), QColor(Qt::white)); // the page beside the letter
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        }
        const QByteArray ico = readFile(root + "/assets/icon/talvira.ico");
        for (int i = 0; i < 3; ++i)
            depths << int(uchar(ico[6 + 16 * i + 6]));
        QCOMPARE(depths, (QList<int>{1, 4, 4}));
        for (int size : {16, 32, 48, 64, 128, 256}) {
            const QImage png(root + QStringLiteral("/assets/icon/hicolor/%1x%1/apps/talvira.png").arg(size));
            QCOMPARE(png.size(), QSize(size, size));
        }
    }

    // The generator is deterministic and the committed picture, point list and icon are its output.
    void committedAssetsAreWhatTheGeneratorWrites()
    {
        const Town town = buildTown();
        const RenderedMap map = renderMap(town);
        QVERIFY(map.warnings.isEmpty());
        QByteArray jpeg;
        qualityNearSize(map.image, mapJpegTargetBytes, &jpeg);
        QCOMPARE(jpeg.size(), m_jpeg.size());
        QVERIFY(jpeg == m_jpeg);
        QCOMPARE(pointListText(town, &map), readFile(root + "/assets/map-points.txt"));
        QCOMPARE(streetGraphText(town), readFile(root + "/assets/map-graph.txt"));
        QCOMPARE(icoFile(), readFile(root + "/assets/icon/talvira.ico"));
    }

private:
    QByteArray m_jpeg;
};

QTEST_MAIN(TownPictureTest)
#include "tst_townpicture.moc"
