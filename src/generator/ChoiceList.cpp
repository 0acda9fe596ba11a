#include "generator/ChoiceList.h"

#include "store/OrderFields.h"

#include <algorithm>

namespace {

// An attribute value as the page writes it: bare, as it always was, unless it holds a character that would end a
// bare value early (a blank above all: name=GLAZE COLOUR posts a field "GLAZE"); then in double quotes.
QString attributeValue(const QString& value)
{
    static const QString endsBareValue = QStringLiteral("\"'=<>`");
    const bool bare
        = std::none_of(value.begin(), value.end(), [](QChar c) { return c.isSpace() || endsBareValue.contains(c); });
    if (bare)
        return value;
    QString quoted = value;
    quoted.replace(u'&', QStringLiteral("&amp;")).replace(u'"', QStringLiteral("&quot;"));
    return u'"' + quoted + u'"';
}

QString choiceListFor(const QString& name, const QList<OrderOption>& orderOptions)
{
    QString result = name;
    if (result.size() < 10)
        result += QString(10 - result.size(), u' ');
    result += QStringLiteral(": <select name=") + attributeValue(name) + u'>';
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
