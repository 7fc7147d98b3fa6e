#include "StandInFixture.h"

#include "net/ServiceClient.h"
#include "transmission/VerificaVersione.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using net::ServiceClient;

namespace {

class VerificaVersioneTest : public test::StandInFixture {};

// One expected message box, matched by position against messages.shown().
struct Box {
    ui::Icon icon;
    QString title;
    QString text; // the whole text, or its beginning when it ends with "*"
};

// An empty boxes list means the check must decide without showing anything.
struct VersionCase {
    const char* name;
    QString programVersion;
    QByteArray reply;
    bool result;
    QList<Box> boxes;
};

const QString crlf = u"\r\n"_s;

QList<VersionCase> versionCases()
{
    // Title shared by every case where the reply is taken as the service's own error rather than a
    // verdict.
    const QString serviceError = u"Errore restituito dal Server"_s;
    // The replies hold '#'-separated fields: a minimum version, a latest version, a status letter
    // and an optional message. For example, 1.0.1 against "1.0.0#1.0.2#X#" is above the minimum
    // 1.0.0 but below the latest 1.0.2, so it warns and still returns true.
    return {
        {"latest version passes silently", u"1.0.1"_s, "1.0.0#1.0.1#X#", true, {}},
        {"older than the latest warns and passes",
         u"1.0.1"_s,
         "1.0.0#1.0.2#X#",
         true,
         {{ui::Icon::Exclamation, u"Controllo Versione"_s,
           u"La presente versione dell'applicativo ( 1.0.1 ) non è la più recente."_s + crlf +
               u"Si consiglia di scaricare da Internet la nuova versione: 1.0.2"_s + crlf +
               u"La trasmissione avverrà comunque."_s}}},
        {"below the minimum is refused",
         u"1.0.1"_s,
         "1.0.2#1.0.2#X#",
         false,
         {{ui::Icon::Critical, u"Controllo Versione"_s,
           u"La presente versione dell'applicativo ( 1.0.1 ) non è autorizzata a trasmettere."_s + crlf +
               u"Scaricare da Internet la nuova versione: 1.0.2"_s}}},
        {"versions compare by number, 1.0.10 above 1.0.9", u"1.0.10"_s, "1.0.9#1.0.10#X#", true, {}},
        {"1.0.9 below a minimum of 1.0.10",
         u"1.0.9"_s,
         "1.0.10#1.0.10#X#",
         false,
         {{ui::Icon::Critical, u"Controllo Versione"_s, u"La presente versione dell'applicativo ( 1.0.9 )*"_s}}},
        {"status M shows its message, then compares",
         u"1.0.1"_s,
         "1.0.0#1.0.2#M#Manutenzione sabato#",
         true,
         {{ui::Icon::Information, u"Trasmissione"_s, u"Manutenzione sabato"_s},
          {ui::Icon::Exclamation, u"Controllo Versione"_s, u"*"_s}}},
        {"status A shows its message and refuses",
         u"1.0.1"_s,
         "1.0.0#1.0.1#A#Trasmissioni chiuse#",
         false,
         {{ui::Icon::Critical, u"Trasmissione"_s, u"Trasmissioni chiuse"_s}}},
        {"status S refuses with the fixed text",
         u"1.0.1"_s,
         "1.0.0#1.0.1#S#",
         false,
         {{ui::Icon::Exclamation, u"Controllo Versione"_s,
           u"La presente versione dell'applicativo ( 1.0.1 ) non è più gestita dalla Regione."_s + crlf +
               u"Impossibile effettuare la trasmissione, per ulteriori informazioni contattare il servizio di "
               u"assistenza ZAL."_s}}},
        {"an empty reply is an error, not a pass",
         u"1.0.1"_s,
         "",
         false,
         {{ui::Icon::Critical, serviceError, u"Operazione non riuscita (servizio: cgi-bin/fp/versione)*"_s}}},
        {"a reply without versions is an error",
         u"1.0.1"_s,
         "benvenuto",
         false,
         {{ui::Icon::Critical, serviceError, u"*"_s}}},
        {"errore in any case is the service's error",
         u"1.0.1"_s,
         "1.0.0#1.0.1#X#eRRore interno#",
         false,
         {{ui::Icon::Critical, serviceError, u"*"_s}}},
        {"an html tag makes it a server page",
         u"1.0.1"_s,
         "1.0.0#1.0.1#X#<hr>#",
         false,
         {{ui::Icon::Critical, u"ERRORE"_s, u"Si è verificato un errore sul server *"_s}}},
        {"other tags are no page", u"1.0.1"_s, "1.0.0#1.0.1#X#<b>avviso</b>#", true, {}},
    };
}

TEST_F(VerificaVersioneTest, RepliesOfTheVersionService)
{
    for (const VersionCase& c : versionCases()) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases, so boxes from the previous case must not be counted
        // again.
        messages.clear();
        standIn->script(standin::StandIn::pathVersione(), {200, c.reply});
        messages.answerOk(int(c.boxes.size()));
        ServiceClient client;
        EXPECT_EQ(transmission::VerificaVersione(client, false, c.programVersion), c.result);
        // ASSERT keeps the loop below from indexing past shown(); a failure ends the whole test,
        // not only this case.
        ASSERT_EQ(messages.shown().size(), c.boxes.size());
        for (int i = 0; i < c.boxes.size(); ++i) {
            const test::ShownBox& shown = messages.shown().at(i);
            const Box& want = c.boxes.at(i);
            EXPECT_EQ(shown.icon, want.icon) << i;
            EXPECT_EQ(shown.title, want.title) << i;
            // The star is dropped before the prefix test, so a text of "*" alone checks only the
            // icon and the title.
            if (want.text.endsWith(u'*')) {
                EXPECT_TRUE(shown.text.startsWith(want.text.chopped(1))) << shown.text.toStdString();
            } else {
                EXPECT_EQ(shown.text, want.text);
            }
        }
    }
}

