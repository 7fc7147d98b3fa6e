#pragma once

#include "../register/Section12Seed.h"
#include "ProgramFolder.h"
#include "StandIn.h"
#include "shell/DE.h"
#include "shell/State.h"

#include <QString>

namespace sendseed {

// Application 10 of operator A 1 as the current application, printed in final form or not.
inline void domanda(bool stampata)
{
    db::Connection& c = shell::DE::CorsiDB();
    s12::domanda(c, 10, "A", 1, stampata);
    c.exec(QStringLiteral("INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA, Professionale_Descr, chkPOC, chkPOC2)"
                          " VALUES (10, '0001', 'PIANO CUCINA', 1, NULL, 0, 0)"));
    c.exec(QStringLiteral("INSERT INTO SchedePFA_Comuni (NumDoma, PFA, CodComune) VALUES (10, '0001', 'C001')"));
    c.exec(QStringLiteral(
        "INSERT INTO T_AreaSottoarea (ID_AREA_PROFESSIONALE, ID_SOTTOAREA, ID_AMBITO) VALUES (1, 2, 15)"));
    c.exec(QStringLiteral(
        "INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, DenCorso, IF_1,"
        " PresenzaMinimaOre, CodAsse, CodMisura, CodAzione, CodDest, CodScol, CodCert, Area, SottoArea, Finalita,"
        " NumAll, DurataAnnOre, a11_ParamA1, a11_Ore, a11_ParamC1, Spesa1_10euro, chkPOC_0, chkPOC_1)"
        " VALUES (10, '0001', 1, '0001', 'A', 1, 'CUCINA', 0, 10, '1', 'B', '7', 1, 1, 1, '01', '02', NULL, 10, 100,"
        " 1.0, 100, 1, 0.0, 0, 0)"));
    shell::State& s = shell::state();
    s.gNumDoma = 10;
    s.gGrupOpe = QStringLiteral("A");
    s.gOperatore = QStringLiteral("1");
    s.gDenominazioneOP = QStringLiteral("ENTE 1");
    s.gProv = QStringLiteral("001");
    s.gDomandaStampata = stampata;
}

// Application 10 as a support request finds it: current, the second of its operator.
inline void richiestaAssistenza()
{
    domanda(false);
    shell::state().gDomanda = 2;
}

// The name of its support archive made on the tests' day.
inline QString archivioAssistenza()
{
    return QStringLiteral("ORVANTESKAL_12-12-2026_A1-0002.zip");
}

inline QString nomeFile()
{
    return QStringLiteral("ORVANTESKAL_6_10.A1");
}

inline bool flag(const char* column)
{
    return shell::DE::CorsiDB()
        .scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column) +
                QStringLiteral(" FROM Domande WHERE NumDoma = 10"))
        .toBool();
}

// Points the configuration's upload address at the address given.
inline void uploadSu(test::ProgramFolder& folder, const QString& url)
{
    QByteArray ini = folder.readFile(QStringLiteral("ORVANTESKAL.INI"));
    const QByteArray riga = QByteArray("[CONNESSIONE]\r\nUPLOAD=") + url.toLatin1() + QByteArray("\r\n");
    ini.replace(QByteArray("[CONNESSIONE]\r\n"), riga);
    folder.writeFile(QStringLiteral("ORVANTESKAL.INI"), ini);
}

// Points the configuration's upload address at the stand-in.
inline void uploadSuStandIn(test::ProgramFolder& folder, const standin::StandIn& standIn)
{
    uploadSu(folder, standIn.url(standin::StandIn::pathUpload()));
}

} // namespace sendseed
