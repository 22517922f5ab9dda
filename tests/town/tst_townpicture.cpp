#include "townmap/editoricon.h"
#include "townmap/glyphs.h"
#include "townmap/jpegwriter.h"
#include "townmap/plancheck.h"
#include "townmap/render.h"
#include "townmap/townpoints.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLineF>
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
    QHash<int, QByteArray> huffmanCounts; // class << 4 | id: the number of codes of each length 1..16
};

// The Huffman tables libjpeg writes unless it fits them to the picture, as their counts of
// codes of each length, by class << 4 | id (DC 0x00, 0x01; AC 0x10, 0x11).
const QHash<int, QByteArray> standardHuffmanCounts {
    { 0x00, QByteArray("\0\1\5\1\1\1\1\1\1\0\0\0\0\0\0\0", 16) },
    { 0x01, QByteArray("\0\3\1\1\1\1\1\1\1\1\1\0\0\0\0\0", 16) },
    { 0x10, QByteArray("\0\2\1\3\3\2\4\3\5\5\4\4\0\0\1\x7d", 16) },
    { 0x11, QByteArray("\0\2\1\2\4\4\3\4\7\5\4\4\0\1\2\x77", 16) },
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
        } else if (marker == 0xC4) {
            for (qsizetype t = 0; t + 17 <= body.size();) {
                const QByteArray counts = body.mid(t + 1, 16);
                f.huffmanCounts.insert(uchar(body[t]), counts);
                int values = 0;
                for (char c : counts)
                    values += uchar(c);
                t += 17 + values;
            }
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

// Which side of the line through `at` along `direction` a point lies on.
int sideOf(QPointF at, QPointF direction, QPointF p)
{
    const double cross = direction.x() * (p.y() - at.y()) - direction.y() * (p.x() - at.x());
    return cross > 0 ? 1 : -1;
}

// A landmark's caption and its point's numeral are read together up to this distance.
constexpr double captionReach = 30;

int colourDistance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) + qAbs(qAlpha(a) - qAlpha(b));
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
        m_town = buildTown();
        m_map = renderMap(m_town);
        for (const ListedPoint &p : listedPoints())
            m_origins.insert(p.number, p.origin);
    }

    // The map ships as one baseline scan: libjpeg then decodes it row by row, where a
    // progressive file makes it hold every coefficient until the last scan (35 MB for the map)
    // and take four to five times as long. Its Huffman tables are fitted to the picture, which keeps it
    // near the size a progressive file has; the rest is the form the original's picture had.
    void mapIsABaselineJfifPictureWithFittedTables()
    {
        const JpegFacts f = readJpegFacts(m_jpeg);
        QCOMPARE(f.width, 4400);
        QCOMPARE(f.height, 2637);
        QCOMPARE(f.frameMarker, 0xC0);
        QCOMPARE(f.scans, 1);
        QCOMPARE(f.huffmanCounts.keys().size(), 4);
        for (auto it = f.huffmanCounts.cbegin(); it != f.huffmanCounts.cend(); ++it)
            QVERIFY2(it.value() != standardHuffmanCounts.value(it.key()),
                     qPrintable(QStringLiteral("table %1 is libjpeg's standard one").arg(it.key(), 2, 16)));
        QVERIFY(f.jfif);
        QCOMPARE(f.jfifMajor, 1);
        QCOMPARE(f.jfifMinor, 1);
        QCOMPARE(f.units, 1);
        QCOMPARE(f.xDensity, 72);
        QCOMPARE(f.yDensity, 72);
        QCOMPARE(f.sampling, (QList<int>{0x22, 0x11, 0x11}));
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

    // Every numeral off the grid lines, houses, landmarks and house numbers, near its dot; the
    // starts in the squares their hints name; every street name large enough, never upside
    // down, turned with its street, and level only where the rules allow it.
    void drawnPlanReadsClean()
    {
        const QStringList faults = numeralFaults(m_town, m_map) + streetNameFaults(m_town, m_map);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The origins the point list gives (to 0.01 px) are the ones checked.
        for (auto it = m_map.numeralOrigin.cbegin(); it != m_map.numeralOrigin.cend(); ++it)
            QVERIFY2(QLineF(m_origins.value(it.key()), it.value()).length() < 0.01, qPrintable(QString::number(it.key())));
    }

    void eachFaultShowsOnASpoiledPicture_data()
    {
        QTest::addColumn<int>("spoil");
        QTest::addColumn<QString>("fault");
        QTest::newRow("numeral on a grid line") << 0 << "33: a grid line runs through the numeral";
        QTest::newRow("house under a numeral") << 1 << "33: on the house";
        QTest::newRow("numeral on the stadium's track") << 2 << "55: on or against the landmark стадион";
        QTest::newRow("house number in a numeral's row") << 3 << "33: among the house numbers";
        QTest::newRow("house number just below a numeral") << 4 << "33: among the house numbers";
        QTest::newRow("numeral far from its dot") << 5 << "px from its dot";
        QTest::newRow("start's numeral out of its hint's square") << 6 << "the numeral of 33, where";
        QTest::newRow("small street name") << 7 << "lettered";
        QTest::newRow("upside-down street name") << 8 << "upside down";
        QTest::newRow("level name beside another street") << 9 << "as near Полевая улица as its own street";
        QTest::newRow("name across its street") << 10 << "\"Берёзовая улица\" does not follow Берёзовая улица";
        QTest::newRow("level name where it fits along") << 11 << "\"Берёзовая улица\" stands level where it fits along";
        QTest::newRow("level name where no street runs") << 12 << "\"Берёзовая улица\" stands level where its street does not run";
    }

    // The checks of the drawn plan catch what they are for on a copy spoiled in that one way.
    void eachFaultShowsOnASpoiledPicture()
    {
        QFETCH(int, spoil);
        QFETCH(QString, fault);
        Town town = m_town;
        RenderedMap map = m_map;
        const QPointF dot = town.point(33)->pos;
        QPointF &origin = map.numeralOrigin[33];
        const QRectF box = numeralBox(33, origin);
        switch (spoil) {
        case 0: origin.rx() += town.grid.columnLines(town.size.width()).value(3) - box.center().x(); break;
        case 1: map.buildings << QPolygonF(box.adjusted(6, 6, 12, 12)); break;
        case 2: {
            const QRectF track = town.landmark(QStringLiteral("стадион"))->footprint.boundingRect();
            map.numeralOrigin[55] += QPointF(0, track.top() + 8 - numeralBox(55, map.numeralOrigin[55]).top());
            break;
        }
        case 3: map.houseNumbers << QPolygonF(QRectF(box.right() + 90, box.top() + 2, 12, 8)); break;
        case 4: map.houseNumbers << QPolygonF(QRectF(box.left(), box.bottom() + 30, 12, 8)); break;
        case 5: origin += QPointF(0, dot.y() - 40 - box.bottom()); break;
        case 6: // a column line between the dot and its numeral, which stands to the right
            QVERIFY(box.left() > dot.x() + 2);
            town.grid.origin.setX((dot.x() + box.left()) / 2);
            break;
        case 7: map.streetLabels.first().font.setPixelSize(10); break;
        case 8: map.streetLabels.first().highestAngle = 120; break;
        case 9: { // the name of a street running up and down set level at the kerb of Полевая
            StreetLabel *level = levelName(town, map);
            QVERIFY(level);
            const QPointF kerb = pointAtLength(town.street(QStringLiteral("Полевая улица"))->line, 600) + QPointF(0, 10);
            level->levelBox.moveTopLeft(kerb);
            break;
        }
        case 10: { // the name along Берёзовая turned level, as if it named a crossing street
            StreetLabel *name = nameAlong(map, QStringLiteral("Берёзовая улица"));
            QVERIFY(name);
            name->lowestAngle = name->highestAngle = 0;
            break;
        }
        case 11: QVERIFY(levelName(town, map)); break;
        case 12: {
            StreetLabel *level = levelName(town, map);
            QVERIFY(level);
            level->levelBox.translate(40, 0);
            break;
        }
        }
        const QStringList faults = numeralFaults(town, map) + streetNameFaults(town, map);
        bool found = false;
        for (const QString &f : faults)
            found |= f.contains(fault);
        QVERIFY2(found, qPrintable(faults.join(u'\n')));
    }

    // Numerals stand up-right of their dot, as the legend shows, at nearly every point where
    // that is a corner of the crossing; the others where the streets leave no room there.
    void numeralsStandAsTheLegendShows()
    {
        const NumeralStance stance = numeralStance(m_town, m_map);
        QVERIFY2(stance.upRight >= stance.upRightCorners * 4 / 5 && stance.upRight > m_town.points.size() / 2,
                 qPrintable(QStringLiteral("%1 up-right of %2 that could be, %3 elsewhere")
                                .arg(stance.upRight).arg(stance.upRightCorners).arg(stance.elsewhere)));
        QVERIFY(stance.largestGap <= maxNumeralGap);
    }

    void numeralsStandOnTheSideOfTheirPoint_data() { pointRows(); }

    // Seen from every street that runs through the point, the numeral is on the side where the
    // streets ending there come from, and on the landmark's side for a landmark's point: never
    // across a street from what the point marks.
    void numeralsStandOnTheSideOfTheirPoint()
    {
        QFETCH(int, number);
        const TownPoint *p = m_town.point(number);
        QVERIFY(p && m_origins.contains(number));
        const QPointF numeral = numeralBox(number, m_origins.value(number)).center();
        QVERIFY2(QLineF(numeral, p->pos).length() < 90, "far from its dot");
        QVERIFY2(m_town.inCorner(*p, numeral), "not in a corner of its crossing");
        QHash<QString, QPointF> ending; // streets ending at the point, by a point of theirs near it
        QList<QPointF> through;         // directions of the streets passing it
        for (const QString &name : p->streets) {
            const Street *street = m_town.street(name);
            QVERIFY(street);
            const double length = polylineLength(street->line);
            const double at = projectOnto(street->line, p->pos);
            if (at < 12)
                ending.insert(name, pointAtLength(street->line, at + 30));
            else if (length - at < 12)
                ending.insert(name, pointAtLength(street->line, at - 30));
            else
                through << pointAtLength(street->line, at + 10) - pointAtLength(street->line, at - 10);
        }
        // A street going on under another name passes the point as one.
        for (const NameChange &change : m_town.nameChanges)
            if (change.point == number && ending.contains(change.from) && ending.contains(change.to))
                through << ending.take(change.to) - ending.take(change.from);
        QList<QPointF> marks = ending.values();
        if (const Landmark *l = m_town.landmark(p->name))
            marks << l->footprint.boundingRect().center();
        for (const QPointF &direction : through)
            for (const QPointF &mark : marks)
                QCOMPARE(sideOf(p->pos, direction, numeral), sideOf(p->pos, direction, mark));
    }

    void routeStretchesCarryTheirStreetsName_data()
    {
        QTest::addColumn<QString>("street");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QSet<QPair<int, int>> seen;
        auto add = [&](const QString &street, int a, int b, const QString &why) {
            if (street.isEmpty() || seen.contains({std::min(a, b), std::max(a, b)}))
                return;
            seen.insert({std::min(a, b), std::max(a, b)});
            QTest::newRow(qPrintable(QStringLiteral("%1 %2-%3 %4").arg(why).arg(a).arg(b).arg(street))) << street << a << b;
        };
        for (qsizetype k = 0; k < m_town.tasks.size(); ++k) {
            const QList<int> &route = m_town.tasks[k].route;
            for (qsizetype i = 1; i < route.size(); ++i)
                add(m_town.joiningStreet(route[i - 1], route[i]), route[i - 1], route[i],
                    QStringLiteral("task %1").arg(k + 1));
        }
        // Where a street goes on under another name, both names stand beside the crossing.
        for (const NameChange &change : m_town.nameChanges)
            for (const QString &street : {change.from, change.to}) {
                const QList<int> along = m_town.pointsAlong(street);
                const qsizetype i = along.indexOf(change.point);
                const qsizetype next = i == 0 ? 1 : i - 1;
                if (i >= 0 && next >= 0 && next < along.size())
                    add(street, change.point, along[next], QStringLiteral("renamed at %1").arg(change.point));
            }
    }

    void routeStretchesCarryTheirStreetsName()
    {
        QFETCH(QString, street);
        QFETCH(int, from);
        QFETCH(int, to);
        const Street *s = m_town.street(street);
        QVERIFY(s && m_town.point(from) && m_town.point(to));
        const double a = projectOnto(s->line, m_town.point(from)->pos);
        const double b = projectOnto(s->line, m_town.point(to)->pos);
        bool named = false;
        for (const StreetLabel &label : m_map.streetLabels)
            named |= label.street == street && label.from >= std::min(a, b) && label.to <= std::max(a, b);
        QVERIFY(named);
    }

    void landmarkCaptionsStandBesideTheirNumeral_data()
    {
        QTest::addColumn<QString>("landmark");
        for (const Landmark &l : m_town.landmarks)
            QTest::newRow(qPrintable(l.name)) << l.name;
    }

    void landmarkCaptionsStandBesideTheirNumeral()
    {
        QFETCH(QString, landmark);
        const TownPoint *p = m_town.landmarkPoint(landmark);
        QVERIFY(p && m_origins.contains(p->number));
        QVERIFY(m_map.captions.contains(landmark));
        const double gap = gapBetween(m_map.captions.value(landmark), QPolygonF(numeralBox(p->number, m_origins.value(p->number))));
        QVERIFY2(gap <= captionReach, qPrintable(QString::number(gap)));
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
        for (int size : {TALVIRA_ICON_SIZES}) {
            const QImage png(root + QStringLiteral("/assets/icon/hicolor/%1x%1/apps/talvira.png").arg(size));
            QCOMPARE(png.size(), QSize(size, size));
        }
    }

    // The editor's icon, in every size of the quiz's, is the generator's picture, and is told
    // apart from the quiz's at the size of the application grid: most of their pixels differ.
    void editorIconIsItsOwnInEverySize()
    {
        for (int size : {TALVIRA_ICON_SIZES}) {
            const QImage png(root + QStringLiteral("/assets/icon/hicolor/%1x%1/apps/talvira-editor.png").arg(size));
            QCOMPARE(png.convertToFormat(QImage::Format_ARGB32), editorIconPicture(size));
        }
        const QImage quiz = QImage(root + "/assets/icon/hicolor/48x48/apps/talvira.png").convertToFormat(QImage::Format_ARGB32);
        const QImage editor = editorIconPicture(48);
        int differing = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                if (colourDistance(quiz.pixel(x, y), editor.pixel(x, y)) > 64)
                    ++differing;
        QVERIFY2(differing > 48 * 48 / 2, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(48 * 48)));
    }

    // The generator is deterministic and the committed picture, point list and icon are its output.
    void committedAssetsAreWhatTheGeneratorWrites()
    {
        QVERIFY2(m_map.warnings.isEmpty(), qPrintable(m_map.warnings.join(u'\n')));
        QByteArray jpeg;
        qualityNearSize(m_map.image, mapJpegTargetBytes, &jpeg);
        QCOMPARE(jpeg.size(), m_jpeg.size());
        QVERIFY(jpeg == m_jpeg);
        QCOMPARE(pointListText(townPointMap(m_town, &m_map)), readFile(root + "/assets/map-points.txt"));
        QCOMPARE(streetGraphText(townPointMap(m_town, nullptr)), readFile(root + "/assets/map-graph.txt"));
        QCOMPARE(icoFile(), readFile(root + "/assets/icon/talvira.ico"));
    }

