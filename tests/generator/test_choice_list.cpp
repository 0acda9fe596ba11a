/*
 * Tests buildChoiceList. It takes a comma-separated list of names, a 1-based position n and the
 * order options, and builds a labelled select element for the n-th name from the options that
 * carry exactly that name. The cases cover label padding, case-exact matching, positions past the
 * last comma-terminated name, and quoting of names that cannot stand bare as an attribute value.
 */
#include "generator/ChoiceList.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

TEST(ChoiceList, BuildsTheNthNamesSelectFromTheOrderOptions)
{
    // Names repeat and differ in case, so matching has to gather every option of a name, and only
    // options of the same case: "size" with "lower" never shows.
    const QList<OrderOption> options = {{QStringLiteral("Size"), QStringLiteral("S")},
        {QStringLiteral("Color"), QStringLiteral("Red")}, {QStringLiteral("Size"), QStringLiteral("M")},
        {QStringLiteral("size"), QStringLiteral("lower")}, {QStringLiteral("Engraving12"), QStringLiteral("Yes")},
        {QStringLiteral("Größe"), QStringLiteral("\"XL\"")},
        {QStringLiteral("GLAZE COLOUR"), QStringLiteral("Celadon")}, {QStringLiteral("GLAZE"), QStringLiteral("Clear")},
        {QStringLiteral("GLAZE COLOUR"), QStringLiteral("Tenmoku")}};
    struct Case
    {
        const char* list;
        int n;
        const char* result;
    };
    // A name counts only when a comma follows it, so with "Size,Color" position 2 gives nothing.
    // The label is the name padded with blanks to ten characters, then a colon, and longer names
    // such as Engraving12 are not cut. A leading comma makes an empty first name. Names with a
    // blank, tab, quote or equals sign are quoted, with a quote written as &quot;, while & may
    // stay bare.
    const Case cases[] = {
        {"Size,Color,", 1, "Size      : <select name=Size><option>S<option>M</select>"},
        {"Size,Color,", 2, "Color     : <select name=Color><option>Red</select>"},
        {"Size,Color,", 3, ""},
        {"Size,Color", 1, "Size      : <select name=Size><option>S<option>M</select>"},
        {"Size,Color", 2, ""},
        {"Engraving12,", 1, "Engraving12: <select name=Engraving12><option>Yes</select>"},
        {"Nothing,", 1, "Nothing   : <select name=Nothing></select>"},
        {",Size,", 1, "          : <select name=></select>"},
        {",Size,", 2, "Size      : <select name=Size><option>S<option>M</select>"},
        {"Größe,", 1, "Größe     : <select name=Größe><option>\"XL\"</select>"},
        {"", 1, ""},
        {"A,B,C,D,E,Size,", 5, "E         : <select name=E></select>"},
        // A name that cannot stand bare is quoted, so the form posts the whole name.
        {"GLAZE COLOUR,", 1, "GLAZE COLOUR: <select name=\"GLAZE COLOUR\"><option>Celadon<option>Tenmoku</select>"},
        {"Size,Tab\tName,", 2, "Tab\tName  : <select name=\"Tab\tName\"></select>"},
        {"Say \"hi\",", 1, "Say \"hi\"  : <select name=\"Say &quot;hi&quot;\"></select>"},
        {"A=B,", 1, "A=B       : <select name=\"A=B\"></select>"},
        {"R&D,", 1, "R&D       : <select name=R&D></select>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildChoiceList(QString::fromUtf8(c.list), c.n, options), QString::fromUtf8(c.result))
            << c.list << " #" << c.n;
}

} // namespace
