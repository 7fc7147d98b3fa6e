/*
 * Checks two conversions between the course window and the stored row. CorsoInvariato says whether
 * the window still matches what is stored, and CampiDaSchermo builds the list of fields to store
 * from the window. salvato gives a one-row db::Rows and schermo gives the screen that shows
 * exactly that row, so every case starts equal and changes one side. Each case copies both, edits
 * the screen through a setter and may overwrite one stored column before asking for the verdict.
 * This shows that each compared box is looked at and that reformatting (grouping dots, comma
 * decimals, code descriptions, empty for Null) is not a change.
 */
#include "courses/CourseChange.h"
#include "courses/CourseRecord.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Builds the row as a query result would hold it: names go into columns and values into the single
// list in rows, in the order of the table below, so a column's index finds its value.
// PresenzaMinimaOre, CodScol and Profilo_In hold Null, which the screen shows as empty boxes.
db::Rows salvato()
{
    db::Rows rows;
    const QList<std::pair<const char*, QVariant>> fields = {
        {"IF_1", 0},
        {"DenCorso", s("CORSO")},
        {"PresenzaMinimaOre", QVariant()},
        {"CodAsse", s("A1")},
        {"CodMisura", s("M2")},
        {"CodAzione", s("Z3")},
        {"CodDest", 101},
        {"CodScol", QVariant()},
        {"Area", s("AREA")},
        {"SottoArea", s("SOTTO")},
        {"Finalita", s("FIN")},
        {"DurataAnnOre", 1200},
        {"DurataAnnOreFAD", 0},
        {"NumAll", 12},
        {"CodCert", 5},
        {"a11_ParamA1", 10.5},
        {"a11_Ore", 1200},
        {"a11_ParamC1", 12},
        {"Spesa1_10euro", 0.0},
        {"Spesa1_10allievi", 0},
        {"chkPOC_0", 1},
        {"chkPOC_1", 0},
        {"chkPOC_2", 0},
        {"chkPOC_3", 0},
        {"chkPOC_4", 0},
        {"Motivaz_Corso", s("MOTIVO")},
        {"Cont_Azio", s("CONTENUTI")},
        {"Profilo_In", QVariant()},
        {"GI", 1},
        {"SL", 0},
        {"CodQualif", s("")},
    };
    QVariantList row;
    // Name and value are appended in the same step, keeping columns[i] and row[i] about the same
    // field; the salva helper relies on this when it finds a column with indexOf.
    for (const auto& [name, value] : fields) {
        rows.columns << QString::fromLatin1(name);
        row << value;
    }
    // The fixture holds a single row, and every stored edit in the tests writes into row 0.
    rows.rows << row;
    return rows;
}

// The stored course as the window shows it.
courses::CourseScreen schermo()
{
    // Each box holds the text a user sees for salvato's value: numbers with dot grouping and comma
    // decimals ("1.200", "10,50"), codes followed by a description ("A1 ASSE UNO" for A1, "101
    // DISOCCUPATI" for 101), and the empty text for each stored Null.
    courses::CourseScreen sc;
    courses::CourseForm& f = sc.form;
    f.txtDenCorso = s("CORSO");
    f.txtPresenza = s("");
    f.cmbAsse = s("A1 ASSE UNO");
    f.cmbMisura = s("M2 MISURA");
    f.cmbAzione = s("Z3 AZIONE");
    f.cmbDest = s("101 DISOCCUPATI");
    f.cmbScol = s("");
    f.cmbArea = s("AREA");
    f.cmbSottoArea = s("SOTTO");
    f.cmbFinalita = s("FIN");
    f.txtDurataOre = s("1.200");
    f.txtDurataOreFaD = s("0");
    f.txtNumAll = s("12");
    f.cmbCert = s("05 ATTESTATO");
    f.txt11A1 = s("10,50");
    f.txt11Ore = s("1.200");
    f.txt11C1 = s("12");
    f.txtSpesa1_10euro = s("0,00");
    f.txtSpesa1_10NumAll = s("0");
    // The five priority ticks line up with chkPOC_0 to chkPOC_4, which are stored as 1, 0, 0, 0,
    // 0.
    sc.chkPOC = {true, false, false, false, false};
    sc.txtMotivCorso = s("MOTIVO");
    sc.txtConAzi = s("CONTENUTI");
    sc.txtProfIn = s("");                  // stored Null
    // The four flags are GI yes, GI no, SL yes and SL no. Ticking GI yes and SL no matches the
    // stored GI 1 and SL 0.
    sc.flags = {true, false, false, true}; // GI yes, SL no
    return sc;
}

