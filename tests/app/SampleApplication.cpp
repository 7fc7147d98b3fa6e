#include "SampleApplication.h"

#include "ModalDriver.h"
#include "ScriptedMessages.h"

#include "maintenance/CompanyDownload.h"
#include "maintenance/ReferenceTables.h"
#include "maintenance/RegisterInstallation.h"
#include "plan/PlanStore.h"
#include "register/ApplicationStore.h"
#include "shell/Avvio.h"
#include "shell/DE.h"
#include "shell/State.h"
#include "shell/VarINI.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace test {

SampleApplication::SampleApplication()
{
    shell::setCartellaProgramma(folder.path());
    QFile::copy(QStringLiteral(ORV_SOURCE_DIR "/resources/ORVANTESKAL.html"),
                folder.filePath(QStringLiteral("ORVANTESKAL.html")));
    shell::state().gFileHelp = folder.filePath(QStringLiteral("ORVANTESKAL.html"));
    folder.createShippedDatabase();

    // The first installation: reference tables, then the register placed by hand (the download
    // window closed without a download), then the companies and the province's spending range.
    copySample(QStringLiteral("tabelle"));
    copySample(QStringLiteral("registro"));
    {
        ModalDriver windows;
        windows.dismiss(QStringLiteral("frmInstOper"));
        maintenance::ReferenceTables::InstallaAggiornaTabelle();
        maintenance::RegisterInstallation::InstallaBaseDati();
    }
    copySample(QStringLiteral("aziende"));
    {
        ScriptedMessages messages;
        messages.answer(); // "... effettuato con successo."
        EXPECT_TRUE(maintenance::CompanyDownload::CaricaAziende(nullptr));
    }
    folder.writeFile(maintenance::ReferenceTables::flagAggiorna(), QByteArray());
    maintenance::ReferenceTables::AggiornaTabelleDecodifica();

    db::Connection& c = shell::DE::CorsiDB();
    for (const qint32 numDoma : {NumDoma, NumDomaPrecedente})
        EXPECT_EQ(reg::ApplicationStore::creaDomanda(c, numDoma, QStringLiteral("A"), 118, QStringLiteral("001")),
                  reg::ApplicationStore::CreateResult::Created);
    shell::State& s = shell::state();
    EXPECT_TRUE(shell::SalvaVarINI(NumDoma));
    s.gPFA = QStringLiteral("0001");
    plan::SchedaPFA scheda;
    scheda.denPFA = QStringLiteral("PIANO DI AREA DI PROVA");
    scheda.codArea = 1;
    plan::salvaScheda(NumDoma, s.gPFA, scheda);
    s.gInstallazione = false;
    s.gPrimaInstallazione = false;
}

SampleApplication::~SampleApplication()
{
    shell::setCartellaProgramma({});
    QDir::setCurrent(QDir::tempPath());
}

void SampleApplication::copySample(const QString& part)
{
    const QDir source(QStringLiteral(ORV_SOURCE_DIR "/resources/sample/") + part);
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), folder.filePath(name));
}

} // namespace test
