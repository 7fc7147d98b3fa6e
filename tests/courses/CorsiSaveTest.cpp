/*
 * Tests how the courses window stores a course. It covers the checks that refuse a card, the cost
 * estimate a new course must have, the question on itinerary hours, and the question on leaving.
 * It also covers courses, applications and ticks that cannot be written under concurrent access,
 * the 9999 code limit, and the read-only view of a printed application. Each test scripts its
 * answers before the click that raises them, then verifies both the boxes shown and what the
 * database holds afterwards.
 */
#include "CorsiFixture.h"

#include <QPushButton>
#include <QTableView>

#include <functional>

using namespace corsi_test;

namespace {

class CorsiSaveTest : public CorsiFixture {
protected:
    // Joins DenCorso, DurataAnnOre, a11_ParamA1, Spesa1_10euro and SottoArea of course 0001 into
    // one string, so a write to any of them changes the result.
    static QString memorizzato()
    {
        return testo("SELECT DenCorso || '/' || DurataAnnOre || '/' || a11_ParamA1 || '/' || Spesa1_10euro || '/' "
                     "|| SottoArea FROM CorsiProp WHERE Corso = '0001'");
    }
};

// Describes one bad card: the field changed, the value it gets, and the message, title, page and
// focused field the check must produce.
struct CartaSbagliata {
    const char* nome;
    const char* campo; // a box given a text, or a list put on its empty item
    const char* valore;
    const char* messaggio;
    const char* titolo;
    int pagina;
    const char* focus = nullptr; // the field itself when not given
};

TEST_F(CorsiSaveTest, AFailedCheckShowsItsMessageFieldAndPageAndWritesNothing)
{
    corso("0001", "CORSO");
    // A province whose A1 maximum lies below the limit of 11.
    esegui("UPDATE MassimaliPar SET MaxParA1 = 10.5 WHERE Prov = '001' AND CodCentro = 57");
    const QList<CartaSbagliata> carte = {
        {"no title", "txtDenCorso", "", "Inserire la DENOMINAZIONE del corso", "Verifica dati", 0},
        {"no sub-area", "cmbSottoArea", nullptr, "Inserire la sottoArea di riferimento.", "Verifica dati", 1},
        {"duration 15", "txtDurataOre", "15", "La DURATA in ore del corso deve essere compresa tra 16 e 200",
         "Verifica Dati", 1},
        {"no estimate", "txt11A1", "0", "Occorre indicare il preventivo di spesa del corso.", "Verifica dati", 2},
        {"A1 above the province's maximum", "txt11A1", "10,6",
         "Il parametro FORMAZIONE FRONTALE 'A1' delle spese\r\nnon deve superare E. 10,50", "Verifica dati", 2},
        {"FaD below 12", "txtDurataOreFaD", "5",
         "Le ore di FaD devono costituire al massimo il'25% della durata totale del corso e non possono essere meno "
         "di 12.",
         "Verifica dati", 1},
        {"transfer without its students", "txtSpesa1_10euro", "100",
         "E' stato indicato il valore per le spese di trasferta.\r\nDeve essere inserito anche il numero di allievi "
         "interessati.",
         "ORVANTESKAL", 2, "txtSpesa1_10NumAll"},
    };
    const QString prima = memorizzato();
    // Each card gets a fresh window and only one wrong field, so only that field's check fires.
    for (const CartaSbagliata& carta : carte) {
        SCOPED_TRACE(carta.nome);
        test::ScriptedMessages boxes;
        const auto d = apri();
        // A null valore marks a list, which is set to its empty item 0.
        if (carta.valore)
            box(*d, carta.campo)->setText(s(carta.valore));
        else
            scegli(lista(*d, carta.campo), 0);
        // Page 3 is none of the pages the checks expect, so each check has to bring its own page
        // forward.
        w<QTabWidget>(*d, "SSTab1")->setCurrentIndex(3);
        boxes.answer();
        clic(pulsante(*d, "cmdSalva"));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.last().text, s(carta.messaggio));
        EXPECT_EQ(boxes.last().title, s(carta.titolo));
        EXPECT_EQ(w<QTabWidget>(*d, "SSTab1")->currentIndex(), carta.pagina);
        ASSERT_NE(d->focusWidget(), nullptr);
        EXPECT_EQ(d->focusWidget()->objectName(), s(carta.focus ? carta.focus : carta.campo));
        EXPECT_EQ(memorizzato(), prima);
    }
}

