/*
 * Prepares a support request: texts describing the system, the browser engine and the memory, a
 * zip snapshot of the database, and the support form's address with a query built from the current
 * application. prepara drives the sequence: an exclusive reopening of the database, the archive, a
 * reopening in the normal mode, then the query. ZippaBaseDati and ComponiParametriAssistenza also
 * leave their results in the shared state (gNomeZipAssistenza, gParametriAssistenza). The helpers
 * that take their inputs as arguments do not read this computer's values.
 */
#include "transmission/RichiestaAssistenza.h"

#include "db/Connection.h"
#include "db/SnapshotArchive.h"
#include "net/ServiceClient.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/UserSettings.h"
#include "shell/Version.h"
#include "shell/WaitCursor.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

using namespace Qt::StringLiterals;
using net::ServiceClient;

namespace transmission {

namespace {

const QString crlf = u"\r\n"_s;
const QString cinqueSpazi = u"     "_s;
// The service's own support form, on the secure host that also receives the uploads.
const QString ModuloPredefinito = u"https://servizi.orvante.it/cgi-bin/fp/upload/form_allegato_bin_upload.cgi"_s;

// The archive's name is made of database values: nothing in them may lead out of the program folder.
QString perNomeFile(QString text)
{
    // Slashes, backslashes, colons and control characters become "_". Example: "A/B" joined with
    // "C:" gives "A_BC_".
    for (QChar& c : text)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            c = u'_';
    return text;
}

QString chiaveArchivio(const QString& grupOpe, const QString& operatore, int domanda)
{
    // Example: group "12", operator "34" and application 7 give "1234-0007".
    return perNomeFile(grupOpe + operatore) + u'-' + shell::RiempiZeri(domanda, 4);
}

// A failed reopening is reported but not thrown, so each caller still goes on to its own message
// or return.
void riapri()
{
    try {
        shell::DE::ApriDB();
    } catch (const db::Error& e) {
        shell::erroreProcedura(u"ApriDB"_s, e);
    }
}

} // namespace

QString RichiestaAssistenza::testoSistema(const QString& productName, const QString& architecture,
                                          const QString& kernel)
{
    const QString nome = productName.trimmed().isEmpty() ? u"?"_s : productName.trimmed();
    return cinqueSpazi + nome + u"   "_s + architecture + crlf + cinqueSpazi + u"Versione: "_s + kernel;
}

QString RichiestaAssistenza::testoSistema()
{
    return testoSistema(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(),
                        QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion());
}

QString RichiestaAssistenza::VersioneIE(const QString& engineVersion, const QString& chromiumVersion)
{
    if (engineVersion.trimmed().isEmpty())
        return cinqueSpazi + u"Qt WebEngine non trovato"_s;
    QString text = cinqueSpazi + u"Qt WebEngine ver. "_s + engineVersion.trimmed();
    if (!chromiumVersion.trimmed().isEmpty())
        text += u" (Chromium "_s + chromiumVersion.trimmed() + u')';
    return text;
}

RichiestaAssistenza::Memoria RichiestaAssistenza::leggiMemoria(const QByteArray& meminfo)
{
    Memoria m;
    // A line without a colon is skipped, and a line with an unknown key is parsed but not kept. A
    // value that is not a number becomes 0. Example: "MemTotal:  2048 kB" gives 2048 * 1024 =
    // 2097152 bytes.
    for (const QByteArray& line : meminfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon);
        QByteArray value = line.mid(colon + 1).trimmed();
        if (value.endsWith(" kB"))
            value.chop(3);
        const quint64 bytes = value.trimmed().toULongLong() * 1024;
        if (key == "MemTotal")
            m.ramTotale = bytes;
        else if (key == "MemAvailable")
            m.ramDisponibile = bytes;
        else if (key == "SwapTotal")
            m.virtualeTotale = bytes;
        else if (key == "SwapFree")
            m.virtualeDisponibile = bytes;
    }
    return m;
}

quint64 RichiestaAssistenza::megabyte(quint64 bytes)
{
    // "half" is 512 KiB. Example: 1572864 bytes (1.5 MiB) gives whole 1 and rest equal to half; 1
    // is odd, so the result is 2. 2.5 MiB gives whole 2, which is even, so it stays 2.
    constexpr quint64 half = quint64(1) << 19;
    quint64 whole = bytes >> 20;
    const quint64 rest = bytes & ((quint64(1) << 20) - 1);
    if (rest > half || (rest == half && (whole & 1) != 0))
        ++whole;
    return whole;
}

QString RichiestaAssistenza::testoMemoria(const Memoria& m)
{
    const auto riga = [](const QString& label, quint64 bytes) -> QString {
        return cinqueSpazi + label + QString::number(megabyte(bytes)) + u"MB"_s;
    };
    return riga(u"Total RAM = "_s, m.ramTotale) + crlf + riga(u"Available RAM = "_s, m.ramDisponibile) + crlf +
           riga(u"Total Virtual Memory = "_s, m.virtualeTotale) + crlf +
           riga(u"Available Virtual Memory = "_s, m.virtualeDisponibile);
}

QString RichiestaAssistenza::StatoMemoria()
{
    // /proc files report a size of 0: read to the end.
    QFile file(u"/proc/meminfo"_s);
    QByteArray text;
    // A file that cannot be opened leaves the text empty, so all four figures are 0.
    if (file.open(QIODevice::ReadOnly))
        text = file.readAll();
    return testoMemoria(leggiMemoria(text));
}

QString RichiestaAssistenza::nomeArchivio(const QDate& date, const QString& grupOpe, const QString& operatore,
                                          int domanda)
{
    return u"ORVANTESKAL_"_s + date.toString(u"dd-MM-yyyy"_s) + u'_' + chiaveArchivio(grupOpe, operatore, domanda) +
           u".zip"_s;
}

