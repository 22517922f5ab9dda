#pragma once

#include <QProxyStyle>

class QWidget;

// Tooltips of the whole application: shown after the pointer rests 500 ms on a control. While one
// is showing, Qt shows the next control's tooltip at once until the fall-asleep delay runs out;
// that delay is made as long as a tooltip stays on screen.
class ToolTipStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit ToolTipStyle(QStyle *base = nullptr);

    static constexpr int wakeUpDelay = 500;
    static constexpr int displayTime = 2500;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

// Gives `control` its tooltip text, hidden again after ToolTipStyle::displayTime ms.
void enableToolTip(QWidget *control, const QString &text);
