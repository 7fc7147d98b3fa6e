/*
 * Drives the print dialogs through their named widgets and checks the shared shell state, message
 * boxes and PDF files they leave behind. FinestreStampa adds seat and course rows for application
 * 567 and gives helpers to find and click named children. test::ModalDriver catches each modal a
 * button opens: it either dismisses the modal or runs a handler on it, and it records the order in
 * which they opened. The print window starts its job only through Form_Activate, so every handler
 * that lets a ViewStam through calls it explicitly, often at the end of a chain from seat choice
 * to settings to print window.
 */
#include "ModalDriver.h"
#include "StampaFixture.h"
#include "printing/SelBozza.h"
#include "printing/StBozza.h"
#include "printing/ViewStam.h"
#include "printing/frmNOTEstampa.h"
#include "transmission/Trasmis.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using printing::LavoroStampa;

namespace {

// Every course and seat row added here belongs to group B, operator 4711, the same operator the
// StBozza labels are expected to show.
class FinestreStampa : public test::StampaFixture {
protected:
    // Adds a course of plan 0001 to application 567 at the given seat; the seat choice builds its
    // list from seats named by these rows, and with none the list stays empty.
    static void corso(int sede, const char* codice)
    {
        riga("CorsiProp", {{u"NumDoma"_s, 567},
                           {u"PFA"_s, u"0001"_s},
                           {u"SedeInteressata"_s, sede},
                           {u"Corso"_s, QString::fromLatin1(codice)},
                           {u"GrupOpe"_s, u"B"_s},
                           {u"Operatore"_s, 4711}});
    }
    // Adds a seat of operator B 4711; its number, name, kind and the fixed address make up the
    // list text "number - name - kind - address".
    static void sede(int numero, const char* nome, const char* tipo)
    {
        riga("CorsiCompo", {{u"GrupOpe"_s, u"B"_s},
                            {u"Operatore"_s, 4711},
                            {u"Componente"_s, numero},
                            {u"TipoCompo"_s, QString::fromLatin1(tipo)},
                            {u"Denominazione"_s, QString::fromLatin1(nome)},
                            {u"Indirizzo"_s, u"VIA LUNGA 1"_s}});
    }
    // Uses EXPECT rather than ASSERT, so a missing child is reported with its name, the test goes
    // on, and null is handed back to the caller.
    template <typename W> static W* figlio(QWidget& w, const QString& nome)
    {
        W* widget = w.findChild<W*>(nome);
        EXPECT_NE(widget, nullptr) << nome.toStdString();
        return widget;
    }
    // Goes through QAbstractButton, so radio, push and tool buttons are all clicked the same way
    // and their handlers run as they would for a real click.
    static void clic(QWidget& w, const QString& nome)
    {
        QTest::mouseClick(figlio<QAbstractButton>(w, nome), Qt::LeftButton);
    }
    // The print window runs its job as it would once shown.
    static void avvia(QDialog& d) { static_cast<printing::ViewStam&>(d).Form_Activate(); }

