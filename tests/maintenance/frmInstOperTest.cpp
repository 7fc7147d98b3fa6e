#include "ModalDriver.h"
#include "StandInFixture.h"

#include "maintenance/frmConferma.h"
#include "maintenance/frmInstOper.h"
#include "shell/State.h"
#include "shell/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using maintenance::frmConferma;
using maintenance::frmInstOper;

namespace {

// Longer than the 42 characters frmConferma shows, so its confirmation line expects
// nome50.left(42) followed by "...".
const QString nome50 = u"CENTRO DI FORMAZIONE PROFESSIONALE VALLE DEL SOLE"_s;

// A small register the stand-in serves: operators A 5, A 12 and B 1 with their seats.
class frmInstOperTest : public test::StandInFixture {
protected:
    // The base SetUp runs first because standIn and folder are used below. The register also holds
    // C 7, which no test asks for, so the download test can check that only the requested
    // operators are written.
    void SetUp() override
    {
        StandInFixture::SetUp();
        // Each record is CRLF-ended, with #-wrapped fields separated by commas; the group and code
        // come first, and frmConferma later shows the fifth field and the third (the name).
        writeData(u"oper.tx1"_s, "#A#,#5#,#ENTE FORMAZIONE ALFA#,#1#,#01234567890#\r\n"
                                 "#A#,#12#,#" +
                                     nome50.toLatin1() +
                                     "#,#1#,#09876543210#\r\n"
                                     "#B#,#1#,#SCUOLA BETA#,#2#,#11111111111#\r\n"
                                     "#C#,#7#,#NON RICHIESTO#,#2#,#22222222222#\r\n");
        writeData(u"compo.tx1"_s, "#A#,#5#,#1#,#SL#,#SEDE ALFA#\r\n"
                                  "#A#,#12#,#1#,#SL#,#SEDE GAMMA#\r\n"
                                  "#B#,#1#,#1#,#SL#,#SEDE BETA#\r\n"
                                  "#C#,#7#,#1#,#SL#,#SEDE C#\r\n");
        standIn->setDataFolder(m_data.path());
        // The trailing "@" is not part of the credentials sent: the download test expects Basic of
        // "utente:segreto".
        shell::state().gPwdServer = u"utente:segreto@"_s;
    }

