#pragma once

class QCoreApplication;
class QString;

// Puts a teachers' tool into the desktop's language: the tool's own translation (built into it
// as :/i18n/<name>_<language>.qm) and Qt's own for the standard dialogs. English needs nothing:
// the texts in the code are English. Returns whether the tool's own translation was found.
bool installTranslations(QCoreApplication &app, const QString &name);
