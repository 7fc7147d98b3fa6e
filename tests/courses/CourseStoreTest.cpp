/*
 * Runs the course store against a real database created by test::ProgramFolder in each SetUp and
 * reached through shell::DE::CorsiDB. The fixture's helpers write CorsiProp, CorsiIter, CorsiStrum
 * and ValoriChk rows directly with SQL, so each test can set up courses per application, seat and
 * plan, call courses functions and read the tables back. The tests cover course codes, insert,
 * update, reinsert, delete and duplicate together with the dependent rows. They also cover writes
 * refused with SolaLettura for a printed application, or with a 3021 error after a second shared
 * Connection on the same file has removed the application or the course. The last tests cover the
 * choice of course to show, row numbering, itinerary hour sums and the province check list.
 */
#include "ProgramFolder.h"

#include "courses/CheckList.h"
#include "courses/CourseRows.h"
#include "courses/CourseStore.h"
#include "shell/DE.h"

#include <gtest/gtest.h>

#include <span>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Application 1, seat 3, with courses in plan "0001" and plan "0002"; application 2 is printed in final.
class CourseStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.createDatabase();
        // Application 1 is writable and application 2 is printed (DomandaStampata 1); the tests
        // that expect a refused write use application 2.
        esegui("INSERT INTO Domande (NumDoma, DomandaStampata) VALUES (1, 0), (2, 1)");
    }

    // Every helper and every call under test goes through this one connection, so they see each
    // other's writes.
    static db::Connection& c() { return shell::DE::CorsiDB(); }
    static void esegui(const char* sql, const QVariantList& params = {}) { c().exec(s(sql), params); }
    static qint64 conta(const char* sql, const QVariantList& params = {})
    {
        return c().scalar(s(sql), params).toLongLong();
    }
    // A key is {application, plan, seat, code}, defaulting to application 1, seat 3 and plan 0001,
    // as set up in SetUp. Tests pass an empty code when inserisciCorso has to pick the code
    // itself.
    static courses::CourseKey chiave(const char* corso, const char* pfa = "0001", qint64 numDoma = 1, qint64 sede = 3)
    {
        return {numDoma, s(pfa), sede, s(corso)};
    }
    // Each course row gets the same fixed values (group 'A', operator 12, A1 10.5, GI 1, 'MOTIVO'
    // and CodQualif 'Q1') and the title "CORSO " plus its code, which the duplication test later
    // finds on the copy.
    static void corso(const char* corso, const char* pfa = "0001", qint64 numDoma = 1, qint64 sede = 3)
    {
        esegui("INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, DenCorso, "
               "a11_ParamA1, GI, Motivaz_Corso, CodQualif) VALUES (?, ?, ?, ?, 'A', 12, ?, 10.5, 1, 'MOTIVO', 'Q1')",
               {numDoma, s(pfa), sede, s(corso), QString(s("CORSO ") + s(corso))});
    }
    // Practice hours are 2 and FaD hours 1 in every row; only the theory hours vary, which the
    // hour sums below rely on. Progre is not given here.
    static void iter(const char* corso, const char* pfa, const char* argomento, double teo)
    {
        esegui("INSERT INTO CorsiIter (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, Argomento, Ore_Teo, "
               "Ore_Pra, Ore_FAD) VALUES (1, ?, 3, ?, 'A', 12, ?, ?, 2, 1)",
               {s(pfa), s(corso), s(argomento), teo});
    }
    static void strum(const char* corso, const char* pfa, const char* descrizione)
    {
        esegui("INSERT INTO CorsiStrum (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, Descrizione, Quant) "
               "VALUES (1, ?, 3, ?, 'A', 12, ?, 2)",
               {s(pfa), s(corso), s(descrizione)});
    }
    // Ticks are stored for province '001' only.
    static void chk(const char* corso, const char* pfa, int id, int valore)
    {
        esegui("INSERT INTO ValoriChk (NumDoma, PFA, SedeInteressata, Corso, Prov, ID, Valore) "
               "VALUES (1, ?, 3, ?, '001', ?, ?)",
               {s(pfa), s(corso), id, valore});
    }
    // Returns the topics of one course in Progre order, so order checks can compare lists
    // directly.
    static QStringList argomenti(const char* corso, const char* pfa = "0001")
    {
        QStringList list;
        const db::Rows rows = c().query(s("SELECT Argomento FROM CorsiIter WHERE NumDoma = 1 AND SedeInteressata = 3 "
                                          "AND Corso = ? AND PFA = ? ORDER BY Progre"),
                                        {s(corso), s(pfa)});
        for (const QVariantList& row : rows.rows)
            list << row[0].toString();
        return list;
    }

    // Every write is refused as a row another station has removed, with this description.
    static void rifiutate(std::span<const std::function<void()>> writers, const QString& descrizione)
    {
        // A writer that returns without throwing records a failure, and the loop goes on to the
        // next one. A writer that throws must carry code 3021 and exactly this description.
        for (const auto& write : writers) {
            try {
                write();
                ADD_FAILURE() << "a write went through";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.code(), 3021);
                EXPECT_EQ(e.description(), descrizione);
            }
        }
    }

    test::ProgramFolder m_folder;
};

