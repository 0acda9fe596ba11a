/*
 * Declares the scheme dialog's values and the fixed tables tied to them: the stored field names,
 * the SAVE SCHEME checks, the style-sheet BROWSE folders and the colour button groups. Arrays are
 * indexed by SchemeValue, and the colour tests rely on the enum's numbering, so the enum's order
 * is part of the contract.
 */
#pragma once

#include <array>

// The values of a `schemes` row that the "SCHEMES INFO" dialog holds, in the order of its fields.
enum SchemeValue : int {
    // SchemeName is 0, the first field.
    SchemeName,
    FramingStyleSheet1,
    FramingStyleSheet2,
    ToolbarStyleSheet,
    HomeStyleSheet,
    CategoryStyleSheet,
    ItemStyleSheet,
    CoinfoStyleSheet,
    // The only values written as numbers rather than text.
    ThumbHeight,
    ThumbWidth,
    // The sixteen colours must stay contiguous, in groups of four ordered background, text, link
    // and visited link; isSchemeColor and isSchemeBackground count on it.
    CatIndexBkgColor,
    CatIndexFrgColor,
    CatIndexLinkColor,
    CatIndexVlinkColor,
    CatPageBkgColor,
    CatPageFrgColor,
    CatPageLinkColor,
    CatPageVlinkColor,
    ItemBkgColor,
    ItemFrgColor,
    ItemLinkColor,
    ItemVlinkColor,
    ToolbarBkgColor,
    ToolbarFrgColor,
    ToolbarLinkColor,
    ToolbarVlinkColor,
    // Sizes the arrays, so it must stay last.
    schemeValueCount
};

// The stored field behind each value.
inline constexpr std::array<const char*, schemeValueCount> schemeValueFields {
    "scheme name",
    "framing style sheet 1",
    "framing style sheet 2",
    "toolbar style sheet",
    "home style sheet",
    "category style sheet",
    "item style sheet",
    "coinfo style sheet",
    "thumb height",
    "thumb width",
    "cat index bkg color",
    "cat index frg color",
    "cat index link color",
    "cat index vlink color",
    "cat page bkg color",
    "cat page frg color",
    "cat page link color",
    "cat page vlink color",
    "item bkg color",
    "item frg color",
    "item link color",
    "item vlink color",
    "toolbar bkg color",
    "toolbar frg color",
    "toolbar link color",
    "toolbar vlink color",
};

// SAVE SCHEME refuses the first empty value of this list with its message.
struct SchemeCheck
{
    SchemeValue value;
    const char* message;
};

// Covers all values but the two framing style sheets, which may be saved empty; the thumb sizes
// are checked before the name.
inline constexpr std::array<SchemeCheck, 24> schemeSaveChecks {{
    {ThumbHeight, "You must supply a thumb nail height"},
    {ThumbWidth, "You must supply a thumb nail width"},
    {SchemeName, "You must Supply a Scheme Name"},
    {ToolbarStyleSheet, "You must choose a Toolbar Style Sheet!"},
    {HomeStyleSheet, "You must choose a Home Page Style Sheet!"},
    {CategoryStyleSheet, "You must choose a Category Page Style Sheet!"},
    {ItemStyleSheet, "You must choose an Item Page Style Sheet!"},
    {CoinfoStyleSheet, "You must choose a Company Info Style Sheet!"},
    {CatIndexBkgColor, "You must choose MENUTREE/BACKGROUND color!"},
    {CatIndexFrgColor, "You must choose MENUTREE/TEXT color!"},
    {CatIndexLinkColor, "You must choose MENUTREE/LINK color!"},
    {CatIndexVlinkColor, "You must choose MENUTREE/VLINK color!"},
    {CatPageBkgColor, "You must choose CATEGORY PAGE/BACKGROUND color!"},
    {CatPageFrgColor, "You must choose CATEGORY PAGE/TEXT color!"},
    {CatPageLinkColor, "You must choose CATEGORY PAGE/LINK color!"},
    {CatPageVlinkColor, "You must choose CATEGORY PAGE/VLINK color!"},
    {ItemBkgColor, "You must choose ITEM/BACKGROUND color!"},
    {ItemFrgColor, "You must choose ITEM/TEXT color!"},
    {ItemLinkColor, "You must choose ITEM/LINK color!"},
    {ItemVlinkColor, "You must choose ITEM/VLINK color!"},
    {ToolbarBkgColor, "You must choose TOOLBAR/BACKGROUND color!"},
    {ToolbarFrgColor, "You must choose TOOLBAR/TEXT color!"},
    {ToolbarLinkColor, "You must choose TOOLBAR/LINK color!"},
    {ToolbarVlinkColor, "You must choose TOOLBAR/VLINK color!"},
}};

// A style-sheet field with its label, the program-directory folder its BROWSE starts in, and whether BROWSE
// warns first.
struct StyleSheetBrowse
{
    SchemeValue value;
    const char* label;
    const char* folder;
    bool warnFirst;
};

// Every style-sheet value has one entry, and browseStyleSheet takes the first match; only the two
// framing sheets and the toolbar sheet warn.
inline constexpr std::array<StyleSheetBrowse, 7> styleSheetBrowses {{
    {FramingStyleSheet1, "Framing Style Sheet 1:", "styles/framing", true},
    {FramingStyleSheet2, "Framing Style Sheet 2:", "styles/framing", true},
    {ToolbarStyleSheet, "Toolbar Style Sheet:", "styles/toolbars", true},
    {HomeStyleSheet, "Home Page Style Sheet:", "styles/home", false},
    {CategoryStyleSheet, "Category Page Style Sheet:", "styles/cats", false},
    {ItemStyleSheet, "Item Page Style Sheet:", "styles/items", false},
    {CoinfoStyleSheet, "Company Info Style Sheet:", "styles/coinfo", false},
}};

// The colour buttons: four groups of background, text, link and visited link, each group's values in that
// order from its first.
struct ColorGroup
{
    const char* heading;
    // The group's background value; text, link and visited link follow it as first + 1 to first +
    // 3.
    SchemeValue first;
};

// The firsts are 10, 14, 18 and 22, four apart.
inline constexpr std::array<ColorGroup, 4> colorGroups {{
    {"MENU TREE", CatIndexBkgColor},
    {"CATEGORY PAGE", CatPageBkgColor},
    {"ITEM PAGE", ItemBkgColor},
    {"TOOLBAR", ToolbarBkgColor},
}};

// Caption k belongs to value first + k of every group.
inline constexpr std::array<const char*, 4> colorButtonCaptions {
    "BACKGROUND", "TEXT COLOR", "LINK COLOR", "VLINK COLOR"};

inline constexpr bool isSchemeColor(SchemeValue v)
{
    // Values 10 to 25.
    return v >= CatIndexBkgColor && v <= ToolbarVlinkColor;
}

// Background values may name a picture instead of a colour.
inline constexpr bool isSchemeBackground(SchemeValue v)
{
    // ItemBkgColor is 18, and (18 - 10) % 4 = 0, so it is a background; ItemFrgColor gives 1, so
    // it is not.
    return isSchemeColor(v) && (v - CatIndexBkgColor) % 4 == 0;
}
