/*
 * Builds the Order Fields page: an editable combo box of order field names, a one-column table of
 * the shown field's options, and six buttons, each bound to one OrderFieldSettings action. Typing
 * a name passes the text to the settings and redraws only the options table. Editing a cell or
 * moving the current cell goes straight to the settings. Each button runs its action and then
 * showState. showState redraws the name box and then the options, blocking each widget's signals
 * while it writes, so its own writes are not taken as user edits.
 */
#include "settings/ui/OrderFieldsPanel.h"

#include "settings/OrderFieldSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <iterator>

OrderFieldsPanel::OrderFieldsPanel(OrderFieldSettings& logic, SessionContext context, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("orderFieldsPanel"));
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("orderFieldName"));
    m_name->setEditable(true);
    // Pressing Enter never adds the typed text as an item, so the list only holds the settings'
    // names.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    // The box's text is the field shown; completing a typed name would show another one.
    m_name->setCompleter(nullptr);
    m_name->setMinimumWidth(240);
    // editTextChanged also fires for changes made in code, which is why showState blocks the box's
    // signals while it writes.
    connect(m_name, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_logic.setFieldText(m_context.state, text);
        showOptions();
    });

    m_options = new QTableWidget(0, 1, this);
    m_options->setObjectName(QStringLiteral("options"));
    m_options->setHorizontalHeaderLabels({QStringLiteral("OPTION")});
    m_options->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_options->setSelectionMode(QAbstractItemView::SingleSelection);
    m_options->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_options->setMinimumSize(300, 260);
    // The signal also carries the column and the previous cell, but the lambda takes only the new
    // row.
    connect(m_options, &QTableWidget::currentCellChanged, this, [this](int row) { m_logic.selectOption(row); });
    // itemChanged also fires when items are created or set, so showOptions blocks the table's
    // signals and only user edits reach editOption.
    connect(m_options, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        m_logic.editOption(m_context.state, m_context.ui, item->row(), item->text());
    });

    using Action = void (*)(OrderFieldSettings&, AppState&, Interaction&);
    // Captureless lambdas convert to the plain function pointer type, so one table holds every
    // caption with its action, and the loop below adds them in this order.
    struct Button
    {
        const char* caption;
        Action run;
    };
    const Button buttons[] = {
        {"ADD ORDER FIELD", [](OrderFieldSettings& l, AppState& s, Interaction& u) { l.addOrderField(s, u); }},
        {"DELETE ORDER FIELD", [](OrderFieldSettings& l, AppState& s, Interaction& u) { l.deleteOrderField(s, u); }},
        {"ADD OPTION", [](OrderFieldSettings& l, AppState& s, Interaction& u) { l.addOption(s, u); }},
        {"DELETE OPTION", [](OrderFieldSettings& l, AppState& s, Interaction& u) { l.deleteOption(s, u); }},
        {"APPLY TO ALL CATEGORIES",
            [](OrderFieldSettings& l, AppState& s, Interaction& u) { l.applyToAllCategories(s, u); }},
        {"REMOVE FROM ALL CATEGORIES",
            [](OrderFieldSettings& l, AppState& s, Interaction& u) { l.removeFromAllCategories(s, u); }},
    };
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("ORDER FIELD NAME"), this), 0, 0);
    layout->addWidget(m_name, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("OPTIONS"), this), 2, 0);
    // The table spans 6 + 1 = 7 rows, rows 3 to 9: the buttons fill rows 3 to 8, and row 9 is left
    // to stretch.
    layout->addWidget(m_options, 3, 0, int(std::size(buttons)) + 1, 1);
    int row = 3;
    for (const Button& button : buttons) {
        auto* push = new QPushButton(QLatin1String(button.caption), this);
        // The action is captured by value, so each button keeps its own after the local array is
        // gone.
        connect(push, &QPushButton::clicked, this, [this, run = button.run] {
            run(m_logic, m_context.state, m_context.ui);
            showState();
        });
        layout->addWidget(push, row++, 1);
    }
    layout->setRowStretch(row, 1);
}

void OrderFieldsPanel::load()
{
    m_logic.load(m_context.state, m_context.ui);
    showState();
}

void OrderFieldsPanel::showState()
{
    {
        const QSignalBlocker quiet(m_name);
        QStringList shown;
        for (int i = 0; i < m_name->count(); ++i)
            shown << m_name->itemText(i);
        if (shown != m_logic.names()) {
            m_name->clear();
            m_name->addItems(m_logic.names());
        }
        // When the typed text is not one of the names, e.g. "Col" among {Size, Color}, index is
        // -1, the current item stays as it is and only the edit text is set.
        const int index = m_logic.names().indexOf(m_logic.fieldText());
        if (index >= 0)
            m_name->setCurrentIndex(index);
        if (m_name->currentText() != m_logic.fieldText())
            m_name->setEditText(m_logic.fieldText());
    }
    showOptions();
}

void OrderFieldsPanel::showOptions()
{
    const QSignalBlocker quiet(m_options);
    // Every row gets a new item, so the table always matches the settings' options, including when
    // there are none.
    m_options->clearContents();
    m_options->setRowCount(int(m_logic.options().size()));
    for (int row = 0; row < m_options->rowCount(); ++row)
        m_options->setItem(row, 0, new QTableWidgetItem(m_logic.options()[row].option));
    // This runs under the blocker, so moving the current cell does not call selectOption back.
    m_options->setCurrentCell(m_logic.selectedOption(), 0);
}
