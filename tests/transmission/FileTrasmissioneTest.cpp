/*
 * Tests the writer of an application's transmission file against a seeded course database: the
 * fixture fills application 10 with one row or more of each kind and application 11 with rows that
 * must stay out, then each test calls transmission::CreaFile or ScriviFileTrasmissione and checks
 * the written bytes against a golden file, the sequence of record letters, single fields or the
 * message boxes shown. The program folder and its database are built in SetUp before the fixture
 * runs, and shell::state() carries the current application, the contact field and the resulting
 * file name between the writer and the tests. ScriptedMessages must be told how many boxes to
 * answer before a call that shows them. The last tests cover the amount formatting, the comma
 * conversion and the record builder on their own.
 */
#include "transmission/FileTrasmissione.h"
#include "transmission/RecordCancelletto.h"

#include "../plan/PromotoriSeed.h"
#include "../register/Section12Seed.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"
#include "shell/DE.h"
#include "shell/Program.h"
#include "shell/State.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The golden file under ORV_GOLDEN_DIR carries this same name, so one constant serves both the
// expected name and the expected bytes.
const QString NomeAtteso = u"ORVANTESKAL_6_10.A1"_s;
// Every error text ends with this suffix, line feed before carriage return.
const QString Dopo = u"\n\rdurante la creazione del file di trasmissione con i dati della domanda"_s;
// The second box of any failed writing: error number 0 with the same two spaces and suffix that
// errore() produces.
const QString Generale = u"Errore  0 --> "_s + Dopo;

// For example titolo("ScriviRec_E") gives "Creazione file di trasmissione - ScriviRec_E", the
// title of that writer's box.
QString titolo(const char* procedura)
{
    return u"Creazione file di trasmissione - "_s + QString::fromUtf8(procedura);
}

// For example errore(6, "Overflow") gives "Errore  6 --> Overflow" followed by Dopo.
QString errore(int numero, const char* testo)
{
    return u"Errore  "_s + QString::number(numero) + u" --> "_s + QString::fromUtf8(testo) + Dopo;
}

// All fixture SQL goes through the same connection the writer reads, so the rows are visible to it
// without any reload.
db::Connection& c()
{
    return shell::DE::CorsiDB();
}

// Parameters bind in order to the positional ? markers.
void esegui(const QString& sql, const QVariantList& params = {})
{
    c().exec(sql, params);
}

