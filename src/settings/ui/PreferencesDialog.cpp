/*
 * Builds the Preferences dialog: one check box with Update and Cancel buttons. run asks the
 * settings for the current value and returns at once when none comes back; otherwise it ticks the
 * box to match and shows the dialog modally. Update passes the tick to the settings and closes the
 * dialog only when they return true; Cancel rejects it.
 */
#include "settings/ui/PreferencesDialog.h"

#include "settings/PreferencesSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

PreferencesDialog::PreferencesDialog(PreferencesSettings& logic, SessionContext context, QWidget* parent)
    : QDialog(parent)
    , m_logic(logic)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("preferencesDialog"));
    setWindowTitle(QStringLiteral("Preferences"));
    m_refresh = new QCheckBox(QStringLiteral("AUTOMATICALLY REFRESH TREE"), this);
    auto* update = new QPushButton(QStringLiteral("UPDATE"), this);
    // As the default button, Update is pressed when the user hits Enter.
    update->setDefault(true);
    connect(update, &QPushButton::clicked, this, [this] {
        // When update returns false the dialog stays open, so the user can change the choice or
        // cancel.
        if (m_logic.update(m_context.state, m_context.ui, m_refresh->isChecked()))
            accept();
    });
    auto* cancel = new QPushButton(QStringLiteral("CANCEL"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(update);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_refresh);
    layout->addLayout(buttons);
}

void PreferencesDialog::run()
{
    const std::optional<bool> refresh = m_logic.open(m_context.state, m_context.ui);
    if (!refresh)
        return;
    m_refresh->setChecked(*refresh);
    exec();
}
