/*
 * Tests the company download. FrmScaricoAziende builds a list of group/code entries and, on
 * confirmation, sets shell::state().gModoScarico and gParametriScarico.
 * CompanyDownload::ScaricoAziende then posts that body to the fixture's service and writes the
 * reply's Operatori.txt and Componenti.txt. It loads them into PromotoriSostenitori_Oper and
 * PromotoriSostenitori_Compo and dates "LastUpdate" on success. mostraSelezione must run before
 * ScaricoAziende. Dialogs are answered by ModalDriver handlers, message boxes by scripted answers
 * in the order shown, and failed or empty rounds move their files to BAD.
 */
#include "MaintenanceFixture.h"
#include "ModalDriver.h"
#include "StandInFixture.h"

#include "maintenance/CompanyDownload.h"
#include "maintenance/FrmScaricoAziende.h"
#include "maintenance/LogViewer.h"
#include "maintenance/ReferenceTables.h"
#include "maintenance/SeatRecords.h"
#include "shell/State.h"
#include "shell/UserSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using maintenance::CompanyDownload;
using maintenance::FrmScaricoAziende;

namespace {

// lastUpdate returns this when "LastUpdate" is not stored, so a test can tell "never written" from
// any date.
const QString Assente = u"<assente>"_s;

QString voce(const QString& g, const QString& c)
{
    // A list entry as the dialog shows it: the group, six blanks, a dash and a blank, then the
    // code right-aligned in five characters. voce("E", "1") gives "E      -     1".
    return g + u"      - "_s + QString(5 - c.size(), u' ') + c;
}

void inserisci(FrmScaricoAziende& w, const QString& g, const QString& c)
{
    // The dialog reads the boxes rather than taking arguments, so each entry is typed in and
    // Insert is pressed as a user would.
    w.findChild<QLineEdit*>(u"TxtGrup"_s)->setText(g);
    w.findChild<QLineEdit*>(u"TxtOper"_s)->setText(c);
    w.CmdIns_Click();
}

void intervallo(FrmScaricoAziende& w, const QString& g, const QString& da, const QString& a)
{
    // The range boxes (group, first code, last code) use the same Insert button, which adds one
    // entry for each code of the run.
    w.findChild<QLineEdit*>(u"TxtGr1"_s)->setText(g);
    w.findChild<QLineEdit*>(u"Txtda1"_s)->setText(da);
    w.findChild<QLineEdit*>(u"Txta1"_s)->setText(a);
    w.CmdIns_Click();
}

int barra(const FrmScaricoAziende& w)
{
    // The bar's value tracks the number of entries in the list.
    return w.findChild<QProgressBar*>(u"PrgBar"_s)->value();
}

// The stand-in serves the sample companies (group E, codes 10007, 10014, ... step 7).
class CompanyDownloadTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        folder->createDatabase();
        // The clock is fixed so that the date written to "LastUpdate" is known. The service
        // answers from the sample companies folder.
        folder->setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        standIn->setDataFolder(QStringLiteral(ORV_SAMPLE_DIR "/aziende"));
        modals.emplace();
    }
    void TearDown() override
    {
        // Releases the selection window that failed or cancelled downloads keep for another try
        // (finestra() stays non-null in those tests), before the modal driver goes.
        CompanyDownload::scaricaFinestra();
        modals.reset();
        StandInFixture::TearDown();
    }

    // The selection confirmed with the given companies (group, code), then the download.
    void scarica(const QList<std::pair<QString, QString>>& aziende)
    {
        // The handler runs when mostraSelezione shows the dialog modally: it inserts each company
        // and confirms with cmdOk. The assertion below checks that the confirmation set "aziende"
        // before the download starts.
        modals->on(u"FrmScaricoAziende"_s, [aziende](QDialog& d) {
            auto& w = static_cast<FrmScaricoAziende&>(d);
            for (const auto& [g, c] : aziende)
                inserisci(w, g, c);
            w.findChild<QPushButton*>(u"cmdOk"_s)->click();
        });
        CompanyDownload::mostraSelezione(nullptr);
        ASSERT_EQ(shell::state().gModoScarico, u"aziende"_s);
        CompanyDownload::ScaricoAziende(nullptr);
    }

    // The selection first asks for a company the service does not have, so the first round brings nothing;
    // each later opening of the selection goes to the step.
    void dopoUnGiroVuoto(int& opening, const std::function<void(FrmScaricoAziende&)>& step)
    {
        // opening counts the openings through a reference. The first opening asks for E 1, which
        // the service does not serve, and confirms by calling cmdOk_Click directly. That round
        // therefore loads no company and the download shows the selection again, where step takes
        // over.
        modals->on(u"FrmScaricoAziende"_s, [&opening, step](QDialog& d) {
            auto& w = static_cast<FrmScaricoAziende&>(d);
            if (opening++ == 0) {
                inserisci(w, u"E"_s, u"1"_s);
                w.cmdOk_Click();
                return;
            }
            step(w);
        });
    }

    static QString lastUpdate() { return shell::GetSetting(u"LastUpdate"_s, Assente); }
    bool exists(const QString& name) const { return QFile::exists(folder->filePath(name)); }

    std::optional<test::ModalDriver> modals;
};

} // namespace

