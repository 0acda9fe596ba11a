#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class TreeRefresh;

// The "Tree Refresh" dialog: its field options, operators and criterion forward to the TreeRefresh choices,
// which keep them between openings. Created once; REFRESH and CANCEL hide it through the choices' hook.
class TreeRefreshDialog : public QDialog
{
    Q_OBJECT
public:
    TreeRefreshDialog(TreeRefresh& choices, QWidget* parent = nullptr);

    void showState();
    // Runs the dialog modally on the kept choices.
    void run();

private:
    TreeRefresh& m_choices;
    QButtonGroup* m_fields = nullptr;
    QButtonGroup* m_operators = nullptr;
    QGroupBox* m_operatorBox = nullptr;
    QLabel* m_criterionLabel = nullptr;
    QLineEdit* m_criterion = nullptr;
};
