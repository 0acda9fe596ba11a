#pragma once

#include "tools/SiteProblem.h"

#include <QByteArray>
#include <QString>

// The report as text for a reader: a heading, one group per kind with its count, one line per problem, then the
// links to other hosts.
QString siteCheckText(const SiteCheckReport& report);
// The report as JSON with stable keys: target, start, clean, counts (by kind), problems (kind, page, address,
// file, category, item, detail), outside_links (page, address), pages_reached.
QByteArray siteCheckJson(const SiteCheckReport& report);
// One problem on one line: page, address, what it comes from and what is wrong.
QString siteProblemLine(const SiteProblem& problem);
