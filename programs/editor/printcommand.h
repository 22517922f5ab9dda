#pragma once

#include "editor/printing.h"

#include <optional>

class QCommandLineParser;

// The class set's layout on the command line, beside --pdf: the same choices as the dialog's,
// each unset one as `stored` has it.
void addPrintLayoutOptions(QCommandLineParser &parser);
std::optional<PrintLayout> printLayoutFromOptions(const QCommandLineParser &parser, const PrintLayout &stored, QString *error);
