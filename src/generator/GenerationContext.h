#pragma once

#include <QList>
#include <QString>

class Record;

// The scheme's colours, style sheets and thumbnail sizes, as loaded from a row of `schemes`.
struct SchemeMembers
{
    QString catPageBkgColor, catPageFrgColor, catPageLinkColor, catPageVlinkColor;
    QString catIndexBkgColor, catIndexFrgColor, catIndexLinkColor, catIndexVlinkColor;
    QString itemBkgColor, itemFrgColor, itemLinkColor, itemVlinkColor;
    QString toolbarBkgColor, toolbarFrgColor, toolbarLinkColor, toolbarVlinkColor;
    QString framingStyleSheet1, framingStyleSheet2, toolbarStyleSheet, homeStyleSheet, categoryStyleSheet,
        coinfoStyleSheet, itemStyleSheet;
    double thumbHeight = 0;
    double thumbWidth = 0;
};

// Replaces the scheme members with the values of one `schemes` row; an absent thumbnail size reads as 0.
void loadSchemeMembers(const Record& schemeRow, SchemeMembers& scheme);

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
