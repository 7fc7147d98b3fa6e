#include "ProgramFolder.h"

#include "db/Connection.h"
#include "db/Schema.h"

#include <QStringList>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using db::Connection;

namespace {

// m_folder is declared before m_db, so the folder is built before the connection and destroyed
// after it.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // create=true lets the open make the file that the new folder does not yet hold.
        m_db.open(m_folder.databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Exclusive,
                  /*create=*/true);
        db::Schema::create(m_db);
    }

    db::Rows tableInfo(const QString& table) const
    {
        return m_db.query(QStringLiteral("PRAGMA table_info(") + db::quoteIdentifier(table) + QStringLiteral(")"));
    }

    QStringList columnNames(const QString& table) const
    {
        QStringList names;
        const db::Rows info = tableInfo(table);
        for (qsizetype i = 0; i < info.size(); ++i)
            names << info.value(i, QStringLiteral("name")).toString();
        return names;
    }

    test::ProgramFolder m_folder;
    Connection m_db;
};

// Splits on single spaces and drops empty pieces, so the double spaces formed where string
// literals join add no empty names.
QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The creation of an application copies CorsiOper columns 2..21 into Domande positions 5..24.
TEST_F(SchemaTest, DomandeAndCorsiOperKeepTheCopiedColumnOrder)
{
    // Expected first 25 Domande columns; CorsiOper index 2 (Denominazione) lands at Domande index
    // 5 (DenominazioneOp), and so on up to ContIntCC at 21 and 24, a shift of 3.
    const QStringList domande =
        words("NumDoma GrupOpe Operatore PROV Domanda DenominazioneOp TipoOper CodFisc LegNome LegComNasc LegProvNasc "
              "LegGGNasc LegMMNasc LegAAAANasc ProvCCIAA CodCCIAA AnnoCCIAA AttEcono Corrispondenza ContIBAN "
              "ContDesBanca ContAge ContIndirAge ContNumCC ContIntCC");
    const QStringList corsiOper =
        words("GrupOpe Operatore Denominazione TipoOper CodFisc LegNome LegComNasc LegProvNasc LegGGNasc LegMMNasc "
              "LegAAAANasc ProvCCIAA CodCCIAA AnnoCCIAA AttEcono Corrispondenza ContIBAN ContDesBanca ContAge "
              "ContIndirAge ContNumCC ContIntCC");
    // These counts guard the expected lists themselves: a name dropped from a literal is caught
    // here before any comparison.
    ASSERT_EQ(domande.size(), 25);
    ASSERT_EQ(corsiOper.size(), 22);

    const QStringList actualDomande = columnNames(QStringLiteral("Domande"));
    // Checked first so that mid(0, 25) really holds 25 names; a shorter table would otherwise fail
    // with a less clear list mismatch.
    ASSERT_GE(actualDomande.size(), 25);
    EXPECT_EQ(actualDomande.mid(0, 25), domande);
    // CorsiOper must match exactly, with no extra columns, while Domande may continue past its
    // first 25.
    EXPECT_EQ(columnNames(QStringLiteral("CorsiOper")), corsiOper);

    // The remaining Domande columns exist too (any order).
    for (const QString& column :
         words("Componente TipoCompo DenominazioneSL CodComune Cap Indirizzo Tel Fax Cod_Quartiere StatoEstero "
               "CittaEstero Email Riferimento PECSL ATS A_DomPrece A_GGPrece A_MMPrece A_AAAAPrece A_DomPROV "
               "A_Direttiva A_AnnoDirettiva P_DomPrece P_GGPrece P_MMPrece P_AAAAPrece P_DomPROV P_Direttiva "
               "P_AnnoDirettiva Allega_1 Allega_2 Allega_3 Allega_4 Allega_5 Allega_6 Allega_7 DomandaStampata "
               "DomandaTrasmessa TipoAssociazione"))
        EXPECT_TRUE(actualDomande.contains(column)) << column.toStdString();
}

