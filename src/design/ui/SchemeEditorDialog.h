#pragma once

#include "design/SchemeEditor.h"

#include <QDialog>
#include <array>
#include <functional>

struct AppState;
class ColorChooser;
class Interaction;
class QLabel;
class QLineEdit;
class QPushButton;
class SelectSchemeWindow;

// The "SCHEMES INFO" dialog of "Modify Schemes". Created once and hidden between uses.
class SchemeEditorDialog : public QDialog
{
    Q_OBJECT
public:
    SchemeEditorDialog(AppState& state, Interaction& ui, ColorChooser& colors, QWidget* parent = nullptr);

    // "Modify Schemes": the first row, shown modally.
    void openEditor();

    SchemeEditor& logic() { return m_logic; }
    SelectSchemeWindow* selectSchemeWindow() const { return m_select; }
    QLineEdit* field(SchemeValue v) const { return m_fields[v]; }
    QPushButton* colorButton(SchemeValue v) const { return m_colorButtons[v]; }

private:
    QWidget* makeFields();
    QWidget* makeColorButtons();
    QWidget* makeNavigationBar();
    // Runs a logic step with the user, then shows the logic's state.
    void act(const std::function<void(Interaction&)>& step);
    void showState();

    SchemeEditor m_logic;
    Interaction& m_ui;
    ColorChooser& m_colors;
    SelectSchemeWindow* m_select = nullptr;
    std::array<QLineEdit*, schemeValueCount> m_fields {};
    std::array<QPushButton*, schemeValueCount> m_colorButtons {};
    QLabel* m_position = nullptr;
};
