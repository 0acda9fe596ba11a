#pragma once

#include <QString>
#include <QVariant>

// The item filter of a filtered tree rebuild, filled by the "Tree Refresh" dialog.
struct TreeFilter
{
    static inline const QString equalsOperator = QStringLiteral("EQUALS");
    static inline const QString notEqualOperator = QStringLiteral("NOT EQUAL");
    static inline const QString greaterOperator = QStringLiteral(">");
    static inline const QString lessOperator = QStringLiteral("<");
    static inline const QString containsOperator = QStringLiteral("CONTAINS");

    QString fieldName; // a field of `Items`; empty: no value test
    QString op; // one of the operators above
    QString criterion;
    bool noImage = false; // hide the items whose image file opens
};

// The `Items` field whose value the filter tests, spelled as the table spells it; empty when there is no value
// test. The dialog's "Image Name" option names "image name", which means the item's `image`. A name that is no
// field of the table gives itself back: its value then reads as null.
QString filterFieldOf(const TreeFilter& filter, const QStringList& itemsColumns);

// Whether an item whose tested field holds value passes the value test. A null value reads as the empty text.
// ">" and "<" compare whole numbers (banker's rounding to 32 bits); an item whose value, or a criterion that,
// is no number in range does not pass them. An unknown operator tests nothing.
bool valuePasses(const TreeFilter& filter, const QVariant& value);

// Whether the file of an item's image can be opened, which hides the item under the no-image test.
bool imageFileOpens(const QString& localImageFolder, const QString& image);
