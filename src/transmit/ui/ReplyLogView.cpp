/*
 * Shows a ReplyLog's text in a read-only, unwrapped text box. A single-shot 50 ms timer means a
 * burst of logChanged calls leads to one refresh, which reloads the text and scrolls to the end.
 */
#include "transmit/ui/ReplyLogView.h"

#include "transmit/ReplyLog.h"

#include <QScrollBar>
#include <QTimer>

ReplyLogView::ReplyLogView(const ReplyLog& log, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_log(log)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("replyLog"));
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    m_timer->setSingleShot(true);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &ReplyLogView::refresh);
}

void ReplyLogView::logChanged()
{
    // A change while the timer runs adds nothing, because that refresh reads the whole log anyway.
    if (!m_timer->isActive())
        m_timer->start();
}

void ReplyLogView::refresh()
{
    // Stopping the timer here lets a direct call cancel the refresh that is still pending.
    m_timer->stop();
    if (toPlainText() != m_log.text())
        setPlainText(m_log.text());
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

QSize ReplyLogView::sizeHint() const
{
    const QSize wide = QPlainTextEdit::sizeHint();
    return {wide.width(), fontMetrics().lineSpacing() * 6 + 2 * frameWidth() + 8};
}