// Application 10 of operator A 1: one plan (and an empty plan row), two communes, one sector, two
// supporting entities and a promoter, an association of two members, two courses with itinerary and
// tools rows. Application 11 has rows of its own that must not appear.
void fixture()
{
    // Both applications belong to the same operator, so only the NumDoma filter keeps application
    // 11 out of the file.
    s12::domanda(c(), 10, "A", 1);
    s12::domanda(c(), 11, "A", 1);
    // Day and month are single digits here, so record A's birth date relies on the padding
    // DataAAAAMMGG applies.
    esegui(u"UPDATE Domande SET LegGGNasc = '5', LegMMNasc = '3', A_MMPrece = '2', ATS = 1, CodComune = 'C001',"
           u" Indirizzo = 'VIA ROMA 1', StatoEstero = '', CittaEstero = NULL WHERE NumDoma = 10"_s);
    // Together with the sector and operator rows below, these rows are what the minimal test
    // removes; deleting all three drops I, I, L, O and O from the record letters.
    promo::soggetto(c(), 10, "B", 5, true);
    promo::soggetto(c(), 10, "C", 9);
    promo::soggetto(c(), 10, "C", 3);
    promo::soggetto(c(), 11, "D", 1);
    // Plan 0002 has area 0 and so gets no J record; plan 0001 keeps surrounding spaces in its
    // description and a NULL second flag.
    esegui(u"INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA, Professionale_Descr, chkPOC, chkPOC2) VALUES"
           u" (10, '0002', '', 0, NULL, 0, 0), (10, '0001', 'PIANO CUCINA', 1, ' Cucina ', 1, NULL),"
           u" (11, '0001', 'ALTRO', 2, NULL, 0, 0)"_s);
    // Two communes of plan 0001 give the two K records; application 11's commune must not be
    // written.
    esegui(u"INSERT INTO SchedePFA_Comuni (NumDoma, PFA, CodComune) VALUES (10, '0001', 'C002'),"
           u" (10, '0001', 'C001'), (11, '0001', 'C005')"_s);
    esegui(u"INSERT INTO SchedePFA_ATECO (NumDoma, PFA, ID_ATECO) VALUES (10, '0001', 802)"_s);
    // Operator 3 is inserted first; the NullDeliveryType failure targets that row.
    esegui(u"INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) VALUES"
           u" (10, 'A', 3, 0, 0, 'F'), (10, 'A', 1, 2, 1, 'N')"_s);
    // Course 0002 names subarea 3, so deleting this row makes ScriviRec_E fail with error 3021.
    esegui(u"INSERT INTO T_AreaSottoarea (ID_AREA_PROFESSIONALE, ID_SOTTOAREA, ID_AMBITO) VALUES (1, 2, 15),"
           u" (1, 3, 16)"_s);
    const QString corso =
        u"INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, DenCorso, IF_1,"
        u" PresenzaMinimaOre, CodAsse, CodMisura, CodAzione, CodDest, CodScol, CodCert, Area, SottoArea, Finalita,"
        u" NumAll, DurataAnnOre, a11_ParamA1, a11_Ore, a11_ParamC1, Spesa1_10euro, chkPOC_0, chkPOC_1)"
        u" VALUES (?, '0001', 2, ?, 'A', 1, ?, ?, ?, '1', 'B', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // Inserted out of key order: the file follows the key.
    esegui(corso, {10,      u"0002"_s, u"PASTICCERIA"_s, 0, 40, u"4"_s, 1,  1, 2,
                   u"01"_s, u"3"_s,    u"ALTRO"_s,       8, 60, 10.0,   60, 2, 0.0,
                   0,       0});
    // With A1 12,5 x 100 hours x C1 1 + 1234,567 this course's amount is 2484,567, written as
    // 2484.57; adding course 0002's 10 x 60 x 2 + 0 = 1200 gives the plan total 3684,567. The
    // accented letter and the dash both have a Windows-1252 byte.
    esegui(corso, {10,
                   u"0001"_s,
                   u"Cucina è arte – livello 1"_s,
                   1,
                   80,
                   u"7"_s,
                   3,
                   2,
                   1,
                   u"01 - AGROALIMENTARE"_s,
                   u"02 - RISTORAZIONE"_s,
                   u"SVILUPPO DELLE AREE PROFESSIONALI STRATEGICHE PER L'ECONOMIA REGIONALE"_s,
                   12,
                   100,
                   12.5,
                   100,
                   1,
                   1234.567,
                   0,
                   1});
    // This course carries a NULL action code.
    esegui(corso, {11,      u"0001"_s,  u"ALTRA"_s, 0,  10,  u"7"_s, 1, 1,   1, u"01"_s,
                   u"02"_s, QVariant(), 1,          10, 1.0, 1,      1, 0.0, 0, 0});
    // Itinerary and tools rows repeat the full course key of course 0001 so that they belong to
    // it.
    esegui(u"INSERT INTO CorsiIter (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, Progre, Argomento,"
           u" Ore_Teo, Ore_Pra, Ore_FAD) VALUES (10, '0001', 2, '0001', 'A', 1, 1, 'IGIENE', 10, 5, 0)"_s);
    esegui(u"INSERT INTO CorsiStrum (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, Progre, Descrizione,"
           u" Quant) VALUES (10, '0001', 2, '0001', 'A', 1, 1, 'FORNO', 2)"_s);
}

QByteArray golden()
{
    // Not beside __FILE__: a compiler cache may make that path relative to the build.
    QFile file(QString::fromUtf8(ORV_GOLDEN_DIR "/") + NomeAtteso);
    // If the file cannot be opened the failure names the path, and readAll then returns empty
    // bytes so every comparison with it fails as well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// The fields of the written record that begins with the letter (the first such line).
QStringList record(const QByteArray& bytes, char lettera)
{
    // Written lines end in CR LF, so after splitting on LF each line still carries its CR.
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.size() > 2 && line.at(0) == '#' && line.at(1) == lettera && line.at(2) == '#') {
            // chopped(1) drops the CR and mid() the outer # signs: "#A#,#x#\r" becomes the fields
            // "A" and "x", so value(0) is the letter and value(8) the ninth field.
            const QString text = QString::fromLatin1(line.chopped(1));
            return text.mid(1, text.size() - 2).split(u"#,#"_s);
        }
    }
    // No such record gives an empty list, whose value() is an empty string.
    return {};
}

