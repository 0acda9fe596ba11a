#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

struct AppState;
class Interaction;

// One of the ten rows (slots) of a shipping class.
struct ShippingSlot
{
    qint64 rowid = 0;
    QString type;
    double cost = 0;
};

// The "Shipping" page: the class shown, its ten slots and its multi setting. Every change is saved at once.
class ShippingSettings
{
public:
    enum Column { TypeColumn = 0, CostColumn = 1 };
    // " 1" to " 10".
    static QStringList classEntries();

    // Shows class 1.
    void load(AppState& state, Interaction& ui);
    // Choosing a class first gives every class the types of class 1 (the cart data files' propagateShippingTypes).
    void chooseClass(AppState& state, Interaction& ui, int shipClass);
    void setMulti(AppState& state, Interaction& ui, bool on);
    // An edit of a cell is being stored.
    void storeCell(AppState& state, Interaction& ui, int slot, Column column, const QString& text);
    // A character typed into a cell: false when it must be dropped (the user has been told why).
    bool acceptCharacter(Interaction& ui, int slot, Column column, QChar c) const;

    int shownClass() const { return m_class; }
    const QList<ShippingSlot>& slots() const { return m_slots; }
    bool multi() const { return m_multi; }
    // Types are added, renamed and removed in class 1 only.
    bool typeColumnLocked() const { return m_class != 1; }
    // The grid's current row; choosing a class or the check box sends it back to the first.
    int currentSlot() const { return m_currentSlot; }

private:
    void readSlots(AppState& state);

    int m_class = 1;
    QList<ShippingSlot> m_slots;
    bool m_multi = false;
    int m_currentSlot = 0;
};
