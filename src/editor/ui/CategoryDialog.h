#pragma once

#include "editor/CategoryEditor.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// The "CATEGORY INFO" dialog: shows the category editor's state and forwards every action to it. Created once;
// the editor's show hook runs it modally.
class CategoryDialog : public QDialog
{
    Q_OBJECT
public:
    CategoryDialog(CategoryEditor& editor, QWidget* parent = nullptr);

    // Puts the editor's state into the widgets and the focus where a check sent it.
    void showState();
    // Runs the dialog modally on the editor's state.
    void run();

protected:
    void reject() override;

private:
    QLineEdit* lineField(CategoryField field, const char* tag);
    template <typename Action> void forward(Action&& action);
    QWidget* makeColourGroups(QWidgetList& readingOrder);

    CategoryEditor& m_editor;
    bool m_showing = false; // the widgets are being filled, not edited by the user
    std::array<QLineEdit*, categoryFieldCount> m_lines {};
    QComboBox* m_parent = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QListWidget* m_orderFields = nullptr;
    std::array<QLabel*, categoryValueCount> m_valueLabels {};
};