TEST_F(VerificaVersioneTest, AccountTextOnlyWhenAsked)
{
    shell::state().gPwdServer = u"utente:segreto@"_s;
    ServiceClient client;
    // The first request is sent with the account text and the second without it; receivedOn keeps
    // that order.
    EXPECT_TRUE(transmission::VerificaVersione(client, true, u"1.0.1"_s));
    EXPECT_TRUE(transmission::VerificaVersione(client, false, u"1.0.1"_s));
    const auto received = standIn->receivedOn(standin::StandIn::pathVersione());
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received.at(0).header("Authorization"), "Basic " + QByteArray("utente:segreto").toBase64());
    EXPECT_FALSE(received.at(1).hasHeader("Authorization"));
    for (const standin::Received& r : received) {
        EXPECT_EQ(r.target, "/cgi-bin/fp/versione");
        // The body is the same whether or not the account text is sent.
        EXPECT_EQ(r.body, "applicativo=ORVANTESKAL&anno=2016");
    }
}

TEST_F(VerificaVersioneTest, TransferFailureRefuses)
{
    standIn->stop();
    messages.answerOk(2);
    ServiceClient client;
    EXPECT_FALSE(transmission::VerificaVersione(client, true));
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown().at(1).title, u"Errore di connessione"_s);
}

// Versions compare component by component as numbers: missing components count as zero, leading
// zeros are ignored, and a component wider than a signed 64-bit integer still ranks above a short
// one.
TEST(ConfrontaVersioni, NumericComponents)
{
    using transmission::confrontaVersioni;
    EXPECT_GT(confrontaVersioni(u"1.0.10"_s, u"1.0.9"_s), 0);
    EXPECT_LT(confrontaVersioni(u"1.0.9"_s, u"1.0.10"_s), 0);
    EXPECT_EQ(confrontaVersioni(u"1.0"_s, u"1.0.0"_s), 0);
    EXPECT_EQ(confrontaVersioni(u"1.00.1"_s, u"1.0.1"_s), 0);
    EXPECT_GT(confrontaVersioni(u"2"_s, u"1.99.99"_s), 0);
    EXPECT_GT(confrontaVersioni(u"1.0.12345678901234567890"_s, u"1.0.9"_s), 0);
    // A version is digits separated by single dots: empty text, an empty component or a letter is
    // refused.
    EXPECT_TRUE(transmission::isVersion(u"1.0.1"_s));
    EXPECT_FALSE(transmission::isVersion(u""_s));
    EXPECT_FALSE(transmission::isVersion(u"1..0"_s));
    EXPECT_FALSE(transmission::isVersion(u"1.0a"_s));
}

} // namespace
