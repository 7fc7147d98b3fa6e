/*
 * Tests the reg::Seldoma dialog, which lists an operator's applications, makes one current and
 * deletes applications. Each test starts from a new database seeded by seed::all(). It usually
 * makes an application current first, then drives the dialog through its combos, grid and buttons
 * found by object name. Message boxes are answered from a queue filled before each click and are
 * recorded in the order shown. Results are checked in the grid model, in shell::state() and in the
 * NumDoma key of the INI file.
 */
#include "ApplicationSeed.h"
#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include "register/Seldoma.h"
#include "shell/DE.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/VarINI.h"
#include "ui/Modal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using seed::s;

namespace {

class SeldomaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database must exist before seed::all() writes to it through the default connection.
        m_folder.createDatabase();
        seed::all();
    }

    // Uses the program's own shell::SalvaVarINI, so the state and the INI file start from numDoma
    // just as after a real selection.
    static void makeCurrent(int numDoma) { ASSERT_TRUE(shell::SalvaVarINI(numDoma)); }
    // Reads BaseDati/NumDoma from the INI file that the state names. The default "?" keeps a
    // missing key distinct from a stored "0".
    static QString iniNumDoma()
    {
        shell::clsFileINI ini;
        ini.setNomeFile(shell::state().gIni.NomeFile());
        ini.setSezione(s("BaseDati"));
        return ini.Leggi(s("NumDoma"), s("?"));
    }
    // findChild returns null when no child has that name. combo() and grid() pass it on unchecked,
    // while click() asserts.
    static QComboBox* combo(QWidget& w, const char* name) { return w.findChild<QComboBox*>(s(name)); }
    static QTableView* grid(QWidget& w) { return w.findChild<QTableView*>(s("grdDomande")); }
    static void click(QWidget& w, const char* name)
    {
        QAbstractButton* button = w.findChild<QAbstractButton*>(s(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // The grid's rows as their texts, and the NumDoma of its current row ("" for none).
    static QStringList rows(QWidget& w)
    {
        // Each row is its display texts joined by '|', for example "10|1|No|No" for number,
        // progressive, printed and transmitted.
        QStringList result;
        const QAbstractItemModel* m = grid(w)->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            result << cells.join(QLatin1Char('|'));
        }
        return result;
    }
    static QString currentRow(QWidget& w)
    {
        // Reads column 0 of the current row, whatever column the current index is on.
        const QModelIndex i = grid(w)->currentIndex();
        return i.isValid() ? grid(w)->model()->index(i.row(), 0).data().toString() : QString();
    }
    // Sets the current index in code. No mouse event is sent, so no double-click handler runs.
    static void selectRow(QWidget& w, int row) { grid(w)->setCurrentIndex(grid(w)->model()->index(row, 0)); }

    test::ProgramFolder m_folder;
};

TEST_F(SeldomaTest, LoadingChoosesTheCurrentOperatorAndProvinceAndHighlightsTheCurrentApplication)
{
    // With 11 current, loading must select its operator and province and highlight its row.
    makeCurrent(11);
    reg::Seldoma w;
    EXPECT_EQ(w.windowTitle(), s("Selezione Domanda"));
    EXPECT_FALSE(w.findChild<QLabel*>(s("panel_Attesa"))->isVisibleTo(&w));

    QComboBox* ope = combo(w, "cmbOpe");
    ASSERT_EQ(ope->count(), 3);
    EXPECT_EQ(ope->itemText(0), s("A  1  ALFA FORMAZIONE"));
    EXPECT_EQ(ope->itemText(1), s("A  2  BETA  SERVIZI SRL"));
    EXPECT_EQ(ope->itemText(2), s("B  7  GAMMA"));
    EXPECT_EQ(ope->itemData(2).toString(), s("B"));
    EXPECT_EQ(ope->currentIndex(), 0);

    QComboBox* prov = combo(w, "cmbProv");
    ASSERT_EQ(prov->count(), 1); // only province 001 is offered
    EXPECT_EQ(prov->itemText(0), s("001 - AL - ALTAVILLA"));
    EXPECT_EQ(prov->currentData().toString(), s("001"));

    const QAbstractItemModel* m = grid(w)->model();
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), s("n. domada"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), s("progr. domanda"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), s("stampata"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), s("trasmessa "));
    // Application 11 is shown both printed and transmitted, while 10 is neither.
    EXPECT_EQ(rows(w), QStringList({s("10|1|No|No"), s("11|3|Sì|Sì")}));
    EXPECT_EQ(currentRow(w), s("11"));
}

