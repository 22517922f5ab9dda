// Worksheets and the answer key of a quiz, on paper or in a PDF.
#include "editor/printing.h"

#include "design/windowdesign.h"
#include "editor/editormap.h"
#include "quiz/quizdimensions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QStandardPaths>
#include <QtMath>

#include <cmath>

namespace {

class Printing
{
    Q_DECLARE_TR_FUNCTIONS(Printing)
};

// Painting happens in tenths of a millimetre, so that fonts sized in whole pixels come in steps
// fine enough for print; the plan is in millimetres.
constexpr qreal units = 10;
constexpr qreal pageMargin = 12;
constexpr qreal cellGap = 8;
constexpr qreal headerHeight = 11;
constexpr qreal titleEm = 5.0;
constexpr qreal bodyEm = 4.2;
constexpr qreal smallEm = 3.6;
// A little above the smallest height, so that a printer's rounding keeps numbers above it.
constexpr qreal numeralDigitMm = smallestNumeralMm + 0.3;
constexpr qreal largestMmPerMapPixel = 0.32; // beyond this the map's picture turns coarse
constexpr qreal routeMarginPixels = 220;     // of town around the route on every side, at least
constexpr qreal dotRadiusMm = 1.0;
constexpr QRgb numeralRed = qRgb(204, 0, 0);
constexpr QRgb routeBlue = qRgb(0, 60, 200);
constexpr int finestDotsPerInch = 150; // of the map's picture in print

QFont textFont(qreal emMm, bool bold = false)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(qRound(emMm * units));
    font.setBold(bold);
    return font;
}

// The map's numerals are set in the design's serif; printed ones match them.
QFont numeralFont(qreal emMm)
{
    const WindowDesign::Font serif{WindowDesign::Family::Serif, 0, true, 0};
    return WindowDesign::mappedFont(serif, qRound(emMm * units));
}

QRectF tightBox(const QFont &font, const QString &text)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    return QRectF(box.topLeft() / units, box.size() / units);
}

// The em that gives digits of the wanted height in the numeral font.
qreal numeralEm()
{
    constexpr qreal probe = 10;
    return probe * numeralDigitMm / tightBox(numeralFont(probe), QStringLiteral("0123456789")).height();
}

qreal textHeight(const QFont &font, qreal width, const QString &text)
{
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width * units, 1e7), Qt::TextWordWrap, text).height() / units;
}

struct TextLine
{
    QString text;
    QFont font;
};

// The task's texts as one sheet shows them, from the top of its cell.
struct TaskSheet
{
    int task = 0;
    QList<TextLine> lines;
    QList<int> route;
    bool answerKey = false;
};

struct Plan
{
    PrintedSheet sheet;
    QList<TaskSheet> tasks;
    QList<QRectF> textAreas;          // each task's cell above its map
    QList<QList<QRectF>> answerBoxes; // each worksheet's boxes for the route's numbers
};

struct PrintContext
{
    const QuizTexts &texts;
    const EditorMap &map;
    const PrintLayout &layout;
    QHash<int, QRectF> rasterNumerals; // map pixels
    qreal numeralEmMm = 0;
    QHash<int, QSizeF> numberSizes;    // each number's ink as printed, in mm
    QHash<int, QRect> worksheetAreas;  // what each task's worksheet shows, for its answer

    QSizeF numberSize(int n) const { return numberSizes.value(n); }
};

QHash<int, QSizeF> numberSizes(const PointMap &points, const QFont &font)
{
    QHash<int, QSizeF> sizes;
    for (int n = 1; n <= routeLength; ++n)
        sizes.insert(n, QSizeF());
    for (const MapPoint &p : points.points)
        sizes.insert(p.number, QSizeF());
    for (auto it = sizes.begin(); it != sizes.end(); ++it)
        it.value() = tightBox(font, QString::number(it.key())).size();
    return sizes;
}

