/*
 * Builds the modal "Create Catalog" dialog: two radio buttons for the target and three check boxes
 * for the kinds of page, with GO and CANCEL. choose() shows it and reports whether GO was pressed.
 * choices() then reads the current widget states into a GenerationChoices, so it should be called
 * after choose() returns true.
 */
#include "generator/ui/CreateCatalogDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CreateCatalogDialog::CreateCatalogDialog(QWidget* parent)
    : QDialog(parent)
    , m_www(new QRadioButton(QStringLiteral("Create Pages for the WWW")))
    , m_local(new QRadioButton(QStringLiteral("Create Pages for Local Access")))
    , m_items(new QCheckBox(QStringLiteral("Create Items")))
    , m_categories(new QCheckBox(QStringLiteral("Create Categories")))
    , m_thumbs(new QCheckBox(QStringLiteral("Create Thumbs")))
{
    setWindowTitle(QStringLiteral("Create Catalog"));
    setModal(true);
    auto* heading = new QLabel(QStringLiteral("Create Site"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    heading->setFont(font);

    // Both radio buttons share this group box as parent, so Qt's auto-exclusive radio buttons let
    // only one of them be checked.
    auto* target = new QGroupBox;
    auto* targetLayout = new QVBoxLayout(target);
    targetLayout->addWidget(m_www);
    targetLayout->addWidget(m_local);
    auto* pages = new QGroupBox;
    auto* pagesLayout = new QVBoxLayout(pages);
    pagesLayout->addWidget(m_items);
    pagesLayout->addWidget(m_categories);
    pagesLayout->addWidget(m_thumbs);
    // These defaults are set only once, at construction: items and categories are on and thumbs
    // are off. Later showings keep whatever the user left.
    m_items->setChecked(true);
    m_categories->setChecked(true);

    auto* go = new QPushButton(QStringLiteral("GO"));
    auto* cancel = new QPushButton(QStringLiteral("CANCEL"));
    go->setDefault(true);
    // GO accepts and CANCEL rejects, which is what exec() in choose() compares against
    // QDialog::Accepted.
    connect(go, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(target);
    layout->addWidget(pages);
    layout->addLayout(buttons);
}

bool CreateCatalogDialog::choose()
{
    // The target is reset to local access before every showing, while the check boxes keep their
    // state.
    m_local->setChecked(true);
    return exec() == QDialog::Accepted;
}

GenerationChoices CreateCatalogDialog::choices() const
{
    GenerationChoices c;
    // Www only when its button is checked; any other state gives Local.
    c.target = m_www->isChecked() ? GenerationTarget::Www : GenerationTarget::Local;
    c.createItems = m_items->isChecked();
    c.createCategories = m_categories->isChecked();
    c.createThumbs = m_thumbs->isChecked();
    return c;
}
