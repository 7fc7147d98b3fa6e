#include "ProgramFolder.h"

#include "shell/DE.h"
#include "shell/State.h"
#include "shell/Totals.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Application 1 (an association) with two plans, a transfer-only course and a course with Null
// columns; application 2 with a course of its own that application 1 must not count; application 3
// without courses or members.
class TotalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createDatabase();
        db::Connection& db = DE::CorsiDB();
        db.execScript(QStringLiteral(
            "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, ATS) VALUES (1, 'A', 10, 1), (2, 'A', 10, NULL),"
            " (3, 'B', 20, 0);"
            "INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, CodAsse, CodMisura, CodAzione,"
            "  a11_ParamA1, a11_Ore, a11_ParamC1, Spesa1_10euro, NumAll, DurataAnnOre) VALUES"
            " (1, '0001', 1, '0001', 'C', '3', '1', 10.5, 100, 12, 1000, 15, 100),"
            " (1, '0001', 2, '0001', 'C', '3', '1', 0, 0, 0, 500.25, 10, 40),"
            " (1, '0002', 1, '0001', 'C', '3', '1', 2, 50, 3, 0, 20000, 300),"
            " (1, '0002', 1, '0002', 'C', '3', '1', 2, 50, 3, 0, 20000, 300),"
            " (1, '0002', 2, '0001', 'C', '3', '1', 1, 10, NULL, NULL, NULL, 20),"
            " (2, '0001', 1, '0001', 'A', '1', NULL, 9, 9, 9, 9, 9, 9);"
            "INSERT INTO MassimaliPar (Prov, CodCentro, MaxParA1) VALUES ('001', 57, 8.5), ('002', 12, 7),"
            " ('003', 57, NULL);"
            "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) VALUES"
            " (1, 'A', 10, 1, 1, 'F'), (1, 'A', 10, 2, 0, 'F'), (1, 'B', 20, 0, 0, 'N');"));
        state().gNumDoma = 1;
    }

    void exec(const char* sql) { DE::CorsiDB().execScript(QString::fromLatin1(sql)); }

    test::ProgramFolder folder;
};

TEST_F(TotalsTest, PlanTotals)
{
    const TotaliPFA p1 = LeggiTotaliPFA(QStringLiteral("0001"));
    EXPECT_EQ(p1.numCorsi, 2);
    EXPECT_EQ(p1.numAllievi, 25);
    EXPECT_EQ(p1.oreAllievo, 15 * 100 + 10 * 40);
    EXPECT_DOUBLE_EQ(p1.totParam, 10.5 * 100 * 12);   // the transfer-only course adds nothing here
    EXPECT_DOUBLE_EQ(p1.totSpesa1_10, 1000 + 500.25); // ... and its amount here
    EXPECT_DOUBLE_EQ(p1.totCosto, 10.5 * 100 * 12 + 1500.25);

    // Beyond 16 bits, and Null columns counting as 0.
    const TotaliPFA p2 = LeggiTotaliPFA(QStringLiteral("0002"));
    EXPECT_EQ(p2.numCorsi, 3);
    EXPECT_EQ(p2.numAllievi, 40000);
    EXPECT_EQ(p2.oreAllievo, 12000000);
    EXPECT_DOUBLE_EQ(p2.totParam, 600);
    EXPECT_DOUBLE_EQ(p2.totSpesa1_10, 0);
    EXPECT_DOUBLE_EQ(p2.totCosto, 600);

    EXPECT_EQ(NumCorsiPFA(QStringLiteral("0002")), 3);
    EXPECT_EQ(NumAllieviPFA(QStringLiteral("0002")), 40000);
    EXPECT_EQ(OreAllievoPFA(QStringLiteral("0001")), 1900);
    EXPECT_DOUBLE_EQ(TotParamPFA(QStringLiteral("0001")), 12600);
    EXPECT_DOUBLE_EQ(TotSpesa1_10PFA(QStringLiteral("0001")), 1500.25);
    EXPECT_DOUBLE_EQ(TotCostoPFA(QStringLiteral("0001")), 14100.25);

    state().gNumDoma = 3;
    const TotaliPFA none = LeggiTotaliPFA(QStringLiteral("0001"));
    EXPECT_EQ(none.numCorsi, 0);
    EXPECT_EQ(none.numAllievi, 0);
    EXPECT_EQ(none.oreAllievo, 0);
    EXPECT_EQ(none.totCosto, 0);
}

