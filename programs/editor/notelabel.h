#pragma once

#include <QLabel>

// A note under a field: a plain line for what is fine, a framed warning in the palette's
// tooltip colours for what the pupil would miss. Hidden while it has no text.
class NoteLabel : public QLabel
{
    Q_OBJECT

public:
    enum Kind { Remark, Warning };
    explicit NoteLabel(QWidget *parent = nullptr);

    void setNote(const QString &text, Kind kind);
    // Keeps room for this many lines while it has no text, so that a note coming and going
    // does not move the fields below it.
    void setReservedLines(int lines);
    bool isWarning() const { return m_kind == Warning; }

private:
    Kind m_kind = Remark;
};