QString lettere(const QByteArray& bytes)
{
    QString out;
    for (const QByteArray& line : bytes.split('\n')) {
        // The piece after the final LF is empty and is skipped; any other line contributes its
        // second character, the record letter.
        if (line.size() > 1)
            out += QLatin1Char(line.at(1));
    }
    return out;
}

class FileTrasmissioneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database must exist before fixture() inserts into it.
        folder.createDatabase();
        fixture();
        shell::state().gNumDoma = 10;
        // Record A takes its E-Mail field from this state value, not from the database.
        shell::state().gEmail = u"contatto@example.org"_s;
    }

    QString percorso(const QString& nome = NomeAtteso) const { return folder.filePath(nome); }
    QByteArray scritto(const QString& nome = NomeAtteso) const { return folder.readFile(nome); }
    // Files of the program folder other than the configuration and the database.
    QStringList altriFile() const
    {
        // Hidden files are listed too, so a leftover temporary file of the writer would be caught.
        QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        files.removeAll(u"ORVANTESKAL.INI"_s);
        // Files that begin with the database name, such as its side files, are not output of the
        // writer.
        files.removeIf([](const QString& f) { return f.startsWith(u"ORVANTESKAL.db"_s); });
        return files;
    }

    test::ProgramFolder folder;
    test::ScriptedMessages messages;
};

// The full file begins and ends with a Z record, as the letters ZABIIJKKLOOEEZ of a repeated
// writing show.
TEST_F(FileTrasmissioneTest, WritesTheApplicationByteForByte)
{
    ASSERT_TRUE(transmission::CreaFile(10));
    EXPECT_EQ(shell::state().gNomeFileTrasm, NomeAtteso);
    EXPECT_EQ(scritto(), golden());
    EXPECT_EQ(altriFile(), QStringList{NomeAtteso});
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(FileTrasmissioneTest, FiguresAreThoseOfTheApplicationWrittenWhateverIsCurrent)
{
    shell::state().gNumDoma = 11;
    QString nome;
    // The application is passed explicitly and the chosen name comes back through the pointer, so
    // the current application 11 plays no part.
    ASSERT_TRUE(transmission::ScriviFileTrasmissione(folder.path(), 10, &nome));
    EXPECT_EQ(nome, NomeAtteso);
    EXPECT_EQ(scritto(), golden());
}

TEST_F(FileTrasmissioneTest, WritingAgainReplacesTheFile)
{
    ASSERT_TRUE(transmission::CreaFile(10));
    esegui(u"UPDATE SchedePFA SET DenPFA = 'PIANO NUOVO' WHERE NumDoma = 10 AND PFA = '0001'"_s);
    // Z field 8 carries the writing date taken from the folder's clock, here 20270102.
    folder.setNow(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
    ASSERT_TRUE(transmission::CreaFile(10));
    const QByteArray bytes = scritto();
    EXPECT_EQ(record(bytes, 'J').value(8), u"PIANO NUOVO"_s);
    EXPECT_EQ(record(bytes, 'Z').value(8), u"20270102"_s);
    // The second writing replaces the first instead of appending: the letters are those of a
    // single file.
    EXPECT_EQ(lettere(bytes), u"ZABIIJKKLOOEEZ"_s);
}

TEST_F(FileTrasmissioneTest, MinimalApplicationWritesOnlyItsRecords)
{
    esegui(u"DELETE FROM SchedePromotoriSostenitori"_s);
    esegui(u"DELETE FROM SchedePFA_ATECO"_s);
    esegui(u"DELETE FROM CorsiOperAtt"_s);
    ASSERT_TRUE(transmission::CreaFile(10));
    EXPECT_EQ(lettere(scritto()), u"ZABJKKEEZ"_s);
}

TEST_F(FileTrasmissioneTest, ComputedAmountsRoundHalfAwayFromZeroOnTheirDecimalValue)
{
    // 10,5 x 10 x 1 + 9,415 is 114,415, which the binary sum holds as 114,41499999999999.
    esegui(u"UPDATE CorsiProp SET a11_ParamA1 = 10.5, a11_Ore = 10, a11_ParamC1 = 1, Spesa1_10euro = 9.415"
           u" WHERE NumDoma = 10 AND Corso = '0001'"_s);
    // The plan's total, 114,415 + 1,5, is held as 115,91499999999999.
    esegui(u"UPDATE CorsiProp SET a11_ParamA1 = 0.5, a11_Ore = 1, a11_ParamC1 = 3, Spesa1_10euro = 0"
           u" WHERE NumDoma = 10 AND Corso = '0002'"_s);
    // Binary rounding would give 114.41 and 115.91; the writer rounds the decimal value upward to
    // 114.42 and 115.92.
    ASSERT_TRUE(transmission::CreaFile(10));
    const QByteArray bytes = scritto();
    QList<QStringList> corsi;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.startsWith("#E#"))
            corsi << QString::fromLatin1(line.chopped(2).mid(1)).split(u"#,#"_s);
    }
    ASSERT_EQ(corsi.size(), 2);
    EXPECT_EQ(corsi.at(0).value(22), u"114.42"_s);
    EXPECT_EQ(corsi.at(0).value(23), u"10.50"_s);
    EXPECT_EQ(corsi.at(1).value(22), u"1.50"_s);
    EXPECT_EQ(record(bytes, 'J').value(16), u"115.92"_s);
}

