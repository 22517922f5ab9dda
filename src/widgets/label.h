#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "widgets/textlines.h"

// An opaque, auto-sized text label. The caption is plain text: "&" underlines the next character
// ("&&" shows one), CR LF, CR or LF start a new line, tabs expand, nothing wraps. The label fills
// its rectangle with its (inherited) window colour and sizes itself to the text, keeping its
// top-left corner; an empty caption gives the size of one space. It never takes the focus.
class Label : public QWidget
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    // The caption as it reads on screen: mnemonic markers removed, lines joined by LF.
    QString shownText() const { return m_lines.text(); }

    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }

    QSize sizeHint() const override { return m_textSize; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void measure();

    QString m_caption;
    TextLines m_lines;
    QColor m_textColor = Qt::black;
    QSize m_textSize;
};