// A new course whose cost page was never shown has no estimate: whichever road stores it, the check of
// the estimate refuses it and brings the cost page forward, where the province's maximum of A1
// (10,50 for province 001) is offered. Nothing is stored with a cost the user has not seen.
TEST_F(CorsiSaveTest, ANewCourseWithoutItsEstimateIsRefusedOnEveryRoad)
{
    const QString preventivo = s("Occorre indicare il preventivo di spesa del corso.");
    struct Strada {
        const char* nome;
        std::function<void(courses::Corsi&, test::ScriptedMessages&)> salva;
    };
    const QList<Strada> strade = {
        {"Salva",
         [](courses::Corsi& d, test::ScriptedMessages& boxes) {
             boxes.answer();
             clic(pulsante(d, "cmdSalva"));
         }},
        {"Aggiungi riga",
         [](courses::Corsi& d, test::ScriptedMessages& boxes) {
             // Adding a row to a new course stores the course first, and that runs the checks.
             apriPagina(d, 9);
             boxes.answer();
             clic(w<QPushButton>(d, "cmdInsIter"));
         }},
        {"exit, Yes",
         [](courses::Corsi& d, test::ScriptedMessages& boxes) {
             // Answers Yes to the question on leaving, then OK to the check message.
             boxes.answer(ui::Button::Yes).answer();
             clic(pulsante(d, "cmdEsci"));
         }},
    };
    for (const Strada& strada : strade) {
        SCOPED_TRACE(strada.nome);
        test::ScriptedMessages boxes;
        // With no course stored, the question shown while opening is answered Yes. The total of
        // 0,00 asserted after compilaScheda shows that no estimate was entered.
        boxes.answer(ui::Button::Yes);
        const auto d = apri();
        compilaScheda(*d);
        ASSERT_EQ(etichetta(*d, "lblTot"), s("0,00"));
        boxes.clear();
        // Every road ends in the same estimate check, whichever step set it off.
        strada.salva(*d, boxes);
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(boxes.last().text, preventivo);
        EXPECT_EQ(boxes.last().title, s("Verifica dati"));
        EXPECT_EQ(boxes.last().icon, ui::Icon::Critical);
        // Nothing is stored. The cost page (2) is shown with the maximum offered, and the window
        // stays open with no course code.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp"), 0);
        EXPECT_EQ(w<QTabWidget>(*d, "SSTab1")->currentIndex(), 2);
        EXPECT_EQ(box(*d, "txt11A1")->text(), s("10,50"));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(etichetta(*d, "lblCorso"), s(" ---- "));
    }
}

