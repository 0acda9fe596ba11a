#pragma once

#include "session/SessionContext.h"

#include <QAbstractTableModel>

class ShippingSettings;

// The ten slots of the shown shipping class as the grid shows them; a stored cell goes through the page's rules.
class ShippingGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    ShippingGridModel(ShippingSettings& logic, SessionContext context, QObject* parent = nullptr);

    // The page shows another class or re-read its rows.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    ShippingSettings& m_logic;
    SessionContext m_context;
};