TEST_F(CourseStoreTest, NextCodeIsHighestPlusOnePerApplicationSeatAndPlan)
{
    // With no course yet, the first code is 0001.
    EXPECT_EQ(courses::ProgrCorso(c(), 1, 3, s("0001")), s("0001"));
    corso("0001");
    corso("0005");
    corso("0009", "0002");
    corso("0012", "0001", 1, 4);
    corso("0020", "0001", 7, 3);
    // The next code is the highest one for that application, seat and plan, plus one, in four
    // digits. 0001 and 0005 under (1, 3, 0001) give 0006, plan 0002's 0009 gives 0010, and seat
    // 4's 0012 gives 0013. The course of application 7 counts for none of them.
    EXPECT_EQ(courses::ProgrCorso(c(), 1, 3, s("0001")), s("0006"));
    EXPECT_EQ(courses::ProgrCorso(c(), 1, 3, s("0002")), s("0010"));
    EXPECT_EQ(courses::ProgrCorso(c(), 1, 4, s("0001")), s("0013"));
    EXPECT_EQ(courses::ProgrCorso(c(), 1, 4, s("0002")), s("0001"));

    // An empty code in the key lets inserisciCorso take the same code ProgrCorso gives, 0006 here.
    const QString code = courses::inserisciCorso(
        c(), chiave(""), {{s("GrupOpe"), s("A")}, {s("DenCorso"), s("NUOVO")}, {s("CodQualif"), s("X")}});
    EXPECT_EQ(code, s("0006"));
    const db::Rows row = c().query(s("SELECT DenCorso, CodQualif, CompoResp FROM CorsiProp WHERE NumDoma = 1 AND "
                                     "SedeInteressata = 3 AND PFA = '0001' AND Corso = '0006'"));
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row.value(0, s("DenCorso")).toString(), s("NUOVO"));
    // The CodQualif passed in is not kept and reads back as empty text. CompoResp, which is not
    // passed, is Null.
    EXPECT_EQ(row.value(0, s("CodQualif")).toString(), QString());
    EXPECT_TRUE(row.value(0, s("CompoResp")).isNull());
}

TEST_F(CourseStoreTest, CodesEndAt9999AndAFullSeatStoresNothing)
{
    corso("9998");
    // 9998 is the highest code, so the next insert takes 9999 and the one after fails with
    // TroppiCorsi; duplicating 9998 fails as well.
    EXPECT_EQ(courses::inserisciCorso(c(), chiave(""), {{s("DenCorso"), s("ULTIMO")}}), s("9999"));
    try {
        courses::inserisciCorso(c(), chiave(""), {{s("DenCorso"), s("OLTRE")}});
        ADD_FAILURE() << "a code past 9999 was given";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), courses::TroppiCorsi);
    }
    EXPECT_THROW(courses::duplicaCorso(c(), chiave("9998")), db::Error);
    // Only 9998 and 9999 exist, so the failed calls wrote no row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp"), 2);
}

