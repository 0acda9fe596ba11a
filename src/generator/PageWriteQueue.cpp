#include "generator/PageWriteQueue.h"

#include "generator/PageFile.h"

namespace {
constexpr std::size_t maxWaiting = 256;
}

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
    m_pages.emplace_back(std::move(path), std::move(bytes));
    lock.unlock();
    m_changed.notify_all();
}

void PageWriteQueue::finish()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_pages.empty() && !m_writing; });
}

void PageWriteQueue::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_pages.empty() || m_stopping; });
        if (m_pages.empty())
            return; // stopping, and everything is written
        auto [path, bytes] = std::move(m_pages.front());
        m_pages.pop_front();
        m_writing = true;
        lock.unlock();
        m_changed.notify_all();
        writePageFile(path, bytes);
        lock.lock();
        m_writing = false;
        m_changed.notify_all();
    }
}
