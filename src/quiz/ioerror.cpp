/*
 * Maps error causes to codes and messages: ioErrorForCode looks up a fixed message by code, while
 * ioErrorForErrno first maps an errno value to one of those codes.
 */
#include "quiz/ioerror.h"

#include <cerrno>

static QString messageForCode(int code)
{
    switch (code) {
    case 2:
        return QStringLiteral("File not found");
    case 3:
        return QStringLiteral("Invalid filename");
    case 4:
        return QStringLiteral("Too many open files");
    case 5:
        return QStringLiteral("File access denied");
    case 106:
        return QStringLiteral("Invalid numeric input");
    default:
        // Any code without its own text gets the generic message with the number.
        return QStringLiteral("I/O error %1").arg(code);
    }
}

IoError ioErrorForCode(int code)
{
    return IoError{code, messageForCode(code)};
}

static int codeForCause(int err)
{
    switch (err) {
    case ENOENT:
        return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EROFS:
        return 5;
    default:
        return 0;
    }
}

IoError ioErrorForErrno(int err)
{
    const int code = codeForCause(err);
    // An unmapped errno keeps its own value as code and always gets the generic message, even when
    // that value equals a code listed above.
    return code != 0 ? ioErrorForCode(code) : IoError{err, QStringLiteral("I/O error %1").arg(err)};
}
