#include "generator/PageWriteQueue.h"

#include "generator/PageFile.h"
#include "store/FileCopy.h"

#include <QFileInfo>
#include <vector>

namespace {
constexpr std::size_t maxWaiting = 256;
// Pages written and flushed together; each holds an open file until it is named.
constexpr std::size_t maxBatch = 64;
} // namespace

PageWriteQueue::PageWriteQueue()
    : m_thread([this] { run(); })
{ }

PageWriteQueue::~PageWriteQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void PageWriteQueue::write(QString path, QByteArray bytes)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_pages.size() < maxWaiting; });
    if (m_failure)
        return; // the run is ending; nothing more is written
    m_pages.emplace_back(std::move(path), std::move(bytes));
    lock.unlock();
    m_changed.notify_all();
}

bool PageWriteQueue::finish(bool flushFolders)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_pages.empty() && !m_writing; });
    if (flushFolders) {
        for (const QString& folder : std::as_const(m_namedFolders))
            flushFolder(folder);
        m_namedFolders.clear();
    }
    return !m_failure;
}

std::optional<PageWriteFailure> PageWriteQueue::failure()
{
    std::lock_guard lock(m_mutex);
    return m_failure;
}

void PageWriteQueue::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_pages.empty() || m_stopping; });
        if (m_pages.empty())
            return; // stopping, and everything is written
        std::deque<std::pair<QString, QByteArray>> batch;
        while (!m_pages.empty() && batch.size() < maxBatch) {
            batch.push_back(std::move(m_pages.front()));
            m_pages.pop_front();
        }
        m_writing = true;
        lock.unlock();
        m_changed.notify_all();
        writeBatch(batch);
        lock.lock();
        m_writing = false;
        m_changed.notify_all();
    }
}

// Every page of the batch is written, then all are flushed, then named: the disk is waited for once per batch
// rather than once per page. A failure keeps the pages before it and drops the rest; a flush that fails drops
// the whole batch, since none of it is known to be on disk.
void PageWriteQueue::writeBatch(std::deque<std::pair<QString, QByteArray>>& batch)
{
    std::vector<PendingPage> pages;
    pages.reserve(batch.size());
    for (auto& [path, bytes] : batch)
        pages.emplace_back(std::move(path), std::move(bytes));
    std::size_t good = pages.size();
    std::optional<PageWriteFailure> failure;
    const auto step = [&](auto&& act) {
        for (std::size_t i = 0; i < good; ++i) {
            if (!act(pages[i])) {
                failure = PageWriteFailure {pages[i].path(), pages[i].error()};
                good = i;
            }
        }
    };
    step([](PendingPage& page) { return page.write(); });
    if (std::size_t failedAt = 0; !flushPagesToDisk(pages, good, &failedAt)) {
        failure = PageWriteFailure {pages[failedAt].path(), pages[failedAt].error()};
        good = 0;
    }
    step([](PendingPage& page) { return page.name(); });
    QSet<QString> folders;
    for (std::size_t i = 0; i < good; ++i)
        folders.insert(QFileInfo(pages[i].path()).path());

    std::lock_guard lock(m_mutex);
    m_namedFolders.unite(folders);
    if (failure) {
        if (!m_failure)
            m_failure = failure;
        m_pages.clear();
    }
}
