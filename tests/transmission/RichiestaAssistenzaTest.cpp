#include "SendSeed.h"
#include "StandInFixture.h"

#include "db/Connection.h"
#include "net/ServiceClient.h"
#include "shell/DE.h"
#include "shell/State.h"
#include "shell/UserSettings.h"
#include "transmission/RichiestaAssistenza.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

using namespace Qt::StringLiterals;
using net::ServiceClient;
using transmission::RichiestaAssistenza;

namespace {

using Pairs = QList<std::pair<QString, QString>>;

// The query read back as the service's form reads it.
Pairs leggiQuery(const QByteArray& query)
{
    // Built as a GET with the query after '?', so form() decodes exactly the bytes given, keeping
    // their order.
    standin::Received request;
    request.method = "GET";
    request.target = "/form?" + query;
    return request.form();
}

// Keys go in order with repeats kept, so comparing with ordineChiavi checks order and count
// together.
QStringList chiavi(const Pairs& pairs)
{
    QStringList keys;
    for (const auto& [k, v] : pairs)
        keys << k;
    return keys;
}

// The first match wins; a missing key gives a marker text rather than an empty string, so an
// absent key never equals an empty value.
QString valore(const Pairs& pairs, const QString& key)
{
    for (const auto& [k, v] : pairs)
        if (k == key)
            return v;
    return u"<assente>"_s;
}

// The fifteen keys in the form's order; both query tests compare against this list, so any key
// added, dropped or moved fails them.
const QStringList ordineChiavi = {u"fr"_s, u"su"_s,  u"g"_s,   u"c"_s,   u"d"_s,   u"cp"_s, u"so"_s,  u"h"_s,
                                  u"ie"_s, u"mem"_s, u"tel"_s, u"rif"_s, u"prb"_s, u"ap"_s, u"file"_s};

TEST(RichiestaAssistenzaTesti, QueryEncodesEveryValueInTheFormsOrder)
{
    RichiestaAssistenza::Dati dati;
    dati.email = u"Indirizzo e-mail..."_s;
    dati.programma = u"ORVANTESKAL (ver. 1.0.1)"_s;
    dati.denominazione = u"Rossi & Figli = #1 Società"_s;
    dati.sistema = u"     Debian   x86_64\r\n     Versione: linux 6.1"_s;
    dati.browser = u"     Qt WebEngine ver. 6.4.2"_s;
    dati.memoria = u"     Total RAM = 3072MB\r\n     Available RAM = 1MB"_s;
    dati.archivio = u"/opt/orv/ORVANTESKAL_11-12-2026_-0000.zip"_s;
    // The expected prefix shows Latin-1 percent-encoding: the "à" of Società becomes %E0, one byte
    // rather than a two-byte UTF-8 sequence, and "(" and ")" become %28 and %29.
    const QByteArray query = RichiestaAssistenza::testoQuery(dati);

    // No application current: g, c and d go empty; a name's "&", "=" and "#" stay data.
    EXPECT_TRUE(query.startsWith("fr=Indirizzo%20e-mail...&su=ORVANTESKAL%20%28ver.%201.0.1%29&g=&c=&d="
                                 "Rossi%20%26%20Figli%20%3D%20%231%20Societ%E0&cp=&so="))
        << query.toStdString();
    // A raw '#' would start a URL fragment and cut the query short, and raw spaces or CR LF would
    // not survive in a URL, so each must arrive encoded.
    for (const char raw : {' ', '\r', '\n', '#'})
        EXPECT_FALSE(query.contains(raw)) << raw;
    // Decoding must give back the original texts, including the CR LF inside sistema and memoria.
    const Pairs pairs = leggiQuery(query);
    EXPECT_EQ(chiavi(pairs), ordineChiavi);
    EXPECT_EQ(valore(pairs, u"d"_s), dati.denominazione);
    EXPECT_EQ(valore(pairs, u"so"_s), dati.sistema);
    EXPECT_EQ(valore(pairs, u"mem"_s), dati.memoria);
    // h and ap are not taken from Dati: h comes from indirizzoAssistenza() and ap is the program's
    // fixed name.
    EXPECT_EQ(valore(pairs, u"h"_s), RichiestaAssistenza::indirizzoAssistenza());
    EXPECT_EQ(valore(pairs, u"ap"_s), u"ORVANTESKAL"_s);
    EXPECT_EQ(valore(pairs, u"file"_s), dati.archivio);

    // urlModulo appends the query after '?' as given; the encoded URL equals base plus '?' plus
    // query, so QUrl neither re-encodes nor decodes it.
    const QUrl url = RichiestaAssistenza::urlModulo(QUrl(u"http://127.0.0.1:8080/cgi-bin/form.cgi"_s), query);
    EXPECT_EQ(url.toEncoded(), "http://127.0.0.1:8080/cgi-bin/form.cgi?" + query);
}

TEST(RichiestaAssistenzaTesti, MemoryInMegabytesHalvesToEven)
{
    constexpr quint64 mb = 1024 * 1024;
    // Each pair is bytes and expected megabytes, rounded half to even: half a megabyte gives 0,
    // 1.5 gives 2, 2.5 gives 2, and 2.5 plus one byte gives 3. 64 GiB gives 65536.
    const std::pair<quint64, quint64> cases[] = {
        {3 * 1024 * mb, 3072},    {mb / 2, 0},     {mb + mb / 2, 2},           {2 * mb + mb / 2, 2},
        {2 * mb + mb / 2 + 1, 3}, {mb / 2 - 1, 0}, {64ULL * 1024 * mb, 65536}, // beyond what 32 bits count
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(RichiestaAssistenza::megabyte(bytes), expected) << bytes;

    const QByteArray meminfo = "MemTotal:        3145728 kB\n"
                               "MemFree:          100000 kB\n"
                               "MemAvailable:    1049088 kB\n"
                               "SwapCached:            0 kB\n"
                               "SwapTotal:       2097152 kB\n"
                               "SwapFree:              0 kB\n";
    // meminfo counts in kB, divided by 1024: 3145728 gives 3072, MemAvailable 1049088 is 1024.5
    // and rounds to even 1024, SwapTotal 2097152 gives 2048 and SwapFree 0 gives 0. MemFree is not
    // used, and the four lines are joined by CR LF with a five-space indent.
    EXPECT_EQ(RichiestaAssistenza::testoMemoria(RichiestaAssistenza::leggiMemoria(meminfo)),
              u"     Total RAM = 3072MB\r\n     Available RAM = 1024MB\r\n     Total Virtual Memory = 2048MB\r\n"
              u"     Available Virtual Memory = 0MB"_s);
    // This computer's own text has its four lines.
    EXPECT_EQ(RichiestaAssistenza::StatoMemoria().split(u"\r\n"_s).size(), 4);
}

TEST(RichiestaAssistenzaTesti, SystemBrowserAndArchiveTexts)
{
    // The layout is five spaces, the name, three spaces and the architecture, then CR LF, five
    // spaces, "Versione: " and the kernel.
    EXPECT_EQ(RichiestaAssistenza::testoSistema(u"Debian GNU/Linux 12 (bookworm)"_s, u"x86_64"_s, u"linux 6.1.0-18"_s),
              u"     Debian GNU/Linux 12 (bookworm)   x86_64\r\n     Versione: linux 6.1.0-18"_s);
    // An empty system name is written as "?".
    EXPECT_EQ(RichiestaAssistenza::testoSistema({}, u"x86_64"_s, u"linux 6.1"_s),
              u"     ?   x86_64\r\n     Versione: linux 6.1"_s);
    // The Chromium version follows WebEngine's version in parentheses.
    EXPECT_EQ(RichiestaAssistenza::VersioneIE(u"6.4.2"_s, u"102.0.5005.177"_s),
              u"     Qt WebEngine ver. 6.4.2 (Chromium 102.0.5005.177)"_s);
    // With both versions empty, the text says WebEngine was not found.
    EXPECT_EQ(RichiestaAssistenza::VersioneIE({}, {}), u"     Qt WebEngine non trovato"_s);

    const QDate day(2026, 12, 11);
    // The date is written day-month-year, group and code are joined, and the request number is
    // padded to four digits: 2 becomes 0002.
    EXPECT_EQ(RichiestaAssistenza::nomeArchivio(day, u"A"_s, u"123"_s, 2), u"ORVANTESKAL_11-12-2026_A123-0002.zip"_s);
    // With an empty group and code, nothing stands between '_' and '-'.
    EXPECT_EQ(RichiestaAssistenza::nomeArchivio(day, {}, {}, 0), u"ORVANTESKAL_11-12-2026_-0000.zip"_s);
    // The '/' in the code becomes '_', so the name stays one path component; 12345 is longer than
    // four digits and is kept whole.
    EXPECT_EQ(RichiestaAssistenza::nomeArchivio(day, u"A"_s, u"1/2"_s, 12345),
              u"ORVANTESKAL_11-12-2026_A1_2-12345.zip"_s);
}

// The whole request up to the form, on the program's database with an application in it.
class RichiestaAssistenzaTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        folder->createDatabase();
        // Seeds application 10 of operator A 1 as current, with gDomanda 2, which gives the
        // archive name ending A1-0002.
        sendseed::richiestaAssistenza();
    }

