// Route reading of 16 pasted cell texts. The input is split at each byte 0xFF (never part of
// UTF-8) into cell texts decoded as UTF-8, so any character can reach a cell. The reading
// succeeds exactly when every non-empty cell is an integer text; on failure the positions
// before the failing cell hold their new values, it and the later ones their old ones, and the
// message quotes the failing cell's text unchanged.
#include "fuzzcheck.h"
#include "referenceinteger.h"

#include "quiz/routereading.h"

#include <array>

static std::optional<std::int32_t> referenceCell(const QString &text)
{
    std::string ascii;
    for (QChar c : text) {
        if (c.unicode() > 127)
            return std::nullopt;
        ascii.push_back(char(c.unicode()));
    }
    return reference::parse(ascii);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    RouteCells cells;
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    for (QString &cell : cells) {
        const std::size_t at = rest.find('\xff');
        const std::string_view part = rest.substr(0, at);
        cell = QString::fromUtf8(part.data(), qsizetype(part.size()));
        rest.remove_prefix(at == std::string_view::npos ? rest.size() : at + 1);
    }

    Route entered;
    for (int n = 1; n <= routeLength; ++n)
        entered[n] = 0x5A5A0000 + n;
    const std::optional<QString> message = readRoute(cells, entered);

    int failing = routeLength + 1;
    for (int n = 1; n <= routeLength && failing > routeLength; ++n)
        if (!cells[std::size_t(n - 1)].isEmpty() && !referenceCell(cells[std::size_t(n - 1)]))
            failing = n;
    FUZZ_CHECK(message.has_value() == (failing <= routeLength));
    for (int n = 1; n <= routeLength; ++n) {
        const QString &cell = cells[std::size_t(n - 1)];
        if (n < failing)
            FUZZ_CHECK(entered[n] == (cell.isEmpty() ? 0 : *referenceCell(cell)));
        else
            FUZZ_CHECK(entered[n] == 0x5A5A0000 + n);
    }
    if (message)
        FUZZ_CHECK(*message == QLatin1Char('\'') + cells[std::size_t(failing - 1)]
                                   + QLatin1String("' is not a valid integer value"));
    return 0;
}
