/*
 * Reads and writes the map's point list and street graph as tab-separated text. readPointMap
 * parses both files into one PointMap, and each join goes through addJoin so that the ordered list
 * and the two-way lookup stay together. The two writers turn a PointMap back into the same
 * formats.
 */
#include "mappoints/pointmap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

void PointMap::addJoin(const StreetJoin &join)
{
    streetJoins.append(join);
    // Both orders, so a leg is found whichever way it runs; a repeated pair keeps its last street
    // here but appears twice in the list.
    joins.insert({join.from, join.to}, join.street);
    joins.insert({join.to, join.from}, join.street);
}

std::optional<PointMap> readPointMap(const QString &pointsFile, QString *error)
{
    PointMap map;
    const QString graphFile = QFileInfo(pointsFile).dir().filePath(QStringLiteral("map-graph.txt"));
    for (const QString &path : {pointsFile, graphFile}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            *error = QCoreApplication::translate("PointMap", "cannot read %1").arg(path);
            return std::nullopt;
        }
        int lineNo = 0;
        while (!file.atEnd()) {
            ++lineNo;
            // Trimming also drops trailing tabs, so empty last fields count as absent.
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList f = line.split(u'\t');
            bool ok1 = false, ok2 = false;
            // Only the number and x are checked; a bad y or numeral reads as 0. A five-field line
            // leaves numeral and square empty.
            if (path == pointsFile && f.size() >= 5) {
                MapPoint p{f[0].toInt(&ok1), QPointF(f[1].toDouble(&ok2), f[2].toDouble()), f[3],
                           f[4].split(QStringLiteral("; "), Qt::SkipEmptyParts), {}, {}};
                if (f.size() >= 7)
                    p.numeral = QPointF(f[5].toDouble(), f[6].toDouble());
                if (f.size() >= 8)
                    p.square = f[7];
                if (ok1 && ok2) {
                    // A repeated number replaces the earlier point.
                    map.points.insert(p.number, p);
                    continue;
                }
            } else if (path == graphFile && f.size() >= 3) {
                const int a = f[0].toInt(&ok1), b = f[1].toInt(&ok2);
                if (ok1 && ok2) {
                    map.addJoin({a, b, f[2]});
                    continue;
                }
            }
            *error = QCoreApplication::translate("PointMap", "%1:%2: not a line of the map's point list").arg(path).arg(lineNo);
            return std::nullopt;
        }
    }
    return map;
}

QByteArray pointListText(const PointMap &map)
{
    QList<MapPoint> points = map.points.values();
    // Sorted because the hash's order is arbitrary.
    std::sort(points.begin(), points.end(), [](const MapPoint &a, const MapPoint &b) { return a.number < b.number; });
    QString out = QStringLiteral("# number\tx\ty\tname\tstreets\tnumeral x\tnumeral y\tsquare\n");
    for (const MapPoint &p : std::as_const(points)) {
        out += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\n")
                   .arg(p.number)
                   .arg(qRound(p.pos.x()))
                   .arg(qRound(p.pos.y()))
                   .arg(p.name)
                   .arg(p.streets.join(QStringLiteral("; ")))
                   .arg(p.numeral.x(), 0, 'f', 2)
                   .arg(p.numeral.y(), 0, 'f', 2)
                   .arg(p.square);
    }
    return out.toUtf8();
}

QByteArray streetGraphText(const PointMap &map)
{
    QString out = QStringLiteral("# number\tnumber\tstreet\n");
    for (const StreetJoin &j : map.streetJoins)
        out += QStringLiteral("%1\t%2\t%3\n").arg(j.from).arg(j.to).arg(j.street);
    return out.toUtf8();
}