    // The callback appends each status text to stati in the order prepara reports it.
    RichiestaAssistenza::Esito prepara()
    {
        return RichiestaAssistenza::prepara(u"     SISTEMA"_s, u"     BROWSER"_s,
                                            [this](const QString& text) { stati << text; });
    }

    // Full path of the archive name expected for the seeded application on the tests' day.
    QString archivio() const { return folder->filePath(sendseed::archivioAssistenza()); }

    QStringList zipInCartella() const
    {
        // Directories are listed too, so a directory standing where an archive goes is counted;
        // sorting keeps the comparison stable.
        QStringList names = QDir(folder->path()).entryList({u"*.zip"_s}, QDir::Files | QDir::Dirs);
        names.sort();
        return names;
    }

    QStringList stati;
};

// Reads the archive's one entry and opens it with the password: the application must be in it.
void verificaArchivio(const QString& path)
{
    int code = 0;
    // On failure libzip writes its error into code, which the assertion prints; ZIP_CHECKCONS
    // makes the open check the archive's consistency.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    ASSERT_NE(archive, nullptr) << code;
    ASSERT_EQ(zip_get_num_entries(archive, 0), 1);
    EXPECT_STREQ(zip_get_name(archive, 0, 0), "ORVANTESKAL.db");
    zip_file_t* entry = zip_fopen_index(archive, 0, 0);
    ASSERT_NE(entry, nullptr);
    QByteArray bytes;
    char buffer[65536];
    // Reads in 64 KiB chunks until zip_fread returns 0 at the end or a negative value on error.
    for (zip_int64_t n; (n = zip_fread(entry, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, qsizetype(n));
    zip_fclose(entry);
    // zip_discard closes the read-only archive without writing anything back.
    zip_discard(archive);

    // The extracted bytes go to a temporary copy, so opening them leaves the program's own
    // database file untouched.
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"copia.db"_s);
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    db::Connection connection;
    connection.open(copy, test::ProgramFolder::testPassword(), db::OpenMode::Exclusive);
    // Reading application 10 with the test password shows that the entry is the seeded database
    // itself.
    EXPECT_EQ(connection.scalar(u"SELECT NumDoma FROM Domande"_s).toInt(), 10);
}

TEST_F(RichiestaAssistenzaTest, ArchivesTheDatabaseAndBuildsTheFormsAddress)
{
    // Same application on another day, another application number, an operator whose code only
    // begins with 1, and an unrelated zip: only the first may be replaced.
    folder->writeFile(u"ORVANTESKAL_01-12-2026_A1-0002.zip"_s, "archivio di un altro giorno");
    folder->writeFile(u"ORVANTESKAL_01-12-2026_A1-0003.zip"_s, "altra domanda");
    folder->writeFile(u"ORVANTESKAL_01-12-2026_A12-0002.zip"_s, "altro operatore");
    folder->writeFile(u"dati.zip"_s, "dell'utente");

    const RichiestaAssistenza::Esito esito = prepara();

    // chiudere stays false when the archive is made.
    EXPECT_FALSE(esito.chiudere);
    // Both steps are reported in order: the backup, then the connection.
    EXPECT_EQ(stati,
              (QStringList{u"Creazione Backup base dati in corso........"_s, u"Collegamento in corso........"_s}));
    EXPECT_TRUE(messages.shown().isEmpty());
    // The state keeps the archive's path for later use.
    EXPECT_EQ(shell::state().gNomeZipAssistenza, archivio());
    verificaArchivio(archivio());
    // The application's archive of another day is replaced; nothing else is touched.
    EXPECT_EQ(zipInCartella(),
              (QStringList{u"ORVANTESKAL_01-12-2026_A1-0003.zip"_s, u"ORVANTESKAL_01-12-2026_A12-0002.zip"_s,
                           u"ORVANTESKAL_12-12-2026_A1-0002.zip"_s, u"dati.zip"_s}));
    // The database is open again, in the installation's mode.
    ASSERT_TRUE(shell::DE::CorsiDB().isOpen());
    EXPECT_EQ(shell::DE::CorsiDB().mode(), db::OpenMode::Exclusive);

    EXPECT_EQ(esito.url.toEncoded(), standIn->url(standin::StandIn::pathAssistenza()).toLatin1() + '?' +
                                         shell::state().gParametriAssistenza.toLatin1());
    // FullyEncoded keeps the percent-encoding, so leggiQuery decodes it exactly once.
    const Pairs pairs = leggiQuery(esito.url.query(QUrl::FullyEncoded).toLatin1());
    EXPECT_EQ(chiavi(pairs), ordineChiavi);
    EXPECT_EQ(valore(pairs, u"fr"_s), u"Indirizzo e-mail..."_s); // never stored
    EXPECT_EQ(valore(pairs, u"su"_s), u"ORVANTESKAL (ver. 1.0.1)"_s);
    // g, c and d come from the state seeded by sendseed.
    EXPECT_EQ(valore(pairs, u"g"_s), u"A"_s);
    EXPECT_EQ(valore(pairs, u"c"_s), u"1"_s);
    EXPECT_EQ(valore(pairs, u"d"_s), u"ENTE 1"_s);
    EXPECT_EQ(valore(pairs, u"so"_s), u"     SISTEMA"_s);
    EXPECT_EQ(valore(pairs, u"ie"_s), u"     BROWSER"_s);
    EXPECT_TRUE(valore(pairs, u"mem"_s).startsWith(u"     Total RAM = "_s));
    EXPECT_EQ(valore(pairs, u"file"_s), archivio());

    // A second request the same day makes the archive again under its name, with the stored e-mail.
    shell::SaveSetting(u"E-Mail"_s, u"mario.rossi@example.it"_s);
    // Same day and same application give the same name, so the archive is rebuilt over the first
    // one.
    const RichiestaAssistenza::Esito ancora = prepara();
    verificaArchivio(archivio());
    EXPECT_EQ(valore(leggiQuery(ancora.url.query(QUrl::FullyEncoded).toLatin1()), u"fr"_s),
              u"mario.rossi@example.it"_s);
    // Still four zips: the second request added no file.
    EXPECT_EQ(zipInCartella().size(), 4);
}

TEST_F(RichiestaAssistenzaTest, AnotherStationConnectedRefusesAndArchivesNothing)
{
    // A multi-station installation opens the database shared; the second connection plays another
    // station.
    shell::state().gTipoInstallazione = u"Multiutenza"_s;
    shell::DE::ApriDB();
    db::Connection altraPostazione;
    altraPostazione.open(folder->databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);

    // One answer is queued for the one box expected.
    messages.answer();
    const RichiestaAssistenza::Esito esito = prepara();

    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, u"Qualche client potrebbe ancora essere connesso alla base dati. \r\n\r\n"
                                    u"L'operazione non è consentita."_s);
    EXPECT_EQ(messages.last().title, u"Contatta l'assistenza"_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(esito.url.isEmpty());
    EXPECT_FALSE(esito.chiudere);
    // No status text: the refusal comes before the backup starts.
    EXPECT_TRUE(stati.isEmpty());
    EXPECT_TRUE(zipInCartella().isEmpty());
    ASSERT_TRUE(shell::DE::CorsiDB().isOpen());
    // The program's connection is left shared, as it was.
    EXPECT_EQ(shell::DE::CorsiDB().mode(), db::OpenMode::Shared);
}

// In a multi-station installation the archive needs the database to itself only while it is made:
// afterwards, made or failed, the program's connection is shared again and another station connects.
TEST_F(RichiestaAssistenzaTest, AMultiStationInstallationIsSharedAgainAfterTheArchive)
{
    shell::state().gTipoInstallazione = u"Multiutenza"_s;
    // The first pass makes the archive; the second makes it fail.
    for (const bool fallisce : {false, true}) {
        SCOPED_TRACE(fallisce);
        // Reopened shared at each pass, so each pass starts from the same mode.
        shell::DE::ApriDB();
        ASSERT_EQ(shell::DE::CorsiDB().mode(), db::OpenMode::Shared);
        if (fallisce) {
            // The archive from the first pass is removed, and a directory with a subdirectory
            // takes its name, so writing the archive fails.
            QFile::remove(archivio());
            ASSERT_TRUE(QDir().mkpath(archivio() + u"/occupato"_s));
        }
        messages.clear();
        if (fallisce)
            messages.answer();

        const RichiestaAssistenza::Esito esito = prepara();

        // The address is empty exactly when the archive fails, with one box reporting the failure.
        EXPECT_EQ(esito.url.isEmpty(), fallisce);
        EXPECT_EQ(messages.shown().size(), fallisce ? 1 : 0);
        if (!fallisce)
            verificaArchivio(archivio());
        ASSERT_TRUE(shell::DE::CorsiDB().isOpen());
        EXPECT_EQ(shell::DE::CorsiDB().mode(), db::OpenMode::Shared);
        // Another station can open and read the database afterwards, so the exclusive hold was
        // released in both outcomes.
        db::Connection altraPostazione;
        EXPECT_NO_THROW(
            altraPostazione.open(folder->databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Shared));
        EXPECT_TRUE(altraPostazione.isOpen());
        EXPECT_EQ(altraPostazione.scalar(u"SELECT NumDoma FROM Domande"_s).toInt(), 10);
    }
}

TEST_F(RichiestaAssistenzaTest, FailedArchiveIsReportedAndTheFormIsNotOpened)
{
    // An older archive of the same application, which must survive the failure.
    folder->writeFile(u"ORVANTESKAL_01-12-2026_A1-0002.zip"_s, "archivio di un altro giorno");
    // Something that is no file stands where the archive goes.
    ASSERT_TRUE(QDir().mkpath(archivio() + u"/occupato"_s));

    messages.answer();
    const RichiestaAssistenza::Esito esito = prepara();

    ASSERT_EQ(messages.shown().size(), 1);
    // libzip's failure in Italian, as the database's are (not "Operation not supported").
    EXPECT_EQ(messages.last().text, u"Errore 28\r\nOperazione non consentita su questo archivio."_s);
    EXPECT_EQ(messages.last().title, u"Errore"_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(esito.url.isEmpty());
    // A failed archive sets chiudere, unlike the refusal because another station is connected.
    EXPECT_TRUE(esito.chiudere);
    // Only the backup step is reported: the connection step is never reached.
    EXPECT_EQ(stati, QStringList{u"Creazione Backup base dati in corso........"_s});
    // The older archive stays: nothing good is given up for a failed one.
    EXPECT_TRUE(QFile::exists(folder->filePath(u"ORVANTESKAL_01-12-2026_A1-0002.zip"_s)));
    EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
}

// The browser trusts a server by the service client's rules: the system's authorities and the CA file.
TEST_F(RichiestaAssistenzaTest, CertificateChainsAreCheckedByTheServiceClientsRules)
{
    // The server certificate beside the CA file, a chain of exactly one.
    const QList<QSslCertificate> chain =
        QSslCertificate::fromPath(QFileInfo(standin::StandIn::caFile()).dir().filePath(u"test-only-server.pem"_s));
    ASSERT_EQ(chain.size(), 1);

    startStandIn(true, false);
    EXPECT_EQ(ServiceClient::certificateErrorCode(ServiceClient::verifyCertificateChain(chain, u"127.0.0.1"_s)),
              ServiceClient::ErrInvalidCa);
    startStandIn(true, true);
    EXPECT_TRUE(ServiceClient::verifyCertificateChain(chain, u"127.0.0.1"_s).isEmpty());
    EXPECT_EQ(ServiceClient::certificateErrorCode(ServiceClient::verifyCertificateChain(chain, u"altro.example"_s)),
              12038);
    // The check leaves the program's own configuration as it was.
    EXPECT_FALSE(QSslConfiguration::defaultConfiguration().caCertificates().contains(
        QSslCertificate::fromPath(standin::StandIn::caFile()).value(0)));
}

} // namespace
