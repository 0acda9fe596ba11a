#pragma once

#include "session/AppState.h"
#include "support/FtpServers.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "transmit/CurlFtpClient.h"
#include "transmit/Transmission.h"
#include "transmit/WwwPagesCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

// A catalogue's paths below a fresh program directory, a transmission with short time-outs and a scripted user
// who answers the two prompts. The FTP DIR is "site"; files go one at a time.
class TransmitTest : public ::testing::Test
{
protected:
    static FtpClientOptions quickTimeOuts()
    {
        FtpClientOptions options;
        options.connectTimeoutSeconds = 2;
        options.replyTimeoutSeconds = 2;
        options.stallSeconds = 2;
        return options;
    }

    void SetUp() override
    {
        QObject::connect(&state.events, &SessionEvents::transmissionEnded, [this] { ++hidden; });
        QObject::connect(
            &state.events, &SessionEvents::repliesLogged, [this](const QStringList& lines) { replies << lines; });
        QDir().mkpath(home.path());
        state.programDir = home.path();
        state.catalogFileName = home.file(QStringLiteral("ct_shop.mdb"));
        state.catalogReady = true;
        state.paths.wwwHtmlPath = home.file(QStringLiteral("shop/html_www/"));
        state.paths.localImagePath = home.file(QStringLiteral("shop/html_loc/images/"));
        state.paths.imageUrl = QStringLiteral("images");
        state.paths.ftpDir = QStringLiteral("site");
        // One upload at a time, whose order the tests can name; the tests of several at once set their own.
        state.paths.connections = QStringLiteral("1");
        QDir().mkpath(state.paths.wwwHtmlPath);
        QDir().mkpath(state.paths.localImagePath + QStringLiteral("thumbs"));
        makeTransmission(quickTimeOuts());
    }

    void makeTransmission(const FtpClientOptions& options)
    {
        transmission = std::make_unique<Transmission>(std::make_unique<CurlFtpClient>(options));
    }

    // Points the catalogue at server and gives it the folder "site".
    void useServer(const PyFtpServer& server)
    {
        ASSERT_TRUE(server.started()) << server.why().toStdString();
        state.paths.ftpUrl = server.url();
        QDir().mkpath(server.root() + QStringLiteral("site"));
    }

    TransmissionOutcome logon(const QString& user = PyFtpServer::user, const QString& password = PyFtpServer::password)
    {
        ui.promptAnswers.enqueue(user);
        ui.promptAnswers.enqueue(password);
        QElapsedTimer timer;
        timer.start();
        const TransmissionOutcome outcome = transmission->logon(state, ui);
        lastRunMilliseconds = timer.elapsed();
        return outcome;
    }

    void page(const QString& name, const QByteArray& bytes = "<html></html>")
    {
        writeBytes(state.paths.wwwHtmlPath + name, bytes);
    }

    // The arguments of one kind of command the server received ("STOR", "RETR", "DELE"), in order.
    static QStringList sent(const PyFtpServer& server, const QString& command = QStringLiteral("STOR"))
    {
        QStringList out;
        for (const QString& line : server.commands()) {
            if (line.startsWith(command + u' '))
                out << line.mid(command.size() + 1);
        }
        return out;
    }

    QStringList statuses() const
    {
        QStringList out;
        for (const QString& line : ui.log) {
            if (line.startsWith(QLatin1String("status: ")))
                out << line.mid(8);
        }
        return out;
    }

    TestHome home {TestHome::Empty};
    AppState state;
    ScriptedInteraction ui;
    std::unique_ptr<Transmission> transmission;
    int hidden = 0;
    QStringList replies;
    qint64 lastRunMilliseconds = 0;
};

inline const QString promptLogonLine = QStringLiteral("prompt: Enter your LOGON ID:  [LOGON ID]");
inline const QString promptPasswordLine = QStringLiteral("prompt: Enter your PASSWORD:  (masked) [PASSWORD]");