TEST_F(CorsiSaveTest, ItineraryHoursAskAndNoStoresAllTheSame)
{
    corso("0001", "CORSO");
    const auto riga = [](const char* pfa, double teo, double pra, double fad) {
        esegui("INSERT INTO CorsiIter (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, Argomento, Ore_Teo, "
               "Ore_Pra, Ore_FAD) VALUES (7001, ?, 1, '0001', 'A', 118, 'ARGOMENTO', ?, ?, ?)",
               {s(pfa), teo, pra, fad});
    };
    // 20 + 10 hours under plan 0001 make 30, short of the duration of 40. If the 10 hours under
    // plan 0002 counted, the sum would reach 40 and no question would be asked.
    riga("0001", 20, 10, 0);
    // The same code in the other plan is another course: its hours do not count.
    riga("0002", 10, 0, 0);
    const QString durata = s("ATTENZIONE: le ore di teoria, di pratica e di FAD indicate in Sez. 3.4 - Iter formativi "
                             "del corso non corrisponde alla durata annuale indicata per il corso. Correggere la "
                             "situazione ? (cliccando su NO il corso verrà salvato comunque senza correzione)");
    {
        test::ScriptedMessages boxes;
        const auto d = apri();
        box(*d, "txtDenCorso")->setText(s("CORSO CORRETTO"));
        // Yes means correct the hours: nothing is stored, and page 9 is shown with GrdIter in
        // focus.
        boxes.answer(ui::Button::Yes);
        clic(pulsante(*d, "cmdSalva"));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.last().text, durata);
        EXPECT_EQ(boxes.last().title, s("Verifica Dati"));
        EXPECT_EQ(boxes.last().buttons, ui::Buttons::YesNo);
        EXPECT_FALSE(boxes.last().busyPointer) << "a question is asked with the normal pointer";
        EXPECT_EQ(w<QTabWidget>(*d, "SSTab1")->currentIndex(), 9);
        EXPECT_EQ(d->focusWidget(), w<QTableView>(*d, "GrdIter"));
        EXPECT_EQ(testo("SELECT DenCorso FROM CorsiProp WHERE Corso = '0001'"), s("CORSO"));

        // No stores the course as it is.
        boxes.answer(ui::Button::No);
        clic(pulsante(*d, "cmdSalva"));
        EXPECT_EQ(testo("SELECT DenCorso FROM CorsiProp WHERE Corso = '0001'"), s("CORSO CORRETTO"));
    }
    // Hours that add up to the duration but not in their distance-learning part.
    riga("0001", 0, 0, 10);
    // The added 10 FAD hours make the total 40, matching the duration, so only the FAD question
    // remains.
    test::ScriptedMessages boxes;
    const auto d = apri();
    boxes.answer(ui::Button::No);
    clic(pulsante(*d, "cmdSalva"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(s("ATTENZIONE: le ore di FAD indicate in Sez. 3.4")));
}

