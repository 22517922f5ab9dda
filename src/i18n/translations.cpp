/*
 * Installs, for the system locale, Qt's base translation and the tool's own from the resources,
 * each translator owned by the application.
 */
#include "i18n/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

static bool install(QCoreApplication &app, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(), name, QStringLiteral("_"), folder)) {
        translator->deleteLater();
        return false;
    }
    return app.installTranslator(translator);
}

bool installTranslations(QCoreApplication &app, const QString &name)
{
    // Qt's result is dropped: only the tool's own translation decides the return value.
    install(app, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return install(app, name, QStringLiteral(":/i18n"));
}
