#include "generator/PageFile.h"

#include "store/FileCopy.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// A run writes pages by the thousand, and the file system, not the page text, is what costs. A page is always
// complete in memory before its file is touched and goes out in one write, so a STOP (which acts only between
// pages) can never split one.
namespace {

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
    const int fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

bool linkInto(int fd, const QByteArray& target)
{
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, procPath, AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0;
}

QByteArray folderOf(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
}

} // namespace

PendingPage::PendingPage(QString path, QByteArray bytes)
    : m_path(std::move(path))
    , m_target(QFile::encodeName(m_path))
    , m_bytes(std::move(bytes))
{ }

PendingPage::PendingPage(PendingPage&& other) noexcept
    : m_path(std::move(other.m_path))
    , m_target(std::move(other.m_target))
    , m_bytes(std::move(other.m_bytes))
    , m_fd(std::exchange(other.m_fd, -1))
    , m_throughTemporary(other.m_throughTemporary)
    , m_unchanged(other.m_unchanged)
    , m_errno(other.m_errno)
{
    other.m_throughTemporary = false;
}

PendingPage::~PendingPage()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // A page that was not named leaves nothing behind.
    if (m_throughTemporary)
        ::unlink(QByteArray(m_target + ".tmp").constData());
}

bool PendingPage::failed()
{
    m_errno = errno;
    return false;
}

bool PendingPage::outOfFiles() const
{
    return m_errno == EMFILE || m_errno == ENFILE;
}

QString PendingPage::error() const
{
    return QString::fromLocal8Bit(std::strerror(m_errno));
}

bool PendingPage::write()
{
    // A page left unchanged since the last run is kept as it is: no write, no flush.
    if (holdsExactly(m_target, m_bytes)) {
        m_unchanged = true;
        return true;
    }
    m_fd = ::open(folderOf(m_target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        // A file system without unnamed files: through name.tmp, made anew.
        const QByteArray temporary = m_target + ".tmp";
        ::unlink(temporary.constData());
        m_fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0)
            return failed();
        m_throughTemporary = true;
    }
    return writeFully(m_fd, m_bytes.constData(), m_bytes.size()) || failed();
}

bool PendingPage::flush()
{
    return m_fd < 0 || ::fdatasync(m_fd) == 0 || failed();
}

bool PendingPage::name()
{
    if (m_unchanged)
        return true;
    const QByteArray temporary = m_target + ".tmp";
    if (m_throughTemporary) {
        if (std::rename(temporary.constData(), m_target.constData()) != 0)
            return failed();
        m_throughTemporary = false;
        return true;
    }
    // Naming the unnamed file fails when the name exists: a name that already holds these bytes is kept, any other
    // file is replaced through name.tmp and a rename, so the older page stays whole until its successor is named.
    if (linkInto(m_fd, m_target))
        return true;
    if (errno != EEXIST)
        return failed();
    if (holdsExactly(m_target, m_bytes))
        return true;
    ::unlink(temporary.constData());
    if (!linkInto(m_fd, temporary))
        return failed();
    if (std::rename(temporary.constData(), m_target.constData()) != 0) {
        failed();
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

bool flushPagesToDisk(std::vector<PendingPage>& pages, std::size_t count, std::size_t* failedAt)
{
    // Flushing each page on its own waits for the disk once per page, which costs a run of thousands of pages
    // several times its writing; a flush of the whole file system puts every page of the batch on disk at once.
    std::vector<dev_t> flushed;
    for (std::size_t i = 0; i < count; ++i) {
        PendingPage& page = pages[i];
        struct stat info;
        if (page.m_fd < 0 || ::fstat(page.m_fd, &info) != 0)
            continue;
        if (std::find(flushed.begin(), flushed.end(), info.st_dev) != flushed.end())
            continue;
        if (::syncfs(page.m_fd) != 0) {
            page.failed();
            *failedAt = i;
            return false;
        }
        flushed.push_back(info.st_dev);
    }
    return true;
}

bool writePageFile(const QString& path, const QByteArray& bytes, QString* error)
{
    PendingPage page(path, bytes);
    const bool done = page.write() && page.flush() && page.name();
    if (!done) {
        if (error)
            *error = page.error();
        return false;
    }
    flushFolder(QFileInfo(path).path());
    return true;
}
