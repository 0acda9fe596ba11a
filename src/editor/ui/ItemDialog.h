#pragma once

#include "editor/ItemEditor.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class UserFieldsDialog;

// The "ITEM INFO" dialog: shows the item editor's state and forwards every action to it. Created once; the
// editor's show hook runs it modally.
class ItemDialog : public QDialog
{
    Q_OBJECT
public:
    ItemDialog(ItemEditor& editor, QWidget* parent = nullptr);

    // The ship-class list's entries (" 1" to " 10"), filled at start-up.
    void setShipClassEntries(const QStringList& entries);
    void showState();
    void run();
    UserFieldsDialog* userFieldsDialog() const { return m_userFields; }

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* lineField(ItemField field, const char* tag, bool checked = false);
    template <typename Action> void forward(Action&& action);
    QWidget* fieldWidget(ItemField field) const;

    ItemEditor& m_editor;
    bool m_showing = false;
    std::array<QLineEdit*, itemFieldCount> m_lines {};
    QPlainTextEdit* m_description = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_shipClass = nullptr;
    QLabel* m_picture = nullptr;
    UserFieldsDialog* m_userFields = nullptr;
};