    // Expected file of a full print of application 567, operator B 4711, province MR, inside the
    // fixture's folder.
    QString pdfDomanda() const { return folder.filePath(u"ORVANTESKAL-B4711-MR-Domanda567.pdf"_s); }
};

// Seats are added with seat 3 first and three courses, so the test checks that the list is sorted
// and that each seat appears once.
TEST_F(FinestreStampa, SeatChoiceListsTheSeatsWithCoursesAndSetsTheChosenOne)
{
    riferimenti();
    domanda();
    sede(1, "SEDE LEGALE DI MORLAN", "SL");
    // The list cuts this name to its first 30 characters, ending at "DAV", as the second expected
    // item shows.
    sede(3, "SEDE OPERATIVA CON UN NOME DAVVERO MOLTO LUNGO", "SO");
    corso(3, "0001");
    corso(1, "0001");
    corso(1, "0002");
    // Draft mode titles the dialog "Stampa Bozza" with help topic 8000; the final mode gives
    // "Stampa Originale, Copia" in the next test.
    shell::state().gModoStampa = u"Stampa Bozza"_s;
    printing::SelBozza dialog;
    dialog.Form_Activate();
    EXPECT_EQ(dialog.windowTitle(), u"Stampa Bozza"_s);
    EXPECT_EQ(dialog.helpTopic(), 8000);
    auto* lista = figlio<QComboBox>(dialog, u"cmbCompoSt"_s);
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->itemText(0), u"1 - SEDE LEGALE DI MORLAN - SL - VIA LUNGA 1"_s);
    EXPECT_EQ(lista->itemText(1), u"3 - SEDE OPERATIVA CON UN NOME DAV - SO - VIA LUNGA 1"_s);
    EXPECT_EQ(lista->currentIndex(), 0);
    // All seats is the default, so the list is disabled and Confirm needs no choice.
    EXPECT_TRUE(figlio<QRadioButton>(dialog, u"OpzTuttiComp"_s)->isChecked());
    EXPECT_FALSE(lista->isEnabled());
    auto* conferma = figlio<QToolButton>(dialog, u"cmdConfe"_s);
    EXPECT_TRUE(conferma->isEnabled());

    // Choosing one seat enables the list and disables Confirm until a seat is picked.
    clic(dialog, u"OpzSelcomp"_s);
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_FALSE(conferma->isEnabled());
    lista->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the test emits it by hand to run the dialog's
    // choice handler.
    emit lista->activated(1);
    EXPECT_TRUE(conferma->isEnabled());

    // Each confirm opens StBozza as a modal, and the driver closes it at once, so only the state
    // SelBozza leaves behind is checked.
    test::ModalDriver modals;
    modals.dismiss(u"StBozza"_s);
    clic(dialog, u"cmdConfe"_s);
    // One seat puts its number in gComponente and a filter on the application and that seat in
    // gFiltroSede.
    EXPECT_EQ(shell::state().gComponente, u"3"_s);
    EXPECT_EQ(shell::state().gFiltroSede, u"NumDoma=567 AND SedeInteressata=3"_s);

    // Going back to all seats empties gComponente; gFiltroSede is not checked here, and the
    // course-order test shows it stays.
    clic(dialog, u"OpzTuttiComp"_s);
    clic(dialog, u"cmdConfe"_s);
    EXPECT_EQ(shell::state().gComponente, u""_s);
    EXPECT_EQ(modals.opened(), (QStringList{u"StBozza"_s, u"StBozza"_s}));
}

