/*
 * Turns the executable path and runtime messages into the title and error-box texts; each function
 * is a plain string transform. For example, "/opt/bin/TALVIRA.exe" becomes "Talvira".
 */
#include "app/applicationtexts.h"

QString applicationTitle(const QString &executablePath)
{
    QString name = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype stop = name.indexOf(QLatin1Char('.'));
    if (stop >= 0)
        name.truncate(stop);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString errorBoxText(const QString &message)
{
    // A message ending in "d" gets a full stop, but one ending in "!" or ")" has a code below the
    // full stop's and stays as it is.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

QString fatalErrorText(const QString &className, const QString &module, quintptr address,
                       const QString &message)
{
    const QString where = QStringLiteral("%1").arg(address, 8, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("Exception %1 in module %2 at %3.\n").arg(className, module, where)
            + errorBoxText(message);
}
