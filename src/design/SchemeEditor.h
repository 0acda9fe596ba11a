#pragma once

#include "design/SchemeValues.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>

struct AppState;
class ColorChooser;
class Database;
class Interaction;

// The "SCHEMES INFO" dialog without its widgets: one row of `schemes` in config.mdb at a time, bound to the
// table as a form is. Moving to another row stores the changes of the row left without the checks of SAVE SCHEME;
// a new row that nothing was typed into is dropped instead. The dialog is created once, so its row and any
// unstored change survive between openings.
class SchemeEditor
{
public:
    // The "Select Scheme" window: shows the names and answers the one clicked, or the empty text after "Exit".
    using SchemePicker = std::function<QString(const QStringList& names)>;

    explicit SchemeEditor(AppState& state);

    // "Modify Schemes": show the table's first row, when it has one.
    void open(Interaction& ui);

    // A row is shown: a stored one or a new one being added.
    bool hasCurrentRow() const { return m_isNew || m_rowid != 0; }
    bool isNewRow() const { return m_isNew; }
    bool hasUnstoredChanges() const { return m_dirty; }
    // The shown row's place in stored order, counted from 1 (0 for a new row or none), and the table's size.
    int position() const;
    int rowCount() const;

    const QString& value(SchemeValue v) const { return m_values[v]; }
    // Typing into a field. Without a current row there is nothing to type into.
    void setValue(SchemeValue v, const QString& text);

    void browseStyleSheet(SchemeValue v, Interaction& ui);
    void chooseColor(SchemeValue v, ColorChooser& colors);

    void saveScheme(Interaction& ui);
    void addScheme();
    void deleteScheme(Interaction& ui);
    void listSchemes(Interaction& ui, const SchemePicker& selectScheme);

    // The navigation bar.
    void moveFirst(Interaction& ui);
    void movePrevious(Interaction& ui);
    void moveNext(Interaction& ui);
    void moveLast(Interaction& ui);

    // Whether the cursor should go to "Scheme Name:" now (after Add Scheme, or when the name was missing).
    bool takeNameFocus() { return std::exchange(m_focusName, false); }

private:
    Database* db() const;
    QList<qint64> storedOrder() const;
    void show(qint64 rowid);
    void showNoRow();
    // Stores the changes of the current row, unchecked; a refusal is shown and answers false.
    bool storeChanges(Interaction& ui);
    // storeChanges, and an untouched new row is dropped in favour of the row shown before it.
    bool leaveRow(Interaction& ui);
    void moveBy(Interaction& ui, int step, bool toEnd);
    void write();

    AppState& m_state;
    std::array<QString, schemeValueCount> m_values;
    qint64 m_rowid = 0; // the stored row shown; 0 for none
    qint64 m_rowidBeforeNew = 0;
    bool m_isNew = false;
    bool m_dirty = false;
    bool m_focusName = false;
};
