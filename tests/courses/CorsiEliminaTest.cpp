/*
 * Checks how the course window deletes and duplicates courses of application 7001, how it keeps
 * each course's check-list ticks, how a printed application blocks changes, and how check-list
 * items are laid out on pages. The helpers righe, righeDi and spunta add, count and find the rows
 * a course owns in the itinerary, tool and tick tables. With them each test can check that a
 * deletion or copy affected exactly those rows and nothing of another plan. Confirmations are
 * answered through ScriptedMessages, while a second connection and temporary triggers produce
 * another station's changes and write failures.
 */
#include "CorsiFixture.h"

#include "courses/CheckList.h"
#include "courses/CourseModes.h"
#include "ui/Modal.h"

#include <QScrollArea>

using namespace corsi_test;

namespace {

class CorsiEliminaTest : public CorsiFixture {
protected:
    // Gives the course two itinerary rows (30 + 10 = 40 hours on the theory row), one tool row and
    // tick 3 set, all for application 7001 and seat 1, so righeDi reports 4 for it.
    static void righe(const char* code, const char* pfa = "0001")
    {
        esegui("INSERT INTO CorsiIter (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, Argomento, Ore_Teo, "
               "Ore_Pra, Ore_FAD) VALUES (7001, ?, 1, ?, 'A', 118, 'TEORIA', 30, 10, 0), "
               "(7001, ?, 1, ?, 'A', 118, 'PRATICA', 0, 0, 0)",
               {s(pfa), s(code), s(pfa), s(code)});
        esegui("INSERT INTO CorsiStrum (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, Descrizione, Quant) "
               "VALUES (7001, ?, 1, ?, 'A', 118, 'LAVAGNA', 1)",
               {s(pfa), s(code)});
        esegui("INSERT OR REPLACE INTO ValoriChk (NumDoma, PFA, SedeInteressata, Corso, Prov, ID, Valore) "
               "VALUES (7001, ?, 1, ?, '001', 3, 1)",
               {s(pfa), s(code)});
    }
    // Sums the rows the course owns across the three tables; 0 means a deletion left nothing
    // behind.
    static qint64 righeDi(const char* code, const char* pfa = "0001")
    {
        qint64 n = 0;
        for (const char* table : {"CorsiIter", "CorsiStrum", "ValoriChk"})
            n +=
                conta((std::string("SELECT COUNT(*) FROM ") + table + " WHERE NumDoma = 7001 AND PFA = ? AND Corso = ?")
                          .c_str(),
                      {s(pfa), s(code)});
        return n;
    }
    // Finds the check-list box whose name is ChkTipoC_ followed by the id.
    static QCheckBox* spunta(courses::Corsi& d, int id)
    {
        return d.findChild<QCheckBox*>(s("ChkTipoC_") + QString::number(id));
    }
};

TEST_F(CorsiEliminaTest, DeletionShowsTheNextOrThePreviousCourseAndRemovesTheRows)
{
    for (const char* code : {"0001", "0002", "0003"})
        corso(code, "CORSO");
    corso("0002", "ALTRO PIANO", "0002");
    righe("0002");
    righe("0002", "0002");
    test::ScriptedMessages boxes;
    const auto d = apri();
    // Moves from 0001 to 0002, the course to delete.
    clic(pulsante(*d, "cmdNext"));
    // No to the confirmation keeps all three courses.
    boxes.answer(ui::Button::No);
    clic(pulsante(*d, "cmdElimina"));
    EXPECT_EQ(boxes.last().text, s("Confermi cancellazione corso?"));
    EXPECT_EQ(boxes.last().title, s("Corsi proposti"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp WHERE PFA = '0001'"), 3);

    boxes.answer(ui::Button::Yes);
    clic(pulsante(*d, "cmdElimina"));
    // A following course exists, so the window shows it: 0003, which is also the last, so Next is
    // off.
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0003"));
    EXPECT_FALSE(pulsante(*d, "cmdNext")->isEnabled());
    EXPECT_EQ(righeDi("0002"), 0);
    // The same code in the other plan keeps its course and rows.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp WHERE PFA = '0002'"), 1);
    EXPECT_EQ(righeDi("0002", "0002"), 4);

    // A middle code is never given again.
    const auto nuovo = [&] {
        clic(pulsante(*d, "cmdInserisci"));
        compila(*d);
        boxes.answer();
        clic(pulsante(*d, "cmdSalva"));
    };
    nuovo();
    // Codes 0001 and 0003 remain; the new code is 0004, one past the highest, not the freed 0002.
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0004"));

    // The last course: the one before it is shown.
    righe("0004");
    boxes.answer(ui::Button::Yes);
    clic(pulsante(*d, "cmdElimina"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0003"));
    EXPECT_FALSE(pulsante(*d, "cmdNext")->isEnabled());

    // The highest code is given again, with nothing of the deleted course: no rows, no ticks.
    nuovo();
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0004"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiIter WHERE PFA = '0001' AND Corso = '0004'"), 0);
    EXPECT_EQ(conta("SELECT SUM(Valore) FROM ValoriChk WHERE PFA = '0001' AND Corso = '0004'"), 0);
    EXPECT_FALSE(spunta(*d, 3)->isChecked());
}

// Another station deleted the application: its courses may still be deleted here, with no error
// box and nothing left behind.
TEST_F(CorsiEliminaTest, ACourseOfAnApplicationDeletedElsewhereStillGoes)
{
    corso("0001", "CORSO");
    corso("0002", "CORSO");
    righe("0001");
    test::ScriptedMessages boxes;
    const auto d = apri();
    // A separate shared connection removes the application row, as another station would.
    db::Connection altra;
    altra.open(m_folder.databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
    altra.exec(s("DELETE FROM Domande WHERE NumDoma = 7001"));
    boxes.answer(ui::Button::Yes);
    clic(pulsante(*d, "cmdElimina"));
    // Only the confirmation box appears: the missing application raises no error.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0002"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp"), 1);
    EXPECT_EQ(righeDi("0001"), 0);
}

TEST_F(CorsiEliminaTest, DeletingTheOnlyCourseOffersANewOne)
{
    corso("0001", "UNICO");
    righe("0001");
    test::ScriptedMessages boxes;
    const auto d = apri();
    // Yes confirms the deletion; No declines the offer of a new course that follows when none
    // remain.
    boxes.answer(ui::Button::Yes).answer(ui::Button::No);
    clic(pulsante(*d, "cmdElimina"));
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.last().text, s(" Nessun corso \r\n Vuoi inserirne uno ? "));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s(" ---- "));
    EXPECT_FALSE(box(*d, "txtDenCorso")->isEnabled());
    EXPECT_TRUE(pulsante(*d, "cmdInserisci")->isEnabled());
    EXPECT_FALSE(pulsante(*d, "cmdElimina")->isEnabled());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp"), 0);
    EXPECT_EQ(righeDi("0001"), 0);

    // Deleted meanwhile by another station: said, and the deletion goes on.
    corso("0001", "DI NUOVO");
    const auto e = apri();
    esegui("DELETE FROM CorsiProp");
    // Yes to the confirmation, the default to the concurrent-access notice, Yes to the new-course
    // offer; with the two earlier boxes that makes five, the notice being the fourth.
    boxes.answer(ui::Button::Yes).answer().answer(ui::Button::Yes);
    clic(pulsante(*e, "cmdElimina"));
    ASSERT_EQ(boxes.shown().size(), 5);
    EXPECT_EQ(boxes.shown()[3].text,
              s("Il record che si è deciso di eliminare è già stato cancellato da un altro operatore. "));
    EXPECT_EQ(boxes.shown()[3].title, s("Accesso concorrente"));
    EXPECT_TRUE(pulsante(*e, "cmdSalva")->isEnabled()) << "Yes started a new course";
}

TEST_F(CorsiEliminaTest, DuplicationCopiesTheCourseWithItsRowsAndTicks)
{
    corso("0001", "PRIMO");
    corso("0002", "ORIGINALE");
    corso("0005", "ULTIMO");
    righe("0002");
    righe("0002", "0002");
    test::ScriptedMessages boxes;
    const auto d = apri();
    // 0002 becomes the current course; its tick 6 and new title change on screen only.
    clic(pulsante(*d, "cmdNext"));
    spunta(*d, 6)->click();
    box(*d, "txtDenCorso")->setText(s("ORIGINALE RIVISTO"));
    // The copy is stored once, by the duplication: a second store of it would fail here.
    for (const char* table : {"CorsiProp", "ValoriChk"})
        c().exec(s("CREATE TEMP TRIGGER una_volta_") + s(table) + s(" BEFORE UPDATE ON ") + s(table) +
                 s(" WHEN OLD.Corso = '0006' BEGIN SELECT RAISE(ABORT, 'copia scritta due volte'); END"));
    // The itinerary's 40 hours match the duration: no question. The copy comes back on the first page,
    // whichever page the duplication was started from.
    w<QTabWidget>(*d, "SSTab1")->setCurrentIndex(9);
    boxes.answer();
    clic(pulsante(*d, "cmdDuplica"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Verifiche OK.\r\nCorso duplicato"));
    EXPECT_EQ(boxes.last().title, s("Duplica Corso"));
    // The copy takes 0006, one past the highest code 0005, and becomes the current course in the
    // shared state.
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0006"));
    EXPECT_EQ(shell::state().gCorsoCorrente, s("0006"));
    EXPECT_EQ(w<QTabWidget>(*d, "SSTab1")->currentIndex(), 0);
    EXPECT_EQ(d->focusWidget(), box(*d, "txtDenCorso"));
    EXPECT_TRUE(pulsante(*d, "cmdDuplica")->isEnabled());
    EXPECT_EQ(testo("SELECT DenCorso FROM CorsiProp WHERE PFA = '0001' AND Corso = '0006'"), s("ORIGINALE RIVISTO"));
    // The original also holds the on-screen title, so the duplication stores the shown course
    // before copying it.
    EXPECT_EQ(testo("SELECT DenCorso FROM CorsiProp WHERE PFA = '0001' AND Corso = '0002'"), s("ORIGINALE RIVISTO"));
    EXPECT_EQ(righeDi("0006"), 8) << "two itinerary rows, one tool row, the five ticks";
    EXPECT_EQ(conta("SELECT Valore FROM ValoriChk WHERE Corso = '0006' AND ID = 6"), 1);
    EXPECT_TRUE(spunta(*d, 6)->isChecked());
    EXPECT_TRUE(spunta(*d, 3)->isChecked());
}

TEST_F(CorsiEliminaTest, ADuplicationThatFailsHalfWayLeavesNoCopy)
{
    corso("0001", "ORIGINALE");
    righe("0001");
    // Aborts the insertion of any tool row for 0002, the code the copy would take.
    esegui("CREATE TEMP TRIGGER guasto BEFORE INSERT ON CorsiStrum WHEN NEW.Corso = '0002' "
           "BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    test::ScriptedMessages boxes;
    const auto d = apri();
    boxes.answer();
    clic(pulsante(*d, "cmdDuplica"));
    ASSERT_EQ(boxes.shown().size(), 1);
    // The database's error text is carried into the message.
    EXPECT_TRUE(boxes.last().text.endsWith(s("(guasto).\n\ndurante la duplicazione del corso")));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Critical);
    EXPECT_EQ(boxes.last().title, s("cmdDuplica_Click - Duplicazione Corso"));
    EXPECT_EQ(d->result(), QDialog::Accepted) << "the window closes";
    // Only the original remains and code 0002 owns no rows, so whatever the copy had already
    // written is gone.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp"), 1);
    EXPECT_EQ(righeDi("0002"), 0);
}

TEST_F(CorsiEliminaTest, EachCourseKeepsItsOwnTicks)
{
    corso("0001", "A");
    corso("0002", "B");
    // Rows a deleted course of code 0003 left behind: a later save updates them instead of failing.
    esegui("INSERT INTO ValoriChk (NumDoma, PFA, SedeInteressata, Corso, Prov, ID, Valore) "
           "VALUES (7001, '0001', 1, '0003', '001', 2, 1)");
    test::ScriptedMessages boxes;
    const auto d = apri();
    auto* tabs = w<QTabWidget>(*d, "SSTab1");
    EXPECT_TRUE(tabs->isTabVisible(4));
    EXPECT_FALSE(tabs->isTabVisible(5)) << "the sample list fits its first page";
    spunta(*d, 2)->click();
    // Moving to B keeps A's tick 2; B shows only its own ticks.
    clic(pulsante(*d, "cmdNext"));
    EXPECT_FALSE(spunta(*d, 2)->isChecked()) << "course B has no ticks of its own";
    spunta(*d, 7)->click();
    // Back on A, tick 2 is shown again and B's tick 7 is not.
    clic(pulsante(*d, "cmdPrevious"));
    EXPECT_TRUE(spunta(*d, 2)->isChecked());
    EXPECT_FALSE(spunta(*d, 7)->isChecked());

    // A tick alone is a change the exit asks about.
    spunta(*d, 4)->click();
    // Yes to the exit question saves before the window closes.
    boxes.answer(ui::Button::Yes);
    clic(pulsante(*d, "cmdEsci"));
    EXPECT_EQ(boxes.last().text, s("Sono stati modificati uno o più dati del corso\r\nSalvare le modifiche ?"));

    // A new window reads the ticks back from the database: A has 2 and 4, B has 7.
    const auto e = apri();
    EXPECT_TRUE(spunta(*e, 2)->isChecked());
    EXPECT_TRUE(spunta(*e, 4)->isChecked());
    clic(pulsante(*e, "cmdLast"));
    EXPECT_TRUE(spunta(*e, 7)->isChecked());
    EXPECT_FALSE(spunta(*e, 4)->isChecked());

    // A new course stores the course on screen first, its ticks too.
    spunta(*e, 3)->click();
    // Insert first stores B together with its tick 3.
    clic(pulsante(*e, "cmdInserisci"));
    EXPECT_EQ(conta("SELECT Valore FROM ValoriChk WHERE Corso = '0002' AND ID = 3"), 1);
    compila(*e);
    spunta(*e, 2)->click();
    boxes.answer();
    clic(pulsante(*e, "cmdSalva"));
    EXPECT_EQ(etichetta(*e, "lblCorso"), s("0003"));
    // Five tick rows for 0003, not six: the leftover row with id 2 was reused, not added again;
    // only tick 2 is set, so the sum is 1.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ValoriChk WHERE Corso = '0003'"), 5);
    EXPECT_EQ(conta("SELECT SUM(Valore) FROM ValoriChk WHERE Corso = '0003'"), 1);
}

TEST_F(CorsiEliminaTest, APrintedApplicationOffersNoRowDeletionOrCopy)
{
    // The state is set for 7002 before its course is added, then set again once the application is
    // marked printed, because corrente reads DomandaStampata when it is called.
    corrente(7002);
    corso("0001", "PRIMO", "0001", 7002);
    esegui("UPDATE Domande SET DomandaStampata = 1 WHERE NumDoma = 7002");
    corrente(7002);
    righe("0001");
    esegui("UPDATE CorsiIter SET NumDoma = 7002");
    // From here any write to the four course tables aborts, so every command clicked below must
    // leave them untouched.
    nessunaScrittura();
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    // The print-preview window is a plain dialog that the driver accepts at once.
    ui::registerWindow(s("ViewStam"), [](QWidget* parent) { return new QDialog(parent); });
    windows.on(s("ViewStam"), [](QDialog& v) { v.accept(); });
    boxes.answer();
    const auto d = apri();
    for (const char* name : {"cmdDuplica", "cmdElimina"})
        EXPECT_FALSE(pulsante(*d, name)->isEnabled()) << name;
    w<QTabWidget>(*d, "SSTab1")->setCurrentIndex(9);
    for (const char* name : {"cmdInsIter", "cmdModIter", "cmdCancIter", "cmdInsStru", "cmdModStru", "cmdCancStru"}) {
        EXPECT_FALSE(w<QWidget>(*d, name)->isEnabled()) << name;
        // Clicking a disabled command does nothing.
        clic(w<QWidget>(*d, name));
    }
    w<QTabWidget>(*d, "SSTab1")->setCurrentIndex(4);
    EXPECT_FALSE(spunta(*d, 2)->isEnabled());
    clic(spunta(*d, 2));
    for (const char* name : {"cmdDuplica", "cmdElimina", "cmdSalva", "cmdInserisci"})
        clic(pulsante(*d, name));
    // The draft print of a printed application prints the course as stored.
    boxes.answer();
    clic(pulsante(*d, "cmdStampa"));
    EXPECT_EQ(boxes.last().text, s("Stampa Bozza del Corso effettuata."));
    clic(pulsante(*d, "cmdEsci"));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Only the queued replies were used: no command clicked while disabled raised a message.
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_FALSE(spunta(*d, 2)->isChecked());
}

TEST(CheckList, ItemsFitTheirPagesAsTheFramesDid)
{
    // posiziona places an item of a given kind and height and returns its page and its top.
    courses::ImpaginaChk pagine;
    EXPECT_EQ(pagine.posiziona(QStringLiteral("T"), 240).top, 270);
    EXPECT_EQ(pagine.posiziona(QStringLiteral("C"), 630).top, 600);
    // 1230 + 110 + 3835 = 5175 still fits; one twip more goes to the next page.
    const courses::ImpaginaChk::Posto ultimo = pagine.posiziona(QStringLiteral("L"), 3745);
    EXPECT_EQ(ultimo.pagina, 0);
    EXPECT_EQ(pagine.fondo(), 5065);
    // An item of height 1 no longer fits page 0, so it starts page 1 at top 180.
    const courses::ImpaginaChk::Posto nuovo = pagine.posiziona(QStringLiteral("L"), 1);
    EXPECT_EQ(nuovo.pagina, 1);
    EXPECT_EQ(nuovo.top, 180);
    // Past the fourth page the last one takes the rest.
    for (int i = 0; i < 3; ++i)
        pagine.posiziona(QStringLiteral("C"), 5000);
    EXPECT_EQ(pagine.posiziona(QStringLiteral("C"), 5000).pagina, 3);

    // TestoVoce joins a code and its text with " - "; an item of kind L with no code is indented
    // by four spaces instead.
    EXPECT_EQ(courses::TestoVoce({QStringLiteral("C"), QStringLiteral("4"), QStringLiteral("AULE"), 7}),
              QStringLiteral("4 - AULE"));
    EXPECT_EQ(courses::TestoVoce({QStringLiteral("L"), QString(), QStringLiteral("NOTA"), 5}),
              QStringLiteral("    NOTA"));
}

} // namespace
