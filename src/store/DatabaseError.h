#pragma once

#include <QString>
#include <stdexcept>

// The engine's failure, carrying its own text for the messages that show it.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    { }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// A save that would give a unique index a second row with the same key.
class DuplicateKeyError : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};

// What the user is told when a command meets a catalogue whose pages cannot be read.
inline QString damagedCatalogMessage(const QString& engineText)
{
    return QStringLiteral("The catalog file is damaged: ") + engineText
        + QStringLiteral("\nUse \"Repair Catalog File\" on the Tools menu.");
}
