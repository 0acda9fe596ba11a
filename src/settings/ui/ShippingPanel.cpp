/*
 * Builds the Shipping page: a class combo box, a check box for multiple items and a table view
 * over ShippingGridModel. The panel watches key presses on the grid and on every cell editor,
 * which the delegate tags with its cell's row and column and hooks to the panel. Printable
 * characters pass ShippingSettings::acceptCharacter before they reach the widget. load and
 * chooseClass hide the grid while the settings work, show it again and call showState. showState
 * syncs the class box and check box, reloads the model and moves the current cell to the settings'
 * current slot.
 */
#include "settings/ui/ShippingPanel.h"

#include "settings/ShippingSettings.h"
#include "settings/ui/ShippingGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Names of the properties each editor carries, written by the delegate and read back in
// eventFilter.
const char* const slotProperty = "shippingSlot";
const char* const columnProperty = "shippingColumn";

// Lets the panel see the keys typed into a cell's editor, and which cell it edits.
class WatchedEditorDelegate : public QStyledItemDelegate
{
public:
    WatchedEditorDelegate(QObject* watcher, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_watcher(watcher)
    { }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) {
            // The tags let eventFilter tell which cell an editor belongs to from the editor alone.
            editor->setProperty(slotProperty, index.row());
            editor->setProperty(columnProperty, index.column());
            // The watcher is the panel, whose eventFilter sees the editor's key presses before the
            // editor does.
            editor->installEventFilter(m_watcher);
        }
        return editor;
    }

private:
    QObject* m_watcher;
};

} // namespace

ShippingPanel::ShippingPanel(ShippingSettings& logic, SessionContext context, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("shippingPanel"));
    m_classes = new QComboBox(this);
    m_classes->setObjectName(QStringLiteral("shippingClass"));
    m_classes->addItems(ShippingSettings::classEntries());
    // Combo entries start at class 1: entry index 2 chooses class 3, and showState maps back with
    // shownClass() - 1.
    connect(m_classes, &QComboBox::activated, this, [this](int index) { chooseClass(index + 1); });
    auto* classLabel = new QLabel(QStringLiteral("Shipping Class:"), this);
    classLabel->setBuddy(m_classes);

    m_multi = new QCheckBox(QStringLiteral("MULTIPLE ITEMS CAN BE SHIPPED TOGETHER"), this);
    m_multi->setObjectName(QStringLiteral("multi"));
    connect(m_multi, &QCheckBox::clicked, this, [this](bool on) {
        m_logic.setMulti(m_context.state, m_context.ui, on);
        showState();
    });

    m_model = new ShippingGridModel(m_logic, m_context, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("shippingGrid"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new WatchedEditorDelegate(this, m_grid));
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setMinimumSize(420, 330);
    // The grid itself is watched too, so characters that start an edit from a selected cell are
    // also checked.
    m_grid->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(classLabel);
    top->addWidget(m_classes);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_multi);
    layout->addWidget(m_grid);
}

void ShippingPanel::load()
{
    m_grid->hide();
    m_logic.load(m_context.state, m_context.ui);
    m_grid->show();
    showState();
}

void ShippingPanel::chooseClass(int shipClass)
{
    m_grid->hide();
    m_logic.chooseClass(m_context.state, m_context.ui, shipClass);
    m_grid->show();
    showState();
}

void ShippingPanel::showState()
{
    m_classes->setCurrentIndex(m_logic.shownClass() - 1);
    m_multi->setChecked(m_logic.multi());
    m_model->reload();
    // With no rows there is no cell to make current; otherwise the slot's first column is chosen.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(m_logic.currentSlot(), 0));
}

bool ShippingPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are checked; every other event passes on unchanged.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys with no text, a non-printable first character, or Ctrl or Alt held are not checked, so
    // navigation and shortcuts still work.
    if (text.isEmpty() || !text.front().isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QWidget::eventFilter(watched, event);

    int slot = -1;
    int column = -1;
    if (watched == m_grid) {
        // Typing into the grid outside an editor: the current cell is the one typed into.
        if (!m_grid->currentIndex().isValid())
            return QWidget::eventFilter(watched, event);
        slot = m_grid->currentIndex().row();
        column = m_grid->currentIndex().column();
    } else {
        // Any other watched object is an editor the delegate tagged with its cell.
        slot = watched->property(slotProperty).toInt();
        column = watched->property(columnProperty).toInt();
    }
    // Returning true swallows the key, so a rejected character never reaches the grid or the
    // editor.
    if (!m_logic.acceptCharacter(m_context.ui, slot, ShippingSettings::Column(column), text.front()))
        return true;
    return QWidget::eventFilter(watched, event);
}
