#include "CorsiFixture.h"

#include "courses/SelComp.h"
#include "transmission/CompletenessCheck.h"
#include "transmission/FileTrasmissione.h"

using namespace corsi_test;

namespace {

class CorsiWalkTest : public CorsiFixture {};

// From the seat chooser into the course window on the database the build ships with the sample data:
// two courses typed and saved there pass the completeness check's course rules.
TEST_F(CorsiWalkTest, CoursesSavedInTheWindowPassTheCompletenessCheck)
{
    esegui("DELETE FROM SchedePFA WHERE NumDoma = 7001 AND PFA = '0002'");
    EXPECT_EQ(transmission::CompletenessCheck::gruppo(2),
              s("Per il Primo Piano formativo inserito non sono presenti attività. Correggere la situazione."));

    test::ScriptedMessages boxes;
    test::ModalDriver windows;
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
        clic(pulsante(d, "cmdEsci"));
    });
    courses::SelComp chooser;
    EXPECT_EQ(windows.opened(), QStringList{s("Corsi")});
    EXPECT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.last().text, s("VERIFICHE OK\r\nCorso inserito"));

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
