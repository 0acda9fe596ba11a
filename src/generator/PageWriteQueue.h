#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Writes pages on a second thread while the run builds the next ones: building a page is user time and writing
// it is file-system time, and a run of thousands of pages spends about as much in each. Pages are written in
// the order given, each through writePageFile; finish() returns once every page handed over is on disk.
class PageWriteQueue
{
public:
    PageWriteQueue();
    ~PageWriteQueue();
    PageWriteQueue(const PageWriteQueue&) = delete;
    PageWriteQueue& operator=(const PageWriteQueue&) = delete;

    // Blocks while too many pages wait, so memory stays bounded.
    void write(QString path, QByteArray bytes);
    void finish();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<QString, QByteArray>> m_pages;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread;
};
