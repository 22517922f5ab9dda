#pragma once

#include "widgets/textlines.h"

#include <QColor>
#include <QString>
#include <QWidget>

// A widget that shows plain text laid out by TextLines: laid out again when its text or font
// changes, painted only where exposed, filled first with the window colour when the widget is
// opaque (Qt::WA_OpaquePaintEvent). Label and MessageText are this with their own sizes and
// text colours.
class TextWidget : public QWidget
{
    Q_OBJECT

public:
    const TextLines &lines() const { return m_lines; }

protected:
    TextWidget(QWidget *parent, int wrapWidth);

    const QString &source() const { return m_source; }
    void setSource(const QString &text);
    // After each layout; asks the parent's layout again by default.
    virtual void laidOut();
    virtual QColor textColour() const;

    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layOut();

    QString m_source;
    TextLines m_lines;
    int m_wrapWidth;
};
