#pragma once

#include "widgets/textwidget.h"

#include <QColor>
#include <QString>

// An opaque, auto-sized text label. The caption is plain text: "&" underlines the next character
// ("&&" shows one), CR LF, CR or LF start a new line, tabs expand, nothing wraps. The label fills
// its rectangle with its (inherited) window colour and sizes itself to the text, keeping its
// top-left corner; an empty caption gives the size of one space. It never takes the focus.
class Label : public TextWidget
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString caption() const { return source(); }
    // The caption as it reads on screen: mnemonic markers removed, lines joined by LF.
    QString shownText() const { return lines().text(); }

    void setTextColor(const QColor &color);

    QSize sizeHint() const override { return m_textSize; }

protected:
    void laidOut() override;
    QColor textColour() const override { return m_textColor; }

private:
    QColor m_textColor = Qt::black;
    QSize m_textSize;
};