TEST(CompanyDownloadBody, SinglesFirstThenRunsOfConsecutiveCodes)
{
    struct Case {
        QStringList voci;
        QString testo;
        int singoli, range;
    };
    // All singles are written before any run. In the first case A 1–3 form a run while A 5 and B 7
    // stay singles: 2 singles, 1 run. Two consecutive codes already make a run (C 10, 11). Codes
    // that follow each other across groups (A 9, B 10) do not.
    const Case cases[] = {
        {{voce(u"A"_s, u"1"_s), voce(u"A"_s, u"2"_s), voce(u"A"_s, u"3"_s), voce(u"A"_s, u"5"_s), voce(u"B"_s, u"7"_s)},
         u"g=A&c=5&g=B&c=7&grda=A&da=1&a=3"_s,
         2,
         1},
        {{voce(u"A"_s, u"9"_s), voce(u"B"_s, u"10"_s)}, u"g=A&c=9&g=B&c=10"_s, 2, 0},
        {{voce(u"C"_s, u"10"_s), voce(u"C"_s, u"11"_s)}, u"grda=C&da=10&a=11"_s, 0, 1},
        {{}, QString(), 0, 0},
    };
    for (const Case& c : cases) {
        const FrmScaricoAziende::Parametri p = FrmScaricoAziende::parametri(c.voci);
        EXPECT_EQ(p.testo, c.testo);
        EXPECT_EQ(p.singoli, c.singoli);
        EXPECT_EQ(p.range, c.range);
    }
}

TEST_F(CompanyDownloadTest, SelectionListRangesAndLimits)
{
    FrmScaricoAziende w;
    // The run C 10 to 12 adds three entries. The reversed run (12 to 10) and a code already listed
    // add nothing, so the bar stays at 3.
    intervallo(w, u"C"_s, u"10"_s, u"12"_s);
    EXPECT_EQ(w.voci(), (QStringList{voce(u"C"_s, u"10"_s), voce(u"C"_s, u"11"_s), voce(u"C"_s, u"12"_s)}));
    EXPECT_EQ(barra(w), 3);
    intervallo(w, u"C"_s, u"12"_s, u"10"_s);
    EXPECT_EQ(barra(w), 3);
    inserisci(w, u"C"_s, u"11"_s); // already there
    EXPECT_EQ(barra(w), 3);

    // The two modes exclude each other; moving through the range's group with Tab or Delete types
    // nothing and keeps the single mode.
    w.findChild<QLineEdit*>(u"TxtGrup"_s)->setText(u"D"_s);
    w.findChild<QLineEdit*>(u"TxtGr1"_s)->setFocus();
    // A Delete press that carries 0x7f as text, as X11 sends it, must not count as typing in the
    // range group, and neither must Tab. Typing "e" does count: it clears the single group and is
    // shown upper-cased.
    QKeyEvent canc(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, u"\x7f"_s); // as X11 sends it
    QApplication::sendEvent(w.findChild<QLineEdit*>(u"TxtGr1"_s), &canc);
    QTest::keyClick(w.findChild<QLineEdit*>(u"TxtGr1"_s), Qt::Key_Tab);
    EXPECT_EQ(w.findChild<QLineEdit*>(u"TxtGrup"_s)->text(), u"D"_s);
    w.findChild<QLineEdit*>(u"TxtGr1"_s)->setFocus();
    QTest::keyClicks(w.findChild<QLineEdit*>(u"TxtGr1"_s), u"e"_s);
    EXPECT_TRUE(w.findChild<QLineEdit*>(u"TxtGrup"_s)->text().isEmpty());
    EXPECT_EQ(w.findChild<QLineEdit*>(u"TxtGr1"_s)->text(), u"E"_s);
    w.findChild<QLineEdit*>(u"TxtGrup"_s)->setText(u"F"_s);
    EXPECT_TRUE(w.findChild<QLineEdit*>(u"TxtGr1"_s)->text().isEmpty());

    // Enter in the code box inserts.
    w.findChild<QLineEdit*>(u"TxtGrup"_s)->setText(u"C"_s);
    // Return in the code box inserts C 13 without the Insert button.
    QTest::keyClicks(w.findChild<QLineEdit*>(u"TxtOper"_s), u"13"_s);
    QTest::keyClick(w.findChild<QLineEdit*>(u"TxtOper"_s), Qt::Key_Return);
    EXPECT_EQ(w.voci().last(), voce(u"C"_s, u"13"_s));
    EXPECT_EQ(barra(w), 4);

    // Deleting rows 0 and 2 removes C 10 and C 12, leaving C 11 and C 13; the bar follows with 2.
    w.LstElenco()->item(0)->setSelected(true);
    w.LstElenco()->item(2)->setSelected(true);
    w.CmdCanc_Click();
    EXPECT_EQ(w.voci(), (QStringList{voce(u"C"_s, u"11"_s), voce(u"C"_s, u"13"_s)}));
    EXPECT_EQ(barra(w), 2);

    // The list limit is 5000: 2 + 4996 = 4998. The run E 1–3 would reach 5001, so it is refused
    // whole with a warning and adds nothing. The run E 1–2 fills exactly 5000, after which even a
    // single is refused, for two warnings in all.
    intervallo(w, u"D"_s, u"1"_s, u"4996"_s);
    EXPECT_EQ(barra(w), 4998);
    messages.answer();
    intervallo(w, u"E"_s, u"1"_s, u"3"_s);
    EXPECT_EQ(messages.last().text, u"E' stato raggiunto il limite massimo di operatori scaricabili da Internet"_s);
    EXPECT_EQ(messages.last().title, u"Attenzione"_s);
    EXPECT_EQ(barra(w), 4998);
    intervallo(w, u"E"_s, u"1"_s, u"2"_s);
    EXPECT_EQ(barra(w), 5000);
    messages.answer();
    inserisci(w, u"F"_s, u"1"_s);
    EXPECT_EQ(w.LstElenco()->count(), 5000);
    EXPECT_EQ(messages.shown().size(), 2);
}

