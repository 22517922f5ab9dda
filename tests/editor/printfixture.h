#pragma once

#include "editor/editormap.h"
#include "editor/printing.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>

// What the print tests share: the bundled quiz's texts and PDFs read back through poppler.
inline QuizTexts bundledTexts()
{
    return readQuizBytes(bundledQuizFiles()).texts;
}

// A page's size in points as pdfinfo reports it; the page count when page is 0.
inline QString pdfInfo(const QString &pdf, int page = 0)
{
    QProcess info;
    QStringList args{pdf};
    if (page > 0)
        args = QStringList{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf};
    info.start(QStringLiteral("pdfinfo"), args);
    if (!info.waitForFinished(30000))
        return QStringLiteral("pdfinfo (poppler-utils) did not run");
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch m = page > 0 ? QRegularExpression(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)")).match(out)
                                               : QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    return !m.hasMatch() ? out : page > 0 ? m.captured(1) + QLatin1Char('x') + m.captured(2) : m.captured(1);
}

inline int pdfPages(const QString &pdf)
{
    return pdfInfo(pdf).toInt();
}

inline bool isLandscape(const QString &pdf, int page)
{
    const QStringList size = pdfInfo(pdf, page).split(QLatin1Char('x'));
    return size.size() == 2 && size[0].toDouble() > size[1].toDouble();
}

// One page rendered by pdftoppm, as a teacher's printer would put it on paper.
inline QImage renderedPage(const QString &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                              QString::number(page), QStringLiteral("-l"), QString::number(page),
                                              QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    if (!render.waitForFinished(60000))
        return {};
    return QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}

// Millimetres on the paper to pixels of a page rendered at dpi.
inline QRect pixelsOf(const QRectF &mm, int dpi)
{
    const qreal k = dpi / 25.4;
    return QRectF(mm.topLeft() * k, mm.size() * k).toAlignedRect();
}
