/*
 * Adds the class set's print layout options to a command-line parser and reads them back into a
 * PrintLayout. Reading starts from a stored layout, so any option not given keeps its stored
 * value. Only --per-sheet takes a value, and only 1, 2 or 4 are accepted; the rest come in yes/no
 * pairs.
 */
#include "editor/printcommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// The class exists only to give tr() a translation context for these texts.
class PrintOptions
{
    Q_DECLARE_TR_FUNCTIONS(PrintOptions)
};

} // namespace

void addPrintLayoutOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        {QStringLiteral("per-sheet"), PrintOptions::tr("Tasks on one sheet: 1, 2 or 4."), QStringLiteral("N")},
        {QStringLiteral("hints"), PrintOptions::tr("Print each task's hints under its text.")},
        {QStringLiteral("no-hints"), PrintOptions::tr("Print no hints.")},
        {QStringLiteral("name-line"), PrintOptions::tr("Print a line for the pupil's name and class.")},
        {QStringLiteral("no-name-line"), PrintOptions::tr("Print no line for the name and class.")},
        {QStringLiteral("colour"), PrintOptions::tr("Print in colour.")},
        {QStringLiteral("grey"), PrintOptions::tr("Print in greys, for a black-and-white printer.")},
        {QStringLiteral("key-apart"), PrintOptions::tr("Write the answer key to a file of its own beside FILE.")},
        {QStringLiteral("key-at-end"), PrintOptions::tr("Write the answer key after the worksheets.")},
    });
}

std::optional<PrintLayout> printLayoutFromOptions(const QCommandLineParser &parser, const PrintLayout &stored, QString *error)
{
    PrintLayout layout = stored;
    if (parser.isSet(QStringLiteral("per-sheet"))) {
        const QString n = parser.value(QStringLiteral("per-sheet"));
        // Compared as text, so "02" or "3" is refused rather than read as a number.
        if (n != QLatin1String("1") && n != QLatin1String("2") && n != QLatin1String("4")) {
            *error = PrintOptions::tr("--per-sheet takes 1, 2 or 4, not %1.").arg(n);
            return std::nullopt;
        }
        layout.tasksPerSheet = n.toInt();
    }
    // Of a pair, the one given last wins, so that a shell alias can be overridden.
    const auto choose = [&](const char *yes, const char *no, bool &field) {
        // optionNames() lists options in the order given, repeats included, and lastIndexOf()
        // gives -1 for an absent one. With "--grey --colour", y = 1 and n = 0, so colour is set.
        // With neither option, both are -1 and the stored value stays.
        const QStringList given = parser.optionNames();
        const qsizetype y = given.lastIndexOf(QLatin1String(yes)), n = given.lastIndexOf(QLatin1String(no));
        if (y != n)
            field = y > n;
    };
    choose("hints", "no-hints", layout.hints);
    choose("name-line", "no-name-line", layout.nameLine);
    choose("colour", "grey", layout.colour);
    choose("key-apart", "key-at-end", layout.answerKeyApart);
    return layout;
}