// The numerals as the map picture has them, found by their red around where the point list
// says they stand, so that a printed one can cover the picture's own.
QHash<int, QRectF> numeralsOnPicture(const QImage &picture, const PointMap &points)
{
    QHash<int, QRectF> boxes;
    for (const MapPoint &p : points.points) {
        const int digits = int(QString::number(p.number).size());
        const QRect scan = QRectF(p.numeral + QPointF(-3, -17), QSizeF(digits * 12 + 6, 21)).toAlignedRect() & picture.rect();
        QRect found;
        for (int y = scan.top(); y <= scan.bottom(); ++y)
            for (int x = scan.left(); x <= scan.right(); ++x) {
                const QRgb c = picture.pixel(x, y);
                if (qRed(c) >= 150 && qRed(c) - qGreen(c) >= 80 && qRed(c) - qBlue(c) >= 80)
                    found |= QRect(x, y, 1, 1);
            }
        boxes.insert(p.number, found.isEmpty() ? QRectF(p.numeral + QPointF(0, -13), QSizeF(digits * 10, 13)) : QRectF(found));
    }
    return boxes;
}

QRectF routeBox(const QList<int> &route, const PointMap &points, const QHash<int, QRectF> &numerals)
{
    QRectF box;
    for (const int n : route)
        if (const auto it = points.points.constFind(n); it != points.points.cend())
            box |= QRectF(it->pos, QSizeF(1, 1)) | numerals.value(n);
    return box;
}

// A place for the route inside the shown part that differs from task to task, so that the middle
// of the map does not tell where the answer lies.
qreal routePlace(int task, int axis)
{
    const qreal golden = axis == 0 ? 0.618034 : 0.381966;
    return std::fmod(0.5 + task * golden, 1.0);
}

// A given part of the map, as large as the box allows, at the top of the box.
PrintedMap fitArea(int task, const QRectF &box, const QRect &area)
{
    PrintedMap m;
    m.task = task;
    m.mapArea = area;
    m.mmPerMapPixel = std::min({box.width() / area.width(), box.height() / area.height(), largestMmPerMapPixel});
    const QSizeF printed = QSizeF(area.size()) * m.mmPerMapPixel;
    m.frame = QRectF(box.left() + (box.width() - printed.width()) / 2, box.top(), printed.width(), printed.height());
    return m;
}

// The part of the map shown in a box of the given size: the route with a margin of town
// around it, as large as the box allows.
PrintedMap fitMap(int task, const QRectF &box, const QRectF &route, QSize mapSize)
{
    const QSizeF whole(mapSize);
    QSizeF need = whole;
    qreal margin = 0;
    if (!route.isEmpty()) {
        margin = std::max(routeMarginPixels, 0.3 * std::max(route.width(), route.height()));
        need = (route.size() + QSizeF(2 * margin, 2 * margin)).boundedTo(whole);
    }
    const qreal mmPerMapPixel = std::min({box.width() / need.width(), box.height() / need.height(), largestMmPerMapPixel});
    const QSizeF area = (box.size() / mmPerMapPixel).boundedTo(whole);
    QPointF topLeft(0, 0);
    if (!route.isEmpty()) {
        const QSizeF slack = area - route.size();
        const qreal mx = std::min(margin, slack.width() / 2), my = std::min(margin, slack.height() / 2);
        topLeft = route.topLeft()
            - QPointF(mx + routePlace(task, 0) * (slack.width() - 2 * mx), my + routePlace(task, 1) * (slack.height() - 2 * my));
    }
    topLeft.setX(std::clamp<qreal>(topLeft.x(), 0, whole.width() - area.width()));
    topLeft.setY(std::clamp<qreal>(topLeft.y(), 0, whole.height() - area.height()));
    return fitArea(task, box, QRectF(topLeft, area).toRect() & QRect(QPoint(0, 0), mapSize));
}

QPointF onPage(const PrintedMap &m, QPointF mapPos)
{
    return m.frame.topLeft() + (mapPos - QPointF(m.mapArea.topLeft())) * m.mmPerMapPixel;
}

QRectF onPage(const PrintedMap &m, const QRectF &mapRect)
{
    return QRectF(onPage(m, mapRect.topLeft()), mapRect.size() * m.mmPerMapPixel);
}

QRectF discBox(QPointF centre, qreal radius)
{
    return QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
}

bool isFree(const QRectF &box, const QList<QRectF> &taken, const QRectF &frame)
{
    return frame.contains(box) && std::none_of(taken.begin(), taken.end(), [&](const QRectF &t) { return t.intersects(box); });
}

