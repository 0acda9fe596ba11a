/*
 * Replaces files on disk by writing a fresh temporary beside the target, flushing it, renaming it
 * into place and then flushing the folder. The copy and write functions differ only in the fill
 * callback they hand to replaceFile, which owns the temporary from creation to rename or removal.
 * failed turns an errno into the caller's error text, and writeFully is the write loop both fills
 * use.
 */
#include "store/FileCopy.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stores the system's text for code when error is given and returns false, so each failure path
// can return its result directly.
bool failed(int code, QString* error)
{
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(code));
    return false;
}

bool flushDirectory(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

bool flushFolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // The folder is the text before the last slash: "a/b.db" gives "a", "/b.db" gives "/", and
    // "b.db", with no slash, gives ".".
    return flushDirectory(slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash));
}

// fill writes the new content into fd and returns 0, or the errno of its failure.
bool replaceFile(const QString& path, const std::function<int(int fd)>& fill, QString* error)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".tmp";
    ::unlink(temporary.constData()); // a leftover of a stopped write
    // O_EXCL makes the open fail rather than follow a link or reuse a file that appeared at the
    // temporary name after the unlink.
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return failed(errno, error);
    int code = fill(fd);
    // The first error is kept: a failed close never hides an earlier failure of fill or fsync, and
    // the rename happens only when every step before it succeeded.
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0 && std::rename(temporary.constData(), target.constData()) != 0)
        code = errno;
    if (code != 0) {
        ::unlink(temporary.constData());
        return failed(code, error);
    }
    // The rename is already done; flushing the folder makes the new name itself survive a power
    // cut.
    flushFolderOf(target);
    return true;
}

} // namespace

bool copyFileReplacing(const QString& from, const QString& to, QString* error)
{
    const QByteArray source = QFile::encodeName(from);
    struct stat sourceInfo;
    struct stat targetInfo;
    if (::stat(source.constData(), &sourceInfo) != 0)
        return failed(errno, error);
    // Directories, pipes and devices are refused with EINVAL before anything is opened.
    if (!S_ISREG(sourceInfo.st_mode))
        return failed(EINVAL, error);
    // Copying a file over itself leaves it as it is.
    if (::stat(QFile::encodeName(to).constData(), &targetInfo) == 0 && targetInfo.st_dev == sourceInfo.st_dev
        && targetInfo.st_ino == sourceInfo.st_ino)
        return true;
    // The source is opened once here and closed after replaceFile, whatever its outcome.
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return failed(errno, error);
    const bool copied = replaceFile(
        to,
        [in](int out) {
            char buffer[65536];
            for (;;) {
                // Reads in 64 KiB blocks until end of file, where got is 0 and success is
                // returned; an interrupted read is retried, and any other failure returns its
                // errno so replaceFile removes the temporary.
                const ssize_t got = ::read(in, buffer, sizeof buffer);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0)
                    return errno;
                if (got == 0)
                    return 0;
                if (!writeFully(out, buffer, got))
                    return errno;
            }
        },
        error);
    ::close(in);
    return copied;
}

bool writeFileReplacing(const QString& path, const QByteArray& bytes, QString* error)
{
    return replaceFile(
        path, [&bytes](int fd) { return writeFully(fd, bytes.constData(), bytes.size()) ? 0 : errno; }, error);
}

bool writeFully(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        // A short write advances data and shrinks size, so the loop resumes where the system
        // stopped; EINTR retries the same chunk.
        const ssize_t done = ::write(fd, data, size_t(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        size -= done;
    }
    return true;
}

bool flushFolder(const QString& folder)
{
    return flushDirectory(QFile::encodeName(folder));
}
