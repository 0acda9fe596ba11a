#pragma once

#include "session/SessionContext.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QTableView;
class ShippingGridModel;
class ShippingSettings;

// The "Shipping" page: class list, multi check box, and the grid of the class's ten slots.
class ShippingPanel : public QWidget
{
    Q_OBJECT
public:
    ShippingPanel(ShippingSettings& logic, SessionContext context, QWidget* parent = nullptr);

    void load();
    void chooseClass(int shipClass);
    void showState();

    QTableView* grid() const { return m_grid; }

protected:
    // Characters typed into the grid or into a cell's editor pass the page's rules first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ShippingSettings& m_logic;
    SessionContext m_context;
    QComboBox* m_classes = nullptr;
    QCheckBox* m_multi = nullptr;
    QTableView* m_grid = nullptr;
    ShippingGridModel* m_model = nullptr;
};