TEST_F(TotalsTest, ProvinceMaxima)
{
    const Massimali m1 = LeggiMassimali(QStringLiteral("001"));
    EXPECT_EQ(m1.maxA1_57, 8.5);
    EXPECT_EQ(m1.maxA1_12, 999999);
    EXPECT_EQ(m1.maxC1_57, 9999);
    EXPECT_EQ(m1.maxC1_12, 9999);
    const Massimali m2 = LeggiMassimali(QStringLiteral("002"));
    EXPECT_EQ(m2.maxA1_57, 999999);
    EXPECT_EQ(m2.maxA1_12, 7);
    EXPECT_EQ(LeggiMassimali(QStringLiteral("003")).maxA1_57, 999999); // a row without a value
    EXPECT_EQ(LeggiMassimali(QStringLiteral("x' OR '1'='1")).maxA1_57, 999999);
}

TEST_F(TotalsTest, AxisMeasureAction)
{
    EXPECT_EQ(AzioniDomanda(), QStringLiteral("C.3.1"));
    state().gNumDoma = 2;
    EXPECT_EQ(AzioniDomanda(), QStringLiteral("A.1.")); // a Null part reads as empty
    state().gNumDoma = 3;
    EXPECT_EQ(AzioniDomanda(), QString());
}

TEST_F(TotalsTest, AssociationChecks)
{
    EXPECT_TRUE(DomandaInATS());
    // One lead row (the applicant's first seat), its second seat and a seatless member as partners.
    EXPECT_TRUE(EsisteCapofila());
    EXPECT_TRUE(EsistonoPartner());
    EXPECT_TRUE(EsistonoOperAtt());
    EXPECT_TRUE(TipoErogazioneCompleto(1));

    exec("UPDATE CorsiOperAtt SET TipoErogazione = NULL WHERE GrupOpe = 'B';");
    EXPECT_FALSE(TipoErogazioneCompleto(1));
    exec("UPDATE CorsiOperAtt SET TipoErogazione = '' WHERE GrupOpe = 'B';");
    EXPECT_FALSE(TipoErogazioneCompleto(1));

    // The flag on a second row of the lead member: two lead rows are not "exactly one".
    exec("UPDATE CorsiOperAtt SET Capofila = 1 WHERE GrupOpe = 'A';");
    EXPECT_FALSE(EsisteCapofila());
    EXPECT_TRUE(EsistonoPartner());
    exec("UPDATE CorsiOperAtt SET Capofila = 1;");
    EXPECT_FALSE(EsistonoPartner());
    // A Null flag reads as not lead.
    exec("UPDATE CorsiOperAtt SET Capofila = NULL WHERE GrupOpe = 'B';");
    EXPECT_TRUE(EsistonoPartner());

    state().gNumDoma = 3;
    EXPECT_FALSE(DomandaInATS());
    EXPECT_FALSE(EsisteCapofila());
    EXPECT_FALSE(EsistonoPartner());
    EXPECT_FALSE(EsistonoOperAtt());
    EXPECT_TRUE(TipoErogazioneCompleto(3));
    state().gNumDoma = 2; // ATS Null
    EXPECT_FALSE(DomandaInATS());
    state().gNumDoma = 99; // gone
    EXPECT_FALSE(DomandaInATS());
}

TEST_F(TotalsTest, DatabaseFailureReachesTheCaller)
{
    DE::CorsiDB().close();
    EXPECT_THROW(LeggiTotaliPFA(QStringLiteral("0001")), db::Error);
    EXPECT_THROW(EsisteCapofila(), db::Error);
}

} // namespace