TEST_F(CompanyDownloadTest, BodyLimitsRefuseTheConfirmation)
{
    // gModoScarico is cleared before Ok, so a non-empty result shows that this confirmation
    // accepted the list.
    auto confirm = [](const std::function<void(FrmScaricoAziende&)>& fill) {
        FrmScaricoAziende w;
        fill(w);
        shell::state().gModoScarico.clear();
        w.cmdOk_Click();
        return shell::state().gModoScarico;
    };
    // 100 singles and 50 runs pass.
    EXPECT_EQ(confirm([](FrmScaricoAziende& w) {
                  // Codes 10, 12, 14… are never consecutive, so each counts as a single. Runs
                  // 10–11, 13–14… leave one code between them, so they stay 50 separate runs.
                  for (int i = 0; i < 100; ++i)
                      inserisci(w, u"A"_s, QString::number(10 + 2 * i));
                  for (int i = 0; i < 50; ++i)
                      intervallo(w, u"B"_s, QString::number(10 + 3 * i), QString::number(11 + 3 * i));
              }),
              u"aziende"_s);
    // The body opens with the singles, in the order they were inserted.
    EXPECT_EQ(shell::state().gParametriScarico.left(15), u"g=A&c=10&g=A&c="_s);
    // 101 singles: refused.
    messages.answer();
    EXPECT_EQ(confirm([](FrmScaricoAziende& w) {
                  for (int i = 0; i < 101; ++i)
                      inserisci(w, u"A"_s, QString::number(10 + 2 * i));
              }),
              QString());
    EXPECT_EQ(messages.last().text,
              u"Il numero di operatori singoli indicato è superiore a 100, impossibile continuare."_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    // 51 runs: the runs message, even with too many singles.
    messages.answer();
    // With both limits exceeded, only the runs message is shown, so that check comes first and
    // ends the confirmation.
    EXPECT_EQ(confirm([](FrmScaricoAziende& w) {
                  for (int i = 0; i < 101; ++i)
                      inserisci(w, u"A"_s, QString::number(10 + 2 * i));
                  for (int i = 0; i < 51; ++i)
                      intervallo(w, u"B"_s, QString::number(10 + 3 * i), QString::number(11 + 3 * i));
              }),
              QString());
    EXPECT_EQ(messages.last().text, u"Il numero di range indicati è superiore a 50, si prega di unire uno o più "
                                    "range in un singolo range."_s);
    // No items: nothing, silently.
    EXPECT_EQ(confirm([](FrmScaricoAziende&) {}), QString());
    // The empty list added no box, so the total stays at the two warnings above.
    EXPECT_EQ(messages.shown().size(), 2);
}

TEST_F(CompanyDownloadTest, DownloadLoadsTheCompaniesAndLogsTheMissingOne)
{
    // A stored E 10007 with Corrispondenza 5. The download replaces its name with the served one,
    // while Corrispondenza stays 5.
    shell::DE::CorsiDB().exec(u"INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Denominazione, TipoOper, "
                              "CodFisc, Corrispondenza) VALUES ('E', 10007, 'VECCHIO', '09', 'X', 5)"_s);
    QString logShown;
    modals->on(u"VisLog"_s, [&](QDialog& d) {
        logShown = static_cast<maintenance::LogViewer&>(d).text();
        d.reject();
    });
    messages.answerOk(2);
    // E 99999 is not served. The first box names Scarico.log, and the log viewer shows its text;
    // the second box reports success.
    scarica({{u"E"_s, u"10007"_s}, {u"E"_s, u"10014"_s}, {u"E"_s, u"99999"_s}});

    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown().at(0).title, u"SCARICO AZIENDE"_s);
    EXPECT_EQ(messages.shown().at(0).text,
              u"E' stato creato un file di log con nome: "_s + folder->filePath(u"Scarico.log"_s) +
                  u", contenente gli errori riscontrati in fase di scarico da Internet. E' possibile leggerlo con un "
                  "editor di testo.\n\nPremendo OK il file verrà visualizzato."_s);
    EXPECT_EQ(logShown, u"Le seguenti aziende, indicate da procedura per lo scarico dei dati da Internet:\n\n"
                        "Azienda: E      - 99999\n\nnon sono presenti nel DataBase centrale.\nVerificare la "
                        "correttezza dei dati ed effettuare un nuovo scarico da Internet."_s);
    EXPECT_EQ(messages.shown().at(1).text,
              u"Aggiornamento 'Soggetti Proponenti / Sostenitori' effettuato con successo."_s);
    EXPECT_EQ(messages.shown().at(1).title, u"Aggiornamento"_s);

    // One request carries all three companies, in the body parametri builds, with no Authorization
    // header.
    const auto requests = standIn->receivedOn(standin::StandIn::pathAziende());
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().body, "g=E&c=10007&g=E&c=10014&g=E&c=99999");
    EXPECT_FALSE(requests.first().hasHeader("Authorization"));

    // 10007 is updated rather than duplicated, so the two served companies give one company row
    // and one seat row each.
    EXPECT_EQ(test::count(u"PromotoriSostenitori_Oper"_s), 2);
    EXPECT_EQ(test::count(u"PromotoriSostenitori_Compo"_s), 2);
    EXPECT_EQ(test::valueOf(u"SELECT Denominazione FROM PromotoriSostenitori_Oper WHERE Operatore = 10007"_s),
              u"OFFICINA ERRANI SNC"_s);
    EXPECT_EQ(
        test::valueOf(u"SELECT Corrispondenza FROM PromotoriSostenitori_Oper WHERE Operatore = 10007"_s).toLongLong(),
        5);
    // The loaded files end up in CAR, not in the program folder, and the package file
    // $tmpFiles.tx1 is removed. A successful download releases the window.
    EXPECT_EQ(lastUpdate(), u"04/03/2026"_s);
    EXPECT_TRUE(exists(u"CAR/Operatori.txt"_s));
    EXPECT_TRUE(exists(u"CAR/Componenti.txt"_s));
    EXPECT_FALSE(exists(u"Operatori.txt"_s));
    EXPECT_FALSE(exists(u"$tmpFiles.tx1"_s));
    EXPECT_EQ(CompanyDownload::finestra(), nullptr);
}

