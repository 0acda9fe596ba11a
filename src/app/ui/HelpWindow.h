#pragma once

#include <QTextBrowser>

// The help file's path: the program directory, one separator, "VENDRA.HLP".
QString helpFilePath(const QString& programDir);

// Shows the help file, an HTML document, from its contents page. Created once; closing only hides it.
class HelpWindow : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    void showContents(const QString& helpFile);
};
