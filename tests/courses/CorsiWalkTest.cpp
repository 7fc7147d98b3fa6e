#include "CorsiFixture.h"

#include "courses/SelComp.h"
#include "printing/ViewStam.h"
#include "shell/Avvio.h"
#include "shell/Main.h"
#include "shell/MainHooks.h"
#include "transmission/CompletenessCheck.h"
#include "transmission/FileTrasmissione.h"

#include <QRadioButton>

using namespace corsi_test;

namespace {

class CorsiWalkTest : public CorsiFixture {
protected:
    void TearDown() override
    {
        shell::unloadMain();
        shell::mainHooks() = {};
        shell::setCartellaProgramma({});
        QDir::setCurrent(QDir::tempPath());
    }
};

// From the main window's course entry through the plan and seat choosers into the course window, on
// the database the build ships with the sample data: two courses typed and saved there, one printed
// as a draft, pass the completeness check's course rules.
TEST_F(CorsiWalkTest, FromTheCourseEntryToADraftAndTheCompletenessCheck)
{
    shell::setCartellaProgramma(m_folder.path());
    for (const char* part : {"modelli", "province"}) {
        const QDir source(s(ORV_SAMPLE_DIR "/../") + s(part));
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), m_folder.filePath(name));
    }
    esegui("DELETE FROM SchedePFA WHERE NumDoma = 7001 AND PFA = '0002'");
    EXPECT_EQ(transmission::CompletenessCheck::gruppo(2),
              s("Per il Primo Piano formativo inserito non sono presenti attività. Correggere la situazione."));

    shell::Main main;
    main.Form_Load();
    main.show();
    corrente(7001);

    test::ScriptedMessages boxes;
    test::ModalDriver windows;
    windows.on(s("selezionaPFA"), [](QDialog& d) {
        clic(w<QRadioButton>(d, "Opt0001"));
        clic(w<QToolButton>(d, "cmdConfer"));
    });
    windows.on(s("SelComp"), [](QDialog& d) { static_cast<courses::SelComp&>(d).Form_Activate(); });
    windows.on(s("ViewStam"), [](QDialog& d) { static_cast<printing::ViewStam&>(d).Form_Activate(); });
    windows.on(s("Corsi"), [&](QDialog& dialog) {
        auto& d = static_cast<courses::Corsi&>(dialog);
        // Shown for the first time, the empty window offers a course.
        boxes.answer(ui::Button::Yes);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QCoreApplication::processEvents();
        compila(d, "cucina regionale");
        boxes.answer();
        clic(pulsante(d, "cmdSalva"));
        clic(pulsante(d, "cmdInserisci"));
        compila(d, "pasticceria");
        // 200 hours for 24 students: the plan reaches its province's minimum spending.
        digita(box(d, "txtDurataOre"), s("200"));
        digita(box(d, "txtNumAll"), s("24"));
        boxes.answer();
        clic(pulsante(d, "cmdSalva"));
        // The draft of the course on screen: the job's own message, then the window's.
        boxes.answer().answer();
        clic(pulsante(d, "cmdStampa"));
        EXPECT_EQ(etichetta(d, "lblCorso"), s("0002"));
        clic(pulsante(d, "cmdEsci"));
    });
    main.cmdCorsi_Click();
    EXPECT_EQ(windows.opened(), (QStringList{s("selezionaPFA"), s("Corsi"), s("ViewStam"), s("SelComp")}));
    ASSERT_EQ(boxes.shown().size(), 5);
    EXPECT_EQ(boxes.shown()[2].text, s("VERIFICHE OK\r\nCorso inserito"));
    const QString pdf = m_folder.filePath(s("ORVANTESKAL-A118-MR-Domanda7001-Corso0002.pdf"));
    EXPECT_EQ(boxes.shown()[3].text, s("E' stato creato il file ") + pdf + s("."));
    EXPECT_EQ(boxes.last().text, s("Stampa Bozza del Corso effettuata."));
    EXPECT_TRUE(QFile::exists(pdf));

    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma = 7001 AND PFA = '0001' AND SedeInteressata = 1"), 2);
    EXPECT_EQ(testo("SELECT DenCorso FROM CorsiProp WHERE Corso = '0002'"), s("PASTICCERIA"));
    for (int gruppo = 2; gruppo < transmission::CompletenessCheck::NumGruppi; ++gruppo)
        EXPECT_EQ(transmission::CompletenessCheck::gruppo(gruppo), QString()) << gruppo;
    // The transmission file codes what the window stored: purpose 20, scope 1 of area 1 and sub-area 1.
    EXPECT_EQ(transmission::CodiceFinalita(c().scalar(s("SELECT Finalita FROM CorsiProp WHERE Corso = '0001'"))),
              s("20"));
    EXPECT_EQ(conta("SELECT ID_AMBITO FROM T_AreaSottoarea A, CorsiProp C WHERE C.Corso = '0001' AND "
                    "A.ID_AREA_PROFESSIONALE = CAST(substr(C.Area, 1, 2) AS INTEGER) AND "
                    "A.ID_SOTTOAREA = CAST(substr(C.SottoArea, 1, 2) AS INTEGER)"),
              1);
}

} // namespace
