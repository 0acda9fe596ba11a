#include "tools/SiteCheckReportText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString subjectText(const SiteSubject& s)
{
    switch (s.kind) {
    case SiteSubject::HomePage:
        return QStringLiteral("home page");
    case SiteSubject::Category:
        return QStringLiteral("category \"%1\"").arg(s.name);
    case SiteSubject::Item:
        return QStringLiteral("item %1").arg(s.name);
    case SiteSubject::None:
        break;
    }
    return {};
}

} // namespace

QString siteProblemLine(const SiteProblem& p)
{
    QStringList parts;
    if (!p.page.isEmpty())
        parts << p.page;
    if (!p.address.isEmpty())
        parts << p.address;
    if (const QString subject = subjectText(p.subject); !subject.isEmpty())
        parts << subject;
    if (!p.detail.isEmpty())
        parts << p.detail;
    return parts.join(QStringLiteral(" - "));
}

QString siteCheckText(const SiteCheckReport& report)
{
    QString text = QStringLiteral("Site check of the %1 site %2: %3 page%4 reached\n")
                       .arg(report.www ? QStringLiteral("WWW") : QStringLiteral("local"), report.startPage)
                       .arg(report.pagesReached.size())
                       .arg(QLatin1String(report.pagesReached.size() == 1 ? "" : "s"));
    for (SiteProblemKind kind : allSiteProblemKinds) {
        const int n = report.count(kind);
        if (n == 0)
            continue;
        text += QStringLiteral("\n%1 (%2)\n").arg(siteProblemTitle(kind)).arg(n);
        for (const SiteProblem& p : report.problems) {
            if (p.kind == kind)
                text += QStringLiteral("  ") + siteProblemLine(p) + u'\n';
        }
    }
    if (!report.outsideLinks.isEmpty()) {
        // One line per address: the credit line alone is on every list page.
        QStringList lines;
        for (qsizetype i = 0; i < report.outsideLinks.size();) {
            const OutsideLink& first = report.outsideLinks[i];
            qsizetype end = i + 1;
            while (end < report.outsideLinks.size() && report.outsideLinks[end].address == first.address)
                ++end;
            QString line = QStringLiteral("  ") + first.address + QStringLiteral(" - ") + first.page;
            if (end - i > 1)
                line += QStringLiteral(" and %1 other page%2")
                            .arg(end - i - 1)
                            .arg(QLatin1String(end - i == 2 ? "" : "s"));
            lines << line;
            i = end;
        }
        text += QStringLiteral("\nLinks to other hosts, not fetched (%1)\n").arg(lines.size()) + lines.join(u'\n')
            + u'\n';
    }
    const qsizetype n = report.problems.size();
    text += n == 0 ? QStringLiteral("\nNo problems found.\n")
                   : QStringLiteral("\n%1 problem%2 found.\n").arg(n).arg(QLatin1String(n == 1 ? "" : "s"));
    return text;
}

namespace {

// A value in JSON's compact form.
QByteArray jsonValue(const QJsonValue& value)
{
    const QByteArray array = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// A list, one entry per line: a site of 100,000 items gives as many entries, which a document tree would hold
// several times over.
template <typename List, typename Entry> QByteArray jsonLines(const List& list, Entry entry)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < list.size(); ++i)
        out += (i == 0 ? "\n    " : ",\n    ") + jsonValue(entry(list[i]));
    return out + (list.isEmpty() ? "]" : "\n  ]");
}

} // namespace

QByteArray siteCheckJson(const SiteCheckReport& report)
{
    QJsonObject counts;
    for (SiteProblemKind kind : allSiteProblemKinds)
        counts.insert(siteProblemKey(kind), report.count(kind));
    const auto problem = [](const SiteProblem& p) {
        return QJsonObject {
            {QStringLiteral("kind"), siteProblemKey(p.kind)},
            {QStringLiteral("page"), p.page},
            {QStringLiteral("address"), p.address},
            {QStringLiteral("file"), p.file},
            {QStringLiteral("category"), p.subject.kind == SiteSubject::Category ? p.subject.name : QString()},
            {QStringLiteral("item"), p.subject.kind == SiteSubject::Item ? p.subject.name : QString()},
            {QStringLiteral("home_page"), p.subject.kind == SiteSubject::HomePage},
            {QStringLiteral("detail"), p.detail},
        };
    };
    const auto outside = [](const OutsideLink& link) {
        return QJsonObject {{QStringLiteral("page"), link.page}, {QStringLiteral("address"), link.address}};
    };
    const auto page = [](const QString& name) { return QJsonValue(name); };
    QByteArray out = "{\n";
    out += "  \"target\": " + jsonValue(report.www ? QStringLiteral("www") : QStringLiteral("local")) + ",\n";
    out += "  \"start\": " + jsonValue(report.startPage) + ",\n";
    out += "  \"clean\": " + jsonValue(report.clean()) + ",\n";
    out += "  \"counts\": " + jsonValue(counts) + ",\n";
    out += "  \"problems\": " + jsonLines(report.problems, problem) + ",\n";
    out += "  \"outside_links\": " + jsonLines(report.outsideLinks, outside) + ",\n";
    out += "  \"pages_reached\": " + jsonLines(report.pagesReached, page) + "\n}\n";
    return out;
}
