// The roads a new user walks first, on the database the build makes and the sample data loaded through
// the real loaders: nothing here is seeded into a reference table by hand.
#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include "app/Windows.h"
#include "maintenance/ReferenceTables.h"
#include "maintenance/RegisterInstallation.h"
#include "plan/frmPianoArea.h"
#include "register/ApplicationStore.h"
#include "register/Operator.h"
#include "register/PickerDialog.h"
#include "shell/DE.h"
#include "shell/State.h"
#include "shell/Totals.h"
#include "shell/VarINI.h"
#include "transmission/FileTrasmissione.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Readable texts in failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace {

// Number of the application these tests create and make current; it keys the plan, the courses and
// the transmission file.
constexpr qint32 NumDoma = 4711;

// The same courses connection the code under test uses, so rows written here are the rows it
// reads.
db::Connection& db()
{
    return shell::DE::CorsiDB();
}

// Returns the first column of the first row as an integer, for the count(*) and max() checks
// below.
qlonglong count(const QString& sql)
{
    return db().scalar(sql).toLongLong();
}

// Each test starts from the database the build makes, never from a hand-seeded one. A modal
// frmInstOper is dismissed whenever it opens, and the application's windows are registered before
// any test opens one.
class ShippedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Unlike createDatabase, this gives the shipped reference tables, so the tests check real
        // content.
        m_folder.createShippedDatabase();
        m_modals.dismiss(u"frmInstOper"_s);
        app::registerAllWindows();
    }

    // The sample's reference tables and register, loaded as the first start loads them.
    void loadSample()
    {
        // Copies every file of the sample's tabelle and registro folders into the program folder;
        // a failed copy stops the test with that file's name.
        for (const char* part : {"tabelle", "registro"}) {
            const QDir source(QStringLiteral(ORV_SAMPLE_DIR "/") + QLatin1String(part));
            for (const QString& name : source.entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(source.filePath(name), m_folder.filePath(name))) << name.toStdString();
        }
        test::ScriptedMessages boxes;
        // Reference tables load before the register, in first-start order, and neither may show
        // any message box.
        maintenance::ReferenceTables::InstallaAggiornaTabelle();
        maintenance::RegisterInstallation::InstallaBaseDati();
        EXPECT_TRUE(boxes.shown().isEmpty());
        ASSERT_GT(count(u"SELECT count(*) FROM Comuni"_s), 0);
        ASSERT_GT(count(u"SELECT count(*) FROM CorsiOper"_s), 0);
    }

    // Application NumDoma of operator A 118 in province 001, made current.
    void createApplication()
    {
        // creaDomanda must report Created, so a number already in use fails here rather than
        // later.
        ASSERT_EQ(reg::ApplicationStore::creaDomanda(db(), NumDoma, u"A"_s, 118, u"001"_s),
                  reg::ApplicationStore::CreateResult::Created);
        test::ScriptedMessages boxes;
        // Saving the number makes the application current, which fills gProv and the other state
        // from its row.
        shell::SalvaVarINI(NumDoma);
        ASSERT_TRUE(boxes.shown().isEmpty());
        ASSERT_EQ(shell::state().gProv, u"001"_s);
    }

    test::ProgramFolder m_folder;
    test::ModalDriver m_modals;
};

TEST_F(ShippedDatabaseTest, TheMakerFillsEveryTableThatComesWithTheDatabase)
{
    // Every table listed as shipped must come with at least one row.
    for (const maintenance::ReferenceTables::Table& table : maintenance::ReferenceTables::shippedList())
        EXPECT_GT(count(u"SELECT count(*) FROM "_s + table.name), 0) << table.name.toStdString();
    // Every area and sub-area pair the course window can offer has its scope.
    EXPECT_EQ(count(u"SELECT count(*) FROM T_SottoAreaProfessionale s JOIN T_AreaProfessionale a"
                    u" ON a.CodAreaProf = s.CodAreaProf LEFT JOIN T_AreaSottoarea t"
                    u" ON t.ID_AREA_PROFESSIONALE = s.CodAreaProf AND t.ID_SOTTOAREA = s.CodSottAreaProf"
                    u" WHERE t.ID_AMBITO IS NULL"_s),
              0);
    // The reverse check: no scope row points at an area and sub-area pair that does not exist.
    EXPECT_EQ(count(u"SELECT count(*) FROM T_AreaSottoarea t LEFT JOIN T_SottoAreaProfessionale s"
                    u" ON t.ID_AREA_PROFESSIONALE = s.CodAreaProf AND t.ID_SOTTOAREA = s.CodSottAreaProf"
                    u" WHERE s.CodAreaProf IS NULL"_s),
              0);
    // The purposes are the three texts the transmission file codes.
    const db::Rows finalita = db().query(u"SELECT Descrizione FROM Finalita ORDER BY CodFin"_s);
    ASSERT_EQ(finalita.size(), 3);
    // Descriptions are taken in CodFin order and must code as "10", "20" and "30": i = 0 gives
    // "10", i = 2 gives "30".
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(transmission::CodiceFinalita(finalita.rows.at(i).at(0)), QString::number((i + 1) * 10));
    // The course window presets A1 from the province's maximum.
    EXPECT_LT(shell::LeggiMassimali(u"001"_s).maxA1_57, shell::Massimali::NessunMassimoA1);
}