// The reference loaders write field i into column i for i < N and find rows by the leading key columns.
TEST_F(SchemaTest, LoadedReferenceTablesLeadWithTheirKeyColumns)
{
    struct Case {
        const char* table;
        int n;               // columns filled from the file
        int keys;            // how many of the leading columns form the primary key
        const char* leading; // known leading columns, in order
    };
    // Each row reads as table, filled columns, key columns, leading names; for Azione the first
    // four columns are CodAsse CodMisura CodAzione DesAzione and the first three form the key.
    const Case cases[] = {
        {"Asse", 2, 1, "CodAsse DesAsse"},
        {"Prov_Asse", 2, 2, "Prov CodAsse"},
        {"AttEcono", 2, 1, "AttEcono"},
        {"Azione", 4, 3, "CodAsse CodMisura CodAzione DesAzione"},
        {"Prov_Azione", 4, 4, "Prov CodAsse CodMisura CodAzione"},
        {"AzioneDestin", 4, 4, "CodAsse CodMisura CodAzione CodDest"},
        {"AzionePercorsi", 4, 4, "CodAsse CodMisura CodAzione CodPerc"},
        {"AzioneScolari", 4, 4, "CodAsse CodMisura CodAzione CodScol"},
        {"CentroCosto", 2, 1, "CodCentro"},
        {"CentroCostoSpesa", 3, 2, "CodCentro CodSpesa"},
        {"Certif", 2, 1, "CodCert DesCert"},
        {"Comparto", 3, 2, "CodSetto CodComp DesComp"},
        {"Componenti", 7, 3, "GrupOpe Operatore Componente"},
        {"Comuni", 6, 1, "CodComune Denominazione Prov Cap"},
        {"Comuni_Quartieri", 3, 2, "ComIstat Cod_Quartiere"},
        {"Destin", 2, 1, "CodDest DesDest"},
        {"Metadati", 3, 1, "ID"},
        {"Legami", 5, 2, "PROV ID Numero"},
        {"Misura", 3, 2, "CodAsse CodMisura DesMisura"},
        {"Prov_Misura", 3, 3, "Prov CodAsse CodMisura"},
        {"Operatori", 6, 2, "GrupOpe Operatore"},
        {"Orari", 2, 1, "CodOra"},
        {"OreParamVoucher", 4, 3, "PROV MinOre MaxOre"},
        {"Percorsi", 3, 1, "CodPerc"},
        {"Province", 4, 1, "PROV SIGPROV DESPROV REGIONE"},
        {"ProvinceLoghiIndir", 7, 1, "Prov"},
        {"Qualifica", 2, 1, "CodQualif"},
        {"Regioni", 2, 1, "Regione"},
        {"Scolari", 2, 1, "CodScol DesScol"},
        {"Settore", 2, 1, "CodSetto DesSetto"},
        {"StatiEsteri", 3, 1, "CodStato DenomStato"},
        {"TipoCompo", 2, 1, "TipoCompo Descrizione"},
        {"TipoFormazione", 2, 1, "CodAzi"},
        {"TipoFormazioneParamAC", 6, 2, "Prov CodAzi"},
        {"TipoOper", 3, 2, "GrupOpe TipoOper Descrizione"},
        {"ParamPFA", 3, 1, "SIGPROV MinSpesaCorsi MaxSpesaCorsi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        const db::Rows info = tableInfo(table);
        // The loaders fill the first n columns, so the table needs at least that many.
        ASSERT_GE(info.size(), c.n);
        const QStringList leading = words(c.leading);
        // The leading list may name fewer than n columns (Comuni lists 4 of 6); names are
        // lowercased on both sides, so only spelling is compared.
        for (qsizetype i = 0; i < leading.size(); ++i)
            EXPECT_EQ(info.value(i, QStringLiteral("name")).toString().toLower(), leading[i].toLower())
                << "column " << i;
        // Exactly the first `keys` columns form the primary key, in their order.
        for (qsizetype i = 0; i < info.size(); ++i)
            EXPECT_EQ(info.value(i, QStringLiteral("pk")).toInt(), i < c.keys ? int(i) + 1 : 0) << "column " << i;
    }

    // The logo sits among the loaded columns, where the loaders skip it by name.
    EXPECT_EQ(columnNames(QStringLiteral("ProvinceLoghiIndir")).mid(0, 7).count(QStringLiteral("LOGO")), 1);
}

// Every saved query returns one row per base row: none lost when the joined rows are missing,
// none doubled when rows that share part of the join key exist.
TEST_F(SchemaTest, EveryViewReturnsOneRowPerBaseRow)
{
    // One result column to check, named as SELECT * on the view reports it; fromBase columns
    // already hold values in the first phase, so they skip the null check.
    struct Probe {
        const char* column;
        const char* expected;
        bool fromBase = false; // a base column under a qualified name, present before the joins
    };
    // base inserts the single row the view starts from; probes are checked after base alone and
    // again after joined is added.
    struct Case {
        const char* view;
        std::string base;
        std::string joined; // the rows the view joins, plus near-misses that must not match
        std::vector<Probe> probes;
    };
    // '001' is the province the base rows point to; '002' is a near-miss that must not join.
    const char* province = "INSERT INTO Province VALUES ('001', 'MR', 'MORLAN', '01'), ('002', 'XX', 'ALTRA', '01');";
    const char* comuni = "INSERT INTO Comuni (CodComune, Denominazione, Prov, CodAreaTerr) "
                         "VALUES ('001001', 'ALFA', '001', '6'), ('001002', 'BETA', '002', '1');";
    const char* azioni = "INSERT INTO Asse VALUES ('1', 'Asse uno'), ('2', 'Asse due');"
                         "INSERT INTO Misura VALUES ('1', 'A', 'Misura 1A'), ('2', 'A', 'Misura 2A');"
                         "INSERT INTO Azione VALUES ('1', 'A', '02', 'Azione 1A02'), ('1', 'B', '02', 'Azione 1B02');";
    const std::string places = std::string(province) + comuni +
                               "INSERT INTO TipoCompo VALUES ('SL', 'Sede legale'), ('SO', 'Sede operativa');";
    // Operator A/1 has components 1 and 2, A/2 and B/9 share parts of that key, so a join on too
    // few columns would return the base row twice.
    const std::string seats = places +
                              "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, "
                              "CodComune, Indirizzo, PEC) VALUES "
                              "('A', 1, 1, 'SL', 'Legale', '001001', 'Via Uno', 'pec1'),"
                              "('A', 1, 2, 'SO', 'Operativa', '001001', 'Via Due', 'pec2'),"
                              "('A', 2, 2, 'SO', 'Altro operatore', '001002', 'Via Tre', NULL),"
                              "('B', 9, 3, 'SO', 'Sede ente', '001001', 'Via Ente', 'pec-ente');";
    // As a trace, QrySediOccUtil's base row names operator A/1 and seat 4; among the joined rows
    // only (A, 1, 4) matches, while (A, 1, 5) differs in seat and (A, 2, 4) in operator, so the
    // result stays one row with "Occasionale".
    const std::vector<Case> cases = {
        {"QryComuniProv",
         "INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES ('009009', 'ZETA', '001');",
         province,
         {{"SigProv", "MR"}, {"DESPROV", "MORLAN"}}},
        {"QryCompo",
         "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, CodComune) "
         "VALUES ('C', 5, 1, 'SL', '001001');",
         places,
         {{"QryComuniProv.Denominazione", "ALFA"},
          {"QryCompo.TipoCompo.Descrizione", "Sede legale"},
          {"SIGPROV", "MR"}}},
        {"QryDomande",
         "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, TipoOper, AttEcono, Corrispondenza, CodComune, "
         "Cap, Indirizzo) VALUES (7, 'A', 1, '001', 'EF', 5, 2, '001001', '12345', 'Via Legale');",
         (seats + "INSERT INTO TipoOper VALUES ('A', 'EF', 'Ente di formazione'), ('B', 'EF', 'Altro');"
                  "INSERT INTO DB_T_ATECO_2007 VALUES (5, '01.1', 'Coltivazioni', 'A'), (6, '01.2', 'Altre', 'A');"),
         {{"CorsiCompo.Denominazione", "Operativa"},
          {"QryCompo.Indirizzo", "Via Due"},
          {"QryCompo.TipoCompo", "SO"},
          {"Domande.Indirizzo", "Via Legale", true},
          {"Domande.Cap", "12345", true},
          {"QryDomande.QryComuniProv.Denominazione", "ALFA"},
          {"QryDomande.TipoOper.Descrizione", "Ente di formazione"},
          {"DESCR_GRUPPO", "Coltivazioni"},
          {"SIGPROV", "MR"}}},
        {"QryOper",
         "INSERT INTO CorsiOper (GrupOpe, Operatore, TipoOper) VALUES ('A', 1, 'EF');",
         "INSERT INTO TipoOper VALUES ('A', 'EF', 'Ente di formazione'), ('B', 'EF', 'Altro');",
         {{"TipoOper.Descrizione", "Ente di formazione"}}},
        {"QrySediOccUtil",
         "INSERT INTO CorsiSediOccUtil VALUES (7, '0001', 1, '0001', 'A', 1, 4);",
         "INSERT INTO CorsiSediOcc (GrupOpe, Operatore, SedeOcc, Denominazione) "
         "VALUES ('A', 1, 4, 'Occasionale'), ('A', 1, 5, 'Altra'), ('A', 2, 4, 'Altro operatore');",
         {{"Denominazione", "Occasionale"}}},
        {"QrySediOccUtilCorsi",
         "INSERT INTO CorsiSediOccUtil VALUES (7, '0001', 1, '0001', 'A', 1, 4);",
         "INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, DenCorso) "
         "VALUES (7, '0001', 1, '0001', 'Corso uno'), (7, '0002', 1, '0001', 'Altro piano');",
         {{"DenCorso", "Corso uno"}}},
        {"QrySchedePFA_SediAccreditate",
         "INSERT INTO SchedePFA_SediAccreditate VALUES (7, 'A', 1, 2, '0001');",
         seats,
         {{"QrySchedePFA_SediAccreditate.QryCompo.CorsiCompo.Denominazione", "Operativa"},
          {"Indirizzo", "Via Due"},
          {"QrySchedePFA_SediAccreditate.QryCompo.QryComuniProv.Denominazione", "ALFA"}}},
        {"QryComuniPFA",
         "INSERT INTO SchedePFA_Comuni VALUES (7, '0001', '001001');",
         std::string(province) + comuni,
         {{"Denominazione", "ALFA"}, {"SigProv", "MR"}}},
        {"QryAttEcoPFA",
         "INSERT INTO SchedePFA_ATECO VALUES (7, '0001', 5, 'A');",
         "INSERT INTO DB_T_ATECO_2007 VALUES (5, '01.1', 'Coltivazioni', 'A'), (6, '01.2', 'Altre', 'A');",
         {{"COD_GRUPPO", "01.1"}, {"DESCR_GRUPPO", "Coltivazioni"}}},
        {"QrySchedePromotoriSostenitori",
         "INSERT INTO SchedePromotoriSostenitori (NumDoma, GrupOpe, Operatore, "
         "Promotore) VALUES (7, 'B', 9, 1);",
         (seats + "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp) "
                  "VALUES (7, 'A', 1, '001', 3, 'Richiedente'), (8, 'A', 1, '002', 1, 'Altra domanda');"
                  "INSERT INTO PromotoriSostenitori_Oper VALUES ('B', 9, 'Ente', 'XX', 'CF', 3, NULL),"
                  "('B', 8, 'Altro ente', 'XX', 'CF2', 3, NULL);"
                  "INSERT INTO PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente, TipoCompo, "
                  "Denominazione, Indirizzo, Email, Tel) VALUES ('B', 9, 3, 'SO', 'Sede ente', 'Via Ente', "
                  "'ente@x.it', '123'), ('B', 9, 1, 'SL', 'Legale ente', 'Via Legale', NULL, NULL);"),
         {{"QryDomande.GrupOpe", "A"},
          {"DESPROV", "MORLAN"},
          {"DenominazioneOp", "Richiedente"},
          {"SchedePromotoriSostenitori.Operatore", "9", true},
          {"PromotoriSostenitori_Oper.Denominazione", "Ente"},
          {"PromotoriSostenitori_Compo.Denominazione", "Sede ente"},
          {"Email", "ente@x.it"},
          {"PEC", "pec-ente"}}},
        {"QryCorsi",
         "INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, CodAsse, CodMisura, CodAzione, "
         "CodDest, CodScol, CodCert) VALUES (7, '0001', 1, '0001', '1', 'A', '02', 3, 2, 1);",
         (std::string(azioni) + "INSERT INTO Destin VALUES (3, 'Disoccupati'), (4, 'Occupati');"
                                "INSERT INTO Scolari VALUES (2, 'Diploma'), (3, 'Laurea');"
                                "INSERT INTO Certif VALUES (1, 'Qualifica'), (2, 'Frequenza');"),
         {{"DesAsse", "Asse uno"},
          {"DesMisura", "Misura 1A"},
          {"DesAzione", "Azione 1A02"},
          {"DesDest", "Disoccupati"},
          {"DesScol", "Diploma"},
          {"DesCert", "Qualifica"}}},
        {"QrySchedePFA",
         "INSERT INTO SchedePFA (NumDoma, PFA, CodAsse, CodMisura, CodAzione) "
         "VALUES (7, '0001', '1', 'A', '02');",
         azioni,
         {{"DesMisura", "Misura 1A"}, {"DesAzione", "Azione 1A02"}}},
        {"QryMetadati",
         "INSERT INTO Legami (PROV, ID, Numero, Ordine) VALUES ('001', 10, '1.2', 4);",
         "INSERT INTO Metadati VALUES (10, 'C', 'Voce dieci'), (11, 'T', 'Titolo');",
         {{"Tipo", "C"}, {"Etichetta", "Voce dieci"}}},
        {"QryATSAtt",
         "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente) VALUES (7, 'A', 1, 0);",
         "INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A', 1, 'Capofila'), ('A', 2, 'Altro');",
         {{"CorsiOper.Denominazione", "Capofila"}}},
        {"QryCompoATS",
         "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, CodComune) "
         "VALUES ('C', 5, 1, 'SL', '001001');",
         comuni,
         {{"codAreaTerr", "6"}, {"Comuni.Denominazione", "ALFA"}}},
        {"QryCompoCorsi",
         "INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore) "
         "VALUES (7, '0001', 2, '0001', 'A', 1);",
         (seats + "INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore) "
                  "VALUES (7, '0002', 2, '0001', 'A', 1), (7, '0001', 2, '0002', 'A', 1);"),
         {{"CorsiCompo.Denominazione", "Operativa"}, {"TipoCompo", "SO"}, {"Indirizzo", "Via Due"}}},
    };

    QStringList covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const QString view = QString::fromLatin1(c.view);
        covered << view;
        const QString select = QStringLiteral("SELECT * FROM ") + view;
        // Rolled back at the end of each case, so every case sees only its own base and joined
        // rows.
        m_db.beginTransaction();

        m_db.execScript(QString::fromStdString(c.base));
        db::Rows rows = m_db.query(select);
        // With only the base row present the view must still return it, which needs outer joins;
        // each probed joined column must then be null.
        ASSERT_EQ(rows.size(), 1) << "base row lost";
        for (const Probe& p : c.probes) {
            // The column must exist under exactly this name before its value is read in either
            // phase.
            ASSERT_GE(rows.columnIndex(QString::fromUtf8(p.column)), 0) << p.column;
            if (!p.fromBase) {
                EXPECT_TRUE(rows.value(0, QString::fromUtf8(p.column)).isNull()) << p.column;
            }
        }

        // Adds the matching rows plus near-misses; the view must still return one row, and each
        // probe's text must equal the expected value (integer 9 compares as "9").
        m_db.execScript(QString::fromStdString(c.joined));
        rows = m_db.query(select);
        ASSERT_EQ(rows.size(), 1) << "base row doubled";
        for (const Probe& p : c.probes)
            EXPECT_EQ(rows.value(0, QString::fromUtf8(p.column)).toString(), QString::fromUtf8(p.expected)) << p.column;

        m_db.rollback();
    }

    // Every view of the schema has its case above.
    const db::Rows views = m_db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"));
    for (qsizetype i = 0; i < views.size(); ++i)
        EXPECT_TRUE(covered.contains(views.rows[i][0].toString())) << views.rows[i][0].toString().toStdString();
}

