/*
 * Tests the section 2 plan window, called the plan of area. They cover the creation of the first
 * plan, the area options with their lists of communes or economic sectors, saving, deleting, the
 * read-only view of a printed application, association members and their accredited seats, the
 * seat picker and the totals panel. The fixture seeds the database with pseed::all(), makes
 * application 10 current and registers the windows, so that ModalDriver can drive pickers opened
 * by name. ScriptedMessages answers and records each box. Several tests show the window and use
 * QTest mouse and key events, so focus changes, visibility and real clicks act as they would for a
 * user.
 */
#include "ModalDriver.h"
#include "PlanSeed.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include "app/Windows.h"
#include "plan/SelCompoATS.h"
#include "plan/SelOpeATS.h"
#include "plan/frmPianoArea.h"
#include "plan/frmTabCompo.h"
#include "plan/frmTerritoriale.h"
#include "ui/Modal.h"
#include "ui/WindowFit.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using pseed::conta;
using pseed::esegui;
using pseed::s;
using pseed::testo;

// Readable texts in failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace {

// This is the window title; it is also the title of the save confirmation and the printed notice.
const QString titolo = s("Sezione 2 - Piano Formativo di Area");

class frmPianoAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.createDatabase();
        pseed::all();
        pseed::corrente(10);
        // Windows are registered so that the pickers the plan window opens by name reach the
        // ModalDriver handlers.
        app::registerAllWindows();
    }

    // Records a failure when no child has that name and returns null, so a later dereference ends
    // the test.
    template <typename W> static W* w(QObject& parent, const char* name)
    {
        W* widget = parent.findChild<W*>(s(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Reads a cell's display text through the named grid's model.
    static QString cella(QObject& window, const char* grid, int row, int column)
    {
        return w<QTableView>(window, grid)->model()->index(row, column).data().toString();
    }
    static int righe(QObject& window, const char* grid) { return w<QTableView>(window, grid)->model()->rowCount(); }
    // A plan saved with an area, so that "0002" can be chosen.
    static void pianoSalvato(const char* pfa, int area)
    {
        // Stores a plan with the given area. Area 3 gets the description "CUOCO" and any other
        // area an empty QString.
        shell::DE::CorsiDB().exec(s("INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA, Professionale_Descr) "
                                    "VALUES (10, ?, 'PIANO', ?, ?)"),
                                  {s(pfa), area, area == 3 ? s("CUOCO") : QString()});
    }

    test::ProgramFolder m_folder;
};

TEST_F(frmPianoAreaTest, ANewApplicationGetsItsFirstPlanAndTheSecondWaitsForIt)
{
    test::ScriptedMessages boxes;
    // Opening application 10 with no plan writes a placeholder plan "0001" with COD_AREA 0 and
    // sets gPFA to it.
    plan::frmPianoArea f;
    EXPECT_EQ(f.windowTitle(), titolo);
    EXPECT_EQ(w<QLabel>(f, "lblProvincia")->text(), s("AL"));
    EXPECT_EQ(w<QLabel>(f, "lblProposta")->text(), s("10"));
    EXPECT_EQ(w<QComboBox>(f, "cmbAsse")->currentText(), s("1  ASSE UNO"));
    EXPECT_EQ(w<QComboBox>(f, "cmbAzione")->count(), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SchedePFA WHERE NumDoma=10 AND PFA='0001' AND COD_AREA=0"), 1);
    EXPECT_EQ(shell::state().gPFA, s("0001"));
    EXPECT_EQ(w<QLabel>(f, "lblTotale")->text(), s("0,00"));

    boxes.answer();
    // Choosing "0002" while "0001" still has area 0 is refused, and both the combo and gPFA go
    // back to "0001".
    w<QComboBox>(f, "cmbPFA")->setCurrentIndex(1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Compilare prima i dati del PFA 0001"));
    EXPECT_EQ(w<QComboBox>(f, "cmbPFA")->currentText(), s("0001"));
    EXPECT_EQ(shell::state().gPFA, s("0001"));

    // Exit with no area: nothing validated or saved.
    w<QLineEdit>(f, "txtDenPFA")->setText(s("NOME"));
    // Exiting with area 0 neither validates nor saves, so the typed name is not stored.
    f.cmdEsci_Click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(testo("SELECT DenPFA FROM SchedePFA WHERE NumDoma=10"), QString());
}

TEST_F(frmPianoAreaTest, ATerritorialPlanIsBuiltThroughThePickerAndSaved)
{
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    int riga = 0;
    // The handler selects row riga and confirms. If the picker refused, it exits the picker so
    // that it does not stay open.
    windows.on(s("frmTerritoriale"), [&](QDialog& d) {
        auto& p = static_cast<plan::frmTerritoriale&>(d);
        p.setCurrentRow(riga);
        p.cmdSele2_Click();
        if (p.result() != QDialog::Accepted)
            p.cmdEsci2_Click();
    });
    // One course for plan "0001". lblMonte and lblTotale are derived from it and shown in Italian
    // format, with a dot for thousands and a comma for decimals.
    esegui("INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, NumAll, DurataAnnOre, a11_ParamA1, a11_Ore, "
           "a11_ParamC1, Spesa1_10euro) VALUES (10, '0001', 1, '0001', 10, 100, 10, 100, 1.5, 234.5)");
    plan::frmPianoArea f;
    EXPECT_EQ(w<QLabel>(f, "lblMonte")->text(), s("1000"));
    EXPECT_EQ(w<QLabel>(f, "lblTotale")->text(), s("1.734,50"));
    w<QLineEdit>(f, "txtDenPFA")->setText(s("PIANO UNO"));
    w<QRadioButton>(f, "optTerritoriale")->click();
    EXPECT_FALSE(w<QPushButton>(f, "cmdComu")->isHidden());
    // cmdComu shows the list of communes, and its caption becomes "Nascondi elenco".
    f.cmdComu_Click();
    EXPECT_EQ(w<QPushButton>(f, "cmdComu")->text(), s("Nascondi elenco"));

    // riga is the picker row the handler selects.
    riga = 2; // ZETA
    f.cmdAggCom_Click();
    riga = 0; // ALTAVILLA
    f.cmdAggCom_Click();
    boxes.answer();
    // The picker refuses the duplicate with a box titled "Area Territoriale", so the list keeps
    // two communes.
    f.cmdAggCom_Click(); // ALTAVILLA again: refused by the picker
    EXPECT_EQ(boxes.last().text, s("Comune già presente in elenco!"));
    EXPECT_EQ(boxes.last().title, s("Area Territoriale"));
    auto* lista = w<QListWidget>(f, "lstTerritoriale");
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(0)->text(), s("001001 - ALTAVILLA - AL"));

    boxes.clear();
    boxes.answerOk(4); // two association warnings of application 10 and the printing notice, then the confirmation
    f.cmdSalva_Click();
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.last().text, s("Salvataggio della scheda P.F.A. effettuato."));
    EXPECT_EQ(boxes.last().title, titolo);
    // COD_AREA 1 is stored for the territorial area.
    EXPECT_EQ(conta("SELECT COD_AREA FROM SchedePFA WHERE NumDoma=10 AND PFA='0001'"), 1);
    // The codes of axis, measure and action held by the combos are stored in three columns.
    EXPECT_EQ(testo("SELECT CodAsse || CodMisura || CodAzione FROM SchedePFA WHERE NumDoma=10"), s("1B4"));

    // Now "0002" opens, with a placeholder of its own; "0001" comes back with its communes.
    w<QComboBox>(f, "cmbPFA")->setCurrentIndex(1);
    EXPECT_EQ(shell::state().gPFA, s("0002"));
    EXPECT_EQ(w<QLineEdit>(f, "txtDenPFA")->text(), QString());
    EXPECT_EQ(w<QListWidget>(f, "lstTerritoriale")->count(), 0);
    // Returning to "0001" reloads its option, name and two communes from the database.
    w<QComboBox>(f, "cmbPFA")->setCurrentIndex(0);
    EXPECT_TRUE(w<QRadioButton>(f, "optTerritoriale")->isChecked());
    EXPECT_EQ(w<QLineEdit>(f, "txtDenPFA")->text(), s("PIANO UNO"));
    EXPECT_EQ(w<QListWidget>(f, "lstTerritoriale")->count(), 2);

    w<QListWidget>(f, "lstTerritoriale")->setCurrentRow(0);
    // Deleting a commune writes at once, leaving one row in the table.
    f.cmdEliminaCom_Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SchedePFA_Comuni"), 1);
}

TEST_F(frmPianoAreaTest, AnAreaChangeAsksBeforeItWipesTheOtherAreasData)
{
    // Plan "0001" is stored as territorial (area 1), with one commune and one accredited seat.
    pianoSalvato("0001", 1);
    esegui("INSERT INTO SchedePFA_Comuni VALUES (10, '0001', '001001');"
           "INSERT INTO SchedePFA_SediAccreditate VALUES (10, 'A', 1, 2, '0001');");
    test::ScriptedMessages boxes;
    plan::frmPianoArea f;
    EXPECT_TRUE(boxes.shown().isEmpty()) << "loading the stored area asks nothing";

    // No to the area-change question keeps the territorial option and its communes.
    boxes.answer(ui::Button::No);
    w<QRadioButton>(f, "optSettoriale")->click();
    EXPECT_EQ(boxes.last().text.toStdString(),
              std::string("Il cambio di area comporterà la perdita dei dati precedentemente inseriti "
                          "sull'area Territoriale.\r\nSi desidera continuare?"));
    EXPECT_EQ(boxes.last().title, s("Cambio area"));
    EXPECT_TRUE(w<QRadioButton>(f, "optTerritoriale")->isChecked());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SchedePFA_Comuni"), 1);

    w<QRadioButton>(f, "optTerritoriale")->click(); // the area in force asks nothing
    EXPECT_EQ(boxes.shown().size(), 1);

    // Yes switches to the sector area and deletes the communes at once. Seats stay, and COD_AREA
    // stays 1 until a save.
    boxes.answer(ui::Button::Yes);
    w<QRadioButton>(f, "optSettoriale")->click();
    EXPECT_TRUE(w<QRadioButton>(f, "optSettoriale")->isChecked());
    EXPECT_FALSE(w<QPushButton>(f, "cmdsett")->isHidden());
    EXPECT_TRUE(w<QPushButton>(f, "cmdComu")->isHidden());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SchedePFA_Comuni"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SchedePFA_SediAccreditate"), 1);
    EXPECT_EQ(conta("SELECT COD_AREA FROM SchedePFA WHERE PFA='0001'"), 1) << "the area is stored by the save";
}