TEST_F(ShippedDatabaseTest, EveryEconomicActivityOfTheSampleIsInTheShippedClassification)
{
    // Every activity code used by the sample's operators and members must exist in the shipped
    // classification, except where a member's code is Null.
    loadSample();
    for (const char* sql :
         {"SELECT count(*) FROM CorsiOper o LEFT JOIN DB_T_ATECO_2007 a ON a.ID_ATECO = o.AttEcono"
          " WHERE a.ID_ATECO IS NULL",
          "SELECT count(*) FROM CorsiCompo c LEFT JOIN DB_T_ATECO_2007 a ON a.ID_ATECO = c.ID_ATECO_2007"
          " WHERE c.ID_ATECO_2007 IS NOT NULL AND a.ID_ATECO IS NULL"})
        EXPECT_EQ(count(QString::fromLatin1(sql)), 0) << sql;

    // Section 1.2 shows the operator's activity.
    createApplication();
    // Catches any box the section window shows while it loads.
    test::ScriptedMessages boxes;
    // Building section 1.2 loads the current application's operator, whose activity must be
    // preselected among more than two entries.
    reg::Operator section12;
    const QComboBox* attivita = section12.findChild<QComboBox*>(u"cmbAEco"_s);
    ASSERT_NE(attivita, nullptr);
    EXPECT_GT(attivita->count(), 2);
    EXPECT_EQ(attivita->currentText(), u"85.5  ALTRI SERVIZI DI ISTRUZIONE"_s);
}

