#include "app/ui/HelpWindow.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QUrl>

QString helpFilePath(const QString& programDir)
{
    const bool endsWithSeparator = programDir.endsWith(QLatin1Char('/')) || programDir.endsWith(QLatin1Char('\\'));
    return programDir % (endsWithSeparator || programDir.isEmpty() ? QString() : QStringLiteral("/"))
        % QStringLiteral("VENDRA.HLP");
}

HelpWindow::HelpWindow(QWidget* parent)
    : QTextBrowser(parent)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("VENDRA Help"));
    setOpenExternalLinks(true);
    // Escape closes the window as it closes a dialog.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    resize(640, 520);
}

void HelpWindow::showContents(const QString& helpFile)
{
    // A missing help file is the viewer's to report, in its own window.
    if (QFileInfo::exists(helpFile))
        setSource(QUrl::fromLocalFile(helpFile), QTextDocument::HtmlResource);
    else
        setPlainText(QStringLiteral("Cannot find the help file ") % helpFile);
    show();
    raise();
    activateWindow();
}
