#pragma once

#include "tools/ItemListing.h"

#include <QPrintPreviewDialog>

class QAction;

// "Item Listing by Category" in Qt's print preview window: page through it, print it, or save it as a PDF file.
class ItemListingPreview : public QPrintPreviewDialog
{
    Q_OBJECT
public:
    explicit ItemListingPreview(ItemListing listing, QWidget* parent = nullptr);

    // The toolbar's "Export PDF" without its file dialog; false with a reason when the file cannot be written.
    bool exportPdf(const QString& path, QString* error = nullptr) const;
    QAction* exportPdfAction() const { return m_exportPdf; }

private:
    void askAndExportPdf();

    ItemListing m_listing;
    QAction* m_exportPdf = nullptr;
};
