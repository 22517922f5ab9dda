#pragma once

#include "loader.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <unistd.h>

// A working folder with a mapo folder in it, readable by every user so that a child process
// running as another user can reach the data files.
class DataFolder
{
public:
    DataFolder()
    {
        QVERIFY(m_dir.isValid());
        std::filesystem::create_directory(mapo());
        std::filesystem::permissions(root(), std::filesystem::perms(0755));
    }

    std::filesystem::path root() const { return m_dir.path().toStdString(); }
    std::filesystem::path mapo() const { return root() / "mapo"; }
    std::filesystem::path path(DataFile file) const { return mapo() / dataFileName(file); }

    void write(DataFile file, std::string_view bytes) const { writeBytes(path(file), bytes); }

    static void writeBytes(const std::filesystem::path &path, std::string_view bytes)
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd, bytes.data(), bytes.size());
            QVERIFY(written > 0);
            bytes.remove_prefix(std::size_t(written));
        }
        QCOMPARE(::close(fd), 0);
    }

private:
    QTemporaryDir m_dir;
};
