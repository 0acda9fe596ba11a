#pragma once

#include "store/CatalogRows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct AppState;
class Database;
class Interaction;
class QPagedPaintDevice;

// One category of the "Item Listing by Category" report with its items in item-number order.
struct ItemListingGroup
{
    QString category;
    QStringList path; // from the top-level category down to this one
    QList<Item> items;
};

// The report's content: every item of the catalogue, grouped by category in the order of the catalogue tree.
struct ItemListing
{
    QString companyName;
    QString catalogFile;
    QList<ItemListingGroup> groups;

    qsizetype itemCount() const;
};

// Categories come in tree order (top level, then each one's sub-categories, by name); categories outside the tree
// (a missing parent, a loop) follow by name, and items whose category does not exist come last, by the name they
// carry. Categories without items are left out.
ItemListing loadItemListing(Database& catalogDb, const QString& catalogFileName);

// The report as rich text, and laid out on pages of a printer or a PDF file (numbered at the foot).
QString itemListingHtml(const ItemListing& listing, const QDate& printed);
void printItemListing(const ItemListing& listing, QPagedPaintDevice& device);
// Writes the report as a PDF file; false with a reason when the file cannot be written.
bool writeItemListingPdf(const ItemListing& listing, const QString& path, QString* error = nullptr);

// Opening the "Reports" menu without a catalogue tells the user to select one; the menu opens all the same.
void reportsMenuOpened(const AppState& state, Interaction& ui);

// "Item Listing by Category": the catalogue command guard, then the report's content.
std::optional<ItemListing> itemListingByCategory(AppState& state, Interaction& ui);
