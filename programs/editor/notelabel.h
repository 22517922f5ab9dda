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
    bool isWarning() const { return m_kind == Warning; }

private:
    Kind m_kind = Remark;
};
