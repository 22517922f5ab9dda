#include "editor/notelabel.h"

NoteLabel::NoteLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    hide();
}

void NoteLabel::setNote(const QString &text, Kind kind)
{
    m_kind = kind;
    setText(text);
    // Roles rather than colours, so that a dark theme keeps the warning readable.
    const bool warning = kind == Warning;
    setAutoFillBackground(warning);
    setBackgroundRole(warning ? QPalette::ToolTipBase : QPalette::Window);
    setForegroundRole(warning ? QPalette::ToolTipText : QPalette::WindowText);
    setFrameShape(warning ? QFrame::StyledPanel : QFrame::NoFrame);
    setMargin(warning ? 3 : 0);
    setVisible(!text.isEmpty());
}

void NoteLabel::setReservedLines(int lines)
{
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(lines > 0);
    setSizePolicy(policy);
    // A warning's frame and margin included.
    setMinimumHeight(lines > 0 ? lines * fontMetrics().lineSpacing() + 2 * (3 + frameWidth() + 1) : 0);
}
