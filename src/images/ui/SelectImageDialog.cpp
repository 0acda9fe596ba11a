/*
 * Runs the SELECT IMAGE dialog as a view over ImageSelection, which holds the folder, the file
 * list, the selection, the preview and the answer. Each user action calls one method of that
 * logic, then showState or showPreview redraws the widgets from it. selectImage reactivates the
 * logic for each use, runs the dialog modally and returns the logic's answer.
 */
#include "images/ui/SelectImageDialog.h"

#include "session/AppState.h"
#include "session/Interaction.h"
#include "widgets/PictureBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QSize previewSize(256, 256);
}

SelectImageDialog::SelectImageDialog(AppState& state, Interaction& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_state(state)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("selectImageDialog"));
    setWindowTitle(QStringLiteral("SELECT IMAGE"));
    setModal(true);

    m_folderBox = new QLineEdit(this);
    m_folderBox->setObjectName(QStringLiteral("folder"));
    m_folderBox->setToolTip(QStringLiteral("Type a folder and press Enter to list it"));
    // The filter catches Enter in the folder box before the default button sees it.
    m_folderBox->installEventFilter(this);
    m_folders = new QListWidget(this);
    m_folders->setObjectName(QStringLiteral("folders"));
    connect(m_folders, &QListWidget::itemActivated, this, &SelectImageDialog::folderChosen);
    // A click can also emit itemActivated; folderChosen ignores the second signal because the
    // folder is already listed.
    connect(m_folders, &QListWidget::itemClicked, this, &SelectImageDialog::folderChosen);

    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("files"));
    // Only real user row changes reach this lambda, since showState blocks the signal while it
    // refills the list.
    connect(m_files, &QListWidget::currentRowChanged, this, [this](int row) {
        m_logic.clickFile(row);
        showPreview();
    });

    auto* heading = new QLabel(QStringLiteral("PREVIEW"), this);
    heading->setAlignment(Qt::AlignCenter);
    m_preview = makePictureBox(QStringLiteral("preview"), previewSize, this);
    // Decoding is bounded to the same 256 x 256 box the preview is drawn in.
    m_logic.previewBound = previewSize;

    auto* use = new QPushButton(QStringLiteral("USE THIS IMAGE"), this);
    use->setDefault(true);
    connect(use, &QPushButton::clicked, this, [this] {
        // The dialog stays open when useThisImage refuses the choice.
        if (m_logic.useThisImage(m_ui))
            accept();
    });
    auto* none = new QPushButton(QStringLiteral("NO IMAGE"), this);
    connect(none, &QPushButton::clicked, this, [this] {
        // noImage records the empty answer before the dialog closes.
        m_logic.noImage();
        accept();
    });
    auto* cancel = new QPushButton(QStringLiteral("CANCEL"), this);
    connect(cancel, &QPushButton::clicked, this, &SelectImageDialog::reject);

    auto* folderColumn = new QVBoxLayout;
    folderColumn->addWidget(new QLabel(QStringLiteral("Folder:"), this));
    folderColumn->addWidget(m_folderBox);
    folderColumn->addWidget(m_folders, 1);
    auto* fileColumn = new QVBoxLayout;
    fileColumn->addWidget(new QLabel(QStringLiteral("Files:"), this));
    fileColumn->addWidget(m_files, 1);
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(heading);
    previewColumn->addWidget(m_preview, 1);
    previewColumn->addWidget(use);
    previewColumn->addWidget(none);
    previewColumn->addWidget(cancel);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(folderColumn, 2);
    layout->addLayout(fileColumn, 2);
    layout->addLayout(previewColumn, 1);
    resize(760, 420);
}

QString SelectImageDialog::selectImage(const QString& currentName)
{
    // The dialog is reused hidden, so the current name and folders are passed again on each use,
    // before showState redraws everything.
    m_logic.activate(currentName, m_state.paths.localImagePath, m_state.programDir);
    showState();
    exec();
    return m_logic.answer();
}

bool SelectImageDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_folderBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true consumes the key, so Enter lists the folder and does not also press USE
        // THIS IMAGE.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_logic.openFolder(m_folderBox->text());
            showState();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SelectImageDialog::reject()
{
    m_logic.cancel();
    QDialog::reject();
}

void SelectImageDialog::folderChosen(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString path = item->data(Qt::UserRole).toString();
    // Choosing the folder that is already listed keeps the current file selection and preview.
    if (path == m_logic.folder())
        return;
    m_logic.openFolder(path);
    showState();
}

void SelectImageDialog::showState()
{
    m_folderBox->setText(m_logic.folder());
    {
        // Blocking signals stops clear and setCurrentRow from firing currentRowChanged, which
        // would call clickFile with -1 or a stale row.
        const QSignalBlocker blocker(m_folders);
        m_folders->clear();
        const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
        const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
        for (const ImageSelection::FolderEntry& entry : m_logic.folderEntries()) {
            // Indent is two spaces per level: depth 2 gives four spaces before the name.
            auto* item = new QListWidgetItem(QString(entry.depth * 2, u' ') + entry.name, m_folders);
            item->setData(Qt::UserRole, entry.path);
            item->setIcon(entry.listed ? open : closed);
            if (entry.listed)
                m_folders->setCurrentItem(item);
        }
    }
    {
        const QSignalBlocker blocker(m_files);
        m_files->clear();
        m_files->addItems(m_logic.files());
        m_files->setCurrentRow(m_logic.selectedFile());
        // A selectedFile of -1 leaves no current row and no scrolling.
        if (m_logic.selectedFile() >= 0)
            m_files->scrollToItem(m_files->currentItem());
    }
    // The blocked signal did not update the preview, so it is redrawn here once.
    showPreview();
}

void SelectImageDialog::showPreview()
{
    showPicture(m_preview, m_logic.preview(), previewSize);
}
