#pragma once

#include <QString>

// An input/output error of the data files: the code and the message chosen by the code.
// Code 106 is a token of the answer file that is not a number; code 32 is a data file that
// another program holds open for writing.
struct IoError
{
    int code = 0;
    QString message;

    friend bool operator==(const IoError &, const IoError &) = default;
};

inline constexpr int invalidNumericInputCode = 106;
inline constexpr int heldOpenForWritingCode = 32;

IoError ioErrorForCode(int code);

// The code for a refused open or a failed read, chosen by its cause; a cause without a code
// of its own keeps the errno value, except EIO, whose value would read as "File access denied"
// and which gives 1117.
int ioCodeForErrno(int err);