// A reply that is no package loads nothing, leaves the files of an earlier download and "LastUpdate"
// alone and keeps the selection for another try.
TEST_F(CompanyDownloadTest, RepliesThatAreNoPackage)
{
    struct Case {
        standin::Answer answer;
        QString title;
    };
    // The cases are a plain-text server error, an HTTP 500 page, an empty body and a package whose
    // section has no EOF line. Each is scripted in turn and the selection is run again.
    const Case cases[] = {
        {{200, "Errore: servizio sospeso"}, u"Errore restituito dal Server"_s},
        {{500, "<html><body>Internal error</body></html>", "text/html"}, u"ERRORE"_s},
        {{200, ""}, u"Errore di trasmissione"_s},
        {{200, "Operatori.txt\r\n#E#,#10007#,#GEOFISICA SRL#,#01#,#X#\r\n"}, u"Errore di trasmissione"_s},
    };
    // A file from an earlier download. It must survive every case unchanged.
    folder->writeFile(u"Operatori.txt"_s, "#E#,#1#,#PRECEDENTE#,#01#,#X#\r\n");
    for (const Case& c : cases) {
        standIn->script(standin::StandIn::pathAziende(), c.answer);
        messages.answer();
        scarica({{u"E"_s, u"10007"_s}});
        EXPECT_EQ(messages.last().title, c.title);
        EXPECT_EQ(test::count(u"PromotoriSostenitori_Oper"_s), 0);
        EXPECT_EQ(lastUpdate(), Assente);
        EXPECT_EQ(folder->readFile(u"Operatori.txt"_s), "#E#,#1#,#PRECEDENTE#,#01#,#X#\r\n");
        EXPECT_NE(CompanyDownload::finestra(), nullptr);
        CompanyDownload::scaricaFinestra();
    }
    EXPECT_EQ(messages.shown().at(2).text, u"Si sono verificati degli errori in fase di trasmissione.\nSi consiglia "
                                           "di riprovare in un secondo momento."_s);
    // Only the HTML reply is opened, saved as ErrServer.html.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().toLocalFile().endsWith(u"ErrServer.html"_s));
}

// The failures read as the operator download's: a transfer failure in its own words, then the same text
// as the server's reply.
TEST_F(CompanyDownloadTest, TransferFailuresUseTheOperatorDownloadsWording)
{
    const QString fine = u"\r\n\r\nControllare i dati immessi e ritentare l'operazione, oppure contattare il servizio "
                         u"di assistenza ZAL riportando questo messaggio."_s;
    // One round with the service stopped and one with an untrusted certificate. Each gives its own
    // numeric code after the fixed opening, and only the certificate failure ends with the
    // installation advice.
    for (const bool untrusted : {false, true}) {
        SCOPED_TRACE(untrusted);
        messages.clear();
        if (untrusted)
            startStandIn(true);
        else
            standIn->stop();
        messages.answerOk(2);
        scarica({{u"E"_s, u"10007"_s}});
        ASSERT_EQ(messages.shown().size(), 2);
        const test::ShownBox& trasmissione = messages.shown().at(0);
        EXPECT_EQ(trasmissione.title, u"Errore di trasmissione"_s);
        EXPECT_EQ(trasmissione.icon, ui::Icon::Critical);
        EXPECT_TRUE(trasmissione.text.startsWith(u"Si è verificato un errore in trasmissione, "_s +
                                                 (untrusted ? u"12045 : "_s : u"12029 : "_s)))
            << trasmissione.text.toStdString();
        EXPECT_FALSE(trasmissione.text.contains(u"(servizio: "_s));
        if (untrusted) {
            EXPECT_TRUE(trasmissione.text.endsWith(
                u"\r\n\r\nE' necessario installare il certificato di autorizzazione per l'accesso al server sicuro "
                u"127.0.0.1.\r\nPer procedere alla reinstallazione, cercare nel sistema il file CA_ROOT.DER ed "
                u"eseguire un doppio click su di esso.\r\nSe il file è assente dal sistema, contattare il servizio "
                u"assistenza"_s));
        }
        EXPECT_EQ(messages.last().title, u"Errore restituito dal Server"_s);
        // The second box carries the whole first text as the server's message, between the service
        // name and the closing advice.
        EXPECT_EQ(messages.last().text, u"Operazione non riuscita (servizio: cgi-bin/fp/aziende). Il server ha "
                                        u"restituito il seguente messaggio di errore: \r\n\r\n"_s +
                                            trasmissione.text + fine);
        EXPECT_EQ(lastUpdate(), Assente);
        CompanyDownload::scaricaFinestra();
    }
}

