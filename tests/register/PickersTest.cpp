/*
 * Tests the register picker dialogs: the commune and foreign-state pickers, the seat list, and the
 * seat line formatter. Each fixture test starts from a new database seeded by the s12 calls. Tests
 * drive a dialog's search box through cerca and read the selection back through corrente. They
 * also check the message boxes captured by ScriptedMessages. Confirm and cancel are triggered with
 * cmdSele2_Click and cmdEsci2_Click, and their effect is read from result() and from the fields
 * the dialog writes into the shared shell::state().
 */
#include "ProgramFolder.h"
#include "ScriptedMessages.h"
#include "Section12Seed.h"

#include "register/FrmEleSedi.h"
#include "register/TabComu.h"
#include "register/TabNaz.h"
#include "shell/DE.h"
#include "shell/State.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

#include <gtest/gtest.h>

using s12::s;

namespace {

class PickersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database is created before the seeding calls so each test starts from the same fresh
        // data.
        m_folder.createDatabase();
        s12::all();
        s12::corrente(10, "A", 1);
    }

    // Reads the display text through the first QTableView's model, so assertions see what the user
    // sees in the grid.
    static QString cella(reg::PickerDialog& p, int row, int column)
    {
        const QAbstractItemModel* m = p.findChild<QTableView*>()->model();
        return m->index(row, column).data().toString();
    }
    static QString corrente(reg::PickerDialog& p)
    {
        // A negative current row means nothing is selected and yields an empty string instead of
        // indexing row -1; column 1 holds the name.
        return p.currentRow() < 0 ? QString() : cella(p, p.currentRow(), 1);
    }
    static void cerca(reg::PickerDialog& p, const char* box, const QString& testo)
    {
        // The search box is found by object name and the search is then run by calling Cerca
        // directly.
        p.findChild<QLineEdit*>(s(box))->setText(testo);
        p.Cerca();
    }

    test::ProgramFolder m_folder;
};

TEST_F(PickersTest, TheCommunePickerFindsTheFirstNameBeginningWithTheText)
{
    // Captures every message box the dialog shows; answers must be queued before a box appears.
    test::ScriptedMessages boxes;
    reg::TabComu p;
    EXPECT_EQ(p.windowTitle(), s("Tabella Comuni"));
    const QAbstractItemModel* m = p.findChild<QTableView*>()->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), s("Cod. Istat"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), s("Prov"));
    EXPECT_EQ(p.rowCount(), 5);
    // Five seeded rows; the first row is current and the list is sorted by name.
    EXPECT_EQ(corrente(p), s("ALTAVILLA")) << "name order, first row current";

    struct Case {
        const char* typed;
        const char* found;
    };
    // Each search lands on the first name, in list order, that begins with the text. For example,
    // "SANT" finds SANT'ANGELO IN VADO before SANTA MARIA because the apostrophe sorts before "A".
    // Empty text returns to the first row.
    const Case cases[] = {
        {"SANT", "SANT'ANGELO IN VADO"},
        {"SANTA", "SANTA MARIA"},
        {"SANT'A", "SANT'ANGELO IN VADO"},
        {"FORL", "Forlì"},
        {"FORLÌ", "Forlì"}, // without case and accents, as an Italian user expects
        {"forli", "Forlì"},
        {"", "ALTAVILLA"},
    };
    for (const Case& c : cases) {
        cerca(p, "txtRicComu", s(c.typed));
        EXPECT_EQ(corrente(p), s(c.found)) << c.typed;
    }
    // Every search above matched, so no box was shown.
    EXPECT_TRUE(boxes.shown().isEmpty());

    // No match, "%" and "_" included: the message, and the current row stays.
    p.setCurrentRow(3);
    // "%" and "_" are matched literally: if "_" were a wildcard, "S_NTA" would find SANTA MARIA.
    for (const char* typed : {"ZZ", "%", "S_NTA"}) {
        // Each failed search shows one box, so one answer is queued per search.
        boxes.answerOk();
        cerca(p, "txtRicComu", s(typed));
        EXPECT_EQ(boxes.last().text, s("Nessun comune trovato"));
        EXPECT_EQ(boxes.last().title, s("Ricerca comune"));
        EXPECT_EQ(boxes.last().icon, ui::Icon::Exclamation);
        EXPECT_EQ(p.currentRow(), 3);
    }

    // Confirming writes the selected row's code, name and province into the shared state.
    cerca(p, "txtRicComu", s("SANTA"));
    p.cmdSele2_Click();
    EXPECT_EQ(p.result(), QDialog::Accepted);
    const shell::State& st = shell::state();
    EXPECT_EQ(st.gComuneSelCod.toString(), s("C003"));
    EXPECT_EQ(st.gComuneSelDenom.toString(), s("SANTA MARIA"));
    EXPECT_EQ(st.gComuneSelSigProv.toString(), s("AL"));
}