// A click with the mouse on a button the user can see; an option takes it on its box.
void clic(QWidget& window, const char* name)
{
    auto* button = window.findChild<QAbstractButton*>(s(name));
    ASSERT_NE(button, nullptr) << name;
    // A hidden or disabled control fails the test instead of being clicked where the user could
    // not.
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    // A radio button is clicked at x = min(8, half its width), at mid height; any other button at
    // its centre.
    const bool opzione = qobject_cast<QRadioButton*>(button) != nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {},
                      opzione ? QPoint(qMin(8, button->width() / 2), button->height() / 2) : button->rect().center());
}

// An area with a list, filled as the user fills it: through the button that shows the list and the
// one that opens the picker.
struct AreaConElenco {
    // This name is also the name gtest gives the test case.
    const char* nome; // as the question about a change names it
    const char* opzione;
    const char* altra; // the option of another area with a list
    const char* mostra;
    const char* aggiungi;
    const char* picker;
    int riga;
    const char* lista;
    const char* voce;
    const char* tabella;
    int codArea;
};

// Names the parameter in gtest output by its area.
void PrintTo(const AreaConElenco& a, std::ostream* os)
{
    *os << a.nome;
}

class frmPianoAreaElencoTest : public frmPianoAreaTest, public ::testing::WithParamInterface<AreaConElenco> {};

