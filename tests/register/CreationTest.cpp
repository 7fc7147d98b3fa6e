#include "ApplicationSeed.h"
#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"
#include "StandIn.h"

#include "app/Windows.h"
#include "net/ServiceClient.h"
#include "register/FrmnReg.h"
#include "register/Seldoma.h"
#include "shell/DE.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/VarINI.h"
#include "transmission/frmMailAggInst.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using net::ServiceClient;
using seed::s;

namespace {

// The values a creation may change, to compare before and after.
struct Corrente {
    qint32 numDoma;
    QString grupOpe, operatore, denominazione, prov, desProv, filtro, ini;
    bool stampata;
    // The defaulted comparison checks every member, so any single changed value fails EXPECT_EQ.
    bool operator==(const Corrente&) const = default;
};

class CreationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.createDatabase();
        seed::all();
        app::registerAllWindows();
        ASSERT_TRUE(m_standin.start());
        shell::State& st = shell::state();
        st.gIni.setSezione(s("CONNESSIONE"));
        // The address is written into the CONNESSIONE section, which setSezione selects just
        // before.
        st.gIni.Scrivi(s("NREG"), m_standin.url(standin::StandIn::pathNReg()));
        st.gNomeServer = m_standin.baseUrl();
        // The account contains '@'. The first test checks that it is sent only as an Authorization
        // header, never in the request target.
        st.gPwdServer = s("utente:segreto@");
        // The client records the URLs it would open instead of opening them. TearDown clears the
        // opener again.
        ServiceClient::setPageOpener([this](const QUrl& url) { m_opened << url; });

        m_driver.on(s("FrmnReg"), [this](QDialog& d) {
            // A limit of 0 leaves the client's own time limit in place. noAnswer sets a short one.
            if (m_timeoutMs > 0)
                d.findChild<ServiceClient*>(s("Inet"))->setTimeoutMs(m_timeoutMs);
            d.findChild<QAbstractButton*>(s("CmdnReg"))->click();
        });
        m_driver.on(s("frmMailAggInst"), [this](QDialog& d) {
            // Each prompt takes one answer from the list. An empty list rejects the dialog, and an
            // empty answer uses the dialog's cancel button.
            if (m_emailAnswers.isEmpty()) {
                d.reject();
                return;
            }
            const QString email = m_emailAnswers.takeFirst();
            if (email.isEmpty()) {
                static_cast<transmission::frmMailAggInst&>(d).imgAnnulla_Click();
                return;
            }
            d.findChild<QLineEdit*>(s("txtEMail"))->setText(email);
            static_cast<transmission::frmMailAggInst&>(d).imgConferma_Click();
        });
    }
    void TearDown() override { ServiceClient::setPageOpener({}); }

    static void makeCurrent(int numDoma) { ASSERT_TRUE(shell::SalvaVarINI(numDoma)); }
    static Corrente corrente()
    {
        const shell::State& st = shell::state();
        // Reads the INI file through a separate object, in the BaseDati section. A missing NumDoma
        // key reads as "?".
        shell::clsFileINI ini;
        ini.setNomeFile(st.gIni.NomeFile());
        ini.setSezione(s("BaseDati"));
        return {st.gNumDoma,        st.gGrupOpe, st.gOperatore,       st.gDenominazioneOP,
                st.gProv,           st.gDesProv, st.gFiltroOperatore, ini.Leggi(s("NumDoma"), s("?")),
                st.gDomandaStampata};
    }
    static qint64 domande() { return shell::DE::CorsiDB().scalar(s("SELECT COUNT(*) FROM Domande")).toLongLong(); }
    static QVariant cell(int numDoma, const char* column)
    {
        // The column name is pasted into the query and the number is bound as a parameter.
        return shell::DE::CorsiDB().scalar(s("SELECT ") + s(column) + s(" FROM Domande WHERE NumDoma = ?"), {numDoma});
    }
    static void click(QWidget& w, const char* name) { w.findChild<QAbstractButton*>(s(name))->click(); }
    static QString currentRow(QWidget& w)
    {
        const QTableView* g = w.findChild<QTableView*>(s("grdDomande"));
        const QModelIndex i = g->currentIndex();
        // Returns the first column of the grid's current row, or an empty text when no row is
        // current.
        return i.isValid() ? g->model()->index(i.row(), 0).data().toString() : QString();
    }
    void answer(const QByteArray& body, int status = 200)
    {
        standin::Answer a;
        a.status = status;
        a.body = body;
        // Scripts one reply for the NREG path.
        m_standin.script(standin::StandIn::pathNReg(), a);
    }
    // The service takes the request and never completes its reply: the time limit ends the wait. The limit
    // is ample for the request, and a retry's whole exchange, to go through on a loaded machine.
    void noAnswer()
    {
        m_timeoutMs = 2000;
        standin::Answer never;
        // The held reply is never completed, so the body is never delivered.
        never.body = "999";
        never.held = true;
        m_standin.script(standin::StandIn::pathNReg(), never);
    }
    QString failureText() const
    {
        return s("Ritiro del numero di registrazione nuova domanda dal server ") + m_standin.baseUrl() +
               s(" non riuscito.\nE' pertanto impossibile inserire la domanda.");
    }

    test::ProgramFolder m_folder;
    standin::StandIn m_standin;
    test::ModalDriver m_driver;
    // Each prompt opened consumes one entry.
    QStringList m_emailAnswers; // "" cancels the prompt
    int m_timeoutMs = 0;
    QList<QUrl> m_opened;
};

