/*
 * Writes the shopping cart's three data files from the catalogue's shipping, taxes and cards
 * tables. Each value goes on its own CRLF-ended line, with numbers formatted by cartNumber.
 * writeCartDataFiles first copies class 1's shipping types to the other classes through a separate
 * connection, then builds and writes the files in turn. It stops at the first file that cannot be
 * built or written.
 */
#include "generator/CartDataFiles.h"

#include "session/AppState.h"
#include "session/CatalogFiles.h"
#include "session/Interaction.h"
#include "store/FileCopy.h"
#include "store/Tables.h"
#include "text/FileNames.h"

#include <QLocale>
#include <cmath>

namespace {

const QString shippingTable = QStringLiteral("shipping");
const QString shippingType = QStringLiteral("shipping type");
// The shipping table is read as consecutive blocks of ten rows, one block per class, in stored
// order.
constexpr int slotsPerClass = 10;

class DataFile
{
public:
    // A line break inside a value would shift every line after it for the cart script.
    void text(const QString& value) { m_bytes += onOneLine(value).toUtf8() + "\r\n"; }
    // cartNumber already supplies the leading and trailing blank.
    void number(double value) { m_bytes += cartNumber(value) + "\r\n"; }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Class 10 down to class 1, the last slot of each first: the order the cart script expects.
QByteArray shippingDat(Database& db)
{
    DataFile out;
    const QList<Record> rows = rowsInStoredOrder(db, shippingTable);
    // Stored order is walked backwards, and slots without a shipping type are left out. Each
    // remaining slot gives four lines: class, multi, type and cost.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        if (row->text(shippingType).isEmpty())
            continue;
        out.number(row->number(QStringLiteral("class")));
        out.number(row->number(QStringLiteral("multi")));
        out.text(row->text(shippingType));
        out.number(row->number(QStringLiteral("shipping cost")));
    }
    return out.bytes();
}

QByteArray taxesDat(Database& db)
{
    DataFile out;
    for (const Record& row : rowsInStoredOrder(db, QStringLiteral("taxes"))) {
        out.text(row.text(QStringLiteral("state")));
        out.number(row.number(QStringLiteral("tax rate")));
    }
    return out.bytes();
}

QByteArray cardsDat(Database& db)
{
    DataFile out;
    for (const Record& row : rowsInStoredOrder(db, QStringLiteral("cards")))
        out.text(row.text(QStringLiteral("card type")));
    return out.bytes();
}

} // namespace

QByteArray cartNumber(double value)
{
    // NaN and infinities are written as zero.
    if (!std::isfinite(value))
        value = 0;
    // Fifteen significant digits, as the value was typed; the shortest plain form of that.
    const double rounded = QByteArray::number(value, 'g', 15).toDouble();
    // This also catches negative zero, so it never prints as "-0".
    if (rounded == 0)
        return " 0 ";
    QByteArray digits = QByteArray::number(std::abs(rounded), 'f', QLocale::FloatingPointShortest);
    // For example, 0.0825 gives "0.0825", then ".0825", then " .0825 ".
    if (digits.startsWith("0."))
        digits.remove(0, 1);
    return (rounded < 0 ? QByteArray("-") : QByteArray(" ")) + digits + ' ';
}

bool propagateShippingTypes(const QString& catalogFile)
{
    try {
        std::unique_ptr<Database> db = Database::open(catalogFile);
        db->transaction([&] {
            const QList<Record> rows = rowsInStoredOrder(*db, shippingTable);
            // Only whole blocks count, up to ten classes. For example, 35 rows give 3 classes, so
            // rows 10 to 29 are updated and rows 30 to 34 are not touched.
            const qsizetype classes = std::min<qsizetype>(rows.size() / slotsPerClass, 10);
            for (qsizetype i = slotsPerClass; i < classes * slotsPerClass; ++i) {
                const QVariant type = rows[i % slotsPerClass].value(shippingType);
                // The null check is separate because a null value and an empty one can compare
                // equal as QVariants while still differing in storage.
                if (rows[i].value(shippingType) != type || rows[i].value(shippingType).isNull() != type.isNull())
                    saveRow(*db, shippingTable, rows[i].rowid, {{shippingType, type}});
            }
        });
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

bool writeCartDataFiles(AppState& state, Interaction& ui, const QString& htmlDir)
{
    // Runs before the open-catalogue check, against the catalogue file on disk.
    propagateShippingTypes(catalogFilePath(state));
    if (!state.catalogDb) {
        ui.info(QStringLiteral("The cart data files cannot be written: no catalog is open."));
        return false;
    }
    struct Output
    {
        const char* name;
        QByteArray (*build)(Database&);
    };
    for (const Output& file :
        {Output {"shipping.dat", shippingDat}, Output {"taxes.dat", taxesDat}, Output {"cards.dat", cardsDat}}) {
        const QString path = htmlDir + QLatin1String(file.name);
        QString error;
        try {
            if (writeFileReplacing(path, file.build(*state.catalogDb), &error))
                continue;
        } catch (const DatabaseError& failure) {
            // A database failure while building a file is reported as that file's write error.
            error = failure.text();
        }
        ui.info(cannotWriteMessage(path, error));
        return false;
    }
    return true;
}
