/*
 * Tests for ApplicationStore and for how FrmnReg reads a registration reply. Each fixture test
 * starts from a new database, seeded with seed::all, and calls the store's static functions on the
 * shared connection. The tests then check the results through cell, which reads one column of one
 * application, and count, which counts a table's rows. The tests cover the lists, the column
 * mappings from register to application, creation with its progressive number, refused or failing
 * creations, and deletion. A last plain test feeds reply strings to the registration-number
 * parser.
 */
#include "ApplicationSeed.h"
#include "ProgramFolder.h"

#include "register/ApplicationStore.h"
#include "register/FrmnReg.h"
#include "shell/DE.h"

#include <gtest/gtest.h>

using reg::ApplicationStore;
using seed::s;

namespace {

class ApplicationStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database must exist before seeding, because seed::all writes through the shared
        // connection.
        m_folder.createDatabase();
        seed::all(db());
    }
    static db::Connection& db() { return shell::DE::CorsiDB(); }
    // The deletion test expects a NumDoma with no row to read as null.
    static QVariant cell(int numDoma, const QString& column)
    {
        // The column name is put into the SQL text, so it is quoted as an identifier. The number
        // is bound as a parameter.
        return db().scalar(QStringLiteral("SELECT ") + db::quoteIdentifier(column) +
                               QStringLiteral(" FROM Domande WHERE NumDoma = ?"),
                           {numDoma});
    }
    static qint64 count(const QString& table)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::quoteIdentifier(table)).toLongLong();
    }

    test::ProgramFolder m_folder;
};

TEST_F(ApplicationStoreTest, ListsOperatorsOfferedProvinceAndTheApplicationsOfOneOperatorInOneProvince)
{
    const auto operatori = ApplicationStore::operatori(db());
    ASSERT_EQ(operatori.size(), 3);
    // Index 1 is A 2, whose name keeps its two blanks in a row.
    EXPECT_EQ(operatori.at(1).grupOpe, s("A"));
    EXPECT_EQ(operatori.at(1).operatore, 2);
    EXPECT_EQ(operatori.at(1).denominazione, s("BETA  SERVIZI SRL"));
    EXPECT_EQ(operatori.at(2).grupOpe, s("B"));

    const auto province = ApplicationStore::province(db());
    // Of the two seeded provinces, only 001 is expected.
    ASSERT_EQ(province.size(), 1);
    EXPECT_EQ(province.first().prov, s("001"));

    // Only applications 10 and 11 match. Application 12 belongs to A 2 and 13 is in province 002.
    const auto domande = ApplicationStore::domande(db(), s("A"), 1, s("001"));
    ASSERT_EQ(domande.size(), 2);
    EXPECT_EQ(domande.at(0).numDoma, 10);
    EXPECT_FALSE(domande.at(0).stampata);
    EXPECT_EQ(domande.at(1).numDoma, 11);
    EXPECT_EQ(domande.at(1).domanda, 3);
    EXPECT_TRUE(domande.at(1).stampata);
    EXPECT_TRUE(domande.at(1).trasmessa);
}

// The copy names every column once and still follows the positional rule it replaces:
// Domande position k + 3 receives CorsiOper position k, k = 2..21.
TEST_F(ApplicationStoreTest, OperatorColumnMappingMatchesThePositionalCopy)
{
    auto names = [](const QString& table) {
        const db::Rows info = db().query(QStringLiteral("PRAGMA table_info(") + table + QStringLiteral(")"));
        QStringList result;
        for (qsizetype i = 0; i < info.size(); ++i)
            result << info.value(i, QStringLiteral("name")).toString();
        return result;
    };
    const QStringList domande = names(s("Domande"));
    const QStringList corsiOper = names(s("CorsiOper"));
    const auto& mapping = ApplicationStore::colonneOperatore();
    // The first two CorsiOper columns are not mapped. For example, k = 2 pairs CorsiOper position
    // 2 with Domande position 5.
    ASSERT_EQ(mapping.size(), corsiOper.size() - 2);
    for (int k = 2; k < corsiOper.size(); ++k) {
        EXPECT_EQ(mapping.at(k - 2).first, domande.at(k + 3));
        EXPECT_EQ(mapping.at(k - 2).second, corsiOper.at(k));
    }
    const QStringList compo = names(s("CorsiCompo"));
    // The legal-seat mapping is checked only for existence, ignoring case, not for position.
    for (const auto& [to, from] : ApplicationStore::colonneSedeLegale()) {
        EXPECT_TRUE(domande.contains(to, Qt::CaseInsensitive)) << to.toStdString();
        EXPECT_TRUE(compo.contains(from, Qt::CaseInsensitive)) << from.toStdString();
    }
}