// A printed numeral's box over the picture's own (shown), keeping the corner nearest its dot.
QRectF overPicturesOwn(const QRectF &shown, QPointF dot, QSizeF size)
{
    const QPointF away = shown.center() - dot;
    QRectF box(QPointF(), size);
    box.moveCenter(shown.center());
    if (away.x() > shown.width() / 4)
        box.moveLeft(shown.left());
    else if (away.x() < -shown.width() / 4)
        box.moveRight(shown.right());
    if (away.y() > shown.height() / 4)
        box.moveTop(shown.top());
    else if (away.y() < -shown.height() / 4)
        box.moveBottom(shown.bottom());
    return box;
}

// Each numeral over the picture's own, grown away from its point; moved round the point when it
// would run into a numeral already placed.
void placeNumerals(PrintedMap &m, const PrintContext &c)
{
    QList<QRectF> taken;
    for (const MapPoint &p : c.map.points.points)
        if (m.mapArea.contains(p.pos.toPoint()))
            taken << discBox(onPage(m, p.pos), dotRadiusMm);
    QList<int> numbers = c.map.points.points.keys();
    std::sort(numbers.begin(), numbers.end());
    for (const int n : numbers) {
        const MapPoint &p = c.map.points.points[n];
        const QRectF raster = c.rasterNumerals.value(n);
        if (!m.mapArea.contains(p.pos.toPoint()))
            continue; // a numeral without its point would send a pupil past the map's edge
        const QPointF dot = onPage(m, p.pos);
        const QSizeF size = c.numberSize(n) + QSizeF(0.4, 0.4);
        QRectF box = overPicturesOwn(onPage(m, raster), dot, size);
        bool free = isFree(box, taken, m.frame);
        for (int ring = 0; ring < 2 && !free; ++ring)
            for (int k = 0; k < 16 && !free; ++k) {
                const qreal a = qDegreesToRadians(-45.0 - 22.5 * k);
                const qreal reach = dotRadiusMm + 0.4 + 0.8 * ring + std::hypot(size.width(), size.height()) / 2;
                QRectF moved = box;
                moved.moveCenter(dot + QPointF(std::cos(a), std::sin(a)) * reach);
                if (isFree(moved, taken, m.frame)) {
                    box = moved;
                    free = true;
                }
            }
        m.crowded += !free;
        // Whole inside the frame, rather than cut by its edge.
        box.moveLeft(std::clamp(box.left(), m.frame.left(), m.frame.right() - box.width()));
        box.moveTop(std::clamp(box.top(), m.frame.top(), m.frame.bottom() - box.height()));
        taken << box;
        m.numerals << PrintedMark{n, box};
    }
}

// The route's order beside each of its points: never over a numeral, a route point or another
// badge, so that the start of a loop shows both its first and its last number.
void placeBadges(PrintedMap &m, const QList<int> &route, const PrintContext &c)
{
    QList<QRectF> taken;
    for (const PrintedMark &numeral : m.numerals)
        taken << numeral.box.adjusted(-0.3, -0.3, 0.3, 0.3);
    for (const int n : route)
        if (const auto it = c.map.points.points.constFind(n); it != c.map.points.points.cend())
            taken << discBox(onPage(m, it->pos), 2 * dotRadiusMm);
    for (qsizetype i = 0; i < route.size(); ++i) {
        const auto it = c.map.points.points.constFind(route[i]);
        if (it == c.map.points.points.cend())
            continue;
        const QSizeF text = c.numberSize(int(i + 1));
        const qreal radius = std::max(text.width(), text.height()) / 2 + 0.8;
        const QPointF dot = onPage(m, it->pos);
        const auto numeral = std::find_if(m.numerals.begin(), m.numerals.end(), [&](const PrintedMark &k) { return k.number == route[i]; });
        const QPointF fromNumeral = numeral == m.numerals.end() ? QPointF(-1, -1) : dot - numeral->box.center();
        const qreal start = std::atan2(fromNumeral.y(), fromNumeral.x());
        std::optional<QRectF> chosen;
        for (int ring = 0; ring < 20 && !chosen; ++ring)
            for (int k = 0; k < 16 && !chosen; ++k) {
                const qreal a = start + (k % 2 ? 1 : -1) * ((k + 1) / 2) * M_PI / 8;
                const QRectF box = discBox(dot + QPointF(std::cos(a), std::sin(a)) * (2 * dotRadiusMm + radius + 0.3 + 1.6 * ring), radius);
                if (isFree(box, taken, m.frame))
                    chosen = box;
            }
        m.crowded += !chosen;
        if (!chosen)
            chosen = discBox(dot + QPointF(std::cos(start), std::sin(start)) * (2 * dotRadiusMm + radius + 0.3), radius);
        taken << *chosen;
        m.badges << PrintedMark{int(i + 1), *chosen};
    }
}

