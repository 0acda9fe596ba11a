/*
 * Builds a dialog with a heading, a read-only fixed-width report and a go-ahead/Cancel pair wired
 * to accept and reject, so the caller learns the choice from the dialog's result.
 */
#include "tools/ui/ImportReportDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ImportReportDialog::ImportReportDialog(const QString& title, const QString& heading, const QString& text,
    const QString& goAhead, bool allowed, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setObjectName(QStringLiteral("importReport"));
    auto* layout = new QVBoxLayout(this);
    auto* headingLabel = new QLabel(heading, this);
    headingLabel->setWordWrap(true);
    layout->addWidget(headingLabel);
    auto* textBox = new QPlainTextEdit(text, this);
    textBox->setReadOnly(true);
    // NoWrap keeps each report line whole so columns of the fixed-width text stay aligned; long
    // lines scroll sideways instead.
    textBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    textBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    textBox->setMinimumSize(360, 160);
    layout->addWidget(textBox, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ahead = buttons->addButton(goAhead, QDialogButtonBox::AcceptRole);
    // When not allowed, the go-ahead button stays disabled and the dialog can only be rejected.
    ahead->setEnabled(allowed);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 420);
}
