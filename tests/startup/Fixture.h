#pragma once

#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include "db/Connection.h"

#include <QString>

#include <gtest/gtest.h>

namespace test {

// A program folder for the start-up and the main window: the program folder is the test's, the
// hooks and the main window are put back afterwards.
class StartupFixture : public ::testing::Test {
protected:
    StartupFixture();
    ~StartupFixture() override;

    // Creates the database file with the schema, leaving the shared connection closed.
    void creaDatabase();
    // Creates the database and opens the shared connection on it (shared mode).
    void apriDatabase();
    void aggiungiDomanda(qint32 numDoma, const QString& denominazione = QStringLiteral("ENTE DI PROVA"),
                         bool stampata = false, const QString& prov = QStringLiteral("001"));
    void scriviIni(const QString& text) { folder.writeFile(QStringLiteral("ORVANTESKAL.INI"), text.toLatin1()); }
    QString leggiIni(const QString& section, const QString& key);
    // The configuration file with one key changed.
    static QString iniCon(const QString& key, const QString& value);
    void scriviAiuto();

    ProgramFolder folder;
};

} // namespace test