TEST_F(FileTrasmissioneTest, WholeNumbersRoundHalfToEven)
{
    esegui(u"UPDATE CorsiProp SET DurataAnnOre = 2.5, a11_Ore = 3.5, a11_ParamC1 = 0.5 WHERE NumDoma = 10"
           u" AND Corso = '0001'"_s);
    ASSERT_TRUE(transmission::CreaFile(10));
    const QStringList corso = record(scritto(), 'E');
    // 2,5 goes to the even 2, 3,5 to 4 and 0,5 to 0.
    EXPECT_EQ(corso.value(21), u"2"_s);
    EXPECT_EQ(corso.value(24), u"4"_s);
    EXPECT_EQ(corso.value(25), u"0"_s);
}

TEST_F(FileTrasmissioneTest, APlanWithoutAnAreaSendsNeitherItsCommunesNorItsSectors)
{
    // Plan 0002 has no area (no J record), yet keeps a commune and a sector.
    esegui(u"INSERT INTO SchedePFA_Comuni (NumDoma, PFA, CodComune) VALUES (10, '0002', 'C009')"_s);
    esegui(u"INSERT INTO SchedePFA_ATECO (NumDoma, PFA, ID_ATECO) VALUES (10, '0002', 701)"_s);
    ASSERT_TRUE(transmission::CreaFile(10));
    EXPECT_EQ(scritto(), golden());
}

TEST_F(FileTrasmissioneTest, BirthDateOfTheWrongLengthIsLeftEmpty)
{
    // A two-character year cannot form an eight-character date, so field 14 of record A stays
    // empty.
    esegui(u"UPDATE Domande SET LegAAAANasc = '70' WHERE NumDoma = 10"_s);
    ASSERT_TRUE(transmission::CreaFile(10));
    EXPECT_EQ(record(scritto(), 'A').value(14), QString());
    EXPECT_EQ(transmission::DataAAAAMMGG(u"5"_s, u"3"_s, u"1970"_s), u"19700305"_s);
    EXPECT_EQ(transmission::DataAAAAMMGG(u"15"_s, u"11"_s, u"1970"_s), u"19701115"_s);
}

TEST_F(FileTrasmissioneTest, DebugNamesTheFileSoThatItIsNotAcquired)
{
    // With DEBUG the file gets a DEBUG_ prefix and two boxes are shown before writing, the first
    // without an icon; the content is unchanged.
    shell::setCommandLine(u"DEBUG"_s);
    messages.answerOk(2);
    ASSERT_TRUE(transmission::CreaFile(10));
    EXPECT_EQ(shell::state().gNomeFileTrasm, u"DEBUG_"_s + NomeAtteso);
    EXPECT_EQ(scritto(u"DEBUG_"_s + NomeAtteso), golden());
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown().at(0).text, u"Modifico il nome dell'allegato in modo che non venga acquisito."_s);
    EXPECT_EQ(messages.shown().at(0).icon, ui::Icon::None);
    EXPECT_EQ(messages.shown().at(1).text, u"verificare la nuova Certificazione 10"_s);
}