TEST_F(CourseStoreTest, ACourseDeletedElsewhereIsAddedAgainUnderItsOwnCode)
{
    corso("0002");
    esegui("DELETE FROM CorsiProp");
    // Once the course is deleted outside this call, the update finds no row and throws
    // DeletedRowError. reinserisciCorso then stores the fields under the same code 0002, again
    // without CodQualif.
    EXPECT_THROW(courses::aggiornaCorso(c(), chiave("0002"), {{s("DenCorso"), s("NUOVO")}}), db::DeletedRowError);
    courses::reinserisciCorso(c(), chiave("0002"), {{s("DenCorso"), s("NUOVO")}, {s("CodQualif"), s("X")}});
    EXPECT_EQ(c().scalar(s("SELECT DenCorso FROM CorsiProp WHERE Corso = '0002' AND PFA = '0001'")).toString(),
              s("NUOVO"));
    EXPECT_EQ(c().scalar(s("SELECT CodQualif FROM CorsiProp WHERE Corso = '0002'")).toString(), QString());
}

TEST_F(CourseStoreTest, UpdateOfADeletedCourseReportsTheDeletedRow)
{
    corso("0001");
    courses::aggiornaCorso(c(), chiave("0001"), {{s("DenCorso"), s("CAMBIATO")}});
    EXPECT_EQ(c().scalar(s("SELECT DenCorso FROM CorsiProp WHERE Corso = '0001'")).toString(), s("CAMBIATO"));
    // Updating a code that never existed throws the same error as updating one deleted elsewhere.
    EXPECT_THROW(courses::aggiornaCorso(c(), chiave("0002"), {{s("DenCorso"), s("X")}}), db::DeletedRowError);
}

TEST_F(CourseStoreTest, DeletionRemovesTheCourseRowsOfThatPlanOnly)
{
    // Both plans get courses 0001 and 0002, each with one itinerary row, one tool row and one tick
    // row, so the checks can tell apart rows of the other course or the other plan.
    for (const char* pfa : {"0001", "0002"}) {
        corso("0001", pfa);
        corso("0002", pfa);
        iter("0001", pfa, "A", 1);
        strum("0001", pfa, "S");
        chk("0001", pfa, 1, 1);
        iter("0002", pfa, "B", 1);
        strum("0002", pfa, "T");
        chk("0002", pfa, 1, 1);
    }
    // Deletion returns true when the course was there, and removes its rows from all four tables
    // for plan 0001 only.
    EXPECT_TRUE(courses::eliminaCorso(c(), chiave("0001")));
    for (const char* table : {"CorsiProp", "CorsiIter", "CorsiStrum", "ValoriChk"}) {
        SCOPED_TRACE(table);
        const QString sql = s("SELECT COUNT(*) FROM ") + s(table) + s(" WHERE PFA = ? AND Corso = ?");
        EXPECT_EQ(c().scalar(sql, {s("0001"), s("0001")}).toLongLong(), 0);
        EXPECT_EQ(c().scalar(sql, {s("0001"), s("0002")}).toLongLong(), 1);
        EXPECT_EQ(c().scalar(sql, {s("0002"), s("0001")}).toLongLong(), 1);
    }
    // Another station was first: nothing to remove, reported as such.
    EXPECT_FALSE(courses::eliminaCorso(c(), chiave("0001")));
    // A course given the code of the deleted last course starts without rows.
    EXPECT_TRUE(courses::eliminaCorso(c(), chiave("0002")));
    // Plan 0001 is now empty, so new courses get 0001 and 0002 again and show no itinerary, while
    // plan 0002's course 0002 still has its row B.
    EXPECT_EQ(courses::inserisciCorso(c(), chiave(""), {{s("DenCorso"), s("NUOVO")}}), s("0001"));
    EXPECT_TRUE(argomenti("0001").isEmpty());
    EXPECT_EQ(courses::inserisciCorso(c(), chiave(""), {{s("DenCorso"), s("NUOVO")}}), s("0002"));
    EXPECT_TRUE(argomenti("0002").isEmpty());
    EXPECT_EQ(argomenti("0002", "0002"), QStringList{s("B")});
}