TEST_F(CreationTest, PlainNumberCreatesTheApplicationAndMakesItCurrent)
{
    makeCurrent(12); // operator A 2; the new application is for A 1
    test::ScriptedMessages messages;
    reg::Seldoma w;
    w.findChild<QComboBox*>(s("cmbOpe"))->setCurrentIndex(0);
    // The blanks around the number are accepted: the application is created as 123.
    answer(" 123 ");
    // '+', '&' and '=' in the address test the form encoding.
    m_emailAnswers << s("m.rossi+fp&x=1@example.org");
    messages.answer(ui::Button::Ok);
    click(w, "cmdInserisci");

    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, s("Domanda inserita correttamente e selezionata."));
    EXPECT_EQ(messages.last().icon, ui::Icon::Information);
    EXPECT_EQ(messages.last().title, ui::Messages::programTitle());
    EXPECT_EQ(m_driver.opened(), QStringList({s("FrmnReg"), s("frmMailAggInst")}));

    EXPECT_EQ(cell(123, "Domanda").toLongLong(), 4); // A 1 in 001 holds 1 and 3
    EXPECT_EQ(cell(123, "DenominazioneOp").toString(), s("ALFA FORMAZIONE"));
    EXPECT_EQ(cell(123, "DenominazioneSL").toString(), s("ALFA SEDE LEGALE"));
    // Expected snapshot: application 123 of A 1, province 001 with its description, the operator
    // filter, NumDoma "123" in the INI file, and not printed.
    const Corrente expected{
        123,      s("A"), s("1"), s("ALFA FORMAZIONE"), s("001"), s("ALTAVILLA"), s("GrupOpe='A' AND Operatore=1"),
        s("123"), false};
    EXPECT_EQ(corrente(), expected);
    EXPECT_EQ(currentRow(w), s("123"));

    // The request: a POST of a percent-encoded form; the account travels as authorization only.
    const QList<standin::Received> sent = m_standin.receivedOn(standin::StandIn::pathNReg());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().method, QByteArray("POST"));
    // The form fields go in this order, with compo empty.
    const QList<std::pair<QString, QString>> form = {{s("gruppo"), s("A")},
                                                     {s("codice"), s("1")},
                                                     {s("compo"), QString()},
                                                     {s("applicativo"), s("ORVANTESKAL")},
                                                     {s("email"), s("m.rossi+fp&x=1@example.org")}};
    EXPECT_EQ(sent.first().form(), form);
    // '+' and '&' are percent-encoded, so '&' cannot be read as a field separator.
    EXPECT_TRUE(sent.first().body.contains("%2B")) << sent.first().body.toStdString();
    EXPECT_TRUE(sent.first().body.contains("%26")) << sent.first().body.toStdString();
    EXPECT_TRUE(sent.first().header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    EXPECT_FALSE(sent.first().target.contains("segreto"));
    EXPECT_TRUE(sent.first().hasHeader("Authorization"));
    // The shell state keeps the service path used for the request.
    EXPECT_EQ(shell::state().gServizio, s("cgi-bin/fp/nreg"));
}

