/*
 * Drives the reg::Operator window against a freshly seeded database. Each test builds the window
 * on application 10 of group A, operator 1, and sets boxes by setters or by real mouse and key
 * input. It then checks what the window shows and what lands in the Domande and CorsiOper rows.
 * Message boxes are answered from a queue in test::ScriptedMessages, so answers must be queued
 * before the call that raises them; shown() keeps every box in order for counting. Modal pickers
 * and the legal-seat window are handled by test::ModalDriver callbacks keyed by dialog name, and
 * tests that rely on focus changes show and activate the window first.
 */
#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"
#include "Section12Seed.h"

#include "register/Componen.h"
#include "register/Operator.h"
#include "register/PickerDialog.h"
#include "shell/DE.h"
#include "shell/Program.h"
#include "shell/State.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using s12::s;

namespace {

class OperatorTest : public ::testing::Test {
protected:
    // The database must exist before s12::all seeds it. corrente then selects application 10 of
    // group A, operator 1, which a reg::Operator built afterwards loads unless a test selects
    // another.
    void SetUp() override
    {
        m_folder.createDatabase();
        s12::all();
        s12::corrente(10, "A", 1);
    }

    static db::Connection& db() { return shell::DE::CorsiDB(); }
    // Finds a child by object name as type W. A missing or differently typed child records a
    // failure naming it and gives null.
    template <typename W = QWidget> static W* w(QWidget& window, const char* name)
    {
        W* found = window.findChild<W*>(s(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QLineEdit* box(QWidget& window, const char* name) { return w<QLineEdit>(window, name); }
    static QComboBox* list(QWidget& window, const char* name) { return w<QComboBox>(window, name); }
    static QVariant value(const char* sql) { return db().scalar(s(sql)); }
    // Selects the item whose text starts with prefix.
    static void choose(QComboBox* combo, const QString& prefix)
    {
        // The first match wins, so a prefix such as "    2 -" picks seat 2. With no match the
        // current index stays as it was and a failure is recorded.
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(prefix)) {
                combo->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no item " << prefix.toStdString();
    }

    // Holds the program folder whose database each test creates in SetUp.
    test::ProgramFolder m_folder;
};

TEST_F(OperatorTest, LoadingShowsTheRowWithEveryListOnItsStoredCode)
{
    test::ScriptedMessages boxes;
    reg::Operator o;
    EXPECT_EQ(o.windowTitle(), s("Sezione 1.1 - Soggetto Attuatore"));
    EXPECT_EQ(w<QLabel>(o, "lblGrOpe")->text(), s("A"));
    EXPECT_EQ(w<QLabel>(o, "lblOpe")->text(), s("1"));
    EXPECT_EQ(w<QLabel>(o, "lblCodFisc")->text(), s("01234567891"));
    EXPECT_EQ(w<QPlainTextEdit>(o, "txtDenomi")->toPlainText(), s("ENTE 1"));
    EXPECT_TRUE(box(o, "txtPartitaIva")->isHidden());

    QComboBox* tipo = list(o, "cmbTOper");
    EXPECT_FALSE(tipo->isEnabled());
    EXPECT_EQ(tipo->itemText(0), QString());
    EXPECT_EQ(tipo->count(), 3); // the empty item and the group's two types
    // The text shows code and description, while the item data holds the bare code that a save
    // writes.
    EXPECT_EQ(tipo->currentText(), s("01 - AGENZIA FORMATIVA"));
    EXPECT_EQ(tipo->currentData().toString(), s("01"));

    QComboBox* corr = list(o, "cmbCorrispondenza");
    EXPECT_EQ(corr->count(), 5);
    EXPECT_EQ(corr->currentText(), s("    1 - ENTE 1 SEDE LEGALE - SL - VIA ROMA 1"));
    EXPECT_EQ(corr->currentData().toInt(), 1);
    // cmbAEco items carry a numeric key, 801, that differs from the code shown in the text.
    EXPECT_EQ(list(o, "cmbAEco")->currentText(), s("85.5  ALTRI SERVIZI DI ISTRUZIONE"));
    EXPECT_EQ(list(o, "cmbAEco")->currentData().toInt(), 801);
    QComboBox* prov = list(o, "cmbDomProv");
    EXPECT_EQ(prov->currentText(), s("REGIONE VALDORIA"));
    EXPECT_EQ(prov->currentData().toString(), s("VLD"));
    // The region's provinces only, after the region itself.
    EXPECT_EQ(prov->count(), 4);
    EXPECT_EQ(prov->itemText(2), s("PROVINCIA DI ALTAVILLA"));
    EXPECT_EQ(prov->itemData(3).toString(), s("002"));

    EXPECT_EQ(box(o, "txtLegNome")->text(), s("ROSSI MARIO"));
    EXPECT_EQ(box(o, "txtcomleg")->text(), s("ALTAVILLA"));
    EXPECT_EQ(box(o, "txtProvLeg")->text(), s("AL"));
    EXPECT_TRUE(box(o, "txtProvLeg")->isEnabled());
    EXPECT_EQ(box(o, "txtContIBAN")->text(), s("IT60X0542811101000000123456"));
    EXPECT_EQ(box(o, "txtAnnoDirettiva")->text(), s("2015"));
    EXPECT_FALSE(w<QCheckBox>(o, "ChkATS")->isChecked());
    EXPECT_EQ(w<QTabWidget>(o, "SSTab1")->currentIndex(), 0);
    EXPECT_EQ(o.contestoAiuto(), 17000);
    EXPECT_TRUE(w<QToolButton>(o, "cmdSalva")->isEnabled());

    // Untouched: leaving asks nothing.
    EXPECT_TRUE(o.DatiInvariatiOp());
    o.cmdEsci_Click();
    EXPECT_TRUE(o.chiusa());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(OperatorTest, StoredValuesWithoutListItemsStillLoadAndASaveKeepsThem)
{
    // Codes that no list item holds, and an empty birth province; the window must still show and
    // keep them.
    db().exec(s("UPDATE Domande SET TipoOper = '99', Corrispondenza = 9, AttEcono = 999, A_DomPROV = '050', "
                "LegProvNasc = '' WHERE NumDoma = 10"));
    test::ScriptedMessages boxes;
    reg::Operator o;
    EXPECT_EQ(list(o, "cmbTOper")->currentData().toString(), s("99"));
    EXPECT_EQ(list(o, "cmbCorrispondenza")->currentData().toInt(), 9);
    EXPECT_EQ(list(o, "cmbAEco")->currentData().toInt(), 999);
    // '050' is not among the items the loading test lists for the region, yet its name is shown.
    EXPECT_EQ(list(o, "cmbDomProv")->currentText(), s("PROVINCIA DI FUORIVALLE"));
    // Everything after them is shown too.
    EXPECT_EQ(box(o, "txtDirettiva")->text(), s("BANDO FORMAZIONE"));
    EXPECT_EQ(box(o, "txtDomPrece")->text(), s("77"));
    // An empty stored province means a birth place abroad.
    EXPECT_FALSE(box(o, "txtProvLeg")->isEnabled());
    EXPECT_TRUE(o.DatiInvariatiOp());

    box(o, "txtLegNome")->setText(s("VERDI ANNA"));
    o.cmdSalva_Click();
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Saving with only the name changed writes the unlisted codes back as they were read.
    const db::Rows r = db().query(s("SELECT TipoOper, Corrispondenza, AttEcono, A_DomPROV, LegNome FROM Domande "
                                    "WHERE NumDoma = 10"));
    EXPECT_EQ(r.rows.first(), (QVariantList{s("99"), 9, 999, s("050"), s("VERDI ANNA")}));
}

TEST_F(OperatorTest, NullColumnsLoadAsEmptyBoxesThatCountAsUnchanged)
{
    db().exec(s("UPDATE Domande SET LegNome = NULL, ContIBAN = NULL, LegProvNasc = NULL, A_DomPROV = NULL, "
                "AttEcono = NULL, Corrispondenza = NULL WHERE NumDoma = 10"));
    test::ScriptedMessages boxes;
    reg::Operator o;
    EXPECT_EQ(box(o, "txtLegNome")->text(), QString());
    EXPECT_EQ(box(o, "txtProvLeg")->text(), QString());
    EXPECT_TRUE(box(o, "txtProvLeg")->isEnabled());
    // Index 0 is the empty item, shown for a Null column.
    EXPECT_EQ(list(o, "cmbDomProv")->currentIndex(), 0);
    EXPECT_EQ(list(o, "cmbAEco")->currentIndex(), 0);
    EXPECT_EQ(list(o, "cmbCorrispondenza")->currentIndex(), 0);
    EXPECT_TRUE(o.DatiInvariatiOp());
    // Something typed where the column is Null is a change.
    box(o, "txtContIBAN")->setText(s("IT00"));
    EXPECT_FALSE(o.DatiInvariatiOp());
}

TEST_F(OperatorTest, AMissingApplicationRowIsReportedAndTheWindowClosesWhenShown)
{
    db().exec(s("DELETE FROM Domande WHERE NumDoma = 10"));
    test::ScriptedMessages boxes;
    // Queued before construction, because the constructor itself reports the missing row.
    boxes.answerOk();
    reg::Operator o;
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Nessun Operatore  \nImpossibile gestire la quintavel"));
    EXPECT_EQ(boxes.last().title, s("Sezione 1 - Operatore"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Exclamation);
    // After the missing row, chiudiAllAttivazione() is true. The window hides itself only once
    // shown, through the event loop, so the test waits for that instead of checking at once.
    EXPECT_TRUE(o.chiudiAllAttivazione());
    o.show();
    EXPECT_TRUE(QTest::qWaitFor([&o] { return !o.isVisible(); }));
}

TEST_F(OperatorTest, AnApplicationPrintedInFinalIsReadOnlyAndNothingIsWritten)
{
    // Selects application 11 with the fourth argument set, which the window reports as already
    // printed in final.
    s12::corrente(11, "A", 1, true);
    s12::vietaScritture();
    test::ScriptedMessages boxes;
    boxes.answerOk();
    reg::Operator o;
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Domanda già stampata in definitivo\nNon sarà possibile modificarne i dati"));
    EXPECT_EQ(boxes.last().title, s("Sezione 1.2 - Soggetto Attuatore"));
    EXPECT_TRUE(o.solaLettura());
    // The editing boxes and pickers are disabled, while help, exit and the legal-seat button stay
    // usable.
    for (const char* name : {"txtLegNome", "txtcomleg", "txtProvLeg", "txtContIBAN", "txtDirettiva", "cmbAEco",
                             "cmbCorrispondenza", "ChkATS", "cmdComuNasc", "cmdStatoEstero"})
        EXPECT_FALSE(w(o, name)->isEnabled()) << name;
    EXPECT_FALSE(w(o, "cmdSalva")->isEnabled());
    for (const char* name : {"cmdAiuto", "cmdEsci", "cmdSedeLeg"})
        EXPECT_TRUE(w(o, name)->isEnabled()) << name;

    // Saving is refused outright in read-only mode.
    EXPECT_FALSE(o.VerificaESalvaOp());
    // The legal-seat window opens read-only and moving in it writes nothing either.
    test::ModalDriver modals;
    modals.on(s("Componen"), [](QDialog& d) {
        auto& c = static_cast<reg::Componen&>(d);
        EXPECT_TRUE(c.solaLettura());
        c.cmdNext_Click();
        c.cmdEsci_Click();
    });
    boxes.answerOk(); // the legal-seat window's own read-only message
    // The legal-seat window receives the read-only state. The callback checks it and moves one
    // record forward before leaving.
    o.cmdSedeLeg_Click();
    EXPECT_EQ(modals.opened(), QStringList{s("Componen")});
    o.cmdEsci_Click();
    EXPECT_TRUE(o.chiusa());
    // One box comes from this window on loading and one from the legal-seat window.
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST_F(OperatorTest, SaveWritesTheApplicationRowThenTheRegisterRow)
{
    test::ScriptedMessages boxes;
    reg::Operator o;
    box(o, "txtLegNome")->setText(s("VERDI ANNA"));
    // A cleared box is stored as an empty string, as ContAge shows in the expected row.
    box(o, "txtContAge")->clear();
    // Lowercase is stored as typed; the IBAN is not upper-cased on save.
    box(o, "txtContIBAN")->setText(s("it60x0542811101000000654321"));
    choose(list(o, "cmbCorrispondenza"), s("    2 -"));
    // Index 0 of cmbAEco is stored as 0 in AttEcono, not as Null.
    list(o, "cmbAEco")->setCurrentIndex(0);
    choose(list(o, "cmbDomProv"), s("PROVINCIA DI BRENTOLA"));
    w<QCheckBox>(o, "ChkATS")->setChecked(true);
    box(o, "txtDirettiva")->setText(s("NUOVO BANDO"));
    EXPECT_FALSE(o.DatiInvariatiOp());

    o.cmdSalva_Click();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_FALSE(o.chiusa());

    const char* columns = "GrupOpe, Operatore, TipoOper, CodFisc, Corrispondenza, LegNome, LegComNasc, LegProvNasc, "
                          "ContIBAN, ContAge, AttEcono";
    const db::Rows app =
        db().query(s("SELECT ") + s(columns) +
                   s(", DenominazioneOp, ATS, A_DomPROV, A_Direttiva FROM Domande WHERE NumDoma = 10"));
    const db::Rows oper = db().query(s("SELECT ") + s(columns) +
                                     s(", Denominazione FROM CorsiOper WHERE GrupOpe = 'A' AND Operatore = 1"));
    // The expected columns follow query order: the eleven shared ones, then DenominazioneOp, ATS
    // ticked as 1, province code '002' and the new call.
    EXPECT_EQ(app.rows.first(),
              (QVariantList{s("A"), 1, s("01"), s("01234567891"), 2, s("VERDI ANNA"), s("ALTAVILLA"), s("AL"),
                            s("it60x0542811101000000654321"), s(""), 0, s("ENTE 1"), 1, s("002"), s("NUOVO BANDO")}));
    // The register row receives the same registry data, under its own name for the denomination.
    EXPECT_EQ(oper.rows.first(), app.rows.first().mid(0, 12));
    // The other applications of the operator keep their own copy.
    EXPECT_EQ(value("SELECT LegNome FROM Domande WHERE NumDoma = 11").toString(), s("ROSSI MARIO"));
    // The window now compares against the saved row.
    EXPECT_TRUE(o.DatiInvariatiOp());
}

TEST_F(OperatorTest, ARowDeletedByAnotherStationIsPutBackWhole)
{
    test::ScriptedMessages boxes;
    reg::Operator o;
    box(o, "txtLegNome")->setText(s("VERDI ANNA"));
    // Another station's delete, made after loading and before the save.
    db().exec(s("DELETE FROM Domande WHERE NumDoma = 10"));

    // Yes to the concurrent-access question, then OK to the confirmation that the row was put
    // back.
    boxes.answer(ui::Button::Yes).answerOk();
    o.cmdSalva_Click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].title, s("Accesso concorrente"));
    EXPECT_EQ(boxes.shown()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(boxes.shown()[1].text, s("Operatore reinserito."));
    EXPECT_EQ(boxes.shown()[1].icon, ui::Icon::Information);
    // The columns the window does not write come back from the row as it was read.
    const db::Rows r =
        db().query(s("SELECT PROV, Domanda, Componente, PECSL, LegNome FROM Domande WHERE NumDoma = 10"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.rows.first(), (QVariantList{s("001"), 1, 1, s("pec@example.org"), s("VERDI ANNA")}));
    EXPECT_FALSE(o.chiusa());
}

TEST_F(OperatorTest, DecliningToPutBackADeletedRowClosesTheWindow)
{
    test::ScriptedMessages boxes;
    reg::Operator o;
    box(o, "txtLegNome")->setText(s("VERDI ANNA"));
    db().exec(s("DELETE FROM Domande WHERE NumDoma = 10"));
    // No to putting the row back, then OK to the same missing-operator message that the
    // constructor shows.
    boxes.answer(ui::Button::No).answerOk();
    o.cmdSalva_Click();
    EXPECT_EQ(boxes.last().text, s("Nessun Operatore  \nImpossibile gestire la quintavel"));
    EXPECT_TRUE(o.chiusa());
    // Declining leaves the row absent.
    EXPECT_TRUE(value("SELECT COUNT(*) FROM Domande WHERE NumDoma = 10").toInt() == 0);
}

TEST_F(OperatorTest, AMissingRegisterRowLeavesTheApplicationSavedAndOffersRetryOrCancel)
{
    test::ScriptedMessages boxes;
    reg::Operator o;
    box(o, "txtLegNome")->setText(s("VERDI ANNA"));
    // Only the register row goes, so the application row is written first and the CorsiOper write
    // fails.
    db().exec(s("DELETE FROM CorsiOper WHERE GrupOpe = 'A' AND Operatore = 1"));
    // Retry repeats the register write, which fails again and raises a second box. Cancel then
    // closes the window, with the application row kept.
    boxes.answer(ui::Button::Retry).answer(ui::Button::Cancel);
    o.cmdSalva_Click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(s("Errore 3021\n")));
    EXPECT_EQ(boxes.shown()[0].title, s("Accesso concorrente"));
    EXPECT_EQ(boxes.shown()[0].buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(value("SELECT LegNome FROM Domande WHERE NumDoma = 10").toString(), s("VERDI ANNA"));
    EXPECT_TRUE(o.chiusa());
}

TEST_F(OperatorTest, DiagnosticModeShowsOnlyTheDescription)
{
    // Turns on diagnostic mode through the command line before the window is built.
    shell::setCommandLine(s("DEBUG"));
    test::ScriptedMessages boxes;
    reg::Operator o;
    db().exec(s("DELETE FROM Domande WHERE NumDoma = 10"));
    // One OK for each diagnostic attempt. In this mode each box is a plain OK box with no icon,
    // and the failure does not close the window.
    boxes.answerOk(shell::SaveFlow::diagnosticAttempts);
    o.cmdSalva_Click();
    for (const auto& shown : boxes.shown()) {
        EXPECT_EQ(shown.icon, ui::Icon::None);
        EXPECT_EQ(shown.buttons, ui::Buttons::Ok);
    }
    // The input is still there to save once the cause is gone.
    EXPECT_FALSE(o.chiusa());
}

TEST_F(OperatorTest, LeavingWithChangesAsksYesNoOrCancel)
{
    const QString domanda = s("Sono stati modificati uno o più dati dell' OPERATORE\nSalvare le modifiche ?");
    // The bank agency in the application and in the register.
    const auto agenzia = [] {
        return QStringList{value("SELECT ContAge FROM Domande WHERE NumDoma = 10").toString(),
                           value("SELECT ContAge FROM CorsiOper WHERE GrupOpe = 'A' AND Operatore = 1").toString()};
    };
    const QStringList prima{s("00012"), s("00012")};
    test::ScriptedMessages boxes;
    // The agency typed over on its page, as a user does, then a click on Esci.
    const auto digitaEdEsci = [&boxes](reg::Operator& o, ui::Button risposta) {
        // The agency box lies on page 1, so that page is shown by a real click before the box can
        // take mouse input.
        QTabBar* bar = w<QTabWidget>(o, "SSTab1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QLineEdit* age = box(o, "txtContAge");
        QTest::mouseClick(age, Qt::LeftButton);
        age->selectAll();
        QTest::keyClicks(age, s("00099"));
        // The answer is queued before the Esci click that raises the question.
        boxes.answer(risposta);
        QTest::mouseClick(w<QToolButton>(o, "cmdEsci"), Qt::LeftButton);
    };
    // Real clicks and keys need an active window; the callers ASSERT on the result so a failed
    // activation stops the test.
    const auto apri = [](reg::Operator& o) {
        o.show();
        o.activateWindow();
        return QTest::qWaitForWindowActive(&o);
    };
    {
        // Cancel keeps the window and the change; No then closes and stores nothing.
        reg::Operator o;
        ASSERT_TRUE(apri(o));
        digitaEdEsci(o, ui::Button::Cancel);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.last().text, domanda);
        EXPECT_EQ(boxes.last().title, s("Sezione 1 - Operatore"));
        EXPECT_EQ(boxes.last().icon, ui::Icon::Information);
        EXPECT_EQ(boxes.last().buttons, ui::Buttons::YesNoCancel);
        EXPECT_FALSE(o.chiusa());
        EXPECT_EQ(box(o, "txtContAge")->text(), s("00099"));
        // Cancel stores nothing: both rows keep the agency read on loading.
        EXPECT_EQ(agenzia(), prima);
        boxes.answer(ui::Button::No);
        QTest::mouseClick(w<QToolButton>(o, "cmdEsci"), Qt::LeftButton);
        EXPECT_EQ(boxes.shown().size(), 2);
        EXPECT_TRUE(o.chiusa());
        EXPECT_EQ(agenzia(), prima);
    }
    {
        // Yes stores the change in the application and in the register, and closes.
        reg::Operator o;
        ASSERT_TRUE(apri(o));
        digitaEdEsci(o, ui::Button::Yes);
        // The box count runs on from the first block, since the queue is not cleared until the
        // third block.
        EXPECT_EQ(boxes.shown().size(), 3);
        EXPECT_EQ(boxes.last().text, domanda);
        EXPECT_TRUE(o.chiusa());
        EXPECT_EQ(agenzia(), (QStringList{s("00099"), s("00099")}));
    }
    {
        // Yes with a failing rule: its message, and the window stays open.
        boxes.clear();
        reg::Operator o;
        box(o, "txtLegNome")->clear();
        // Yes to leaving with changes, then OK to the rule message for the missing representative.
        boxes.answer(ui::Button::Yes).answerOk();
        o.cmdEsci_Click();
        EXPECT_EQ(boxes.last().text, s("Inserire il legale rappresentante"));
        EXPECT_FALSE(o.chiusa());
        // Yes with a valid record saves and closes.
        box(o, "txtLegNome")->setText(s("NERI LUCA"));
        // Only Yes is needed now: the record passes, is saved, and the window closes without
        // another box.
        boxes.answer(ui::Button::Yes);
        o.cmdEsci_Click();
        EXPECT_TRUE(o.chiusa());
        EXPECT_EQ(value("SELECT LegNome FROM CorsiOper WHERE Operatore = 1").toString(), s("NERI LUCA"));
    }
}

TEST_F(OperatorTest, WhatCountsAsAChange)
{
    // Every compared column holds a text of its own, so a box compared with another column shows.
    db().exec(s("UPDATE Domande SET ProvCCIAA = 'BR', ContIntCC = 'INTESTATARIO', A_GGPrece = '11', "
                "A_AnnoDirettiva = '2016' WHERE NumDoma = 10"));
    struct Caso {
        const char* box;
        const char* stored;  // what the box shows of the stored row; typed back, it is no change
        const char* changed; // texts compare exactly: case, blanks and leading zeros count
    };
    // The changed texts differ from the stored ones only by case, spacing, padding or a single
    // character, so any normalising before comparison would show. "5" against "05" counts as a
    // change because enter uses setText and no focus leaves the box, so no padding takes place.
    const Caso casi[] = {
        {"txtDenomi", "ENTE 1", "ENTE 1 "},
        {"cmbTOper", "01 - AGENZIA FORMATIVA", "02 - CONSORZIO"},
        {"cmbCorrispondenza", "    1 - ENTE 1 SEDE LEGALE - SL - VIA ROMA 1", "    2 -"},
        {"txtLegNome", "ROSSI MARIO", "Rossi Mario"},
        {"txtcomleg", "ALTAVILLA", "ALTAVILLA "},
        {"txtProvLeg", "AL", "BR"},
        {"txtGGLeg", "05", "5"},
        {"txtMMLeg", "03", "3"},
        {"txtAAAALeg", "1970", "1971"},
        {"txtContIBAN", "IT60X0542811101000000123456", "it60x0542811101000000123456"},
        {"txtDesBanca", "BANCA ALTAVILLA", "BANCA  ALTAVILLA"},
        {"txtContAge", "00012", "12"},
        {"txtIndirAge", "VIA DELLA BANCA 1", "VIA DELLA BANCA 2"},
        {"txtNumCC", "000123456", "123456"},
        {"txtIntCC", "INTESTATARIO", " INTESTATARIO"},
        {"txtProvCC", "BR", "br"},
        {"txtCodCC", "123456", "0123456"},
        {"txtAnnCC", "1999", "2000"},
        {"cmbAEco", "85.5  ALTRI SERVIZI DI ISTRUZIONE", ""},
        {"cmbAEco", "85.5  ALTRI SERVIZI DI ISTRUZIONE", "85.6"},
        {"ChkATS", "0", "1"},
        {"txtGGPrece", "11", "12"},
        {"txtMMPrece", "02", "2"},
        {"txtAAAAPrece", "2015", "2014"},
        {"cmbDomProv", "REGIONE VALDORIA", ""},
        {"cmbDomProv", "REGIONE VALDORIA", "PROVINCIA DI BRENTOLA"},
        {"txtDomPrece", "77", "077"},
        // Saved and validated with the earlier application, so compared too.
        {"txtDirettiva", "BANDO FORMAZIONE", "BANDO FORMAZIONE 2"},
        {"txtAnnoDirettiva", "2016", "2017"},
    };
    test::ScriptedMessages boxes;
    reg::Operator o;
    // What a control shows, and the user's entry of a text into it (a list's item by its start).
    const auto shown = [&o](const char* name) {
        QWidget* c = w(o, name);
        if (auto* e = qobject_cast<QLineEdit*>(c))
            return e->text();
        if (auto* p = qobject_cast<QPlainTextEdit*>(c))
            return p->toPlainText();
        if (auto* b = qobject_cast<QComboBox*>(c))
            return b->currentText();
        return qobject_cast<QCheckBox*>(c)->isChecked() ? s("1") : s("0");
    };
    // An empty text picks a list's empty first item, and a check box takes "1" as ticked.
    const auto enter = [&o](const char* name, const QString& text) {
        QWidget* c = w(o, name);
        if (auto* e = qobject_cast<QLineEdit*>(c))
            e->setText(text);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(c))
            p->setPlainText(text);
        else if (auto* b = qobject_cast<QComboBox*>(c))
            text.isEmpty() ? b->setCurrentIndex(0) : choose(b, text);
        else
            qobject_cast<QCheckBox*>(c)->setChecked(text == s("1"));
    };
    ASSERT_TRUE(o.DatiInvariatiOp());
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.changed + "\"");
        // The control starts at the stored value, so each case begins from an unchanged window.
        EXPECT_EQ(shown(c.box), s(c.stored));
        enter(c.box, s(c.changed));
        EXPECT_FALSE(o.DatiInvariatiOp());
        // Esci asks; Cancel keeps the window and the change.
        const qsizetype asked = boxes.shown().size();
        boxes.answer(ui::Button::Cancel);
        o.cmdEsci_Click();
        // Exactly one box per case, the exit question. Ticking or clearing ChkATS here raises no
        // box of its own, which the final count relies on.
        ASSERT_EQ(boxes.shown().size(), asked + 1);
        EXPECT_FALSE(o.chiusa());
        EXPECT_NE(shown(c.box), s(c.stored));
        // Entering the stored text again makes the window unchanged, so the next case starts
        // clean.
        enter(c.box, s(c.stored));
        EXPECT_TRUE(o.DatiInvariatiOp());
    }
    // The window is unchanged now, so Esci closes without asking, and the total is one question
    // per case.
    o.cmdEsci_Click();
    EXPECT_TRUE(o.chiusa());
    EXPECT_EQ(boxes.shown().size(), qsizetype(std::size(casi)));
}

TEST_F(OperatorTest, BirthPlaceIsLookedUpAmongCommunesAndForeignStates)
{
    struct Case {
        const char* typed;
        const char* province;
        bool enabled;
    };
    // Italian communes fill and enable the province, while foreign states empty and disable it.
    // FORLÌ matching the stored "Forlì" shows that the lookup ignores case for accented letters
    // too.
    const Case cases[] = {
        {"SANT'ANGELO IN VADO", "AL", true}, // an apostrophe in the name
        {"FORLÌ", "BR", true},               // stored as "Forlì"
        {"  BRENTOLA ", "BR", true},         // looked up trimmed
        {"SVIZZERA", "", false},
        {"COSTA D'AVORIO", "", false},
    };
    test::ScriptedMessages boxes;
    reg::Operator o;
    QLineEdit* luogo = box(o, "txtcomleg");
    QLineEdit* prov = box(o, "txtProvLeg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // GotFocus records the text on entry, and LostFocus looks the place up only if the text
        // changed since then.
        o.txtcomleg_GotFocus();
        luogo->setText(s(c.typed));
        o.txtcomleg_LostFocus();
        EXPECT_EQ(prov->text(), s(c.province));
        EXPECT_EQ(prov->isEnabled(), c.enabled);
        EXPECT_EQ(luogo->text(), s(c.typed)) << "the box keeps the text as typed";
    }
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Leaving with the text it had on entering, or with blanks only, looks nothing up.
    prov->setText(s("ZZ"));
    o.txtcomleg_GotFocus();
    o.txtcomleg_LostFocus();
    luogo->setText(s("   "));
    o.txtcomleg_LostFocus();
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Emptying the box empties the province and enables it.
    luogo->clear();
    // The clear above raised no focus event, so the province follows the text change itself, and
    // the ZZ set earlier is gone.
    EXPECT_EQ(prov->text(), QString());
    EXPECT_TRUE(prov->isEnabled());
}

TEST_F(OperatorTest, AnUnlistedBirthPlaceIsSettledWithTheUser)
{
    const QString mantenere = s("Il comune/stato estero inserito non è stato trovato nell'elenco\ndei comuni "
                                "italiani/stati esteri. Mantenere la denominazione inserita ?");
    test::ScriptedMessages boxes;
    reg::Operator o;
    QLineEdit* luogo = box(o, "txtcomleg");
    QLineEdit* prov = box(o, "txtProvLeg");

    // No: asked again on leaving, even with the text unchanged.
    o.txtcomleg_GotFocus();
    luogo->setText(s("BORGO IGNOTO"));
    boxes.answer(ui::Button::No);
    o.txtcomleg_LostFocus();
    EXPECT_EQ(boxes.last().text, mantenere);
    EXPECT_EQ(boxes.last().title, s("Verifica Comune/Stato Estero"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Exclamation);
    // After No the name stays unsettled, so this GotFocus/LostFocus pair asks again even though
    // the text did not change.
    o.txtcomleg_GotFocus();
    // Yes keeps the name, then Yes answers the follow-up question, whose icon is Information.
    boxes.answer(ui::Button::Yes).answer(ui::Button::Yes);
    o.txtcomleg_LostFocus();
    EXPECT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.last().icon, ui::Icon::Information);
    // Yes, a foreign state: no province.
    EXPECT_EQ(prov->text(), QString());
    EXPECT_FALSE(prov->isEnabled());

    // Yes, an Italian commune: the province is asked for and can be typed.
    o.txtcomleg_GotFocus();
    luogo->setText(s("BORGO IGNOTO DUE"));
    // Yes keeps the name, and No to the follow-up treats it as an Italian commune.
    boxes.answer(ui::Button::Yes).answer(ui::Button::No);
    o.txtcomleg_LostFocus();
    EXPECT_TRUE(prov->isEnabled());
    EXPECT_FALSE(prov->isReadOnly());
    EXPECT_EQ(prov->text(), QString());

    boxes.answerOk();
    // Rule 4 now fails, because the province box is enabled but empty.
    o.cmdSalva_Click();
    EXPECT_EQ(boxes.last().text, s("Inserire la provincia di nascita del legale rappresentante"));
    prov->setText(s("BR"));
    o.cmdSalva_Click();
    // The unlisted commune is stored as typed, with the province entered by hand.
    EXPECT_EQ(value("SELECT LegComNasc || '/' || LegProvNasc FROM Domande WHERE NumDoma = 10").toString(),
              s("BORGO IGNOTO DUE/BR"));
}

TEST_F(OperatorTest, ThePickersFillTheBirthPlace)
{
    test::ScriptedMessages boxes;
    test::ModalDriver modals;
    reg::Operator o;
    // The commune picker is searched for SANTA and its selection accepted; the window takes the
    // commune and its province.
    modals.on(s("TabComu"), [](QDialog& d) {
        auto& picker = static_cast<reg::PickerDialog&>(d);
        d.findChild<QLineEdit*>(s("txtRicComu"))->setText(s("SANTA"));
        picker.Cerca();
        picker.cmdSele2_Click();
    });
    o.cmdComuNasc_Click();
    EXPECT_EQ(box(o, "txtcomleg")->text(), s("SANTA MARIA"));
    EXPECT_EQ(box(o, "txtProvLeg")->text(), s("AL"));
    EXPECT_TRUE(box(o, "txtProvLeg")->isEnabled());

    // The foreign-state picker is accepted as it opens.
    modals.on(s("TabNaz"), [](QDialog& d) { static_cast<reg::PickerDialog&>(d).cmdSele2_Click(); });
    o.cmdStatoEstero_Click();
    EXPECT_EQ(box(o, "txtcomleg")->text(), s("SVIZZERA"));
    EXPECT_EQ(box(o, "txtProvLeg")->text(), QString());
    EXPECT_FALSE(box(o, "txtProvLeg")->isEnabled());

    // Leaving a picker without a choice changes nothing.
    modals.dismiss(s("TabComu"));
    o.cmdComuNasc_Click();
    EXPECT_EQ(box(o, "txtcomleg")->text(), s("SVIZZERA"));
    // Dismissing the picker also leaves the shared selected-commune code empty.
    EXPECT_EQ(shell::state().gComuneSelCod.toString(), QString());
}

TEST_F(OperatorTest, ClearingTheAssociationTickRemovesItsMembersOnlyWhenConfirmed)
{
    db().exec(s("UPDATE Domande SET ATS = 1 WHERE NumDoma = 10"));
    // Two member rows for application 10, which make clearing the tick ask first.
    for (int componente : {1, 2})
        db::insertRow(db(), s("CorsiOperAtt"),
                      {{s("NumDoma"), 10}, {s("GrupOpe"), s("A")}, {s("Operatore"), 3}, {s("Componente"), componente}});
    const auto membri = [] { return value("SELECT COUNT(*) FROM CorsiOperAtt WHERE NumDoma = 10").toInt(); };
    test::ScriptedMessages boxes;
    reg::Operator o;
    QCheckBox* ats = w<QCheckBox>(o, "ChkATS");
    EXPECT_TRUE(ats->isChecked());
    EXPECT_TRUE(boxes.shown().isEmpty()) << "showing the row asks nothing";

    boxes.answer(ui::Button::No);
    // No keeps the tick and both members.
    ats->click();
    EXPECT_TRUE(ats->isChecked());
    EXPECT_EQ(membri(), 2);
    EXPECT_EQ(boxes.last().title, s("Associaz. Temporanea di scopo."));
    EXPECT_EQ(boxes.last().icon, ui::Icon::None);
    EXPECT_EQ(boxes.last().buttons, ui::Buttons::YesNo);

    boxes.answer(ui::Button::Yes);
    // Yes clears the tick and deletes the member rows.
    ats->click();
    EXPECT_FALSE(ats->isChecked());
    EXPECT_EQ(membri(), 0);
    // Without members, clearing and ticking ask nothing.
    ats->click();
    ats->click();
    // Only the two questions above were asked.
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST_F(OperatorTest, AFailedRuleShowsItsTabAndFocusesItsBox)
{
    test::ScriptedMessages boxes;
    reg::Operator o;
    // Shown so that focusWidget reports the box the rule focuses.
    o.show();
    // The province is left alone while number and year are cleared, which fails rule 6a.
    box(o, "txtCodCC")->clear();
    box(o, "txtAnnCC")->clear();
    boxes.answerOk();
    o.cmdSalva_Click();
    EXPECT_EQ(boxes.last().text, s("Inserire tutti i dati relativi alla CCIAA"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Critical);
    EXPECT_EQ(w<QTabWidget>(o, "SSTab1")->currentIndex(), 1);
    EXPECT_EQ(o.focusWidget(), box(o, "txtProvCC"));

    // Rule 9b leaves tab and focus where they were.
    box(o, "txtProvCC")->clear();
    // With the whole CCIAA group now empty, rule 6 passes, and clearing the call breaks the
    // earlier-application group instead.
    box(o, "txtDirettiva")->clear();
    w<QTabWidget>(o, "SSTab1")->setCurrentIndex(0);
    box(o, "txtLegNome")->setFocus();
    boxes.answerOk();
    o.cmdSalva_Click();
    EXPECT_TRUE(boxes.last().text.startsWith(s("Per i dati riguardanti l'eventuale domanda precedente")));
    EXPECT_EQ(w<QTabWidget>(o, "SSTab1")->currentIndex(), 0);
    EXPECT_EQ(o.focusWidget(), box(o, "txtLegNome"));
    EXPECT_EQ(value("SELECT ProvCCIAA FROM Domande WHERE NumDoma = 10").toString(), s("AL")) << "nothing saved";
}

TEST_F(OperatorTest, DayAndMonthGetALeadingZero)
{
    // Only a single character gains a zero; empty and longer texts come back unchanged.
    EXPECT_EQ(reg::Operator::ZeroIniziale(s("7")), s("07"));
    EXPECT_EQ(reg::Operator::ZeroIniziale(QString()), QString());
    EXPECT_EQ(reg::Operator::ZeroIniziale(s("12")), s("12"));
    EXPECT_EQ(reg::Operator::ZeroIniziale(s("123")), s("123"));

    test::ScriptedMessages boxes;
    reg::Operator o;
    // Padding happens when focus leaves the box, which needs an active window.
    o.show();
    o.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
    QLineEdit* giorno = box(o, "txtGGLeg");
    giorno->setFocus();
    giorno->setText(s("7"));
    box(o, "txtMMLeg")->setFocus();
    EXPECT_EQ(giorno->text(), s("07"));
}

TEST_F(OperatorTest, BoxesSettleTheirTextBeforeSalvaOrEsciActs)
{
    // A listed place is stored first, so the PARIGI typed below is a change that raises the
    // unlisted-place questions.
    db().exec(s("UPDATE Domande SET LegComNasc = 'ROMA', LegProvNasc = 'RM' WHERE NumDoma = 10"));
    test::ScriptedMessages boxes;
    reg::Operator o;
    o.show();
    o.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
    const auto overtype = [](QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    const auto click = [&o](const char* name) { QTest::mouseClick(w<QToolButton>(o, name), Qt::LeftButton); };
    // Birth place, province and day, in the application and in the register.
    const auto stored = [] {
        const char* columns = "LegComNasc || '/' || LegProvNasc || '/' || LegGGNasc";
        return QStringList{
            value((std::string("SELECT ") + columns + " FROM Domande WHERE NumDoma = 10").c_str()).toString(),
            value((std::string("SELECT ") + columns + " FROM CorsiOper WHERE Operatore = 1").c_str()).toString()};
    };

    // An unlisted place: its questions come first, and the click that raised them does not save.
    overtype(box(o, "txtcomleg"), s("PARIGI"));
    // Both answers are Yes: PARIGI is kept as a foreign state, so the province empties.
    boxes.answer(ui::Button::Yes).answer(ui::Button::Yes);
    // The click takes focus from the box, which raises the questions. That same click saves
    // nothing, as the unchanged Domande value shows.
    click("cmdSalva");
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(stored().first(), s("ROMA/RM/05"));
    // A second click saves both rows with no further box.
    click("cmdSalva");
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(stored(), (QStringList{s("PARIGI//05"), s("PARIGI//05")}));

    // A day typed "7" is padded before the exit's question and save.
    overtype(box(o, "txtGGLeg"), s("7"));
    // Yes to the exit question; the day is padded to 07 before the save that follows.
    boxes.answer(ui::Button::Yes);
    click("cmdEsci");
    EXPECT_TRUE(o.chiusa());
    EXPECT_EQ(stored(), (QStringList{s("PARIGI//07"), s("PARIGI//07")}));
}

TEST_F(OperatorTest, ChangingThePageLetsTheBirthPlaceSettleFirst)
{
    test::ScriptedMessages boxes;
    reg::Operator o;
    o.show();
    o.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
    QLineEdit* luogo = box(o, "txtcomleg");
    QTest::mouseClick(luogo, Qt::LeftButton);
    luogo->selectAll();
    QTest::keyClicks(luogo, s("PARIGI"));
    QTabBar* bar = w<QTabWidget>(o, "SSTab1")->tabBar();

    // Not kept: asked once, and the user stays on the box to correct it.
    boxes.answer(ui::Button::No);
    // No to keeping PARIGI: the page change is refused and focus returns to the box.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), luogo);
    // The same from the keyboard.
    boxes.answer(ui::Button::No);
    // Ctrl+Tab, the keyboard page change, meets the same refusal.
    QTest::keyClick(luogo, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), luogo);

    // Kept as a foreign state: the next click shows the page, with the province settled.
    boxes.answer(ui::Button::Yes).answer(ui::Button::Yes);
    // Yes and Yes settle PARIGI as a foreign state, but this click is used up settling it; only
    // the next click changes the page.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(boxes.shown().size(), 4);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(boxes.shown().size(), 4);
    // Settled as a foreign state, the place leaves the province box disabled.
    EXPECT_FALSE(box(o, "txtProvLeg")->isEnabled());
}

TEST_F(OperatorTest, TheIbanRefusesTheRecordSeparator)
{
    // The IBAN travels in a '#' record line of the transmission file.
    test::ScriptedMessages boxes;
    reg::Operator o;
    QLineEdit* iban = box(o, "txtContIBAN");
    iban->clear();
    boxes.answerOk();
    // The '#' keystroke is dropped, the rest of the text is kept, and one message is shown.
    QTest::keyClicks(iban, s("IT6#0x"));
    EXPECT_EQ(iban->text(), s("IT60x"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Non è possibile inserire il carattere #."));
}

} // namespace
