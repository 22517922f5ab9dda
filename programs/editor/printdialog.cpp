/*
 * Stores and restores the class set's print layout in the editor settings and offers it in a
 * widget, shown either in the export dialog or as an extra tab of Qt's print dialog. It also
 * writes the worksheets and answer key. printClassSet runs the print dialog and prints once, or
 * twice when the key goes apart. exportClassSet asks for the layout, then a file, then calls
 * writeClassSetPdf, which writes one PDF or two. Each path stores the layout chosen so the next
 * dialog starts from it, and reports a failed write in a message box.
 */
#include "editor/printdialog.h"

#include "editor/recentquizzes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

PrintLayout storedPrintLayout()
{
    QSettings settings = editorSettings();
    settings.beginGroup(QStringLiteral("print"));
    PrintLayout layout;
    const int perSheet = settings.value(QStringLiteral("tasksPerSheet"), layout.tasksPerSheet).toInt();
    // Any stored count other than 2 or 4, including an unreadable value that converts to 0, falls
    // back to 1.
    layout.tasksPerSheet = perSheet == 2 || perSheet == 4 ? perSheet : 1;
    // Missing keys take PrintLayout's own initial values.
    layout.hints = settings.value(QStringLiteral("hints"), layout.hints).toBool();
    layout.nameLine = settings.value(QStringLiteral("nameLine"), layout.nameLine).toBool();
    layout.colour = settings.value(QStringLiteral("colour"), layout.colour).toBool();
    layout.answerKeyApart = settings.value(QStringLiteral("answerKeyApart"), layout.answerKeyApart).toBool();
    return layout;
}

void storePrintLayout(const PrintLayout &layout)
{
    QSettings settings = editorSettings();
    settings.beginGroup(QStringLiteral("print"));
    settings.setValue(QStringLiteral("tasksPerSheet"), layout.tasksPerSheet);
    settings.setValue(QStringLiteral("hints"), layout.hints);
    settings.setValue(QStringLiteral("nameLine"), layout.nameLine);
    settings.setValue(QStringLiteral("colour"), layout.colour);
    settings.setValue(QStringLiteral("answerKeyApart"), layout.answerKeyApart);
}

PrintLayoutWidget::PrintLayoutWidget(const PrintLayout &layout, QWidget *parent)
    : QWidget(parent)
    , m_perSheet(new QButtonGroup(this))
    , m_hints(new QCheckBox(tr("Print the &hints under each task"), this))
    , m_nameLine(new QCheckBox(tr("A line for the pupil's &name and class"), this))
    , m_colour(new QComboBox(this))
    , m_answerKey(new QComboBox(this))
{
    setWindowTitle(tr("Class set"));
    auto *perSheet = new QHBoxLayout;
    // Each button's id is its task count, so checkedId() reads back the number. "&1" gives the
    // button an Alt+1 mnemonic.
    for (const int n : {1, 2, 4}) {
        auto *button = new QRadioButton(QStringLiteral("&%1").arg(n), this);
        button->setAccessibleName(tr("%n task(s) per sheet", nullptr, n));
        m_perSheet->addButton(button, n);
        perSheet->addWidget(button);
        // A count that is none of 1, 2 or 4 leaves every button unchecked; layout() then reads 1.
        button->setChecked(n == layout.tasksPerSheet);
    }
    perSheet->addStretch();
    m_hints->setChecked(layout.hints);
    m_nameLine->setChecked(layout.nameLine);
    m_colour->addItems({tr("In colour"), tr("Black and white: greys that print clearly")});
    // Index 0 means colour and index 1 grey; layout() reads them back the same way.
    m_colour->setCurrentIndex(layout.colour ? 0 : 1);
    m_answerKey->addItems({tr("After the worksheets"), tr("As a file or print job of its own")});
    // Index 1 means the key goes apart, which layout() mirrors.
    m_answerKey->setCurrentIndex(layout.answerKeyApart ? 1 : 0);
    auto *form = new QFormLayout(this);
    form->addRow(tr("Tasks per sheet:"), perSheet);
    form->addRow(m_hints);
    form->addRow(m_nameLine);
    form->addRow(tr("&Colours:"), m_colour);
    form->addRow(tr("&Answer key:"), m_answerKey);
}

PrintLayout PrintLayoutWidget::layout() const
{
    PrintLayout layout;
    // checkedId() is -1 when no button is checked, which becomes 1.
    layout.tasksPerSheet = m_perSheet->checkedId() > 0 ? m_perSheet->checkedId() : 1;
    layout.hints = m_hints->isChecked();
    layout.nameLine = m_nameLine->isChecked();
    layout.colour = m_colour->currentIndex() == 0;
    layout.answerKeyApart = m_answerKey->currentIndex() == 1;
    return layout;
}

PrintLayoutDialog::PrintLayoutDialog(const PrintLayout &layout, QWidget *parent)
    : QDialog(parent)
    , m_options(new PrintLayoutWidget(layout, this))
{
    setWindowTitle(tr("Export as PDF"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_options);
    column->addWidget(buttons);
}

QuizPrintDialog::QuizPrintDialog(QPrinter *printer, const PrintLayout &layout, QWidget *parent)
    : QPrintDialog(printer, parent)
    , m_options(new PrintLayoutWidget(layout))
{
    setOptionTabs({m_options});
    // Qt's dialog checks the file when its OK button is pressed, before accept() runs, and calls
    // a file in a missing folder write-protected: our check goes first, then Qt's own.
    auto *buttons = findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    // A direct child is looked for first, then any descendant.
    if (!buttons)
        buttons = findChild<QDialogButtonBox *>();
    // The dialog's own accepted connection is replaced only if it could be removed; otherwise it
    // is left in place and the accept() override below still checks the folder.
    if (buttons && disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr))
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            // When Qt's own field check can be called, it is left to finish the dialog; accept()
            // is called here only when that slot cannot be invoked.
            if (fileFolderExists() && !QMetaObject::invokeMethod(this, "_q_checkFields"))
                accept();
        });
}