QString RichiestaAssistenza::ZippaBaseDati()
{
    shell::State& s = shell::state();
    const QString chiave = chiaveArchivio(s.gGrupOpe, s.gOperatore, s.gDomanda);
    const QString nome = nomeArchivio(shell::now().date(), s.gGrupOpe, s.gOperatore, s.gDomanda);
    const QString percorso = s.gPathApp + nome;
    // The path is stored before the write, so gNomeZipAssistenza is set even when the write
    // throws.
    s.gNomeZipAssistenza = percorso;
    db::SnapshotArchive::write(shell::DE::CorsiDB(), percorso);

    // Each archive is a whole database: one per application is enough.
    const QRegularExpression precedente(u"^ORVANTESKAL_\\d\\d-\\d\\d-\\d{4}_"_s + QRegularExpression::escape(chiave) +
                                            u"\\.zip$"_s,
                                        QRegularExpression::CaseInsensitiveOption);
    const QDir cartella(s.gPathApp);
    for (const QString& file : cartella.entryList({u"*.zip"_s, u"*.ZIP"_s}, QDir::Files)) {
        // The escaped key makes its characters match literally. The archive just written is kept
        // by its exact name; every other archive of the same key, whatever its date, is removed,
        // and a failed removal is ignored.
        if (file != nome && precedente.match(file).hasMatch())
            QFile::remove(cartella.filePath(file));
    }
    return percorso;
}

QList<std::pair<QString, QString>> RichiestaAssistenza::coppie(const Dati& d)
{
    // The keys "cp", "tel", "rif" and "prb" are always sent, each with an empty value.
    return {
        {u"fr"_s, d.email},    {u"su"_s, d.programma},          {u"g"_s, d.grupOpe},
        {u"c"_s, d.operatore}, {u"d"_s, d.denominazione},       {u"cp"_s, QString()},
        {u"so"_s, d.sistema},  {u"h"_s, indirizzoAssistenza()}, {u"ie"_s, d.browser},
        {u"mem"_s, d.memoria}, {u"tel"_s, QString()},           {u"rif"_s, QString()},
        {u"prb"_s, QString()}, {u"ap"_s, u"ORVANTESKAL"_s},     {u"file"_s, d.archivio},
    };
}

QByteArray RichiestaAssistenza::testoQuery(const Dati& dati)
{
    return ServiceClient::formBody(coppie(dati));
}

QByteArray RichiestaAssistenza::ComponiParametriAssistenza(const QString& sistema, const QString& browser)
{
    shell::State& s = shell::state();
    Dati dati;
    dati.email = shell::GetSetting(u"E-Mail"_s, u"Indirizzo e-mail..."_s);
    dati.programma = u"ORVANTESKAL (ver. "_s + shell::versioneProgramma() + u')';
    dati.grupOpe = s.gGrupOpe;
    dati.operatore = s.gOperatore;
    dati.denominazione = s.gDenominazioneOP;
    dati.sistema = sistema;
    dati.browser = browser;
    dati.memoria = StatoMemoria();
    dati.archivio = s.gNomeZipAssistenza;
    const QByteArray query = testoQuery(dati);
    // The header gives the query as percent-encoded, so its bytes are ASCII and fromLatin1 keeps
    // them unchanged.
    s.gParametriAssistenza = QString::fromLatin1(query);
    return query;
}

QUrl RichiestaAssistenza::indirizzoModulo()
{
    shell::clsFileINI& ini = shell::state().gIni;
    ini.setSezione(u"CONNESSIONE"_s);
    // A blank setting counts as missing and falls back to the built-in address.
    const QString configurato = ini.Leggi(u"ASSISTENZA"_s, {}).trimmed();
    return QUrl(configurato.isEmpty() ? ModuloPredefinito : configurato);
}

QUrl RichiestaAssistenza::urlModulo(const QUrl& indirizzo, const QByteArray& query)
{
    QUrl url = indirizzo;
    // StrictMode takes the text as already encoded, so its percent escapes are kept instead of
    // being encoded a second time.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

RichiestaAssistenza::Esito RichiestaAssistenza::prepara(const QString& sistema, const QString& browser,
                                                        const Stato& stato)
{
    // On refusal the database is reopened only when the failed attempt left it closed. The empty
    // Esito has chiudere false, so the window stays open.
    if (!shell::DE::ApriDBEsclusivo(false)) {
        ui::msgBox(u"Qualche client potrebbe ancora essere connesso alla "_s + u"base dati. "_s + crlf + crlf +
                       u"L'operazione non è consentita."_s,
                   ui::Buttons::Ok, ui::Icon::Critical, u"Contatta l'assistenza"_s);
        if (!shell::DE::CorsiDB().isOpen())
            riapri();
        return {};
    }

    if (stato)
        stato(u"Creazione Backup base dati in corso........"_s);
    {
        shell::WaitCursor busy;
        try {
            ZippaBaseDati();
        } catch (const db::Error& e) {
            // The pointer is restored before the message. chiudere is true, so the window closes
            // after the database has been reopened.
            busy.restore();
            ui::msgBox(u"Errore "_s + QString::number(e.code()) + crlf + e.description(), ui::Buttons::Ok,
                       ui::Icon::Critical, u"Errore"_s);
            riapri();
            return {{}, true};
        }
    }
    // The archive was made under the exclusive opening, so the database is reopened on success as
    // well, before the query is built.
    riapri();

    if (stato)
        stato(u"Collegamento in corso........"_s);
    return {urlModulo(indirizzoModulo(), ComponiParametriAssistenza(sistema, browser)), false};
}

} // namespace transmission
