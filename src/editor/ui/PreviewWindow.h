#pragma once

#include <QDialog>
#include <QUrl>

class QStatusBar;
class QWebEngineView;

// The "Preview Page" window: a web view on the scratch page with a status bar and a "File" menu whose "Exit"
// hides the window. Shown modally; created once.
class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    // Loads page and shows the window modally until it is hidden.
    void showPage(const QUrl& page);
    // Loads page without showing the window.
    void load(const QUrl& page);
    QWebEngineView* view() const { return m_view; }

private:
    QWebEngineView* m_view;
    QStatusBar* m_status;
};
