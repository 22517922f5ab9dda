// Worksheets and the answer key on paper or in a PDF.
#include "editor/editorwindow.h"

#include "mappoints/routedrawing.h"

#include <QPainter>
#include <QPrinter>

namespace {

// Draws `text` wrapped into the width of `area` from its top and returns the height used.
int drawWrapped(QPainter &painter, const QRect &area, const QString &text, const QFont &font)
{
    painter.setFont(font);
    const QRect used = painter.boundingRect(area, Qt::TextWordWrap, text);
    painter.drawText(area, Qt::TextWordWrap, text);
    return used.height();
}

void drawPicture(QPainter &painter, const QRect &area, const QImage &image)
{
    if (image.isNull() || area.height() <= 0)
        return;
    const QSize size = image.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.left() + (area.width() - size.width()) / 2, area.top(), size.width(), size.height());
    painter.drawImage(target, image);
    painter.setPen(QPen(Qt::gray, 0));
    painter.drawRect(target);
}

} // namespace

bool EditorWindow::printQuiz(QPrinter &printer)
{
    const QuizState state = pupilState(m_doc.texts());
    QList<int> tasks;
    for (int k = 1; k <= taskCount; ++k)
        if (!m_doc.texts().questions[k - 1].trimmed().isEmpty() || !m_doc.texts().routes[k - 1].isEmpty())
            tasks << k;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution()).translated(
        -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    const double mm = printer.resolution() / 25.4;
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPointSizeF(16);
    title.setBold(true);
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPointSizeF(12);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPointSizeF(9);
    bool first = true;
    const auto newPage = [&] {
        if (!first)
            printer.newPage();
        first = false;
    };

    for (const int k : tasks) {
        newPage();
        painter.setPen(Qt::black);
        int y = drawWrapped(painter, page, tr("Task %1").arg(k), title) + int(4 * mm);
        y += drawWrapped(painter, page.adjusted(0, y, 0, 0), tr("Name: ______________________   Class: ______"), body) + int(6 * mm);
        y += drawWrapped(painter, page.adjusted(0, y, 0, 0), m_doc.texts().questions[k - 1], body) + int(6 * mm);
        y += drawWrapped(painter, page.adjusted(0, y, 0, 0), tr("Write the numbers of the points of the route, in order:"), small)
            + int(2 * mm);
        const int box = page.width() / routeLength;
        painter.setPen(QPen(Qt::black, 0.4 * mm));
        for (int j = 0; j < routeLength; ++j)
            painter.drawRect(QRect(page.left() + j * box, y, box, box));
        y += box + int(8 * mm);
        // The part of the map that the checker's drawing of the route shows, without the route.
        const RoutePicture drawn = drawRoute(m_editorMap.picture, m_graph.map(), state, k);
        drawPicture(painter, page.adjusted(0, y, 0, 0), m_editorMap.picture.copy(drawn.mapArea));
    }
    for (const int k : tasks) {
        newPage();
        painter.setPen(Qt::black);
        int y = drawWrapped(painter, page, tr("Answer key: task %1").arg(k), title) + int(4 * mm);
        QStringList numbers;
        for (const int p : m_doc.texts().routes[k - 1])
            numbers << QString::number(p);
        y += drawWrapped(painter, page.adjusted(0, y, 0, 0),
                         numbers.isEmpty() ? tr("The route is empty.") : tr("Route: %1").arg(numbers.join(QStringLiteral(" → "))), body)
            + int(4 * mm);
        drawPicture(painter, page.adjusted(0, y, 0, 0), drawRoute(m_editorMap.picture, m_graph.map(), state, k).image);
    }
    return painter.end();
}
