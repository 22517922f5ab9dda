#pragma once

#include <QString>
#include <QtGlobal>

// The application title: the executable's file name without its folder and without
// everything from its first full stop on, every character after the first in lower case.
QString applicationTitle(const QString &executablePath);

// The error box's text: a full stop is appended when the message is not empty and its last
// character's code is above 46, the code of the full stop.
QString errorBoxText(const QString &message);

// The fatal start-up error: "Exception <class> in module <module> at <address>." and, on a new
// line, the message under the error box's full-stop rule. The address is upper-case hex of at
// least 8 digits, zero-padded.
QString fatalErrorText(const QString &className, const QString &module, quintptr address,
                       const QString &message);
