#include "widgets/windowsystem.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QtGlobal>

void chooseWindowSystem()
{
    // Natively on Wayland the compositor places every window where it likes and lets a click on
    // a window take the keyboard from its modal dialog.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

bool startProgramDetached(const QString &program, const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    return process.startDetached();
}
