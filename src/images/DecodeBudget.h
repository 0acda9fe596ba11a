#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <mutex>

// The memory that the pictures being decoded at one time may take together, shared by the workers of a run: a
// worker waits until its picture fits, so the run's peak does not grow with the number of cores.
class DecodeBudget
{
public:
    explicit DecodeBudget(qint64 total)
        : m_free(total)
        , m_total(total)
    { }

    // Waits until bytes are free and takes them; false at once when bytes exceed the whole budget.
    bool acquire(qint64 bytes)
    {
        if (bytes > m_total)
            return false;
        std::unique_lock lock(m_mutex);
        m_freed.wait(lock, [&] { return bytes <= m_free; });
        m_free -= bytes;
        return true;
    }

    void release(qint64 bytes)
    {
        {
            std::lock_guard lock(m_mutex);
            m_free += bytes;
        }
        m_freed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    qint64 m_free;
    const qint64 m_total;
};

// Holds its share of a budget (if any) for as long as it lives.
class DecodeShare
{
public:
    DecodeShare(DecodeBudget* budget, qint64 bytes)
        : m_budget(budget)
        , m_bytes(bytes)
        , m_held(!budget || budget->acquire(bytes))
    { }
    ~DecodeShare()
    {
        if (m_budget && m_held)
            m_budget->release(m_bytes);
    }
    DecodeShare(const DecodeShare&) = delete;
    DecodeShare& operator=(const DecodeShare&) = delete;

    bool held() const { return m_held; }

private:
    DecodeBudget* m_budget;
    qint64 m_bytes;
    bool m_held;
};
