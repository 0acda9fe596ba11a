#pragma once

#include "session/Interaction.h"

#include <QDialog>
#include <array>
#include <memory>

struct AppState;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class Transmission;

// "Catalog Transmissions": the boxes of what to send, the "FILE(S):" row, LOGON and QUIT, the counter and the status
// line with its clock. It shows the state of a Transmission, which outlives it, and forwards the buttons to it.
// Created once and hidden between uses.
class TransmissionDialog : public QDialog
{
    Q_OBJECT
public:
    TransmissionDialog(Transmission& logic, const AppState& state, Interaction& ui, QWidget* parent = nullptr);

    // Shows the dialog modally: the "FILE(S):" text is emptied and its row hidden.
    void showModal();

    // The eight boxes of the frame, in the order of the frame.
    QCheckBox* groupBox(int index) const { return m_groups[index]; }
    QCheckBox* changedOnlyBox() const { return m_changedOnly; }
    QCheckBox* specifiedFilesBox() const { return m_specified; }
    QLabel* filesLabel() const { return m_filesLabel; }
    QLineEdit* filesEdit() const { return m_files; }
    QPushButton* browseButton() const { return m_browse; }
    QPushButton* logonButton() const { return m_logon; }
    QPushButton* quitButton() const { return m_quit; }
    QLabel* counter() const { return m_counter; }
    QLabel* statusLine() const { return m_status; }
    QProgressBar* progressBar() const { return m_progress; }

    static constexpr int groupBoxCount = 8;

protected:
    void reject() override; // the close box and Escape act as QUIT

private:
    void showFilesRow(bool on);
    void logon();
    void quit();
    void updateClock();

    Transmission& m_logic;
    const AppState& m_state;
    Interaction& m_ui;
    std::unique_ptr<Interaction> m_runUi; // m_ui, with the status texts and progress in this dialog
    std::array<QCheckBox*, groupBoxCount> m_groups {};
    QCheckBox* m_changedOnly;
    QCheckBox* m_specified;
    QLabel* m_filesLabel;
    QLineEdit* m_files;
    QPushButton* m_browse;
    QPushButton* m_logon;
    QPushButton* m_quit;
    QLabel* m_counter;
    QLabel* m_status;
    QLabel* m_clock;
    QProgressBar* m_progress;
    QTimer* m_clockTimer;
};