TEST_F(CompanyDownloadTest, PackageNamesOutsideTheAllowListAreRefused)
{
    const QByteArray ini = folder->readFile(u"ORVANTESKAL.INI"_s);
    const QString absolute = folder->outsidePath() + u"orv-abs.txt"_s;
    // Each package section is a file name, its lines and EOF. The parent path, the ini, the
    // absolute path outside the folder and the subfolder path are refused and listed in one
    // exclamation box, while Operatori.txt and Componenti.txt still load and the date is written.
    standIn->script(
        standin::StandIn::pathAziende(),
        {200, "../evil.txt\r\n#x#\r\nEOF\r\nORVANTESKAL.INI\r\n[BaseDati]\r\nEOF\r\n" + absolute.toUtf8() +
                  "\r\n#x#\r\nEOF\r\nsub/Operatori.txt\r\n#x#\r\nEOF\r\n"
                  "Operatori.txt\r\n#E#,#10007#,#OFFICINA#,#02#,#60019334102#\r\nEOF\r\n"
                  "Componenti.txt\r\n#E#,#10007#,#1#,#SL#,#OFFICINA#,#001015#,#10915#,#Via Uno#,##,##,##,##,##,"
                  "##,##,##,#412#\r\nEOF\r\n"});
    messages.answerOk(2);
    scarica({{u"E"_s, u"10007"_s}});
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown().at(0).icon, ui::Icon::Exclamation);
    for (const QString& name : {u"../evil.txt"_s, u"ORVANTESKAL.INI"_s, absolute, u"sub/Operatori.txt"_s})
        EXPECT_TRUE(messages.shown().at(0).text.contains(u'\n' + name)) << name.toStdString();
    EXPECT_EQ(folder->readFile(u"ORVANTESKAL.INI"_s), ini);
    EXPECT_EQ(folder->filesOutside(), QStringList());
    EXPECT_FALSE(exists(u"sub"_s));
    EXPECT_EQ(test::count(u"PromotoriSostenitori_Oper"_s), 1);
    EXPECT_EQ(lastUpdate(), u"04/03/2026"_s);
}

// No company arrives: the selection is offered again with its list, until a company comes or the user
// gives up; giving up leaves "LastUpdate" as it was.
TEST_F(CompanyDownloadTest, NoCompanyOffersTheSelectionAgain)
{
    modals->dismiss(u"VisLog"_s);
    // In both rounds the first opening brings nothing. The second opening either exits, or
    // replaces E 1 with E 10014 and confirms.
    for (const bool giveUp : {true, false}) {
        QStringList offered;
        int opening = 0;
        dopoUnGiroVuoto(opening, [&](FrmScaricoAziende& w) {
            offered = w.voci();
            if (giveUp) {
                w.findChild<QPushButton*>(u"cmdEsci"_s)->click();
                return;
            }
            w.LstElenco()->item(0)->setSelected(true);
            w.CmdCanc_Click();
            inserisci(w, u"E"_s, u"10014"_s);
            w.findChild<QPushButton*>(u"cmdOk"_s)->click();
        });
        // Giving up answers the first round's two boxes, the second being the no-company notice.
        // The retry's success adds a third.
        messages.answerOk(giveUp ? 2 : 3);
        CompanyDownload::mostraSelezione(nullptr);
        CompanyDownload::ScaricoAziende(nullptr);
        // Two openings: one by mostraSelezione and one by the download after the empty round,
        // offering the list kept from the first round.
        EXPECT_EQ(opening, 2);
        EXPECT_EQ(offered, QStringList{voce(u"E"_s, u"1"_s)});
        EXPECT_EQ(messages.shown().at(1).text,
                  u"Non è stato scaricato nessun soggetto Proponente / Sostenitore valido.\n\nControllare l'elenco "
                  "degli operatori da scaricare e rieffettuare lo scarico."_s);
        EXPECT_EQ(messages.shown().at(1).title, u"Scarico soggetti Proponenti / Sostenitori"_s);
        EXPECT_EQ(CompanyDownload::finestra(), nullptr);
        EXPECT_EQ(lastUpdate(), giveUp ? Assente : u"04/03/2026"_s);
        EXPECT_EQ(test::count(u"PromotoriSostenitori_Oper"_s), giveUp ? 0 : 1);
        // Nothing is left for the reference-table load to take for a table of its own.
        EXPECT_FALSE(exists(u"Operatori.txt"_s));
        // When the user gives up, the empty round's files wait in BAD. After a successful retry
        // only their absence from the program folder is checked.
        EXPECT_TRUE(!giveUp || exists(u"BAD/Operatori.txt"_s));
        // One request per round that was sent.
        EXPECT_EQ(standIn->receivedOn(standin::StandIn::pathAziende()).size(), giveUp ? 1 : 2);
        standIn->clearReceived();
        messages.clear();
    }
}