TEST_F(SeldomaTest, CurrentOperatorIsFoundByGroupAndNumberWhateverTheApplicationCallsIt)
{
    makeCurrent(12); // its stored name differs from the register's
    reg::Seldoma w;
    // Index 1 is operator A 2, whose register name differs from the name stored in application 12.
    EXPECT_EQ(combo(w, "cmbOpe")->currentIndex(), 1);
    EXPECT_EQ(rows(w), QStringList({s("12|1|No|No")}));
    EXPECT_EQ(currentRow(w), s("12"));
}

TEST_F(SeldomaTest, NoApplicationCurrentAsksBeforeCancelAndNeedsARowForEveryOperation)
{
    // There is no makeCurrent here, so the dialog opens with no application current.
    test::ScriptedMessages messages;
    reg::Seldoma w;
    EXPECT_EQ(combo(w, "cmbOpe")->currentIndex(), 0);
    EXPECT_EQ(rows(w).size(), 2);
    EXPECT_EQ(currentRow(w), QString());

    // Queues two OK answers, one for each box the two clicks below raise.
    messages.answerOk(2);
    click(w, "cmdConfer");
    click(w, "cmdElimina");
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown().at(0).text, s("E' necessario selezionare una domanda"));
    EXPECT_EQ(messages.shown().at(0).icon, ui::Icon::Critical);
    EXPECT_EQ(messages.shown().at(0).title, s("Selezione Domanda"));
    EXPECT_EQ(messages.shown().at(1).text, s("Selezionare una domanda da eliminare."));
    EXPECT_EQ(messages.shown().at(1).icon, ui::Icon::Information);
    EXPECT_EQ(messages.shown().at(1).title, s("Elimina Domanda"));

    QSignalSpy rejected(&w, &QDialog::rejected);
    // Yes means "select one now": the dialog must stay open, so no rejected signal is emitted.
    messages.answer(ui::Button::Yes);
    click(w, "cmdAnnul");
    EXPECT_EQ(rejected.size(), 0);
    EXPECT_EQ(messages.last().text, s("E' necessario selezionare una domanda. Premere SI' per selezionarla ora oppure "
                                      "NO per terminare l'applicativo"));
    EXPECT_EQ(messages.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    // No means end: the dialog rejects and gNumDoma stays 0.
    messages.answer(ui::Button::No);
    click(w, "cmdAnnul");
    EXPECT_EQ(rejected.size(), 1);
    EXPECT_EQ(shell::state().gNumDoma, 0);
}

TEST_F(SeldomaTest, OperatorWithoutApplicationsKeepsTheProvinceAndHasNothingToSelectOrDelete)
{
    test::ScriptedMessages messages;
    reg::Seldoma w;
    // Index 2 is "B  7  GAMMA", an operator with no applications.
    combo(w, "cmbOpe")->setCurrentIndex(2);
    EXPECT_EQ(combo(w, "cmbProv")->currentData().toString(), s("001"));
    EXPECT_TRUE(rows(w).isEmpty());

    messages.answerOk(2);
    click(w, "cmdConfer");
    click(w, "cmdElimina");
    // With an empty grid the message asks to insert an application, not to select one.
    EXPECT_EQ(messages.shown().at(0).text, s("E' necessario inserire una domanda"));
    EXPECT_EQ(messages.shown().at(1).text, s("Nessuna riga da eliminare."));
    EXPECT_EQ(messages.shown().at(1).title, s("Elimina Domanda"));
}

