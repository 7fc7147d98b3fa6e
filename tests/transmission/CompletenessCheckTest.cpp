/*
 * Tests the print-time completeness check in two ways. The first applies one table-driven set of
 * SQL edits at a time to a seeded complete application, inside a transaction that rolls back, and
 * compares the returned message exactly. The second goes through the main window's print hook,
 * where a message-service double records each box with the waiting panel's visibility and the
 * progress bar's value. The base fixture creates the database, seeds it and then sets the current
 * application in shared state. The hook fixture also registers the hook and shows the window; its
 * destructor restores the failing message service and clears the hook.
 */
#include "transmission/CompletenessCheck.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"
#include "db/Connection.h"
#include "shell/DE.h"
#include "shell/Main.h"
#include "shell/MainHooks.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "transmission/PrintCheckHook.h"

#include <QFrame>
#include <QGuiApplication>
#include <QProgressBar>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Application 10 of operator A 1, complete: every rule passes. Plan 0001 (area 1) with one course
// of 10 x 20 x 10 + 0 = 2000 euro; the spending range MR is 1000 to 50000 (AL, another sigla, is
// never looked at); no temporary association.
void seedCompleta()
{
    // Runs on the shared connection, so createDatabase() must already have opened it; NumDoma 10
    // here must match the gNumDoma that corrente() sets, and with 99 the check throws, as a later
    // test shows.
    shell::DE::CorsiDB().execScript(uR"(
INSERT INTO ParamPFA (SIGPROV, MinSpesaCorsi, MaxSpesaCorsi) VALUES ('MR', 1000, 50000), ('AL', 0, 999999);
INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp, Corrispondenza, LegNome,
  LegComNasc, LegGGNasc, LegMMNasc, LegAAAANasc, ProvCCIAA, CodCCIAA, AnnoCCIAA, DenominazioneSL, Cap, CodComune,
  Email, Riferimento, Tel, ATS, DomandaStampata)
VALUES (10, 'A', 1, '001', 1, 'ALFA FORMAZIONE', 1, 'MARIO ROSSI', 'TRIESTE', '05', '03', '1970', 'TS', '123456',
  '1999', 'ALFA SEDE LEGALE', '34100', 'L424', 'sede@example.org', 'ROSSI', '040123', 0, 0);
INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA) VALUES (10, '0001', 'PIANO UNO', 1);
INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, a11_ParamA1, a11_Ore, a11_ParamC1, Spesa1_10euro)
VALUES (10, '0001', 1, '0001', 10, 20, 10, 0);
)"_s);
}

// Points shared state at the seeded application; stampata marks it as already printed, which one
// hook test uses to show the check being skipped.
void corrente(bool stampata = false)
{
    shell::State& st = shell::state();
    st.gNumDoma = 10;
    st.gGrupOpe = u"A"_s;
    st.gOperatore = u"1"_s;
    st.gProv = u"001"_s;
    st.gDomandaStampata = stampata;
}

// Expected texts are compared exactly, so spacing and punctuation matter: Sez12 ends with a space,
// and the two Precedente messages end without a full stop.
const QString Correggere = u" Correggere la situazione, e ritentare la stampa."_s;
const QString Sez12 = u"Nella Sezione 1.2 - Soggetto Attuatore "_s;
const QString Precedente12 =
    u"Nella Sezione 1.2 - Soggetto Attuatore, per i dati riguardanti l'eventuale domanda precedente è obbligatorio "
    u"compilare tutti i campi o non compilarne nessuno. Correggere la situazione, e ritentare la stampa"_s;
const QString Precedente11 =
    u"Nella Sezione 1.1 - Soggetti Promotori, per i dati riguardanti l'eventuale domanda precedente è obbligatorio "
    u"compilare tutti i campi o non compilarne nessuno. Correggere la situazione, e ritentare la stampa"_s;
const QString Cap5 = u"Nella Scheda Sede Legale il CAP se specificato deve essere di 5 cifre."_s + Correggere;
const QString NoRange =
    u"Non esiste il record contenente il range di spesa. Non è possibile proseguire con l'operazione"_s;
const QString Capofila = u"E' necessario indicare UNO e UNO SOLO soggetto Capofila"_s;