// Every table and saved query that the program opens by name is in the database, spelled as it names it.
TEST_F(SchemaTest, EverySourceTheProgramOpensExists)
{
    // Only presence is checked, so extra tables are allowed; QStringList::contains compares with
    // case, so each name must match exactly.
    const QStringList tables = words(
        "Aree Asse AttEcono Azione AzioneDestin AzioneScolari CentroCosto CentroCostoSpesa Certif Comparto Comuni "
        "Comuni_Quartieri CorsiCompo CorsiIter CorsiIter_App CorsiOper CorsiProp CorsiSediOcc CorsiSediOccUtil "
        "CorsiStrum CorsiStrum_App Destin Domande MassimaliPar Misura PromotoriSostenitori_Compo "
        "PromotoriSostenitori_Oper PromotoriSostenitori_SediOcc PromotoriSostenitori_SediOccUtil Prov_Asse "
        "Prov_Azione Prov_Misura Province ProvinceLoghiIndir Regioni SchedePFA SchedePFA_ATECO SchedePFA_Comuni "
        "SchedePFA_SediAccreditate SchedePromotoriSostenitori Scolari Settore StatiEsteri TipoCompo TipoOper "
        "ValoriChk CorsiOperAtt Metadati Legami ParamPFA Qualifica DB_T_ATECO_2007 Finalita T_AreaProfessionale "
        "T_SottoAreaProfessionale T_AreaSottoarea");
    const QStringList views = words(
        "QryCompo QryCompoCorsi QryComuniProv QryDomande QryOper QrySediOccUtil QrySediOccUtilCorsi "
        "QrySchedePFA_SediAccreditate QryComuniPFA QryAttEcoPFA QrySchedePromotoriSostenitori QryCorsi QrySchedePFA "
        "QryMetadati QryATSAtt QryCompoATS");

    // Returns the names of all schema objects of the given type, with the type bound as a
    // parameter.
    const auto names = [this](const char* type) {
        QStringList found;
        const db::Rows rows =
            m_db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?"), {QString::fromLatin1(type)});
        for (const QVariantList& row : rows.rows)
            found << row[0].toString();
        return found;
    };
    const QStringList actualTables = names("table");
    const QStringList actualViews = names("view");
    for (const QString& t : tables)
        EXPECT_TRUE(actualTables.contains(t)) << "table " << t.toStdString();
    for (const QString& v : views)
        EXPECT_TRUE(actualViews.contains(v)) << "view " << v.toStdString();
}