QString routeText(const QList<int> &route)
{
    QStringList numbers;
    for (const int n : route)
        numbers << QString::number(n);
    return numbers.join(QStringLiteral(" → "));
}

TaskSheet taskSheet(int task, const PrintContext &c, bool answerKey)
{
    TaskSheet t{task, {}, c.texts.routes[task - 1], answerKey};
    const QString question = c.texts.questions[task - 1].trimmed();
    t.lines << TextLine{answerKey ? Printing::tr("Answer to task %1").arg(task) : Printing::tr("Task %1").arg(task), textFont(titleEm, true)};
    t.lines << TextLine{question.isEmpty() ? Printing::tr("(no text)") : question, textFont(answerKey ? smallEm : bodyEm)};
    if (answerKey) {
        t.lines << TextLine{t.route.isEmpty() ? Printing::tr("The route is empty.") : Printing::tr("Route: %1").arg(routeText(t.route)),
                            textFont(bodyEm, true)};
        QList<int> missing;
        for (const int n : t.route)
            if (!c.map.points.points.contains(n))
                missing << n;
        if (!missing.isEmpty())
            t.lines << TextLine{Printing::tr("Not on the map: %1").arg(routeText(missing)), textFont(smallEm)};
    } else if (c.layout.hints) {
        for (int line = 1; line <= hintLinesPerTask; ++line)
            if (const QString hint = c.texts.hint(task, line).trimmed(); !hint.isEmpty())
                t.lines << TextLine{hint, textFont(smallEm)};
    }
    if (!answerKey)
        t.lines << TextLine{Printing::tr("Write the numbers of the points of the route, in order:"), textFont(smallEm)};
    return t;
}

QList<QRectF> cellsOf(QSizeF paper, int perSheet, QPageLayout::Orientation o, bool header)
{
    const QRectF content = QRectF(QPointF(0, 0), paper).adjusted(pageMargin, pageMargin + (header ? headerHeight : 0), -pageMargin, -pageMargin);
    if (perSheet == 1)
        return {content};
    const qreal halfW = (content.width() - cellGap) / 2, halfH = (content.height() - cellGap) / 2;
    const QRectF left(content.topLeft(), QSizeF(halfW, content.height()));
    const QRectF top(content.topLeft(), QSizeF(content.width(), halfH));
    if (perSheet == 2)
        return o == QPageLayout::Landscape ? QList<QRectF>{left, left.translated(halfW + cellGap, 0)}
                                           : QList<QRectF>{top, top.translated(0, halfH + cellGap)};
    const QRectF quarter(content.topLeft(), QSizeF(halfW, halfH));
    return {quarter, quarter.translated(halfW + cellGap, 0), quarter.translated(0, halfH + cellGap),
            quarter.translated(halfW + cellGap, halfH + cellGap)};
}

