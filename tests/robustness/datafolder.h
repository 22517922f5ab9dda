/*
 * Test helper that extends QuizFolder to map each DataFile to a path under root()/mapo and writes
 * raw bytes there with POSIX calls. Any failed open, write or close fails the current Qt test.
 */
#pragma once

#include "quiz/loader.h"
#include "support/quizfolder.h"

#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <unistd.h>

// The shared working folder, with its data files named by DataFile.
class DataFolder : public QuizFolder
{
public:
    std::filesystem::path mapo() const { return root() / "mapo"; }
    std::filesystem::path path(DataFile file) const { return mapo() / dataFileName(file); }

    void write(DataFile file, std::string_view bytes) const { writeBytes(path(file), bytes); }

    static void writeBytes(const std::filesystem::path &path, std::string_view bytes)
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        // write() may accept fewer bytes than asked, so the loop drops what was written and
        // retries with the rest.
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd, bytes.data(), bytes.size());
            QVERIFY(written > 0);
            bytes.remove_prefix(std::size_t(written));
        }
        QCOMPARE(::close(fd), 0);
    }
};
