/*
 * Drives three picker dialogs (communes, activities, accredited seats) against the seeded database
 * and checks what each lists, how its search behaves and what it writes back into the shell state.
 * Before each test the fixture creates the database, loads the seed and makes application 10
 * current. The helpers read the name column of the current row and type a search into the dialog.
 * ScriptedMessages records every message box, and boxes.answer() is called before each action that
 * is expected to raise one.
 */
#include "PlanSeed.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include "plan/SelCompoATS.h"
#include "plan/TabAEco.h"
#include "plan/frmTerritoriale.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using pseed::esegui;
using pseed::s;

namespace {

class PlanPickersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.createDatabase();
        pseed::all();
        pseed::corrente(10);
    }
    // Reads column 1 of the table view's current row; with no current row (currentRow below zero)
    // it returns an empty string instead of indexing row -1.
    static QString nome(reg::PickerDialog& p)
    {
        const QAbstractItemModel* m = p.findChild<QTableView*>()->model();
        return p.currentRow() < 0 ? QString() : m->index(p.currentRow(), 1).data().toString();
    }
    // Types into the line edit named txtRicComu and runs the dialog's own search; both pickers use
    // this helper, so both keep that object name.
    static void cerca(reg::PickerDialog& p, const char* testo)
    {
        p.findChild<QLineEdit*>(s("txtRicComu"))->setText(s(testo));
        p.Cerca();
    }
    // The fixture owns the program folder, so the database created in SetUp exists for the whole
    // test.
    test::ProgramFolder m_folder;
};

TEST_F(PlanPickersTest, TheCommunePickerListsTheProvinceAndSearchesByPrefix)
{
    test::ScriptedMessages boxes;
    plan::frmTerritoriale p;
    EXPECT_EQ(p.windowTitle(), s("Area Territoriale - Elenco dei comuni Valdoriani"));
    // The seed gives province 001 three communes; BRENTOLA belongs to 002 and is left out.
    EXPECT_EQ(p.rowCount(), 3) << "only the application's province";
    // ALTAVILLA is current after opening even though ZETA was inserted first, so the list does not
    // follow insertion order.
    EXPECT_EQ(nome(p), s("ALTAVILLA"));
    cerca(p, "ZE");
    EXPECT_EQ(nome(p), s("ZETA"));
    // ORGO occurs inside BORGO but does not start it, BRENTOLA is outside the province, and Z%
    // matches nothing although ZETA starts with Z, so the percent sign is not a wildcard.
    for (const char* missing : {"ORGO", "BRENTOLA", "Z%"}) {
        // Each failing search raises a box, so an answer is queued before every iteration.
        boxes.answer();
        cerca(p, missing);
        EXPECT_EQ(boxes.last().text, s("Nessun comune trovato")) << missing;
        EXPECT_EQ(boxes.last().title, s("Ricerca comune"));
        EXPECT_EQ(nome(p), s("ZETA")) << "the row shown before stays";
    }
}

TEST_F(PlanPickersTest, TheActivityPickerRefusesOnlyWhatThePlanInViewHas)
{
    // Plan 0002 of application 10 already holds activity 5, which is the row the picker makes
    // current on opening.
    esegui("INSERT INTO SchedePFA_ATECO VALUES (10, '0002', 5, 'C');");
    test::ScriptedMessages boxes;
    shell::State& st = shell::state();
    {
        st.gPFA = s("0002");
        plan::TabAEco p;
        // All five seeded ATECO groups are listed.
        EXPECT_EQ(p.rowCount(), 5);
        EXPECT_EQ(nome(p), s("10.2")) << "ID_ATECO 5 first";
        boxes.answer();
        // Choosing activity 5, already in the plan, is refused with a box; the dialog is not
        // accepted and no code is handed back.
        p.cmdSele2_Click();
        EXPECT_EQ(boxes.last().text, s("Attività già presente in elenco!"));
        EXPECT_EQ(boxes.last().title, s("Area Settoriale"));
        EXPECT_NE(p.result(), QDialog::Accepted);
        EXPECT_EQ(st.gAtecoSelCod, QString());
    }
    // Plan 0001 holds no sectors, so a choice is accepted there.
    st.gPFA = s("0001");
    plan::TabAEco p;
    // The search moves to 47.1 COMMERCIO AL DETTAGLIO, whose ID_ATECO is 30 and section G;
    // accepting copies both into the state.
    cerca(p, "COMMERCIO");
    p.cmdSele2_Click();
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_EQ(st.gAtecoSelCod, s("30"));
    EXPECT_EQ(st.gAtecoSelSezione, s("G"));
}

