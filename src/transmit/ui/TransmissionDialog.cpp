/*
 * Builds the Catalog Transmissions dialog over a Transmission. Each box writes into the
 * Transmission's choices as soon as it changes, and LOGON and QUIT call its logon and quit. For a
 * run, a DialogInteraction wraps the window's Interaction so that status texts and file progress
 * land in the dialog's own status line and bar. Session events fill the counter and hide the
 * dialog when a transmission ends. A one-second timer keeps the clock current.
 */
#include "transmit/ui/TransmissionDialog.h"

#include "session/AppState.h"
#include "session/ForwardingInteraction.h"
#include "transmit/Transmission.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Pairs a frame box's caption with the TransmissionChoices flag it edits, as a pointer to member,
// so one loop can build, set and wire all eight boxes.
struct GroupBoxSpec
{
    const char* caption;
    bool TransmissionChoices::*choice;
};

// The order here is the frame's order: the constructor puts index i in column i / 4, row 1 + i %
// 4, so the first four fill the left column and "GET NEW ORDERS" ends the right one.
constexpr std::array<GroupBoxSpec, TransmissionDialog::groupBoxCount> groupBoxSpecs {{
    {"SEND HOME PAGE", &TransmissionChoices::sendHomePage},
    {"SEND CATEGORIES", &TransmissionChoices::sendCategories},
    {"SEND ITEMS", &TransmissionChoices::sendItems},
    {"SEND SUPPORT FILES", &TransmissionChoices::sendSupportFiles},
    {"SEND ITEM IMAGES", &TransmissionChoices::sendItemImages},
    {"SEND ITEM THUMBS NAILS", &TransmissionChoices::sendThumbs},
    {"SEND SOUND FILES", &TransmissionChoices::sendSounds},
    {"GET NEW ORDERS", &TransmissionChoices::getNewOrders},
}};

// A run's status texts go to the dialog's status line and its file progress to the dialog's bar; the rest to the
// window's user.
class DialogInteraction : public ForwardingInteraction
{
public:
    DialogInteraction(Interaction& ui, QLabel* status, QProgressBar* progress)
        : ForwardingInteraction(ui)
        , m_status(status)
        , m_progress(progress)
    { }

    void status(const QString& text) override { m_status->setText(text); }
    void progress(int done, int total) override
    {
        // qMax(total, 1) keeps the range at least 0..1, and qBound keeps done inside it; e.g.
        // progress(5, 3) shows 3 of 3, and progress(0, 0) shows 0 of 1.
        m_progress->setRange(0, qMax(total, 1));
        m_progress->setValue(qBound(0, done, qMax(total, 1)));
    }

private:
    QLabel* m_status;
    QProgressBar* m_progress;
};

// The counter, status line and clock are all such labels, each findable by its object name.
QLabel* sunkenField(const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

} // namespace