// A retry after an empty first round that loads nothing puts the first round's files aside too, whatever
// stops it: left in the program folder, the next reference-table load would take them for its own.
TEST_F(CompanyDownloadTest, ARetryThatLoadsNothingPutsTheFilesAside)
{
    modals->dismiss(u"VisLog"_s);
    struct Case {
        const char* come;
        standin::Answer risposta;
        bool annulla;
        bool pacchettoBloccato; // a folder in the package's place: it cannot be written
        int messaggi;           // the first round's two, then the retry's
    };
    const QString pacchetto = folder->filePath(u"$tmpFiles.tx1"_s);
    // Each retry ends differently: a server error; a cancel while the reply is held open; a
    // package without its EOF line; or a folder at $tmpFiles.tx1, which makes writing the package
    // fail with error 75. messaggi counts the boxes to answer, and the cancel adds none.
    const Case cases[] = {
        {"failing", {200, "Errore: servizio sospeso"}, false, false, 3},
        {"cancelled", {.body = "ERRORE: lento", .held = true}, true, false, 2},
        {"without its end line", {200, "Operatori.txt\r\n#E#,#10014#,#GEOFISICA SRL#,#01#,#X#\r\n"}, false, false, 3},
        {"on a run-time error", {}, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.come);
        int opening = 0;
        // retry owns the queued connection. Destroying it at the end of the iteration disconnects
        // the cancel, so later cases run uncancelled.
        QObject retry; // the retry's connections end with the case
        dopoUnGiroVuoto(opening, [&](FrmScaricoAziende& w) {
            // This runs only at the second opening, so the script or the blocking folder affects
            // only the retry; the first round still gets the sample reply.
            if (c.pacchettoBloccato)
                ASSERT_TRUE(QDir().mkpath(pacchetto));
            else
                standIn->script(standin::StandIn::pathAziende(), c.risposta);
            // Cancelled once the stand-in has the retry's request, whose reply it never finishes.
            if (c.annulla)
                QObject::connect(
                    standIn.get(), &standin::StandIn::requestReceived, &retry, [] { CompanyDownload::AnnullaInet(); },
                    Qt::QueuedConnection);
            w.findChild<QPushButton*>(u"cmdOk"_s)->click();
        });
        messages.answerOk(c.messaggi);
        CompanyDownload::mostraSelezione(nullptr);
        CompanyDownload::ScaricoAziende(nullptr);
        EXPECT_EQ(opening, 2);
        EXPECT_EQ(messages.shown().size(), c.messaggi);
        if (c.pacchettoBloccato) {
            EXPECT_TRUE(messages.last().text.startsWith(
                u"Errore in Main.ScaricoAziende - 75 - Impossibile scrivere il file "_s + pacchetto))
                << messages.last().text.toStdString();
            EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
            // The folder goes again so that the next case can write the package.
            ASSERT_TRUE(QDir(pacchetto).removeRecursively());
        }
        EXPECT_EQ(standIn->receivedOn(standin::StandIn::pathAziende()).size(), 2);
        // The files of the empty first round are in BAD whatever stopped the retry, and none stays
        // in the program folder.
        for (const QString& file : {u"Operatori.txt"_s, u"Componenti.txt"_s}) {
            EXPECT_FALSE(exists(file)) << file.toStdString();
            EXPECT_TRUE(exists(u"BAD/"_s + file)) << file.toStdString();
        }
        EXPECT_EQ(test::count(u"PromotoriSostenitori_Oper"_s), 0);
        EXPECT_EQ(lastUpdate(), Assente);

        // BAD is emptied so that each case sees only its own files there.
        ASSERT_TRUE(QDir(folder->filePath(u"BAD"_s)).removeRecursively());
        CompanyDownload::scaricaFinestra();
        standIn->clearReceived();
        messages.clear();
    }
}

// The comparison goes company by company and by code value: an unrequested company in place of a
// requested one is found although the counts agree, and "007" asked is 7 received.
TEST_F(CompanyDownloadTest, ComparisonFindsTheMissingCompanyWhateverTheCounts)
{
    // Only A 7 and A 8 are served, while A 007 and A 9 are asked for: two asked and two received.
    // The check compares company by company and codes by value, so "007" matches 7 and only A 9 is
    // logged, in the list's layout.
    standIn->script(standin::StandIn::pathAziende(),
                    {200, "Operatori.txt\r\n#A#,#7#,#SETTE#,#01#,#X7#\r\n#A#,#8#,#OTTO#,#01#,#X8#\r\nEOF\r\n"
                          "Componenti.txt\r\n#A#,#7#,#1#,#SL#,#SETTE#,##,##,##,##,##,##,##,##,##,##,##,#1#\r\n"
                          "#A#,#8#,#1#,#SL#,#OTTO#,##,##,##,##,##,##,##,##,##,##,##,#1#\r\nEOF\r\n"});
    QString logShown;
    modals->on(u"VisLog"_s, [&](QDialog& d) {
        logShown = static_cast<maintenance::LogViewer&>(d).text();
        d.reject();
    });
    messages.answerOk(2);
    scarica({{u"A"_s, u"007"_s}, {u"A"_s, u"9"_s}});
    EXPECT_TRUE(logShown.contains(u"\nAzienda: A      -     9\n"_s));
    EXPECT_FALSE(logShown.contains(u"007"_s));
    EXPECT_EQ(test::count(u"PromotoriSostenitori_Oper"_s), 2);
}

