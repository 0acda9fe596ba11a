#pragma once

#include "transmit/FtpClient.h"
#include "transmit/ReplyLog.h"
#include "transmit/TransmissionChoices.h"
#include "transmit/TransmissionOutcome.h"

#include <memory>

struct AppState;
class Interaction;

// The "Catalog Transmissions" dialog's logic: its settings and the reply log, which last as long as the program,
// and the FTP session with the web host. The connection a run makes stays open after it until QUIT or the next
// LOGON; the password is kept only while a run goes on.
class Transmission
{
public:
    // Without a client, the libcurl one with the standard time-outs.
    explicit Transmission(std::unique_ptr<FtpClient> client = nullptr);
    ~Transmission();

    TransmissionChoices choices;
    const ReplyLog& replyLog() const { return m_replyLog; }

    // The dialog is shown: the "FILE(S):" text is emptied (the dialog hides its row).
    void activate();
    // "BROWSE": a file chosen in the catalogue's folder becomes the "FILE(S):" text.
    void browse(const AppState& state, Interaction& ui);
    // "LOGON": one whole run. Its status texts and file progress go to ui; the rest it tells through state.events.
    TransmissionOutcome logon(const AppState& state, Interaction& ui);
    // "QUIT": abandons a run in progress and ends the connection, without waiting for the host.
    void quit();
    bool running() const { return m_running; }

private:
    std::unique_ptr<FtpClient> m_client;
    ReplyLog m_replyLog;
    bool m_running = false;
    bool m_stop = false;
};
