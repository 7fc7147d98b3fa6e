/*
 * Tests the seat window reg::Componen and its check function reg::ControllaDatiComponen against a
 * database created and seeded again for each test. Each test builds the window, with message boxes
 * answered in advance by test::ScriptedMessages and the seat picker answered by test::ModalDriver.
 * It then presses the window's buttons, either by calling their handlers or through real mouse and
 * key events. It finally reads widgets by object name and rows of the Domande and CorsiCompo
 * tables. SetUp makes application 30 of operator A 3 current, and tests that need another
 * application call s12::corrente again before they construct the window.
 */
#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"
#include "Section12Seed.h"

#include "register/Componen.h"
#include "register/ComponenRules.h"
#include "register/FrmEleSedi.h"
#include "shell/DE.h"
#include "shell/State.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using s12::s;

namespace {

class ComponenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database is created first because the seeding calls that follow fill it and select
        // the current application in it.
        m_folder.createDatabase();
        s12::all();
        // Tests that keep this default query Domande row 30 and the CorsiCompo rows with Operatore
        // = 3, which hold the three legal seats and the other seats of that operator.
        s12::corrente(30, "A", 3);
    }

    // Every assertion on stored data goes through this connection, so it reads what the window's
    // saves and moves wrote.
    static db::Connection& db() { return shell::DE::CorsiDB(); }
    static QVariant value(const QString& sql) { return db().scalar(sql); }
    // Returns the visible text of the named child for the four widget kinds the window uses. A
    // missing child fails the check with its name and yields an empty QString, because
    // qobject_cast of nullptr gives nullptr.
    static QString text(QWidget& w, const char* name)
    {
        QWidget* c = w.findChild<QWidget*>(s(name));
        EXPECT_NE(c, nullptr) << name;
        if (auto* e = qobject_cast<QLineEdit*>(c))
            return e->text();
        if (auto* l = qobject_cast<QLabel*>(c))
            return l->text();
        if (auto* p = qobject_cast<QPlainTextEdit*>(c))
            return p->toPlainText();
        // A combo box yields its current text, which holds the type code and its description, for
        // example "SL  SEDE LEGALE".
        if (auto* b = qobject_cast<QComboBox*>(c))
            return b->currentText();
        return {};
    }
    // Yields nullptr when no QLineEdit has that object name.
    static QLineEdit* box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(s(name)); }
    // Enabled state of first, previous, next, last and "Vai al Modulo".
    static QString pulsanti(QWidget& w)
    {
        QString r;
        // Builds one digit per button in the fixed order. For example, "00111" on the first of
        // several seats means first and previous are disabled while next, last and the jump are
        // enabled.
        for (const char* name : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdVai"})
            r += w.findChild<QToolButton*>(s(name))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return r;
    }
    // Chooses the seat in the seat picker and confirms.
    static test::ModalDriver::Handler scegli(int componente)
    {
        // ModalDriver calls the returned handler with the open picker dialog.
        return [componente](QDialog& d) {
            auto* lista = d.findChild<QListWidget*>(s("lstSedi"));
            // A row matches when its first six characters, trimmed, equal the seat number. For
            // example, "4     - ENTE 3 ..." gives "4". The loop does not stop, so the last
            // matching row is selected, and with no match the preselected row stays.
            for (int i = 0; i < lista->count(); ++i)
                if (lista->item(i)->text().left(6).trimmed() == QString::number(componente))
                    lista->setCurrentRow(i);
            // Confirms by calling the picker's own handler, which requires the dialog to be a
            // reg::FrmEleSedi.
            static_cast<reg::FrmEleSedi&>(d).cmdSele2_Click();
        };
    }
    // Fills the three boxes the check rules look at (e-mail, PEC and reference person) with values
    // that pass, so a save reaches the database.
    static void contattiValidi(QWidget& w)
    {
        box(w, "txtPostaElettronica")->setText(s("info@example.org"));
        box(w, "txtPEC")->setText(s("ente@pec.example.org"));
        box(w, "txtRiferimento")->setText(s("ROSSI"));
    }

    test::ProgramFolder m_folder;
};

