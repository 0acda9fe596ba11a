#pragma once

#include <QString>

inline const QString logonIdPrompt = QStringLiteral("Enter your LOGON ID: ");
inline const QString passwordPrompt = QStringLiteral("Enter your PASSWORD: ");
inline const QString passphrasePrompt = QStringLiteral("Enter the passphrase of your SSH key: ");
inline const QString trustHostQuestion = QStringLiteral("Trust this host?");
inline const QString problemTransmittingMessage = QStringLiteral("Problem transmitting!");
inline const QString transmissionCompleteMessage = QStringLiteral("TRANSMISSION COMPLETE!");
inline const QString noNewOrdersMessage = QStringLiteral("NO NEW ORDERS!");
inline const QString newOrdersMessage = QStringLiteral(" NEW ORDERS!");
inline const QString browseFilter = QStringLiteral("All Files (*.*)|*.*");

enum class TransmissionOutcome {
    Completed, // "TRANSMISSION COMPLETE!"
    OrdersFetched, // " NEW ORDERS!" or "NO NEW ORDERS!"
    Busy, // a run is going on, or the last connection would not end
    CouldNotConnect, // "Could not connect to HOST!"
    LogInFailed, // silent
    HostKeyRefused, // SFTP: a new host's key was not trusted, or the host's key has changed
    DirectoryFailed, // the FTP DIR was refused: the server's reply in the status line
    PageFailed, // a single-shot page of the home-page group failed: silent
    Problem, // "Problem transmitting!"
    ListingFailed, // the order listing was refused: the server's reply in the status line
    Stopped, // QUIT during the run
    NotStarted, // the user chose not to send pages that are missing or out of date
};
