/*
 * Wraps Qt's print preview around one stored item listing: pages are drawn by printing the listing
 * on whatever printer the preview hands over, and an added toolbar action writes it as a PDF.
 */
#include "tools/ui/ItemListingPreview.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>

ItemListingPreview::ItemListingPreview(ItemListing listing, QWidget* parent)
    : QPrintPreviewDialog(parent)
    , m_listing(std::move(listing))
{
    setObjectName(QStringLiteral("itemListing"));
    setWindowTitle(QStringLiteral("Item Listing by Category"));
    // paintRequested fires each time the preview needs its pages, so the listing is kept in
    // m_listing for the dialog's whole life.
    connect(this, &QPrintPreviewDialog::paintRequested, this,
        [this](QPrinter* printer) { printItemListing(m_listing, *printer); });

    m_exportPdf = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Export PDF"), this);
    m_exportPdf->setObjectName(QStringLiteral("exportPdf"));
    m_exportPdf->setToolTip(QStringLiteral("Save the listing as a PDF file"));
    connect(m_exportPdf, &QAction::triggered, this, &ItemListingPreview::askAndExportPdf);
    // The action is added only when the preview's own toolbar is found; otherwise it exists but is
    // shown nowhere.
    if (auto* toolBar = findChild<QToolBar*>()) {
        toolBar->addSeparator();
        toolBar->addAction(m_exportPdf);
    }
}

bool ItemListingPreview::exportPdf(const QString& path, QString* error) const
{
    return writeItemListingPdf(m_listing, path, error);
}

void ItemListingPreview::askAndExportPdf()
{
    const QString suggested = QDir::home().filePath(QStringLiteral("itemlist.pdf"));
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export PDF"), suggested, QStringLiteral("PDF files (*.pdf)"));
    // An empty path means the file dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    if (!exportPdf(path, &error))
        QMessageBox::information(
            this, QStringLiteral("VENDRA"), QStringLiteral("The PDF file could not be written!\n") + error);
}
