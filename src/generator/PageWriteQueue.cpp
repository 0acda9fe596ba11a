#include "generator/PageWriteQueue.h"

#include "generator/PageFile.h"
#include "store/FileCopy.h"

#include <algorithm>
#include <chrono>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Pages handed over and not yet taken by the writing thread.
constexpr std::size_t maxWaitingPages = 1024;
constexpr qsizetype maxWaitingBytes = qsizetype(8) << 20;
// A batch shares one flush of the disk, whose cost hardly grows with the batch: the fewer, the faster. It holds
// its pages' bytes and one open file per page until they are named, and waits no longer than maxBatchAge for
// more pages.
constexpr std::size_t mostPagesPerBatch = 1024;
constexpr qsizetype maxBatchBytes = qsizetype(16) << 20;
constexpr auto maxBatchAge = std::chrono::milliseconds(500);

// A quarter of the files the process may have open, so the rest of the program never runs short of them.
std::size_t pagesPerBatch()
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return mostPagesPerBatch;
    return std::clamp<std::size_t>(std::size_t(limit.rlim_cur / 4), 8, mostPagesPerBatch);
}

QString pageFolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// Flushes the written pages to disk together, then names them in order. The first failure ends it: a flush that
// fails names none, since none of them is known to be on disk; a name that fails keeps the names before it.
std::optional<PageWriteFailure> nameBatch(std::vector<PendingPage>& pages, QSet<QString>& folders)
{
    if (std::size_t failedAt = 0; !flushPagesToDisk(pages, pages.size(), &failedAt))
        return PageWriteFailure {pages[failedAt].path(), pages[failedAt].error()};
    QString lastFolder;
    for (PendingPage& page : pages) {
        if (!page.name())
            return PageWriteFailure {page.path(), page.error()};
        QString folder = pageFolderOf(page.path());
        if (folder != lastFolder) {
            folders.insert(folder);
            lastFolder = std::move(folder);
        }
    }
    return std::nullopt;
}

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
    m_changed.wait(lock, [this] {
        return m_failure || m_pages.empty() || (m_pages.size() < maxWaitingPages && m_waitingBytes < maxWaitingBytes);
    });
    if (m_failure)
        return; // the run is ending; nothing more is written
    m_waitingBytes += bytes.size();
    m_pages.emplace_back(std::move(path), std::move(bytes));
    ++m_handedOver;
    lock.unlock();
    m_changed.notify_all();
}

bool PageWriteQueue::finish(bool flushFolders)
{
    std::unique_lock lock(m_mutex);
    ++m_finishing;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_settled == m_handedOver; });
    --m_finishing;
    if (flushFolders) {
        for (const QString& folder : std::as_const(m_namedFolders))
            flushFolder(folder);
        m_namedFolders.clear();
    }
    return !m_failure;
}

bool PageWriteQueue::failed()
{
    std::lock_guard lock(m_mutex);
    return m_failure.has_value();
}

std::optional<PageWriteFailure> PageWriteQueue::failure()
{
    std::lock_guard lock(m_mutex);
    return m_failure;
}

// Takes the pages one by one and writes each unnamed at once; the batch is flushed and named when it is full, when
// it has waited long enough, when someone waits in finish(), or when a page fails (the pages before it are kept).
void PageWriteQueue::run()
{
    const std::size_t capacity = pagesPerBatch();
    std::vector<PendingPage> batch;
    batch.reserve(capacity);
    qsizetype batchBytes = 0;
    Clock::time_point deadline;
    std::unique_lock lock(m_mutex);
    for (;;) {
        const auto ready = [&] { return !m_pages.empty() || m_stopping || (!batch.empty() && m_finishing > 0); };
        if (batch.empty())
            m_changed.wait(lock, ready);
        else
            m_changed.wait_until(lock, deadline, ready);

        if (m_pages.empty()) {
            if (!batch.empty())
                settle(batch, std::nullopt, lock); // finishing, stopping or old enough
            else if (m_stopping)
                return;
            batchBytes = 0;
            continue;
        }

        auto [path, bytes] = std::move(m_pages.front());
        m_pages.pop_front();
        m_waitingBytes -= bytes.size();
        lock.unlock();
        m_changed.notify_all();
        if (batch.empty())
            deadline = Clock::now() + maxBatchAge;
        batchBytes += bytes.size();
        batch.emplace_back(std::move(path), std::move(bytes));
        bool written = batch.back().write();
        lock.lock();
        if (!written && batch.back().outOfFiles() && batch.size() > 1) {
            // The batch's own open files are what ran short: name them, then try again.
            PendingPage page(std::move(batch.back()));
            batch.pop_back();
            settle(batch, std::nullopt, lock);
            if (m_failure) {
                ++m_settled; // dropped with the rest
                m_changed.notify_all();
                batchBytes = 0;
                continue;
            }
            lock.unlock();
            deadline = Clock::now() + maxBatchAge;
            batchBytes = page.size();
            batch.push_back(std::move(page));
            written = batch.back().write();
            lock.lock();
        }
        if (written && batch.size() < capacity && batchBytes < maxBatchBytes)
            continue;
        std::optional<PageWriteFailure> failure;
        if (!written) {
            failure = PageWriteFailure {batch.back().path(), batch.back().error()};
            batch.pop_back();
        }
        settle(batch, failure, lock);
        batchBytes = 0;
    }
}

// Called and returning with the lock held, which it lets go while the disk is waited for. A page that failed
// before it could join the batch comes as writeFailure; it and every page after it are dropped.
void PageWriteQueue::settle(
    std::vector<PendingPage>& batch, std::optional<PageWriteFailure> writeFailure, std::unique_lock<std::mutex>& lock)
{
    const std::size_t count = batch.size() + (writeFailure ? 1 : 0);
    lock.unlock();
    QSet<QString> folders;
    std::optional<PageWriteFailure> failure = nameBatch(batch, folders);
    if (!failure)
        failure = std::move(writeFailure); // the batch's pages come before the page that failed
    batch.clear();
    lock.lock();
    m_namedFolders.unite(folders);
    m_settled += count;
    if (failure) {
        if (!m_failure)
            m_failure = std::move(failure);
        m_settled += m_pages.size();
        m_pages.clear();
        m_waitingBytes = 0;
    }
    m_changed.notify_all();
}
