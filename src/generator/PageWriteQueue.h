#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class PendingPage;

// A page that could not be written, and the system's reason.
struct PageWriteFailure
{
    QString path;
    QString reason;
};

// Writes pages on a second thread while the run builds the next ones: building a page is user time and writing
// it is file-system time, and a run of thousands of pages spends about as much in each. Pages are written in
// the order given, each through PendingPage, unnamed as they arrive; a batch of them (hundreds, bounded by count,
// bytes, open files and age) then shares one wait for the disk and is named. The thread runs ahead of any caller
// that only reports progress: only finish() waits, until every page handed over is on disk under its name. After
// a page that cannot be written no further page is. The folders' new names are flushed when asked for (a name
// lost to a power cut leaves a page missing, never one half written), which a run does after each kind of page
// rather than after every batch.
class PageWriteQueue
{
public:
    PageWriteQueue();
    ~PageWriteQueue();
    PageWriteQueue(const PageWriteQueue&) = delete;
    PageWriteQueue& operator=(const PageWriteQueue&) = delete;

    // Blocks while too many pages wait, so memory stays bounded.
    void write(QString path, QByteArray bytes);
    // False when a page could not be written (see failure()). With flushFolders, the names given so far are
    // flushed to disk as well.
    bool finish(bool flushFolders = false);
    // Whether a page handed over has failed so far, without waiting for the others.
    bool failed();
    std::optional<PageWriteFailure> failure();

private:
    void run();
    void settle(std::vector<PendingPage>& batch, std::optional<PageWriteFailure> writeFailure,
        std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<QString, QByteArray>> m_pages;
    qsizetype m_waitingBytes = 0;
    std::uint64_t m_handedOver = 0;
    std::uint64_t m_settled = 0; // named, or dropped after a failure
    int m_finishing = 0; // callers waiting in finish(): the batch is completed without waiting to fill
    bool m_stopping = false;
    std::optional<PageWriteFailure> m_failure;
    QSet<QString> m_namedFolders; // with names not yet flushed
    std::thread m_thread;
};
