#pragma once

#include "tools/SiteProblem.h"

#include <QDialog>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The "Site Check" list: one group per kind of problem with its count, one row per problem (page, address, what
// it comes from, what is wrong). Double-clicking a row asks for its category or item in the editor, or, for a row
// of no category or item, for its page in the preview. Created once and shown again with each new report.
class SiteCheckWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SiteCheckWindow(QWidget* parent = nullptr);

    void showReport(const SiteCheckReport& report, const QString& htmlDir);
    QTreeWidget* list() const { return m_list; }

Q_SIGNALS:
    void subjectActivated(const SiteSubject& subject);
    void pageActivated(const QString& localPath);

private:
    void activate(QTreeWidgetItem* row);

    QLabel* m_summary;
    QTreeWidget* m_list;
    QList<SiteProblem> m_problems;
    QString m_htmlDir;
};
