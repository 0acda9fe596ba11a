#pragma once

#include <QDialog>

// A report in a fixed-width text under its heading, with the button that goes ahead (enabled only when allowed) and
// "Cancel": the dry run of "Import Items..." shows what would be added, replaced and refused here.
class ImportReportDialog : public QDialog
{
    Q_OBJECT
public:
    ImportReportDialog(const QString& title, const QString& heading, const QString& text, const QString& goAhead,
        bool allowed, QWidget* parent = nullptr);
};
