#include "generator/ChoiceList.h"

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
    int count = 0;
    qsizetype start = 0;
    for (qsizetype comma = orderFieldList.indexOf(u','); comma >= 0; comma = orderFieldList.indexOf(u',', start)) {
        if (++count == n)
            return choiceListFor(orderFieldList.mid(start, comma - start), orderOptions);
        start = comma + 1;
    }
    return {};
}
