/*
 * Tests the promoting-entities section end to end. They cover the store functions that find
 * candidate applications and copy, add and remove entity rows; the import window that offers
 * another application's list; the section window; and the operator picker. Each test starts from a
 * fresh database seeded by promo::all(), with application 20 of A 1 current. ScriptedMessages
 * queues answers ahead of time and records every box shown. ModalDriver runs a handler when a
 * named window opens, so a test must set answers and handlers before the call that shows them.
 * Rows are read back from the table or from a window's grid and compared as "G N" strings.
 */
#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "PromotoriSeed.h"
#include "ScriptedMessages.h"

#include "app/Windows.h"
#include "plan/PromotoriStore.h"
#include "plan/frmElencoOperatori.h"
#include "plan/frmElencoSchedePrecedenti.h"
#include "plan/frmSoggettiPromotori.h"
#include "shell/DE.h"
#include "shell/State.h"
#include "ui/Modal.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using plan::PromotoriStore;
using promo::s;

namespace {

class PromotoriTest : public ::testing::Test {
protected:
    // The database must exist before seeding, because promo::all() writes through
    // shell::DE::CorsiDB().
    void SetUp() override
    {
        m_folder.createDatabase();
        promo::all();
    }

    static db::Connection& db() { return shell::DE::CorsiDB(); }

    // "G N" of each entity row of an application, in group and number order.
    static QStringList soggetti(int numDoma)
    {
        QStringList out;
        // Reads the table itself, not a window, so it reports what was stored. The ORDER BY makes
        // the comparison independent of insertion order.
        const db::Rows rows = db().query(s("SELECT GrupOpe, Operatore FROM SchedePromotoriSostenitori "
                                           "WHERE NumDoma = ? ORDER BY GrupOpe, Operatore"),
                                         {numDoma});
        for (const QVariantList& r : rows.rows)
            out << r.at(0).toString() + QLatin1Char(' ') + r.at(1).toString();
        return out;
    }
    // Builds the same "G N" strings from the section window's grid, so what a window shows can be
    // compared with soggetti() for the same application.
    static QStringList righe(plan::frmSoggettiPromotori& w)
    {
        QStringList out;
        for (int row = 0; row < w.rowCount(); ++row)
            out << w.cella(row, w.ColGruppo) + QLatin1Char(' ') + w.cella(row, w.ColCodice);
        return out;
    }
    // Returns an empty string when the picker has no current row, as after filtering to the empty
    // group F.
    static QString corrente(plan::frmElencoOperatori& p)
    {
        const int row = p.currentRow();
        return row < 0 ? QString() : p.cella(row, p.ColGr) + QLatin1Char(' ') + p.cella(row, p.ColOp);
    }

