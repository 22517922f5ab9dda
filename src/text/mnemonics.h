#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A caption drawn with mnemonics, as labels and message texts are: a single "&" is not drawn
// and underlines the character after it, "&&" draws one "&", and a "&" that ends the text is
// dropped.
struct MnemonicText
{
    QString shown;                // the text as drawn
    QList<qsizetype> underlined;  // where the underlined characters stand in `shown`
    QList<qsizetype> markers;     // where each "&" that is not drawn stands in the source
};

MnemonicText parseMnemonics(QStringView text);
