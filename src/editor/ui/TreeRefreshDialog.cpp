/*
 * Builds the Tree Refresh dialog, whose controls write every change straight into the shared
 * TreeRefresh choices, while showState copies those choices back into the controls. run calls
 * showState before exec, so a reopened dialog shows what was kept. Choosing a field goes through
 * setFieldOption and then showState, because the field decides whether the operator row and the
 * criterion are shown and may reset them. REFRESH and CANCEL only call into the choices; the
 * dialog itself does not close here.
 */
#include "editor/ui/TreeRefreshDialog.h"

#include "editor/TreeRefresh.h"
#include "widgets/EditorWidgets.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TreeRefreshDialog::TreeRefreshDialog(TreeRefresh& choices, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , m_choices(choices)
{
    setObjectName(QStringLiteral("treeRefreshDialog"));
    setWindowTitle(QStringLiteral("Tree Refresh"));
    setModal(true);
    QWidgetList readingOrder;

    auto* fieldBox = new QGroupBox(QStringLiteral("FIELD"), this);
    auto* fieldGrid = new QGridLayout(fieldBox);
    m_fields = new QButtonGroup(this);
    // Fields fill column by column, nine to a column. For example, field index 10 lands in row 1
    // of column 1.
    constexpr int perColumn = 9;
    for (int i = 0; i < int(treeRefreshFields.size()); ++i) {
        auto* option = new QRadioButton(QLatin1String(treeRefreshFields[std::size_t(i)].option), fieldBox);
        option->setObjectName(QLatin1String(treeRefreshFields[std::size_t(i)].option));
        m_fields->addButton(option, i);
        fieldGrid->addWidget(option, i % perColumn, i / perColumn);
    }
    // The tab order follows the same columns, top to bottom and then left to right, rather than
    // the order in which the grid was filled.
    for (int column = 0; column * perColumn < int(treeRefreshFields.size()); ++column) {
        for (int r = 0; r < perColumn && column * perColumn + r < int(treeRefreshFields.size()); ++r)
            readingOrder << m_fields->button(column * perColumn + r);
    }
    connect(m_fields, &QButtonGroup::idClicked, this, [this](int id) {
        m_choices.setFieldOption(id);
        showState();
    });

    m_operatorBox = new QGroupBox(QStringLiteral("OPERATOR"), this);
    auto* operatorRow = new QHBoxLayout(m_operatorBox);
    m_operators = new QButtonGroup(this);
    for (int i = 0; i < int(treeRefreshOperators.size()); ++i) {
        auto* option = new QRadioButton(treeRefreshOperators[std::size_t(i)], m_operatorBox);
        option->setObjectName(QStringLiteral("operator ") + treeRefreshOperators[std::size_t(i)]);
        m_operators->addButton(option, i);
        operatorRow->addWidget(option);
        readingOrder << option;
    }
    connect(m_operators, &QButtonGroup::idClicked, this, [this](int id) { m_choices.setOperator(id); });

    m_criterionLabel = new QLabel(QStringLiteral("CRITERIA"), this);
    m_criterion = new QLineEdit(this);
    m_criterion->setObjectName(QStringLiteral("Criteria"));
    // Leaves room for about thirty average characters.
    m_criterion->setMinimumWidth(m_criterion->fontMetrics().averageCharWidth() * 30);
    m_criterionLabel->setBuddy(m_criterion);
    // textEdited fires only on user typing, so setText in showState does not echo back into the
    // choices.
    connect(m_criterion, &QLineEdit::textEdited, this, [this](const QString& text) { m_choices.setCriterion(text); });
    readingOrder << m_criterion;
    auto* criterionRow = new QHBoxLayout;
    criterionRow->addWidget(m_criterionLabel);
    criterionRow->addWidget(m_criterion, 1);

    auto* refresh = new QPushButton(QStringLiteral("REFRESH"), this);
    refresh->setObjectName(QStringLiteral("Refresh"));
    refresh->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("CANCEL"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    // Only REFRESH reacts to Enter; CANCEL would otherwise take the default when it has focus.
    cancel->setAutoDefault(false);
    connect(refresh, &QPushButton::clicked, this, [this] { m_choices.refresh(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_choices.cancel(); });
    readingOrder << refresh << cancel;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(refresh);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fieldBox);
    layout->addWidget(m_operatorBox);
    layout->addLayout(criterionRow);
    layout->addLayout(buttons);
    // A fixed size that does not change when the criterion and operators are hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // With a fixed-size layout, these three keep their space while hidden, so toggling them does
    // not resize the dialog.
    for (QWidget* w : {static_cast<QWidget*>(m_operatorBox), static_cast<QWidget*>(m_criterionLabel),
             static_cast<QWidget*>(m_criterion)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    setTabOrderOf(readingOrder);
}

void TreeRefreshDialog::showState()
{
    // A field option with no matching button leaves the current check as it is.
    if (QAbstractButton* field = m_fields->button(m_choices.fieldOption()))
        field->setChecked(true);
    if (const std::optional<int> op = m_choices.op()) {
        m_operators->button(*op)->setChecked(true);
    } else {
        // An exclusive group will not let its last checked button be cleared. Exclusivity is
        // lifted just long enough to uncheck all of them when no operator is chosen.
        m_operators->setExclusive(false);
        for (QAbstractButton* b : m_operators->buttons())
            b->setChecked(false);
        m_operators->setExclusive(true);
    }
    // The text is replaced only when it differs, so the user's cursor position is not lost on
    // every refresh.
    if (m_criterion->text() != m_choices.criterion())
        m_criterion->setText(m_choices.criterion());
    const bool shown = m_choices.criterionShown();
    m_operatorBox->setVisible(shown);
    m_criterionLabel->setVisible(shown);
    m_criterion->setVisible(shown);
}

void TreeRefreshDialog::run()
{
    showState();
    exec();
}