    // Owns the program folder in which SetUp creates the database.
    test::ProgramFolder m_folder;
};

// ---- The import ---------------------------------------------------------------------------------

TEST_F(PromotoriTest, TheOperatorsOtherApplicationsWithEntitiesAreTheCandidates)
{
    // 22 lies in another province; 23 has no entity; 30 belongs to another operator.
    EXPECT_EQ(PromotoriStore::domandeConSoggetti(db(), 20, s("A"), 1), (QList<qint32>{21, 22}));
    // From 21 the candidates leave out 21 itself, so only 22 remains. Application 30 of operator A
    // 2 gets none, since A 2 has no other application.
    EXPECT_EQ(PromotoriStore::domandeConSoggetti(db(), 21, s("A"), 1), (QList<qint32>{22}));
    EXPECT_TRUE(PromotoriStore::domandeConSoggetti(db(), 30, s("A"), 2).isEmpty());
}

TEST_F(PromotoriTest, TheImportCopiesEveryRowWithItsDetailsAndLeavesTheSourceAlone)
{
    // The return value is the count of rows copied: both rows of application 21.
    EXPECT_EQ(PromotoriStore::importa(db(), 21, 20), 2);
    EXPECT_EQ(soggetti(20), (QStringList{s("B 5"), s("C 9")}));
    // The source application still lists both rows after the copy.
    EXPECT_EQ(soggetti(21), (QStringList{s("B 5"), s("C 9")}));
    const db::Rows copy = db().query(s("SELECT Promotore, Corrispondenza, Email, Riferimento FROM "
                                       "SchedePromotoriSostenitori WHERE NumDoma = 20 ORDER BY GrupOpe"));
    // The promoter row keeps all four values. The C 9 row keeps Promotore 0 and a null email.
    EXPECT_EQ(copy.rows.at(0), (QVariantList{1, 3, s("promo@beta.example"), s("ROSSI")}));
    EXPECT_EQ(copy.rows.at(1).at(0).toInt(), 0);
    EXPECT_TRUE(copy.rows.at(1).at(2).isNull());
}

TEST_F(PromotoriTest, TheImportIsAllOrNothingAndNeverWritesAPrintedApplication)
{
    // A failure on the second row leaves none of them (the original copied row by row).
    db().execScript(s("CREATE TEMP TRIGGER rifiuta BEFORE INSERT ON SchedePromotoriSostenitori "
                      "WHEN NEW.NumDoma = 20 AND NEW.GrupOpe = 'C' BEGIN SELECT RAISE(ABORT, 'guasto'); END;"));
    EXPECT_THROW(PromotoriStore::importa(db(), 21, 20), db::Error);
    EXPECT_TRUE(soggetti(20).isEmpty());
    // The failed import leaves the connection outside any transaction, so later statements are not
    // caught in one.
    EXPECT_FALSE(db().inTransaction());

    // Application 24 is printed in final, so import, add and remove all throw. Remove throws even
    // though the row exists.
    EXPECT_THROW(PromotoriStore::importa(db(), 21, 24), db::Error);
    EXPECT_TRUE(soggetti(24).isEmpty());
    EXPECT_THROW(PromotoriStore::aggiungi(db(), 24, s("A"), 8), db::Error);
    // Inserts the row directly, past the store, so that rimuovi has something to refuse.
    promo::soggetto(db(), 24, "A", 8);
    EXPECT_THROW(PromotoriStore::rimuovi(db(), 24, s("A"), 8), db::Error);
    EXPECT_EQ(soggetti(24), QStringList{s("A 8")});
}

// An entity another station listed meanwhile keeps its own row instead of failing the copy.
TEST_F(PromotoriTest, TheImportSkipsAnEntityListedMeanwhile)
{
    // Application 20 already lists B 5 without the promoter flag. The import copies only C 9 and
    // returns 1, and B 5 keeps Promotore 0 instead of taking the 1 from application 21.
    promo::soggetto(db(), 20, "B", 5);
    EXPECT_EQ(PromotoriStore::importa(db(), 21, 20), 1);
    EXPECT_EQ(soggetti(20), (QStringList{s("B 5"), s("C 9")}));
    EXPECT_EQ(
        db().scalar(s("SELECT Promotore FROM SchedePromotoriSostenitori WHERE NumDoma = 20 AND GrupOpe = 'B'")).toInt(),
        0);
}

TEST_F(PromotoriTest, TheImportWindowOffersTheCandidatesAndCopiesTheSelectedOne)
{
    // The answer and the driver are set up before the window, because the import question is asked
    // in its constructor.
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    boxes.answer(ui::Button::Yes);
    plan::frmElencoSchedePrecedenti w;
    EXPECT_EQ(w.windowTitle(), s("Elenco Schede Precedenti per il Soggetto: A 1"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Il Soggetto Attuatore ha già compilato altre domande, si desidera importare l "
                                   "'elenco dei Soggetti Promotori / Sostenitori da una di esse ?"));
    EXPECT_EQ(boxes.last().title, s("Sezione 1.1 - Soggetti Promotori"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Information);
    // There are candidates and the user said Yes, so the window shows itself instead of going on
    // to section 1.1.
    EXPECT_FALSE(w.vaiDiretto());

    auto* list = w.findChild<QListWidget*>(s("lstDomande"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), s("Domanda n. 21"));
    EXPECT_EQ(list->item(1)->text(), s("Domanda n. 22"));
    // Column 3 of the grid holds the name and column 4 the promoter flag, shown as "Sì".
    const QAbstractItemModel* grid = w.findChild<QTableView*>(s("grdSoggetti"))->model();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->index(0, 3).data().toString(), s("BETA D'ORO"));
    EXPECT_EQ(grid->index(0, 4).data().toString(), s("Sì"));
    EXPECT_EQ(grid->headerData(4, Qt::Horizontal).toString(), s("Promotore"));

    // Selecting application 22 refills the grid with its only row, D 4.
    list->setCurrentRow(1);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->index(0, 3).data().toString(), s("DELTA 100% QUATTRO"));

