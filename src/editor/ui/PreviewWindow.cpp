#include "editor/ui/PreviewWindow.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

PreviewWindow::PreviewWindow(QWidget* parent)
    : QDialog(parent)
    , m_view(new QWebEngineView(this))
    , m_status(new QStatusBar(this))
{
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(QStringLiteral("Preview Page"));
    setModal(true);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Exit"), this, &QDialog::accept);
    // The web view takes every key it is given, so Escape must be caught before it gets there.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QDialog::reject);

    m_view->setObjectName(QStringLiteral("previewView"));
    m_status->setSizeGripEnabled(false);
    // The viewer fills the window whatever its size; the status bar tells where a link leads.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_status);

    connect(m_view->page(), &QWebEnginePage::linkHovered, m_status,
        [this](const QString& url) { m_status->showMessage(url); });
    connect(m_view, &QWebEngineView::loadFinished, m_status,
        [this](bool ok) { m_status->showMessage(ok ? QString() : QStringLiteral("The page could not be shown.")); });
    resize(800, 600);
}

void PreviewWindow::load(const QUrl& page)
{
    m_status->clearMessage();
    // Every preview writes the same scratch page, so the same address must be read again.
    if (m_view->url() == page)
        m_view->reload();
    else
        m_view->setUrl(page);
}

void PreviewWindow::showPage(const QUrl& page)
{
    load(page);
    exec();
}