Plan planSheet(const QList<TaskSheet> &tasks, int perSheet, QSizeF portraitPaper, QPageLayout::Orientation o, bool answerKey,
               const PrintContext &c)
{
    Plan plan;
    plan.tasks = tasks;
    plan.sheet.orientation = o;
    plan.sheet.answerKey = answerKey;
    const QSizeF paper = o == QPageLayout::Landscape ? portraitPaper.transposed() : portraitPaper;
    const QList<QRectF> cells = cellsOf(paper, perSheet, o, !answerKey && c.layout.nameLine);
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const QRectF cell = cells[i];
        qreal y = cell.top();
        for (const TextLine &line : tasks[i].lines)
            y += textHeight(line.font, cell.width(), line.text) + 1.2;
        plan.textAreas << QRectF(cell.left(), cell.top(), cell.width(), y - cell.top());
        QList<QRectF> boxes;
        if (!answerKey) {
            // In two rows where one would make the boxes too small to write two digits in.
            const int perRow = cell.width() / routeLength >= 7 ? routeLength : routeLength / 2;
            const qreal side = std::min<qreal>(9, cell.width() / perRow);
            for (int k = 0; k < routeLength; ++k)
                boxes << QRectF(cell.left() + (k % perRow) * side, y + (k / perRow) * side, side, side);
            y += side * (routeLength / perRow) + 3;
        }
        plan.answerBoxes << boxes;
        const QRectF mapBox(cell.left(), y + 1, cell.width(), std::max<qreal>(cell.bottom() - y - 1, 20));
        const QRectF route = routeBox(tasks[i].route, c.map.points, c.rasterNumerals);
        // The answer shows the part of the map the pupil's sheet shows, for the teacher to compare.
        const auto shown = c.worksheetAreas.constFind(tasks[i].task);
        PrintedMap m = answerKey && shown != c.worksheetAreas.cend() ? fitArea(tasks[i].task, mapBox, *shown)
                                                                      : fitMap(tasks[i].task, mapBox, route, c.map.picture.size());
        placeNumerals(m, c);
        if (answerKey)
            placeBadges(m, tasks[i].route, c);
        plan.sheet.maps << m;
    }
    return plan;
}

// The sheet turned the way that shows its maps largest: a long route east to west gets a
// landscape page, one north to south a portrait page.
Plan bestPlan(const QList<TaskSheet> &tasks, int perSheet, QSizeF portraitPaper, bool answerKey, const PrintContext &c)
{
    const auto smallest = [](const Plan &p) {
        qreal s = 1e9;
        for (const PrintedMap &m : p.sheet.maps)
            s = std::min(s, m.mmPerMapPixel);
        return s;
    };
    const Plan landscape = planSheet(tasks, perSheet, portraitPaper, QPageLayout::Landscape, answerKey, c);
    const Plan portrait = planSheet(tasks, perSheet, portraitPaper, QPageLayout::Portrait, answerKey, c);
    return smallest(portrait) > smallest(landscape) * 1.02 ? portrait : landscape;
}

struct SheetGroup
{
    QList<int> tasks;
    int perSheet = 1;
};

// The tasks in order, as many to a sheet as the teacher asked; one whose numerals or badges would
// run into each other in a shared cell, whichever way the sheet is turned, on half a sheet or a
// sheet of its own, sharing it with the tasks after it that need as much room.
QList<SheetGroup> sheetGroups(const QList<int> &tasks, QSizeF paper, const PrintContext &c)
{
    const auto fits = [&](int task, int perSheet) {
        for (const auto o : {QPageLayout::Landscape, QPageLayout::Portrait})
            if (planSheet({taskSheet(task, c, false)}, perSheet, paper, o, false, c).sheet.maps[0].crowded == 0
                && planSheet({taskSheet(task, c, true)}, perSheet, paper, o, true, c).sheet.maps[0].crowded == 0)
                return true;
        return false;
    };
    QList<SheetGroup> groups;
    for (const int task : tasks) {
        int perSheet = c.layout.tasksPerSheet;
        while (perSheet > 1 && !fits(task, perSheet))
            perSheet /= 2;
        if (!groups.isEmpty() && groups.last().perSheet == perSheet && groups.last().tasks.size() < perSheet)
            groups.last().tasks << task;
        else
            groups << SheetGroup{{task}, perSheet};
    }
    return groups;
}

// Greys for a black-and-white printer: the map's fills lighter, so that the numbers and route
// marks printed over them stand out.
QImage greyMap(const QImage &part)
{
    QImage grey = part.convertToFormat(QImage::Format_Grayscale8);
    std::array<uchar, 256> curve{};
    for (int v = 0; v < 256; ++v)
        curve[std::size_t(v)] = uchar(qRound(255 * std::pow(v / 255.0, 0.55)));
    for (int y = 0; y < grey.height(); ++y) {
        uchar *line = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            line[x] = curve[line[x]];
    }
    return grey;
}

QRectF toUnits(const QRectF &mm)
{
    return QRectF(mm.topLeft() * units, mm.size() * units);
}