    QStringList shown;
    // The handler records the section window's rows while it is open, then accepts it.
    windows.on(s("frmSoggettiPromotori"), [&](QDialog& d) {
        shown = righe(static_cast<plan::frmSoggettiPromotori&>(d));
        d.accept();
    });
    // Copies application 22's list into 20 and then opens section 1.1, which already shows D 4.
    w.cmdSeleziona_Click();
    EXPECT_EQ(windows.opened(), QStringList{s("frmSoggettiPromotori")});
    EXPECT_EQ(shown, QStringList{s("D 4")});
    EXPECT_EQ(soggetti(20), QStringList{s("D 4")});
    EXPECT_EQ(soggetti(22), QStringList{s("D 4")});
}

TEST_F(PromotoriTest, TheImportWindowGoesStraightToSection11WhenThereIsNothingToOffer)
{
    // Each case is one reason for the window to skip its list and open section 1.1 at once.
    struct Case {
        const char* what;
        int numDoma;
        bool stampata;
        std::optional<ui::Button> question; // the answer to the import question, when asked
    };
    const Case cases[] = {
        {"entities already listed", 21, false, {}},
        {"no other application with entities", 40, false, {}},
        {"the user declines", 20, false, ui::Button::No},
        {"printed in final", 24, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // corrente always sets A 1. Application 40 belongs to B 7, so that case overwrites group
        // and operator next.
        promo::corrente(c.numDoma, c.stampata);
        if (c.numDoma == 40) {
            shell::state().gGrupOpe = s("B");
            shell::state().gOperatore = s("7");
        }
        test::ScriptedMessages boxes;
        test::ModalDriver windows;
        if (c.question)
            boxes.answer(*c.question);
        // For a printed application the section window shows its read-only notice, after the
        // import question when one is asked.
        if (c.stampata)
            boxes.answerOk(); // the read-only notice of section 1.1
        QStringList shown;
        windows.on(s("frmSoggettiPromotori"), [&](QDialog& d) {
            shown = righe(static_cast<plan::frmSoggettiPromotori&>(d));
            d.accept();
        });
        plan::frmElencoSchedePrecedenti w;
        EXPECT_TRUE(w.vaiDiretto());
        // vaiDiretto() is true here, so exec() opens frmSoggettiPromotori instead of showing this
        // window.
        w.exec(); // never shown: opens section 1.1 at once
        EXPECT_EQ(windows.opened(), QStringList{s("frmSoggettiPromotori")});
        // The count is one box per question asked plus one for the printed notice.
        EXPECT_EQ(boxes.shown().size(), (c.question ? 1 : 0) + (c.stampata ? 1 : 0));
        // The section shows the current application's own list, unchanged by the import window.
        EXPECT_EQ(shown, soggetti(c.numDoma));
    }
    // After all cases neither 20 nor 24 gained a row: declining, or being printed, imports
    // nothing.
    EXPECT_TRUE(soggetti(20).isEmpty());
    EXPECT_TRUE(soggetti(24).isEmpty());
}

// The main window's entry opens the import window by name; going straight on needs no click.
TEST_F(PromotoriTest, TheSectionEntryReachesSection11ByName)
{
    // Registration lets ui::openWindow create the import window and the section window by name.
    app::registerAllWindows();
    promo::corrente(21);
    test::ModalDriver windows;
    // Application 21 already lists entities, so Form_Activate goes straight on to section 1.1 with
    // no click.
    windows.on(s("frmElencoSchedePrecedenti"),
               [](QDialog& d) { static_cast<plan::frmElencoSchedePrecedenti&>(d).Form_Activate(); });
    windows.on(s("frmSoggettiPromotori"), [](QDialog& d) { d.accept(); });
    ui::openWindow(s("frmElencoSchedePrecedenti"), nullptr);
    EXPECT_EQ(windows.opened(), (QStringList{s("frmElencoSchedePrecedenti"), s("frmSoggettiPromotori")}));
}

TEST_F(PromotoriTest, AnnullaCopiesNothing)
{
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    boxes.answer(ui::Button::Yes);
    plan::frmElencoSchedePrecedenti w;
    // The section window is closed as if by the user, without accepting it.
    windows.dismiss(s("frmSoggettiPromotori"));
    // Annulla copies nothing but still opens section 1.1.
    w.cmdAnnulla_Click();
    EXPECT_EQ(windows.opened(), QStringList{s("frmSoggettiPromotori")});
    EXPECT_TRUE(soggetti(20).isEmpty());
}

// ---- The promoting-entities window ----------------------------------------------------------------

TEST_F(PromotoriTest, EntitiesAreAddedThroughThePickerAndRemovedAfterTheQuestion)
{
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    // Application 20 lists no entity, so the grid starts empty. Remove on an empty list shows no
    // box.
    plan::frmSoggettiPromotori w;
    EXPECT_EQ(w.windowTitle(), s("Sezione 1.1.6 - Soggetti Promotori"));
    EXPECT_EQ(w.rowCount(), 0);
    w.cmdRimuovi_Click(); // an empty list asks nothing

    // The picker is driven by what the handler does: pick a row of a group, or leave.
    std::function<void(plan::frmElencoOperatori&)> scelta;
    // The handler calls whatever scelta holds when the picker opens, so each add can drive the
    // picker differently.
    windows.on(s("frmElencoOperatori"), [&](QDialog& d) { scelta(static_cast<plan::frmElencoOperatori&>(d)); });
    // Builds a handler that filters the picker to one group, makes the given row current and
    // confirms.
    auto scegli = [](const char* gruppo, int row) {
        return [gruppo, row](plan::frmElencoOperatori& p) {
            p.FiltraGruppo(s(gruppo));
            p.setCurrentRow(row);
            p.cmdConferma_Click();
        };
    };

    // Row 0 of group D is D 1.
    scelta = scegli("D", 0);
    w.cmdAggiungi_Click();
    scelta = [](plan::frmElencoOperatori& p) { p.cmdAnnulla_Click(); };
    w.cmdAggiungi_Click(); // leaving the picker adds nothing, also right after an addition
    // A cancelled pick resets the chosen pair to an empty group and operator 0, even right after a
    // successful one.
    EXPECT_EQ(w.GrupOpeScelto, QString());
    EXPECT_EQ(w.OperatoreScelto, 0);
    scelta = [](plan::frmElencoOperatori& p) { p.reject(); }; // the system's close command
    w.cmdAggiungi_Click();
    // B 5 is the first row of group B. The grid is ordered by group and number, so B 5 comes
    // before D 1.
    scelta = scegli("B", 0);
    w.cmdAggiungi_Click();
    EXPECT_EQ(righe(w), (QStringList{s("B 5"), s("D 1")}));
    EXPECT_EQ(w.cella(1, w.ColDenominazione), s("DELTA UNO"));
    const db::Rows added = db().query(s("SELECT Promotore, Email, Riferimento FROM SchedePromotoriSostenitori "
                                        "WHERE NumDoma = 20"));
    // Rows added through the picker carry no promoter flag, email or reference.
    for (const QVariantList& r : added.rows) {
        EXPECT_EQ(r.at(0).toInt(), 0);
        EXPECT_TRUE(r.at(1).isNull());
        EXPECT_TRUE(r.at(2).isNull());
    }
    EXPECT_TRUE(boxes.shown().isEmpty());

    // D 1 is listed by application 30 too: only the current application's row goes.
    w.setCurrentRow(1);
    // No keeps the row, so both entities stay stored for application 20.
    boxes.answer(ui::Button::No);
    w.cmdRimuovi_Click();
    EXPECT_EQ(boxes.last().text, s("Sei sicuro di voler rimuovere il Soggetto selezionato?"));
    EXPECT_EQ(boxes.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(boxes.last().title, s("Sezione 1.1 - Soggetti Promotori"));
    EXPECT_EQ(soggetti(20), (QStringList{s("B 5"), s("D 1")}));
    w.setCurrentRow(1);
    boxes.answer(ui::Button::Yes);
    // Yes removes D 1 from application 20 only, while application 30 still lists it.
    w.cmdRimuovi_Click();
    EXPECT_EQ(righe(w), QStringList{s("B 5")});
    EXPECT_EQ(soggetti(30), QStringList{s("D 1")});

    w.cmdOk_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(PromotoriTest, APrintedApplicationIsShownReadOnly)
{
    // Application 21 is treated as printed, so it is shown with its two rows and no changes are
    // allowed.
    promo::corrente(21, true);
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    // The read-only notice appears in the constructor, so its answer is queued before the window
    // is built.
    boxes.answerOk();
    plan::frmSoggettiPromotori w;
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Domanda già stampata in definitivo\nNon sarà possibile modificarne i dati"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(boxes.last().title, s("Sezione 1.1 - Soggetti Promotori"));
    EXPECT_EQ(righe(w), (QStringList{s("B 5"), s("C 9")}));
    for (const char* name : {"grdSoggetti", "cmdAggiungi", "cmdRimuovi"})
        EXPECT_FALSE(w.findChild<QWidget*>(s(name))->isEnabled()) << name;
    EXPECT_TRUE(w.findChild<QWidget*>(s("cmdOk"))->isEnabled());
    // Calling the disabled commands directly does nothing: no picker opens and no question is
    // asked.
    w.cmdAggiungi_Click();
    w.cmdRimuovi_Click();
    EXPECT_TRUE(windows.opened().isEmpty());
    EXPECT_EQ(boxes.shown().size(), 1);
    w.cmdOk_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// ---- The operator picker --------------------------------------------------------------------------

TEST_F(PromotoriTest, PickerSearchesForwardFromTheRowAfterTheCurrentOne)
{
    test::ScriptedMessages boxes;
    // With no filter the picker lists all 7 register entries, and the first one, A 8, is current.
    plan::frmElencoOperatori p;
    EXPECT_EQ(p.windowTitle(), s("Elenco Operatori"));
    EXPECT_TRUE(p.Form_Activate());
    EXPECT_EQ(p.rowCount(), 7);
    EXPECT_EQ(corrente(p), s("A 8"));
    auto* nome = p.findChild<QLineEdit*>(s("txtRicOper"));
    auto* codice = p.findChild<QLineEdit*>(s("txtRicCod"));
    EXPECT_EQ(codice->maxLength(), 16);

    // Checks the not-found box and that the current row stayed where it was. It then clears the
    // record for the next check.
    auto nonTrovato = [&](const char* stays) {
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(boxes.last().text, s("Nessun Operatore trovato."));
        EXPECT_EQ(boxes.last().title, s("Ricerca Operatore"));
        EXPECT_EQ(boxes.last().icon, ui::Icon::Exclamation);
        EXPECT_EQ(corrente(p), s(stays));
        boxes.clear();
    };

    // The same search steps through the matches and stops on the last one.
    nome->setText(s("BETA"));
    // Each click searches from the row after the current one, so the matches come in register
    // order. A fourth click finds nothing after D 2 and stays there.
    for (const char* match : {"B 5", "C 9", "D 2"}) {
        p.cmdCerca_Click();
        EXPECT_EQ(corrente(p), s(match));
    }
    boxes.answerOk();
    p.cmdCerca_Click();
    nonTrovato("D 2");
    nome->setText(s("ALFA")); // lies before the current row
    boxes.answerOk();
    // Enter in the name box searches the same way. ALFA sits only at row 0, before D 2, so it is
    // not found.
    p.txtRicOper_Invio();
    nonTrovato("D 2");

    struct Case {
        const char* typed;
        const char* found; // "" = not found
    };
    // Each case searches from row 0. Case and accents are ignored, since "forli" finds "Forlì".
    // The quote and "%" are taken as plain text, because "%" finds D 4 rather than the next row.
    // "1_0" finds nothing, so "_" does not match any single character.
    const Case cases[] = {
        {"D'ORO", "B 5"}, {"forli", "C 3"}, {"FORLÌ", "C 3"}, {"100%", "D 4"}, {"1_0", ""}, {"%", "D 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        p.setCurrentRow(0);
        nome->setText(s(c.typed));
        // An empty expected result means a not-found box, so an OK is queued for it.
        if (*c.found == 0)
            boxes.answerOk();
        p.cmdCerca_Click();
        if (*c.found == 0)
            nonTrovato("A 8");
        else
            EXPECT_EQ(corrente(p), s(c.found));
    }

    // Blanks only: no search at all.
    p.setCurrentRow(0);
    // Text of only blanks is not searched. Neither the button nor Enter moves the row or shows a
    // box, and no answer is queued.
    nome->setText(s("   "));
    p.cmdCerca_Click();
    p.txtRicOper_Invio();
    EXPECT_EQ(corrente(p), s("A 8"));

    // "Cerca" finds a code containing the text; Enter wants the whole code, even an empty one.
    codice->setText(s("C09"));
    // "C09" is found as part of the code "00000000C09".
    p.cmdCercaCod_Click();
    EXPECT_EQ(corrente(p), s("C 9"));
    p.setCurrentRow(0);
    boxes.answerOk();
    // Enter needs the whole code, so the partial "C09" finds nothing.
    p.txtRicCod_Invio();
    nonTrovato("A 8");
    codice->setText(s("00000000D02"));
    p.txtRicCod_Invio();
    EXPECT_EQ(corrente(p), s("D 2"));
    codice->clear();
    // An empty code box makes Cerca do nothing and show no box.
    p.cmdCercaCod_Click(); // nothing to look for
    boxes.answerOk();
    // Enter searches even for an empty code and reports that nothing was found.
    p.txtRicCod_Invio();
    nonTrovato("D 2");
    // Every queued answer was used, so each expected box was shown.
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(PromotoriTest, PickerGroupFilterNarrowsListAndSearches)
{
    test::ScriptedMessages boxes;
    plan::frmElencoOperatori p;
    // Group D keeps D 1, D 2 and D 4, and its first row becomes current.
    p.FiltraGruppo(s("D"));
    EXPECT_EQ(p.rowCount(), 3);
    EXPECT_EQ(corrente(p), s("D 1"));
    p.findChild<QLineEdit*>(s("txtRicOper"))->setText(s("BETA"));
    p.cmdCerca_Click();
    EXPECT_EQ(corrente(p), s("D 2"));
    boxes.answerOk();
    p.cmdCerca_Click(); // B 5 and C 9 are outside the group
    EXPECT_EQ(boxes.last().text, s("Nessun Operatore trovato."));

    // An empty group: nothing to find, nothing to confirm.
    p.FiltraGruppo(s("F"));
    EXPECT_EQ(p.rowCount(), 0);
    boxes.answerOk();
    p.cmdCerca_Click();
    EXPECT_EQ(boxes.last().text, s("Nessun Operatore trovato."));
    boxes.answerOk();
    // With no row, Conferma warns instead of accepting.
    p.cmdConferma_Click();
    EXPECT_EQ(boxes.last().text, s("Selezionare un Operatore oppure Uscire"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Exclamation);
    EXPECT_NE(p.result(), QDialog::Accepted);

    // An empty group removes the filter and shows the whole register again.
    p.FiltraGruppo({});
    EXPECT_EQ(p.rowCount(), 7);
}

TEST_F(PromotoriTest, PickerRefusesAnEntityTheApplicationListsAlready)
{
    promo::corrente(21);
    test::ScriptedMessages boxes;
    plan::frmElencoOperatori p;
    // Row 1 in register order is B 5.
    p.setCurrentRow(1); // B 5, listed by 21
    boxes.answerOk();
    // B 5 is refused because application 21 lists it already. The chosen pair stays empty and the
    // picker is not accepted.
    p.cmdConferma_Click();
    EXPECT_EQ(boxes.last().text, s("L'operatore è già stata selezionato per la domanda in compilazione."));
    EXPECT_EQ(boxes.last().title, s("Selezione operatore"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Critical);
    EXPECT_EQ(p.GrupOpeScelto, QString());
    EXPECT_EQ(p.OperatoreScelto, 0);
    EXPECT_NE(p.result(), QDialog::Accepted);

    p.setCurrentRow(0); // A 8 is free
    p.cmdConferma_Click();
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_EQ(p.GrupOpeScelto, s("A"));
    EXPECT_EQ(p.OperatoreScelto, 8);

    // The same B 5 is accepted for another application.
    promo::corrente(20);
    // A new picker is built with application 20 current. The check is per application, so B 5
    // passes.
    plan::frmElencoOperatori q;
    q.setCurrentRow(1);
    q.cmdConferma_Click();
    EXPECT_EQ(q.result(), QDialog::Accepted);
    EXPECT_EQ(q.GrupOpeScelto, s("B"));
    EXPECT_EQ(q.OperatoreScelto, 5);
}

TEST_F(PromotoriTest, PickerWithAnEmptyRegisterClosesWithoutAChoice)
{
    // An empty register leaves the picker nothing to offer.
    db().exec(s("DELETE FROM PromotoriSostenitori_Oper"));
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    boxes.answerOk();
    plan::frmSoggettiPromotori w;
    // Add shows the warning and opens no picker. The chosen pair stays empty.
    w.cmdAggiungi_Click();
    EXPECT_TRUE(windows.opened().isEmpty());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text,
              s("NESSUNA AZIENDA DISPONIBILE in base dati.\nNessun Operatore selezionabile. E' necessario uscire "
                "dalla compilazione della Sezione 2 BIS ed acquisire una o più aziende committenti con la funzione "
                "AGGIORNA BASE DATI dalla schermata principale."));
    EXPECT_EQ(boxes.last().title, s("Soggetti Promotori/Attuatori"));
    EXPECT_EQ(w.GrupOpeScelto, QString());
    EXPECT_EQ(w.OperatoreScelto, 0);
    EXPECT_EQ(w.rowCount(), 0);
}

} // namespace
