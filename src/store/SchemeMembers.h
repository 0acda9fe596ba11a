#pragma once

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
