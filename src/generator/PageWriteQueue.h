#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

// A page that could not be written, and the system's reason.
struct PageWriteFailure
{
    QString path;
    QString reason;
};

// Writes pages on a second thread while the run builds the next ones: building a page is user time and writing
// it is file-system time, and a run of thousands of pages spends about as much in each. Pages are written in
// the order given, each through PendingPage, in batches that share one wait for the disk. finish() returns once
// every page handed over is on disk under its name. After a page that cannot be written no further page is.
class PageWriteQueue
{
public:
    PageWriteQueue();
    ~PageWriteQueue();
    PageWriteQueue(const PageWriteQueue&) = delete;
    PageWriteQueue& operator=(const PageWriteQueue&) = delete;

    // Blocks while too many pages wait, so memory stays bounded.
    void write(QString path, QByteArray bytes);
    // False when a page could not be written (see failure()).
    bool finish();
    std::optional<PageWriteFailure> failure();

private:
    void run();
    void writeBatch(std::deque<std::pair<QString, QByteArray>>& batch);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<QString, QByteArray>> m_pages;
    bool m_writing = false;
    bool m_stopping = false;
    std::optional<PageWriteFailure> m_failure;
    std::thread m_thread;
};
