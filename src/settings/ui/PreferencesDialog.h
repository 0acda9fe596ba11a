#pragma once

#include "session/SessionContext.h"

#include <QDialog>

class PreferencesSettings;
class QCheckBox;

// The "Preferences" dialog; made once and hidden between uses.
class PreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    PreferencesDialog(PreferencesSettings& logic, SessionContext context, QWidget* parent = nullptr);

    // Reads the catalogue's setting and shows the dialog modally; nothing when no catalogue is open.
    void run();

private:
    PreferencesSettings& m_logic;
    SessionContext m_context;
    QCheckBox* m_refresh = nullptr;
};