TEST(CourseChange, EveryComparedBoxCountsAndReformattingDoesNot)
{
    const db::Rows stored = salvato();
    // With the second argument false, the untouched screen matches. With it true, the same screen
    // is reported as changed, so that argument alone makes CorsoInvariato answer false.
    EXPECT_TRUE(courses::CorsoInvariato(schermo(), false, stored));
    EXPECT_FALSE(courses::CorsoInvariato(schermo(), true, stored));

    // One case holds a label for SCOPED_TRACE, an edit of the screen, the expected verdict, and an
    // optional edit of the stored row for cases whose stored value differs from salvato.
    struct Caso {
        const char* nome;
        std::function<void(courses::CourseScreen&)> cambia;
        bool invariato;
        std::function<void(db::Rows&)> salva = {}; // the stored row, when the case stores otherwise
    };
    // Returns an edit that writes valore into the named column of row 0. ASSERT_GE ends that edit
    // with a failure when the column name is not in the fixture, before a negative index could be
    // used.
    const auto salva = [](const char* colonna, const QVariant& valore) {
        return [colonna, valore](db::Rows& r) {
            const qsizetype i = r.columns.indexOf(QString::fromLatin1(colonna));
            ASSERT_GE(i, 0) << colonna;
            r.rows[0][i] = valore;
        };
    };
    using Metti = std::function<void(courses::CourseScreen&, const QString&)>;
    // A compared field stored as valore: shown as uguale it is unchanged, shown as diverso it is a change.
    const auto campo = [&salva](const char* colonna, const QVariant& valore, const Metti& metti, const char* uguale,
                                const char* diverso) {
        // Makes two cases for one field. The stored value is first changed so that no other column
        // holds it, then the box is set to a text that should match it and to one that should not.
        // For the text columns the non-matching texts differ only by a trailing space, letter case
        // or a doubled space, so those columns are compared exactly. For PresenzaMinimaOre even a
        // leading zero counts as a change.
        return QList<Caso>{
            {colonna, [metti, uguale](auto& sc) { metti(sc, s(uguale)); }, true, salva(colonna, valore)},
            {colonna, [metti, diverso](auto& sc) { metti(sc, s(diverso)); }, false, salva(colonna, valore)}};
    };
    using Spunta = std::function<bool&(courses::CourseScreen&)>;
    // A compared tick stored as valore: shown so it is unchanged, shown the other way it is a change.
    const auto spunta = [&salva](const char* colonna, bool valore, const Spunta& box) {
        // Makes two cases for one tick, with the column stored as 1 or 0: the box set as stored
        // matches, and the box set the other way is a change.
        return QList<Caso>{
            {colonna, [box, valore](auto& sc) { box(sc) = valore; }, true, salva(colonna, int(valore))},
            {colonna, [box, valore](auto& sc) { box(sc) = !valore; }, false, salva(colonna, int(valore))}};
    };
    // These cases compare against the unedited salvato row, so each verdict follows from the one
    // edited box against schermo's starting text.
    QList<Caso> casi = {
        {"constraints box", [](auto& sc) { sc.form.chkIF_1 = true; }, false},
        {"title", [](auto& sc) { sc.form.txtDenCorso = s("CORSO 2"); }, false},
        {"axis code", [](auto& sc) { sc.form.cmbAsse = s("A2 ASSE"); }, false},
        {"recipients", [](auto& sc) { sc.form.cmbDest = s("102 ALTRI"); }, false},
        {"schooling empty equals Null", [](auto& sc) { sc.form.cmbScol.clear(); }, true},
        {"schooling chosen", [](auto& sc) { sc.form.cmbScol = s("03 DIPLOMA"); }, false},
        {"area", [](auto& sc) { sc.form.cmbArea = s("ALTRA"); }, false},
        {"duration", [](auto& sc) { sc.form.txtDurataOre = s("1.201"); }, false},
        {"duration 1200 unformatted", [](auto& sc) { sc.form.txtDurataOre = s("1200"); }, true},
        {"A1", [](auto& sc) { sc.form.txt11A1 = s("10,51"); }, false},
        {"A1 10,5", [](auto& sc) { sc.form.txt11A1 = s("10,5"); }, true},
        {"A1 not a number", [](auto& sc) { sc.form.txt11A1 = s("1,,5"); }, false},
        // A box showing 0 empties while it has the focus.
        {"distance hours emptied where 0 is stored", [](auto& sc) { sc.form.txtDurataOreFaD.clear(); }, true},
        {"transfer expense emptied where 0 is stored", [](auto& sc) { sc.form.txtSpesa1_10euro.clear(); }, true},
        {"duration emptied where 1200 is stored", [](auto& sc) { sc.form.txtDurataOre.clear(); }, false},
        {"C1", [](auto& sc) { sc.form.txt11C1 = s("13"); }, false},
        {"transfer students", [](auto& sc) { sc.form.txtSpesa1_10NumAll = s("2"); }, false},
        {"priority 0", [](auto& sc) { sc.chkPOC[0] = false; }, false},
        {"priority 4", [](auto& sc) { sc.chkPOC[4] = true; }, false},
        {"contents", [](auto& sc) { sc.txtConAzi = s("ALTRO"); }, false},
        {"certification", [](auto& sc) { sc.form.cmbCert = s("06 QUALIFICA"); }, false},
        {"text typed where Null is stored", [](auto& sc) { sc.txtProfIn = s("QUALSIASI"); }, false},
        {"presence typed where Null is stored", [](auto& sc) { sc.form.txtPresenza = s("10"); }, false},
        {"environment answered NO",
         [](auto& sc) {
             // Ticking GI no against the stored GI 1 is a change, even though SL stays as stored.
             sc.flags = {false, true, false, true};
         },
         false},
        {"environment left unanswered stores yes",
         [](auto& sc) {
             // With neither GI box ticked, GI counts as yes, so it matches the stored 1.
             sc.flags = {false, false, false, true};
         },
         true},
        {"safety answered yes",
         [](auto& sc) {
             // Ticking SL yes against the stored SL 0 is a change.
             sc.flags = {true, false, true, false};
         },
         false},
    };
    // Each field both ways, stored with a value that no other column holds.
    const auto form = [](QString courses::CourseForm::*box) {
        // Turns a pointer to a QString member into a setter: form does this for boxes inside
        // CourseScreen::form, and lungo for boxes on CourseScreen itself, so campo can take any
        // text box.
        return [box](courses::CourseScreen& sc, const QString& text) { sc.form.*box = text; };
    };
    const auto lungo = [](QString courses::CourseScreen::*box) {
        return [box](courses::CourseScreen& sc, const QString& text) { sc.*box = text; };
    };
    using F = courses::CourseForm;
    using Sc = courses::CourseScreen;
    // CodScol stored as 4 matches "04 DIPLOMA" and CodDest 103 matches "103 OCCUPATI", so numeric
    // codes are compared by value. DurataAnnOre 1500 matches "1.500" and a11_ParamA1 12.25 matches
    // "12,25".
    casi << campo("DenCorso", s("CORSO NUOVO"), form(&F::txtDenCorso), "CORSO NUOVO", "CORSO NUOVO ")
         << campo("PresenzaMinimaOre", s("10"), form(&F::txtPresenza), "10", "010")
         << campo("CodAsse", s("B7"), form(&F::cmbAsse), "B7 ASSE SETTE", "B8 ASSE OTTO")
         << campo("CodMisura", s("M9"), form(&F::cmbMisura), "M9 MISURA", "M8 MISURA")
         << campo("CodAzione", s("Z5"), form(&F::cmbAzione), "Z5 AZIONE", "Z6 AZIONE")
         << campo("CodDest", 103, form(&F::cmbDest), "103 OCCUPATI", "104 OCCUPATI")
         << campo("CodScol", 4, form(&F::cmbScol), "04 DIPLOMA", "05 LAUREA")
         << campo("CodCert", 7, form(&F::cmbCert), "07 QUALIFICA", "08 SPECIALIZZAZIONE")
         << campo("Area", s("AREA DUE"), form(&F::cmbArea), "AREA DUE", "AREA TRE")
         << campo("SottoArea", s("SOTTO DUE"), form(&F::cmbSottoArea), "SOTTO DUE", "SOTTO TRE")
         << campo("Finalita", s("FINE DUE"), form(&F::cmbFinalita), "FINE DUE", "FINE TRE")
         << campo("DurataAnnOre", 1500, form(&F::txtDurataOre), "1.500", "1.501")
         << campo("DurataAnnOreFAD", 30, form(&F::txtDurataOreFaD), "30", "31")
         << campo("NumAll", 15, form(&F::txtNumAll), "15", "16")
         << campo("a11_ParamA1", 12.25, form(&F::txt11A1), "12,25", "12,26")
         << campo("a11_Ore", 1100, form(&F::txt11Ore), "1.100", "1.101")
         << campo("a11_ParamC1", 14, form(&F::txt11C1), "14", "15")
         << campo("Spesa1_10euro", 250.75, form(&F::txtSpesa1_10euro), "250,75", "250,76")
         << campo("Spesa1_10allievi", 3, form(&F::txtSpesa1_10NumAll), "3", "4")
         << campo("Motivaz_Corso", s("MOTIVO DUE"), lungo(&Sc::txtMotivCorso), "MOTIVO DUE", "motivo due")
         << campo("Cont_Azio", s("CONTENUTI DUE"), lungo(&Sc::txtConAzi), "CONTENUTI DUE", "CONTENUTI  DUE")
         << campo("Profilo_In", s("PROFILO"), lungo(&Sc::txtProfIn), "PROFILO", "PROFILO ")
         << spunta("IF_1", true, [](Sc& sc) -> bool& { return sc.form.chkIF_1; });
    // Each priority column is stored opposite to schermo's tick (chkPOC_0 false, the others true),
    // so the matching case has to move the box away from its starting state.
    for (int i = 0; i < 5; ++i) {
        static const char* const colonne[] = {"chkPOC_0", "chkPOC_1", "chkPOC_2", "chkPOC_3", "chkPOC_4"};
        // i is captured by value, so each lambda keeps its own index after the loop has moved on.
        casi << spunta(colonne[i], i != 0, [i](Sc& sc) -> bool& { return sc.chkPOC[size_t(i)]; });
    }
    // A stored Null is the empty text, 0 or unticked, whatever the kind of comparison.
    casi << Caso{"tick stored Null", [](auto& sc) { sc.chkPOC[0] = false; }, true, salva("chkPOC_0", QVariant())}
         << Caso{"tick stored Null, shown ticked", [](auto&) {}, false, salva("chkPOC_0", QVariant())}
         << Caso{"number stored Null", [](auto& sc) { sc.form.txtNumAll = s("0"); }, true, salva("NumAll", QVariant())}
         << Caso{"amount stored Null", [](auto& sc) { sc.form.txt11A1 = s("0,00"); }, true,
                 salva("a11_ParamA1", QVariant())}
         << Caso{"code stored Null", [](auto& sc) { sc.form.cmbAsse.clear(); }, true, salva("CodAsse", QVariant())}
         << Caso{"code stored Null, one shown", [](auto&) {}, false, salva("CodAsse", QVariant())}
         << Caso{"numbered code stored Null", [](auto& sc) { sc.form.cmbDest.clear(); }, true,
                 salva("CodDest", QVariant())};
    // Each case starts from a fresh screen and a fresh copy of the stored row, so no edit carries
    // over to the next case.
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        courses::CourseScreen sc = schermo();
        caso.cambia(sc);
        db::Rows st = stored;
        // Only cases with a stored edit change the copy; the others compare with salvato as it is.
        if (caso.salva)
            caso.salva(st);
        EXPECT_EQ(courses::CorsoInvariato(sc, false, st), caso.invariato);
    }

    // The check list's ticks: a box against its stored value, a missing row counting as unticked.
    courses::CourseScreen sc = schermo();
    // spunte maps a check list ID to its shown tick, and the fourth argument gives the stored
    // ticks. With only 7 stored as ticked, showing 7 ticked and 8 unticked matches. Storing 8 as
    // ticked, or storing nothing, makes a difference appear.
    sc.spunte = {{7, true}, {8, false}};
    EXPECT_TRUE(courses::CorsoInvariato(sc, false, stored, {{7, true}}));
    EXPECT_FALSE(courses::CorsoInvariato(sc, false, stored, {{7, true}, {8, true}}));
    EXPECT_FALSE(courses::CorsoInvariato(sc, false, stored, {}));
}

} // namespace

