#include "generator/ChoiceList.h"

#include "store/OrderFields.h"

namespace {

QString choiceListFor(const QString& name, const QList<OrderOption>& orderOptions)
{
    QString result = name;
    if (result.size() < 10)
        result += QString(10 - result.size(), u' ');
    result += QStringLiteral(": <select name=") + name + u'>';
    for (const OrderOption& o : orderOptions) {
        if (o.fieldName == name)
            result += QStringLiteral("<option>") + o.option;
    }
    result += QStringLiteral("</select>");
    return result;
}

} // namespace

QString buildChoiceList(const QString& orderFieldList, int n, const QList<OrderOption>& orderOptions)
{
    const QStringList names = orderFieldNames(orderFieldList);
    if (n < 1 || n > names.size())
        return {};
    return choiceListFor(names[n - 1], orderOptions);
}