// A failed load leaves "LastUpdate" and the tables as they were; the error names its record. The files go
// to BAD: left in the program folder, where the reference-table load also looks for "Operatori.txt" and
// "Componenti.txt", they ended the next table load (the database update's included).
TEST_F(CompanyDownloadTest, FailedLoadChangesNothing)
{
    // A valid seat file for A 7, appended to the first and last cases.
    const QByteArray componenti =
        "Componenti.txt\r\n#A#,#7#,#1#,#SL#,#SETTE#,##,##,##,##,##,##,##,##,##,##,##,#1#\r\nEOF\r\n";
    struct Caso {
        const char* name;
        QByteArray pacchetto;
        QList<std::pair<QString, QString>> aziende;
        QStringList titoli; // of the boxes shown
        QStringList testi;  // the boxes' texts, where asserted
        QStringList sql;    // run on the database first
    };
    // Four ways to fail: the code "NOVE" in the third company record (a type mismatch naming
    // record 3), a seat record cut short, an empty seat file, and a refused commit. After each,
    // both tables are empty, the files are in BAD and no date is written.
    const Caso casi[] = {
        {"a company record that breaks",
         "Operatori.txt\r\n#A#,#7#,#SETTE#,#01#,#X7#\r\n#A#,#8#,#OTTO#,#01#,#X8#\r\n#A#,#NOVE#,#NOVE#,#01#,#X9#"
         "\r\nEOF\r\n" +
             componenti,
         {{u"A"_s, u"7"_s}, {u"A"_s, u"8"_s}, {u"A"_s, u"9"_s}},
         {u"SCARICO AZIENDE"_s, u"Aggiornamento tabelle di decodifica"_s, u"Aggiornamento"_s},
         {{},
          u"Errore  13 --> Tipo non corrispondente\ndurante l'aggiornamento della tabella PromotoriSostenitori_Oper, "
          "record 3.\nImpossibile continuare con l'aggiornamento."_s,
          u"Durante l'aggiornamento 'Soggetti Proponenti / Sostenitori' si sono verificati dei problemi, è "
          "consigliabile riprovare."_s},
         {}},
        // The seats fail: the companies loaded before them go too.
        {"a seat record that breaks",
         "Operatori.txt\r\n#A#,#7#,#SETTE#,#01#,#X7#\r\nEOF\r\nComponenti.txt\r\n#A#,#7#,#uno#\r\nEOF\r\n",
         {{u"A"_s, u"7"_s}},
         {u"Aggiornamento Base Dati - AggCorsiCompo"_s, u"Aggiornamento"_s},
         {},
         {}},
        {"an empty seat file",
         "Operatori.txt\r\n#A#,#7#,#SETTE#,#01#,#X7#\r\nEOF\r\nComponenti.txt\r\nEOF\r\n",
         {{u"A"_s, u"7"_s}},
         {u"Aggiornamento Base Dati"_s, u"Aggiornamento"_s},
         {u"ATTENZIONE: il file Componenti.txt contenente le anagrafiche dei Componenti dei soggetti Promotosi "
          "Sostenitori da aggiornare risulta vuoto. Impossibile continuare l'operazione di aggiornamento."_s},
         {}},
        // Everything read, but the database refuses to keep it.
        {"the commit refused",
         "Operatori.txt\r\n#A#,#7#,#SETTE#,#01#,#X7#\r\n#A#,#8#,#OTTO#,#01#,#X8#\r\nEOF\r\n" + componenti,
         {{u"A"_s, u"7"_s}, {u"A"_s, u"8"_s}},
         {u"ORVANTESKAL"_s},
         {},
         {u"CREATE TABLE orv_padre (id INTEGER PRIMARY KEY)"_s,
          u"CREATE TABLE orv_figlio (padre INTEGER REFERENCES orv_padre (id) DEFERRABLE INITIALLY DEFERRED)"_s,
          u"CREATE TRIGGER orv_rifiuta AFTER INSERT ON PromotoriSostenitori_Oper "
          u"BEGIN INSERT INTO orv_figlio VALUES (1); END"_s}},
    };
    modals->dismiss(u"VisLog"_s);
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.name);
        // Foreign keys are turned on only for the commit case. The trigger adds to orv_figlio a
        // row whose parent does not exist, and the deferred constraint fails only at commit, after
        // every record was read.
        if (!caso.sql.isEmpty())
            shell::DE::CorsiDB().exec(u"PRAGMA foreign_keys = ON"_s);
        for (const QString& sql : caso.sql)
            shell::DE::CorsiDB().exec(sql);
        standIn->script(standin::StandIn::pathAziende(), {200, caso.pacchetto});
        messages.answerOk(int(caso.titoli.size()));
        scarica(caso.aziende);
        QStringList titoli;
        for (const test::ShownBox& box : messages.shown())
            titoli << box.title;
        EXPECT_EQ(titoli, caso.titoli);
        for (qsizetype i = 0; i < caso.testi.size() && i < messages.shown().size(); ++i)
            if (!caso.testi.at(i).isEmpty()) {
                EXPECT_EQ(messages.shown().at(i).text, caso.testi.at(i));
            }
        EXPECT_EQ(test::count(u"PromotoriSostenitori_Oper"_s), 0);
        EXPECT_EQ(test::count(u"PromotoriSostenitori_Compo"_s), 0);
        for (const QString& file : {u"Operatori.txt"_s, u"Componenti.txt"_s}) {
            EXPECT_FALSE(exists(file)) << file.toStdString();
            EXPECT_TRUE(exists(u"BAD/"_s + file)) << file.toStdString();
        }
        EXPECT_EQ(lastUpdate(), Assente);

        messages.clear();
        // A table update that names only ParamPFA. Since the download's files were moved to BAD,
        // it loads ParamPFA alone and shows no box.
        test::writeLines(*folder, u"aggiorna.tab"_s, {});
        test::writeLines(*folder, u"ParamPFA.tx1"_s, {u"AGGIORNAMENTO"_s, u"#MR#,#1000#,#50000#"_s});
        maintenance::ReferenceTables::AggiornaTabelleDecodifica();
        EXPECT_TRUE(messages.shown().isEmpty());
        EXPECT_EQ(test::count(u"ParamPFA"_s), 1);

        messages.clear();
        ASSERT_TRUE(QDir(folder->filePath(u"BAD"_s)).removeRecursively());
    }
}

// The waiting panel's cancel stops the request: nothing is reported, loaded or dated, and the selection
// stays for another try.
TEST_F(CompanyDownloadTest, CancelStopsTheRequest)
{
    // held keeps the reply unfinished. The queued connection calls AnnullaInet from the event loop
    // once the request arrives, so ScaricoAziende ends through its cancel path.
    standIn->script(standin::StandIn::pathAziende(), {.body = "ERRORE: lento", .held = true});
    // Cancelled once the stand-in has the request, whose reply it never finishes.
    QObject::connect(
        standIn.get(), &standin::StandIn::requestReceived, standIn.get(), [] { CompanyDownload::AnnullaInet(); },
        Qt::QueuedConnection);
    scarica({{u"E"_s, u"10007"_s}});
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(test::count(u"PromotoriSostenitori_Oper"_s), 0);
    EXPECT_EQ(lastUpdate(), Assente);
    EXPECT_NE(CompanyDownload::finestra(), nullptr);
}