private:
    static StreetLabel *nameAlong(RenderedMap &map, const QString &street)
    {
        auto found = std::find_if(map.streetLabels.begin(), map.streetLabels.end(), [&](const StreetLabel &l) {
            return l.street == street && l.levelBox.isEmpty();
        });
        return found == map.streetLabels.end() ? nullptr : &*found;
    }

    // The name along Берёзовая, which runs up and down, set level beside its band instead,
    // on a stretch that holds it along.
    static StreetLabel *levelName(const Town &town, RenderedMap &map)
    {
        StreetLabel *name = nameAlong(map, QStringLiteral("Берёзовая улица"));
        if (!name)
            return nullptr;
        const Street *street = town.street(name->street);
        const QPointF at = pointAtLength(street->line, (name->from + name->to) / 2);
        const double width = QFontMetricsF(name->font).horizontalAdvance(name->text) + 2;
        name->levelBox = QRectF(at.x() + street->width() / 2 + 4, at.y() - 9, width, 18);
        name->lowestAngle = name->highestAngle = 0;
        return name;
    }

    void pointRows()
    {
        QTest::addColumn<int>("number");
        for (const TownPoint &p : m_town.points)
            QTest::newRow(qPrintable(QStringLiteral("point %1").arg(p.number))) << p.number;
    }

    QByteArray m_jpeg;
    Town m_town;
    RenderedMap m_map;
    QHash<int, QPointF> m_origins; // from the committed point list
};

QTEST_MAIN(TownPictureTest)
#include "tst_townpicture.moc"