TEST_F(CourseStoreTest, DuplicationCopiesRecordAndRowsUnderTheNextCode)
{
    // Courses 0001 to 0005 make 0006 the copy's code.
    for (const char* code : {"0001", "0002", "0003", "0004", "0005"})
        corso(code);
    corso("0002", "0002");
    iter("0002", "0001", "PRIMO", 1);
    iter("0002", "0001", "SECONDO", 2);
    iter("0002", "0001", "TERZO", 3);
    iter("0002", "0002", "ALTRO PIANO", 9);
    iter("0004", "0001", "ALTRO CORSO", 9);
    strum("0002", "0001", "LAVAGNA");
    strum("0002", "0002", "ALTRO PIANO");
    chk("0002", "0001", 1, 1);
    chk("0002", "0001", 2, 0);
    // Work rows an interrupted attempt left under the copy's key.
    esegui("INSERT INTO CorsiIter_App (NumDoma, PFA, SedeInteressata, Corso, Progre, Argomento) "
           "VALUES (1, '0001', 3, '0006', 1, 'AVANZO')");
    // A row already under the copy's code, and one under that code in the other plan.
    iter("0006", "0001", "GIA' PRESENTE", 5);
    iter("0006", "0002", "ALTRO PIANO", 5);

    // The three topics of the copy come after the row already under 0006, in the source's order.
    // The AVANZO work row in CorsiIter_App is not carried in.
    const QString code = courses::duplicaCorso(c(), chiave("0002"));
    EXPECT_EQ(code, s("0006"));
    EXPECT_EQ(argomenti("0006"), (QStringList{s("GIA' PRESENTE"), s("PRIMO"), s("SECONDO"), s("TERZO")}));
    // The copy of SECONDO keeps the source's theory, practice, FaD, group and operator values.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiIter WHERE Corso = '0006' AND PFA = '0001' AND Ore_Teo = 2 "
                    "AND Ore_Pra = 2 AND Ore_FAD = 1 AND GrupOpe = 'A' AND Operatore = 12"),
              1);
    // Numbered after the rows already there for the course, in the source's order; the other plan's
    // course of the same code keeps its own numbers.
    EXPECT_EQ(c().scalar(s("SELECT group_concat(Progre, ',') FROM (SELECT Progre FROM CorsiIter WHERE Corso = "
                           "'0006' AND PFA = '0001' ORDER BY Progre)"))
                  .toString(),
              s("1,2,3,4"));
    // Here conta returns the Progre value itself: plan 0002's row of 0006 keeps its number 1.
    EXPECT_EQ(conta("SELECT Progre FROM CorsiIter WHERE Corso = '0006' AND PFA = '0002'"), 1);
    // Only plan 0001's tool row of 0002 is copied, not the one in plan 0002.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiStrum WHERE Corso = '0006'"), 1);
    EXPECT_EQ(c().scalar(s("SELECT Descrizione FROM CorsiStrum WHERE Corso = '0006'")).toString(), s("LAVAGNA"));
    // Both ticks are copied with their values.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ValoriChk WHERE Corso = '0006' AND PFA = '0001'"), 2);
    EXPECT_EQ(conta("SELECT Valore FROM ValoriChk WHERE Corso = '0006' AND ID = 1"), 1);
    // The record's fields are copied except CodQualif, which reads back empty as it does on
    // insert.
    const db::Rows copy = c().query(s("SELECT DenCorso, a11_ParamA1, GI, Motivaz_Corso, CodQualif FROM CorsiProp "
                                      "WHERE NumDoma = 1 AND SedeInteressata = 3 AND PFA = '0001' AND Corso = '0006'"));
    ASSERT_EQ(copy.size(), 1);
    EXPECT_EQ(copy.value(0, s("DenCorso")).toString(), s("CORSO 0002"));
    EXPECT_DOUBLE_EQ(copy.value(0, s("a11_ParamA1")).toDouble(), 10.5);
    EXPECT_EQ(copy.value(0, s("GI")).toLongLong(), 1);
    EXPECT_EQ(copy.value(0, s("Motivaz_Corso")).toString(), s("MOTIVO"));
    EXPECT_EQ(copy.value(0, s("CodQualif")).toString(), QString());
    // Both work tables are empty after the copy.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiIter_App"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiStrum_App"), 0);
    // The source is untouched.
    EXPECT_EQ(argomenti("0002"), (QStringList{s("PRIMO"), s("SECONDO"), s("TERZO")}));
}

