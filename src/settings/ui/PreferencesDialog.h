#pragma once

#include "settings/ui/PanelContext.h"

#include <QDialog>

class PreferencesSettings;
class QCheckBox;

// The "Preferences" dialog; made once and hidden between uses.
class PreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    PreferencesDialog(PreferencesSettings& logic, PanelContext context, QWidget* parent = nullptr);

    // Reads the catalogue's setting and shows the dialog modally; nothing when no catalogue is open.
    void run();

private:
    PreferencesSettings& m_logic;
    PanelContext m_context;
    QCheckBox* m_refresh = nullptr;
};
