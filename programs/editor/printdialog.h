#pragma once

#include "editor/printing.h"

#include <QDialog>
#include <QPrintDialog>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;

// The layout as the teacher last chose it, and storing her new choice, in the editor's settings.
PrintLayout storedPrintLayout();
void storePrintLayout(const PrintLayout &layout);

// The choices of a class set's layout, for the print dialog's options and the PDF export.
class PrintLayoutWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PrintLayoutWidget(const PrintLayout &layout, QWidget *parent = nullptr);
    PrintLayout layout() const;

private:
    QButtonGroup *m_perSheet = nullptr;
    QCheckBox *m_hints = nullptr;
    QCheckBox *m_nameLine = nullptr;
    QComboBox *m_colour = nullptr;
    QComboBox *m_answerKey = nullptr;
};

// Asked before the PDF is written: the layout alone, with OK and Cancel.
class PrintLayoutDialog : public QDialog
{
    Q_OBJECT

public:
    PrintLayoutDialog(const PrintLayout &layout, QWidget *parent = nullptr);
    PrintLayout layout() const { return m_options->layout(); }

private:
    PrintLayoutWidget *m_options = nullptr;
};

// The desktop's print dialog with the layout among its options. Printing to a file in a folder
// that does not exist is refused with that reason, before Qt's own check calls the file
// write-protected.
class QuizPrintDialog : public QPrintDialog
{
    Q_OBJECT

public:
    QuizPrintDialog(QPrinter *printer, const PrintLayout &layout, QWidget *parent = nullptr);
    PrintLayout layout() const { return m_options->layout(); }
    void accept() override;

private:
    bool fileFolderExists();

    PrintLayoutWidget *m_options = nullptr;
};

// The window's two ways to a class set: the print dialog, and a PDF written to a file the teacher
// picks (the answer key beside it when she wants it apart). Both tell what went wrong over
// parent; exportClassSet returns the files written.
void printClassSet(QWidget *parent, const QuizTexts &texts, const EditorMap &map, const QString &quizFolder);
QStringList exportClassSet(QWidget *parent, const QuizTexts &texts, const EditorMap &map, const QString &quizFolder);
// Writes the class set as one PDF, or two when the layout keeps the answer key apart; the
// files written, or none with the reason for the teacher.
std::optional<QStringList> writeClassSetPdf(const QString &file, const QuizTexts &texts, const EditorMap &map,
                                            const PrintLayout &layout, QString *error);
