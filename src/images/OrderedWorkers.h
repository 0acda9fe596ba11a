#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Runs work(0) .. work(count - 1) on worker threads, a bounded number ahead of the caller, who takes the results
// strictly in order. With no threads each result is computed by take() itself, one at a time. Whatever the
// threads, the caller sees the same results in the same order; only the time differs.
template <typename Result> class OrderedWorkers
{
public:
    OrderedWorkers(int count, int threads, std::function<Result(int)> work)
        : m_work(std::move(work))
        , m_results(std::size_t(count > 0 ? count : 0))
        , m_count(count)
        , m_ahead(2 * threads + 1)
    {
        for (int t = 0; t < threads && t < count; ++t)
            m_threads.emplace_back([this] { serve(); });
    }

    // Waits for the workers to finish what they hold; nothing is started after this.
    ~OrderedWorkers()
    {
        {
            std::lock_guard lock(m_mutex);
            m_cancelled = true;
        }
        m_canStart.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    OrderedWorkers(const OrderedWorkers&) = delete;
    OrderedWorkers& operator=(const OrderedWorkers&) = delete;

    // The result of item i (i counts up from 0, one call each), waiting at most `wait` for it. Nothing when it is
    // not ready yet.
    std::optional<Result> take(int i, std::chrono::milliseconds wait)
    {
        if (m_threads.empty())
            return m_work(i);
        std::unique_lock lock(m_mutex);
        if (!m_done.wait_for(lock, wait, [&] { return m_results[std::size_t(i)].has_value(); }))
            return std::nullopt;
        std::optional<Result> result = std::move(m_results[std::size_t(i)]);
        m_results[std::size_t(i)].reset();
        m_taken = i + 1;
        lock.unlock();
        m_canStart.notify_all();
        return result;
    }

private:
    void serve()
    {
        for (;;) {
            int i = 0;
            {
                std::unique_lock lock(m_mutex);
                m_canStart.wait(lock, [&] { return m_cancelled || m_next >= m_count || m_next < m_taken + m_ahead; });
                if (m_cancelled || m_next >= m_count)
                    return;
                i = m_next++;
            }
            Result result = m_work(i);
            {
                std::lock_guard lock(m_mutex);
                m_results[std::size_t(i)] = std::move(result);
            }
            m_done.notify_all();
        }
    }

    std::function<Result(int)> m_work;
    std::vector<std::optional<Result>> m_results;
    const int m_count;
    const int m_ahead; // how far past the last taken item the workers may run
    std::mutex m_mutex;
    std::condition_variable m_canStart;
    std::condition_variable m_done;
    int m_next = 0;
    int m_taken = 0;
    bool m_cancelled = false;
    std::vector<std::thread> m_threads;
};
