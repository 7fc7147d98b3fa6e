/*
 * Checks the plan chooser, the seat chooser and the course entry of the main window against a
 * fresh courses database, with the shell state set to application 1 of operator A 12. Each test
 * fills plan and seat rows through the fixture's helpers, then drives the dialogs by clicking
 * their controls. Message boxes are answered by scripted replies and recorded for checking, and
 * windows opened modally are handed to handlers by name. The fixture also stores plans of
 * application 99 and a legal seat of operator 13; a chooser that counted them would pass cases
 * that must fail. CourseEntryTest adds a loaded, shown and activated main window on top of the
 * same rows.
 */
#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include "app/Windows.h"
#include "courses/SelComp.h"
#include "courses/selezionaPFA.h"
#include "shell/Avvio.h"
#include "shell/DE.h"
#include "shell/Main.h"
#include "shell/MainHooks.h"
#include "shell/Program.h"
#include "shell/State.h"

#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

// Readable texts in failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace {

// Converts a UTF-8 literal, so accented Italian texts compare equal to the program's.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The refusal text expected for a plan code, e.g. "0001" gives "Il PFA 0001 non è stato compilato
// in modo completo, …".
QString incompleto(const char* plan)
{
    return s("Il PFA ") + s(plan) + s(" non è stato compilato in modo completo, non è possibile selezionarlo");
}