TEST_F(FileTrasmissioneTest, DebugRunsAFailingCourseStepOnceMoreThenReports)
{
    shell::setCommandLine(u"DEBUG"_s);
    esegui(u"UPDATE CorsiProp SET a11_Ore = NULL WHERE NumDoma = 10 AND Corso = '0002'"_s);
    // Five boxes: the two of DEBUG, the RESUME notice of the repeated step, then the course
    // writer's error and the general one.
    messages.answerOk(5);
    EXPECT_FALSE(transmission::CreaFile(10));
    QStringList texts;
    for (const test::ShownBox& box : messages.shown())
        texts << box.text;
    EXPECT_EQ(texts, (QStringList{u"Modifico il nome dell'allegato in modo che non venga acquisito."_s,
                                  u"verificare la nuova Certificazione 10"_s, u"RESUME"_s,
                                  errore(94, "Utilizzo non valido di Null"), Generale}));
    EXPECT_TRUE(altriFile().isEmpty());
}

// name becomes the test name, sql breaks the fixture, procedura is the writer expected in the
// first box title and text its message.
struct Failure {
    const char* name;
    const char* sql;
    const char* procedura;
    QString text;
};

// Lets googletest print the parameter by its name.
void PrintTo(const Failure& f, std::ostream* os)
{
    *os << f.name;
}

class FailureTest : public FileTrasmissioneTest, public ::testing::WithParamInterface<Failure> {};

// Every failure is reported by its writer, then by the writing as a whole; no file stays under the
// name, not even the complete one of an earlier writing, since the writing replaces it.
TEST_P(FailureTest, ReportsAndLeavesNoFile)
{
    const Failure& f = GetParam();
    // A complete file is written first, so the test also proves that a failed writing removes the
    // earlier file.
    ASSERT_TRUE(transmission::CreaFile(10));
    esegui(QString::fromUtf8(f.sql));
    messages.answerOk(2);
    EXPECT_FALSE(transmission::CreaFile(10));
    // A failed writing leaves no file name in the state.
    EXPECT_EQ(shell::state().gNomeFileTrasm, QString());
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown().at(0).title, titolo(f.procedura));
    EXPECT_EQ(messages.shown().at(0).text, f.text);
    EXPECT_EQ(messages.shown().at(0).icon, ui::Icon::Critical);
    EXPECT_EQ(messages.shown().at(1).title, titolo("Nomina_e_Crea"));
    EXPECT_EQ(messages.shown().at(1).text, Generale);
    EXPECT_TRUE(altriFile().isEmpty()) << altriFile().join(u' ').toStdString();

    // Put right, the next writing completes.
    messages.clear();
    // Several failures change or delete fixture rows, so every table is emptied and the fixture
    // rebuilt before the final writing.
    esegui(u"DELETE FROM CorsiProp"_s);
    esegui(u"DELETE FROM SchedePFA"_s);
    esegui(u"DELETE FROM CorsiOperAtt"_s);
    esegui(u"DELETE FROM Domande"_s);
    esegui(u"DELETE FROM SchedePromotoriSostenitori"_s);
    esegui(u"DELETE FROM SchedePFA_Comuni"_s);
    esegui(u"DELETE FROM SchedePFA_ATECO"_s);
    esegui(u"DELETE FROM T_AreaSottoarea"_s);
    esegui(u"DELETE FROM CorsiIter"_s);
    esegui(u"DELETE FROM CorsiStrum"_s);
    fixture();
    ASSERT_TRUE(transmission::CreaFile(10));
    EXPECT_EQ(scritto(), golden());
}