    void writeData(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_data.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // setText fills the boxes directly, so the per-key rules checked in
    // GroupBoxTakesOneCapitalAndNoHash do not apply here.
    static void insert(frmInstOper& w, const QString& g, const QString& c)
    {
        w.findChild<QLineEdit*>(u"TxtGrup"_s)->setText(g);
        w.findChild<QLineEdit*>(u"TxtOper"_s)->setText(c);
        w.CmdIns_Click();
    }

    static QStringList items(const frmInstOper& w)
    {
        QStringList list;
        for (int i = 0; i < w.LstElenco()->count(); ++i)
            list << w.LstElenco()->item(i)->text();
        return list;
    }

    bool exists(const QString& name) const { return QFile::exists(folder->filePath(name)); }

    // frmConferma accepts with a valid address; its list is kept for the test.
    void confirmWith(test::ModalDriver& modal, QStringList* lines = nullptr)
    {
        modal.on(u"frmConferma"_s, [lines](QDialog& d) {
            auto* lista = d.findChild<QListWidget*>(u"Lista"_s);
            for (int i = 0; lines && i < lista->count(); ++i)
                *lines << lista->item(i)->text();
            d.findChild<QLineEdit*>(u"txtEMail"_s)->setText(u"referente@esempio.it"_s);
            d.findChild<QPushButton*>(u"cmdConferma"_s)->click();
        });
    }

    QTemporaryDir m_data;
};

// Items are the group padded to 7, "-", and the code right-aligned in 6. Because of that padding,
// plain text order puts "    5" before "   12", and an empty code before "1".
TEST_F(frmInstOperTest, ListKeepsSortedUniqueItemsUpToTheLimit)
{
    frmInstOper w;
    insert(w, u"B"_s, u"1"_s);
    insert(w, u"A"_s, u"12"_s);
    insert(w, u"A"_s, u"5"_s);
    // The duplicate A 5 is dropped, an empty group adds nothing, and B with an empty code is
    // accepted.
    insert(w, u"A"_s, u"5"_s);
    insert(w, QString(), u"9"_s); // no group: nothing
    insert(w, u"B"_s, QString());
    EXPECT_EQ(items(w),
              (QStringList{u"A      -     5"_s, u"A      -    12"_s, u"B      -      "_s, u"B      -     1"_s}));
    EXPECT_TRUE(w.TrovaDoppi(u"A      -    12"_s));
    // TrovaDoppi compares the whole padded text, so one space fewer does not match.
    EXPECT_FALSE(w.TrovaDoppi(u"A      -   12"_s));

    // After sorting, row 2 is "B      -      ", the entry with no code.
    w.LstElenco()->setCurrentRow(2);
    w.CmdCanc_Click();
    EXPECT_FALSE(w.TrovaDoppi(u"B      -      "_s));
    EXPECT_EQ(w.LstElenco()->count(), 3);

    // Codes from 100 upward never repeat the ones already in the list, so each insert adds a row
    // until MaxVoci.
    for (int i = 100; w.LstElenco()->count() < frmInstOper::MaxVoci; ++i)
        insert(w, u"D"_s, QString::number(i));
    // Exactly one box is queued, for the limit warning shown by the next insert.
    messages.answer();
    insert(w, u"E"_s, u"1"_s);
    EXPECT_EQ(w.LstElenco()->count(), frmInstOper::MaxVoci);
    EXPECT_EQ(messages.last().text, u"E' stato raggiunto il limite massimo di aziende scaricabili da Internet"_s);
    EXPECT_EQ(messages.last().title, u"Attenzione"_s);
    EXPECT_EQ(w.findChild<QLineEdit*>(u"TxtGrup"_s)->text(), u"E"_s); // the boxes keep their text
}

TEST_F(frmInstOperTest, GroupBoxTakesOneCapitalAndNoHash)
{
    frmInstOper w;
    auto* grup = w.findChild<QLineEdit*>(u"TxtGrup"_s);
    messages.answer();
    // "#" is refused with a warning box and "b" is upper-cased; the box then holds one character,
    // so the later "c" is ignored.
    QTest::keyClicks(grup, u"#b"_s);
    EXPECT_EQ(grup->text(), u"B"_s);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, u"Verifica cancelletto"_s);
    QTest::keyClicks(grup, u"c"_s);
    EXPECT_EQ(grup->text(), u"B"_s);
}

TEST_F(frmInstOperTest, EmptyListAndAnnulla)
{
    frmInstOper w;
    messages.answer();
    // With an empty list the dialog shows a critical box and sends nothing.
    w.cmdConferma_Click();
    EXPECT_EQ(messages.last().text, u"E' necessario imputare almeno un Operatore."_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(standIn->received().isEmpty());

    // Annulla marks the download mode as "annulla" and rejects the dialog.
    w.findChild<QPushButton*>(u"cmdAnnulla"_s)->click();
    EXPECT_EQ(shell::state().gModoScarico, u"annulla"_s);
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(frmInstOperTest, WindowCannotBeClosedWhileTheRequestWaits)
{
    // held keeps the reply open, so the dialog is still waiting when the queued lambda runs from
    // inside that wait.
    standIn->script(standin::StandIn::pathAggiornaDB(), {.body = "ERRORE: lento", .held = true});
    shell::state().gModoScarico = u"aggiornamento"_s;
    frmInstOper w;
    insert(w, u"A"_s, u"5"_s);
    bool busy = false;
    // The stand-in has the request and answers it only once the window has been asked to close.
    QObject::connect(
        standIn.get(), &standin::StandIn::requestReceived, &w,
        [&] {
            busy = w.client().isBusy();
            EXPECT_FALSE(w.findChild<QPushButton*>(u"cmdConferma"_s)->isEnabled());
            // Asked to close while busy, the dialog stays open and keeps the mode, as the check
            // after cmdConferma_Click shows. The release then ends the reply with an "ERRORE"
            // service error, and the queued answer takes its box.
            w.reject();
            standIn->release();
        },
        Qt::QueuedConnection);
    messages.answer();
    w.cmdConferma_Click();
    EXPECT_TRUE(busy);
    EXPECT_EQ(shell::state().gModoScarico, u"aggiornamento"_s);
    // Once the request is over, reject works and sets "annulla".
    w.reject();
    EXPECT_EQ(shell::state().gModoScarico, u"annulla"_s);
}

TEST_F(frmInstOperTest, DownloadAnsweredByTheStandInIsUnpackedAndConfirmed)
{
    test::ModalDriver modal;
    QStringList lines;
    confirmWith(modal, &lines);
    shell::state().gModoScarico = u"aggiornamento"_s;

    frmInstOper w;
    insert(w, u"A"_s, u"5"_s);
    insert(w, u"B"_s, u"1"_s);
    insert(w, u"A"_s, u"12"_s);
    // The body follows the sorted list (A 5, A 12, B 1), not the insertion order.
    w.findChild<QPushButton*>(u"cmdConferma"_s)->click();

    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(modal.opened(), QStringList{u"frmConferma"_s});
    ASSERT_EQ(standIn->received().size(), 1);
    const standin::Received& r = standIn->received().first();
    EXPECT_EQ(r.target, "/cgi-bin/fp/aggiornadb");
    EXPECT_EQ(r.body, "g=A&c=5&g=A&c=12&g=B&c=1");
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.header("Authorization"), "Basic " + QByteArray("utente:segreto").toBase64());

    EXPECT_EQ(folder->readFile(u"oper.tx1"_s), "#A#,#5#,#ENTE FORMAZIONE ALFA#,#1#,#01234567890#\r\n"
                                               "#A#,#12#,#" +
                                                   nome50.toLatin1() +
                                                   "#,#1#,#09876543210#\r\n"
                                                   "#B#,#1#,#SCUOLA BETA#,#2#,#11111111111#\r\n");
    EXPECT_TRUE(folder->readFile(u"compo.tx1"_s).contains("SEDE GAMMA"));
    EXPECT_FALSE(folder->readFile(u"compo.tx1"_s).contains("SEDE C"));
    EXPECT_FALSE(exists(u"$tmpDenOp.tx1"_s));
    EXPECT_EQ(w.fileScaricati(), (QStringList{u"oper.tx1"_s, u"compo.tx1"_s}));
    EXPECT_EQ(shell::GetSetting(u"E-Mail"_s, {}), u"referente@esempio.it"_s);
    EXPECT_EQ(shell::state().gModoScarico, u"aggiornamento"_s);
    // Each line is group+code padded to 10, the fifth field, three spaces, and the name cut to 42
    // characters plus "..." when longer.
    EXPECT_EQ(lines, (QStringList{u"A5        01234567890   ENTE FORMAZIONE ALFA"_s,
                                  u"A12       09876543210   "_s + nome50.left(42) + u"..."_s,
                                  u"B1        11111111111   SCUOLA BETA"_s}));
}

TEST_F(frmInstOperTest, AnnullaInTheConfirmationDeletesOnlyThisDownload)
{
    // altro.tx1 is not part of this download, so undoing it must leave it alone.
    folder->writeFile(u"altro.tx1"_s, "#X#\r\n");
    test::ModalDriver modal;
    modal.on(u"frmConferma"_s, [](QDialog& d) { d.findChild<QPushButton*>(u"cmdAnnulla"_s)->click(); });

    frmInstOper w;
    insert(w, u"A"_s, u"5"_s);
    w.cmdConferma_Click();
    // Annulla in frmConferma deletes the two downloaded files, re-enables both buttons and keeps
    // the list for another try.
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_FALSE(exists(u"oper.tx1"_s));
    EXPECT_FALSE(exists(u"compo.tx1"_s));
    EXPECT_TRUE(exists(u"altro.tx1"_s));
    EXPECT_TRUE(w.findChild<QPushButton*>(u"cmdConferma"_s)->isEnabled());
    EXPECT_TRUE(w.findChild<QPushButton*>(u"cmdAnnulla"_s)->isEnabled());
    EXPECT_EQ(w.LstElenco()->count(), 1);

    // A second CONFERMA sends the list again.
    confirmWith(modal);
    w.cmdConferma_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(standIn->received().size(), 2);
    EXPECT_TRUE(exists(u"oper.tx1"_s));
}

TEST_F(frmInstOperTest, SampleRegisterDownload)
{
    // Serves the sample register, whose package carries more files than the fixture's small one.
    standIn->setDataFolder(QStringLiteral(ORV_SAMPLE_DIR));
    test::ModalDriver modal;
    QStringList lines;
    confirmWith(modal, &lines);
    frmInstOper w;
    insert(w, u"A"_s, u"118"_s);
    w.cmdConferma_Click();
    EXPECT_TRUE(messages.shown().isEmpty());
    ASSERT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.value(0).startsWith(u"A118      "_s));
    QStringList written = w.fileScaricati();
    // Sorted case-insensitively so the check does not depend on the order the files came in the
    // package.
    written.sort(Qt::CaseInsensitive);
    EXPECT_EQ(written, (QStringList{u"aggiorna.tab"_s, u"compo.tx1"_s, u"oper.tx1"_s, u"ParamPFA.tx1"_s,
                                    u"sediocc.tx1"_s, u"sediutil.tx1"_s}));
    EXPECT_TRUE(exists(u"aggiorna.tab"_s));
    EXPECT_TRUE(folder->readFile(u"sediutil.tx1"_s).startsWith("#A#,#118#,#1#\r\n"));
}

// page marks a reply saved as ErrServer.html and opened, whose text is not compared.
struct FailedReply {
    const char* name;
    standin::Answer answer;
    QString title;
    bool page;
};

TEST_F(frmInstOperTest, RepliesThatAreNoPackageAreReportedAndNothingIsUnpacked)
{
    // The first case carries package-like lines and an ERRORE line, and is still treated as a
    // service error with nothing unpacked.
    const FailedReply cases[] = {
        {"service error",
         {200, "oper.tx1\r\n#A#,#5#\r\nEOF\r\nERRORE: operatore sconosciuto\r\n"},
         u"Errore restituito dal Server"_s,
         false},
        {"empty reply", {200, ""}, u"Errore restituito dal Server"_s, false},
        {"html page with status 500", {500, "<html><body>oper.tx1</body></html>", "text/html"}, u"ERRORE"_s, true},
    };
    for (const FailedReply& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes and opened pages are reset for each case, and ErrServer.html is removed at the
        // end, so each case's checks see only its own reply.
        messages.clear();
        opened.clear();
        standIn->script(standin::StandIn::pathAggiornaDB(), c.answer);
        frmInstOper w;
        insert(w, u"A"_s, u"5"_s);
        messages.answer();
        w.cmdConferma_Click();
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().title, c.title);
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        if (!c.page) {
            EXPECT_TRUE(messages.last().text.startsWith(
                u"Operazione non riuscita (servizio: cgi-bin/fp/aggiornadb). Il server ha restituito il seguente "
                u"messaggio di errore: \r\n\r\n"_s +
                QString::fromLatin1(c.answer.body) + u"\r\n\r\n"_s));
        }
        EXPECT_EQ(opened.size(), c.page ? 1 : 0);
        EXPECT_EQ(exists(u"ErrServer.html"_s), c.page);
        EXPECT_FALSE(exists(u"oper.tx1"_s));
        EXPECT_FALSE(exists(u"$tmpDenOp.tx1"_s));
        EXPECT_TRUE(w.findChild<QPushButton*>(u"cmdConferma"_s)->isEnabled());
        EXPECT_NE(w.result(), QDialog::Accepted);
        QFile::remove(folder->filePath(u"ErrServer.html"_s));
    }
}