// The bounds come in already formatted with the Italian thousands point, e.g. range("0001",
// "1.000", "50.000") for the seeded MR row; an empty bound stands for a NULL in ParamPFA.
QString range(const char* piano, const char* minimo, const char* massimo)
{
    return u"Il Totale spese complessivo sul Piano "_s + QString::fromLatin1(piano) +
           u" deve essere compreso tra E. "_s + QString::fromLatin1(minimo) + u" e E. "_s +
           QString::fromLatin1(massimo) + u"."_s + Correggere;
}

// Each fills all seven fields of an earlier application: TuttiA for the Section 1.2 messages and
// TuttiP for Section 1.1; the cases then blank or spoil one field to break the all-or-none rule or
// the valid-date rule.
const char* const TuttiA = "UPDATE Domande SET A_DomPrece = '123', A_GGPrece = '28', A_MMPrece = '2', "
                           "A_AAAAPrece = '2015', A_DomPROV = '001', A_Direttiva = 'DIR', A_AnnoDirettiva = '2014';";
const char* const TuttiP = "UPDATE Domande SET P_DomPrece = '9', P_GGPrece = '1', P_MMPrece = '12', "
                           "P_AAAAPrece = '2013', P_DomPROV = '001', P_Direttiva = 'DIR', P_AnnoDirettiva = '2012';";
// Adds a second plan card with area 2 and no course; Ats turns on the temporary association, so
// the member rules apply.
const char* const Piano2 = "INSERT INTO SchedePFA (NumDoma, PFA, COD_AREA) VALUES (10, '0002', 2);";
const char* const Ats = "UPDATE Domande SET ATS = 1;";

// A case's name is shown by SCOPED_TRACE when its expectation fails.
struct Caso {
    const char* nome;
    QStringList sql; // applied in order to the complete application
    QString atteso;  // "" when the application still passes
};

// Converts C strings so TuttiA, Piano2 and similar can sit in one list with literal statements.
QStringList sql(std::initializer_list<const char*> statements)
{
    QStringList out;
    for (const char* s : statements)
        out << QString::fromUtf8(s);
    return out;
}