TEST_F(ApplicationStoreTest, NewApplicationCarriesRegisterDataLegalSeatAndLeadingColumns)
{
    // Application 500 is for A 1 in province 001. Its legal seat is component 1, the only SL seat
    // of A 1.
    ASSERT_EQ(ApplicationStore::creaDomanda(db(), 500, s("A"), 1, s("001")), ApplicationStore::CreateResult::Created);

    const db::Rows row = db().query(QStringLiteral("SELECT * FROM Domande WHERE NumDoma = 500"));
    ASSERT_EQ(row.size(), 1);
    const db::Rows oper = db().query(QStringLiteral("SELECT * FROM CorsiOper WHERE GrupOpe = 'A' AND Operatore = 1"));
    const db::Rows seat =
        db().query(QStringLiteral("SELECT * FROM CorsiCompo WHERE GrupOpe = 'A' AND Operatore = 1 AND Componente = 1"));
    // Each mapped column must equal its source column in the register row or the seat row.
    for (const auto& [to, from] : ApplicationStore::colonneOperatore())
        EXPECT_EQ(row.value(0, to), oper.value(0, from)) << to.toStdString();
    for (const auto& [to, from] : ApplicationStore::colonneSedeLegale())
        EXPECT_EQ(row.value(0, to), seat.value(0, from)) << to.toStdString();
    EXPECT_EQ(row.value(0, s("DenominazioneOp")).toString(), s("ALFA FORMAZIONE"));
    EXPECT_EQ(row.value(0, s("DenominazioneSL")).toString(), s("ALFA SEDE LEGALE"));
    // The seeded values themselves, so that a column landing in its neighbour's place shows.
    const std::pair<const char*, QVariant> seeded[] = {
        {"Componente", 1},
        {"TipoCompo", s("SL")},
        {"CodComune", s("L424")},
        {"Cap", s("34101")},
        {"Indirizzo", s("VIA ROMA 1")},
        {"Tel", s("040-1")},
        {"Fax", s("041-1")},
        {"Cod_Quartiere", 6},
        {"StatoEstero", s("ESTERO 1")},
        {"CittaEstero", s("CITTA 1")},
        {"Email", s("sede1@example.org")},
        {"Riferimento", s("RIF 1")},
    };
    // Values are compared as text, so an integer stored as text still matches.
    for (const auto& [column, value] : seeded)
        EXPECT_EQ(row.value(0, s(column)).toString(), value.toString()) << column;

    EXPECT_EQ(row.value(0, s("GrupOpe")).toString(), s("A"));
    EXPECT_EQ(row.value(0, s("Operatore")).toLongLong(), 1);
    EXPECT_EQ(row.value(0, s("PROV")).toString(), s("001"));
    // PECSL is expected empty, even though seat 1 has a PEC value.
    EXPECT_TRUE(row.value(0, s("PECSL")).toString().isEmpty());
    // These columns must hold an empty string, not null.
    for (const char* column :
         {"A_DomPrece", "A_GGPrece", "A_MMPrece", "A_AAAAPrece", "A_DomPROV", "A_Direttiva", "A_AnnoDirettiva"}) {
        EXPECT_FALSE(row.value(0, s(column)).isNull()) << column;
        EXPECT_EQ(row.value(0, s(column)).toString(), QString()) << column;
    }
    // Attachments and the printed and transmitted flags all start at 0.
    for (const char* column : {"Allega_1", "Allega_2", "Allega_3", "Allega_4", "Allega_5", "Allega_6", "Allega_7",
                               "DomandaStampata", "DomandaTrasmessa"})
        EXPECT_EQ(row.value(0, s(column)).toLongLong(), 0) << column;
}

TEST_F(ApplicationStoreTest, ProgressiveNumberIsOneThenHighestPlusOnePerOperatorAndProvince)
{
    // A 1 in 001 holds 1 and 3 (a gap): next is 4; A 1 in 002 holds 7; B 7 in 001 holds none.
    EXPECT_EQ(ApplicationStore::prossimaDomanda(db(), s("A"), 1, s("001")), 4);
    // A 1's highest progressive in province 002 is 7, so the next is 8.
    EXPECT_EQ(ApplicationStore::prossimaDomanda(db(), s("A"), 1, s("002")), 8);
    // A 2 has no application in province 002, so numbering starts at 1.
    EXPECT_EQ(ApplicationStore::prossimaDomanda(db(), s("A"), 2, s("002")), 1);

    ASSERT_EQ(ApplicationStore::creaDomanda(db(), 600, s("A"), 2, s("002")), ApplicationStore::CreateResult::Created);
    ASSERT_EQ(ApplicationStore::creaDomanda(db(), 601, s("A"), 2, s("002")), ApplicationStore::CreateResult::Created);
    ASSERT_EQ(ApplicationStore::creaDomanda(db(), 602, s("A"), 1, s("001")), ApplicationStore::CreateResult::Created);
    // Application 601 sees 600, so it gets 2. Application 602 is in A 1's province 001, which
    // still tops out at 3, so it gets 4.
    EXPECT_EQ(cell(600, s("Domanda")).toLongLong(), 1);
    EXPECT_EQ(cell(601, s("Domanda")).toLongLong(), 2);
    EXPECT_EQ(cell(602, s("Domanda")).toLongLong(), 4);
}