// The number was given and the row written, but the new application fails to load: it is in the list, the
// current one stays so, and it is not said to be inserted and selected.
TEST_F(CreationTest, ANewApplicationThatFailsToLoadIsNotSaidToBeSelected)
{
    makeCurrent(12);
    const Corrente before = corrente();
    // A progressive number beyond 16 bits for the next application of A 1 in 001.
    shell::DE::CorsiDB().exec(s("UPDATE Domande SET Domanda = 40000 WHERE GrupOpe = 'A' AND Operatore = 1 AND "
                                "PROV = '001' AND Domanda = 3"));
    test::ScriptedMessages messages;
    reg::Seldoma w;
    w.findChild<QComboBox*>(s("cmbOpe"))->setCurrentIndex(0);
    answer("123");
    m_emailAnswers << s("a@example.org");
    messages.answer(ui::Button::Ok);
    click(w, "cmdInserisci");
    ASSERT_EQ(messages.shown().size(), 1);
    // Only the failure from SalvaVarINI is shown, not the message that the application was
    // inserted and selected.
    EXPECT_TRUE(messages.last().text.startsWith(s("Errore in 'SalvaVarINI' - 6 - ")))
        << messages.last().text.toStdString();
    // The row was still written with 40001, while the current application stays as before.
    EXPECT_EQ(cell(123, "Domanda").toLongLong(), 40001);
    EXPECT_EQ(corrente(), before);
}

TEST_F(CreationTest, ProgressiveNumberStartsAtOneThenFollowsTheHighest)
{
    seed::operatore(shell::DE::CorsiDB(), "C", 5, "DELTA");
    // Operator C 5 has no applications yet and one legal seat.
    seed::sede(shell::DE::CorsiDB(), "C", 5, 1, "SL", "DELTA SEDE LEGALE");
    m_standin.setNextNumber(900);
    test::ScriptedMessages messages;
    reg::Seldoma w;
    // Index 3 selects C 5 in the operator list.
    w.findChild<QComboBox*>(s("cmbOpe"))->setCurrentIndex(3);
    m_emailAnswers << s("a@example.org") << s("a@example.org");
    messages.answer(ui::Button::Ok).answer(ui::Button::Ok);
    click(w, "cmdInserisci");
    // The first application of an operator gets progressive 1.
    EXPECT_EQ(cell(900, "Domanda").toLongLong(), 1);
    // With 6 as the highest progressive, the next one is 6 + 1 = 7.
    shell::DE::CorsiDB().exec(s("UPDATE Domande SET Domanda = 6 WHERE NumDoma = 900"));
    click(w, "cmdInserisci");
    EXPECT_EQ(cell(901, "Domanda").toLongLong(), 7);
    EXPECT_EQ(shell::state().gNumDoma, 901);
}

