#pragma once

#include "generator/GenerationRun.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

// "Create Catalog": the run's target and which pages to write. Created once and hidden between runs, so the
// check boxes keep the user's last choice; the target goes back to local access every time it is shown.
class CreateCatalogDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CreateCatalogDialog(QWidget* parent = nullptr);

    // Shows the dialog modally. True after GO, false after CANCEL or the close box.
    bool choose();
    GenerationChoices choices() const;

    QRadioButton* wwwButton() const { return m_www; }
    QRadioButton* localButton() const { return m_local; }
    QCheckBox* itemsBox() const { return m_items; }
    QCheckBox* categoriesBox() const { return m_categories; }
    QCheckBox* thumbsBox() const { return m_thumbs; }

private:
    QRadioButton* m_www;
    QRadioButton* m_local;
    QCheckBox* m_items;
    QCheckBox* m_categories;
    QCheckBox* m_thumbs;
};
