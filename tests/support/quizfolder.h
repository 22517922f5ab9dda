#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

// A fresh temporary working folder, by default with an empty mapo/ in it, readable by every
// user so that a child process running as another user reaches the files; removed with the
// object. enter() makes it the process's current folder until the object goes, so that the
// program's relative paths find exactly the files a test wrote.
class QuizFolder
{
public:
    enum Contents { EmptyMapo, Nothing };

    explicit QuizFolder(Contents contents = EmptyMapo) : m_previous(QDir::currentPath())
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadOther
                                                        | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
        if (contents == EmptyMapo)
            QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("mapo")));
    }
    ~QuizFolder()
    {
        if (m_entered)
            QDir::setCurrent(m_previous);
    }
    QuizFolder(const QuizFolder &) = delete;
    QuizFolder &operator=(const QuizFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }
    std::filesystem::path root() const { return std::filesystem::path(QFile::encodeName(m_dir.path()).toStdString()); }

    // Writes `bytes` to the data file `name` in mapo/.
    void write(const QString &name, const QByteArray &bytes) const
    {
        writeFile(QStringLiteral("mapo/") + name, bytes);
    }

    // Writes `bytes` to a file below the folder, making the folders on the way.
    void writeFile(const QString &relative, const QByteArray &bytes) const
    {
        const QString target = filePath(relative);
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        QFile file(target);
        QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(target));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    void enter()
    {
        m_entered = true;
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    bool m_entered = false;
};