// Built once, on first use, and reused by every pass of the test.
const QList<Caso>& casi()
{
    // Range cases by the course formula A1 x Ore x C1 + Spesa1_10euro: A1 = 5 gives 5 x 20 x 10 =
    // 1000, exactly the minimum; 999.99 x 1 x 1 + 0 = 999.99 is a cent short; 2000 + 48000.01 =
    // 50000.01 is a cent over 50000; the second plan's course totals 1000 x 100 x 1 + 1234567.8 =
    // 1334567.8. Rule 3's case clears two fields but expects only the first message.
    static const QList<Caso> tutti = {
        {"complete", {}, {}},
        {"rule1 name null", sql({"UPDATE Domande SET DenominazioneOp = NULL;"}),
         Sez12 + u"deve essere inserita la DENOMINAZIONE DELL'OPERATORE."_s + Correggere},
        {"rule1 name empty", sql({"UPDATE Domande SET DenominazioneOp = '';"}),
         Sez12 + u"deve essere inserita la DENOMINAZIONE DELL'OPERATORE."_s + Correggere},
        {"rule2 correspondence null", sql({"UPDATE Domande SET Corrispondenza = NULL;"}),
         Sez12 + u"deve essere indicato il COMPONENTE RESPONSABILE DELLA CORRISPONDENZA."_s + Correggere},
        {"rule2 correspondence 0 passes", sql({"UPDATE Domande SET Corrispondenza = 0;"}), {}},
        {"rule3 only first of 3 and 11", sql({"UPDATE Domande SET LegNome = NULL, DenominazioneSL = NULL;"}),
         Sez12 + u"deve essere inserito il LEGALE RAPPRESENTANTE O PROCURATORE FIRMATARIO DELLA CONVENZIONE."_s +
             Correggere},
        {"rule4 birthplace", sql({"UPDATE Domande SET LegComNasc = '';"}),
         Sez12 +
             u"deve essere inserito il LUOGO DI NASCITA DEL LEGALE RAPPRESENTANTE O PROCURATORE FIRMATARIO DELLA "
             u"CONVENZIONE."_s +
             Correggere},
        {"rule5 birth date empty passes",
         sql({"UPDATE Domande SET LegGGNasc = NULL, LegMMNasc = '', LegAAAANasc = NULL;"}),
         {}},
        {"rule5 day only", sql({"UPDATE Domande SET LegMMNasc = NULL, LegAAAANasc = NULL;"}),
         Sez12 +
             u"deve essere inserita una data valida come DATA DI NASCITA DEL LEGALE RAPPRESENTANTE O PROCURATORE "
             u"FIRMATARIO DELLA CONVENZIONE."_s +
             Correggere},
        {"rule5 31 April", sql({"UPDATE Domande SET LegGGNasc = '31', LegMMNasc = '04';"}),
         Sez12 +
             u"deve essere inserita una data valida come DATA DI NASCITA DEL LEGALE RAPPRESENTANTE O PROCURATORE "
             u"FIRMATARIO DELLA CONVENZIONE."_s +
             Correggere},
        {"rule6 year alone", sql({"UPDATE Domande SET ProvCCIAA = NULL, CodCCIAA = '';"}),
         Sez12 + u"il gruppo di dati CCIAA va lasciato completamente vuoto o compilato per intero."_s + Correggere},
        {"rule6 all empty passes", sql({"UPDATE Domande SET ProvCCIAA = NULL, CodCCIAA = '', AnnoCCIAA = NULL;"}), {}},
        {"rule7 all filled passes", sql({TuttiA}), {}},
        {"rule7 six of seven", sql({TuttiA, "UPDATE Domande SET A_Direttiva = '';"}), Precedente12},
        {"rule8 31 February", sql({TuttiA, "UPDATE Domande SET A_GGPrece = '31';"}),
         Sez12 + u"la data della eventuale domanda precedente, se indicata, deve essere valida."_s + Correggere},
        {"rule9 six of seven", sql({TuttiP, "UPDATE Domande SET P_DomPROV = NULL;"}), Precedente11},
        {"rule10 month 13", sql({TuttiP, "UPDATE Domande SET P_MMPrece = '13';"}),
         u"Nella Sezione 1.1 - Soggetti Promotori la data della eventuale domanda precedente, se indicata, deve essere "
         u"valida."_s +
             Correggere},
        {"rule11 seat name", sql({"UPDATE Domande SET DenominazioneSL = '';"}),
         u"Nella Scheda Sede Legale deve essere inserita la DENOMINAZIONE DELLA SEDE LEGALE."_s + Correggere},
        {"rule12 four digits", sql({"UPDATE Domande SET Cap = '3410';"}), Cap5},
        {"rule13 letters", sql({"UPDATE Domande SET Cap = 'ABCDE';"}), Cap5},
        {"rule13 signed number", sql({"UPDATE Domande SET Cap = '-3410';"}), Cap5},
        {"rule14 commune", sql({"UPDATE Domande SET CodComune = NULL;"}),
         u"Nella Scheda Sede Legale se il CAP è specificato deve esserlo anche il COMUNE di ubicazione della sede."_s +
             Correggere},
        {"rule12-14 empty cap passes", sql({"UPDATE Domande SET Cap = '', CodComune = NULL;"}), {}},
        {"rule15 comma", sql({"UPDATE Domande SET Email = 'a,b@example.org';"}),
         u"L'indirizzo e-mail non può contenere virgole."_s},
        {"rule15 empty passes", sql({"UPDATE Domande SET Email = NULL;"}), {}},
        {"rule16 reference", sql({"UPDATE Domande SET Riferimento = NULL;"}),
         u"Nella Sede Legale deve essere indicata la PERSONA DI RIFERIMENTO."_s + Correggere},
        {"rule17 telephone", sql({"UPDATE Domande SET Tel = '';"}),
         u"Nella Sede Legale deve essere indicato il NUMERO DI TELEFONO."_s + Correggere},
        {"rule16-17 blanks pass", sql({"UPDATE Domande SET Tel = '   ', Riferimento = ' ';"}), {}},
        {"rule18 no plan", sql({"UPDATE SchedePFA SET COD_AREA = 0;"}),
         u"Non risulta essere presente alcun Piano Formativo."_s + Correggere},
        {"rule19 first plan without courses", sql({"UPDATE CorsiProp SET PFA = '0002';", Piano2}),
         u"Per il Primo Piano formativo inserito non sono presenti attività. Correggere la situazione."_s},
        {"rule20 second plan without courses", sql({Piano2}),
         u"Per il secondo Piano formativo inserito non sono presenti attività. Correggere la situazione."_s},
        // A card never given an area is no plan, in either place: it needs no course and no spending range.
        {"rule20 second card without an area",
         sql({"INSERT INTO SchedePFA (NumDoma, PFA, COD_AREA) VALUES (10, '0002', 0);"}),
         {}},
        {"rule19 first card without an area",
         sql({"UPDATE SchedePFA SET COD_AREA = 0;", "UPDATE CorsiProp SET PFA = '0002';", Piano2}),
         {}},
        {"rule21 no course", sql({"UPDATE SchedePFA SET PFA = '0003';", "DELETE FROM CorsiProp;"}),
         u"Non è stato inserita nessuna scheda Corso nella domanda."_s + Correggere},
        {"rule22 no MR range", sql({"DELETE FROM ParamPFA WHERE SIGPROV = 'MR';"}), NoRange},
        {"rule23 total equals minimum", sql({"UPDATE CorsiProp SET a11_ParamA1 = 5;"}), {}},
        {"rule23 total equals maximum", sql({"UPDATE ParamPFA SET MaxSpesaCorsi = 2000 WHERE SIGPROV = 'MR';"}), {}},
        {"rule23 one cent below minimum",
         sql({"UPDATE CorsiProp SET a11_ParamA1 = 999.99, a11_Ore = 1, a11_ParamC1 = 1;"}),
         range("0001", "1.000", "50.000")},
        {"rule23 above maximum", sql({"UPDATE CorsiProp SET Spesa1_10euro = 48000.01;"}),
         range("0001", "1.000", "50.000")},
        // 0.1 x 3 x 10000 is 3000.0000000000005 in binary: the total of 3000 euro meets the bound.
        {"rule23 sum of fractions meets the maximum",
         sql({"UPDATE CorsiProp SET a11_ParamA1 = 0.1, a11_Ore = 3, a11_ParamC1 = 10000;",
              "UPDATE ParamPFA SET MaxSpesaCorsi = 3000 WHERE SIGPROV = 'MR';"}),
         {}},
        {"rule23 null bound", sql({"UPDATE ParamPFA SET MinSpesaCorsi = NULL WHERE SIGPROV = 'MR';"}),
         range("0001", "", "50.000")},
        {"rule24-25 second plan only, in range",
         sql({"UPDATE SchedePFA SET PFA = '0002';", "UPDATE CorsiProp SET PFA = '0002';"}),
         {}},
        {"rule25 second plan over maximum",
         sql({Piano2, "INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, a11_ParamA1, a11_Ore, a11_ParamC1, "
                      "Spesa1_10euro) VALUES (10, '0002', 1, '0001', 1000, 100, 1, 1234567.8);"}),
         range("0002", "1.000", "50.000")},
        {"rule26 no member", sql({Ats}), Capofila},
        {"rule26 two leads",
         sql({Ats, "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) "
                   "VALUES (10, 'A', 1, 1, 1, 'F'), (10, 'A', 2, 3, 1, 'F'), (10, 'B', 7, 0, 0, 'F');"}),
         Capofila},
        {"rule27 lead alone",
         sql({Ats, "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) "
                   "VALUES (10, 'A', 1, 1, 1, 'F');"}),
         u"E' necessario indicare almeno un Ente oltre la Capofila"_s},
        {"rule28 delivery type",
         sql({Ats, "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) "
                   "VALUES (10, 'A', 1, 1, 1, 'F'), (10, 'A', 2, 3, 0, NULL);"}),
         u"per ogni componente il R.T. deve essere indicata la tipologia di Erogazione."_s},
        {"rule26-28 association complete passes",
         sql({Ats, "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) "
                   "VALUES (10, 'A', 1, 1, 1, 'F'), (10, 'A', 2, 3, 0, 'D');"}),
         {}},
        {"rule29 members without association",
         sql({"INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) "
              "VALUES (10, 'A', 2, 3, 0, 'D');"}),
         u"Per la domanda (sezione 1.1.4, non è stata indicata la costituzione di Raggruppamento Temporaneo. Non "
         u"possono essere presenti Soggetti formanti R.T  "_s},
    };
    return tutti;
}

