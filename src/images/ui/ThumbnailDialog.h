#pragma once

#include "images/ThumbnailRun.h"

#include <QDialog>
#include <functional>

struct AppState;
class Interaction;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The note the dialog shows, five lines as the program has always worded them.
extern const QString thumbnailNoteText;

// "Thumb Nail Creation": shows each thumbnail as it is made and the name of the last image, with a note on GIF
// pictures and a STOP button. Showing it starts the run; it hides itself when the run ends. Made once by the main
// window and kept hidden between runs.
class ThumbnailDialog : public QDialog
{
    Q_OBJECT
public:
    ThumbnailDialog(AppState& state, Interaction& ui, QWidget* parent = nullptr);

    // Shows the dialog modally, runs, hides it; returns when the run has ended.
    ThumbnailRunSummary runModal();

    ThumbnailRun& run() { return m_run; }
    QLabel* previewBox() const { return m_preview; }
    QLabel* imageNameBox() const { return m_imageName; }
    QPlainTextEdit* noteBox() const { return m_note; }
    QPushButton* stopButton() const { return m_stop; }

protected:
    // The close box and Escape stop the run; the dialog hides itself when the run has ended.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showThumbnail(const QImage& thumbnail, const QString& imageName);

    AppState& m_state;
    Interaction& m_ui;
    ThumbnailRun m_run;
    QLabel* m_preview = nullptr;
    QLabel* m_imageName = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QPushButton* m_stop = nullptr;
};
