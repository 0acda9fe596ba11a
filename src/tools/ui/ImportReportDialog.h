#pragma once

#include "tools/ItemImport.h"

#include <QDialog>

// The report of an import's dry run: what would be added, replaced and refused, with "Import" (only when no row is
// refused) and "Cancel".
class ImportReportDialog : public QDialog
{
    Q_OBJECT
public:
    ImportReportDialog(const ImportReport& report, QWidget* parent = nullptr);
};
