#include "app/application.h"

#include "app/applicationtexts.h"
#include "app/builtinpicture.h"
#include "quiz/runtimeerror.h"
#include "widgets/accessiblefactories.h"
#include "widgets/errorbox.h"
#include "widgets/modalhandover.h"
#include "widgets/waylandmodal.h"
#include "widgets/windowsystem.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>

Application::Application(int &argc, char **argv)
    : ReaderApplication(argc, argv), m_title(applicationTitle(applicationFilePath()))
{
    installAccessibleFactories();
    // The title is the taskbar's text; on X11 it becomes the window class. No display name is
    // set, since Qt would append it to the window caption.
    setApplicationName(m_title);
    // Natively on Wayland the app id, by which the shell finds the menu entry and its icon.
    setDesktopFileName(QStringLiteral(TALVIRA_APP_ID));
    installEventFilter(new ModalHandOver(this));
    installWaylandModal(*this);
    // The quiz speaks Russian whatever the desktop's language, also where Qt's own texts show:
    // the route row's context menu. Without Qt's catalogue they stay English.
    auto *qtRussian = new QTranslator(this);
    if (qtRussian->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtRussian);
    QIcon icon;
    for (int size : {TALVIRA_ICON_SIZES}) {
        const QString path = QStringLiteral(":/icon/hicolor/%1x%1/apps/talvira.png").arg(size);
        icon.addPixmap(QPixmap::fromImage(readBuiltInPicture(path)));
    }
    setWindowIcon(icon);
}

void Application::showRuntimeError(const RuntimeError &error)
{
    showErrorBox(m_title, errorBoxText(error.message()));
}

void runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const RuntimeError &error) {
        showRuntimeError(error);
    }
}

void showRuntimeError(const RuntimeError &error)
{
    if (auto *app = qobject_cast<Application *>(QCoreApplication::instance()))
        app->showRuntimeError(error);
    else
        showErrorBox(QCoreApplication::applicationName(), errorBoxText(error.message()));
}

void prepareApplicationEnvironment()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    chooseWindowSystem();
}
