/*
 * Walks the caption once, copying each drawn character into shown; for every single "&" it notes
 * its own offset and the underlined character's offset in shown.
 */
#include "text/mnemonics.h"

MnemonicText parseMnemonics(QStringView text)
{
    MnemonicText result;
    result.shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            // A final "&" counts as a marker but underlines nothing, and is not drawn.
            if (i + 1 == text.size()) {
                result.markers.append(i);
                break;
            }
            if (text.at(i + 1) != u'&') {
                result.markers.append(i);
                result.underlined.append(result.shown.size());
            }
            ++i;
        }
        result.shown += text.at(i);
    }
    return result;
}