TEST_F(PlanPickersTest, TheSeatPickerStartsFromTheMembersSeatAndType)
{
    test::ScriptedMessages boxes;
    shell::State& st = shell::state();
    struct Caso {
        const char* tipo;
        const char* mostrato;
    };
    // The previous type maps to the shown text: E stays E, blank shows F, N and L stay as they
    // are, and an unknown Z shows nothing.
    for (const Caso& c : {Caso{"E", "E - Entrambi"}, Caso{"", "F - Formazione"}, Caso{"N", "N - No formazione"},
                          Caso{"L", "L - Lavoro"}, Caso{"Z", ""}}) {
        // Member A 1 with seat 2 as the previous choice and the lead flag set; these are set again
        // on each iteration because confirming overwrites the state.
        st.gGrupOpeSel = s("A");
        st.gOperatoreSel = s("1");
        st.gSedeSelPrec = s("2");
        st.gTipoErogazionePrec = s(c.tipo);
        st.gCapofilaSel = true;
        plan::SelCompoATS p;
        EXPECT_EQ(p.testoTipoErogazione(), s(c.mostrato)) << c.tipo;
        // Only the two types are offered, whatever the member holds.
        auto* tipi = p.findChild<QComboBox*>(s("CmbTipoEroga"));
        ASSERT_EQ(tipi->count(), 2);
        EXPECT_EQ(tipi->itemText(1), s("N - No formazione"));
        EXPECT_TRUE(p.findChild<QCheckBox*>(s("chkCapofila"))->isChecked());
        // The seat line starts with the seat code left-aligned in six characters, as rigaSede
        // formats it.
        EXPECT_TRUE(p.findChild<QComboBox*>(s("cmbCompo"))->currentText().startsWith(s("2     - ALFA OPERATIVA")));
        p.cmdConfer_Click();
        EXPECT_EQ(st.gSedeSel, s("2"));
        // On confirm a blank previous type becomes F, Z becomes empty, and E or L pass through
        // even though the combo offers only two types.
        EXPECT_EQ(st.gTipoErogazioneSel, s(c.tipo == std::string("") ? "F" : c.tipo == std::string("Z") ? "" : c.tipo));
    }

    // Another member without a seat: no line, no lead flag, and closing hands back no seat.
    st.gGrupOpeSel = s("A");
    // Member A 2 with previous seat 0: opening the dialog resets gSedeSel from 3 to 0 and clears
    // the lead flag.
    st.gOperatoreSel = s("2");
    st.gSedeSelPrec = s("0");
    st.gCapofilaSel = true;
    st.gSedeSel = s("3");
    plan::SelCompoATS p;
    EXPECT_EQ(st.gSedeSel, s("0"));
    EXPECT_FALSE(st.gCapofilaSel);
    EXPECT_FALSE(p.findChild<QCheckBox*>(s("chkCapofila"))->isEnabled());
    EXPECT_EQ(p.findChild<QComboBox*>(s("cmbCompo"))->currentText(), QString());
    boxes.answer();
    // Confirming with no seat chosen raises a box and leaves gSedeSel empty.
    p.cmdConfer_Click();
    EXPECT_EQ(boxes.last().text, s("Nessuna componente selezionata."));
    EXPECT_EQ(st.gSedeSel, QString());
    p.reject();
    EXPECT_NE(p.result(), QDialog::Accepted);
    // Cancelling restores gSedeSel to 0, as it was set when the dialog opened.
    p.cmdAnnul_Click();
    EXPECT_EQ(st.gSedeSel, s("0"));
}

} // namespace
