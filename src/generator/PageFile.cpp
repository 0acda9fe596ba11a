#include "generator/PageFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A run writes pages by the thousand, and the file system, not the page text, is what costs. A page is always
// complete in memory before its file is touched and goes out in one write, so a STOP (which acts only between
// pages) can never split one.
namespace {

bool writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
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

bool readAll(int fd, char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t done = ::read(fd, data, size_t(size));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        size -= done;
    }
    return true;
}

bool holdsExactly(const QByteArray& target, const QByteArray& bytes)
{
    const int fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == bytes.size();
    if (same && !bytes.isEmpty()) {
        QByteArray existing(bytes.size(), Qt::Uninitialized);
        same = readAll(fd, existing.data(), existing.size()) && existing == bytes;
    }
    ::close(fd);
    return same;
}

// The page is written into an unnamed file in the target's folder, which gets its name only once it is
// complete: a stopped or crashed run leaves either the whole page or none. A name that exists is replaced
// through name.tmp and a rename, so the older page stays whole until its successor is. Without unnamed files
// (a file system that lacks them) every page goes through name.tmp.
bool linkInto(int fd, const QByteArray& target)
{
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, procPath, AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0;
}

bool replaceThroughTemporary(const QByteArray& target, const QByteArray& bytes, int unnamedFd)
{
    const QByteArray temporary = target + ".tmp";
    ::unlink(temporary.constData());
    bool ready = false;
    if (unnamedFd >= 0) {
        ready = linkInto(unnamedFd, temporary);
    } else {
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd >= 0) {
            const bool written = writeAll(fd, bytes.constData(), bytes.size());
            ready = ::close(fd) == 0 && written;
        }
    }
    if (ready && std::rename(temporary.constData(), target.constData()) == 0)
        return true;
    ::unlink(temporary.constData());
    return false;
}

QByteArray folderOf(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
}

} // namespace

bool writePageFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const int fd = ::open(folderOf(target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return holdsExactly(target, bytes) || replaceThroughTemporary(target, bytes, -1);
    bool done = writeAll(fd, bytes.constData(), bytes.size());
    // Naming the new file fails only when the name exists: a page left unchanged since the last run is kept as
    // it is, any other is replaced.
    if (done && !linkInto(fd, target))
        done = errno == EEXIST && (holdsExactly(target, bytes) || replaceThroughTemporary(target, bytes, fd));
    ::close(fd);
    return done;
}
