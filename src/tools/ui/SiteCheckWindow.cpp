/*
 * Shows a site check report as a tree with a summary line above: one bold group per kind of
 * problem present, one row per problem. Rows keep the index of their problem in a copied list, so
 * activating one emits its subject, or the HTML folder joined with its page.
 */
#include "tools/ui/SiteCheckWindow.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int problemRole = Qt::UserRole + 1; // index into the report's problems; -1 on a group row

QString subjectText(const SiteSubject& s)
{
    switch (s.kind) {
    case SiteSubject::HomePage:
        return QStringLiteral("HOME PAGE");
    case SiteSubject::Category:
        return QStringLiteral("Category: ") + s.name;
    case SiteSubject::Item:
        return QStringLiteral("Item: ") + s.name;
    case SiteSubject::None:
        break;
    }
    return {};
}

} // namespace

SiteCheckWindow::SiteCheckWindow(QWidget* parent)
    : QDialog(parent)
    , m_summary(new QLabel)
    , m_list(new QTreeWidget)
{
    setWindowTitle(QStringLiteral("Site Check"));
    setObjectName(QStringLiteral("siteCheckWindow"));
    m_list->setObjectName(QStringLiteral("siteCheckList"));
    m_list->setHeaderLabels(
        {QStringLiteral("Page"), QStringLiteral("Address"), QStringLiteral("Catalog"), QStringLiteral("Problem")});
    m_list->setRootIsDecorated(true);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->setTextElideMode(Qt::ElideLeft);
    m_list->header()->setStretchLastSection(true);
    m_summary->setWordWrap(true);
    auto* hint
        = new QLabel(QStringLiteral("Double-click a row to open its category or item, or its page in the preview."));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close only hides the window, so the same instance can be shown again by the next report.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* row) { activate(row); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    resize(900, 480);
    setMinimumSize(420, 240);
}

void SiteCheckWindow::showReport(const SiteCheckReport& report, const QString& htmlDir)
{
    // The problems are copied because rows hold only indices into this list, read again on
    // activation after the report may be gone.
    m_problems = report.problems;
    m_htmlDir = htmlDir;
    m_list->clear();
    // Groups follow the order of allSiteProblemKinds and kinds with no problems get none; each
    // group scans the whole list, so rows keep the report's order within their kind.
    for (SiteProblemKind kind : allSiteProblemKinds) {
        const int n = report.count(kind);
        if (n == 0)
            continue;
        auto* group = new QTreeWidgetItem(m_list, {QStringLiteral("%1 (%2)").arg(siteProblemTitle(kind)).arg(n)});
        // -1 marks a group row so that activating it does nothing.
        group->setData(0, problemRole, -1);
        group->setFirstColumnSpanned(true);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        for (int i = 0; i < m_problems.size(); ++i) {
            const SiteProblem& p = m_problems[i];
            if (p.kind != kind)
                continue;
            auto* row = new QTreeWidgetItem(group, {p.page, p.address, subjectText(p.subject), p.detail});
            row->setData(0, problemRole, i);
            // The tooltip gives the file when the problem names one, else the whole address, which
            // the column elides from the left.
            row->setToolTip(1, p.file.isEmpty() ? p.address : p.file);
        }
        group->setExpanded(true);
    }
    const qsizetype n = report.problems.size();
    // For a WWW report reaching 1 page with 3 problems this reads "WWW site, 1 page reached: 3
    // problems found."
    m_summary->setText(
        QStringLiteral("%1 site, %2 page%3 reached: %4")
            .arg(report.www ? QStringLiteral("WWW") : QStringLiteral("Local"))
            .arg(report.pagesReached.size())
            .arg(QLatin1String(report.pagesReached.size() == 1 ? "" : "s"))
            .arg(n == 0 ? QStringLiteral("no problems found.")
                        : QStringLiteral("%1 problem%2 found.").arg(n).arg(QLatin1String(n == 1 ? "" : "s"))));
    // Addresses are long: the column keeps a reader's width, shows their ends (the file names) and the whole on hover.
    for (int c = 0; c < 3; ++c)
        m_list->resizeColumnToContents(c);
    m_list->setColumnWidth(1, std::min(m_list->columnWidth(1), 360));
    show();
    raise();
    activateWindow();
}

void SiteCheckWindow::activate(QTreeWidgetItem* row)
{
    const int index = row ? row->data(0, problemRole).toInt() : -1;
    // Rejects a null row, group rows (-1) and indices past the current list.
    if (index < 0 || index >= m_problems.size())
        return;
    const SiteProblem& p = m_problems[index];
    // A row with a home page, category or item asks for that; only a row with no subject and a
    // named page asks for the preview.
    if (p.subject.kind != SiteSubject::None)
        Q_EMIT subjectActivated(p.subject);
    else if (!p.page.isEmpty())
        Q_EMIT pageActivated(m_htmlDir + p.page);
}