class CompletenessCheckTest : public ::testing::Test {
protected:
    CompletenessCheckTest()
    {
        // The order matters: the database must be open before seeding, and shared state is set
        // last, after ProgramFolder's constructor has reset it.
        folder.createDatabase();
        seedCompleta();
        corrente();
    }

    // Built before the constructor body runs, so its reset and connection close come before
    // seeding; as a base member it is destroyed after the derived fixture's members.
    test::ProgramFolder folder;
};

// Each case breaks (or bends) exactly one rule of the complete application: the check names the
// first failure, message exact, or passes.
TEST_F(CompletenessCheckTest, EachRuleFailsWithItsMessage)
{
    for (const Caso& caso : casi()) {
        SCOPED_TRACE(caso.nome);
        // One transaction per case, opened before the edits; a case with no statements, such as
        // "complete", checks the untouched seed.
        db::Transaction t(shell::DE::CorsiDB());
        for (const QString& statement : caso.sql)
            shell::DE::CorsiDB().execScript(statement);
        // Compared as std::string so a mismatch prints both texts in the gtest output; an empty
        // expected string means the check passed.
        EXPECT_EQ(transmission::CompletenessCheck::verifica().toStdString(), caso.atteso.toStdString());
        // t rolls back: the next case starts from the complete application.
    }
}