TEST_F(CorsiSaveTest, LeavingAsksOnlyWhenSomethingStoredChanged)
{
    corso("0001", "CORSO");
    {
        // Untouched, or only re-typed in another form: checked and closed, nothing written.
        test::ScriptedMessages boxes;
        const auto d = apri();
        nessunaScrittura();
        box(*d, "txt11A1")->setFocus();
        box(*d, "txt11A1")->setText(s("10,5"));
        // With the stored values unchanged, leaving shows no box and closes as Accepted.
        clic(pulsante(*d, "cmdEsci"));
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        scritturaPermessa();
    }
    {
        // A box showing 0 empties when entered; closing from the title bar right then changed nothing.
        test::ScriptedMessages boxes;
        const auto d = apri();
        nessunaScrittura();
        w<QTabWidget>(*d, "SSTab1")->setCurrentIndex(1);
        // Clicking the box that shows 0 empties it, as the assertion below checks.
        QTest::mouseClick(box(*d, "txtDurataOreFaD"), Qt::LeftButton);
        ASSERT_EQ(box(*d, "txtDurataOreFaD")->text(), QString());
        // Closing from the title bar with only that box emptied asks nothing and accepts.
        d->close();
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        scritturaPermessa();
    }
    const QString domanda = s("Sono stati modificati uno o più dati del corso\r\nSalvare le modifiche ?");
    struct Caso {
        const char* nome;
        std::function<void(courses::Corsi&)> cambia;
        ui::Button risposta;
        bool chiusa;
        const char* gi; // GI stored afterwards
    };
    // The environment question answered yes with a click on its page.
    const auto rispondiSi = [](courses::Corsi& d) {
        apriPagina(d, 1);
        QTest::mouseClick(w<QCheckBox>(d, "chkGISI"), Qt::LeftButton);
    };
    // Cancel keeps the window and the unsaved change, No closes without storing, and Yes closes
    // and stores GI as 1.
    const QList<Caso> casi = {
        {"environment answered yes, Cancel", rispondiSi, ui::Button::Cancel, false, "0"},
        {"environment answered yes, No", rispondiSi, ui::Button::No, true, "0"},
        {"environment answered yes, Yes", rispondiSi, ui::Button::Yes, true, "1"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Resets the stored flags before each case, because the Yes case stores GI = 1.
        esegui("UPDATE CorsiProp SET GI = 0, SL = 0");
        test::ScriptedMessages boxes;
        const auto d = apri();
        caso.cambia(*d);
        boxes.answer(caso.risposta);
        clic(pulsante(*d, "cmdEsci"));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.last().text, domanda);
        EXPECT_EQ(boxes.last().title, s("Corsi proposti"));
        EXPECT_EQ(boxes.last().icon, ui::Icon::Information);
        EXPECT_EQ(boxes.last().buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(d->result() == QDialog::Accepted, caso.chiusa);
        EXPECT_EQ(testo("SELECT GI FROM CorsiProp"), s(caso.gi));
        // The window stayed open, so a second cmdEsci asks the same question again, and Cancel
        // keeps it open.
        if (!caso.chiusa) {
            // The change is still there, and asked about again.
            EXPECT_TRUE(w<QCheckBox>(*d, "chkGISI")->isChecked());
            EXPECT_TRUE(d->isVisible());
            boxes.answer(ui::Button::Cancel);
            clic(pulsante(*d, "cmdEsci"));
            EXPECT_EQ(boxes.shown().size(), 2);
        }
    }

    // An unchanged course that no longer passes its checks keeps the window open.
    esegui("UPDATE CorsiProp SET DurataAnnOre = 10, a11_Ore = 10");
    // A duration of 10 is under 16, so even with nothing changed, leaving runs the check and the
    // window stays open.
    test::ScriptedMessages boxes;
    const auto d = apri();
    boxes.answer();
    clic(pulsante(*d, "cmdEsci"));
    EXPECT_EQ(boxes.last().text, s("La DURATA in ore del corso deve essere compresa tra 16 e 200"));
    EXPECT_NE(d->result(), QDialog::Accepted);
}

TEST_F(CorsiSaveTest, LeavingANewCourseWithNoStoresNothing)
{
    test::ScriptedMessages boxes;
    boxes.answer(ui::Button::Yes);
    const auto d = apri();
    compila(*d);
    // No to the save question on leaving a new course closes the window and stores nothing.
    boxes.answer(ui::Button::No);
    clic(pulsante(*d, "cmdEsci"));
    EXPECT_EQ(boxes.last().text, s("Sono stati modificati uno o più dati del corso\r\nSalvare le modifiche ?"));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp"), 0);
}

TEST_F(CorsiSaveTest, ACourseDeletedElsewhereIsOfferedBackUnderItsCode)
{
    corso("0001", "CORSO");
    corso("0002", "SECONDO");
    // This itinerary row under course 0001 must survive the course being deleted and reinserted.
    esegui("INSERT INTO CorsiIter (NumDoma, PFA, SedeInteressata, Corso, Argomento, Ore_Teo, Ore_Pra, Ore_FAD) "
           "VALUES (7001, '0001', 1, '0001', 'RIMASTO', 40, 0, 0)");
    test::ScriptedMessages boxes;
    const auto d = apri();
    box(*d, "txtDenCorso")->setText(s("CORSO RIVISTO"));
    // Another station deletes the course after it was loaded here.
    esegui("DELETE FROM CorsiProp WHERE Corso = '0001'");
    // Answers Yes to reinserting under the same code, then OK to "Corso reinserito.".
    boxes.answer(ui::Button::Yes).answer();
    clic(pulsante(*d, "cmdSalva"));
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text, s("Il record che si sta cercando di aggiornare è stato cancellato da un altro "
                                       "operatore.\nReinserire il record?"));
    EXPECT_EQ(boxes.shown()[0].title, s("Accesso concorrente"));
    EXPECT_EQ(boxes.last().text, s("Corso reinserito."));
    EXPECT_EQ(testo("SELECT DenCorso FROM CorsiProp WHERE NumDoma = 7001 AND PFA = '0001' AND Corso = '0001'"),
              s("CORSO RIVISTO"));
    // The reinsertion leaves the existing CorsiIter row in place.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiIter WHERE Corso = '0001'"), 1);

    // Any other failure offers Retry or Cancel; Cancel closes the window with nothing stored.
    esegui("CREATE TEMP TRIGGER guasto BEFORE UPDATE ON CorsiProp BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    box(*d, "txtDenCorso")->setText(s("ANCORA"));
    // Retry repeats the failing update and Cancel closes the window. With the two earlier boxes
    // this makes four, and the stored title stays the one from the reinsertion.
    boxes.answer(ui::Button::Retry).answer(ui::Button::Cancel);
    clic(pulsante(*d, "cmdSalva"));
    ASSERT_EQ(boxes.shown().size(), 4);
    EXPECT_EQ(boxes.last().title, s("AggQuery - Accesso concorrente"));
    EXPECT_EQ(boxes.last().buttons, ui::Buttons::RetryCancel);
    EXPECT_TRUE(boxes.last().text.contains(s("disco pieno")));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(testo("SELECT DenCorso FROM CorsiProp WHERE Corso = '0001'"), s("CORSO RIVISTO"));
}

TEST_F(CorsiSaveTest, LeavingACourseDeletedElsewhereWithNoLeavesNothingOfIt)
{
    corso("0001", "CORSO");
    corso("0002", "SECONDO");
    test::ScriptedMessages boxes;
    const auto d = apri();
    esegui("DELETE FROM CorsiProp WHERE Corso = '0001'");
    // No refuses to reinsert the course deleted elsewhere, and the move to the next course goes
    // ahead.
    boxes.answer(ui::Button::No);
    clic(pulsante(*d, "cmdNext"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().title, s("Accesso concorrente"));
    // The course that now stands in its place is shown; no tick is filed under the course gone.
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0002"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ValoriChk WHERE Corso = '0001'"), 0);
}

