#include "tools/PageParseQueue.h"

PageParseQueue::PageParseQueue(QString folder, int threads)
    : m_folder(std::move(folder))
{
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { work(); });
}

PageParseQueue::~PageParseQueue()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_workReady.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

int PageParseQueue::add(const QString& name)
{
    int page;
    bool wake;
    {
        const std::lock_guard lock(m_mutex);
        page = m_first + int(m_names.size());
        m_names.push_back(name);
        m_parsed.emplace_back();
        m_done.push_back(false);
        wake = m_idle > 0 && !m_heldBack;
    }
    if (wake)
        m_workReady.notify_one();
    return page;
}

PageLinks PageParseQueue::take(int page)
{
    std::unique_lock lock(m_mutex);
    Q_ASSERT(page == m_first && !m_names.empty());
    while (!m_done.front()) {
        // Rather than wait for the workers, the walk reads the next page not yet started itself.
        if (m_next < m_first + int(m_names.size()) && m_next - m_first < maxAhead) {
            readNext(lock, m_takerReader);
            continue;
        }
        m_walkWaits = true;
        m_pageReady.wait(lock, [this] { return m_done.front(); });
        m_walkWaits = false;
    }
    PageLinks links = std::move(m_parsed.front());
    m_names.pop_front();
    m_parsed.pop_front();
    m_done.pop_front();
    ++m_first;
    // Workers held back by the bound go on once the walk has taken half of what they read ahead: woken for every
    // page taken, they would spend more time waking than reading.
    const bool wake = m_heldBack && m_next - m_first <= maxAhead / 2;
    if (wake)
        m_heldBack = false;
    lock.unlock();
    if (wake)
        m_workReady.notify_all();
    return links;
}

void PageParseQueue::work()
{
    PageLinksReader reader;
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_next - m_first >= maxAhead)
            m_heldBack = true;
        ++m_idle;
        m_workReady.wait(lock, [this] { return m_stop || (!m_heldBack && m_next < m_first + int(m_names.size())); });
        --m_idle;
        if (m_stop)
            return;
        if (readNext(lock, reader) && m_walkWaits)
            m_pageReady.notify_one();
    }
}

bool PageParseQueue::readNext(std::unique_lock<std::mutex>& lock, PageLinksReader& reader)
{
    const int page = m_next++;
    const QString path = m_folder + m_names[std::size_t(page - m_first)];
    lock.unlock();
    PageLinks links = reader.read(path);
    lock.lock();
    // The page is still held: it is dropped only once taken, and it is taken only once done.
    m_parsed[std::size_t(page - m_first)] = std::move(links);
    m_done[std::size_t(page - m_first)] = true;
    return page == m_first;
}
