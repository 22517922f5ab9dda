#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QRect;
class QTextLayout;

// Plain text laid out once for repeated painting: CR LF, CR and LF start a new line (empty lines
// keep their place), a single "&" is not shown and underlines the next character, "&&" shows one,
// tabs stop every eight average character widths. With a wrap width, a line wider than that
// wraps at word boundaries; without one nothing wraps.
class TextLines
{
public:
    TextLines();
    TextLines(const QString &text, const QFont &font, int wrapWidth = 0);
    ~TextLines();
    TextLines(TextLines &&) noexcept;
    TextLines &operator=(TextLines &&) noexcept;

    // Whole pixels that hold every line; an empty text measures as one line of zero width.
    QSize size() const { return m_size; }

    // The lines as they read on screen, with the place each takes; for screen readers.
    int lineCount() const { return int(m_layouts.size()); }
    QString lineText(int line) const;
    QRect lineBounds(int line) const;
    // Every line as it reads, joined by LF.
    QString text() const;

    // Draws the lines that meet `exposed`, with the painter's current pen.
    void draw(QPainter *painter, const QRect &exposed) const;

private:
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    qreal m_lineSpacing = 0;
    int m_visualLines = 0;
    QSize m_size;
};
