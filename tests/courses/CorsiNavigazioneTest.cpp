/*
 * Drives the courses window through its navigation buttons, its course picker and its draft print,
 * over four seeded courses coded 0001 to 0004. Each move is expected to check and store the course
 * being left before the next one is shown. A failed check keeps the window on its course with
 * nothing written. Dialogs are answered through ScriptedMessages and ModalDriver, which are set up
 * before the click that opens them.
 */
#include "CorsiFixture.h"

#include "courses/CourseModes.h"
#include "courses/EleCorsi.h"
#include "ui/Modal.h"

#include <QListWidget>

using namespace corsi_test;

namespace {

class CorsiNavigazioneTest : public CorsiFixture {
protected:
    // Each test starts from four courses, each named "CORSO " plus its code, so the picker entries
    // and the labels have known texts.
    void SetUp() override
    {
        CorsiFixture::SetUp();
        for (const char* code : {"0001", "0002", "0003", "0004"})
            corso(code, (std::string("CORSO ") + code).c_str());
    }
    // Encodes the enabled state of the navigation buttons as one character per button, in
    // PulsantiNavigazione order, '1' for enabled. At the first course the first two characters
    // read 0; at the last course the third and fourth do.
    static std::string mosse(courses::Corsi& d)
    {
        std::string out;
        for (const auto& p : courses::PulsantiNavigazione())
            out += pulsante(d, p.nome)->isEnabled() ? '1' : '0';
        return out;
    }
};

TEST_F(CorsiNavigazioneTest, EveryMoveChecksAndStoresTheCourseLeft)
{
    test::ScriptedMessages boxes;
    const auto d = apri();
    // The window opens on course 0001, so the buttons that move backward are off.
    EXPECT_EQ(mosse(*d), "00111");
    box(*d, "txtDenCorso")->setText(s("PRIMO RIVISTO"));
    // Moving on from an edited course stores its new title before 0002 is shown, as the query
    // below confirms.
    clic(pulsante(*d, "cmdNext"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0002"));
    EXPECT_EQ(mosse(*d), "11111");
    EXPECT_EQ(testo("SELECT DenCorso FROM CorsiProp WHERE Corso = '0001'"), s("PRIMO RIVISTO"));
    clic(pulsante(*d, "cmdNext"));
    clic(pulsante(*d, "cmdNext"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0004"));
    EXPECT_EQ(mosse(*d), "11001");
    clic(pulsante(*d, "cmdPrevious"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0003"));
    clic(pulsante(*d, "cmdFirst"));
    EXPECT_EQ(mosse(*d), "00111");
    clic(pulsante(*d, "cmdLast"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0004"));
    EXPECT_EQ(etichetta(*d, "lblDenCorso"), s("CORSO 0004"));

    // A course that fails its checks is neither stored nor left.
    box(*d, "txtDurataOre")->setText(s("10"));
    // 10 hours is under the 16 to 200 range the message names, so the move is refused, the label
    // stays on 0004 and the stored duration stays 40.
    boxes.answer();
    clic(pulsante(*d, "cmdFirst"));
    EXPECT_EQ(boxes.last().text, s("La DURATA in ore del corso deve essere compresa tra 16 e 200"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0004"));
    EXPECT_EQ(conta("SELECT DurataAnnOre FROM CorsiProp WHERE Corso = '0004'"), 40);
}

TEST_F(CorsiNavigazioneTest, ThePickerJumpsToAnotherCourseOnly)
{
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    QStringList voci;
    QString scelta = s("0003");
    windows.on(s("EleCorsi"), [&](QDialog& p) {
        auto* list = p.findChild<QListWidget*>(s("lstAllCorsi"));
        voci.clear();
        for (int i = 0; i < list->count(); ++i)
            voci << list->item(i)->text();
        // An empty choice cancels the picker instead of selecting.
        if (scelta.isEmpty()) {
            static_cast<courses::EleCorsi&>(p).cmdEsci2_Click();
            return;
        }
        // The list holds the courses in code order, as checked below, so "0003" selects row 2.
        list->setCurrentRow(int(scelta.toInt() - 1));
        static_cast<courses::EleCorsi&>(p).cmdSele2_Click();
    });
    const auto d = apri();
    clic(pulsante(*d, "cmdVai"));
    EXPECT_EQ(voci,
              (QStringList{s("0001 CORSO 0001"), s("0002 CORSO 0002"), s("0003 CORSO 0003"), s("0004 CORSO 0004")}));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0003"));
    EXPECT_EQ(mosse(*d), "11111");

    // The course on screen, or a cancelled picker: nothing is stored and nothing moves.
    esegui("CREATE TEMP TRIGGER vietato BEFORE UPDATE ON CorsiProp BEGIN SELECT RAISE(ABORT, 'vietato'); END");
    clic(pulsante(*d, "cmdVai"));
    scelta.clear();
    clic(pulsante(*d, "cmdVai"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0003"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(CorsiNavigazioneTest, TheDraftPrintReportsOnlyADoneJob)
{
    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    // ViewStam is replaced by a bare QDialog that the driver closes with esito, so the test
    // decides whether the job counts as done.
    ui::registerWindow(s("ViewStam"), [](QWidget* parent) { return new QDialog(parent); });
    int esito = QDialog::Accepted;
    QString stampato;
    windows.on(s("ViewStam"), [&](QDialog& v) {
        const shell::State& st = shell::state();
        // Records the shared state the print window sees. The expected "BOZZA CORSO 7001 0001 1
        // 0002 DA STAMPARE" is gTipoStampa, gNumDoma, gPFA, gComponente, the current course 0002
        // and its title as stored, which proves the edit was written before the job.
        stampato = st.gTipoStampa + s(" ") + QString::number(st.gNumDoma) + s(" ") + st.gPFA + s(" ") + st.gComponente +
                   s(" ") + st.gCorsoCorrente + s(" ") +
                   testo("SELECT DenCorso FROM CorsiProp WHERE Corso = ?", {st.gCorsoCorrente});
        v.done(esito);
    });
    const auto d = apri();
    clic(pulsante(*d, "cmdNext"));
    box(*d, "txtDenCorso")->setText(s("DA STAMPARE"));
    auto* spunta = d->findChild<QCheckBox*>(s("ChkTipoC_2"));
    spunta->click();
    boxes.answer();
    clic(pulsante(*d, "cmdStampa"));
    // The course is stored before the job, its ticks with it, and shown again afterwards.
    EXPECT_EQ(stampato, s("BOZZA CORSO 7001 0001 1 0002 DA STAMPARE"));
    EXPECT_TRUE(spunta->isChecked());
    EXPECT_EQ(conta("SELECT Valore FROM ValoriChk WHERE Corso = '0002' AND ID = 2"), 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.last().text, s("Stampa Bozza del Corso effettuata."));
    EXPECT_EQ(boxes.last().title, s("Stampa Corso"));
    EXPECT_EQ(etichetta(*d, "lblCorso"), s("0002"));

    // A rejected print window adds no confirmation, so the count stays at 1.
    esito = QDialog::Rejected;
    clic(pulsante(*d, "cmdStampa"));
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(CorsiNavigazioneTest, ANewCourseKeepsTheApplicationsAction)
{
    // The application's courses use action IV.12.01; plan "0002" presets IV.12.02.
    corrente(7001, "0002");
    test::ScriptedMessages boxes;
    // Answers Yes to the first of the two boxes shown while opening, then OK to the critical one
    // that follows.
    boxes.answer(ui::Button::Yes).answer();
    const auto d = apri();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.last().text, s("Ogni Piano deve presentare solo macrocorsi della stessa misura ( IV.12.01)"));
    EXPECT_EQ(boxes.last().icon, ui::Icon::Critical);
    // With the plan's preset action refused, no action is chosen and both dependent lists hold a
    // single item.
    EXPECT_EQ(lista(*d, "cmbAzione")->currentText(), QString());
    EXPECT_EQ(lista(*d, "cmbDest")->count(), 1);
    EXPECT_EQ(lista(*d, "cmbScol")->count(), 1);
    EXPECT_EQ(lista(*d, "cmbMisura")->currentText(), s("12  PIANI FORMATIVI DI AREA"));

    // The plan of the courses: its action is accepted silently, and the lists follow it.
    corrente(7001, "0001");
    boxes.clear();
    const auto e = apri();
    // Starts a new course under the plan that matches the courses: the preset action is taken
    // without any box, and the lists fill with 6 and 7 items.
    clic(pulsante(*e, "cmdInserisci"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(lista(*e, "cmbAzione")->currentText(), s("01  FORMAZIONE PER LAVORATORI OCCUPATI - COMPETENZE DI BASE"));
    EXPECT_EQ(lista(*e, "cmbDest")->count(), 6);
    EXPECT_EQ(lista(*e, "cmbScol")->count(), 7);
}

} // namespace
