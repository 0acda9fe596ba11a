/*
 * Evaluates a tree filter against one item: it maps the dialog's field name onto a real `Items`
 * column, tests a field value against the criterion with the chosen operator, and checks whether
 * an item's image file opens. The rebuild calls filterFieldOf once to decide which column its
 * items query reads, then valuePasses and imageFileOpens for each item it reads.
 */
#include "editor/TreeFilter.h"

#include "editor/NumberText.h"
#include "text/DecimalNumber.h"

#include <QFile>
#include <QStringList>

namespace {

std::optional<qint32> wholeNumber(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return roundToInt32(value.toDouble());
    default:
        break;
    }
    const std::optional<double> number = decimalNumber(value.toString());
    return number ? roundToInt32(*number) : std::nullopt;
}

} // namespace

QString filterFieldOf(const TreeFilter& filter, const QStringList& itemsColumns)
{
    if (filter.fieldName.isEmpty())
        return {};
    // The dialog's "Image Name" option matches the `image` column; any other name is matched as it
    // stands, ignoring letter case, so "UDF1" finds a column spelled "udf1" and returns that
    // spelling.
    const QString wanted = filter.fieldName.compare(QLatin1String("image name"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("image")
        : filter.fieldName;
    for (const QString& column : itemsColumns) {
        if (column.compare(wanted, Qt::CaseInsensitive) == 0)
            return column;
    }
    // A name that matches no column comes back unchanged; the rebuild then finds it missing from
    // the column list and tests a null value.
    return filter.fieldName;
}

bool valuePasses(const TreeFilter& filter, const QVariant& value)
{
    // Null reads as empty text, so EQUALS with an empty criterion passes null values. CONTAINS
    // with an empty criterion passes every value; the text tests are case-sensitive.
    const QString text = value.isNull() ? QString() : value.toString();
    if (filter.op == TreeFilter::equalsOperator)
        return text == filter.criterion;
    if (filter.op == TreeFilter::notEqualOperator)
        return text != filter.criterion;
    if (filter.op == TreeFilter::containsOperator)
        return text.contains(filter.criterion);
    if (filter.op == TreeFilter::greaterOperator || filter.op == TreeFilter::lessOperator) {
        const std::optional<qint32> left = wholeNumber(value);
        const std::optional<qint32> right = wholeNumber(filter.criterion);
        // If either side is no number, both ">" and "<" fail, so such an item is hidden whichever
        // of the two was chosen.
        if (!left || !right)
            return false;
        return filter.op == TreeFilter::greaterOperator ? *left > *right : *left < *right;
    }
    return true;
}

bool imageFileOpens(const QString& localImageFolder, const QString& image)
{
    if (image.isEmpty())
        return false;
    // The folder and the name are joined with no separator added, so the folder text has to end
    // with its own separator.
    QFile file(localImageFolder + image);
    return file.open(QIODevice::ReadOnly);
}
