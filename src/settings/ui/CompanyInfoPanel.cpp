/*
 * Builds the Company Information page: one line edit per companyTextBoxes entry, a catalog scheme
 * combo box, a logo preview with a browse button and an update button. Each typed edit goes
 * straight to CompanyInfoSettings by index, while scheme choice, browse and update call the
 * settings with the session's state and interaction. After an action, showState copies the
 * settings back into the widgets, rewriting a widget only when its content differs. load first
 * hands the settings the current scheme names, has them load, then shows them.
 */
#include "settings/ui/CompanyInfoPanel.h"

#include "settings/CompanyInfoSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Largest area the logo preview draws in; bigger images are scaled down to fit it, smaller ones
// are shown at their own size.
const QSize logoBox(200, 150);
}

CompanyInfoPanel::CompanyInfoPanel(CompanyInfoSettings& logic, SessionContext context,
    std::function<QStringList()> schemeNames, std::function<ImageChooser&()> images, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_context(std::move(context))
    , m_schemeNames(std::move(schemeNames))
    , m_images(std::move(images))
{
    setObjectName(QStringLiteral("companyInformationPanel"));
    auto* fields = new QGridLayout;
    int row = 0;
    // Each entry gets its own row, and index i ties the box to the same text slot in the settings;
    // when the loop ends, row is the first free row, which the scheme box takes.
    for (std::size_t i = 0; i < companyTextBoxes.size(); ++i, ++row) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(companyTextBoxes[i].field));
        auto* label = new QLabel(QLatin1String(companyTextBoxes[i].label), this);
        label->setBuddy(box);
        fields->addWidget(label, row, 0);
        fields->addWidget(box, row, 1);
        // textEdited fires only for user typing, not for setText, so showState's writes are not
        // sent back into the settings.
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString& text) { m_logic.setText(int(i), text); });
        m_boxes[i] = box;
    }
    m_schemes = new QComboBox(this);
    m_schemes->setObjectName(QStringLiteral("catalog scheme"));
    auto* schemeLabel = new QLabel(QStringLiteral("Catalog Scheme:"), this);
    schemeLabel->setBuddy(m_schemes);
    fields->addWidget(schemeLabel, row, 0);
    fields->addWidget(m_schemes, row, 1);
    fields->setRowStretch(row + 1, 1); // room to spare goes below the rows, not between them
    // Only the user's choice runs the scheme checks; the page's own selection on loading does not.
    connect(m_schemes, &QComboBox::activated, this,
        [this](int index) { m_logic.pickScheme(m_context.state, m_context.ui, m_schemes->itemText(index)); });

    auto* logoGroup = new QGroupBox(QStringLiteral("COMPANY LOGO"), this);
    m_logo = new QLabel(logoGroup);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setFixedSize(logoBox);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setFrameShape(QFrame::Panel);
    auto* browse = new QPushButton(QStringLiteral("BROWSE"), logoGroup);
    connect(browse, &QPushButton::clicked, this, [this] {
        if (m_images)
            m_logic.browseLogo(m_context.state, m_images());
        showState();
    });
    auto* logoLayout = new QVBoxLayout(logoGroup);
    logoLayout->addWidget(m_logo);
    logoLayout->addWidget(browse);

    auto* update = new QPushButton(QStringLiteral("UPDATE"), this);
    connect(update, &QPushButton::clicked, this, [this] {
        m_logic.update(m_context.state, m_context.ui);
        showState();
    });

    auto* side = new QVBoxLayout;
    side->addWidget(logoGroup);
    side->addStretch();
    side->addWidget(update);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(side);
}

void CompanyInfoPanel::load()
{
    // With no schemeNames callback the settings get an empty list.
    m_logic.setSchemeNames(m_schemeNames ? m_schemeNames() : QStringList());
    m_logic.load(m_context.state, m_context.ui);
    showState();
}

void CompanyInfoPanel::showState()
{
    // Only differing boxes are rewritten, because setText also moves the cursor and clears the
    // box's undo history.
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i]->text() != m_logic.text(int(i)))
            m_boxes[i]->setText(m_logic.text(int(i)));
    }
    QStringList shown;
    for (int i = 0; i < m_schemes->count(); ++i)
        shown << m_schemes->itemText(i);
    // The list is rebuilt only when its entries differ, e.g. shown {A, B} against settings {A, B,
    // C}; the rebuild loses the selection, which the next step sets again.
    if (shown != m_logic.schemeNames()) {
        m_schemes->clear();
        m_schemes->addItems(m_logic.schemeNames());
    }
    // If schemeIndex gives -1, the box shows no entry.
    m_schemes->setCurrentIndex(m_logic.schemeIndex());

    const QImage& logo = m_logic.logo();
    if (logo.isNull()) {
        // A null logo clears the label so an earlier picture does not stay shown.
        m_logo->clear();
        return;
    }
    QPixmap picture = QPixmap::fromImage(logo);
    // Example: a 400x100 image becomes 200x50, while a 100x80 image is shown unscaled and centred
    // in the 200x150 frame.
    if (picture.width() > logoBox.width() || picture.height() > logoBox.height())
        picture = picture.scaled(logoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_logo->setPixmap(picture);
}
