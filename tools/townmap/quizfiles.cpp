/*
 * Builds the three quiz data files from the town's tasks. For each task it appends one CR LF line
 * to the questions file, one line per hint to the hints file, and one row of route numbers to the
 * answers file. Every text goes through the Windows-1251 helper, which refuses to substitute
 * characters. Any overflowing task text, wrong hint count, over-long hint or over-long route
 * throws std::runtime_error, so no partial set of files is returned.
 */
#include "townmap/quizfiles.h"

#include "design/layoutscale.h"
#include "text/cp1251.h"
#include "quiz/loader.h"


#include <stdexcept>

namespace {

QByteArray windows1251(const QString &text)
{
    const std::optional<QByteArray> bytes = toCp1251(text, Unencodable::Refuse);
    if (!bytes)
        throw std::runtime_error(("not writable in Windows-1251: " + text).toStdString());
    return *bytes;
}

} // namespace

QuizFiles quizFiles(const Town &town)
{
    QuizFiles files;
    for (const Task &task : town.tasks) {
        if (const std::optional<TextOverflow> cut = overflowOnCommonScreens(WindowDesign::control("Label3"), task.text))
            throw std::runtime_error(QStringLiteral("task text %1 px wide at %2 dpi, room %3: %4")
                                         .arg(cut->width).arg(cut->dpi).arg(cut->room).arg(task.text).toStdString());
        files.questions += windows1251(task.text) + "\r\n";
        if (task.hints.size() != hintLinesPerTask)
            throw std::runtime_error(("a task needs four hint lines: " + task.text).toStdString());
        for (const QString &hint : task.hints) {
            const QByteArray line = windows1251(hint);
            // The limit is checked on the encoded bytes, where Windows-1251 spends one byte per
            // character.
            if (std::size_t(line.size()) > hintLineCapacity)
                throw std::runtime_error(("hint line longer than the program keeps: " + hint).toStdString());
            files.hints += line + "\r\n";
        }
        QStringList numbers;
        if (task.route.size() > routeLength)
            throw std::runtime_error(("a route longer than the row: " + task.text).toStdString());
        // Every answer row has exactly routeLength numbers, padded with 0; with routeLength 4,
        // route 12, 7 gives "12 7 0 0".
        for (int j = 0; j < routeLength; ++j)
            numbers << QString::number(j < task.route.size() ? task.route[j] : 0);
        files.answers += numbers.join(u' ').toLatin1() + "\r\n";
    }
    return files;
}