void drawLabel(QPainter &painter, const QFont &font, const QString &text, const QRectF &box, QColor ink, QColor halo)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF at = toUnits(box);
    path.translate(at.center() - path.boundingRect().center());
    painter.strokePath(path, QPen(halo, 0.7 * units, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, ink);
}

void drawRoute(QPainter &painter, const PrintedMap &m, const QList<int> &route, const PrintContext &c)
{
    const QColor ink = c.layout.colour ? QColor(routeBlue) : QColor(Qt::black);
    const auto pos = [&](int n) { return onPage(m, c.map.points.points[n].pos) * units; };
    for (qsizetype i = 1; i < route.size(); ++i) {
        if (!c.map.points.points.contains(route[i - 1]) || !c.map.points.points.contains(route[i]))
            continue;
        const bool street = c.map.points.joins.contains({route[i - 1], route[i]});
        QColor line = ink;
        line.setAlphaF(c.layout.colour ? 0.55 : 0.7);
        painter.setPen(QPen(line, (street ? 1.2 : 0.6) * units, street ? Qt::SolidLine : Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(pos(route[i - 1]), pos(route[i]));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 0.45 * units));
    for (const int n : route)
        if (c.map.points.points.contains(n))
            painter.drawEllipse(pos(n), 2 * dotRadiusMm * units, 2 * dotRadiusMm * units);
}

void drawMap(QPainter &painter, const PrintedMap &m, const TaskSheet &t, const PrintContext &c)
{
    // No finer than a printer shows a photograph, so that a class set's PDF stays small.
    const QImage whole = c.map.picture.copy(m.mapArea);
    const int finest = qRound(m.frame.width() / 25.4 * finestDotsPerInch);
    const QImage part = whole.width() > finest ? whole.scaledToWidth(finest, Qt::SmoothTransformation) : whole;
    painter.drawImage(toUnits(m.frame), c.layout.colour ? part : greyMap(part));
    painter.save();
    painter.setClipRect(toUnits(m.frame));
    if (t.answerKey)
        drawRoute(painter, m, t.route, c);
    const QFont font = numeralFont(c.numeralEmMm);
    const QColor numeralInk = c.layout.colour ? QColor(numeralRed) : QColor(Qt::black);
    for (const PrintedMark &n : m.numerals) {
        // The picture's own numeral under a plate, where the printed one is larger or moved.
        painter.fillRect(toUnits(onPage(m, c.rasterNumerals.value(n.number)).adjusted(-0.1, -0.1, 0.1, 0.1)), Qt::white);
        drawLabel(painter, font, QString::number(n.number), n.box, numeralInk, Qt::white);
    }
    const QColor badgeInk = c.layout.colour ? QColor(routeBlue) : QColor(Qt::black);
    for (const PrintedMark &b : m.badges) {
        painter.setPen(QPen(Qt::white, 0.3 * units));
        painter.setBrush(badgeInk);
        painter.drawEllipse(toUnits(b.box));
        drawLabel(painter, font, QString::number(b.number), b.box, Qt::white, badgeInk);
    }
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 0.25 * units));
    painter.drawRect(toUnits(m.frame));
}

void drawText(QPainter &painter, const QRectF &area, const TextLine &line)
{
    painter.setFont(line.font);
    painter.drawText(toUnits(area), Qt::TextWordWrap, line.text);
}

void drawSheet(QPainter &painter, const Plan &plan, QSizeF paper, const PrintContext &c)
{
    painter.setPen(Qt::black);
    if (!plan.sheet.answerKey && c.layout.nameLine)
        drawText(painter, QRectF(pageMargin, pageMargin, paper.width() - 2 * pageMargin, headerHeight),
                 TextLine{Printing::tr("Name: ______________________________   Class: ________"), textFont(bodyEm)});
    for (qsizetype i = 0; i < plan.tasks.size(); ++i) {
        const TaskSheet &t = plan.tasks[i];
        QRectF area = plan.textAreas[i];
        painter.setPen(Qt::black);
        for (const TextLine &line : t.lines) {
            drawText(painter, area, line);
            area.setTop(area.top() + textHeight(line.font, area.width(), line.text) + 1.2);
        }
        painter.setPen(QPen(Qt::black, 0.3 * units));
        painter.setBrush(Qt::NoBrush);
        for (const QRectF &box : plan.answerBoxes[i])
            painter.drawRect(toUnits(box));
        drawMap(painter, plan.sheet.maps[i], t, c);
    }
}

} // namespace