namespace {

// Searches the name-value pairs one by one. A missing name records a non-fatal failure and returns
// a null QVariant, so the remaining expectations still run.
QVariant campo(const db::Fields& fields, const char* name)
{
    for (const auto& field : fields)
        if (field.first == QString::fromLatin1(name))
            return field.second;
    ADD_FAILURE() << "no field " << name;
    return {};
}

TEST(CourseRecord, StoredAsTheBoxesShowIt)
{
    courses::CourseScreen sc = schermo();
    // The code is the text before the first space, even with two spaces after it: "IV" is stored,
    // and "101" becomes the number 101.
    sc.form.cmbAsse = s("IV  ADATTABILITA'");
    sc.form.cmbDest = s("101  DISOCCUPATI");
    // An empty certification combo is stored as Null.
    sc.form.cmbCert = s("");
    // The operator text " 118", with its leading space, is stored as the number 118.
    db::Fields f = courses::CampiDaSchermo(sc, s("A"), s(" 118"));
    // Numbers as shown, grouping dots included; codes from the list items, numeric ones as numbers.
    EXPECT_EQ(campo(f, "DurataAnnOre").toLongLong(), 1200);
    EXPECT_EQ(campo(f, "a11_Ore").toLongLong(), 1200);
    EXPECT_DOUBLE_EQ(campo(f, "a11_ParamA1").toDouble(), 10.5);
    EXPECT_EQ(campo(f, "a11_ParamC1").toLongLong(), 12);
    EXPECT_EQ(campo(f, "CodAsse").toString(), s("IV"));
    EXPECT_EQ(campo(f, "CodDest"), QVariant(qint64(101)));
    EXPECT_TRUE(campo(f, "CodCert").isNull());
    EXPECT_EQ(campo(f, "Operatore").toLongLong(), 118);
    // The presence box, empty in schermo, reads back as empty text.
    EXPECT_EQ(campo(f, "PresenzaMinimaOre").toString(), QString());

    // A pair is No only when its NO box is ticked: left unanswered it stores Yes.
    struct Coppia {
        courses::FlagCorso flags;
        int gi;
        int sl;
    };
    // Each row gives the four flags and the expected GI and SL. Only a ticked no box gives 0, so
    // the row with nothing ticked stores 1 and 1.
    for (const Coppia& coppia : {Coppia{{true, false, false, true}, 1, 0}, Coppia{{false, true, true, false}, 0, 1},
                                 Coppia{{false, false, false, false}, 1, 1}}) {
        sc.flags = coppia.flags;
        f = courses::CampiDaSchermo(sc, s("A"), s("118"));
        EXPECT_EQ(campo(f, "GI").toInt(), coppia.gi);
        EXPECT_EQ(campo(f, "SL").toInt(), coppia.sl);
    }

    // Without a training total the cost line is stored as 0, whatever its boxes hold.
    sc.form.txt11A1 = s("0,00");
    // With A1 at 0,00 the training total is 0 (TotFormazione multiplies A1, hours and students),
    // so a11_Ore and a11_ParamC1 are stored as 0 while the course duration keeps 1200.
    f = courses::CampiDaSchermo(sc, s("A"), s("118"));
    EXPECT_EQ(campo(f, "a11_Ore").toLongLong(), 0);
    EXPECT_EQ(campo(f, "a11_ParamC1").toLongLong(), 0);
    EXPECT_EQ(campo(f, "DurataAnnOre").toLongLong(), 1200);
}

} // namespace
