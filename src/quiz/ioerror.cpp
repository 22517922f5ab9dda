#include "ioerror.h"

#include <cerrno>

// EIO has the value 5, which as a code means "File access denied"; a failing device gets a
// code of its own instead.
static constexpr int deviceErrorCode = 1117;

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
        return QStringLiteral("I/O error %1").arg(code);
    }
}

IoError ioErrorForCode(int code)
{
    return IoError{code, messageForCode(code)};
}

int ioCodeForErrno(int err)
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
    case EIO:
        return deviceErrorCode;
    default:
        return err;
    }
}
