#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// One row as read from a table: its rowid and its fields by name. Field names match without regard to case,
// as the stored names are spelled in more than one way by the program.
class Record
{
public:
    qint64 rowid = 0;

    void set(const QString& field, const QVariant& value) { m_values.insert(field.toLower(), value); }
    QVariant value(const QString& field) const { return m_values.value(field.toLower()); }
    bool has(const QString& field) const { return m_values.contains(field.toLower()); }
    // A null value reads as the empty text.
    QString text(const QString& field) const;
    int integer(const QString& field) const { return value(field).toInt(); }
    double number(const QString& field) const { return value(field).toDouble(); }

private:
    QHash<QString, QVariant> m_values;
};

inline QString Record::text(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}
