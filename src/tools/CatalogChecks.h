#pragma once

#include "tools/SiteProblem.h"

#include <QList>
#include <QString>
#include <functional>

struct CatalogSnapshot;

// The catalogue's own problems that show on the site: categories and items the tree does not reach (as the
// catalogue tree is built: from the categories whose parent is exactly "NONE", children and items matched as the
// catalog file's indexes match them), categories that hold nothing, and items without a price, with a price of 0
// or below, dearer than their retail price, or with a page but no picture (none named, or no file below imageDir,
// as isFile tells: the site check asks the listings it has read). Appended to problems: a large catalogue has as
// many problems as items, and a list of its own would be copied once more.
void appendCatalogProblems(QList<SiteProblem>& problems, const CatalogSnapshot& catalog, const QString& imageDir,
    const std::function<bool(const QString& path)>& isFile);