// With no course rows the dialog shows one critical box, raises gNessunCorso, and leaves the list
// empty and Confirm off until All seats is clicked again.
TEST_F(FinestreStampa, SeatChoiceWithoutCoursesStillLetsAllSeatsPrint)
{
    domanda();
    shell::state().gModoStampa = u"Stampa Definitivo"_s;
    // One answer is queued for the single box Form_Activate is expected to show.
    messages.answer();
    printing::SelBozza dialog;
    dialog.Form_Activate();
    EXPECT_EQ(messages.last().text, u"Nessun corso nella domanda selezionata: impossibile effettuare la stampa!"_s);
    EXPECT_EQ(messages.last().title, u"Stampa Modulo di Domanda"_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(shell::state().gNessunCorso);
    EXPECT_EQ(dialog.windowTitle(), u"Stampa Originale, Copia"_s);
    EXPECT_EQ(figlio<QComboBox>(dialog, u"cmbCompoSt"_s)->count(), 0);
    EXPECT_FALSE(figlio<QToolButton>(dialog, u"cmdConfe"_s)->isEnabled());
    clic(dialog, u"OpzTuttiComp"_s);
    EXPECT_TRUE(figlio<QToolButton>(dialog, u"cmdConfe"_s)->isEnabled());
}

// ritardoMs reads seconds written with a decimal comma. Traced by the cases: "1,5" and "2,5" both
// give 2000 and "0,5" gives 0, so a half goes to the even whole second; "3,49" gives 3000; empty
// gives 0; 9999999 stops at 2147483000, the largest whole second in milliseconds that fits in
// qint32.
TEST(StBozzaIntervallo, SecondsBecomeMillisecondsFromOneWholeSecond)
{
    const struct {
        QString testo;
        qint32 ms;
    } casi[] = {{u"5"_s, 5000}, {u"1,5"_s, 2000}, {u"2,5"_s, 2000},  {u"0,5"_s, 0},
                {u"0"_s, 0},    {u""_s, 0},       {u"3,49"_s, 3000}, {u"9999999"_s, 2147483000}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        EXPECT_EQ(printing::StBozza::ritardoMs(c.testo), c.ms);
    }
}

// Runs the settings dialog once per mode; its four labels show the operator, application and
// province of the loaded application.
TEST_F(FinestreStampa, PrintSettingsShowTheCurrentApplicationAndRaiseTheFlagOnlyForAFinalPdf)
{
    riferimenti();
    domanda();
    test::ModalDriver modals;
    // Every ViewStam that cmdSt opens runs its job at once through avvia.
    modals.on(u"ViewStam"_s, avvia);
    for (const QString& modo : {u"Stampa Bozza"_s, u"Stampa Definitivo"_s}) {
        SCOPED_TRACE(modo.toStdString());
        shell::State& s = shell::state();
        s.gModoStampa = modo;
        s.gStampaDefinitivaEseguita = false;
        printing::StBozza dialog;
        EXPECT_EQ(figlio<QLabel>(dialog, u"lblGrOpePres"_s)->text(), u"B"_s);
        EXPECT_EQ(figlio<QLabel>(dialog, u"lblOpePres"_s)->text(), u"4711"_s);
        EXPECT_EQ(figlio<QLabel>(dialog, u"lblProposta"_s)->text(), u"567"_s);
        EXPECT_EQ(figlio<QLabel>(dialog, u"lblProv"_s)->text(), u"MR"_s);
        auto* intervallo = figlio<QLineEdit>(dialog, u"txtIntervallo"_s);
        intervallo->selectAll();
        // The typed point shows as a comma, and 0,5 seconds then rounds to a gRitardoStampa of 0,
        // as checked below.
        QTest::keyClicks(intervallo, u"0.5"_s);
        EXPECT_EQ(intervallo->text(), u"0,5"_s);
        // The page setup button opens CRStampa, which the driver dismisses; the final count checks
        // it opened once per mode.
        modals.dismiss(u"CRStampa"_s);
        clic(dialog, u"CmdImpStamp"_s); // the system's page setup
        messages.answer();
        clic(dialog, u"cmdSt"_s);
        // Only the final mode runs an ORIGINALE job and raises gStampaDefinitivaEseguita; a draft
        // leaves the flag false although it too writes the PDF.
        const bool finale = modo == u"Stampa Definitivo"_s;
        EXPECT_EQ(s.gTipoStampa, finale ? u"ORIGINALE"_s : u"BOZZA"_s);
        EXPECT_EQ(s.gRitardoStampa, 0);
        EXPECT_EQ(s.gStampaDefinitivaEseguita, finale);
        EXPECT_TRUE(QFile::exists(pdfDomanda()));
        EXPECT_EQ(dialog.helpTopic(), finale ? 9000 : 8000);
        EXPECT_EQ(dialog.windowTitle(), finale ? u"Stampa Originale, Copia"_s : u"Stampa Bozza"_s);
        EXPECT_EQ(figlio<QLabel>(dialog, u"lblTipoStampa"_s)->text(),
                  finale ? u"STAMPA DEL MODULO DI DOMANDA ORIGINALE E IN COPIA."_s
                         : u"STAMPA DELLA BOZZA DELLA DOMANDA."_s);
    }
    EXPECT_EQ(modals.opened().count(u"CRStampa"_s), 2);
}

// The handler checks the window's label, records each page it reports, and presses cmAnnStamp when
// page 2 appears; the job must then stop short of the PDF, leave the flag down and show no box.
TEST_F(FinestreStampa, CancelAtTheSecondSheetMakesNoPdfShowsNothingAndMarksNothing)
{
    riferimenti();
    domanda();
    test::ModalDriver modals;
    QStringList pagine;
    modals.on(u"ViewStam"_s, [&](QDialog& d) {
        auto& vista = static_cast<printing::ViewStam&>(d);
        EXPECT_EQ(figlio<QLabel>(d, u"Label4"_s)->text(), u"Compilazione ORIGINALE in corso ..."_s);
        QObject::connect(&vista, &printing::ViewStam::paginaMostrata, &vista, [&](const QString& testo) {
            pagine.append(testo);
            if (testo == u"2"_s)
                clic(vista, u"cmAnnStamp"_s);
        });
        vista.Form_Activate();
    });
    shell::State& s = shell::state();
    s.gModoStampa = u"Stampa Definitivo"_s;
    printing::StBozza dialog;
    clic(dialog, u"cmdSt"_s); // no message box is expected
    // Only pages 1 and 2 are reported, so the cancel took effect before page 3 was made.
    EXPECT_EQ(pagine, (QStringList{u"1"_s, u"2"_s}));
    EXPECT_FALSE(s.gStampaDefinitivaEseguita);
    EXPECT_FALSE(QFile::exists(pdfDomanda()));
    EXPECT_TRUE(messages.shown().isEmpty());
}

// Without the province picture file a final print shows two boxes, the first being error 53 with
// the missing path, and writes no file.
TEST_F(FinestreStampa, AFinalWithoutTheProvincePictureMakesNoPdfAndMarksNothing)
{
    riferimenti();
    domanda();
    QFile::remove(folder.filePath(u"001"_s));
    test::ModalDriver modals;
    modals.on(u"ViewStam"_s, avvia);
    shell::State& s = shell::state();
    s.gModoStampa = u"Stampa Definitivo"_s;
    s.gStampaDefinitivaEseguita = false;
    printing::StBozza dialog;
    // Two answers: the sheet error box and the closing report.
    messages.answer().answer();
    clic(dialog, u"cmdSt"_s);
    EXPECT_FALSE(s.gStampaDefinitivaEseguita);
    EXPECT_FALSE(QFile::exists(pdfDomanda()));
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown().at(0).text,
              u"53\nImmagine della provincia non trovata o non leggibile: "_s + folder.path() + u"001"_s);
}

