#pragma once

#include "design/HomePageEditor.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The "HOME PAGE INFO" dialog: shows the home page editor's state and forwards every action to it. Created once;
// the editor's show hook runs it modally.
class HomePageDialog : public QDialog
{
    Q_OBJECT
public:
    HomePageDialog(HomePageEditor& editor, QWidget* parent = nullptr);

    void showState();
    void run();

    // Closing the window leaves as EXIT does.
    void reject() override;

private:
    QLineEdit* lineField(HomeField field, const char* tag);
    template <typename Action> void forward(Action&& action);
    QWidget* makeColourGroup(const char* group, const QString& title, QWidgetList& readingOrder);

    HomePageEditor& m_editor;
    bool m_showing = false;
    std::array<QLineEdit*, homeFieldCount> m_lines {};
    QPlainTextEdit* m_description = nullptr;
    QLabel* m_picture = nullptr;
    std::array<QLabel*, homeColorCount> m_colorLabels {};
};
