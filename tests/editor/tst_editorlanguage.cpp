// The editor speaks the desktop's language: Russian on a Russian desktop, English elsewhere.
// Run once under a Russian locale and once under a German one, where English is right.
#include "editorfixture.h"

#include "i18n/translations.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>

class TestEditorLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { keepSettingsApart(); }

    void windowTextsFollowTheLocale()
    {
        const bool russian = QLocale().language() == QLocale::Russian;
        QCOMPARE(installTranslations(*qApp, QStringLiteral("talvira-editor")), russian);
        QTemporaryDir recovery;
        EditorWindow w(editorMap(), recovery.path());
        w.newFromBundled();
        QStringList menus;
        for (QAction *a : w.menuBar()->actions())
            menus << a->text();
        const QStringList expected = russian ? QStringList{"&Файл", "&Правка", "&Задача", "&Вид"}
                                             : QStringList{"&File", "&Edit", "&Task", "&View"};
        QCOMPARE(menus, expected);

        QuizFolder folder;
        for (const char *name : {"vopr.txt", "pods.txt", "ob.txt"})
            folder.write(QString::fromLatin1(name), bundledFile(QString::fromLatin1(name)).replace("\r\n", "\n"));
        QVERIFY(w.openFolder(folder.path()));
        const QString notice = note(w, QStringLiteral("readingNotice"))->text();
        QVERIFY2(notice.contains(russian ? QStringLiteral("файлы будут записаны в кодировке Windows-1251 с концами строк CR LF")
                                         : QStringLiteral("The files will be written in Windows-1251 with CR LF line ends")),
                 qPrintable(notice));
        // The quiz's own texts are the teacher's, whatever the language.
        QVERIFY(questionField(w)->text().startsWith(QStringLiteral("От ")));
    }
};

QTEST_MAIN(TestEditorLanguage)
#include "tst_editorlanguage.moc"
