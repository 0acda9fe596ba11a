#pragma once

#include "tools/PageLinks.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Reads and parses the pages of a walk on worker threads while the walk takes what the pages before name: pages
// are added as they are found and taken in the same order, so what the walk reports does not depend on the
// threads; a walk that would wait reads the next page itself. The workers stay a bounded number of pages ahead of
// the walk, so that a large site is not held in memory parsed.
class PageParseQueue
{
public:
    explicit PageParseQueue(QString folder, int threads = 2);
    ~PageParseQueue(); // ends the workers; pages not taken are dropped
    PageParseQueue(const PageParseQueue&) = delete;
    PageParseQueue& operator=(const PageParseQueue&) = delete;

    // The next page to read: the file name below the folder. Returns its number, from 0.
    int add(const QString& name);
    // The links of page number `page`, waiting for its parse; each page is taken once, in order.
    PageLinks take(int page);

private:
    void work();
    // Reads the next page not yet started, without the lock meanwhile; true when it is the one the walk takes next.
    bool readNext(std::unique_lock<std::mutex>& lock, PageLinksReader& reader);

    const QString m_folder;
    static constexpr int maxAhead = 512;
    std::mutex m_mutex;
    std::condition_variable m_workReady, m_pageReady;
    std::deque<QString> m_names; // from m_first on
    std::deque<PageLinks> m_parsed; // from m_first on
    std::deque<bool> m_done; // from m_first on
    int m_first = 0; // pages before it are taken and forgotten
    int m_next = 0; // the next page a worker starts on
    bool m_heldBack = false; // the workers are maxAhead pages ahead of the walk
    int m_idle = 0; // workers waiting for pages
    bool m_walkWaits = false; // for the page it takes next
    bool m_stop = false;
    PageLinksReader m_takerReader; // for the pages the walk reads itself
    std::vector<std::thread> m_threads;
};
