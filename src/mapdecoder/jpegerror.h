#pragma once

#include "quiz/runtimeerror.h"

// A picture that cannot be decoded, with libjpeg's message code. A picture whose header cannot
// be read is the fatal error of start-up; one that fails later reaches the error box.
class JpegError : public RuntimeError
{
public:
    explicit JpegError(int code)
        : RuntimeError("EJPEG", QStringLiteral("JPEG error #%1").arg(code)), m_code(code)
    {
    }
    int code() const { return m_code; }

private:
    int m_code;
};