TEST_F(SeldomaTest, SelectionMakesTheHighlightedApplicationCurrentAndRecordsIt)
{
    makeCurrent(12);
    {
        reg::Seldoma w;
        combo(w, "cmbOpe")->setCurrentIndex(0); // another operator: its grid has no current row
        EXPECT_EQ(rows(w).size(), 2);
        EXPECT_EQ(currentRow(w), QString());
        selectRow(w, 0);
        QSignalSpy accepted(&w, &QDialog::accepted);
        click(w, "cmdConfer");
        EXPECT_EQ(accepted.size(), 1);
    }
    const shell::State& st = shell::state();
    EXPECT_EQ(st.gNumDoma, 10);
    EXPECT_EQ(st.gGrupOpe, s("A"));
    EXPECT_EQ(st.gOperatore, s("1"));
    // The name comes from application 10's stored name, not from the operator register.
    EXPECT_EQ(st.gDenominazioneOP, s("NOME IN DOMANDA 10"));
    EXPECT_EQ(st.gProv, s("001"));
    EXPECT_EQ(iniNumDoma(), s("10"));

    // A double click on a row selects it too; with an application current, cancel asks nothing.
    reg::Seldoma w;
    QTableView* g = grid(w);
    // The dialog must be shown so that visualRect returns real geometry and the mouse events reach
    // the viewport.
    w.show();
    const QRect rect = g->visualRect(g->model()->index(1, 0));
    // The single click makes row 1 current, and the double click then selects it.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(st.gNumDoma, 11);
    EXPECT_TRUE(st.gDomandaStampata);
    EXPECT_EQ(iniNumDoma(), s("11"));

    // Application 11 is now current, so cancel rejects without any box.
    reg::Seldoma again;
    QSignalSpy rejected(&again, &QDialog::rejected);
    click(again, "cmdAnnul"); // no box expected
    EXPECT_EQ(rejected.size(), 1);
}

// Enter on the list, as the list opens from the main window, asks for no new application: only a
// window's own default button takes Enter.
TEST_F(SeldomaTest, EnterOnTheListAsksForNoNewApplication)
{
    makeCurrent(12);
    test::ModalDriver windows;
    // Runs when Seldoma opens modally. It gives the window and grid focus, presses Return, then
    // rejects, so openModal returns.
    windows.on(s("Seldoma"), [](QDialog& d) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        grid(d)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(grid(d), Qt::Key_Return);
        d.done(QDialog::Rejected);
    });
    reg::Seldoma w;
    ui::openModal(w);
    // Every window the driver saw is listed, so a window opened by Return would appear after
    // Seldoma.
    EXPECT_EQ(windows.opened(), QStringList{s("Seldoma")});
}

TEST_F(SeldomaTest, AnApplicationThatFailsToLoadLeavesTheCurrentOneAndTheListOpen)
{
    makeCurrent(10);
    // A progressive number beyond 16 bits fails the load after the operator values were read.
    shell::DE::CorsiDB().exec(s("UPDATE Domande SET Domanda = 40000 WHERE NumDoma = 11"));
    test::ScriptedMessages messages;
    reg::Seldoma w;
    selectRow(w, 1);
    ASSERT_EQ(currentRow(w), s("11"));
    QSignalSpy accepted(&w, &QDialog::accepted);
    messages.answerOk();
    click(w, "cmdConfer");
    ASSERT_EQ(messages.shown().size(), 1);
    // The error box names the routine SalvaVarINI.
    EXPECT_TRUE(messages.last().text.startsWith(s("Errore in 'SalvaVarINI' - 6 - ")));
    EXPECT_EQ(accepted.size(), 0);
    const shell::State& st = shell::state();
    // The failed load changes neither the state, nor the printed flag, nor the INI file.
    EXPECT_EQ(st.gNumDoma, 10);
    EXPECT_FALSE(st.gDomandaStampata);
    EXPECT_EQ(iniNumDoma(), s("10"));
}

