#pragma once

#include "session/SessionContext.h"
#include "settings/PathsSettings.h"

#include <QWidget>
#include <array>

class PathsSettings;
class QLineEdit;

// The "Paths" page. Its boxes show AppState::paths and write every edit straight back into it.
class PathsPanel : public QWidget
{
    Q_OBJECT
public:
    PathsPanel(PathsSettings& logic, SessionContext context, QWidget* parent = nullptr);

    void load();
    // The current paths changed elsewhere (a catalogue was opened or created).
    void showState();

private:
    PathsSettings& m_logic;
    SessionContext m_context;
    std::array<QLineEdit*, pathBoxes.size()> m_boxes {};
};
