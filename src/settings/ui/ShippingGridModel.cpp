/*
 * Shows the shipping settings' slots as a flat table with two columns, type and cost. Every value
 * is read live from ShippingSettings, so reload only signals a model reset and views ask again. An
 * edited cell goes to storeCell with the session's state and interaction, after which the row's
 * two cells are reported changed.
 */
#include "settings/ui/ShippingGridModel.h"

#include "settings/ShippingSettings.h"

#include <QLocale>

ShippingGridModel::ShippingGridModel(ShippingSettings& logic, SessionContext context, QObject* parent)
    : QAbstractTableModel(parent)
    , m_logic(logic)
    , m_context(std::move(context))
{ }

void ShippingGridModel::reload()
{
    beginResetModel();
    endResetModel();
}

int ShippingGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the root has rows, one per slot.
    return parent.isValid() ? 0 : int(m_logic.slots().size());
}

int ShippingGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ShippingGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const ShippingSlot& slot = m_logic.slots()[index.row()];
    if (index.column() == ShippingSettings::TypeColumn)
        return slot.type;
    if (role == Qt::EditRole)
        return QString::number(slot.cost, 'f', 2);
    // Display example: a cost of 5 shows as "$5.00" in US English, while the edit role gives
    // "5.00", so the editor never starts with a currency sign.
    return QLocale(QLocale::English, QLocale::UnitedStates).toCurrencyString(slot.cost);
}

QVariant ShippingGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == ShippingSettings::TypeColumn ? QStringLiteral("Shipping Type") : QStringLiteral("Shipping Cost");
}

Qt::ItemFlags ShippingGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The root (an invalid index) is no cell: it never becomes editable.
    if (index.isValid() && (index.column() == ShippingSettings::CostColumn || !m_logic.typeColumnLocked()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ShippingGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    m_logic.storeCell(
        m_context.state, m_context.ui, index.row(), ShippingSettings::Column(index.column()), value.toString());
    // The whole row is reported changed, so the view redraws both cells whatever storeCell
    // changed.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), 1));
    return true;
}
