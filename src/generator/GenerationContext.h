#pragma once

#include "store/SchemeMembers.h"

#include <QList>
#include <QString>

struct OrderOption
{
    QString fieldName;
    QString option;
};

// Everything the page writers read: company values, the scheme, the order options, and where pages go.
struct GenerationContext
{
    // From `company profile`.
    QString companyName, address1, address2, city, state, zip, phone, emailAccount, returnPolicy, logo, mallLink,
        startFile, marquee, pageImage;
    QString homePageBkgColor, homePageFrgColor, homePageLinkColor, homePageVlinkColor;
    QString homeIndexBkgColor, homeIndexFrgColor, homeIndexLinkColor, homeIndexVlinkColor;
    QString homeSoundFile, cartType;
    QString creditLink;

    SchemeMembers scheme;
    QList<OrderOption> orderOptions;

    // Target members: set by whoever starts a run or a preview, never by a load.
    bool includeItemsWithoutImages = true;
    QString linkPrefix;
    QString imagePrefix;
    QString htmlDir;
    QString cgirunPath;
    QString scriptPath;
};
