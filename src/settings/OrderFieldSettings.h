#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct AppState;
class Interaction;

// One row of `fields` of the order field shown: one of its options.
struct OrderFieldOption
{
    qint64 rowid = 0;
    QString fieldName;
    QString option;
};

// The "Order Fields" page: the box with the distinct order-field names, the options of the field the box names,
// the six buttons. Every change is saved at once.
class OrderFieldSettings
{
public:
    void load(AppState& state, Interaction& ui);
    // The box's text changed (picked from the list, typed, or set here); shows that field's options.
    void setFieldText(AppState& state, const QString& text);
    void selectOption(int index) { m_selected = (index >= 0 && index < m_options.size()) ? index : -1; }
    // An option cell edited in place.
    void editOption(AppState& state, Interaction& ui, int index, const QString& text);

    void addOrderField(AppState& state, Interaction& ui);
    void deleteOrderField(AppState& state, Interaction& ui);
    void addOption(AppState& state, Interaction& ui);
    void deleteOption(AppState& state, Interaction& ui);
    void applyToAllCategories(AppState& state, Interaction& ui);
    void removeFromAllCategories(AppState& state, Interaction& ui);

    const QStringList& names() const { return m_names; }
    const QString& fieldText() const { return m_fieldText; }
    const QList<OrderFieldOption>& options() const { return m_options; }
    // -1 when no option is selected.
    int selectedOption() const { return m_selected; }

private:
    void readNames(AppState& state);
    void readOptions(AppState& state);
    // The name the box's field is stored under (the item pages find its options by it); the box's text when the
    // field has no rows yet.
    QString storedFieldName() const;
    template <typename Change> void changeAllCategories(AppState& state, Interaction& ui, Change change);

    QStringList m_names;
    QString m_fieldText;
    QList<OrderFieldOption> m_options;
    int m_selected = -1;
};