TEST_F(CourseStoreTest, DuplicationWithoutRowsAndAFailedDuplicationLeavesNothing)
{
    corso("0001");
    // A source with no rows still gets a copy, 0002.
    EXPECT_EQ(courses::duplicaCorso(c(), chiave("0001")), s("0002"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiIter"), 0);

    // The tool copy fails after the record and the itinerary were written: all of it goes back.
    iter("0001", "0001", "PRIMO", 1);
    strum("0001", "0001", "LAVAGNA");
    // The temporary trigger makes any tool row for 0003, the next copy's code, fail after the
    // record and itinerary copies have been written.
    esegui("CREATE TEMP TRIGGER guasto BEFORE INSERT ON CorsiStrum WHEN NEW.Corso = '0003' "
           "BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    EXPECT_THROW(courses::duplicaCorso(c(), chiave("0001")), db::Error);
    // None of the failed copy remains: 0003 has no record or itinerary, and only the two earlier
    // courses are left.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp WHERE Corso = '0003'"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiIter WHERE Corso = '0003'"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp"), 2);

    // A source another station removed.
    EXPECT_THROW(courses::duplicaCorso(c(), chiave("0009")), db::DeletedRowError);
}

TEST_F(CourseStoreTest, PrintedApplicationIsNeverWritten)
{
    corso("0001", "0001", 2);
    iter("0001", "0001", "X", 1);
    // A step counts as refused only if it throws db::Error with SolaLettura. Any other code, or a
    // step that returns normally, gives false.
    const auto refused = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const db::Error& e) {
            return e.code() == courses::SolaLettura;
        }
        return false;
    };
    // Application 2 was printed in SetUp, so insert, update, delete and duplicate are all refused,
    // and its course keeps its title.
    EXPECT_TRUE(refused([] { courses::inserisciCorso(c(), chiave("", "0001", 2), {}); }));
    EXPECT_TRUE(refused([] { courses::aggiornaCorso(c(), chiave("0001", "0001", 2), {{s("DenCorso"), s("X")}}); }));
    EXPECT_TRUE(refused([] { courses::eliminaCorso(c(), chiave("0001", "0001", 2)); }));
    EXPECT_TRUE(refused([] { courses::duplicaCorso(c(), chiave("0001", "0001", 2)); }));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma = 2"), 1);
    EXPECT_EQ(c().scalar(s("SELECT DenCorso FROM CorsiProp WHERE NumDoma = 2")).toString(), s("CORSO 0001"));
}

// Another station prints the application in final while its grids are open here: no row of it is
// added, changed or removed.
TEST_F(CourseStoreTest, RowsOfAnApplicationPrintedElsewhereAreNeverWritten)
{
    corso("0001");
    iter("0001", "0001", "X", 1);
    strum("0001", "0001", "LAVAGNA");
    const courses::CourseKey key = chiave("0001");
    const qint64 progre = conta("SELECT Progre FROM CorsiIter");
    const qint64 progreStrum = conta("SELECT Progre FROM CorsiStrum");
    // A second shared connection to the same file acts as another station; it marks application 1
    // as printed after the row numbers were read here.
    db::Connection other;
    other.open(c().path(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
    other.exec(s("UPDATE Domande SET DomandaStampata = 1 WHERE NumDoma = 1"));

    const courses::Riga riga{s("ARGOMENTO"), {2, 1, 0}};
    using courses::TipoRighe;
    const std::function<void()> writers[] = {
        [&] { courses::InserisciRiga(c(), TipoRighe::Iter, key, s("A"), s("12"), riga); },
        [&] { courses::InserisciRiga(c(), TipoRighe::Strum, key, s("A"), s("12"), riga); },
        [&] { courses::AggiornaRiga(c(), TipoRighe::Iter, key, progre, s("A"), s("12"), riga); },
        [&] { courses::AggiornaRiga(c(), TipoRighe::Strum, key, progreStrum, s("A"), s("12"), riga); },
        [&] { courses::EliminaRiga(c(), TipoRighe::Iter, key, progre); },
        [&] { courses::EliminaRiga(c(), TipoRighe::Strum, key, progreStrum); },
    };
    // Each of the six writes must be refused with SolaLettura, even though the flag was changed
    // through the other connection after the rows were read.
    for (const auto& write : writers) {
        try {
            write();
            ADD_FAILURE() << "a write went through";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), courses::SolaLettura);
        }
    }
    // The rows keep their values: theory 1 and practice 2 for the itinerary, LAVAGNA with quantity
    // 2 for the tool.
    EXPECT_EQ(argomenti("0001"), QStringList{s("X")});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiIter WHERE Ore_Teo = 1 AND Ore_Pra = 2"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiIter"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiStrum"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiStrum WHERE Descrizione = 'LAVAGNA' AND Quant = 2"), 1);
}