// Every column of a company's seat as the download writes it: a new seat and one already there keep the
// same characters of a field too long. An empty type, name, commune or address empties the stored value;
// an empty postal code, telephone or fax keeps it; an empty foreign state, city, e-mail address or
// reference person is not written at all. The prefixes are never written.
TEST_F(CompanyDownloadTest, EveryCompanySeatColumnAsTheDownloadWritesIt)
{
    using test::cut;
    using test::phoneCut;
    using test::WhenEmpty;
    const char* const copia = "PromotoriSostenitori_Compo";
    // Each case gives the table, the record field, the column, the cut for a new seat and for an
    // existing one, what an empty field does, and the stored value existing seats start from.
    const QList<test::UpdateCase> cases = {
        {copia, "TipoCompo", "TipoCompo", cut(2), cut(2), WhenEmpty::Written, "SO"},
        {copia, "Denominazione", "Denominazione", cut(100), cut(100), WhenEmpty::Written, "VECCHIA SEDE"},
        {copia, "CodComune", "CodComune", cut(6), cut(6), WhenEmpty::Written, "009009"},
        {copia, "Indirizzo", "Indirizzo", cut(50), cut(50), WhenEmpty::Written, "Via Vecchia 9"},
        {copia, "Cap", "Cap", cut(5), cut(5), WhenEmpty::Kept, "20100"},
        {copia, "Tel", "Tel", phoneCut(10), phoneCut(10), WhenEmpty::Kept, "5550000"},
        {copia, "Fax", "Fax", phoneCut(10), phoneCut(10), WhenEmpty::Kept, "5550001"},
        {copia, "StatoEstero", "StatoEstero", cut(30), cut(30), WhenEmpty::KeptNullWhenNew, "SPAGNA"},
        {copia, "CittaEstero", "CittaEstero", cut(30), cut(30), WhenEmpty::KeptNullWhenNew, "MADRID"},
        {copia, "Email", "Email", cut(80), cut(80), WhenEmpty::KeptNullWhenNew, "sede@example.it"},
        {copia, "Riferimento", "Riferimento", cut(30), cut(30), WhenEmpty::KeptNullWhenNew, "RIF"},
    };
    const auto store = [](const QString& group, int number) {
        // Seat 1 with every column filled, including the prefixes Pref and PrefFax, which the
        // records never write.
        shell::DE::CorsiDB().exec(
            u"INSERT INTO PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, "
            "CodComune, Cap, Indirizzo, Pref, Tel, PrefFax, Fax, StatoEstero, CittaEstero, Email, Riferimento, "
            "ID_ATECO_2007) VALUES (?, ?, 1, 'SO', 'VECCHIA SEDE', '009009', '20100', 'Via Vecchia 9', '0000', "
            "'5550000', '0001', '5550001', 'SPAGNA', 'MADRID', 'sede@example.it', 'RIF', 111)"_s,
            {group, number});
    };
    // E 500–503 and K 250 exist before the run; 150 and 504 are new.
    for (const int number : {500, 501, 502, 503})
        store(u"E"_s, number);
    store(u"K"_s, 250);
    const QStringList others = {
        test::companySeatRecord(150).set(u"GrupOpe"_s, cut(1).given).line(),
        test::companySeatRecord(250).set(u"GrupOpe"_s, cut(1).given).line(),
        test::companySeatRecord(500).set(u"ID_ATECO_2007"_s, u" 3.5x"_s).line(),
        test::companySeatRecord(501).set(u"ID_ATECO_2007"_s, {}).line(),
        // A telephone that is only a prefix empties the stored one; one of blanks keeps it.
        test::companySeatRecord(502).set(u"Tel"_s, u"0199/"_s).set(u"Fax"_s, u"   "_s).line(),
        test::companySeatRecord(503).set(u"Fax"_s, u"0199/"_s).set(u"Tel"_s, u"   "_s).line(),
        test::companySeatRecord(504).line(),
    };
    // runUpdateCases writes its records through the last callback, which puts them in
    // Componenti.txt and runs AggCorsiCompo into the named table. The other callback stores an E
    // seat by number beforehand.
    test::runUpdateCases(
        cases, test::companySeatRecord, others, [&](int number) { store(u"E"_s, number); },
        [&](const QStringList& lines) {
            test::writeLines(*folder, u"Componenti.txt"_s, lines);
            return maintenance::SeatRecords::AggCorsiCompo(folder->filePath(u"Componenti.txt"_s), QLatin1String(copia));
        });
    // No record of any case raised a box.
    EXPECT_TRUE(messages.shown().isEmpty());
    test::expectStored({
        {copia, "GrupOpe", 150, "K"},
        {copia, "Denominazione", 250, "OFFICINA"},
        {copia, "ID_ATECO_2007", 500, "4"},
        {copia, "ID_ATECO_2007", 501, "0"},
        {copia, "Pref", 500, "0000"},
        {copia, "PrefFax", 500, "0001"},
        {copia, "Pref", 504, "<Null>"},
        {copia, "PrefFax", 504, "<Null>"},
        {copia, "Tel", 502, ""},
        {copia, "Fax", 502, "5550001"},
        {copia, "Fax", 503, ""},
        {copia, "Tel", 503, "5550000"},
        {copia, "Componente", 504, "1"},
    });
    EXPECT_EQ(test::valueOf(u"SELECT count(*) FROM PromotoriSostenitori_Compo WHERE Operatore = 250"_s).toInt(), 1);
    // Only the named table is written; CorsiCompo stays empty.
    EXPECT_EQ(test::count(u"CorsiCompo"_s), 0);
}