INSTANTIATE_TEST_SUITE_P(
    Writers, FailureTest,
    ::testing::Values(Failure{"NoAreaPlan", "UPDATE SchedePFA SET COD_AREA = 0 WHERE NumDoma = 10", "ScriviRec_J",
                              u"ANOMALIA: nessuna scheda PFA trovata. Impossibile continuare"_s},
                      Failure{"NoCourse", "DELETE FROM CorsiProp WHERE NumDoma = 10", "ScriviRec_E",
                              u"ANOMALIA: nessun corso trovato. Impossibile continuare"_s},
                      Failure{"NullCorrespondence", "UPDATE Domande SET Corrispondenza = NULL WHERE NumDoma = 10",
                              "ScriviRec_A", errore(13, "Tipo non corrispondente")},
                      Failure{"NullHours", "UPDATE CorsiProp SET a11_Ore = NULL WHERE NumDoma = 10 AND Corso = '0002'",
                              "ScriviRec_E", errore(94, "Utilizzo non valido di Null")},
                      Failure{"NullTransferAmount", "UPDATE CorsiProp SET Spesa1_10euro = NULL WHERE NumDoma = 10",
                              "ScriviRec_E", errore(94, "Utilizzo non valido di Null")},
                      Failure{"NullDeliveryType", "UPDATE CorsiOperAtt SET TipoErogazione = NULL WHERE Operatore = 3",
                              "ScriviRec_O", errore(94, "Utilizzo non valido di Null")},
                      Failure{"NoScopeForTheArea", "DELETE FROM T_AreaSottoarea WHERE ID_SOTTOAREA = 3", "ScriviRec_E",
                              errore(3021, "Errore definito dall'applicazione o dall'oggetto")},
                      Failure{"HoursBeyondSixteenBits", "UPDATE CorsiProp SET DurataAnnOre = 40000 WHERE NumDoma = 10",
                              "ScriviRec_E", errore(6, "Overflow")}),
    [](const ::testing::TestParamInfo<Failure>& p) { return std::string(p.param.name); });

TEST_F(FileTrasmissioneTest, MissingApplicationIsReportedAndNothingIsCreated)
{
    // Only the NomeFile box appears: no writing is started, so no general box follows it.
    messages.answerOk();
    EXPECT_FALSE(transmission::CreaFile(99));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, titolo("NomeFile"));
    EXPECT_EQ(messages.last().text,
              u"ANOMALIA: domanda non trovata nella tavola delle domande. Impossibile continuare"_s);
    EXPECT_TRUE(altriFile().isEmpty());
}

TEST_F(FileTrasmissioneTest, UnwritableTargetIsReportedAndLeavesNoFile)
{
    // A folder in the file's place: the file cannot be created.
    ASSERT_TRUE(QDir(folder.path()).mkdir(NomeAtteso));
    messages.answerOk();
    EXPECT_FALSE(transmission::CreaFile(10));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, titolo("Nomina_e_Crea"));
    EXPECT_EQ(messages.last().text, errore(75, "Errore di accesso al percorso/file"));
    EXPECT_TRUE(altriFile().isEmpty());

    messages.clear();
    messages.answerOk();
    // A target folder that does not exist fails with the same error 75.
    EXPECT_FALSE(transmission::ScriviFileTrasmissione(folder.path() + u"manca/"_s, 10));
    EXPECT_EQ(messages.last().text, errore(75, "Errore di accesso al percorso/file"));
}

// sql is either an UPDATE with one ? bound to value or the marker "gEmail", which puts value in
// the state instead.
struct Refused {
    const char* name;
    const char* sql;
    QVariant value;
    const char* procedura;
    const char* campo;
};

void PrintTo(const Refused& r, std::ostream* os)
{
    *os << r.name;
}

class RefusedValueTest : public FileTrasmissioneTest, public ::testing::WithParamInterface<Refused> {};

