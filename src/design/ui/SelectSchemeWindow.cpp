/*
 * A modal list of scheme names. pick fills the list, clears the last choice and runs the window. A
 * click or Enter on a name stores that name and accepts, while File > Exit rejects and leaves the
 * choice empty.
 */
#include "design/ui/SelectSchemeWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

SelectSchemeWindow::SelectSchemeWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("selectScheme"));
    setWindowTitle(QStringLiteral("Select Scheme"));
    setModal(true);

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("File"));
    QAction* exit = file->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("exitList"));
    connect(exit, &QAction::triggered, this, &QDialog::reject);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("schemeNames"));
    auto* heading = new QLabel(QStringLiteral("Search Box"), this);
    heading->setBuddy(m_list);
    const auto picked = [this](QListWidgetItem* item) {
        m_selected = item->text();
        accept();
    };
    connect(m_list, &QListWidget::itemClicked, this, picked);
    connect(m_list, &QListWidget::itemActivated, this, picked); // Enter on a name

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(heading);
    layout->addWidget(m_list, 1);
}

QString SelectSchemeWindow::pick(const QStringList& names)
{
    m_list->clear();
    m_list->addItems(names);
    // Cleared before exec(), so Exit returns empty text rather than a name picked earlier.
    m_selected.clear();
    exec();
    return m_selected;
}