TEST_F(frmInstOperTest, LowerCaseErroreIsStillAPackage)
{
    standIn->script(standin::StandIn::pathAggiornaDB(),
                    {200, "oper.tx1\r\n#A#,#5#,#terrore e affini#,#1#,#X#\r\ncompo.tx1\r\n#A#,#5#,#1#\r\nEOF\r\n"});
    test::ModalDriver modal;
    confirmWith(modal);
    frmInstOper w;
    insert(w, u"A"_s, u"5"_s);
    w.cmdConferma_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(folder->readFile(u"oper.tx1"_s).contains("terrore"));
}

TEST_F(frmInstOperTest, PackageWithoutOperatorsIsReportedAndUndone)
{
    standIn->script(
        standin::StandIn::pathAggiornaDB(),
        {200, "compo.tx1\r\n#A#,#5#,#1#\r\nEOF\r\n../fuori.tx1\r\n#A#\r\nEOF\r\nORVANTESKAL.INI\r\n[x]\r\n"});
    test::ModalDriver modal;
    frmInstOper w;
    insert(w, u"A"_s, u"5"_s);
    messages.answerOk(2);
    w.cmdConferma_Click();
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(messages.shown().at(0).text.contains(u"../fuori.tx1"_s));
    EXPECT_TRUE(messages.shown().at(0).text.contains(u"ORVANTESKAL.INI"_s));
    EXPECT_TRUE(messages.shown().at(1).text.startsWith(u"Nessun operatore ricevuto"_s));
    EXPECT_TRUE(modal.opened().isEmpty());
    EXPECT_FALSE(exists(u"compo.tx1"_s));
    EXPECT_EQ(folder->filesOutside(), QStringList());
    EXPECT_FALSE(folder->readFile(u"ORVANTESKAL.INI"_s).contains("[x]"));
    EXPECT_NE(w.result(), QDialog::Accepted);
}