// The course window adds itinerary and tool rows without a number; each must sort after the
// rows already there for its course, and a row the program numbers itself keeps its number.
TEST_F(SchemaTest, ItineraryAndToolRowsAreNumberedPerCourse)
{
    // Both tables get the same seven inserts and must number them the same way.
    for (const QString& table : {QStringLiteral("CorsiIter"), QStringLiteral("CorsiStrum")}) {
        SCOPED_TRACE(table.toStdString());
        const QString insert = QStringLiteral("INSERT INTO ") + table +
                               QStringLiteral(" (NumDoma, PFA, SedeInteressata, Corso, Progre) VALUES (?, ?, ?, ?, ?)");
        // Passed as Progre for rows the database is expected to number.
        const QVariant none;
        m_db.exec(insert, {7, QStringLiteral("0001"), 1, QStringLiteral("0001"), none});
        m_db.exec(insert, {7, QStringLiteral("0001"), 1, QStringLiteral("0001"), none});
        m_db.exec(insert, {7, QStringLiteral("0001"), 1, QStringLiteral("0001"), 10});
        m_db.exec(insert, {7, QStringLiteral("0001"), 1, QStringLiteral("0001"), none});
        // The following three rows each differ from the first course in one column (Corso,
        // NumDoma, PFA), so each starts again at 1.
        m_db.exec(insert, {7, QStringLiteral("0001"), 1, QStringLiteral("0002"), none}); // another course
        m_db.exec(insert, {8, QStringLiteral("0001"), 1, QStringLiteral("0001"), none}); // another application
        m_db.exec(insert, {7, QStringLiteral("0002"), 1, QStringLiteral("0001"), none}); // the code in another plan

        // Ordering by rowid lists rows in insertion order.
        const db::Rows rows = m_db.query(QStringLiteral("SELECT NumDoma, Corso, Progre FROM ") + table +
                                         QStringLiteral(" ORDER BY rowid"));
        QStringList got;
        for (const QVariantList& row : rows.rows)
            got << row[0].toString() + QLatin1Char('/') + row[1].toString() + QLatin1Char('/') + row[2].toString();
        // Trace: nulls give 1 and 2, the explicit 10 stays, the next null gives 11 (max 10 plus
        // 1); the last "7/0001/1" is the other plan, whose PFA the printed form leaves out.
        EXPECT_EQ(got, words("7/0001/1 7/0001/2 7/0001/10 7/0001/11 7/0002/1 8/0001/1 7/0001/1"));
    }
}