TEST_F(CreationTest, ReplyThatIsNotAPlainNumberShowsTheErrorPageAndWritesNothing)
{
    struct Case {
        QByteArray body;
        int status;
    };
    // Each reply is an error text, a server error, not a plain number, empty, zero, or 4294967296,
    // which is 2^32 and just above the largest 32-bit unsigned value.
    const Case cases[] = {
        {"ERRORE: operatore 123 sconosciuto", 200},
        {"ERRORE 456", 200},
        {"<HTML><BODY>Internal Server Error</BODY></HTML>", 500},
        {"12a", 200},
        {"1,5", 200},
        {"", 200},
        {"0", 200},
        {"4294967296", 200},
    };
    makeCurrent(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const Corrente before = corrente();
        const qint64 rows = domande();
        m_opened.clear();
        test::ScriptedMessages messages;
        reg::Seldoma w;
        w.findChild<QComboBox*>(s("cmbOpe"))->setCurrentIndex(1); // another operator than the current one
        answer(c.body, c.status);
        m_emailAnswers << s("a@example.org");
        // One Ok for the server error notice and one for the failure message.
        messages.answer(ui::Button::Ok).answer(ui::Button::Ok);
        click(w, "cmdInserisci");

        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(messages.shown().at(0).text,
                  s("Si è verificato un errore sul server ") + m_standin.baseUrl() +
                      s(" (servizio: cgi-bin/fp/nreg), cliccando su OK il sistema cercherà di visualizzare ulteriori "
                        "informazioni sull'errore. Contattare il servizio assistenza ZAL riportando questo messaggio e "
                        "le informazioni visualizzate"));
        EXPECT_EQ(messages.shown().at(0).title, s("ERRORE"));
        EXPECT_EQ(messages.shown().at(0).icon, ui::Icon::Critical);
        EXPECT_EQ(messages.shown().at(1).text, failureText());
        EXPECT_EQ(messages.shown().at(1).icon, ui::Icon::Critical);
        // The reply body is saved as ErrServer.html with CRLF appended.
        EXPECT_EQ(m_folder.readFile(s("ErrServer.html")), c.body + "\r\n");
        ASSERT_EQ(m_opened.size(), 1);
        // That file is opened once, as a local file URL.
        EXPECT_EQ(m_opened.first(), QUrl::fromLocalFile(m_folder.filePath(s("ErrServer.html"))));
        EXPECT_EQ(domande(), rows);
        EXPECT_EQ(corrente(), before);
    }
}