TEST_F(SeldomaTest, PrintedApplicationIsRefusedAfterTheConfirmation)
{
    makeCurrent(10);
    test::ScriptedMessages messages;
    reg::Seldoma w;
    selectRow(w, 1);
    // Cancel answers the confirmation, so only that one box appears.
    messages.answer(ui::Button::Cancel);
    click(w, "cmdElimina");
    ASSERT_EQ(messages.shown().size(), 1); // cancelled: no refusal, nothing done

    // The first OK confirms the deletion, and the second dismisses the refusal.
    messages.answer(ui::Button::Ok).answer(ui::Button::Ok);
    click(w, "cmdElimina");
    ASSERT_EQ(messages.shown().size(), 3);
    const test::ShownBox& confirm = messages.shown().at(1);
    EXPECT_EQ(confirm.text, s("Confermi la cancellazione della domanda n. 11 ?"));
    EXPECT_EQ(confirm.buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(confirm.icon, ui::Icon::Information);
    EXPECT_EQ(confirm.title, ui::Messages::programTitle());
    EXPECT_EQ(messages.last().text, s("Domanda già stampata in definitivo. Non è possibile cancellarla"));
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_EQ(messages.last().title, s("Elimina Domanda"));
    EXPECT_EQ(rows(w).size(), 2);
    // The refused application is still in both the grid and the table.
    EXPECT_EQ(shell::DE::CorsiDB().scalar(s("SELECT COUNT(*) FROM Domande WHERE NumDoma = 11")).toInt(), 1);
}

TEST_F(SeldomaTest, PrintedMeanwhileByAnotherStationIsStillRefused)
{
    makeCurrent(10);
    test::ScriptedMessages messages;
    reg::Seldoma w;
    selectRow(w, 0);
    // Marks the row printed after the grid has loaded it as not printed, so the refusal must come
    // from a fresh read at delete time.
    shell::DE::CorsiDB().exec(s("UPDATE Domande SET DomandaStampata = 1 WHERE NumDoma = 10"));
    messages.answer(ui::Button::Ok).answer(ui::Button::Ok).answer(ui::Button::Ok);
    click(w, "cmdElimina");
    EXPECT_EQ(messages.last().text, s("Domanda già stampata in definitivo. Non è possibile cancellarla"));
    EXPECT_EQ(shell::DE::CorsiDB().scalar(s("SELECT COUNT(*) FROM Domande WHERE NumDoma = 10")).toInt(), 1);
    EXPECT_EQ(shell::state().gNumDoma, 10);
    // After the refusal the grid shows the printed flag read from the database.
    EXPECT_EQ(rows(w).first(), s("10|1|Sì|No"));
}

TEST_F(SeldomaTest, DeletingAnotherApplicationLeavesTheCurrentOneAlone)
{
    // Adds application 14 for operator A 1, so the grid lists 10, 11 and 14.
    seed::domanda(shell::DE::CorsiDB(), 14, "A", 1, "001", 5);
    makeCurrent(10);
    const QString operatoreBefore = shell::state().gDenominazioneOP;
    test::ScriptedMessages messages;
    reg::Seldoma w;
    selectRow(w, 2);
    // One OK is enough: the application is not current, so only the confirmation appears.
    messages.answer(ui::Button::Ok);
    click(w, "cmdElimina");
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(rows(w), QStringList({s("10|1|No|No"), s("11|3|Sì|Sì")}));
    // The reloaded grid highlights the still-current application 10 again.
    EXPECT_EQ(currentRow(w), s("10"));
    EXPECT_EQ(shell::state().gNumDoma, 10);
    EXPECT_EQ(shell::state().gDenominazioneOP, operatoreBefore);
    EXPECT_EQ(iniNumDoma(), s("10"));
    EXPECT_FALSE(w.findChild<QLabel*>(s("panel_Attesa"))->isVisibleTo(&w));
}

// The confirmation promises another application of the same operator: the first one the list
// shows becomes current.
TEST_F(SeldomaTest, DeletingTheCurrentApplicationMakesTheFirstRemainingOneCurrent)
{
    seed::domanda(shell::DE::CorsiDB(), 14, "A", 1, "001", 5);
    makeCurrent(14);
    test::ScriptedMessages messages;
    reg::Seldoma w;
    EXPECT_EQ(currentRow(w), s("14"));

    // OK passes the ordinary confirmation. Cancel answers the second warning, which appears
    // because 14 is current.
    messages.answer(ui::Button::Ok).answer(ui::Button::Cancel);
    click(w, "cmdElimina");
    EXPECT_EQ(messages.last().title, s("Elimina Proposta"));
    EXPECT_EQ(messages.last().text,
              s("Si sta cercando di cancellare la domanda attualmente selezionata.\nSe si procede "
                "verrà selezionata automaticamente un'altra domanda per lo stesso operatore.\n"
                "Continuare?"));
    EXPECT_EQ(messages.last().buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(rows(w).size(), 3); // Cancel: nothing deleted

    messages.answer(ui::Button::Ok).answer(ui::Button::Ok);
    click(w, "cmdElimina");
    EXPECT_EQ(rows(w), QStringList({s("10|1|No|No"), s("11|3|Sì|Sì")}));
    EXPECT_EQ(shell::state().gNumDoma, 10);
    EXPECT_EQ(currentRow(w), s("10"));
    // The name now comes from application 10, the first row that remains.
    EXPECT_EQ(shell::state().gDenominazioneOP, s("NOME IN DOMANDA 10"));
    EXPECT_EQ(iniNumDoma(), s("10"));
}

TEST_F(SeldomaTest, DeletingTheOnlyApplicationLeavesNoneCurrent)
{
    makeCurrent(12);
    test::ScriptedMessages messages;
    // Application 12 is the only one of operator A 2, which becomes the listed operator.
    reg::Seldoma w;
    messages.answer(ui::Button::Ok).answer(ui::Button::Ok);
    click(w, "cmdElimina");
    EXPECT_TRUE(rows(w).isEmpty());
    const shell::State& st = shell::state();
    EXPECT_EQ(st.gNumDoma, 0);
    EXPECT_EQ(st.gGrupOpe, QString());
    // The operator number is reset to "0", while the group and province become empty.
    EXPECT_EQ(st.gOperatore, s("0"));
    EXPECT_EQ(st.gProv, QString());
    EXPECT_EQ(iniNumDoma(), s("0"));

    QSignalSpy rejected(&w, &QDialog::rejected);
    // With nothing current, cancel asks again, and No closes the dialog.
    messages.answer(ui::Button::No);
    click(w, "cmdAnnul");
    EXPECT_EQ(messages.last().title, s("Selezione Domanda"));
    EXPECT_EQ(rejected.size(), 1);
}

TEST_F(SeldomaTest, ApplicationDeletedMeanwhileByAnotherStationIsReported)
{
    makeCurrent(11);
    test::ScriptedMessages messages;
    reg::Seldoma w;
    selectRow(w, 0);
    // Removes row 0's application behind the dialog's back, before the delete is confirmed.
    shell::DE::CorsiDB().exec(s("DELETE FROM Domande WHERE NumDoma = 10"));
    messages.answer(ui::Button::Ok).answer(ui::Button::Ok);
    click(w, "cmdElimina");
    EXPECT_EQ(messages.last().text,
              s("Il record che si è deciso di eliminare è già stato cancellato da un'altra postazione. "));
    EXPECT_EQ(messages.last().title, s("Accesso concorrente"));
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    // The grid is reloaded, so only application 11 is still listed.
    EXPECT_EQ(rows(w), QStringList({s("11|3|Sì|Sì")}));
    EXPECT_EQ(shell::state().gNumDoma, 11);
}

TEST_F(SeldomaTest, DatabaseFailureWhileDeletingOffersRetryAndCancelEndsTheProgram)
{
    makeCurrent(11);
    test::ScriptedMessages messages;
    reg::Seldoma w;
    selectRow(w, 0);
    // Makes every DELETE on Domande fail with the message "bloccato".
    shell::DE::CorsiDB().exec(
        s("CREATE TRIGGER NoDelete BEFORE DELETE ON Domande BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
    // The OK confirms, Retry repeats the failed delete, and Cancel on the second error box ends
    // the program through the thrown exception.
    messages.answer(ui::Button::Ok).answer(ui::Button::Retry).answer(ui::Button::Cancel);
    EXPECT_THROW(click(w, "cmdElimina"), shell::ProgramEnded);
    ASSERT_EQ(messages.shown().size(), 3);
    // The error box is titled with the handler's name.
    EXPECT_EQ(messages.shown().at(1).title, s("cmdElimina_Click"));
    EXPECT_EQ(messages.shown().at(1).buttons, ui::Buttons::RetryCancel);
    EXPECT_TRUE(messages.shown().at(1).text.contains(s("bloccato")));
}

TEST_F(SeldomaTest, LoadingFailureOffersRetryAndCancelEndsTheProgram)
{
    // Renaming Province makes the dialog's loading query fail inside its constructor.
    shell::DE::CorsiDB().exec(s("ALTER TABLE Province RENAME TO ProvinceAltrove"));
    test::ScriptedMessages messages;
    messages.answer(ui::Button::Retry).answer(ui::Button::Cancel);
    EXPECT_THROW(reg::Seldoma w, shell::ProgramEnded);
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(messages.last().text.startsWith(s("Errore ")));
    // The text ends with the standard retry prompt. The Retry answer reran the load, which failed
    // again before Cancel.
    EXPECT_TRUE(messages.last().text.endsWith(
        s("\n\nSi è verificato un errore imprevisto,scegliere riprova per ritentare l'operazione.")));
    EXPECT_EQ(messages.last().buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(messages.last().title, ui::Messages::programTitle());
}

} // namespace
