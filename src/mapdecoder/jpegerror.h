#pragma once

#include <QString>

// A picture that cannot be decoded, with libjpeg's message code: the decoder's own error value.
// The quiz turns it into the runtime error its error box shows (a picture whose header cannot
// be read is the fatal error of start-up); the teachers' tools print its message.
class JpegError
{
public:
    explicit JpegError(int code) : m_code(code) { }
    int code() const { return m_code; }
    QString message() const { return QStringLiteral("JPEG error #%1").arg(m_code); }

private:
    int m_code;
};
