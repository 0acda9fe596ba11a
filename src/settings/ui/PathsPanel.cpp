/*
 * Builds the Paths page from the pathBoxes table. Each entry becomes a line edit in either the WWW
 * group or the local catalog group, and entries that PathsSettings marks as a local folder or file
 * also get a Browse button beside the box. Typing writes straight into the state through the
 * static PathsSettings::setBox. Browse and Update run the settings' actions, then showState reads
 * each box's text back from the state.
 */
#include "settings/ui/PathsPanel.h"

#include "settings/PathsSettings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PathsPanel::PathsPanel(PathsSettings& logic, SessionContext context, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("pathsPanel"));
    auto* www = new QGroupBox(QStringLiteral("WWW"), this);
    auto* local = new QGroupBox(QStringLiteral("LOCAL CATALOG CREATION"), this);
    auto* wwwForm = new QFormLayout(www);
    auto* localForm = new QFormLayout(local);
    for (std::size_t i = 0; i < pathBoxes.size(); ++i) {
        // The entry's local flag picks both the parent group here and the form layout its row goes
        // into.
        QGroupBox* group = pathBoxes[i].local ? local : www;
        auto* box = new QLineEdit(group);
        box->setObjectName(QLatin1String(pathBoxes[i].tag));
        box->setMinimumWidth(380);
        connect(box, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { PathsSettings::setBox(m_context.state, int(i), text); });
        // The form row holds either the bare box or, for browsable entries, a row widget holding
        // the box and its button.
        QWidget* field = box;
        const bool folder = PathsSettings::isLocalFolderBox(int(i));
        if (folder || PathsSettings::isLocalFileBox(int(i))) {
            // A folder or a file on this computer is chosen rather than typed.
            field = new QWidget(group);
            auto* row = new QHBoxLayout(field);
            // Zero margins keep the box in a browsable row aligned with the plain boxes in the
            // same form.
            row->setContentsMargins(0, 0, 0, 0);
            auto* browse = new QPushButton(QStringLiteral("Browse..."), field);
            // The button's name is the box's tag followed by " Browse".
            browse->setObjectName(QLatin1String(pathBoxes[i].tag) + QStringLiteral(" Browse"));
            browse->setToolTip(folder ? QStringLiteral("Choose the folder") : QStringLiteral("Choose the key file"));
            row->addWidget(box, 1);
            row->addWidget(browse);
            connect(browse, &QPushButton::clicked, this, [this, i] {
                m_logic.browse(m_context.state, m_context.ui, int(i));
                showState();
            });
        }
        (pathBoxes[i].local ? localForm : wwwForm)->addRow(QLatin1String(pathBoxes[i].label), field);
        // m_boxes is indexed like pathBoxes, so showState can match each box to its entry.
        m_boxes[i] = box;
    }
    auto* update = new QPushButton(QStringLiteral("UPDATE"), this);
    connect(update, &QPushButton::clicked, this, [this] {
        m_logic.update(m_context.state, m_context.ui);
        showState();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(www);
    layout->addWidget(local);
    layout->addWidget(update, 0, Qt::AlignHCenter);
}

void PathsPanel::load()
{
    m_logic.load(m_context.state, m_context.ui);
    showState();
}

void PathsPanel::showState()
{
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const QString text = PathsSettings::box(m_context.state, int(i));
        // Only differing boxes are rewritten, so the box being typed in keeps its cursor.
        if (m_boxes[i]->text() != text)
            m_boxes[i]->setText(text);
    }
}