TEST_F(ComponenTest, AnOperatorWithoutLegalSeatIsReportedAndTheWindowClosesWhenShown)
{
    // Operator 4 has a seat row, but none that the window accepts as a legal seat.
    s12::corrente(40, "A", 4);
    test::ScriptedMessages boxes;
    // The answer is queued before construction because the constructor itself shows the message.
    boxes.answerOk();
    reg::Componen c;
    EXPECT_EQ(boxes.last().text, s("Nessuna Sede Legale per l'Operatore selezionato.\nImpossibile gestire la "
                                   "quintavel"));
    EXPECT_EQ(boxes.last().title, s("Sede Legale"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Critical);
    // The constructor only marks the window to close. Closing happens once it is shown, which is
    // why the test waits for it to become invisible.
    EXPECT_TRUE(c.chiudiAllAttivazione());
    c.show();
    EXPECT_TRUE(QTest::qWaitFor([&c] { return !c.isVisible(); }));
    // Operator 4's only seat row is still there, with its postal code 34100 unchanged.
    EXPECT_EQ(value(s("SELECT COUNT(*) FROM CorsiCompo WHERE Operatore = 4 AND Cap = '34100'")).toInt(), 1);
}

TEST_F(ComponenTest, OneLegalSeatShowsTheApplicationsContactsAndNoNavigation)
{
    s12::corrente(10, "A", 1);
    test::ScriptedMessages boxes;
    reg::Componen c;
    EXPECT_EQ(c.windowTitle(), s("Sede Legale"));
    // With a single seat every navigation button and the jump are disabled.
    EXPECT_EQ(pulsanti(c), s("00000"));
    EXPECT_EQ(text(c, "lblGrOpePres"), s("A"));
    EXPECT_EQ(text(c, "lblOpePres"), s("1"));
    EXPECT_EQ(text(c, "lblProposta"), s("10"));
    EXPECT_EQ(text(c, "lblProvincia"), s("AL"));
    EXPECT_EQ(text(c, "lblComponente"), s("1"));
    // The seat shown is also published in the shell state as gComponente.
    EXPECT_EQ(shell::state().gComponente, s("1"));
    // Name, type, address and commune from the register ...
    EXPECT_EQ(text(c, "txtDenominazione"), s("ENTE 1 SEDE LEGALE"));
    EXPECT_EQ(text(c, "cmbTipoCompo"), s("SL  SEDE LEGALE"));
    EXPECT_EQ(text(c, "txtIndirizzo"), s("VIA ROMA 1"));
    EXPECT_EQ(text(c, "txtComDes"), s("ALTAVILLA"));
    EXPECT_EQ(text(c, "lblCodComune"), s("C001"));
    EXPECT_EQ(text(c, "lblProv"), s("AL"));
    // ... the contacts from the application row.
    EXPECT_EQ(text(c, "txtCap"), s("34199"));
    EXPECT_EQ(text(c, "txtTel"), s("040111"));
    EXPECT_EQ(text(c, "txtFax"), s("040222"));
    EXPECT_EQ(text(c, "txtPostaElettronica"), s("domanda@example.org"));
    EXPECT_EQ(text(c, "txtRiferimento"), s("BIANCHI"));
    EXPECT_EQ(text(c, "txtPEC"), s("pec@example.org"));
    // Right after loading, the boxes match the stored values, so nothing counts as changed.
    EXPECT_TRUE(c.DatiInvariati());
    // Leaving with nothing changed closes without any question.
    c.cmdEsci_Click();
    EXPECT_TRUE(c.chiusa());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ComponenTest, ThreeLegalSeatsAreWalkedThroughAndEachMoveSavesTheSeatShown)
{
    test::ScriptedMessages boxes;
    reg::Componen c;
    EXPECT_EQ(c.numeroSedi(), 3);
    // Operator 3 has three legal seats and the first is shown, so "00111".
    EXPECT_EQ(pulsanti(c), s("00111"));

    // An empty PEC is stored on a move: moves do not validate.
    box(c, "txtPEC")->clear();
    c.cmdNext_Click();
    // The move saved seat 1 into both tables, and the cleared PEC was stored as an empty text.
    EXPECT_EQ(value(s("SELECT PECSL FROM Domande WHERE NumDoma = 30")).toString(), QString());
    EXPECT_EQ(value(s("SELECT PEC FROM CorsiCompo WHERE Operatore = 3 AND Componente = 1")).toString(), QString());
    EXPECT_EQ(text(c, "lblComponente"), s("2"));
    // A middle seat enables all five buttons.
    EXPECT_EQ(pulsanti(c), s("11111"));
    // A seat abroad: no commune data; the application's postal code comes after the foreign place.
    EXPECT_EQ(text(c, "txtStatoEstero"), s("SVIZZERA"));
    EXPECT_EQ(text(c, "txtCittaEstero"), s("GINEVRA"));
    EXPECT_EQ(text(c, "txtComDes"), QString());
    EXPECT_EQ(text(c, "lblCodComune"), QString());
    EXPECT_EQ(text(c, "lblProv"), QString());
    // The postal code still comes from the application row, even for the foreign seat.
    EXPECT_EQ(text(c, "txtCap"), s("34199"));

    c.cmdNext_Click();
    EXPECT_EQ(text(c, "lblComponente"), s("3"));
    // On the last seat next and last are disabled, while the jump stays enabled.
    EXPECT_EQ(pulsanti(c), s("11001"));
    // Null columns show empty boxes, never the seat shown before.
    EXPECT_EQ(text(c, "txtDenominazione"), s("ENTE 3 SEDE VUOTA"));
    for (const char* name :
         {"txtIndirizzo", "txtComDes", "lblCodComune", "lblProv", "txtStatoEstero", "txtCittaEstero"})
        EXPECT_EQ(text(c, name), QString()) << name;

    // Each step below checks both the seat number and the button pattern at the first, middle and
    // last positions.
    c.cmdPrevious_Click();
    EXPECT_EQ(text(c, "lblComponente"), s("2"));
    EXPECT_EQ(pulsanti(c), s("11111"));
    c.cmdPrevious_Click();
    EXPECT_EQ(text(c, "lblComponente"), s("1"));
    EXPECT_EQ(pulsanti(c), s("00111"));
    c.cmdLast_Click();
    EXPECT_EQ(text(c, "lblComponente"), s("3"));
    EXPECT_EQ(pulsanti(c), s("11001"));
    c.cmdFirst_Click();
    EXPECT_EQ(text(c, "lblComponente"), s("1"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The register's seat row keeps the type; the window never writes it.
    EXPECT_EQ(value(s("SELECT COUNT(*) FROM CorsiCompo WHERE Operatore = 3 AND TipoCompo = 'SL'")).toInt(), 3);
}

TEST_F(ComponenTest, AJumpReachesEverySeatAndASeatWithNullContactsSavesEmptyTexts)
{
    test::ScriptedMessages boxes;
    test::ModalDriver modals;
    reg::Componen c;
    c.cmdNext_Click(); // on seat 2, whose register row has contacts
    QStringList righe;
    // Records every picker row and checks which row is preselected before handing over to
    // scegli(4).
    modals.on(s("FrmEleSedi"), [&righe, pick = scegli(4)](QDialog& d) {
        auto* lista = d.findChild<QListWidget*>(s("lstSedi"));
        for (int i = 0; i < lista->count(); ++i)
            righe << lista->item(i)->text();
        // Row index 1 is seat 2, because seat 3 is left out of the list.
        EXPECT_EQ(lista->currentRow(), 1) << "the seat shown is preselected";
        pick(d);
    });
    c.cmdVai_Click();
    // Seats of the province with a commune: 3 has none.
    const auto riga = [](const char* n, const char* nome, const char* resto) -> QString {
        // Builds a picker row: the seat number padded to 5, " - ", the name padded to 21, " - ",
        // then the type and address.
        return s(n).leftJustified(5) + s(" - ") + s(nome).leftJustified(21) + s(" - ") + s(resto);
    };
    EXPECT_EQ(righe, (QStringList{riga("1", "ENTE 3 PRIMA SEDE", "SL - VIA UNO 1"),
                                  riga("2", "ENTE 3 SEDE ESTERA", "SL - RUE DU LAC 2"),
                                  riga("4", "ENTE 3 OPERATIVA", "SO - VIA QUATTRO 4")}));
    // Picking seat 4, of type SO, adds it to the set being walked, which grows from 3 to 4 seats.
    EXPECT_EQ(c.numeroSedi(), 4);
    EXPECT_EQ(text(c, "lblComponente"), s("4"));
    // Seat 4 is now last in the set, so the last-seat pattern "11001" applies.
    EXPECT_EQ(pulsanti(c), s("11001"));
    EXPECT_EQ(text(c, "cmbTipoCompo"), s("SO  SEDE OPERATIVA"));
    // The seat's Null contact columns show as empty boxes.
    for (const char* name : {"txtTel", "txtFax", "txtRiferimento", "txtPostaElettronica", "txtPEC", "txtCap"})
        EXPECT_EQ(text(c, name), QString()) << name;

    // A seat of another type always counts as changed.
    EXPECT_FALSE(c.DatiInvariati());
    // Moving away saves seat 4.
    c.cmdFirst_Click();
    EXPECT_EQ(text(c, "lblComponente"), s("1"));
    const db::Rows r = db().query(s("SELECT Tel, Fax, Riferimento, Email, PEC FROM CorsiCompo WHERE Operatore = 3 "
                                    "AND Componente = 4"));
    // Its Null contacts are stored back as empty texts.
    EXPECT_EQ(r.rows.first(), (QVariantList{s(""), s(""), s(""), s(""), s("")}));
    // The application carries its legal seat: a seat of another type leaves it alone.
    EXPECT_EQ(value(s("SELECT Componente FROM Domande WHERE NumDoma = 30")).toInt(), 2);

    // Cancelling the picker leaves seat, set and buttons as they were.
    modals.dismiss(s("FrmEleSedi"));
    const QString prima = pulsanti(c);
    c.cmdVai_Click();
    EXPECT_EQ(text(c, "lblComponente"), s("1"));
    EXPECT_EQ(pulsanti(c), prima);
    EXPECT_EQ(c.numeroSedi(), 4);
}

TEST_F(ComponenTest, AnApplicationPrintedInFinalIsShownReadOnlyAndNeverWritten)
{
    // Both the stored flag and the true argument to corrente mark application 30 as printed before
    // the window reads it.
    db().exec(s("UPDATE Domande SET DomandaStampata = 1 WHERE NumDoma = 30"));
    s12::corrente(30, "A", 3, true);
    s12::vietaScritture();
    test::ScriptedMessages boxes;
    test::ModalDriver modals;
    {
        // Answers the warning that the constructor shows for a printed application.
        boxes.answerOk();
        reg::Componen c;
        EXPECT_EQ(boxes.last().text, s("Domanda già stampata in definitivo\nNon sarà possibile modificarne i dati"));
        EXPECT_EQ(boxes.last().title, s("Sezione 1.4 - Sede Legale"));
        // Saving and all six contact boxes are disabled.
        EXPECT_FALSE(c.findChild<QToolButton*>(s("cmdSalva"))->isEnabled());
        for (const char* name : {"txtCap", "txtTel", "txtFax", "txtRiferimento", "txtPostaElettronica", "txtPEC"})
            EXPECT_FALSE(box(c, name)->isEnabled()) << name;
        // Moving between seats still works in this mode.
        c.cmdNext_Click();
        // The foreign-place rules are off: the commune stays beside the foreign place.
        EXPECT_EQ(text(c, "txtStatoEstero"), s("SVIZZERA"));
        EXPECT_EQ(text(c, "txtComDes"), s("ALTAVILLA"));
        modals.on(s("FrmEleSedi"), scegli(4));
        c.cmdVai_Click();
        EXPECT_EQ(text(c, "lblComponente"), s("4"));
        c.cmdEsci_Click();
        EXPECT_TRUE(c.chiusa());
    }
    {
        // Application 11 of A 1 is also printed, and its operator has one seat.
        s12::corrente(11, "A", 1, true);
        boxes.answerOk();
        reg::Componen c;
        EXPECT_EQ(pulsanti(c), s("00111")) << "one seat, still the first-seat buttons";
        // Next on the only seat stays on seat 1 but switches to the last-seat pattern.
        c.cmdNext_Click();
        EXPECT_EQ(text(c, "lblComponente"), s("1"));
        EXPECT_EQ(pulsanti(c), s("11001"));
    }
    // One printed-application warning for each of the two windows, and nothing else.
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST_F(ComponenTest, SaveWritesTheApplicationRowAndTheSeatRowButNeverTheSeatType)
{
    s12::corrente(10, "A", 1);
    test::ScriptedMessages boxes;
    reg::Componen c;
    // Changes the postal code and telephone, empties the fax, then fills the checked contacts so
    // the save passes.
    box(c, "txtCap")->setText(s("34170"));
    box(c, "txtTel")->setText(s("040999"));
    box(c, "txtFax")->clear();
    contattiValidi(c);
    c.cmdSalva_Click();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_FALSE(c.chiusa());
    // Both tables are expected to hold the same six values, with the emptied fax stored as an
    // empty text.
    const QVariantList atteso{
        s("34170"), s("040999"), s(""), s("info@example.org"), s("ROSSI"), s("ente@pec.example.org")};
    EXPECT_EQ(
        db().query(s("SELECT Cap, Tel, Fax, Email, Riferimento, PECSL FROM Domande WHERE NumDoma = 10")).rows.first(),
        atteso);
    EXPECT_EQ(db().query(s("SELECT Cap, Tel, Fax, Email, Riferimento, PEC FROM CorsiCompo WHERE Operatore = 1 "
                           "AND Componente = 1"))
                  .rows.first(),
              atteso);
    // After the save, the stored values are the new baseline, so Esci closes without asking.
    EXPECT_TRUE(c.DatiInvariati());
    c.cmdEsci_Click();
    EXPECT_TRUE(c.chiusa());
    EXPECT_TRUE(boxes.shown().isEmpty());

    // A seat whose type has no description is not a legal seat: only its own row is written, and
    // its type stays as stored.
    test::ModalDriver modals;
    // Seat 6 of operator 1 has type XX.
    modals.on(s("FrmEleSedi"), scegli(6));
    reg::Componen d;
    d.cmdVai_Click();
    EXPECT_EQ(text(d, "lblComponente"), s("6"));
    // The combo shows index 0 because XX has no description.
    EXPECT_EQ(d.findChild<QComboBox*>(s("cmbTipoCompo"))->currentIndex(), 0);
    EXPECT_EQ(text(d, "txtTel"), s("0406"));
    box(d, "txtTel")->setText(s("0407"));
    d.cmdSalva_Click();
    EXPECT_EQ(
        db().query(s("SELECT TipoCompo, Tel FROM CorsiCompo WHERE Operatore = 1 AND Componente = 6")).rows.first(),
        (QVariantList{s("XX"), s("0407")}));
    // The application keeps 040999 from the first save, so the save in window d wrote seat 6's row
    // only.
    EXPECT_EQ(value(s("SELECT Tel FROM Domande WHERE NumDoma = 10")).toString(), s("040999"));
}

TEST_F(ComponenTest, ATypedContactIsLeftBeforeTheMouseClickOnSalvaActs)
{
    s12::corrente(10, "A", 1);
    test::ScriptedMessages boxes;
    reg::Componen c;
    contattiValidi(c);
    // The window must be active and really focused for the clicks and typing below to reach the
    // boxes.
    c.show();
    c.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    QTest::mouseClick(box(c, "txtTel"), Qt::LeftButton);
    box(c, "txtTel")->selectAll();
    // Replaces the selected text of the telephone box with 040777.
    QTest::keyClicks(box(c, "txtTel"), s("040777"));
    auto* salva = c.findChild<QToolButton*>(s("cmdSalva"));
    QTest::mouseClick(salva, Qt::LeftButton);
    // The real click moves focus to Salva, so the box is left before the save reads it, and the
    // typed number is stored.
    EXPECT_TRUE(salva->hasFocus()) << "the box was not left before the save";
    EXPECT_EQ(value(s("SELECT Tel FROM Domande WHERE NumDoma = 10")).toString(), s("040777"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ComponenTest, ValidationRulesInTheirOrder)
{
    struct Case {
        const char* name;
        const char* email;
        const char* pec;
        const char* riferimento;
        QStringList badEmails; // boxes whose address breaks a rule
        const char* rule;      // "" = passes
        QStringList checked;   // boxes the e-mail rules looked at
    };
    // The rules run in order. First the e-mail rule runs on each non-empty address (rule 1 for the
    // e-mail, 3 for the PEC), then an empty PEC fails with rule 2, then an empty reference person
    // fails with rule 4. Blanks count as filled: a PEC of blanks passes without a format check.
    const Case cases[] = {
        {"valid", "a@b.it", "p@q.it", "ROSSI", {}, "", {s("txtPostaElettronica"), s("txtPEC")}},
        {"empty e-mail accepted", "", "p@q.it", "ROSSI", {}, "", {s("txtPEC")}},
        {"bad e-mail before the PEC", "a@", "", "", {s("txtPostaElettronica")}, "1", {s("txtPostaElettronica")}},
        {"empty PEC", "", "", "ROSSI", {}, "2", {}},
        {"PEC of blanks passes and is not checked", "", "   ", "ROSSI", {}, "", {}},
        {"bad PEC", "", "p@", "ROSSI", {s("txtPEC")}, "3", {s("txtPEC")}},
        {"no reference person", "", "p@q.it", "", {}, "4", {s("txtPEC")}},
        {"reference person of blanks", "", "p@q.it", "  ", {}, "", {s("txtPEC")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList checked;
        reg::ComponenForm form;
        form.txtPostaElettronica = s(c.email);
        form.txtPEC = s(c.pec);
        form.txtRiferimento = s(c.riferimento);
        // The callback stands in for the address check. It records each box asked about and
        // reports a bad address for the names in badEmails. For example, with "a@" in the e-mail
        // box, rule 1 fails and the PEC is never asked about.
        const auto failure = reg::ControllaDatiComponen(form, [&](const QString& name) {
            checked << name;
            return !c.badEmails.contains(name);
        });
        EXPECT_EQ(checked, c.checked);
        // No failure compares as an empty rule, matching cases whose rule is "".
        EXPECT_EQ(failure ? failure->rule : QString(), s(c.rule));
        if (failure && failure->rule == s("2")) {
            EXPECT_EQ(failure->message, s("Inserire l'indirizzo di posta certificata."));
            EXPECT_EQ(failure->title, s("Controllo dati"));
            EXPECT_EQ(failure->focus, s("txtPEC"));
        }
        if (failure && failure->rule == s("4")) {
            EXPECT_EQ(failure->message, s("Inserire la persona di riferimento."));
            // Rule 4 names no box to focus.
            EXPECT_EQ(failure->focus, QString());
        }
    }

    // In the window the e-mail rules report themselves, before the PEC is looked at.
    s12::corrente(10, "A", 1);
    test::ScriptedMessages boxes;
    reg::Componen w;
    // With the window's own address check, a text without '@' fails the e-mail rule, and that rule
    // shows its own box titled "Indirizzo e-mail".
    box(w, "txtPostaElettronica")->setText(s("senza.chiocciola"));
    box(w, "txtPEC")->clear();
    boxes.answerOk();
    w.cmdSalva_Click();
    // Only one box appears, so the empty PEC was not reported in the same save.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().title, s("Indirizzo e-mail"));
    box(w, "txtPostaElettronica")->clear();
    boxes.answerOk();
    w.cmdSalva_Click();
    EXPECT_EQ(boxes.last().text, s("Inserire l'indirizzo di posta certificata."));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Critical);
    // Neither save stored anything, so the application keeps its seeded PEC.
    EXPECT_EQ(value(s("SELECT PECSL FROM Domande WHERE NumDoma = 10")).toString(), s("pec@example.org"));
}

TEST_F(ComponenTest, LeavingAsksWhenAnyContactChanged)
{
    const QString domanda = s("Sono stati modificati uno o più dati del COMPONENTE\nSalvare le modifiche ?");
    s12::corrente(10, "A", 1);
    // The telephone in the application and in the register's seat row.
    const auto telefono = [] {
        return QStringList{value(s("SELECT Tel FROM Domande WHERE NumDoma = 10")).toString(),
                           value(s("SELECT Tel FROM CorsiCompo WHERE Operatore = 1 AND Componente = 1")).toString()};
    };
    test::ScriptedMessages boxes;
    // Real clicks on Esci need a shown and active window.
    const auto apri = [](reg::Componen& c) {
        c.show();
        c.activateWindow();
        return QTest::qWaitForWindowActive(&c);
    };
    const auto digita = [](QLineEdit* e, const QString& text) {
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, text);
    };
    const auto esci = [](reg::Componen& c) {
        QTest::mouseClick(c.findChild<QToolButton*>(s("cmdEsci")), Qt::LeftButton);
    };
    {
        reg::Componen c;
        ASSERT_TRUE(apri(c));
        digita(box(c, "txtTel"), s("040777"));
        // Cancel keeps the window and the change.
        boxes.answer(ui::Button::Cancel);
        esci(c);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.last().text, domanda);
        EXPECT_EQ(boxes.last().title, s("Anagrafica Componenti"));
        EXPECT_EQ(boxes.last().icon, ui::Icon::Information);
        EXPECT_EQ(boxes.last().buttons, ui::Buttons::YesNoCancel);
        EXPECT_FALSE(c.chiusa());
        EXPECT_EQ(text(c, "txtTel"), s("040777"));
        EXPECT_EQ(telefono(), (QStringList{s("040111"), s("040100")}));
        // Yes with an empty PEC: the rule's message, and the window stays.
        box(c, "txtPEC")->clear();
        // Yes leads to a save whose check fails, and the rule's message is answered Ok.
        boxes.answer(ui::Button::Yes).answerOk();
        esci(c);
        EXPECT_EQ(boxes.last().text, s("Inserire l'indirizzo di posta certificata."));
        EXPECT_FALSE(c.chiusa());
        // No closes and stores nothing.
        boxes.answer(ui::Button::No);
        esci(c);
        // Four boxes in all: the question, then the question plus the rule message, then the
        // question answered No.
        EXPECT_EQ(boxes.shown().size(), 4);
        EXPECT_TRUE(c.chiusa());
        EXPECT_EQ(telefono(), (QStringList{s("040111"), s("040100")}));
    }
    {
        // Yes stores the change in both rows and closes.
        boxes.clear();
        reg::Componen c;
        ASSERT_TRUE(apri(c));
        digita(box(c, "txtTel"), s("040777"));
        boxes.answer(ui::Button::Yes);
        esci(c);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.last().text, domanda);
        EXPECT_TRUE(c.chiusa());
        // Yes stores the change in both rows and closes.
        EXPECT_EQ(telefono(), (QStringList{s("040777"), s("040777")}));
    }
}

TEST_F(ComponenTest, EveryContactCountsAsAChangeAndTypedBackDoesNot)
{
    struct Caso {
        const char* box;
        const char* column; // of the application row
        const char* stored;
        const char* changed; // texts compare exactly: case, blanks and leading zeros count
    };
    const Caso casi[] = {
        {"txtCap", "Cap", "34199", "34100"},
        {"txtTel", "Tel", "040111", "40111"},
        {"txtFax", "Fax", "040222", "040222 "},
        {"txtPostaElettronica", "Email", "domanda@example.org", "Domanda@example.org"},
        {"txtRiferimento", "Riferimento", "BIANCHI", "Bianchi"},
        {"txtPEC", "PECSL", "pec@example.org", "pec@example.org "},
    };
    s12::corrente(10, "A", 1);
    test::ScriptedMessages boxes;
    // Esci asks, and Cancel keeps the window.
    const auto esciChiedeECancelResta = [&boxes](reg::Componen& w) {
        boxes.clear();
        boxes.answer(ui::Button::Cancel);
        w.cmdEsci_Click();
        EXPECT_EQ(boxes.shown().size(), 1);
        EXPECT_FALSE(w.chiusa());
    };
    // As stored, then with every column Null: a Null column is the empty text.
    for (const bool nulle : {false, true}) {
        if (nulle) {
            QString set;
            for (const Caso& c : casi)
                set += (set.isEmpty() ? s("") : s(", ")) + s(c.column) + s(" = NULL");
            // Builds "UPDATE Domande SET Cap = NULL, Tel = NULL, ... WHERE NumDoma = 10".
            db().exec(s("UPDATE Domande SET ") + set + s(" WHERE NumDoma = 10"));
        }
        reg::Componen w;
        // A new window starts unchanged in both passes, so Null compares equal to an empty box.
        ASSERT_TRUE(w.DatiInvariati());
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.box) + (nulle ? " Null" : ""));
            const QString stored = nulle ? QString() : s(c.stored);
            EXPECT_EQ(text(w, c.box), stored);
            // Each changed text differs only in case, blanks or a leading zero, and it still
            // counts as a change.
            box(w, c.box)->setText(s(c.changed));
            EXPECT_FALSE(w.DatiInvariati());
            esciChiedeECancelResta(w);
            // Typing the stored text back makes the window unchanged again.
            box(w, c.box)->setText(stored);
            EXPECT_TRUE(w.DatiInvariati());
        }
        boxes.clear();
        // With every box restored, Esci closes without a question.
        w.cmdEsci_Click();
        EXPECT_TRUE(w.chiusa());
        EXPECT_TRUE(boxes.shown().isEmpty());
    }

    // A seat of another type asks even when its contacts are those of the application row: only the
    // legal seat's are compared with it.
    db().exec(s("UPDATE Domande SET Cap = '34110', Tel = '040200', Fax = '040201', Email = 'sede2@example.org', "
                "Riferimento = 'NERI', PECSL = 'sede2@pec.example.org' WHERE NumDoma = 10"));
    test::ModalDriver modals;
    modals.on(s("FrmEleSedi"), scegli(2));
    reg::Componen w;
    w.cmdVai_Click();
    ASSERT_EQ(text(w, "lblComponente"), s("2"));
    // Confirms the boxes show exactly the application's values.
    for (const Caso& c : casi)
        EXPECT_EQ(text(w, c.box), value(s("SELECT ") + s(c.column) + s(" FROM Domande WHERE NumDoma = 10")).toString())
            << c.box;
    EXPECT_FALSE(w.DatiInvariati());
    esciChiedeECancelResta(w);
}

TEST_F(ComponenTest, ASeatRowDeletedByAnotherStationCanBePutBackWhole)
{
    test::ScriptedMessages boxes;
    {
        reg::Componen c;
        contattiValidi(c);
        // The row is deleted after the window has loaded it, as another station would.
        db().exec(s("DELETE FROM CorsiCompo WHERE Operatore = 3 AND Componente = 1"));
        // Yes agrees to insert the row again, and Ok answers the confirmation.
        boxes.answer(ui::Button::Yes).answerOk();
        c.cmdSalva_Click();
        EXPECT_EQ(boxes.shown()[0].text, s("Il record che si sta cercando di aggiornare è stato cancellato da un altro "
                                           "operatore.\nReinserire il record?"));
        EXPECT_EQ(boxes.last().text, s("Componente reinserito."));
        const db::Rows r = db().query(s("SELECT TipoCompo, Denominazione, Indirizzo, CodComune, PEC FROM CorsiCompo "
                                        "WHERE Operatore = 3 AND Componente = 1"));
        ASSERT_EQ(r.size(), 1);
        // The inserted row is complete: type, name, address and commune come from the loaded data,
        // and the PEC comes from the box.
        EXPECT_EQ(r.rows.first(), (QVariantList{s("SL"), s("ENTE 3 PRIMA SEDE"), s("VIA UNO 1"), s("C001"),
                                                s("ente@pec.example.org")}));
    }
    {
        boxes.clear();
        reg::Componen c;
        c.cmdNext_Click();
        EXPECT_EQ(text(c, "lblComponente"), s("2"));
        const QString prima = pulsanti(c);
        // Deletes seat 1 and the shown seat 2, which leaves only seat 3 in the register.
        db().exec(s("DELETE FROM CorsiCompo WHERE Operatore = 3 AND Componente = 1"));
        contattiValidi(c);
        db().exec(s("DELETE FROM CorsiCompo WHERE Operatore = 3 AND Componente = 2"));
        // No declines the new insert, and the window reads its seats again.
        boxes.answer(ui::Button::No);
        c.cmdSalva_Click();
        // Read again: the first seat left is shown, the buttons as they were.
        EXPECT_EQ(c.numeroSedi(), 1);
        EXPECT_EQ(text(c, "lblComponente"), s("3"));
        EXPECT_EQ(pulsanti(c), prima);
        EXPECT_FALSE(c.chiusa());
    }
}

TEST_F(ComponenTest, OtherSaveErrorsOfferRetryAndCancelClosesWithoutStoringTheSeat)
{
    // The trigger makes every update of CorsiCompo fail with the text 'bloccato'.
    db().execScript(s("CREATE TRIGGER blocca BEFORE UPDATE ON CorsiCompo BEGIN SELECT RAISE(ABORT, 'bloccato'); "
                      "END;"));
    test::ScriptedMessages boxes;
    reg::Componen c;
    contattiValidi(c);
    // The first failure is answered with Retry, and the repeated failure with Cancel.
    boxes.answer(ui::Button::Retry).answer(ui::Button::Cancel);
    c.cmdNext_Click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.shown()[0].text.contains(s("bloccato")));
    EXPECT_EQ(boxes.shown()[0].title, s("Accesso concorrente"));
    EXPECT_EQ(boxes.shown()[1].buttons, ui::Buttons::RetryCancel);
    // Cancel closes the window.
    EXPECT_TRUE(c.chiusa());
    EXPECT_EQ(text(c, "lblComponente"), s("1")) << "the move does not go on";
    // Seat 1 keeps its seeded PEC because the update never succeeded.
    EXPECT_EQ(value(s("SELECT PEC FROM CorsiCompo WHERE Operatore = 3 AND Componente = 1")).toString(),
              s("uno@pec.example.org"));
}

} // namespace