// A value that would break its record is refused by name, never written.
TEST_P(RefusedValueTest, NamesTheField)
{
    const Refused& r = GetParam();
    // The contact field is read from the state, so it cannot be changed through SQL.
    if (QString::fromUtf8(r.sql) == u"gEmail"_s)
        shell::state().gEmail = r.value.toString();
    else
        esegui(QString::fromUtf8(r.sql), {r.value});
    messages.answerOk(2);
    EXPECT_FALSE(transmission::CreaFile(10));
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown().at(0).title, titolo(r.procedura));
    // The field is named as campo gives it, which for the contact field is the label E-Mail rather
    // than a column.
    EXPECT_EQ(messages.shown().at(0).text,
              u"Il dato \""_s + QString::fromUtf8(r.campo) +
                  u"\" contiene il carattere #, un ritorno a capo o un carattere che non può essere scritto nel file "
                  u"di trasmissione. Correggere il dato e ripetere l'operazione."_s);
    EXPECT_EQ(messages.shown().at(1).text, Generale);
    EXPECT_TRUE(altriFile().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedValueTest,
    ::testing::Values(Refused{"HashInACourseName", "UPDATE CorsiProp SET DenCorso = ? WHERE Corso = '0002'",
                              u"PANE #2"_s, "ScriviRec_E", "DenCorso"},
                      Refused{"CarriageReturnInTheRepresentative", "UPDATE Domande SET LegNome = ? WHERE NumDoma = 10",
                              u"ROSSI\rMARIO"_s, "ScriviRec_A", "LegNome"},
                      Refused{"LineFeedInAPlanName", "UPDATE SchedePFA SET DenPFA = ? WHERE PFA = '0001'",
                              u"PIANO\nCUCINA"_s, "ScriviRec_J", "DenPFA"},
                      Refused{"OutsideWindows1252", "UPDATE Domande SET DenominazioneOp = ? WHERE NumDoma = 10",
                              u"ŁÓDŹ FORMAZIONE"_s, "ScriviRec_B", "DenominazioneOp"},
                      Refused{"HashInTheContactAddress", "gEmail", u"a#b@example.org"_s, "ScriviRec_A", "E-Mail"},
                      Refused{"HashInACommuneCode",
                              "UPDATE SchedePFA_Comuni SET CodComune = ? WHERE CodComune = 'C002'", u"C#02"_s,
                              "ScriviRec_K", "CodComune"}),
    [](const ::testing::TestParamInfo<Refused>& p) { return std::string(p.param.name); });

TEST(ImportoTest, FormatsWithAPointAndRoundsTheDecimalValueHalfAwayFromZero)
{
    // 2,675 and 1,005 are held in binary just below the half yet round up; -0,001 gives 0.00 with
    // no sign, and 99999999999,999 carries into a new digit.
    const std::pair<double, const char*> cases[] = {
        {0, "0.00"},           {1234.5, "1234.50"}, {0.005, "0.01"},  {1234.567, "1234.57"},
        {0.125, "0.13"},       {2.675, "2.68"},     {1.005, "1.01"},  {1234567.891, "1234567.89"},
        {-1234.5, "-1234.50"}, {-0.005, "-0.01"},   {-0.001, "0.00"}, {99999999999.999, "100000000000.00"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(transmission::Importo(value), QString::fromUtf8(expected)) << value;
}

TEST(ImportoTest, OnlyTheFirstCommaBeforeTheLastCharacterBecomesAPoint)
{
    EXPECT_EQ(transmission::VirgolaInPunto(u"1234,50"_s), u"1234.50"_s);
    EXPECT_EQ(transmission::VirgolaInPunto(u"1,2,3"_s), u"1.2,3"_s);
    // A comma in the last position is left as it is.
    EXPECT_EQ(transmission::VirgolaInPunto(u"12,"_s), u"12,"_s);
    EXPECT_EQ(transmission::VirgolaInPunto(u"12.50"_s), u"12.50"_s);
}

TEST(RecordCancellettoTest, JoinsFieldsAndEncodesWindows1252WithCrLf)
{
    transmission::RecordCancelletto r;
    // Each field is wrapped in # and fields are joined by a comma, so an empty value gives "##".
    r.campo(u"a"_s, u"X"_s).campo(u"b"_s, QString()).campo(u"c"_s, u"€ è"_s);
    EXPECT_EQ(r.testo(), u"#X#,##,#€ è#"_s);
    // riga() encodes Windows-1252, € as 0x80 and è as 0xE8, and appends CR LF.
    EXPECT_EQ(r.riga(), QByteArray("#X#,##,#\x80 \xE8#\r\n"));
    EXPECT_THROW(r.campo(u"d"_s, u"Ω"_s), transmission::CampoNonTrasmissibile);
    // The refused field is not added: the count stays at the three accepted fields.
    EXPECT_EQ(r.conteggio(), 3);
}

} // namespace
