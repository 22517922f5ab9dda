#pragma once

#include <QString>
#include <stdexcept>

// The runtime errors that reach the error box: an input/output error of the loader and a cell
// that is not a number, thrown by the window's handlers and caught where the application runs
// them (runHandler). The quiz window adds the map decoder's (app/jpegruntimeerror.h).
class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(const char *className, const QString &message)
        : std::runtime_error(message.toStdString()), m_className(className), m_message(message)
    {
    }

    const char *className() const { return m_className; }
    const QString &message() const { return m_message; }

private:
    const char *m_className;
    QString m_message;
};

class InOutError : public RuntimeError
{
public:
    InOutError(int code, const QString &message) : RuntimeError("EInOutError", message), m_code(code) { }
    int code() const { return m_code; }

private:
    int m_code;
};

class ConvertError : public RuntimeError
{
public:
    explicit ConvertError(const QString &message) : RuntimeError("EConvertError", message) { }
};
