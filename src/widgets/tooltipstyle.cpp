/*
 * A proxy style that answers Qt's two tooltip timing hints with wakeUpDelay and displayTime.
 * enableToolTip sets a control's text and a matching display time.
 */
#include "tooltipstyle.h"

#include <QWidget>

ToolTipStyle::ToolTipStyle(QStyle *base) : QProxyStyle(base) { }

int ToolTipStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_ToolTip_WakeUpDelay:
        return wakeUpDelay;
    case SH_ToolTip_FallAsleepDelay:
        return displayTime;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void enableToolTip(QWidget *control, const QString &text)
{
    control->setToolTip(text);
    control->setToolTipDuration(ToolTipStyle::displayTime);
}
