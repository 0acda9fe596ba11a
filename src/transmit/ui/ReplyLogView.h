#pragma once

#include <QPlainTextEdit>

class QTimer;
class ReplyLog;

// The reply log on the main window, kept scrolled to its end. A run may add replies hundreds of times a second, so
// the view catches up with the log at most every few hundredths of a second instead of at every reply.
class ReplyLogView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit ReplyLogView(const ReplyLog& log, QWidget* parent = nullptr);

    // The log changed; the view follows shortly.
    void logChanged();
    // Brings the view up to date now.
    void refresh();
    // A few lines high: the panel shows the latest replies and leaves the room to the settings tabs.
    QSize sizeHint() const override;

private:
    const ReplyLog& m_log;
    QTimer* m_timer;
};