// Application 1 of operator A 12; another application's plans and another operator's seats must
// never count.
class ChoosersTest : public ::testing::Test {
protected:
    // The database must exist before rows are inserted; the state fields follow, naming
    // application 1 and operator A 12 that every query of the choosers is expected to filter on.
    void SetUp() override
    {
        m_folder.createDatabase();
        app::registerAllWindows();
        esegui("INSERT INTO SchedePFA (NumDoma, PFA, COD_AREA) VALUES (99, '0001', 4), (99, '0002', 4)");
        esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, Indirizzo) "
               "VALUES ('A', 13, 1, 'SL', 'ALTRO ENTE', 'VIA ALTRA')");
        shell::State& st = shell::state();
        st.gNumDoma = 1;
        st.gGrupOpe = s("A");
        st.gOperatore = s("12");
        st.gProv = s("001");
        st.gDesProv = s("MORLAN");
    }

    // The result of the statement is not checked here.
    static void esegui(const char* sql) { shell::DE::CorsiDB().exec(s(sql)); }
    // A plan of application 1; the area is a bound parameter, so 0 is stored as a number.
    static void piano(const char* pfa, int area)
    {
        shell::DE::CorsiDB().exec(s("INSERT INTO SchedePFA (NumDoma, PFA, COD_AREA) VALUES (1, ?, ?)"), {s(pfa), area});
    }
    // A seat of operator A 12; a null QVariant stores a NULL address, which the seat list shows as
    // an empty last part ("2 - SEDE DUE - SO - ").
    static void sede(int numero, const char* tipo, const QString& nome, const QVariant& indirizzo)
    {
        shell::DE::CorsiDB().exec(s("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, "
                                    "Denominazione, Indirizzo) VALUES ('A', 12, ?, ?, ?, ?)"),
                                  {numero, s(tipo), nome, indirizzo});
    }
    // A missing child is reported by its name as a non-fatal failure, and null is returned.
    template <typename W> static W* w(QObject& parent, const char* name)
    {
        W* widget = parent.findChild<W*>(s(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // An empty option confirms without clicking either radio button.
    static void conferma(QDialog& d, const char* option)
    {
        if (*option)
            w<QRadioButton>(d, option)->click();
        w<QToolButton>(d, "cmdConfer")->click();
    }
    // The items' texts in their list order.
    static QStringList voci(QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    test::ProgramFolder m_folder;
};

// ---- Plan chooser -------------------------------------------------------------------------

struct PlanCase {
    // -1 inserts no row for that plan; 0 stores an area of 0, which the cases expect to be refused
    // like a missing row.
    int area0001; // -1: no row
    int area0002;
    const char* option; // "" confirms with neither option chosen
    const char* chosen; // "" refused as incomplete
};

TEST_F(ChoosersTest, OnlyAPlanFilledInWithAnAreaCanBeChosen)
{
    // E.g. {0, 3, "", "0002"}: plan 0001 has area 0, plan 0002 has area 3, and confirming with no
    // option chosen takes 0002; {2, 0, "", ""} is refused for 0002.
    const QList<PlanCase> cases = {
        {2, 0, "Opt0001", "0001"}, {2, 0, "Opt0002", ""}, {2, -1, "Opt0002", ""},    {0, 3, "Opt0001", ""},
        {-1, 3, "Opt0001", ""},    {0, 3, "", "0002"},    {2, 3, "Opt0002", "0002"}, {2, 0, "", ""},
    };
    for (const PlanCase& c : cases) {
        const std::string caso = std::to_string(c.area0001) + "/" + std::to_string(c.area0002) + " " + c.option;
        // Only application 1's plans are removed, so rows left by the previous case cannot leak in
        // while application 99's rows stay.
        esegui("DELETE FROM SchedePFA WHERE NumDoma = 1");
        if (c.area0001 >= 0)
            piano("0001", c.area0001);
        if (c.area0002 >= 0)
            piano("0002", c.area0002);
        shell::State& st = shell::state();
        st.gPFA.clear();
        // A marker that shows whether a refusal leaves the copy untouched.
        st.gPFAcopia = s("PRIMA");
        test::ScriptedMessages boxes;
        // The plan named in the refusal: the option's name past "Opt" ("Opt0002" gives "0002"), or
        // "0002" when no option is chosen.
        const QString plan = s(*c.option ? c.option + 3 : "0002");
        // A refusal shows exactly one box, answered here.
        if (!*c.chosen)
            boxes.answer();
        courses::selezionaPFA d;
        EXPECT_EQ(d.windowTitle(), s("Selezione del PFA"));
        EXPECT_FALSE(w<QRadioButton>(d, "Opt0001")->isChecked()) << caso;
        EXPECT_FALSE(w<QRadioButton>(d, "Opt0002")->isChecked()) << caso;
        conferma(d, c.option);
        EXPECT_EQ(st.gPFA, s(c.chosen)) << caso;
        if (*c.chosen) {
            EXPECT_EQ(st.gPFAcopia, s(c.chosen)) << caso;
            EXPECT_EQ(d.result(), QDialog::Accepted) << caso;
            EXPECT_TRUE(boxes.shown().isEmpty()) << caso;
        } else {
            EXPECT_EQ(st.gPFAcopia, s("PRIMA")) << caso;
            EXPECT_NE(d.result(), QDialog::Accepted) << caso;
            ASSERT_EQ(boxes.shown().size(), 1) << caso;
            EXPECT_EQ(boxes.last().text, incompleto(plan.toUtf8().constData())) << caso;
            EXPECT_EQ(boxes.last().title, s("PFA incompleto.")) << caso;
            EXPECT_EQ(boxes.last().icon, ui::Icon::Information) << caso;
        }
    }
}

// A refusal leaves the window open, so a second confirm or Annulla decides its result.
TEST_F(ChoosersTest, AfterARefusalTheOtherPlanOrCancelEndsThePlanChooser)
{
    piano("0001", 0);
    piano("0002", 5);
    shell::State& st = shell::state();
    test::ScriptedMessages boxes;
    {
        st.gPFAcopia = s("PRIMA");
        courses::selezionaPFA d;
        boxes.answer();
        conferma(d, "Opt0001");
        EXPECT_EQ(boxes.last().text, incompleto("0001"));
        conferma(d, "Opt0002");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(st.gPFA, s("0002"));
        EXPECT_EQ(st.gPFAcopia, s("0002"));
    }
    {
        st.gPFAcopia = s("PRIMA");
        courses::selezionaPFA d;
        boxes.answer();
        conferma(d, "Opt0001");
        w<QToolButton>(d, "cmdAnnul")->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(st.gPFA, QString());
        EXPECT_EQ(st.gPFAcopia, s("PRIMA"));
        EXPECT_EQ(w<QToolButton>(d, "cmdAnnul")->toolTip(), s("Annulla"));
    }
    {
        // A count that cannot run chooses nothing and keeps the window open.
        courses::selezionaPFA d;
        // Closing the database makes the completeness count fail; the error box names
        // "PFACompleto".
        shell::DE::CorsiDB().close();
        boxes.answer();
        conferma(d, "Opt0002");
        EXPECT_EQ(boxes.last().title, s("Errore"));
        EXPECT_TRUE(boxes.last().text.startsWith(s("PFACompleto: "))) << boxes.last().text.toStdString();
        EXPECT_EQ(st.gPFA, QString());
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
}

// ---- Seat chooser -------------------------------------------------------------------------

TEST_F(ChoosersTest, TheSeatChooserRunsTheCoursesOfTheLegalSeatAndCloses)
{
    // Longer than 35 characters, so its item shows only lungo.left(35) while the denomination
    // keeps it whole.
    const QString lungo = s("ISTITUTO DI FORMAZIONE PROFESSIONALE DELLA VALLE");
    // Inserted as 2, 1, 13; the list is expected in seat-number order 1, 2, 13.
    sede(2, "SO", s("SEDE DUE"), QVariant());
    sede(1, "SO", s("SEDE OPERATIVA UNO"), s("VIA UNO 1"));
    sede(13, "SL", lungo, s("PIAZZA GRANDE 3"));
    shell::State& st = shell::state();
    QStringList items;
    QString componente, denominazione, filtro;
    test::ModalDriver windows;
    // The course window opens while SelComp is still being built, so the list is read from the
    // dialog's parent.
    windows.on(s("Corsi"), [&](QDialog& d) {
        items = voci(d.parentWidget()->findChild<QComboBox*>(s("cmbCompo")));
        componente = st.gComponente;
        denominazione = st.gDenComponente;
        filtro = st.gFiltroSede;
        d.accept();
    });
    courses::SelComp chooser;
    EXPECT_EQ(windows.opened(), QStringList{s("Corsi")}) << "from the chooser's own loading";
    EXPECT_EQ(items, (QStringList{s("1 - SEDE OPERATIVA UNO - SO - VIA UNO 1"), s("2 - SEDE DUE - SO - "),
                                  s("13 - ") + lungo.left(35) + s(" - SL - PIAZZA GRANDE 3")}));
    // Seat 13 is the only "SL" seat of operator 12, and the filter joins gNumDoma 1 with that seat
    // number.
    EXPECT_EQ(componente, s("13"));
    EXPECT_EQ(denominazione, lungo);
    EXPECT_EQ(filtro, s("NumDoma=1 AND SedeInteressata=13"));
    EXPECT_EQ(chooser.windowTitle(), s("Selezione Componente"));
    EXPECT_FALSE(w<QComboBox>(chooser, "cmbCompo")->isEnabled());
    EXPECT_FALSE(chooser.anomaliaSede());

    // Shown after the course window, it closes at once and does not run it again.
    EXPECT_EQ(chooser.exec(), QDialog::Accepted);
    EXPECT_EQ(windows.opened(), QStringList{s("Corsi")});
}

TEST_F(ChoosersTest, WithoutALegalSeatTheSeatChooserWarnsAndCloses)
{
    // The warning must come both with other seats listed and with none.
    for (const bool altreSedi : {true, false}) {
        // Only operator 12's seats go, so operator 13's legal seat remains and must not be taken.
        esegui("DELETE FROM CorsiCompo WHERE Operatore = 12");
        if (altreSedi)
            sede(1, "SO", s("SEDE OPERATIVA"), s("VIA UNO"));
        test::ModalDriver windows;
        test::ScriptedMessages boxes;
        boxes.answer();
        courses::SelComp chooser;
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.last().text, s("ANOMALIA: Non è presente la sede legale dell'operatore"));
        EXPECT_EQ(boxes.last().title, s("Selezione componente"));
        EXPECT_EQ(boxes.last().icon, ui::Icon::Critical);
        EXPECT_TRUE(chooser.anomaliaSede());
        EXPECT_EQ(w<QComboBox>(chooser, "cmbCompo")->count(), altreSedi ? 1 : 0);

        // Confirming with an empty list adds a second, exclamation box.
        if (!altreSedi) {
            boxes.answer();
            chooser.cmdConfer_Click();
            EXPECT_EQ(boxes.last().text, s("Non è presente nessuna sede."));
            EXPECT_EQ(boxes.last().title, s("Selezione componente"));
            EXPECT_EQ(boxes.last().icon, ui::Icon::Exclamation);
        }
        // Closes at once, rejected, leaving the seat and filter unset.
        EXPECT_EQ(chooser.exec(), QDialog::Rejected);
        EXPECT_TRUE(windows.opened().isEmpty());
        EXPECT_EQ(shell::state().gComponente, QString());
        EXPECT_EQ(shell::state().gFiltroSede, QString());
    }
}

TEST_F(ChoosersTest, ASeatListThatCannotBeReadOffersRetryThenEndsTheProgram)
{
    // With the database closed the seat list cannot be read while the chooser is built.
    shell::DE::CorsiDB().close();
    test::ScriptedMessages boxes;
    // Retry shows the error again; Cancel then ends the program, so two boxes are expected.
    boxes.answer(ui::Button::Retry).answer(ui::Button::Cancel);
    EXPECT_THROW(courses::SelComp chooser, shell::ProgramEnded);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.last().text.startsWith(s("Errore "))) << boxes.last().text.toStdString();
    EXPECT_EQ(boxes.last().title, ui::Messages::programTitle()) << "no title of its own";
    EXPECT_EQ(boxes.last().buttons, ui::Buttons::RetryCancel);
}

// ---- Through the main window --------------------------------------------------------------

class CourseEntryTest : public ChoosersTest {
protected:
    // The program folder is set before the base SetUp creates the database; the rows of Domande,
    // Province and ParamPFA let the main window load application 1, and seat 4 is its legal seat.
    void SetUp() override
    {
        shell::setCartellaProgramma(m_folder.path());
        ChoosersTest::SetUp();
        esegui("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp) "
               "VALUES (1, 'A', 12, '001', 1, 'ENTE DI PROVA')");
        esegui("INSERT INTO Province (PROV, SIGPROV, DESPROV) VALUES ('001', 'MO', 'MORLAN')");
        esegui("INSERT INTO ParamPFA (SIGPROV) VALUES ('MO')");
        sede(4, "SL", s("SEDE LEGALE"), s("VIA ROMA 1"));
        m_main = std::make_unique<shell::Main>();
        m_main->Form_Load();
        m_main->show();
        m_main->Form_Activate();
    }
    // Undone in the reverse order of SetUp: the main window goes before the main hooks and program
    // folder are cleared.
    void TearDown() override
    {
        m_main.reset();
        shell::unloadMain();
        shell::mainHooks() = {};
        shell::setCartellaProgramma({});
        QDir::setCurrent(QDir::tempPath());
    }

    std::unique_ptr<shell::Main> m_main;
};

TEST_F(CourseEntryTest, TheCourseEntryWalksThroughThePlanAndSeatChoosers)
{
    piano("0001", 0);
    piano("0002", 2);
    shell::State& st = shell::state();
    test::ModalDriver windows;
    test::ScriptedMessages boxes;

    // An incomplete plan, then Annulla: the entry stops with its own message.
    windows.on(s("selezionaPFA"), [&](QDialog& d) {
        conferma(d, "Opt0001");
        w<QToolButton>(d, "cmdAnnul")->click();
    });
    // One answer for the refusal, one for the entry's own message.
    boxes.answer().answer();
    m_main->cmdCorsi_Click();
    EXPECT_EQ(windows.opened(), QStringList{s("selezionaPFA")});
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().first().text, incompleto("0001"));
    EXPECT_EQ(boxes.last().text, s("Non è stato selezionato il PFA di riferimento."));

    // The complete plan: the seat chooser runs the course window on the legal seat.
    windows.on(s("selezionaPFA"), [&](QDialog& d) { conferma(d, "Opt0002"); });
    QString pfa, componente, filtro;
    windows.on(s("Corsi"), [&](QDialog& d) {
        pfa = st.gPFA;
        componente = st.gComponente;
        filtro = st.gFiltroSede;
        d.accept();
    });
    windows.on(s("SelComp"), [](QDialog& d) {
        auto* chooser = qobject_cast<courses::SelComp*>(&d);
        ASSERT_NE(chooser, nullptr);
        chooser->Form_Activate();
        EXPECT_EQ(d.result(), QDialog::Accepted) << "closes on its first activation";
    });
    m_main->cmdCorsi_Click();
    // mid(1) skips the selezionaPFA opened by the first click.
    EXPECT_EQ(windows.opened().mid(1), (QStringList{s("selezionaPFA"), s("Corsi"), s("SelComp")}));
    EXPECT_EQ(pfa, s("0002"));
    EXPECT_EQ(st.gPFAcopia, s("0002"));
    EXPECT_EQ(componente, s("4"));
    EXPECT_EQ(st.gDenComponente, s("SEDE LEGALE"));
    EXPECT_EQ(filtro, s("NumDoma=1 AND SedeInteressata=4"));
    // The two boxes are still those of the first click.
    EXPECT_EQ(boxes.shown().size(), 2) << "no further message";
}

} // namespace