// Another station deletes the application while this one has its courses open: nothing of this
// station's is written for it, so no row is left for a later application of the same number.
TEST_F(CourseStoreTest, ApplicationAnotherStationDeletedIsNeverWritten)
{
    corso("0001");
    iter("0001", "0001", "X", 1);
    db::Connection other;
    other.open(c().path(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
    // Only the application row is removed; its course and itinerary row stay.
    other.exec(s("DELETE FROM Domande WHERE NumDoma = 1"));

    const courses::CourseKey key = chiave("0001");
    const std::function<void()> writers[] = {
        [] {
            // The insert is refused too, although its key names no course yet.
            courses::inserisciCorso(c(), chiave(""), {{s("DenCorso"), s("NUOVO")}});
        },
        [&] {
            courses::aggiornaCorso(c(), key, {{s("DenCorso"), s("CAMBIATO")}});
        },
        [&] {
            courses::reinserisciCorso(c(), chiave("0002"), {{s("DenCorso"), s("DI NUOVO")}});
        },
        [&] { courses::duplicaCorso(c(), key); },
        [&] {
            courses::InserisciRiga(c(), courses::TipoRighe::Strum, key, s("A"), s("12"), {s("LIM"), {1}});
        },
        [&] {
            courses::SalvaValoriChk(c(), key, s("001"), {{2, true}});
        },
    };
    // Each write, including the check list save, is refused with 3021 and a description that names
    // application 1.
    rifiutate(writers, s("Nessun record corrente: la domanda 1 non è più presente nella base dati."));
    // Only the course record and its itinerary row remain, two rows in all.
    EXPECT_EQ(conta("SELECT (SELECT COUNT(*) FROM CorsiProp) + (SELECT COUNT(*) FROM CorsiIter) + "
                    "(SELECT COUNT(*) FROM CorsiStrum) + (SELECT COUNT(*) FROM ValoriChk)"),
              2);
    EXPECT_EQ(c().scalar(s("SELECT DenCorso FROM CorsiProp")).toString(), s("CORSO 0001"));
    // What is left of it may still go.
    EXPECT_TRUE(courses::eliminaCorso(c(), key));
    // Deleting the course also removes its itinerary row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiIter"), 0);
}

// Another station deletes the course (with its rows) while its grids are open here: a row added or
// changed here is refused, else the next course given the code would show it as its own.
TEST_F(CourseStoreTest, RowsOfACourseAnotherStationDeletedAreNeverWritten)
{
    corso("0001");
    iter("0001", "0001", "X", 1);
    const qint64 progre = conta("SELECT Progre FROM CorsiIter");
    db::Connection other;
    other.open(c().path(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
    // The other station removes the record and its itinerary rows.
    other.exec(s("DELETE FROM CorsiProp WHERE Corso = '0001'"));
    other.exec(s("DELETE FROM CorsiIter WHERE Corso = '0001'"));

    const courses::CourseKey key = chiave("0001");
    const courses::Riga riga{s("ARGOMENTO"), {2, 1, 0}};
    const std::function<void()> writers[] = {
        [&] { courses::InserisciRiga(c(), courses::TipoRighe::Iter, key, s("A"), s("12"), riga); },
        [&] { courses::InserisciRiga(c(), courses::TipoRighe::Strum, key, s("A"), s("12"), riga); },
        [&] { courses::AggiornaRiga(c(), courses::TipoRighe::Iter, key, progre, s("A"), s("12"), riga); },
    };
    // Here the description names course 0001 instead of the application.
    rifiutate(writers, s("Nessun record corrente: il corso 0001 non è più presente nella base dati."));
    // Plan 0001 is empty, so a new course takes 0001 again, and neither grid shows a row left over
    // from the refused writes.
    EXPECT_EQ(courses::inserisciCorso(c(), chiave(""), {}), s("0001"));
    EXPECT_EQ(courses::LeggiRighe(c(), courses::TipoRighe::Iter, key).rows.size(), 0);
    EXPECT_EQ(courses::LeggiRighe(c(), courses::TipoRighe::Strum, key).rows.size(), 0);
}

TEST_F(CourseStoreTest, CourseShownAfterADeletion)
{
    corso("0003");
    corso("0001");
    corso("0002");
    corso("0004", "0002");
    // Returns the codes of one application, seat and plan in ascending order, whatever order they
    // were inserted in; plan 0002's 0004 is left out.
    const QStringList codes = courses::ElencoCorsi(c(), 1, 3, s("0001"));
    EXPECT_EQ(codes, (QStringList{s("0001"), s("0002"), s("0003")}));
    using courses::CorsoDopoEliminazione;
    // After a deletion, the next code in the list is shown, or the previous one when the last code
    // was deleted, and none when it was the only one.
    EXPECT_EQ(CorsoDopoEliminazione(codes, s("0002")), std::optional<QString>(s("0003")));
    EXPECT_EQ(CorsoDopoEliminazione(codes, s("0003")), std::optional<QString>(s("0002")));
    EXPECT_EQ(CorsoDopoEliminazione(QStringList{s("0001")}, s("0001")), std::nullopt);

    using courses::CorsoDaMostrare;
    // A code still in the list is kept; otherwise the first listed code is used, and an empty list
    // gives none.
    EXPECT_EQ(CorsoDaMostrare(codes, s("0002")), std::optional<QString>(s("0002")));
    EXPECT_EQ(CorsoDaMostrare(codes, s("0009")), std::optional<QString>(s("0001")));
    EXPECT_EQ(CorsoDaMostrare({}, s("0002")), std::nullopt);
}

TEST_F(CourseStoreTest, NextRowNumberAndItineraryHours)
{
    // With no rows under the key, numbering starts at 1.
    EXPECT_EQ(courses::ProssimoProgre(c(), s("CorsiIter_App"), chiave("0001")), 1);
    for (int progre : {1, 2, 5})
        esegui(
            "INSERT INTO CorsiIter_App (NumDoma, PFA, SedeInteressata, Corso, Progre) VALUES (1, '0001', 3, '0001', ?)",
            {progre});
    esegui("INSERT INTO CorsiIter_App (NumDoma, PFA, SedeInteressata, Corso, Progre) VALUES (1, '0001', 4, '0001', 9), "
           "(1, '0001', 3, '0002', 9), (2, '0001', 3, '0001', 9), (1, '0002', 3, '0001', 7)");
    // Rows of another seat, course, application or plan do not count.
    EXPECT_EQ(courses::ProssimoProgre(c(), s("CorsiIter_App"), chiave("0001")), 6);
    // A table without these key columns, such as Domande, makes the query fail with db::Error.
    EXPECT_THROW(courses::ProssimoProgre(c(), s("Domande"), chiave("0001")), db::Error);

    iter("0001", "0001", "A", 4);
    iter("0001", "0001", "B", 6);
    iter("0001", "0002", "ALTRO PIANO", 50);
    // Sums plan 0001's rows only: theory 4 + 6 = 10, practice 2 + 2 = 4, FaD 1 + 1 = 2, total 16.
    // Plan 0002's 50 hours are left out.
    const courses::OreIter ore = courses::SommaOreIter(c(), chiave("0001"));
    EXPECT_DOUBLE_EQ(ore.teoria, 10);
    EXPECT_DOUBLE_EQ(ore.pratica, 4);
    EXPECT_DOUBLE_EQ(ore.fad, 2);
    EXPECT_DOUBLE_EQ(ore.totale(), 16);
}

// The province's check list in the order of its own list (Ordine, then ID), other provinces and kinds
// left out; the ticks stored per course, added once and then updated.
TEST_F(CourseStoreTest, CheckListInTheProvincesOrderAndTicksPerCourse)
{
    // Kinds T, C and L are listed, while the lowercase t and the Null kind are left out.
    esegui("INSERT INTO Metadati (ID, Tipo, Etichetta) VALUES (1, 'T', 'TITOLO'), (2, 'C', 'AULE'), "
           "(3, 'L', 'NOTA'), (4, 't', 'MINUSCOLO'), (5, NULL, 'SENZA TIPO'), (6, 'C', 'LABORATORI')");
    esegui("INSERT INTO Legami (PROV, ID, Numero, Ordine) VALUES ('001', 6, '2', 1), ('001', 1, NULL, 2), "
           "('001', 2, '1', 3), ('001', 3, '', 3), ('001', 4, NULL, 4), ('001', 5, NULL, 5), ('002', 2, '9', 0)");
    QStringList voci;
    for (const courses::VoceChk& voce : courses::CaricaMetadati(c(), s("001")))
        voci << voce.tipo + s(":") + QString::number(voce.id) + s(":") + courses::TestoVoce(voce);
    // Province 001's Ordine puts ID 6 first, then 1, then 2 and 3, which share Ordine 3 and follow
    // ID order; province 002's link is ignored. The C entries, which have a Numero, read "number -
    // label", while the T and L entries, with a Null or empty Numero, read four spaces and the
    // label.
    EXPECT_EQ(voci, (QStringList{s("C:6:2 - LABORATORI"), s("T:1:    TITOLO"), s("C:2:1 - AULE"), s("L:3:    NOTA")}));

    corso("0001");
    corso("0001", "0002");
    courses::SalvaValoriChk(c(), chiave("0001"), s("001"), {{2, true}, {6, false}});
    courses::SalvaValoriChk(c(), chiave("0001"), s("001"), {{2, false}, {6, true}});
    // Saving twice leaves two rows: the second save updates ticks 2 and 6 instead of adding rows,
    // and reading back gives its values.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ValoriChk"), 2);
    EXPECT_EQ(courses::LeggiValoriChk(c(), chiave("0001"), s("001")), (QMap<qint64, bool>{{2, false}, {6, true}}));
    // Ticks belong to one course and plan, so the same code in plan 0002 has none.
    EXPECT_TRUE(courses::LeggiValoriChk(c(), chiave("0001", "0002"), s("001")).isEmpty());
    // Application 2 is printed, so saving its ticks throws.
    EXPECT_THROW(courses::SalvaValoriChk(c(), chiave("0001", "0001", 2), s("001"), {{2, true}}), db::Error);
}

} // namespace
