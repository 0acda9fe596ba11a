#pragma once

#include <QElapsedTimer>

// Decides when a long run lets window events run and reports progress: at the first page, then after every
// `pages` pages or `milliseconds`, whichever comes first. Pumping per page would cost more than the page.
class RunPacer
{
public:
    explicit RunPacer(int pages = 50, int milliseconds = 50)
        : m_pages(pages)
        , m_milliseconds(milliseconds)
    { }

    // The next call is due again, as at the start of a new kind of page.
    void restart() { m_timer.invalidate(); }

    bool due()
    {
        if (m_timer.isValid() && ++m_count < m_pages && !m_timer.hasExpired(m_milliseconds))
            return false;
        m_count = 0;
        m_timer.start();
        return true;
    }

private:
    int m_pages;
    int m_milliseconds;
    int m_count = 0;
    QElapsedTimer m_timer;
};
