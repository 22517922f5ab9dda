#pragma once

#include "widgets/textwidget.h"

#include <QDialog>
#include <QString>

class QPushButton;

// Draws message text: CR LF, CR or LF start a new line and empty lines keep their place, a line
// wider than `wrapWidth` wraps at word boundaries, tabs expand, "&" underlines the next character
// and "&&" shows one. Plain text only. A screen reader finds one label for each line.
class MessageText : public TextWidget
{
    Q_OBJECT

public:
    MessageText(const QString &text, int wrapWidth, QWidget *parent = nullptr);

    QSize sizeHint() const override { return lines().size(); }
    QSize minimumSizeHint() const override { return lines().size(); }
};

// The information dialog of the Hint command: "Information" caption, information icon, the text,
// and one "OK" that is both default and cancel button. Centred on the screen, modal. A screen
// reader announces it as an alert: caption, the lines of the text, then the button.
class MessageDialog : public QDialog
{
    Q_OBJECT

public:
    // Shows `text` and returns when the dialog is closed (runModal).
    static void showInformation(QWidget *parent, const QString &text);

    MessageDialog(QWidget *parent, const QString &text);

    QPushButton *okButton() const { return m_ok; }
    MessageText *textWidget() const { return m_text; }

    // Half the available width of the screen the dialog is shown on.
    static int wrapWidthFor(const QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_ok;
    MessageText *m_text;
};
