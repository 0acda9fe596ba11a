/*
 * Shows one radio button for each cart type caption and passes clicks and UPDATE to
 * CartTypeSettings. The buttons only display m_logic's selection, which load refreshes.
 */
#include "settings/ui/CartTypePanel.h"

#include "settings/CartTypeSettings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CartTypePanel::CartTypePanel(CartTypeSettings& logic, SessionContext context, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("cartTypePanel"));
    m_options = new QButtonGroup(this);
    auto* layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < CartTypeSettings::captions.size(); ++i) {
        auto* option = new QRadioButton(QLatin1String(CartTypeSettings::captions[i]), this);
        // Button ids start at 1. idClicked passes that id to select, and showState looks the
        // selection up by the same id.
        m_options->addButton(option, int(i) + 1);
        layout->addWidget(option);
    }
    connect(m_options, &QButtonGroup::idClicked, this, [this](int value) { m_logic.select(value); });
    auto* update = new QPushButton(QStringLiteral("UPDATE"), this);
    connect(update, &QPushButton::clicked, this, [this] { m_logic.update(m_context.state, m_context.ui); });
    layout->addWidget(update, 0, Qt::AlignLeft);
    layout->addStretch();
    showState();
}

void CartTypePanel::load()
{
    m_logic.load(m_context.state, m_context.ui);
    showState();
}

void CartTypePanel::showState()
{
    // A selection with no matching id, such as 0, leaves the buttons as they are.
    if (QAbstractButton* option = m_options->button(m_logic.selected()))
        option->setChecked(true);
}
