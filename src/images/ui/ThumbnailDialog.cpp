/*
 * Runs the Thumb Nail Creation dialog, which shows each thumbnail and its image name while its
 * ThumbnailRun works. runModal shows the window, runs the run and hides the window again, while
 * the run's event pumping lets STOP, the close box and Escape through. Each of these stops a
 * running run and leaves closing to runModal.
 */
#include "images/ui/ThumbnailDialog.h"

#include "generator/ReloadedScheme.h"
#include "session/Interaction.h"
#include "widgets/PictureBox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

// A fixed note with hard line breaks: the box below is sized to these lines and does not wrap
// them.
const QString thumbnailNoteText
    = QStringLiteral("NOTE:  Thumb Nails cannot be created on GIF images. \n"
                     "You must create the thumb nails manually and copy them \n"
                     "into the html_loc\\images\\thumbs directory. This directory \n"
                     "is  located in the directory that was created for this \n"
                     "catalog.  The thumb nail must be named the same as the image file.\n");

namespace {
const QSize thumbnailPreviewSize(160, 160);
}

ThumbnailDialog::ThumbnailDialog(AppState& state, Interaction& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_state(state)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("thumbnailDialog"));
    setWindowTitle(QStringLiteral("Thumb Nail Creation"));
    setModal(true);

    m_preview = makePictureBox(QStringLiteral("thumbnail"), thumbnailPreviewSize, this);

    auto* heading = new QLabel(QStringLiteral("IMAGE NAME"), this);
    heading->setAlignment(Qt::AlignCenter);
    m_imageName = new QLabel(this);
    m_imageName->setObjectName(QStringLiteral("imageName"));
    m_imageName->setAlignment(Qt::AlignCenter);
    m_imageName->setFrameShape(QFrame::Box);
    m_imageName->setAutoFillBackground(true);
    QPalette white = m_imageName->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    m_imageName->setPalette(white);
    m_imageName->setMinimumWidth(200);
    m_imageName->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_note = new QPlainTextEdit(thumbnailNoteText, this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setReadOnly(true);
    m_note->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette note = m_note->palette();
    note.setColor(QPalette::Base, QColor(0xD3, 0xD3, 0xD3));
    note.setColor(QPalette::Text, QColor(0x8B, 0x00, 0x00));
    m_note->setPalette(note);
    // Room for the whole note, so that nothing of it is cut off.
    const QFontMetrics metrics = m_note->fontMetrics();
    int widest = 0;
    // SkipEmptyParts drops the text after the last newline, so the note's five lines give five
    // rows.
    const QStringList lines = thumbnailNoteText.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Example: with a document margin of 4 and a frame width of 1 the margins are 2 * (4 + 1) + 4
    // = 14. With 16-pixel line spacing the height is 5 * 16 + 14 = 94.
    const int margins = 2 * (int(m_note->document()->documentMargin()) + m_note->frameWidth()) + 4;
    m_note->setMinimumSize(widest + margins, int(lines.size()) * metrics.lineSpacing() + margins);
    // Pinning the maximum height to the minimum keeps the note from growing, so spare height goes
    // to the preview, which has stretch 1.
    m_note->setMaximumHeight(m_note->minimumHeight());
    m_note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_stop = new QPushButton(QStringLiteral("STOP"), this);
    // stop only clears the run's flag, so the thumbnail in hand is finished before the run
    // returns.
    connect(m_stop, &QPushButton::clicked, this, [this] { m_run.stop(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 1, Qt::AlignHCenter);
    layout->addWidget(heading);
    layout->addWidget(m_imageName);
    layout->addWidget(m_note);
    layout->addWidget(m_stop, 0, Qt::AlignHCenter);

    // The run calls this for each item on the calling thread, in item order.
    m_run.show = [this](const QImage& thumbnail, const QString& imageName) { showThumbnail(thumbnail, imageName); };
}

ThumbnailRunSummary ThumbnailDialog::runModal()
{
    show();
    raise();
    // Painting and pumping events before the run starts shows the window before the first slow
    // item.
    repaint();
    Interaction& ui = m_ui;
    ui.pumpEvents();
    // The scheme is reloaded for its thumbnail size; this call returns only when the run ends,
    // then runModal hides the dialog.
    const ThumbnailRunSummary summary = m_run.run(m_state, ui, reloadedScheme(m_state, ui));
    hide();
    return summary;
}

void ThumbnailDialog::closeEvent(QCloseEvent* event)
{
    // While running, the close box only stops the run; ignoring the event leaves the hiding to
    // runModal.
    if (m_run.running()) {
        m_run.stop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ThumbnailDialog::reject()
{
    // Escape behaves like STOP while a run is going, and rejects the dialog otherwise.
    if (m_run.running()) {
        m_run.stop();
        return;
    }
    QDialog::reject();
}

void ThumbnailDialog::showThumbnail(const QImage& thumbnail, const QString& imageName)
{
    showPicture(m_preview, thumbnail);
    m_imageName->setText(imageName);
}
