#pragma once

#include <QFile>
#include <QString>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A named pipe that a test hands the program where it expects a file. Opening it for reading blocks until someone
// writes; so that a program that does open it shows up as a failure instead of hanging the test, a helper thread
// feeds `marker` to any reader that appears.
class FifoFeeder
{
public:
    FifoFeeder(const QString& path, QByteArray marker)
        : m_path(QFile::encodeName(path))
        , m_marker(std::move(marker))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made)
            m_thread = std::thread([this] { feed(); });
    }
    ~FifoFeeder()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::unlink(m_path.constData());
    }
    FifoFeeder(const FifoFeeder&) = delete;
    FifoFeeder& operator=(const FifoFeeder&) = delete;

    bool made() const { return m_made; }
    bool wasRead() const { return m_read; }

private:
    void feed()
    {
        while (!m_stop) {
            // Without a reader this fails at once (ENXIO).
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_read = true;
                [[maybe_unused]] const ssize_t written = ::write(fd, m_marker.constData(), size_t(m_marker.size()));
                ::close(fd);
            }
            ::usleep(10000);
        }
    }

    QByteArray m_path;
    QByteArray m_marker;
    bool m_made = false;
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_read {false};
    std::thread m_thread;
};