TransmissionDialog::TransmissionDialog(Transmission& logic, const AppState& state, Interaction& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_logic(logic)
    , m_state(state)
    , m_ui(ui)
    , m_changedOnly(new QCheckBox(QStringLiteral("SEND CHANGED FILES ONLY")))
    , m_specified(new QCheckBox(QStringLiteral("SEND SPECIFIED FILES")))
    , m_filesLabel(new QLabel(QStringLiteral("FILE(S):")))
    , m_files(new QLineEdit)
    , m_browse(new QPushButton(QStringLiteral("BROWSE")))
    , m_logon(new QPushButton(QStringLiteral("LOGON")))
    , m_quit(new QPushButton(QStringLiteral("QUIT")))
    , m_counter(sunkenField(QStringLiteral("counter")))
    , m_status(sunkenField(QStringLiteral("statusLine")))
    , m_clock(sunkenField(QStringLiteral("clock")))
    , m_progress(new QProgressBar)
    , m_clockTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("transmissionDialog"));
    setWindowTitle(QStringLiteral("Catalog Transmissions"));
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Catalog Transmission"));
    auto* grid = new QGridLayout(frame);
    // Wide enough for a six-digit count and its word, so the counter does not widen the frame as
    // the count grows.
    m_counter->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral(" 000000 UNCHANGED")));
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_counter, 0, 1, Qt::AlignRight);
    for (int i = 0; i < groupBoxCount; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(groupBoxSpecs[i].caption));
        // Each box starts from the Transmission's current choice, which it keeps between showings
        // of the dialog.
        box->setChecked(m_logic.choices.*groupBoxSpecs[i].choice);
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { m_logic.choices.*groupBoxSpecs[i].choice = on; });
        m_groups[i] = box;
        // Row 0 holds the counter, so the boxes start at row 1.
        grid->addWidget(box, 1 + i % 4, i / 4);
    }
    m_changedOnly->setChecked(m_logic.choices.changedOnly);
    connect(m_changedOnly, &QCheckBox::toggled, this, [this](bool on) { m_logic.choices.changedOnly = on; });
    grid->addWidget(m_changedOnly, 5, 0, 1, 2);

    m_specified->setChecked(m_logic.choices.sendSpecifiedFiles);
    // clicked fires only on a user's click, not on setChecked, so only the user shows or hides the
    // files row.
    connect(m_specified, &QCheckBox::clicked, this, [this](bool on) {
        m_logic.choices.sendSpecifiedFiles = on;
        showFilesRow(on);
    });
    m_files->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    // Every change of the text goes to choices.files, including the clear() in showModal.
    connect(m_files, &QLineEdit::textChanged, this, [this](const QString& text) { m_logic.choices.files = text; });
    connect(m_browse, &QPushButton::clicked, this, [this] {
        // After browse, the field is reloaded from choices.files, so whatever it then holds is
        // shown.
        m_logic.browse(m_state, m_ui);
        m_files->setText(m_logic.choices.files);
    });
    auto* filesRow = new QHBoxLayout;
    filesRow->addWidget(m_filesLabel);
    filesRow->addWidget(m_files, 1);
    filesRow->addWidget(m_browse);

    // As the default button, LOGON is pressed by Enter.
    m_logon->setDefault(true);
    connect(m_logon, &QPushButton::clicked, this, &TransmissionDialog::logon);
    connect(m_quit, &QPushButton::clicked, this, &TransmissionDialog::quit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_specified);
    buttons->addStretch();
    buttons->addWidget(m_logon);
    buttons->addWidget(m_quit);

    m_progress->setTextVisible(true);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_clock);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->addLayout(filesRow);
    layout->addWidget(m_progress);
    layout->addLayout(statusRow);
    // The dialog takes its layout's size and cannot be resized, so hiding the files row shrinks
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Made once and passed to every logon.
    m_runUi = std::make_unique<DialogInteraction>(m_ui, m_status, m_progress);
    connect(&m_state.events, &SessionEvents::transmissionCounter, m_counter, &QLabel::setText);
    connect(&m_state.events, &SessionEvents::transmissionEnded, this, &QDialog::hide);

    connect(m_clockTimer, &QTimer::timeout, this, &TransmissionDialog::updateClock);
    m_clockTimer->start(1000);
    // Fills the clock now instead of after the first tick.
    updateClock();
    showFilesRow(false);
}

void TransmissionDialog::showModal()
{
    // exec returns once the dialog is hidden, by QUIT, the close box or Escape, or the end of a
    // transmission.
    m_logic.activate();
    m_files->clear();
    showFilesRow(false);
    exec();
}

void TransmissionDialog::reject()
{
    // Routes the close box and Escape through quit, so the Transmission is told and not just
    // hidden.
    quit();
}

void TransmissionDialog::showFilesRow(bool on)
{
    m_filesLabel->setVisible(on);
    m_files->setVisible(on);
    m_browse->setVisible(on);
}

void TransmissionDialog::logon()
{
    // A LOGON while a run is going does nothing.
    if (m_logic.running())
        return;
    // The button stays disabled for as long as the logon call lasts.
    m_logon->setEnabled(false);
    m_logic.logon(m_state, *m_runUi);
    m_logon->setEnabled(true);
}

void TransmissionDialog::quit()
{
    m_logic.quit();
    hide();
}

void TransmissionDialog::updateClock()
{
    // A 12-hour time, e.g. "3:07 PM".
    m_clock->setText(QTime::currentTime().toString(QStringLiteral("h:mm AP")));
}
