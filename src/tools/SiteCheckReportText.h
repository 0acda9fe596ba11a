#pragma once

#include "tools/SiteProblem.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

// Takes the pieces of a report as it is written.
using SiteReportSink = std::function<void(QByteArrayView utf8)>;

// The report as text for a reader: a heading, one group per kind with its count, one line per problem, then the
// links to other hosts.
QString siteCheckText(const SiteCheckReport& report);
void writeSiteCheckText(const SiteCheckReport& report, const SiteReportSink& write);
// The report as JSON with stable keys: target, start, clean, counts (by kind), problems (kind, page, address,
// file, category, item, detail), outside_links (page, address), pages_reached.
QByteArray siteCheckJson(const SiteCheckReport& report);
void writeSiteCheckJson(const SiteCheckReport& report, const SiteReportSink& write);
// One problem on one line: page, address, what it comes from and what is wrong.
QString siteProblemLine(const SiteProblem& problem);