TEST_F(frmInstOperTest, UntrustedCertificateShowsTheAdviceThenTheServiceError)
{
    startStandIn(true, false);
    frmInstOper w;
    insert(w, u"A"_s, u"5"_s);
    messages.answerOk(2);
    w.cmdConferma_Click();
    ASSERT_EQ(messages.shown().size(), 2);
    const QString transfer = messages.shown().at(0).text;
    EXPECT_EQ(messages.shown().at(0).title, u"Errore di trasmissione"_s);
    EXPECT_TRUE(transfer.startsWith(u"Si è verificato un errore in trasmissione, 12045 : "_s));
    EXPECT_TRUE(transfer.contains(u"per l'accesso al server sicuro 127.0.0.1."_s));
    EXPECT_TRUE(transfer.contains(u"CA_ROOT.DER"_s));
    EXPECT_EQ(messages.shown().at(1).title, u"Errore restituito dal Server"_s);
    // The second box repeats the whole transfer text as the server error.
    EXPECT_TRUE(messages.shown().at(1).text.contains(transfer));
    EXPECT_FALSE(exists(u"oper.tx1"_s));
}

TEST(frmConfermaLines, NamesAreCutAfter42Characters)
{
    const QString nome42 = QString(42, u'N');
    // A 42-character name is kept whole, and 44 characters become 42 plus "...". Group+code is
    // padded to 10 ("A123" + 6 spaces, "B123456" + 3), then the fifth field and three spaces.
    EXPECT_EQ(frmConferma::rigaLista(u"#A#,#123#,#"_s + nome42 + u"#,#1#,#CF#"_s), u"A123      CF   "_s + nome42);
    EXPECT_EQ(frmConferma::rigaLista(u"#A#,#123#,#"_s + nome42 + u"XY#,#1#,#CF#"_s),
              u"A123      CF   "_s + nome42 + u"..."_s);
    EXPECT_EQ(frmConferma::rigaLista(u"#B#,#123456#,#X#,#1#,#CF#"_s), u"B123456   CF   X"_s);
}

} // namespace