TEST_P(frmPianoAreaElencoTest, ListsOfACardLeftUnsavedAreShownWithTheirAreaWhenItOpensAgain)
{
    const AreaConElenco& a = GetParam();
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    // The picker is shown so clic's visibility check passes. The handler then selects the case's
    // row and clicks Seleziona with the mouse.
    windows.on(s(a.picker), [&a](QDialog& d) {
        d.show();
        static_cast<reg::PickerDialog&>(d).setCurrentRow(a.riga);
        clic(d, "cmdSele2");
    });
    // Counts the rows of the area's list for plan "0001".
    const std::string elenco = std::string("SELECT COUNT(*) FROM ") + a.tabella + " WHERE NumDoma=10 AND PFA='0001'";
    {
        plan::frmPianoArea f;
        f.show();
        clic(f, a.opzione);
        clic(f, a.mostra);
        clic(f, a.aggiungi);
        EXPECT_EQ(w<QListWidget>(f, a.lista)->count(), 1);
        f.close(); // the title bar: nothing of the card is saved
    }
    // Only the list row was written, when it was added. COD_AREA stays 0 and no box was shown.
    EXPECT_EQ(conta("SELECT COD_AREA FROM SchedePFA WHERE NumDoma=10 AND PFA='0001'"), 0);
    EXPECT_TRUE(boxes.shown().isEmpty());

    plan::frmPianoArea g;
    g.show();
    EXPECT_TRUE(boxes.shown().isEmpty()) << "opening asks nothing";
    // On reopening, the option comes from the stored list row even though COD_AREA is 0, and no
    // question is asked.
    EXPECT_TRUE(w<QRadioButton>(g, a.opzione)->isChecked());
    clic(g, a.mostra);
    ASSERT_EQ(w<QListWidget>(g, a.lista)->count(), 1);
    EXPECT_TRUE(w<QListWidget>(g, a.lista)->isVisible());
    EXPECT_EQ(w<QListWidget>(g, a.lista)->item(0)->text(), s(a.voce));

    // Another area asks about the list in view; No keeps it.
    boxes.answer(ui::Button::No);
    clic(g, a.altra);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Il cambio di area comporterà la perdita dei dati precedentemente inseriti "
                                   "sull'area ") +
                                     s(a.nome) + s(".\r\nSi desidera continuare?"));
    EXPECT_TRUE(w<QRadioButton>(g, a.opzione)->isChecked());
    // No keeps the option and the stored list row.
    EXPECT_EQ(conta(elenco.c_str()), 1);

    // The area shown is an unsaved change: the exit validates it, and saves it once the card is whole.
    boxes.clear();
    boxes.answer();
    // The exit validates the card, and the missing name keeps the window open and stores no area.
    clic(g, "cmdEsci");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Indicare la Denominazione del P.F.A."));
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(conta("SELECT COD_AREA FROM SchedePFA WHERE NumDoma=10 AND PFA='0001'"), 0);
    w<QLineEdit>(g, "txtDenPFA")->setFocus();
    QTest::keyClicks(w<QLineEdit>(g, "txtDenPFA"), s("piano"));
    boxes.answerOk(3); // the association warnings of application 10 and the printing notice
    clic(g, "cmdEsci");
    // The window closes and the area is stored. The name typed in lower case is saved in upper
    // case.
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(testo("SELECT COD_AREA || ' ' || DenPFA FROM SchedePFA WHERE NumDoma=10 AND PFA='0001'"),
              QString::number(a.codArea) + s(" PIANO"));
}