TEST_F(CompletenessCheckTest, MissingApplicationRowIsAnError)
{
    // 99 matches no row in Domande, and the check reports that by throwing db::Error, not by
    // returning a message.
    shell::state().gNumDoma = 99;
    EXPECT_THROW(transmission::CompletenessCheck::verifica(), db::Error);
}

// ---- Through the main window --------------------------------------------------------------

// Records each box with the state of the waiting display at that moment, answers from a queue and
// runs an optional action before answering.
struct BoxSeen {
    ui::Icon icon;
    QString title;
    QString text;
    ui::Buttons buttons;
    // True only if both the waiting panel and the bar were visible when the box appeared.
    bool panelVisible;
    // The bar's position at that moment, which tells which group of rules was running.
    int barValue;
};

// Unlike the support recorder, it reads the main window as each box arrives, and through onBox it
// can change the database before answering, so a test can repair a fault between a box and the
// retry.
class WatchingMessages final : public ui::Messages {
public:
    WatchingMessages(shell::Main& main, QList<BoxSeen>& seen, QList<ui::Button> answers,
                     std::function<void()> onBox = {})
        : m_main(main)
        , m_seen(seen)
        , m_answers(std::move(answers))
        , m_onBox(std::move(onBox))
    {
    }
    ui::Button show(ui::Icon icon, const QString& title, const QString& text, ui::Buttons buttons, ui::Button) override
    {
        // Captured before onBox runs, so the record shows the display as the box found it.
        m_seen.append({icon, title, text, buttons, m_main.panel_Attesa()->isVisible() && m_main.PB1()->isVisible(),
                       m_main.PB1()->value()});
        // Runs on every box; callers that want a single action guard it themselves.
        if (m_onBox)
            m_onBox();
        if (m_answers.isEmpty()) {
            ADD_FAILURE() << "Unexpected message box: " << text.toStdString();
            return ui::Button::None;
        }
        return m_answers.takeFirst();
    }

private:
    shell::Main& m_main;
    // Refers to the fixture's list and window, so the service must be replaced before the fixture
    // is destroyed.
    QList<BoxSeen>& m_seen;
    QList<ui::Button> m_answers;
    std::function<void()> m_onBox;
};

class PrintCheckHookTest : public CompletenessCheckTest {
protected:
    // Registration installs ControllaDatiStampa in the main hooks, and the destructor clears it.
    // The panel is hidden after show(), so a test can tell whether the check showed it.
    PrintCheckHookTest()
    {
        transmission::registerPrintCheckHook();
        main.show();
        main.panel_Attesa()->setVisible(false);
    }
    ~PrintCheckHookTest() override
    {
        // The failing service goes back first, because WatchingMessages refers to main and seen,
        // which are destroyed right after this body.
        test::installFailingMessages();
        shell::mainHooks().ControllaDatiStampa = nullptr;
    }

    // Installs a fresh double each call; answers are used in order, one per box.
    void watch(QList<ui::Button> answers, std::function<void()> onBox = {})
    {
        ui::Messages::install(std::make_unique<WatchingMessages>(main, seen, std::move(answers), std::move(onBox)));
    }
    bool panelShown() const { return main.panel_Attesa()->isVisible(); }

    shell::Main main;
    QList<BoxSeen> seen;
};

TEST_F(PrintCheckHookTest, PrintedInFinalPassesAtOnceWhateverItsData)
{
    // Breaks rules 1 and 21, yet with the application marked printed the hook must return true
    // with no box, no bar step and no panel.
    shell::DE::CorsiDB().exec(u"UPDATE Domande SET DenominazioneOp = NULL"_s);
    shell::DE::CorsiDB().exec(u"DELETE FROM CorsiProp"_s);
    corrente(true);
    watch({});
    int shownDuring = 0;
    // Counts value changes to prove the bar never moved; any step would mean a group of checks
    // ran.
    QObject::connect(main.PB1(), &QProgressBar::valueChanged, [&shownDuring] { ++shownDuring; });
    EXPECT_TRUE(main.ControllaDatiStampa());
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(shownDuring, 0);
    EXPECT_FALSE(panelShown());
}

