/*
 * Fills the 1-based Route from the 0-based cell array, parsing each cell with parseIntegerText and
 * handing its failure message back to the caller.
 */
#include "quiz/routereading.h"

#include "quiz/integertext.h"

std::optional<QString> readRoute(const RouteCells &cells, Route &entered)
{
    for (int n = 1; n <= routeLength; ++n) {
        const QString &text = cells[std::size_t(n - 1)];
        if (text.isEmpty()) {
            entered[n] = 0;
            continue;
        }
        const std::optional<std::int32_t> value = parseIntegerText(text);
        if (!value)
            return QLatin1Char('\'') + text + QLatin1String("' is not a valid integer value");
        entered[n] = *value;
    }
    return std::nullopt;
}