std::optional<QList<PrintedSheet>> printQuizSet(QPrinter &printer, const QuizTexts &texts, const EditorMap &map,
                                                const PrintLayout &layout, PrintPart part)
{
    PrintLayout fixed = layout;
    fixed.tasksPerSheet = layout.tasksPerSheet >= 4 ? 4 : layout.tasksPerSheet == 2 ? 2 : 1;
    const qreal em = numeralEm();
    PrintContext c{texts, map, fixed, numeralsOnPicture(map.picture, map.points), em, numberSizes(map.points, numeralFont(em)), {}};
    QList<int> tasks;
    for (int k = 1; k <= taskCount; ++k)
        if (!texts.questions[k - 1].trimmed().isEmpty() || !texts.routes[k - 1].isEmpty())
            tasks << k;
    const QSizeF paper = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    const QList<SheetGroup> groups = sheetGroups(tasks, paper, c);
    const auto planned = [&](bool key) {
        QList<Plan> plans;
        for (const SheetGroup &group : groups) {
            QList<TaskSheet> sheet;
            for (const int k : group.tasks)
                sheet << taskSheet(k, c, key);
            plans << bestPlan(sheet, group.perSheet, paper, key, c);
        }
        return plans;
    };
    // The worksheets are planned even for the key alone: it shows what they show.
    const QList<Plan> worksheets = planned(false);
    for (const Plan &plan : worksheets)
        for (const PrintedMap &m : plan.sheet.maps)
            c.worksheetAreas.insert(m.task, m.mapArea);
    QList<Plan> plans = part == PrintPart::AnswerKey ? QList<Plan>() : worksheets;
    if (part != PrintPart::Worksheets)
        plans += planned(true);
    printer.setFullPage(true);
    printer.setColorMode(layout.colour ? QPrinter::Color : QPrinter::GrayScale);
    if (!plans.isEmpty())
        printer.setPageOrientation(plans.first().sheet.orientation);
    QPainter painter;
    if (!painter.begin(&printer))
        return std::nullopt;
    QList<PrintedSheet> sheets;
    for (const Plan &plan : plans) {
        if (!sheets.isEmpty()) {
            printer.setPageOrientation(plan.sheet.orientation);
            if (!printer.newPage())
                return std::nullopt;
        }
        painter.resetTransform();
        const qreal dotsPerMm = printer.resolution() / 25.4;
        painter.scale(dotsPerMm / units, dotsPerMm / units);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawSheet(painter, plan, plan.sheet.orientation == QPageLayout::Landscape ? paper.transposed() : paper, c);
        sheets << plan.sheet;
    }
    if (!painter.end())
        return std::nullopt;
    return sheets;
}

QString offeredPdfFile(const QString &quizFolder, const QString &unsavedName)
{
    if (quizFolder.isEmpty())
        return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(unsavedName + QStringLiteral(".pdf"));
    const QDir folder(quizFolder);
    const QString name = folder.dirName().isEmpty() ? unsavedName : folder.dirName();
    return folder.filePath(name + QStringLiteral(".pdf"));
}

QString answerKeyFile(const QString &worksheetsFile, const QString &answerKeyWords)
{
    const QFileInfo info(worksheetsFile);
    return info.dir().filePath(QStringLiteral("%1 — %2.pdf").arg(info.completeBaseName(), answerKeyWords));
}

QString pdfFileProblem(const QString &file)
{
    const QFileInfo info(file);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    if (!info.absoluteDir().exists())
        return Printing::tr("The folder %1 does not exist.").arg(folder);
    if (info.isDir())
        return Printing::tr("%1 is a folder.").arg(QDir::toNativeSeparators(file));
    if ((info.exists() && !info.isWritable()) || !QFileInfo(info.absolutePath()).isWritable())
        return Printing::tr("%1 cannot be written: the folder %2 or the file is write-protected.").arg(QDir::toNativeSeparators(file), folder);
    return {};
}