void QuizPrintDialog::accept()
{
    // Checking here too covers ways of accepting that do not go through the button box.
    if (fileFolderExists())
        QPrintDialog::accept();
}

bool QuizPrintDialog::fileFolderExists()
{
    // The file field of Qt's own dialog, enabled only when printing to a file.
    if (const auto *file = findChild<QLineEdit *>(QStringLiteral("filename")); file && file->isEnabled()) {
        // An empty problem means the file can be written. Otherwise a warning is shown and false
        // keeps the dialog open.
        if (const QString problem = pdfFileProblem(file->text()); !problem.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), problem);
            return false;
        }
    }
    return true;
}

namespace {

QString quizName(const QString &quizFolder)
{
    // A quiz not yet saved has no folder and is called "quiz".
    return quizFolder.isEmpty() ? QuizPrintDialog::tr("quiz") : QFileInfo(quizFolder).fileName();
}

} // namespace

std::optional<QStringList> writeClassSetPdf(const QString &file, const QuizTexts &texts, const EditorMap &map,
                                            const PrintLayout &layout, QString *error)
{
    // The first file gets the worksheets; when the key goes apart, a second file is named beside
    // it.
    QStringList files{file};
    if (layout.answerKeyApart)
        files << answerKeyFile(file, QuizPrintDialog::tr("answer key"));
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Each file is checked just before it is written, so a failure on the key file leaves the
        // worksheets already written.
        if (const QString problem = pdfFileProblem(files[i]); !problem.isEmpty()) {
            *error = problem;
            return std::nullopt;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(files[i]);
        printer.setDocName(QFileInfo(files[i]).completeBaseName());
        // Not apart: one file with both parts. Apart: file 0 gets the worksheets and file 1 the
        // answer key.
        const PrintPart part = !layout.answerKeyApart ? PrintPart::Both : i == 0 ? PrintPart::Worksheets : PrintPart::AnswerKey;
        if (!printQuizSet(printer, texts, map, layout, part)) {
            *error = QuizPrintDialog::tr("%1 could not be written.").arg(QDir::toNativeSeparators(files[i]));
            return std::nullopt;
        }
    }
    // On success the paths of every file written are returned, the worksheets first.
    return files;
}

void printClassSet(QWidget *parent, const QuizTexts &texts, const EditorMap &map, const QString &quizFolder)
{
    QPrinter printer(QPrinter::HighResolution);
    // The same name titles the print job and the file offered below.
    printer.setDocName(quizName(quizFolder));
    // What "Print to file" offers: her quiz's name in her folder.
    printer.setOutputFileName(offeredPdfFile(quizFolder, quizName(quizFolder)));
    QuizPrintDialog dialog(&printer, storedPrintLayout(), parent);
    dialog.setWindowTitle(QuizPrintDialog::tr("Print worksheets and answer key"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Read after exec() returns, when the options tab holds the teacher's choices.
    const PrintLayout layout = dialog.layout();
    storePrintLayout(layout);
    // Empty when printing to paper. It both names the key file and chooses the failure message.
    const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    bool written = printQuizSet(printer, texts, map, layout, layout.answerKeyApart ? PrintPart::Worksheets : PrintPart::Both).has_value();
    if (written && layout.answerKeyApart) {
        // One answer key for the teacher, however many copies the pupils get.
        printer.setCopyCount(1);
        printer.setDocName(QuizPrintDialog::tr("%1: answer key").arg(quizName(quizFolder)));
        // On paper the key is a second job on the same printer; to a PDF it goes to a file of its
        // own.
        if (!file.isEmpty())
            printer.setOutputFileName(answerKeyFile(file, QuizPrintDialog::tr("answer key")));
        written = printQuizSet(printer, texts, map, layout, PrintPart::AnswerKey).has_value();
    }
    // When the key's write fails, the message names the key file, the output name last set.
    if (!written)
        QMessageBox::warning(parent, dialog.windowTitle(),
                             file.isEmpty() ? QuizPrintDialog::tr("The printer could not be used.")
                                            : QuizPrintDialog::tr("%1 could not be written.").arg(QDir::toNativeSeparators(printer.outputFileName())));
}

QStringList exportClassSet(QWidget *parent, const QuizTexts &texts, const EditorMap &map, const QString &quizFolder)
{
    PrintLayoutDialog options(storedPrintLayout(), parent);
    if (options.exec() != QDialog::Accepted)
        return {};
    // The layout is kept once the options are accepted, even if the file dialog is then cancelled.
    storePrintLayout(options.layout());
    const QString file = QFileDialog::getSaveFileName(parent, QuizPrintDialog::tr("Export as PDF"), offeredPdfFile(quizFolder, quizName(quizFolder)),
                                                      QuizPrintDialog::tr("PDF files (*.pdf)"));
    if (file.isEmpty())
        return {};
    QString error;
    const std::optional<QStringList> files = writeClassSetPdf(file, texts, map, options.layout(), &error);
    if (!files)
        QMessageBox::warning(parent, QuizPrintDialog::tr("Export as PDF"), error);
    // An empty list means the export was cancelled or failed; otherwise the files written are
    // returned.
    return files.value_or(QStringList());
}
