/*
 * Splits the text into lines and lays each out in its own QTextLayout, with mnemonic ampersands
 * turned into underlines. The rows of all layouts share one coordinate space, one line spacing
 * apart, so nothing needs an offset when drawn. The constructor does all the layout work and
 * records the overall size; the accessors only read the stored layouts, and draw skips layouts
 * outside the exposed rectangle.
 */
#include "widgets/textlines.h"

#include "text/mnemonics.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace {

QList<QString> splitLines(const QString &text)
{
    // CR LF must be replaced before a lone CR: done the other way round, "a\r\nb" would become
    // "a\n\nb" and gain an empty line.
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalised.split(QLatin1Char('\n'));
}

} // namespace

TextLines::TextLines() = default;
TextLines::~TextLines() = default;
TextLines::TextLines(TextLines &&) noexcept = default;
TextLines &TextLines::operator=(TextLines &&) noexcept = default;

TextLines::TextLines(const QString &text, const QFont &font, int wrapWidth)
{
    const QFontMetricsF fm(font);
    m_lineSpacing = fm.lineSpacing();
    QTextOption option;
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setTabStopDistance(8 * fm.averageCharWidth());
    // Without wrapping, a 1e7-pixel line width keeps every source line on one row.
    const qreal lineWidth = wrapWidth > 0 ? wrapWidth : 1e7;

    qreal widest = 0;
    const QList<QString> lines = splitLines(text);
    for (const QString &line : lines) {
        const MnemonicText mnemonics = parseMnemonics(line);
        auto layout = std::make_unique<QTextLayout>(mnemonics.shown, font);
        layout->setTextOption(option);
        QList<QTextLayout::FormatRange> formats;
        for (const qsizetype at : mnemonics.underlined) {
            QTextLayout::FormatRange range{int(at), 1, {}};
            range.format.setFontUnderline(true);
            formats.append(range);
        }
        layout->setFormats(formats);
        layout->beginLayout();
        for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
            row.setLineWidth(lineWidth);
            // m_visualLines counts rows across all layouts, so each row sits below every earlier
            // one; with a spacing of 16, a first line wrapped into two rows puts the second line's
            // first row at y = 32.
            row.setPosition(QPointF(0, m_visualLines * m_lineSpacing));
            widest = qMax(widest, row.naturalTextWidth());
            ++m_visualLines;
        }
        layout->endLayout();
        m_layouts.push_back(std::move(layout));
    }
    // The last row adds the font height, not a full line spacing: three rows at spacing 16 with
    // font height 13 give 2 * 16 + 13 = 45.
    m_size = QSize(qCeil(widest), qCeil((m_visualLines - 1) * m_lineSpacing + fm.height()));
}

QString TextLines::lineText(int line) const
{
    return line >= 0 && line < lineCount() ? m_layouts[line]->text() : QString();
}

QRect TextLines::lineBounds(int line) const
{
    return line >= 0 && line < lineCount() ? m_layouts[line]->boundingRect().toAlignedRect() : QRect();
}

QString TextLines::text() const
{
    QList<QString> lines;
    for (const auto &layout : m_layouts)
        lines.append(layout->text());
    return lines.join(QLatin1Char('\n'));
}

void TextLines::draw(QPainter *painter, const QRect &exposed) const
{
    for (const auto &layout : m_layouts) {
        const QRectF bounds = layout->boundingRect();
        // Layouts run top to bottom, so the first one below the exposed area ends the loop.
        if (bounds.top() > exposed.bottom() + 1)
            break;
        if (bounds.bottom() + m_lineSpacing < exposed.top())
            continue;
        // A long unwrapped line draws only the characters that stand in the exposed columns.
        if (layout->lineCount() == 1 && layout->lineAt(0).naturalTextWidth() > 2 * exposed.width()) {
            const QTextLine row = layout->lineAt(0);
            // Both ends are widened by one character so that glyphs cut by the exposed edges still
            // draw.
            const int from = qMax(0, row.xToCursor(exposed.left()) - 1);
            const int to = row.xToCursor(exposed.right() + 1) + 1;
            const QList<QGlyphRun> runs = layout->glyphRuns(from, to - from);
            for (const QGlyphRun &run : runs)
                painter->drawGlyphRun(QPointF(0, 0), run);
        } else {
            layout->draw(painter, QPointF(0, 0), {}, exposed);
        }
    }
}