// Another station deletes the application while a new course is typed here: the save is refused
// rather than filing a course, and its ticks, under a number no application holds.
TEST_F(CorsiSaveTest, AnApplicationDeletedElsewhereTakesNoCourse)
{
    corso("0001", "CORSO");
    test::ScriptedMessages boxes;
    const auto d = apri();
    clic(pulsante(*d, "cmdInserisci"));
    compila(*d);
    // A second connection, opened shared on the same database, plays the other station.
    db::Connection altra;
    altra.open(m_folder.databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
    altra.exec(s("DELETE FROM Domande WHERE NumDoma = 7001"));
    // Counts the ticks before the save, to show afterwards that none were added.
    const qint64 spunte = conta("SELECT COUNT(*) FROM ValoriChk");
    // Retry meets the same missing application, so the error is shown twice; Cancel then closes
    // the window.
    boxes.answer(ui::Button::Retry).answer(ui::Button::Cancel);
    clic(pulsante(*d, "cmdSalva"));
    ASSERT_EQ(boxes.shown().size(), 2);
    for (const auto& shown : boxes.shown()) {
        EXPECT_EQ(shown.title, s("AggQuery - Accesso concorrente"));
        EXPECT_EQ(shown.buttons, ui::Buttons::RetryCancel);
        EXPECT_TRUE(shown.text.startsWith(s("Errore 3021\nNessun record corrente: la domanda 7001 non è più presente "
                                            "nella base dati.\n\n")))
            << shown.text.toStdString();
    }
    EXPECT_FALSE(d->isVisible());
    // Only the seeded course is stored.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ValoriChk"), spunte);
}

TEST_F(CorsiSaveTest, TicksThatCannotBeStoredOfferRetryOrTheEnd)
{
    corso("0001", "CORSO");
    test::ScriptedMessages boxes;
    const auto d = apri();
    // Every insert into ValoriChk now fails, while the update of the course row itself still
    // succeeds.
    esegui("CREATE TEMP TRIGGER guasto BEFORE INSERT ON ValoriChk BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    box(*d, "txtDenCorso")->setText(s("CORSO RIVISTO"));
    // No offer to delete the course: Retry, then Cancel ends the program.
    boxes.answer(ui::Button::Retry).answer(ui::Button::Cancel);
    EXPECT_THROW(d->cmdSalva_Click(), shell::ProgramEnded);
    ASSERT_EQ(boxes.shown().size(), 2);
    for (const auto& shown : boxes.shown()) {
        EXPECT_EQ(shown.title, s("SalvaValoriChk"));
        EXPECT_EQ(shown.buttons, ui::Buttons::RetryCancel);
        EXPECT_EQ(shown.icon, ui::Icon::Exclamation);
        EXPECT_TRUE(shown.text.contains(s("disco pieno")));
    }
    // The course row was written before the ticks failed, so the new title stays.
    EXPECT_EQ(testo("SELECT DenCorso FROM CorsiProp WHERE Corso = '0001'"), s("CORSO RIVISTO"));
}

TEST_F(CorsiSaveTest, NoCodePast9999)
{
    // With 9999 already taken, a new course has no code left.
    corso("9999", "ULTIMO");
    test::ScriptedMessages boxes;
    const auto d = apri();
    clic(pulsante(*d, "cmdInserisci"));
    compila(*d);
    boxes.answer();
    // The save is refused with the too-many-courses message and nothing is stored. Salva stays
    // enabled and Inserisci is turned off.
    clic(pulsante(*d, "cmdSalva"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, courses::MessaggioTroppiCorsi());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp"), 1);
    EXPECT_EQ(etichetta(*d, "lblCorso"), s(" ---- "));
    EXPECT_TRUE(pulsante(*d, "cmdSalva")->isEnabled());
    EXPECT_FALSE(pulsante(*d, "cmdInserisci")->isEnabled());
}

TEST_F(CorsiSaveTest, APrintedApplicationIsShownAndNeverWritten)
{
    corrente(7002);
    // The two courses are seeded while the printed flag is 0. The flag is set to 1 only
    // afterwards, then corrente is called again and the window opened.
    esegui("UPDATE Domande SET DomandaStampata = 0 WHERE NumDoma = 7002");
    corso("0001", "PRIMO", "0001", 7002);
    corso("0002", "SECONDO", "0001", 7002);
    // Course 0002 gets IF_1 and PresenzaMinimaOre set, the particular constraints the later moves
    // reach.
    esegui("UPDATE CorsiProp SET IF_1 = 1, PresenzaMinimaOre = '30' WHERE Corso = '0002'");
    esegui("UPDATE Domande SET DomandaStampata = 1 WHERE NumDoma = 7002");
    corrente(7002);
    nessunaScrittura();
    test::ScriptedMessages boxes;
    // One OK answers the warning shown on opening.
    boxes.answer();
    const auto d = apri();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati"));
    EXPECT_EQ(boxes.last().title, s("Sezione 3 - Corsi"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Exclamation);
    for (const char* name : {"txtDenCorso", "txt11A1", "txtNumAll"})
        EXPECT_FALSE(box(*d, name)->isEnabled()) << name;
    for (const char* name : {"cmbArea", "cmbSottoArea", "cmbFinalita", "cmbDest"})
        EXPECT_FALSE(lista(*d, name)->isEnabled()) << name;
    // Viewing stays possible: cmdViewA is shown and printing is enabled, while saving is off.
    EXPECT_FALSE(w<QAbstractButton>(*d, "cmdViewA")->isHidden());
    EXPECT_TRUE(pulsante(*d, "cmdStampa")->isEnabled());
    EXPECT_FALSE(pulsante(*d, "cmdSalva")->isEnabled());

    // No input takes keys, whichever course a move shows (the second has particular constraints).
    const auto nessunInput = [&d] {
        // Inspects every line edit, combo box, check box and plain text edit in the window.
        for (QWidget* input : d->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(input) || qobject_cast<QComboBox*>(input) || qobject_cast<QCheckBox*>(input) ||
                qobject_cast<QPlainTextEdit*>(input)) {
                EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
            }
        }
    };
    nessunInput();
    clic(pulsante(*d, "cmdNext"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0002"));
    EXPECT_TRUE(w<QCheckBox>(*d, "chkIF_1")->isChecked());
    nessunInput();
    clic(pulsante(*d, "cmdFirst"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0001"));
    nessunInput();
    // Leaving asks nothing more: the only box shown is still the opening warning.
    clic(pulsante(*d, "cmdEsci"));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(boxes.shown().size(), 1);
}

} // namespace