// Drives ViewStam directly with a draft job and one plan of area 3, collecting every label it
// reports.
TEST_F(FinestreStampa, PrintWindowShowsThePageBeingMadeThenThePdfStep)
{
    riferimenti();
    domanda();
    // One plan adds sheet 6 and its totals as sheet 7 after the five first sheets.
    riga("SchedePFA", {{u"NumDoma"_s, 567}, {u"PFA"_s, u"0001"_s}, {u"DenPFA"_s, u"PIANO"_s}, {u"COD_AREA"_s, 3}});
    shell::state().gTipoStampa = LavoroStampa::bozza();
    printing::ViewStam vista;
    EXPECT_EQ(vista.windowTitle(), u"Stampa in corso..."_s);
    EXPECT_EQ(figlio<QLabel>(vista, u"Label4"_s)->text(), u"Compilazione BOZZA in corso ..."_s);
    QStringList pagine;
    QObject::connect(&vista, &printing::ViewStam::paginaMostrata, &vista,
                     [&](const QString& testo) { pagine.append(testo); });
    messages.answer();
    vista.Form_Activate();
    // The plan's totals show their sheet's number with ".1".
    EXPECT_EQ(pagine, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7.1"_s,
                                   u"Creazione del file PDF in corso..."_s}));
    // When the job ends, lblPagina is hidden, lblPag is centred and the window accepts itself.
    EXPECT_TRUE(figlio<QLabel>(vista, u"lblPagina"_s)->isHidden());
    EXPECT_EQ(figlio<QLabel>(vista, u"lblPag"_s)->alignment(), Qt::AlignCenter);
    EXPECT_EQ(vista.result(), QDialog::Accepted);
}

