#include "tools/ui/ImportReportDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ImportReportDialog::ImportReportDialog(const ImportReport& report, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Import Items"));
    setObjectName(QStringLiteral("importReport"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(report.ok() ? QStringLiteral("Nothing has been changed yet. Import these rows?")
                                           : QStringLiteral("Some rows are refused; nothing can be imported until "
                                                            "the file is corrected."),
        this);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    auto* text = new QPlainTextEdit(report.text(), this);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setMinimumSize(360, 160);
    layout->addWidget(text, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* import = buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::AcceptRole);
    import->setEnabled(report.ok());
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 420);
}
