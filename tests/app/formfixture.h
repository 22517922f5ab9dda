#pragma once

#include "Unit1.h"
#include "application.h"
#include "jpegpicture.h"
#include "startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A working folder with a mapo/ of our own and the process's current directory moved into it,
// so the window loads exactly the files a test writes.
class QuizFolder
{
public:
    QuizFolder() : m_previous(QDir::currentPath()) { QDir(m_dir.path()).mkdir(QStringLiteral("mapo")); }
    ~QuizFolder() { QDir::setCurrent(m_previous); }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(QStringLiteral("mapo/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void enter() { QDir::setCurrent(m_dir.path()); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

inline JpegPicture testMap()
{
    return *JpegPicture::fromData(builtInMapData());
}

inline std::unique_ptr<TForm1> showForm()
{
    auto form = std::make_unique<TForm1>(testMap());
    form->showCentred();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the window did not become active");
    return form;
}

// The window needs the program's own application object: its title, its tooltips and the one
// place where runtime errors are shown.
#define TALVIRA_WINDOW_TEST_MAIN(TestClass)                                                   \
    int main(int argc, char *argv[])                                                          \
    {                                                                                         \
        prepareApplicationEnvironment();                                                      \
        Application app(argc, argv);                                                          \
        app.setQuitOnLastWindowClosed(false);                                                 \
        TestClass test;                                                                       \
        return QTest::qExec(&test, argc, argv);                                               \
    }