TEST_F(CreationTest, ConnectionFailureOffersARetryThatStartsAgainFromTheEmailPrompt)
{
    makeCurrent(10);
    // The first request is held until the 2000 ms limit ends the wait. The second request gets
    // 321.
    noAnswer();
    answer("321");
    test::ScriptedMessages messages;
    reg::Seldoma w;
    m_emailAnswers << s("a@example.org") << s("b@example.org");
    // Ok to the error, Ok to the retry question, and Ok to the success message.
    messages.answer(ui::Button::Ok).answer(ui::Button::Ok).answer(ui::Button::Ok);
    click(w, "cmdInserisci");

    ASSERT_EQ(messages.shown().size(), 3);
    EXPECT_TRUE(messages.shown().at(0).text.startsWith(s("Si è verificato un errore: 12002 : ")));
    EXPECT_EQ(messages.shown().at(0).title, s("Errore"));
    EXPECT_EQ(messages.shown().at(1).text, s("Si è verificato un errore in fase di connessione con il server ") +
                                               m_standin.baseUrl() +
                                               s(" (servizio: cgi-bin/fp/nreg), è probabile che si tratti di un "
                                                 "errore temporaneo, Riprovare?"));
    EXPECT_EQ(messages.shown().at(1).buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(messages.shown().at(1).title, s("ERRORE"));
    EXPECT_EQ(messages.shown().at(2).text, s("Domanda inserita correttamente e selezionata."));
    // The retry asks for the e-mail again without reopening the registration dialog.
    EXPECT_EQ(m_driver.opened(), QStringList({s("FrmnReg"), s("frmMailAggInst"), s("frmMailAggInst")}));
    const QList<standin::Received> sent = m_standin.receivedOn(standin::StandIn::pathNReg());
    ASSERT_EQ(sent.size(), 2);
    // The retried request carries the second address.
    EXPECT_EQ(sent.at(1).form().last().second, s("b@example.org"));
    EXPECT_EQ(shell::state().gNumDoma, 321);
}

TEST_F(CreationTest, AConnectionDroppedBeforeTheReplySendsTheRequestOnlyOnce)
{
    // A drop after the request went out must not send it again behind the user's back: the service
    // would hand out a second number for the same application.
    makeCurrent(10);
    standin::Answer dropped;
    dropped.close = true;
    m_standin.script(standin::StandIn::pathNReg(), dropped);
    m_standin.setNextNumber(700);
    test::ScriptedMessages messages;
    reg::Seldoma w;
    m_emailAnswers << s("a@example.org") << s("a@example.org");
    messages.answer(ui::Button::Ok).answer(ui::Button::Ok).answer(ui::Button::Ok);
    click(w, "cmdInserisci");

    ASSERT_EQ(messages.shown().size(), 3);
    EXPECT_TRUE(messages.shown().at(0).text.startsWith(s("Si è verificato un errore: 12152 : ")));
    EXPECT_EQ(messages.shown().at(1).buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(messages.shown().at(2).text, s("Domanda inserita correttamente e selezionata."));
    EXPECT_EQ(m_standin.receivedOn(standin::StandIn::pathNReg()).size(), 2); // the dropped one and the retry
    EXPECT_EQ(shell::state().gNumDoma, 700);
}

TEST_F(CreationTest, DecliningTheRetryGivesTheCertificateAdviceAndEndsTheProgram)
{
    makeCurrent(10);
    noAnswer();
    const qint64 rows = domande();
    test::ScriptedMessages messages;
    reg::Seldoma w;
    m_emailAnswers << s("a@example.org");
    // Ok to the error, Cancel to the retry question, and Ok to the advice. The program end arrives
    // as the exception thrown out of the click.
    messages.answer(ui::Button::Ok).answer(ui::Button::Cancel).answer(ui::Button::Ok);
    EXPECT_THROW(click(w, "cmdInserisci"), shell::ProgramEnded);
    ASSERT_EQ(messages.shown().size(), 3);
    const QString advice = messages.last().text;
    EXPECT_TRUE(advice.startsWith(s("L'errore che si è verificato potrebbe essere causato dalla mancanza di "
                                    "autorizzazione per accedere al server ") +
                                  m_standin.baseUrl()));
    EXPECT_TRUE(advice.contains(ServiceClient::certificatePage()));
    EXPECT_TRUE(advice.endsWith(s("contattare il servizio di assistenza Z.A.L.Impossibile continuare con "
                                  "l'esecuzione dell'applicativo, il programma verrà terminato.")));
    EXPECT_EQ(messages.last().title, s("ERRORE"));
    // No row was added.
    EXPECT_EQ(domande(), rows);
}

TEST_F(CreationTest, NoEmailOrCancelledDialogSendsNothingAndKeepsTheCurrentApplication)
{
    makeCurrent(10);
    const Corrente before = corrente();
    {
        test::ScriptedMessages messages;
        reg::Seldoma w;
        w.findChild<QComboBox*>(s("cmbOpe"))->setCurrentIndex(1);
        // Both prompts are cancelled.
        m_emailAnswers << QString() << QString();
        // Yes to "Specificarlo ora?" reopens the prompt, whose second cancel gets No. The two Ok
        // answers go to the stop message and the failure message.
        messages.answer(ui::Button::Yes).answer(ui::Button::No).answer(ui::Button::Ok).answer(ui::Button::Ok);
        click(w, "cmdInserisci");
        ASSERT_EQ(messages.shown().size(), 4);
        EXPECT_EQ(messages.shown().at(0).text,
                  s("E' necessario specificare un indirizzo e-mail per procedere.\nSpecificarlo ora?"));
        EXPECT_EQ(messages.shown().at(0).title, s("E-Mail"));
        EXPECT_EQ(messages.shown().at(0).buttons, ui::Buttons::YesNo);
        EXPECT_EQ(messages.shown().at(2).text, s("E' impossibile continuare.\nTrasmissione interrotta."));
        EXPECT_EQ(messages.shown().at(2).title, s("ERRORE"));
        EXPECT_EQ(messages.shown().at(3).text, failureText());
    }
    EXPECT_TRUE(m_standin.received().isEmpty());
    EXPECT_EQ(corrente(), before);

    // "Annulla" of the registration dialog itself.
    m_driver.on(s("FrmnReg"), [](QDialog& d) { d.findChild<QAbstractButton*>(s("Command2"))->click(); });
    test::ScriptedMessages messages;
    reg::Seldoma w;
    w.findChild<QComboBox*>(s("cmbOpe"))->setCurrentIndex(2);
    messages.answer(ui::Button::Ok);
    click(w, "cmdInserisci");
    EXPECT_EQ(messages.last().text, failureText());
    EXPECT_TRUE(m_standin.received().isEmpty());
    EXPECT_EQ(corrente(), before);
}

TEST_F(CreationTest, MissingLegalSeatOrNumberInUseIsReportedAndNothingIsWritten)
{
    struct Case {
        int operatorItem;
        QByteArray reply;
        QString message;
    };
    // Item 2 is operator B 7, which has no legal seat. Item 0 gets reply 12, a number already held
    // by an existing application.
    const Case cases[] = {
        {2, "555", s("Manca la sede legale dell'Operatore B - 7. Impossibile inserire la domanda.")},
        {0, "12",
         s("Numero registrazione Nuova Proposta non valido, o impossibile da recuperare. Si è verificato un errore sul "
           "server ") +
             m_standin.baseUrl() +
             s(" in fase di acquisizione del numero di registrazione per la nuova proposta (servizio:cgi-bin/fp/nreg). "
               "Contattare il servizio di assistenza ZAL riportando questo messaggio")},
    };
    makeCurrent(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        const Corrente before = corrente();
        const qint64 rows = domande();
        test::ScriptedMessages messages;
        reg::Seldoma w;
        w.findChild<QComboBox*>(s("cmbOpe"))->setCurrentIndex(c.operatorItem);
        answer(c.reply);
        m_emailAnswers << s("a@example.org");
        messages.answer(ui::Button::Ok).answer(ui::Button::Ok);
        click(w, "cmdInserisci");
        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(messages.shown().at(0).text, c.message);
        EXPECT_EQ(messages.shown().at(0).icon, ui::Icon::Critical);
        EXPECT_EQ(messages.shown().at(1).text, failureText());
        EXPECT_EQ(domande(), rows);
        // Application 12 still belongs to operator 2, so the existing row was not overwritten.
        EXPECT_EQ(cell(12, "Operatore").toLongLong(), 2);
        EXPECT_EQ(corrente(), before);
    }
}

TEST_F(CreationTest, UnusableServiceAddressIsReportedWithoutARequest)
{
    makeCurrent(10);
    const Corrente before = corrente();
    shell::state().gIni.setSezione(s("CONNESSIONE"));
    // An empty NREG address leaves the client nothing to send to.
    shell::state().gIni.Scrivi(s("NREG"), QString());
    test::ScriptedMessages messages;
    reg::Seldoma w;
    m_emailAnswers << s("a@example.org");
    messages.answer(ui::Button::Ok).answer(ui::Button::Ok);
    click(w, "cmdInserisci");
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(messages.shown().at(0).text.startsWith(s("Numero registrazione Nuova Proposta non valido")));
    EXPECT_EQ(messages.shown().at(0).title, s("ORVANTESKAL"));
    EXPECT_EQ(messages.shown().at(1).text, failureText());
    // The error is reported before any request is sent.
    EXPECT_TRUE(m_standin.received().isEmpty());
    EXPECT_EQ(corrente(), before);
}

} // namespace
