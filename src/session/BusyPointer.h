#pragma once

#include "session/Interaction.h"

// Shows the busy pointer for a scope; the normal pointer comes back on every way out.
class BusyPointer
{
public:
    explicit BusyPointer(Interaction& ui)
        : m_ui(ui)
    {
        m_ui.busy(true);
    }
    ~BusyPointer() { m_ui.busy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Interaction& m_ui;
};