// Two cases: the territorial area picks row 1 of frmTerritoriale and stores area 1 in
// SchedePFA_Comuni; the sector area picks row 2 of TabAEco and stores area 2 in SchedePFA_ATECO.
INSTANTIATE_TEST_SUITE_P(Aree, frmPianoAreaElencoTest,
                         ::testing::Values(AreaConElenco{"Territoriale", "optTerritoriale", "optSettoriale", "cmdComu",
                                                         "cmdAggCom", "frmTerritoriale", 1, "lstTerritoriale",
                                                         "001002 - BORGO - AL", "SchedePFA_Comuni", 1},
                                           AreaConElenco{"Settoriale", "optSettoriale", "optTerritoriale", "cmdsett",
                                                         "cmdAggSett", "TabAEco", 2, "lstSettoriale",
                                                         "30 - 47.1   COMMERCIO AL DETTAGLIO", "SchedePFA_ATECO", 2}),
                         [](const ::testing::TestParamInfo<AreaConElenco>& p) { return std::string(p.param.nome); });

TEST_F(frmPianoAreaTest, APrintedApplicationIsShownAndNeverWritten)
{
    // Application 11 is printed in final, with a plan of area 2 that has one sector and one
    // commune.
    pseed::corrente(11, true);
    esegui("INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA) VALUES (11, '0001', 'STAMPATO', 2);"
           "INSERT INTO SchedePFA_ATECO VALUES (11, '0001', 30, 'G');"
           "INSERT INTO SchedePFA_Comuni VALUES (11, '0001', '001001');");
    // The triggers abort any insert, update or delete on these five tables, so any write by the
    // window would raise an error.
    for (const char* table :
         {"SchedePFA", "SchedePFA_Comuni", "SchedePFA_ATECO", "SchedePFA_SediAccreditate", "CorsiOperAtt"})
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            esegui((std::string("CREATE TRIGGER vieta_") + table + "_" + op + " BEFORE " + op + " ON " + table +
                    " BEGIN SELECT RAISE(ABORT, 'scrittura vietata'); END;")
                       .c_str());
    test::ScriptedMessages boxes;
    // The only box expected is the read-only notice.
    boxes.answer();
    plan::frmPianoArea f;
    ASSERT_EQ(boxes.shown().size(), 1) << "a stored area with data of another kind asks nothing here";
    EXPECT_EQ(boxes.last().text, s("Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(boxes.last().title, titolo);
    for (const char* name : {"txtDenPFA", "optSettoriale", "cmdSalva", "cmdElimina", "cmdAggiungiEnte",
                             "cmdRimuoviSede", "chkPOC", "cmbAsse", "cmdAggSett"})
        EXPECT_FALSE(w<QWidget>(f, name)->isEnabled()) << name;
    // The plan selector stays enabled so that other plans can still be viewed.
    EXPECT_TRUE(w<QWidget>(f, "cmbPFA")->isEnabled());
    EXPECT_TRUE(w<QRadioButton>(f, "optSettoriale")->isChecked());
    EXPECT_EQ(w<QListWidget>(f, "lstSettoriale")->count(), 1);
    // The sector list can still be shown while the window is read-only.
    f.cmdsett_Click();
    EXPECT_FALSE(w<QWidget>(f, "frmSett")->isHidden());

    // Plan "0002" is viewed without its placeholder being written.
    esegui("DROP TRIGGER vieta_SchedePFA_UPDATE"); // (no row to update anyway)
    w<QComboBox>(f, "cmbPFA")->setCurrentIndex(1);
    EXPECT_EQ(shell::state().gPFA, s("0002"));
    // No placeholder is written for "0002", so application 11 still has one plan.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SchedePFA WHERE NumDoma=11"), 1);
    f.cmdEsci_Click();
    // Exit asks nothing more.
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(frmPianoAreaTest, DeletingThePlanInView)
{
    // Both plans are stored with area 3, and plan "0001" has a seat and a linked course. The
    // association row belongs to the application.
    pianoSalvato("0001", 3);
    pianoSalvato("0002", 3);
    esegui("INSERT INTO SchedePFA_SediAccreditate VALUES (10, 'A', 1, 2, '0001');"
           "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente) VALUES (10, 'A', 2, 0);"
           "INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso) VALUES (10, '0001', 1, '0001');");
    test::ScriptedMessages boxes;
    plan::frmPianoArea f;
    EXPECT_EQ(w<QLineEdit>(f, "txtProfessionale")->text(), s("CUOCO"));
    boxes.answer();
    // The plan is refused for deletion while a course is linked to it; the message reports the
    // count, 1.
    f.cmdElimina_Click();
    EXPECT_EQ(boxes.last().text,
              s("ATTENZIONE: 1 corsi sono collegati alla presente scheda P.F.A.\r\nE' pertanto impossibile "
                "cancellarla. Per procedere all'eliminazione, è necessario cancellare i corsi ad essa associata. "
                "Questa operazione può essere effettuata dalla finestra di gestione dei Corsi."));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Critical);
    EXPECT_EQ(boxes.last().title, s("Elimina Scheda P.F.A."));

    esegui("DELETE FROM CorsiProp");
    // No keeps the plan and its area.
    boxes.answer(ui::Button::No);
    f.cmdElimina_Click();
    EXPECT_EQ(boxes.last().text, s("Sei sicuro di voler eliminare la scheda 0001?"));
    EXPECT_EQ(conta("SELECT COD_AREA FROM SchedePFA WHERE PFA='0001'"), 3);

    boxes.answer(ui::Button::Yes);
    // Yes deletes "0001" only. The window clears its description, option and seats grid, and the
    // association grid keeps its row.
    f.cmdElimina_Click();
    EXPECT_EQ(conta("SELECT COD_AREA FROM SchedePFA WHERE PFA='0001'"), 0);
    EXPECT_EQ(conta("SELECT COD_AREA FROM SchedePFA WHERE PFA='0002'"), 3);
    EXPECT_EQ(w<QLineEdit>(f, "txtProfessionale")->text(), QString());
    EXPECT_FALSE(w<QRadioButton>(f, "optProfessionale")->isChecked());
    EXPECT_EQ(righe(f, "grdSedi"), 0);
    EXPECT_EQ(righe(f, "grdATSAtt"), 1) << "the association belongs to the application";
}

TEST_F(frmPianoAreaTest, TheExitValidatesOnceAndTheTitleBarClosesAtOnce)
{
    pianoSalvato("0001", 3);
    test::ScriptedMessages boxes;
    {
        plan::frmPianoArea f;
        w<QLineEdit>(f, "txtDenPFA")->setText(s("NUOVO NOME"));
        // These are the warnings about the lead and the partner, then the printing notice.
        boxes.answerOk(3); // lead, partner, then the printing notice: once each
        f.cmdEsci_Click();
        EXPECT_EQ(boxes.shown().size(), 3);
        EXPECT_EQ(boxes.shown().at(0).text, s("E' necessario indicare UNO e UNO SOLO soggetto Capofila"));
        // The exit reports Rejected even though it saved the new name.
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_EQ(testo("SELECT DenPFA FROM SchedePFA WHERE PFA='0001'"), s("NUOVO NOME"));
    }

    // A card that fails keeps the exit from closing; the title bar still closes, asking and saving nothing.
    plan::frmPianoArea g;
    g.show();
    w<QLineEdit>(g, "txtDenPFA")->setText(s("ALTRO NOME"));
    // A description of blanks fails the check of the professional area.
    w<QLineEdit>(g, "txtProfessionale")->setText(s("  "));
    boxes.clear();
    boxes.answer();
    // A sentinel result shows whether the failed exit sets a result.
    g.setResult(-1);
    g.cmdEsci_Click();
    EXPECT_EQ(boxes.last().text, s("Indicare una descrizione per l'area Professionale."));
    EXPECT_EQ(g.result(), -1);
    // Escape does not close the window.
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_TRUE(g.isVisible()) << "Escape closed the window";
    // Closing from the title bar rejects without a box or a save, so the stored name stays "NUOVO
    // NOME".
    g.close();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.result(), QDialog::Rejected);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(testo("SELECT DenPFA FROM SchedePFA WHERE PFA='0001'"), s("NUOVO NOME"));
}

// The plan window asks nothing on leaving: what the user typed and ticked is validated and saved.
TEST_F(frmPianoAreaTest, LeavingSavesTheCardAsTheUserChangedItWithoutAsking)
{
    // Application 12 has a plan of area 3 with both POC boxes clear.
    pseed::corrente(12);
    shell::DE::CorsiDB().exec(s("INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA, Professionale_Descr, "
                                "chkPOC, chkPOC2) VALUES (12, '0001', 'PIANO', 3, 'CUOCO', 0, 0)"));
    test::ScriptedMessages boxes;
    plan::frmPianoArea f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Types as a user would: a click gives the box focus, and the typed text replaces all of it.
    const auto digita = [&f](const char* name, const QString& text) {
        auto* box = w<QLineEdit>(f, name);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    digita("txtDenPFA", s("piano nuovo"));
    digita("txtProfessionale", s("cuoco capo"));
    clic(f, "chkPOC");
    clic(f, "chkPOC2");
    // The exit saves what was typed, in upper case, and both ticks as 1.
    clic(f, "cmdEsci");
    EXPECT_TRUE(boxes.shown().isEmpty()) << "the card passes its checks";
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(testo("SELECT DenPFA || '/' || COD_AREA || '/' || Professionale_Descr || '/' || chkPOC || '/' || chkPOC2 "
                    "FROM SchedePFA WHERE NumDoma=12 AND PFA='0001'"),
              s("PIANO NUOVO/3/CUOCO CAPO/1/1"));
}

TEST_F(frmPianoAreaTest, AFailedCountOfThePlansLeavesTheSelectorOnTheCardInView)
{
    test::ScriptedMessages boxes;
    plan::frmPianoArea f;
    // With the database closed, counting the plans fails when "0002" is chosen.
    shell::DE::CorsiDB().close();
    boxes.answer();
    w<QComboBox>(f, "cmbPFA")->setCurrentIndex(1);
    ASSERT_EQ(boxes.shown().size(), 1);
    // The error box names EsistePFA, and the selector and gPFA stay on "0001".
    EXPECT_TRUE(boxes.last().text.contains(s("EsistePFA"))) << boxes.last().text.toStdString();
    EXPECT_EQ(w<QComboBox>(f, "cmbPFA")->currentText(), s("0001"));
    EXPECT_EQ(shell::state().gPFA, s("0001"));
    // Reopens the database that the test closed.
    shell::DE::ApriDB();
}

TEST_F(frmPianoAreaTest, ATypedDescriptionIsLeftBeforeTheMouseClickOnSalvaActs)
{
    pianoSalvato("0001", 3);
    test::ScriptedMessages boxes;
    plan::frmPianoArea f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* descrizione = w<QLineEdit>(f, "txtProfessionale");
    // The text is typed into the box with focus, then Salva is clicked with the mouse. Focus moves
    // to the button, so the typed text is saved, in upper case.
    QTest::mouseClick(descrizione, Qt::LeftButton);
    descrizione->selectAll();
    QTest::keyClicks(descrizione, s("cuoco capo"));
    boxes.answerOk(4); // two association warnings, the printing notice and the confirmation
    auto* salva = w<QToolButton>(f, "cmdSalva");
    QTest::mouseClick(salva, Qt::LeftButton);
    EXPECT_TRUE(salva->hasFocus()) << "the box was not left before the save";
    EXPECT_EQ(testo("SELECT Professionale_Descr FROM SchedePFA WHERE PFA='0001'"), s("CUOCO CAPO"));
}

TEST_F(frmPianoAreaTest, AssociationCommandsAddMembersAndMoveTheirSeats)
{
    pianoSalvato("0001", 3);
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    QString operatore;
    // The handler picks the operator by combo text and confirms. If the choice is refused, it
    // cancels.
    windows.on(s("SelOpeATS"), [&](QDialog& d) {
        auto& p = static_cast<plan::SelOpeATS&>(d);
        d.findChild<QComboBox*>(s("cmbOpe"))->setCurrentText(operatore);
        p.cmdConfer_Click();
        if (p.result() != QDialog::Accepted)
            p.cmdAnnul_Click();
    });
    QString sede;
    bool capofila = false;
    bool capofilaAbilitato = false;
    QString tipoMostrato;
    // Selects the seat whose text starts with the number and a space. It records whether the lead
    // box is enabled and which delivery type is shown, ticks lead only when it can, and confirms.
    windows.on(s("SelCompoATS"), [&](QDialog& d) {
        auto& p = static_cast<plan::SelCompoATS&>(d);
        auto* sedi = d.findChild<QComboBox*>(s("cmbCompo"));
        for (int i = 0; i < sedi->count(); ++i)
            if (sedi->itemText(i).startsWith(sede + s(" ")))
                sedi->setCurrentIndex(i);
        auto* chk = d.findChild<QCheckBox*>(s("chkCapofila"));
        capofilaAbilitato = chk->isEnabled();
        tipoMostrato = d.findChild<QComboBox*>(s("CmbTipoEroga"))->currentText();
        if (chk->isEnabled())
            chk->setChecked(capofila);
        p.cmdConfer_Click();
    });
    plan::frmPianoArea f;

    // B 7 has no seat in the application's area: it is refused with a box and the grid stays
    // empty.
    operatore = s("B  7  GAMMA");
    boxes.answer();
    f.cmdAggiungiEnte_Click();
    EXPECT_EQ(boxes.last().text,
              s("L'ente selezionato, B-7, non ha sedi nell'ambito territoriale indicato nella domanda."));
    EXPECT_EQ(righe(f, "grdATSAtt"), 0);

    operatore = s("A  2  BETA SERVIZI");
    f.cmdAggiungiEnte_Click();
    operatore = s("A  1  ALFA FORMAZIONE");
    f.cmdAggiungiEnte_Click();
    // A 1 is listed first. Column 5, the seat, shows 0 until a seat is given.
    ASSERT_EQ(righe(f, "grdATSAtt"), 2);
    EXPECT_EQ(cella(f, "grdATSAtt", 0, 3), s("ALFA FORMAZIONE"));
    EXPECT_EQ(cella(f, "grdATSAtt", 0, 5), s("0"));

    // The applicant's row (current, first) gets seat 2 and the lead flag.
    sede = s("2");
    capofila = true;
    f.cmdSedeAccreditata_Click();
    EXPECT_TRUE(capofilaAbilitato);
    EXPECT_EQ(tipoMostrato, s("F - Formazione"));
    // Lead shows as "x" in column 4 and is stored with delivery type F.
    EXPECT_EQ(cella(f, "grdATSAtt", 0, 4), s("x"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiOperAtt WHERE Operatore=1 AND Componente=2 AND Capofila<>0 AND "
                    "TipoErogazione='F'"),
              1);

    // Member A 2 (second row): no lead flag whatever is asked.
    w<QTableView>(f, "grdATSAtt")->setCurrentIndex(w<QTableView>(f, "grdATSAtt")->model()->index(1, 1));
    sede = s("3");
    capofila = true;
    f.cmdSedeAccreditata_Click();
    // The lead box is disabled for a member that is not the applicant, so Capofila stays 0.
    EXPECT_FALSE(capofilaAbilitato);
    EXPECT_EQ(conta("SELECT Capofila FROM CorsiOperAtt WHERE Operatore=2"), 0);
    EXPECT_EQ(conta("SELECT Componente FROM CorsiOperAtt WHERE Operatore=2"), 3);

    // Removing the only seat of A 2 keeps its row with seat 0 and its delivery type.
    w<QTableView>(f, "grdATSAtt")->setCurrentIndex(w<QTableView>(f, "grdATSAtt")->model()->index(1, 1));
    boxes.answer(ui::Button::Yes);
    f.cmdRimuoviSede_Click();
    EXPECT_EQ(boxes.last().title, s("Cancellazione sede accreditata."));
    // The box title is checked; the row stays with seat 0 and type F.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiOperAtt WHERE Operatore=2 AND Componente=0 AND TipoErogazione='F'"), 1);

    boxes.answer(ui::Button::Yes);
    f.cmdCancellaEnte_Click(); // the current row: the lead, listed first
    EXPECT_EQ(boxes.last().text, s("Confermi la cancellazione?"));
    // Only A 2 remains after the lead is deleted.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiOperAtt"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiOperAtt WHERE Operatore=1"), 0);
}

TEST_F(frmPianoAreaTest, SeatPickerRefusesASeatThePlanInViewAlreadyHas)
{
    // Plan "0002" already lists seat 3 of A 2.
    esegui("INSERT INTO SchedePFA_SediAccreditate VALUES (10, 'A', 2, 3, '0002');");
    test::ScriptedMessages boxes;
    // gPFA is set before the picker is built, since the picker checks seats against the plan in
    // view.
    shell::state().gPFA = s("0002");
    {
        plan::frmTabCompo p;
        EXPECT_EQ(p.rowCount(), 4);
        p.findChild<QLineEdit*>(s("txtRicComu"))->setText(s("BETA"));
        // Cerca finds "BETA" at row 2.
        p.Cerca();
        EXPECT_EQ(p.currentRow(), 2);
        boxes.answer();
        // The seat is refused for plan "0002", and gFiltroSede stays empty.
        p.cmdSele2_Click();
        EXPECT_EQ(boxes.last().text, s("Sede Accreditata già presente in elenco!"));
        EXPECT_EQ(shell::state().gFiltroSede, QString());
    }
    shell::state().gPFA = s("0001");
    plan::frmTabCompo p;
    p.setCurrentRow(2);
    // For plan "0001" the same seat is accepted: its component goes to the state, along with a
    // filter.
    p.cmdSele2_Click();
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_EQ(shell::state().gSedeAccrComponente, s("3"));
    EXPECT_FALSE(shell::state().gFiltroSede.isEmpty());
    plan::frmTabCompo annullato;
    // Annulla on a fresh picker clears the group, operator, component and filter.
    annullato.cmdEsci2_Click();
    EXPECT_EQ(shell::state().gSedeAccrGrupOpe + shell::state().gSedeAccrOperatore + shell::state().gSedeAccrComponente +
                  shell::state().gFiltroSede,
              QString())
        << "Annulla empties all four";
}

TEST_F(frmPianoAreaTest, TheTotalsPanelWarnsWithoutSpendingParameters)
{
    test::ScriptedMessages boxes;
    // Province 001 has spending parameters, so the warning is hidden there and shown for 002.
    for (const char* prov : {"001", "002"}) {
        shell::state().gProv = s(prov);
        plan::frmPianoArea f;
        f.cmdSez23_Click();
        EXPECT_EQ(w<QPushButton>(f, "cmdSez23")->text(), s("Nascondi dati complessivi del piano formativo <<"));
        EXPECT_EQ(w<QLabel>(f, "lblWarning")->isHidden(), prov == std::string("001")) << prov;
        // Closing the panels hides the totals and restores the button's caption.
        f.chiudiPannelli();
        EXPECT_TRUE(w<QWidget>(f, "frmDatiComp")->isHidden());
        EXPECT_EQ(w<QPushButton>(f, "cmdSez23")->text(), s("Visualizza dati complessivi del piano formativo >>"));
    }
    // Province 002 allows an axis but no measure: the lists it lacks stay empty, and nothing ends.
    plan::frmPianoArea f;
    // The loop left gProv at 002, so this window opens for that province.
    EXPECT_EQ(w<QComboBox>(f, "cmbAsse")->currentText(), s("3  ASSE TRE"));
    EXPECT_EQ(w<QComboBox>(f, "cmbMisura")->count(), 0);
    f.cmdSez23_Click();
    EXPECT_EQ(w<QLabel>(f, "lblWarning")->text(),
              s("ATTENZIONE: non sono presenti i parametri di spesa (minimo e massimo) per la provincia selezionata."));
}

} // namespace

namespace {

// The user clicks the area options and opens and closes the lists: nothing under the mouse moves
// and the window keeps its size.
TEST_F(frmPianoAreaTest, OptionsAndListsMoveNothing)
{
    test::ScriptedMessages boxes;
    plan::frmPianoArea f;
    // The window is fitted before it is shown, so the size recorded next is its final one.
    ui::fitToScreen(f);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QStringList fermi = {s("optTerritoriale"), s("optSettoriale"), s("optProfessionale"), s("cmdComu"),
                               s("cmdAggiungi"),     s("cmdSalva"),      s("cmdEsci"),          s("chkPOC")};
    // Where each control is the first time it shows.
    QHash<QString, QPoint> posti;
    const QSize size = f.size();
    // The first position of each visible control is recorded, and every later step must match it.
    // Hidden controls are skipped until they show, and the window size must not change.
    const auto controlla = [&](const char* step) {
        for (const QString& name : fermi) {
            const QWidget* control = f.findChild<QWidget*>(name);
            if (!control->isVisible())
                continue;
            const QPoint at = control->mapTo(&f, QPoint(0, 0));
            EXPECT_EQ(posti.value(name, at), at) << name.toStdString() << " after " << step;
            posti.insert(name, at);
        }
        EXPECT_EQ(f.size(), size) << step;
    };
    controlla("opening");
    const auto clic = [&](const char* name) {
        QTest::mouseClick(w<QAbstractButton>(f, name), Qt::LeftButton);
        // Pending events are processed so layout changes take effect before positions are
        // measured.
        QCoreApplication::processEvents();
        controlla(name);
    };
    clic("optTerritoriale");
    clic("cmdComu");
    EXPECT_TRUE(w<QWidget>(f, "frmTerr")->isVisible());
    clic("optSettoriale");
    clic("cmdsett");
    EXPECT_TRUE(w<QWidget>(f, "frmSett")->isVisible());
    clic("optProfessionale");
    EXPECT_TRUE(w<QWidget>(f, "txtProfessionale")->isVisible());
    clic("optTerritoriale");
    // The lists hold no data, so changing area asks nothing.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