TEST_F(PrintCheckHookTest, CompleteApplicationPassesAndTheBarRunsToSeven)
{
    watch({});
    QList<int> valori;
    QList<bool> pannello;
    QObject::connect(main.PB1(), &QProgressBar::valueChanged, [&](int v) {
        valori << v;
        pannello << panelShown();
    });
    EXPECT_TRUE(main.ControllaDatiStampa());
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(main.PB1()->minimum(), 1);
    EXPECT_EQ(main.PB1()->maximum(), 7);
    // Seven groups: every value from 1 to 7 in turn, ending at the maximum.
    EXPECT_EQ(valori, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // mid(1) skips the first change, so the panel's state at value 1 is not checked.
    EXPECT_EQ(pannello.mid(1), (QList<bool>{true, true, true, true, true, true}));
    // After a pass the panel and bar are hidden and no override cursor is left, so the wait cursor
    // was restored.
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(main.PB1()->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PrintCheckHookTest, FailureIsShownOverThePanelThenThePanelHides)
{
    // A comma in the e-mail breaks rule 15 only; the rest of the seed passes.
    shell::DE::CorsiDB().exec(u"UPDATE Domande SET Email = 'a,b@example.org'"_s);
    watch({ui::Button::Ok});
    EXPECT_FALSE(main.ControllaDatiStampa());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].icon, ui::Icon::Critical);
    EXPECT_EQ(seen[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(seen[0].title, u"Stampa non disponibile"_s);
    EXPECT_EQ(seen[0].text, u"L'indirizzo e-mail non può contenere virgole."_s);
    // The box appears while the waiting panel is still up; the panel is gone only after the call
    // returns.
    EXPECT_TRUE(seen[0].panelVisible);
    EXPECT_EQ(seen[0].barValue, 3); // the legal-seat group
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PrintCheckHookTest, DatabaseErrorRetryRunsTheGroupAgain)
{
    // The plans' table is missing until the Retry box puts it back.
    shell::DE::CorsiDB().exec(u"ALTER TABLE SchedePFA RENAME TO SchedePFA_via"_s);
    // rimessa makes the repair happen once: the first box restores the table, and the second box
    // (the association error) must not rename again.
    bool rimessa = false;
    watch({ui::Button::Retry, ui::Button::Ok}, [&rimessa] {
        if (!rimessa) {
            shell::DE::CorsiDB().exec(u"ALTER TABLE SchedePFA_via RENAME TO SchedePFA"_s);
            rimessa = true;
        }
    });
    // ATS = 1 with no members makes rule 26 fail once the retried plans' group passes, so the
    // second box carries the Capofila message and the call returns false.
    shell::DE::CorsiDB().exec(u"UPDATE Domande SET ATS = 1"_s);
    EXPECT_FALSE(main.ControllaDatiStampa());
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(seen[0].buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(seen[0].title, u"ControllaDatiStampa"_s);
    // Only the start and end of the text are checked; the middle part is not compared.
    EXPECT_TRUE(seen[0].text.startsWith(u"Errore "_s));
    EXPECT_TRUE(seen[0].text.endsWith(
        u"\n\nSi è verificato un errore imprevisto,scegliere riprova per ritentare l'operazione."_s));
    EXPECT_EQ(seen[0].barValue, 4); // the plans' group, run again after Retry
    EXPECT_EQ(seen[1].text, Capofila);
    EXPECT_FALSE(panelShown());
}

TEST_F(PrintCheckHookTest, DatabaseErrorCancelEndsTheProgram)
{
    shell::state().gNumDoma = 99; // no such application row
    watch({ui::Button::Cancel});
    // Cancel calls the end-program handler, which TestMain replaces with one that throws
    // ProgramEnded, so the throw stands for the program exiting.
    EXPECT_THROW(main.ControllaDatiStampa(), shell::ProgramEnded);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].buttons, ui::Buttons::RetryCancel);
    EXPECT_TRUE(seen[0].text.startsWith(u"Errore 3021\n"_s));
    EXPECT_FALSE(panelShown());
    // Even when the program ends, the panel is left hidden and no override cursor remains.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