// The original database compared text without regard to case; the program's filters rely on it.
TEST_F(SchemaTest, CodesAndNamesCompareWithoutRegardToCase)
{
    // Every value is inserted in lowercase or mixed case, while the counts below query in
    // uppercase.
    m_db.execScript(
        QStringLiteral("INSERT INTO Province VALUES ('001', 'mr', 'Morlan', '01');"
                       "INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES ('a12b', 'Alfa', '001');"
                       "INSERT INTO StatiEsteri (CodStato, DenomStato) VALUES ('z100', 'Francia');"
                       "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo) VALUES ('a', 1, 1, 'sl');"
                       "INSERT INTO ParamPFA VALUES ('mr', 1000, 2000);"));
    // Each count must be 1; the QryCompo line shows that text read through a view also compares
    // without case.
    const char* counts[] = {
        "SELECT count(*) FROM Province WHERE PROV = '001' AND SIGPROV = 'MR' AND DESPROV = 'MORLAN'",
        "SELECT count(*) FROM Comuni WHERE CodComune = 'A12B' AND Denominazione = 'ALFA' AND Prov = '001'",
        "SELECT count(*) FROM StatiEsteri WHERE CodStato = 'Z100' AND DenomStato = 'FRANCIA'",
        "SELECT count(*) FROM CorsiCompo WHERE GrupOpe = 'A' AND TipoCompo = 'SL'",
        "SELECT count(*) FROM QryCompo WHERE GrupOpe = 'A' AND TipoCompo = 'SL'",
        "SELECT count(*) FROM ParamPFA WHERE SIGPROV = 'MR'",
    };
    for (const char* sql : counts)
        EXPECT_EQ(m_db.scalar(QString::fromLatin1(sql)).toInt(), 1) << sql;

    // A key differing only in case is the same key.
    EXPECT_THROW(m_db.exec(QStringLiteral("INSERT INTO ParamPFA VALUES ('MR', 1, 2)")), db::Error);
}

} // namespace