TEST_F(ShippedDatabaseTest, ASectoralPlanWithACoursePerAreaAndSubAreaIsWrittenToItsTransmissionFile)
{
    loadSample();
    createApplication();
    // Plan 0001 of area 2 is created directly, so the window under test opens on an existing
    // sectoral plan.
    db().exec(u"INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA, chkPOC, chkPOC2)"
              u" VALUES (?, '0001', 'PIANO SETTORIALE', 2, 0, 0)"_s,
              {NumDoma});

    // The sector picker lists the classification and hands a choice back to the plan.
    const qlonglong sectors = count(u"SELECT count(*) FROM DB_T_ATECO_2007"_s);
    // Stays -1 if the picker never opens, so the count check below fails visibly.
    int listed = -1;
    // Answers the modal "TabAEco" picker by counting its rows, selecting the last one and pressing
    // its select button, which hands the choice back to the plan.
    m_modals.on(u"TabAEco"_s, [&](QDialog& dialog) {
        auto& picker = static_cast<reg::PickerDialog&>(dialog);
        listed = picker.rowCount();
        picker.setCurrentRow(listed - 1);
        picker.cmdSele2_Click();
    });
    {
        test::ScriptedMessages boxes;
        plan::frmPianoArea window;
        // Opens the picker through the plan window's add-sector button; afterwards exactly one
        // sector must be listed.
        window.cmdAggSett_Click();
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_EQ(listed, sectors);
        EXPECT_EQ(window.findChild<QListWidget*>(u"lstSettoriale"_s)->count(), 1);
    }
    const QVariant sector = db().scalar(u"SELECT ID_ATECO FROM SchedePFA_ATECO WHERE NumDoma = ?"_s, {NumDoma});
    // The last row picked is expected to be the highest classification code.
    EXPECT_EQ(sector.toLongLong(), count(u"SELECT max(ID_ATECO) FROM DB_T_ATECO_2007"_s));

    // One course per area and sub-area, stored as the course window stores its list texts.
    const db::Rows pairs = db().query(
        u"SELECT a.CodAreaProf || '  ' || a.DescAreaProf, s.CodSottAreaProf || '  ' || s.DescSottoAreaProf,"
        u" t.ID_AMBITO FROM T_SottoAreaProfessionale s JOIN T_AreaProfessionale a ON a.CodAreaProf = s.CodAreaProf"
        u" JOIN T_AreaSottoarea t ON t.ID_AREA_PROFESSIONALE = s.CodAreaProf AND t.ID_SOTTOAREA = s.CodSottAreaProf"
        u" ORDER BY s.CodAreaProf, s.CodSottAreaProf"_s);
    // More than one pair is needed, so records with differing scopes can be told apart.
    ASSERT_GT(pairs.size(), 1);
    const db::Rows finalita = db().query(u"SELECT Descrizione FROM Finalita ORDER BY CodFin"_s);
    // A1 is set to the province's maximum so each course stays within it.
    const double a1 = shell::LeggiMassimali(u"001"_s).maxA1_57;
    // The first axis, measure and action allowed in province 001 is used for every course.
    const db::Rows azione = db().query(u"SELECT CodAsse, CodMisura, CodAzione FROM Prov_Azione WHERE Prov = '001'"
                                       u" ORDER BY CodAsse, CodMisura, CodAzione LIMIT 1"_s);
    ASSERT_EQ(azione.size(), 1);
    QStringList expectedScopes;
    // Course codes are zero-padded to four digits (i = 0 gives "0001", i = 11 gives "0012"), and
    // purposes cycle through the three descriptions, so i = 3 reuses the first.
    for (int i = 0; i < pairs.size(); ++i) {
        const QVariantList& pair = pairs.rows.at(i);
        db().exec(u"INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, DenCorso, IF_1,"
                  u" PresenzaMinimaOre, CodAsse, CodMisura, CodAzione, CodDest, CodScol, CodCert, Area, SottoArea,"
                  u" Finalita, GI, SL, NumAll, DurataAnnOre, DurataAnnOreFAD, a11_ParamA1, a11_Ore, a11_ParamC1,"
                  u" Spesa1_10euro, Spesa1_10allievi, chkPOC_0, chkPOC_1, chkPOC_2, chkPOC_3, chkPOC_4)"
                  u" VALUES (?, '0001', 1, ?, 'A', 118, ?, 0, '', ?, ?, ?, '1', '1', '1', ?, ?, ?, 0, 0, 10, 40, 0,"
                  u" ?, 40, 10, 0, 0, 0, 0, 0, 0, 0)"_s,
                  {NumDoma, u"%1"_s.arg(i + 1, 4, 10, QLatin1Char('0')), u"CORSO %1"_s.arg(i + 1),
                   azione.rows.at(0).at(0), azione.rows.at(0).at(1), azione.rows.at(0).at(2), pair.at(0), pair.at(1),
                   finalita.rows.at(i % finalita.size()).at(0), a1});
        // Scopes are expected in the same order, one per course.
        expectedScopes << pair.at(2).toString();
    }

    test::ScriptedMessages boxes;
    QString name;
    // Writes the file into the program folder and returns its name through the pointer.
    ASSERT_TRUE(transmission::ScriviFileTrasmissione(m_folder.path(), NumDoma, &name));
    EXPECT_TRUE(boxes.shown().isEmpty());
    const QByteArray bytes = m_folder.readFile(name);
    QStringList scopes;
    QStringList purposes;
    QStringList letters;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        // Drops each line's first byte and its last two bytes, then splits it on "#,#"; field 0 is
        // the record letter.
        const QStringList fields = QString::fromLatin1(line.chopped(2).mid(1)).split(u"#,#"_s);
        letters << fields.at(0);
        if (fields.at(0) == u"E"_s) {
            // In E records, field 18 holds the scope and field 15 the purpose code.
            scopes << fields.at(18);
            purposes << fields.at(15);
        }
        if (fields.at(0) == u"L"_s) {
            // The single L record carries the sector chosen in the picker, in field 8.
            EXPECT_EQ(fields.at(8), sector.toString());
        }
    }
    EXPECT_EQ(scopes, expectedScopes);
    EXPECT_FALSE(purposes.contains(QString()));
    EXPECT_EQ(letters.count(u"L"_s), 1);
    // The file must end with the Z record.
    EXPECT_EQ(letters.last(), u"Z"_s);
}

} // namespace
