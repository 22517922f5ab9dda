#include "application.h"

#include "apptitle.h"
#include "errorbox.h"
#include "runtimeerror.h"
#include "tooltipstyle.h"

#include <QIcon>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), m_title(applicationTitle(applicationFilePath()))
{
    // The title is the taskbar's text; on X11 it becomes the window class. No display name is
    // set, since Qt would append it to the window caption.
    setApplicationName(m_title);
    setWindowIcon(QIcon(QStringLiteral(":/icon/talvira.png")));
    setStyle(new ToolTipStyle);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const RuntimeError &error) {
        showRuntimeError(error);
        return true;
    }
}

void Application::showRuntimeError(const RuntimeError &error)
{
    showErrorBox(m_title, errorBoxText(error.message()));
}

void prepareApplicationEnvironment()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}