TEST_F(PickersTest, TheStatePickerSearchesInTheTablesOwnOrder)
{
    test::ScriptedMessages boxes;
    reg::TabNaz p;
    EXPECT_EQ(p.findChild<QTableView*>()->model()->headerData(1, Qt::Horizontal).toString(), s("Deniminazione"));
    EXPECT_EQ(corrente(p), s("SVIZZERA"));
    p.setCurrentRow(3);
    // The search starts from the top, not from row 3, and follows the table's row order: SVIZZERA
    // comes first even though it is not first alphabetically.
    cerca(p, "txtRicNaz", s("S"));
    EXPECT_EQ(corrente(p), s("SVIZZERA")) << "first in the table's order, not alphabetically";
    cerca(p, "txtRicNaz", s("COSTA D'"));
    EXPECT_EQ(corrente(p), s("COSTA D'AVORIO"));
    boxes.answerOk();
    cerca(p, "txtRicNaz", s("X"));
    EXPECT_EQ(boxes.last().text, s("Nessuno Stato trovato"));
    EXPECT_EQ(boxes.last().title, s("Ricerca stato"));

    // "Annulla" hands nothing back.
    shell::state().gStatoSelCod.clear();
    p.cmdEsci2_Click();
    EXPECT_EQ(p.result(), QDialog::Rejected);
    EXPECT_EQ(shell::state().gStatoSelCod, QString());
}

TEST_F(PickersTest, ConfirmingAnEmptyListAsksForAChoice)
{
    shell::DE::CorsiDB().exec(s("DELETE FROM StatiEsteri"));
    shell::DE::CorsiDB().exec(s("DELETE FROM Comuni"));
    test::ScriptedMessages boxes;
    // Two boxes are expected, one from each dialog's confirm on an empty list.
    boxes.answerOk(2);
    reg::TabNaz stati;
    stati.cmdSele2_Click();
    EXPECT_EQ(boxes.last().text, s("Selezionare uno Stato Estero oppure Uscire"));
    EXPECT_EQ(boxes.last().title, s("Stati esteri"));
    reg::TabComu comuni;
    comuni.cmdSele2_Click();
    EXPECT_EQ(boxes.last().text, s("Selezionare un comune oppure Uscire"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Exclamation);
    // Confirming an empty list does not accept the dialog or set a state code.
    EXPECT_EQ(stati.result(), QDialog::Rejected);
    EXPECT_EQ(shell::state().gStatoSelCod, QString());
}

TEST(FrmEleSediLine, NameCutAtTwentyCharactersWithItsMark)
{
    // The number is padded to five characters, then " - ". The name fills 21: up to 20 characters
    // plus a space, or the first 20 plus "." when longer (21 letters give "…T."). Null values give
    // empty fields.
    EXPECT_EQ(reg::FrmEleSedi::riga(1, s("ABCDEFGHIJKLMNOPQRST"), s("SL"), s("VIA ROMA 1")),
              s("1     - ABCDEFGHIJKLMNOPQRST  - SL - VIA ROMA 1"));
    EXPECT_EQ(reg::FrmEleSedi::riga(12345, s("ABCDEFGHIJKLMNOPQRSTU"), s("SO"), s("VIA")),
              s("12345 - ABCDEFGHIJKLMNOPQRST. - SO - VIA"));
    EXPECT_EQ(reg::FrmEleSedi::riga(7, QVariant(), QVariant(), QVariant()), s("7     -                       -  - "));
}

TEST_F(PickersTest, TheSeatPickerListsTheProvincesSeatsAndPreselectsTheCurrentOne)
{
    test::ScriptedMessages boxes;
    shell::State& st = shell::state();
    {
        st.gComponenteVai = s("2");
        // Reset to false, so a true value afterwards proves the confirm set it.
        st.gComponenteVaiOK = false;
        reg::FrmEleSedi p;
        auto* lista = p.findChild<QListWidget*>(s("lstSedi"));
        QStringList numeri;
        for (int i = 0; i < lista->count(); ++i)
            numeri << lista->item(i)->text().left(6).trimmed();
        EXPECT_EQ(numeri, (QStringList{s("1"), s("2"), s("6")})) << "seat 5 lies in another province";
        // Row 1 is preselected because it holds seat 2, the value in gComponenteVai.
        EXPECT_EQ(lista->currentRow(), 1);
        p.cmdSele2_Click();
        EXPECT_EQ(st.gComponenteVai, s("2"));
        EXPECT_TRUE(st.gComponenteVaiOK);
    }
    {
        // "Annulla" after moving the selection hands nothing back.
        st.gComponenteVai = s("2");
        st.gComponenteVaiOK = false;
        reg::FrmEleSedi p;
        p.findChild<QListWidget*>(s("lstSedi"))->setCurrentRow(2);
        // Cancelling keeps the old seat and leaves the OK flag false, whichever row was current.
        p.cmdEsci2_Click();
        EXPECT_EQ(st.gComponenteVai, s("2"));
        EXPECT_FALSE(st.gComponenteVaiOK);
    }
    {
        // The current seat outside the province: no line chosen, and "Conferma" is an "Annulla".
        st.gComponenteVai = s("5");
        reg::FrmEleSedi p;
        // Seat 5 is not in the list, so nothing is selected and confirming rejects the dialog.
        EXPECT_TRUE(p.findChild<QListWidget*>(s("lstSedi"))->selectedItems().isEmpty());
        p.cmdSele2_Click();
        EXPECT_EQ(p.result(), QDialog::Rejected);
        EXPECT_EQ(st.gComponenteVai, s("5"));
        EXPECT_FALSE(st.gComponenteVaiOK);
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
