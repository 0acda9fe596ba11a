/*
 * Copies one schemes row into a SchemeMembers, overwriting every member.
 */
#include "store/SchemeMembers.h"

#include "store/Record.h"

void loadSchemeMembers(const Record& r, SchemeMembers& s)
{
    // Record looks fields up ignoring case, and text turns a null or absent field into empty text,
    // so a column missing from the row clears its member rather than keeping an earlier value.
    const auto t = [&](const char* field) { return r.text(QLatin1String(field)); };
    s.catPageBkgColor = t("cat page bkg color");
    s.catPageFrgColor = t("cat page frg color");
    s.catPageLinkColor = t("cat page link color");
    s.catPageVlinkColor = t("cat page vlink color");
    s.catIndexBkgColor = t("cat index bkg color");
    s.catIndexFrgColor = t("cat index frg color");
    s.catIndexLinkColor = t("cat index link color");
    s.catIndexVlinkColor = t("cat index vlink color");
    s.itemBkgColor = t("item bkg color");
    s.itemFrgColor = t("item frg color");
    s.itemLinkColor = t("item link color");
    s.itemVlinkColor = t("item vlink color");
    s.toolbarBkgColor = t("toolbar bkg color");
    s.toolbarFrgColor = t("toolbar frg color");
    s.toolbarLinkColor = t("toolbar link color");
    s.toolbarVlinkColor = t("toolbar vlink color");
    s.framingStyleSheet1 = t("framing style sheet 1");
    s.framingStyleSheet2 = t("framing style sheet 2");
    s.toolbarStyleSheet = t("toolbar style sheet");
    s.homeStyleSheet = t("home style sheet");
    s.categoryStyleSheet = t("category style sheet");
    s.coinfoStyleSheet = t("coinfo style sheet");
    s.itemStyleSheet = t("item style sheet");
    s.thumbHeight = r.number(QStringLiteral("thumb height"));
    s.thumbWidth = r.number(QStringLiteral("thumb width"));
}