TEST_F(ApplicationStoreTest, SeveralLegalSeatsCopyTheFirst)
{
    // A 2's legal seats are 4 and 3, with 4 inserted first. The lowest component, 3, is copied.
    ASSERT_EQ(ApplicationStore::creaDomanda(db(), 700, s("A"), 2, s("001")), ApplicationStore::CreateResult::Created);
    EXPECT_EQ(cell(700, s("Componente")).toLongLong(), 3);
    EXPECT_EQ(cell(700, s("DenominazioneSL")).toString(), s("BETA SEDE LEGALE"));
}

TEST_F(ApplicationStoreTest, MissingRegisterRowOrLegalSeatOrUsedNumberWritesNothing)
{
    // The counts before and after are compared, so none of the three calls may leave a row behind.
    const qint64 before = count(s("Domande"));
    // B 7 exists but has only an SO seat.
    EXPECT_EQ(ApplicationStore::creaDomanda(db(), 800, s("B"), 7, s("001")),
              ApplicationStore::CreateResult::MissingLegalSeat);
    // Operator C 9 is not in the register.
    EXPECT_EQ(ApplicationStore::creaDomanda(db(), 801, s("C"), 9, s("001")),
              ApplicationStore::CreateResult::MissingOperator);
    // NumDoma 12 is already in use, so creation throws. The next check requires that no
    // transaction is left open afterwards.
    EXPECT_THROW(ApplicationStore::creaDomanda(db(), 12, s("A"), 1, s("001")), db::Error);
    EXPECT_EQ(count(s("Domande")), before);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(cell(12, s("Operatore")).toLongLong(), 2); // the existing row is untouched
}

TEST_F(ApplicationStoreTest, DeletionRemovesOnlyTheApplicationRowAndNeverAPrintedOne)
{
    // A row in another table that names application 10 must still be there after the deletion.
    db::insertRow(db(), s("SchedePFA"), {{s("NumDoma"), 10}, {s("PFA"), s("0001")}});
    EXPECT_EQ(ApplicationStore::eliminaDomanda(db(), 10), ApplicationStore::DeleteResult::Deleted);
    EXPECT_TRUE(cell(10, s("NumDoma")).isNull());
    EXPECT_EQ(count(s("SchedePFA")), 1);

    // Deleting the same number a second time finds no row.
    EXPECT_EQ(ApplicationStore::eliminaDomanda(db(), 10), ApplicationStore::DeleteResult::Missing);
    // Application 11 was seeded as printed, so its deletion is refused and its row stays.
    EXPECT_EQ(ApplicationStore::eliminaDomanda(db(), 11), ApplicationStore::DeleteResult::Printed);
    EXPECT_EQ(cell(11, s("NumDoma")).toLongLong(), 11);
}

TEST(RegistrationReply, OnlyAPlainPositiveNumberThatFitsIsANumber)
{
    // Each case pairs a raw reply with the number expected from it.
    struct Case {
        const char* reply;
        qint32 expected; // 0: no number
    };
    // A reply counts as a number only if it is digits alone, allowing blanks and line ends around
    // them. 2147483647 is the largest qint32, so 2147483648 gives no number. Zero, signs,
    // separators, exponents and extra text also give none.
    const Case cases[] = {
        {" 123 ", 123},
        {"123", 123},
        {"\r\n  4567\r\n", 4567},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"99999999999", 0},
        {"0", 0},
        {"-5", 0},
        {"+5", 0},
        {"1,5", 0},
        {"1.5", 0},
        {"1e3", 0},
        {"&H10", 0},
        {"12 34", 0},
        {"", 0},
        {"   ", 0},
        {"ERRORE 123", 0},
        {"123 ERRORE", 0},
        {"<html><body>500</body></html>", 0},
    };
    // An expected value of 0 means the parser must return no value. So an actual reply of "0" is
    // checked as no number.
    for (const Case& c : cases) {
        const auto numero = reg::FrmnReg::numeroRegistrazione(QString::fromLatin1(c.reply));
        if (c.expected == 0)
            EXPECT_FALSE(numero.has_value()) << '"' << c.reply << '"';
        else
            EXPECT_EQ(numero.value_or(0), c.expected) << '"' << c.reply << '"';
    }
}

} // namespace