// Trasmis's print button opens SelBozza, whose confirm opens StBozza, whose cmdSt opens ViewStam;
// each handler rejects its dialog after acting. The print must mark the application as printed
// both in state and in the Domande row.
TEST_F(FinestreStampa, FinalPrintFromTheTransmissionDialogMarksTheApplicationPrinted)
{
    riferimenti();
    domanda();
    // Registers how to build SelBozza, so the window that Trasmis opens by name can be created.
    ui::registerWindow(u"SelBozza"_s, [](QWidget* parent) { return new printing::SelBozza(parent); });
    test::ModalDriver modals;
    modals.on(u"SelBozza"_s, [](QDialog& d) {
        static_cast<printing::SelBozza&>(d).Form_Activate();
        clic(d, u"cmdConfe"_s);
        d.reject();
    });
    modals.on(u"StBozza"_s, [](QDialog& d) {
        clic(d, u"cmdSt"_s);
        d.reject();
    });
    modals.on(u"ViewStam"_s, avvia);
    sede(1, "SEDE LEGALE", "SL");
    corso(1, "0001");
    messages.answer();
    transmission::Trasmis trasmis;
    QTest::mouseClick(figlio<QToolButton>(trasmis, u"cmdStampa"_s), Qt::LeftButton);
    EXPECT_EQ(messages.last().text, u"E' stato creato il file "_s + pdfDomanda() + u"."_s);
    EXPECT_TRUE(shell::state().gDomandaStampata);
    // The printed flag must reach the database row, not only shell state.
    EXPECT_EQ(c().scalar(u"SELECT DomandaStampata FROM Domande WHERE NumDoma = 567"_s).toInt(), 1);
}

// The template test window runs a PROVA-VUOTA job, which needs no application rows, and writes its
// PDF under a fixed name.
TEST_F(FinestreStampa, TemplateTestWindowPrintsTheEmptyTemplates)
{
    test::ModalDriver modals;
    modals.on(u"ViewStam"_s, avvia);
    printing::frmNOTEstampa dialog;
    EXPECT_EQ(dialog.windowTitle(), u"Prova stampa modelli"_s);
    messages.answer();
    clic(dialog, u"cmdProvaStampa"_s);
    EXPECT_EQ(shell::state().gTipoStampa, u"PROVA-VUOTA"_s);
    EXPECT_TRUE(QFile::exists(folder.filePath(u"ORVANTESKAL-Prova Modelli Vuoti-0.pdf"_s)));
    // The window's explanatory label must not mention Windows.
    EXPECT_FALSE(figlio<QLabel>(dialog, u"Label2"_s)->text().contains(u"Windows"_s));
}

} // namespace

namespace {

// The modal hook is cleared so openModal really shows the window and its job starts on showing;
// the failing hook goes back right after, before the checks, so a later test cannot show a real
// modal.
TEST_F(FinestreStampa, PrintWindowRunsItsJobOnceShownAndClosesItself)
{
    shell::state().gTipoStampa = LavoroStampa::provaVuota();
    ui::setModalHook({});
    messages.answer();
    printing::ViewStam vista;
    const int esito = ui::openModal(vista);
    test::installFailingModalHook();
    EXPECT_EQ(esito, QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(folder.filePath(u"ORVANTESKAL-Prova Modelli Vuoti-0.pdf"_s)));
}

} // namespace
