#pragma once

#include "editor/ItemEditor.h"

#include <QDialog>
#include <array>

class QPlainTextEdit;

// The "USER DEFINED FIELDS" dialog: the item's five user-defined texts, kept as typed when it is left.
class UserFieldsDialog : public QDialog
{
    Q_OBJECT
public:
    UserFieldsDialog(ItemEditor& editor, QWidget* parent = nullptr);

    void showState();
    void run();

private:
    ItemEditor& m_editor;
    std::array<QPlainTextEdit*, userFieldCount> m_texts {};
    bool m_showing = false;
};
