#pragma once

#include "images/ImageSelection.h"
#include "session/ImageChooser.h"

#include <QDialog>
#include <functional>

struct AppState;
class Interaction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// The "SELECT IMAGE" dialog: a folder tree, the listed folder's files, a preview, and "USE THIS IMAGE", "NO IMAGE"
// and "CANCEL". The main window makes one and keeps it hidden between uses, so the folder and the preview stay as
// the user left them.
class SelectImageDialog : public QDialog, public ImageChooser
{
    Q_OBJECT
public:
    // ui gives the window's Interaction at each use, since it may be replaced.
    SelectImageDialog(AppState& state, Interaction& ui, QWidget* parent = nullptr);

    // Shows the dialog modally and answers the chosen name, the empty text after "NO IMAGE", or currentName
    // after "CANCEL" or the close box.
    QString selectImage(const QString& currentName) override;

    ImageSelection& logic() { return m_logic; }
    QListWidget* folderList() const { return m_folders; }
    QListWidget* fileList() const { return m_files; }
    QLineEdit* folderBox() const { return m_folderBox; }
    QLabel* previewBox() const { return m_preview; }

protected:
    // Enter in the folder box lists that folder; it must not also press "USE THIS IMAGE".
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void showState();
    void showPreview();
    void folderChosen(QListWidgetItem* item);

    AppState& m_state;
    Interaction& m_ui;
    ImageSelection m_logic;
    QLineEdit* m_folderBox = nullptr;
    QListWidget* m_folders = nullptr;
    QListWidget* m_files = nullptr;
    QLabel* m_preview = nullptr;
};
