#pragma once

#include "ProgramFolder.h"
#include "ScriptedMessages.h"
#include "StandIn.h"
#include "net/ServiceClient.h"
#include "shell/State.h"

#include <QList>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace test {

// For test programs that link orv_test_support, orv_net and orv_standin.
// A temporary program folder whose configuration file points at an in-process stand-in service,
// scripted message boxes, and an error-page opener that only records what it was asked to open.
class StandInFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::make_unique<ProgramFolder>();
        startStandIn(false);
        net::ServiceClient::setPageOpener([this](const QUrl& url) { opened << url; });
    }

    void TearDown() override
    {
        net::ServiceClient::setPageOpener({});
        standIn.reset();
        folder.reset();
    }

    // (Re)starts the stand-in and rewrites [CONNESSIONE]; with trustCa the configuration names the
    // test-only CA that signed the stand-in's certificate.
    void startStandIn(bool tls, bool trustCa = false)
    {
        standIn = std::make_unique<standin::StandIn>();
        ASSERT_TRUE(standIn->start(0, tls));
        QString connessione = standIn->iniConnessione();
        if (tls && !trustCa)
            connessione.remove(QStringLiteral("CAFILE=") + standin::StandIn::caFile() + QStringLiteral("\r\n"));
        QString ini = ProgramFolder::defaultIni();
        ini.replace(QStringLiteral("NREG=http://127.0.0.1:1/nreg\r\n"), connessione);
        folder->writeFile(QStringLiteral("ORVANTESKAL.INI"), ini.toLatin1());
        shell::state().gNomeServer = net::ServiceClient::nomeServer(QUrl(standIn->baseUrl()));
    }

    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<standin::StandIn> standIn;
    ScriptedMessages messages;
    QList<QUrl> opened;
};

} // namespace test
