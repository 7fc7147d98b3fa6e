/*
 * Exercises the plan store functions on the seeded database: saving and reading a plan card, the
 * per-plan lists of communes, sectors and seats, deleting a plan, the province lookups, the
 * validation messages, the association rows and the picker lists. The writers are gathered into
 * vectors of lambdas, so the read-only tests can run each one and require a db::Error with a given
 * code. Each test starts from a freshly created and seeded database with application 10 current.
 */
#include "PlanSeed.h"
#include "ProgramFolder.h"

#include "plan/AssociationStore.h"
#include "plan/PlanStore.h"
#include "plan/PlanValidation.h"
#include "plan/PromotoriStore.h"
#include "shell/DE.h"

#include <gtest/gtest.h>

using pseed::conta;
using pseed::esegui;
using pseed::s;
using pseed::testo;

namespace {

class PlanStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.createDatabase();
        pseed::all();
        pseed::corrente(10);
    }
    test::ProgramFolder m_folder;
};

TEST_F(PlanStoreTest, CardIsSavedWholeAndThePlaceholderNeverWipesTheLists)
{
    // The first call creates the placeholder card and returns true; the second finds it and
    // returns false. EsistePFA still gives 0, so a placeholder does not count as a plan.
    EXPECT_TRUE(plan::assicuraSegnaposto(10, s("0001")));
    EXPECT_FALSE(plan::assicuraSegnaposto(10, s("0001")));
    EXPECT_EQ(plan::EsistePFA(10), 0);
    // Lists stored at once while the card has no area yet survive a reload of the plan.
    ASSERT_TRUE(plan::aggiungiComune(10, s("0001"), s("001001")));
    // After a commune is stored, the placeholder call returns false again and the list keeps its
    // row.
    EXPECT_FALSE(plan::assicuraSegnaposto(10, s("0001")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SchedePFA_Comuni WHERE NumDoma=10"), 1);

    plan::SchedaPFA card;
    card.denPFA = s(" PIANO UNO ");
    card.codArea = 1;
    card.professionaleDescr = s("  IGNORATA  ");
    card.codAsse = s("1");
    card.chkPOC2 = true;
    // Area 1 and a description padded with spaces; the area decides whether the description is
    // kept.
    plan::salvaScheda(10, s("0001"), card);
    EXPECT_EQ(plan::EsistePFA(10), 1);
    auto letta = plan::leggiScheda(10, s("0001"));
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->denPFA, s(" PIANO UNO ")) << "the name is stored as typed";
    EXPECT_EQ(letta->professionaleDescr, QString()) << "written only for area 3";
    EXPECT_TRUE(letta->chkPOC2);
    EXPECT_FALSE(letta->chkPOC);

    card.codArea = 3;
    plan::salvaScheda(10, s("0001"), card);
    // With area 3 the description is stored trimmed: "  IGNORATA  " reads back as IGNORATA.
    EXPECT_EQ(plan::leggiScheda(10, s("0001"))->professionaleDescr, s("IGNORATA"));
    // A card another station deleted is added again by the save.
    esegui("DELETE FROM SchedePFA WHERE NumDoma=10");
    // Saved under plan 0002 after the card rows are gone, the card is read back there with area 3.
    plan::salvaScheda(10, s("0002"), card);
    EXPECT_EQ(plan::leggiScheda(10, s("0002"))->codArea, 3);
}

// The writers of an application's plan rows: those that add or change rows, and the deletions.
std::vector<std::function<void()>> aggiunte(qint32 n)
{
    // Each lambda calls one writer with fixed arguments for application n, so the same set can be
    // run against different applications.
    return {
        [n] { plan::salvaScheda(n, s("0001"), {}); },
        [n] { plan::aggiungiComune(n, s("0001"), s("001001")); },
        [n] { plan::aggiungiSettore(n, s("0001"), 5, s("C")); },
        [n] { plan::aggiungiSede(n, s("0001"), s("A"), 1, 2); },
        [n] { plan::eliminaPiano(n, s("0001")); }, // leaves its empty card
        [n] { plan::aggiungiMembro(n, s("A"), 2); },
        [n] { plan::SalvaDatiSedeAccreditata(n, s("A"), 2, 3, false, 0, s("F")); },
    };
}

std::vector<std::function<void()>> eliminazioni(qint32 n)
{
    // Removals from the lists, the area data and the association; the last removes A 2's seatless
    // row.
    return {
        [n] { plan::eliminaComune(n, s("0001"), s("001001")); },
        [n] {
            plan::cancellaDatiArea(n, s("0001"), {true, true, true});
        },
        [n] { plan::eliminaRigaATS(n, s("A"), 2, 0); },
    };
}

// Each writer must throw db::Error with the given code. One that returns normally is reported and
// the loop goes on, and any other exception type leaves the test.
void rifiutati(const std::vector<std::function<void()>>& writers, int codice)
{
    for (const auto& write : writers) {
        try {
            write();
            ADD_FAILURE() << "a write went through";
        } catch (const db::Error& error) {
            EXPECT_EQ(error.code(), codice);
        }
    }
}

TEST_F(PlanStoreTest, NothingIsWrittenForAnApplicationPrintedInFinal)
{
    // Application 11 is seeded as printed: no placeholder is made and no card is read.
    EXPECT_FALSE(plan::assicuraSegnaposto(11, s("0001")));
    EXPECT_FALSE(plan::leggiScheda(11, s("0001")));
    rifiutati(aggiunte(11), plan::SolaLettura);
    rifiutati(eliminazioni(11), plan::SolaLettura);
    // Neither the refused adds nor the refused deletions left rows in the three tables.
    EXPECT_EQ(conta("SELECT (SELECT COUNT(*) FROM SchedePFA) + (SELECT COUNT(*) FROM SchedePFA_Comuni) + "
                    "(SELECT COUNT(*) FROM CorsiOperAtt)"),
              0);
}

// Another station deletes the application current here: neither the plan's loading nor any save
// leaves rows behind for it, which a later application of the same number would inherit.
TEST_F(PlanStoreTest, NothingIsWrittenForAnApplicationAnotherStationDeleted)
{
    // A second connection opened in shared mode on the same file acts as the other station and
    // deletes application 10 under the first.
    db::Connection other;
    other.open(m_folder.databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
    other.exec(s("DELETE FROM Domande WHERE NumDoma = 10"));

    EXPECT_FALSE(plan::assicuraSegnaposto(10, s("0001")));
    // Every add now fails with code 3021 rather than with SolaLettura.
    rifiutati(aggiunte(10), 3021);
    for (const auto& remove : eliminazioni(10))
        EXPECT_NO_THROW(remove()) << "what is left of it may still go";
    // The promoters store refuses the deleted application as well.
    EXPECT_THROW(plan::PromotoriStore::aggiungi(shell::DE::CorsiDB(), 10, s("A"), 2), db::Error);
    EXPECT_EQ(conta("SELECT (SELECT COUNT(*) FROM SchedePFA) + (SELECT COUNT(*) FROM SchedePFA_Comuni) + "
                    "(SELECT COUNT(*) FROM CorsiOperAtt) + (SELECT COUNT(*) FROM SchedePromotoriSostenitori)"),
              0);
}

TEST_F(PlanStoreTest, ListsShowTheirEntriesInTheirOrderAndBelongToOnePlan)
{
    // 001003 is stored before 001001 in both plans, so the read order checked below comes from
    // sorting.
    for (const char* cod : {"001003", "001001"}) {
        plan::aggiungiComune(10, s("0001"), s(cod));
        plan::aggiungiComune(10, s("0002"), s(cod));
    }
    EXPECT_FALSE(plan::aggiungiComune(10, s("0002"), s("001001"))) << "a racing duplicate is refused, not an error";
    plan::aggiungiSettore(10, s("0001"), 15, s("C"));
    plan::aggiungiSettore(10, s("0001"), 5, s("C"));
    plan::aggiungiSede(10, s("0001"), s("A"), 2, 3);
    plan::aggiungiSede(10, s("0001"), s("A"), 1, 2);

    const QList<plan::Voce> comuni = plan::comuni(10, s("0001"));
    ASSERT_EQ(comuni.size(), 2);
    // Communes come by code, as "code - name - province sign", with the code as key.
    EXPECT_EQ(comuni.at(0).testo, s("001001 - ALTAVILLA - AL"));
    EXPECT_EQ(comuni.at(0).chiave, s("001001"));
    EXPECT_EQ(comuni.at(1).chiave, s("001003"));
    const QList<plan::Voce> settori = plan::settori(10, s("0001"));
    ASSERT_EQ(settori.size(), 2);
    // Sectors come by COD_GRUPPO: 10.1 (ID 15) before 10.2 (ID 5), although 5 was added last.
    EXPECT_EQ(settori.at(0).testo, s("15 - 10.1   LAVORAZIONE CARNE")) << "by COD_GRUPPO";
    EXPECT_EQ(settori.at(1).testo, s("  5 - 10.2   LAVORAZIONE PESCE"));
    EXPECT_EQ(settori.at(1).chiave, s("5"));
    const db::Rows sedi = plan::sediAccreditate(10, s("0001"));
    ASSERT_EQ(sedi.size(), 2);
    // Columns 4, 5 and 7 of a seat row hold the seat number, its name and its commune's name; seat
    // 2 comes before seat 3.
    EXPECT_EQ(sedi.rows.at(0).at(4).toLongLong(), 2) << "by Componente";
    EXPECT_EQ(sedi.rows.at(0).at(5).toString(), s("ALFA OPERATIVA"));
    EXPECT_EQ(sedi.rows.at(0).at(7).toString(), s("ALTAVILLA"));

    // Removing a commune from plan 0002 leaves plan 0001's two rows.
    plan::eliminaComune(10, s("0002"), s("001001"));
    EXPECT_EQ(plan::comuni(10, s("0002")).size(), 1);
    EXPECT_EQ(plan::comuni(10, s("0001")).size(), 2);
    plan::eliminaSede(10, s("0001"), s("A"), 1, 2);
    EXPECT_EQ(plan::sediAccreditate(10, s("0001")).size(), 1);

    const plan::Presenze p = plan::leggiPresenze(10, s("0001"));
    EXPECT_TRUE(p.comuni);
    EXPECT_TRUE(p.settori);
    EXPECT_FALSE(p.descrizione);
    // The flags choose which lists go; with only the first set, communes are cleared and sectors
    // and seats stay.
    plan::cancellaDatiArea(10, s("0001"), {true, false, false});
    EXPECT_EQ(plan::comuni(10, s("0001")).size(), 0);
    EXPECT_EQ(plan::settori(10, s("0001")).size(), 2);
    EXPECT_EQ(plan::sediAccreditate(10, s("0001")).size(), 1) << "an area change keeps the seats";
}

TEST_F(PlanStoreTest, DeletingAPlanIsAllOrNothingAndRefusedWhileItHasCourses)
{
    plan::SchedaPFA card;
    card.denPFA = s("UNO");
    card.codArea = 1;
    plan::salvaScheda(10, s("0001"), card);
    plan::salvaScheda(10, s("0002"), card);
    for (const char* pfa : {"0001", "0002"}) {
        plan::aggiungiComune(10, s(pfa), s("001001"));
        plan::aggiungiSettore(10, s(pfa), 5, s("C"));
        plan::aggiungiSede(10, s(pfa), s("A"), 1, 2);
    }
    plan::aggiungiMembro(10, s("A"), 2);
    esegui("INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso) VALUES (10, '0001', 1, '0001'), "
           "(10, '0001', 1, '0002')");
    // With two courses recorded for plan 0001, deletion returns that count and removes nothing.
    EXPECT_EQ(plan::eliminaPiano(10, s("0001")), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SchedePFA_Comuni WHERE PFA='0001'"), 1);

    // A failure half-way leaves everything as it was.
    esegui("DELETE FROM CorsiProp");
    // The trigger makes the insert into SchedePFA fail, so the deletion fails after removing rows;
    // the checks below show that the list row and the area are still there.
    esegui("CREATE TRIGGER blocca BEFORE INSERT ON SchedePFA BEGIN SELECT RAISE(ABORT, 'guasto'); END;");
    EXPECT_THROW(plan::eliminaPiano(10, s("0001")), db::Error);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SchedePFA_Comuni WHERE PFA='0001'"), 1);
    EXPECT_EQ(conta("SELECT COD_AREA FROM SchedePFA WHERE NumDoma=10 AND PFA='0001'"), 1);
    esegui("DROP TRIGGER blocca");

    // With no courses the deletion returns 0 and leaves an empty card: area 0 and blank text
    // fields.
    EXPECT_EQ(plan::eliminaPiano(10, s("0001")), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SchedePFA WHERE NumDoma=10 AND PFA='0001' AND COD_AREA=0 AND DenPFA='' "
                    "AND AmbitoTerr='' AND Professionale_Descr=''"),
              1);
    EXPECT_EQ(conta("SELECT (SELECT COUNT(*) FROM SchedePFA_Comuni WHERE PFA='0001') + (SELECT COUNT(*) FROM "
                    "SchedePFA_ATECO WHERE PFA='0001') + (SELECT COUNT(*) FROM SchedePFA_SediAccreditate WHERE "
                    "PFA='0001')"),
              0);
    // Plan 0002 keeps its three rows (one commune, one sector, one seat).
    EXPECT_EQ(conta("SELECT (SELECT COUNT(*) FROM SchedePFA_Comuni WHERE PFA='0002') + (SELECT COUNT(*) FROM "
                    "SchedePFA_ATECO WHERE PFA='0002') + (SELECT COUNT(*) FROM SchedePFA_SediAccreditate WHERE "
                    "PFA='0002')"),
              3);
    // The association row added for A 2 belongs to the application, not to the plan, and stays.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiOperAtt"), 1);
}

TEST_F(PlanStoreTest, TheProvinceListsOfferTheFirstAllowedEntry)
{
    // Of the axes allowed for 001 (2 and 1), the lowest code comes first, formatted as code, two
    // spaces and description.
    EXPECT_EQ(plan::primoAsse(s("001")), s("1  ASSE UNO"));
    EXPECT_EQ(plan::primaMisura(s("001"), s("1")), s("B  MISURA DI UNO")) << "not the measure of axis 2";
    // With no axis given, the result is still B.
    EXPECT_EQ(plan::primaMisura(s("001"), QString()), s("B  MISURA DI UNO"));
    // Of actions 7 and 4 allowed under B, 4 comes first.
    EXPECT_EQ(plan::primaAzione(s("001"), s("1"), s("B")), s("4  AZIONE QUATTRO"));
    // A province with no allowed axes gives an empty string.
    EXPECT_EQ(plan::primoAsse(s("009")), QString());
    EXPECT_EQ(plan::maxSpesaCorsi(s("AL")), 50000);
    // BR has no ParamPFA row, and the maximum reads as 0.
    EXPECT_EQ(plan::maxSpesaCorsi(s("BR")), 0);
}

// One validation case: the rows it needs, the expected outcome and the message texts in order.
struct CasoVerifica {
    const char* nome;
    qint32 numDoma;
    plan::DatiScheda dati;
    const char* sql; // rows of the case
    bool ok;
    QStringList testi;
    // The page the result points to, or -1 when nothing needs a page.
    int pagina;
};

TEST_F(PlanStoreTest, ValidationRules)
{
    const QString capofila = s("E' necessario indicare UNO e UNO SOLO soggetto Capofila");
    const QString partner = s("E' necessario indicare almeno un Ente oltre la Capofila");
    const QString miste = s("Non è possibile indicare, per uno stesso soggetto, una sede accreditata e una no.");
    const QString tipo = s("per ogni componente il R.T. deve essere indicata la tipologia di Erogazione .");
    const QString stampa = s("Fino a quando la situazione non verrà corretta non sarà possibile stampare la domanda ");
    const QString miste13 =
        s("Non è possibile indicare, per uno stesso soggetto attuatore, una sede accreditata e una no.");
    // Lead A 1 seat 2 and partner A 2 seat 3: a valid association, used here for application 12,
    // which is seeded without one.
    const char* associazioneBuona = "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, "
                                    "TipoErogazione) VALUES (12, 'A', 1, 2, 1, 'F'), (12, 'A', 2, 3, 0, 'N');";
    const plan::DatiScheda professionale{s("PIANO"), 3, s("CUOCO")};
    // Blocking errors give ok false with page 0 for the card's own fields and page 1 for the
    // association; warnings keep ok true and page -1 but still list their texts.
    const CasoVerifica casi[] = {
        {"blank name", 10, {s("   "), 3, s("X")}, "", false, {s("Indicare la Denominazione del P.F.A.")}, 0},
        {"no area", 10, {s("PIANO"), 0, {}}, "", false, {s("Indicare l' Area del P.F.A.")}, 0},
        {"territorial without communes",
         10,
         {s("PIANO"), 1, {}},
         "",
         false,
         {s("Indicare un elenco per l'area Territoriale.")},
         0},
        {"sectoral without sectors",
         10,
         {s("PIANO"), 2, {}},
         "",
         false,
         {s("Indicare un elenco per l'area Settoriale.")},
         0},
        {"four sectors",
         10,
         {s("PIANO"), 2, {}},
         "INSERT INTO SchedePFA_ATECO VALUES (10,'0001',5,'C'),(10,'0001',15,'C'),(10,'0001',31,'C'),"
         "(10,'0001',32,'C');",
         false,
         {s("Indicare da 1 a 3 Settori che presentano lo stesso codice sezione.")},
         0},
        {"two sections",
         10,
         {s("PIANO"), 2, {}},
         "INSERT INTO SchedePFA_ATECO VALUES (10,'0001',5,'C'),(10,'0001',30,'G');",
         false,
         {s("Indicare da 1 a 3 Settori che presentano lo stesso codice sezione.")},
         0},
        {"blank description",
         10,
         {s("PIANO"), 3, s("  ")},
         "",
         false,
         {s("Indicare una descrizione per l'area Professionale.")},
         0},
        {"complete association, three sectors of one section",
         10,
         {s("PIANO"), 2, {}},
         "INSERT INTO SchedePFA_ATECO VALUES (10,'0001',5,'C'),(10,'0001',15,'C'),(10,'0001',31,'C');"
         "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) VALUES "
         "(10, 'A', 1, 2, 1, 'F'), (10, 'A', 2, 3, 0, 'N');",
         true,
         {},
         -1},
        {"association without members only warns", 10, professionale, "", true, {capofila, partner, stampa}, -1},
        {"two leads and a missing type warn",
         10,
         professionale,
         "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) VALUES "
         "(10, 'A', 1, 2, 1, 'F'), (10, 'A', 2, 3, 1, '');",
         true,
         {capofila, partner, tipo, stampa},
         -1},
        {"mixed member warns, then blocks",
         10,
         professionale,
         "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) VALUES "
         "(10, 'A', 1, 2, 1, 'F'), (10, 'A', 2, 1, 0, 'N'), (10, 'A', 2, 0, 0, 'N');",
         false,
         {miste, stampa, miste13},
         1},
        {"seatless members beside another operator of their group and another group's of their number",
         10,
         professionale,
         "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) VALUES "
         "(10, 'A', 1, 2, 1, 'F'), (10, 'A', 2, 0, 0, 'N'), (10, 'B', 1, 0, 0, 'N');",
         true,
         {},
         -1},
        {"members without an association",
         12,
         professionale,
         associazioneBuona,
         false,
         {s("Per questa domanda, nella sezione 1.1.4, non è stata indicata la costituzione di Raggruppamento "
            "Temporaneo. Non possono essere presenti Soggetti formanti R.T  ")},
         1},
        {"no association, no members", 12, professionale, "", true, {}, -1},
    };
    // The sector and association tables are emptied before each case, so rows from one case never
    // reach the next.
    for (const CasoVerifica& c : casi) {
        esegui("DELETE FROM SchedePFA_ATECO; DELETE FROM CorsiOperAtt;");
        esegui(c.sql);
        // The case's application is made current, as it is when the application is open in the
        // shell.
        pseed::corrente(c.numDoma);
        const plan::EsitoVerifica e = plan::VerificaDati(c.numDoma, s("0001"), c.dati);
        EXPECT_EQ(e.ok, c.ok) << c.nome;
        QStringList testi;
        for (const plan::Avviso& a : e.messaggi)
            testi << a.text;
        // The texts are compared as a list, so both their order and their number count.
        EXPECT_EQ(testi, c.testi) << c.nome;
        EXPECT_EQ(e.pagina, c.pagina) << c.nome;
    }
}

TEST_F(PlanStoreTest, AssociationRowsFollowTheMemberAndSeatRules)
{
    plan::aggiungiMembro(10, s("A"), 2);
    esegui("UPDATE CorsiOperAtt SET denominazione='VECCHIO'");
    // Adding the same member again adds no second seatless row but rewrites the name from
    // CorsiOper.
    plan::aggiungiMembro(10, s("A"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiOperAtt"), 1) << "no second seatless row";
    EXPECT_EQ(testo("SELECT denominazione FROM CorsiOperAtt"), s("BETA SERVIZI"));

    using plan::EsitoSede;
    // The seatless row gets seat 3, so A 2 is left with a single row until the next add.
    EXPECT_EQ(plan::SalvaDatiSedeAccreditata(10, s("A"), 2, 3, false, 0, s("F")), EsitoSede::Salvata);
    plan::aggiungiMembro(10, s("A"), 2); // a mixed member: seat 3 and a seatless row
    EXPECT_EQ(plan::ContaSediEnte(10, s("A"), 2), 2);
    // With A 2 holding both seat 3 and a seatless row, the check returns false.
    EXPECT_FALSE(plan::VerificaSediMiste(10));
    // Giving the seatless row the seat the member already holds changes nothing.
    EXPECT_EQ(plan::SalvaDatiSedeAccreditata(10, s("A"), 2, 3, true, 0, s("N")), EsitoSede::Duplicata);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiOperAtt WHERE Componente=0 AND TipoErogazione IS NULL"), 1);
    // The row's own seat again: only the type and the flag change.
    EXPECT_EQ(plan::SalvaDatiSedeAccreditata(10, s("A"), 2, 3, true, 3, s("N")), EsitoSede::Salvata);
    EXPECT_EQ(testo("SELECT TipoErogazione FROM CorsiOperAtt WHERE Componente=3"), s("N"));
    // A row another station removed is added again.
    EXPECT_EQ(plan::SalvaDatiSedeAccreditata(10, s("A"), 1, 2, true, 9, s("F")), EsitoSede::Salvata);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiOperAtt WHERE GrupOpe='A' AND Operatore=1 AND Componente=2"), 1);

    // With true the rows mark the lead flag as x in column 4 and leave it empty for the others.
    const db::Rows lead = plan::righeATS(10, true);
    ASSERT_EQ(lead.size(), 3);
    EXPECT_EQ(lead.rows.at(0).at(4).toString(), s("x"));
    EXPECT_EQ(lead.rows.at(2).at(4).toString(), QString());
    const db::Rows byMember = plan::righeATS(10, false);
    // With false the first row is member A 1, named ALFA FORMAZIONE, in columns 2 and 3.
    EXPECT_EQ(byMember.rows.at(0).at(2).toLongLong(), 1);
    EXPECT_EQ(byMember.rows.at(0).at(3).toString(), s("ALFA FORMAZIONE"));
    // Only A 2's seatless row goes; its seat 3 row and A 1's row stay.
    plan::eliminaRigaATS(10, s("A"), 2, 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiOperAtt"), 2);
}

TEST_F(PlanStoreTest, MemberAndSeatPickerListsKeepToTheTerritorialScope)
{
    // One entry per operator: group, two spaces, number, two spaces, name.
    EXPECT_EQ(plan::vociOperatori(),
              QStringList({s("A  1  ALFA FORMAZIONE"), s("A  2  BETA SERVIZI"), s("B  7  GAMMA")}));
    // A 2 counts through seat 3, which lies in the scope.
    EXPECT_TRUE(plan::OperatoreInAmbito(s("A"), 2, s("A"), 1));
    EXPECT_FALSE(plan::OperatoreInAmbito(s("B"), 7, s("A"), 1)) << "another operator's legal seat does not count";
    EXPECT_TRUE(plan::OperatoreInAmbito(s("B"), 7, s("B"), 7)) << "the applicant's own legal seat counts";
    // The applicant's two seats: legal seat 1, which counts only because it belongs to the
    // applicant, and seat 2.
    const QStringList sedi = plan::righeSedi(s("A"), 1, s("A"), 1);
    ASSERT_EQ(sedi.size(), 2);
    EXPECT_EQ(sedi.at(0), s("1     - ALFA SEDE LEGALE      - VIA ROMA 1 - BORGO"));
    // For applicant A 2, A 1's legal seat is left out and only seat 2 remains.
    EXPECT_EQ(plan::righeSedi(s("A"), 1, s("A"), 2).size(), 1);

    // The applicant's seats outside the scope that are not its legal seat never qualify.
    esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('C', 3, 'DELTA');"
           "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, Indirizzo, CodComune)"
           " VALUES ('A', 1, 4, 'SO', 'ALFA FUORI AMBITO', 'VIA ROMA 4', '001002'),"
           " ('C', 3, 1, 'SO', 'DELTA OPERATIVA', 'VIA LAGO 1', '001002');");
    // Seat 4 lies outside the scope and is not a legal seat, so the list is unchanged.
    EXPECT_EQ(plan::righeSedi(s("A"), 1, s("A"), 1), sedi);
    // C 3 has only a non-legal seat outside the scope and does not count even as its own
    // applicant.
    EXPECT_FALSE(plan::OperatoreInAmbito(s("C"), 3, s("C"), 3));

    // The code is left-aligned in six characters and a 20-character name is padded to 22.
    EXPECT_EQ(plan::rigaSede(12, s("ABCDEFGHIJKLMNOPQRST"), s("V"), s("C")),
              s("12    - ABCDEFGHIJKLMNOPQRST  - V - C"));
    // A 21-character name is cut to its first 20 characters followed by a dot, so the fields that
    // follow stay aligned.
    EXPECT_EQ(plan::rigaSede(12, s("ABCDEFGHIJKLMNOPQRSTU"), s("V"), s("C")),
              s("12    - ABCDEFGHIJKLMNOPQRST. - V - C"));
}

} // namespace
