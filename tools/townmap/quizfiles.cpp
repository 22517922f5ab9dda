#include "quizfiles.h"

#include "quizcheck.h"

#include <QStringEncoder>

#include <stdexcept>

namespace {

QByteArray windows1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        throw std::runtime_error(("not writable in Windows-1251: " + text).toStdString());
    return bytes;
}

} // namespace

QuizFiles quizFiles(const Town &town)
{
    QuizFiles files;
    for (const Task &task : town.tasks) {
        if (taskTextWidth(task.text) > taskLabelVisibleWidth)
            throw std::runtime_error(QStringLiteral("task text %1 px wide: %2")
                                         .arg(taskTextWidth(task.text)).arg(task.text).toStdString());
        files.questions += windows1251(task.text) + "\r\n";
        if (task.hints.size() != 4)
            throw std::runtime_error(("a task needs four hint lines: " + task.text).toStdString());
        for (const QString &hint : task.hints) {
            const QByteArray line = windows1251(hint);
            if (line.size() > 60)
                throw std::runtime_error(("hint line longer than 60: " + hint).toStdString());
            files.hints += line + "\r\n";
        }
        QStringList numbers;
        for (int j = 0; j < 16; ++j)
            numbers << QString::number(j < task.route.size() ? task.route[j] : 0);
        files.answers += numbers.join(u' ').toLatin1() + "\r\n";
    }
    return files;
}
