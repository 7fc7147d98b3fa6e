#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>

namespace transmission {

// The support request without its window: the texts that describe this computer, the support
// archive of the database and the address of the support form with its query. The window Browser
// shows the form; everything it sends there is made here.
class RichiestaAssistenza {
public:
    // The help desk's address, carried as "h".
    static QString indirizzoAssistenza() { return QStringLiteral("assistenza@orvante.it"); }

    // --- Texts describing this computer ----------------------------------------------------------
    // "     <system>   <architecture>" CR LF "     Versione: <kernel>"; an unknown system is "?".
    static QString testoSistema(const QString& productName, const QString& architecture, const QString& kernel);
    // The same for this computer.
    static QString testoSistema();
    // "     Qt WebEngine ver. <version> (Chromium <version>)", or "     Qt WebEngine non trovato".
    static QString VersioneIE(const QString& engineVersion, const QString& chromiumVersion);

    // Memory in bytes: physical total and available, swap total and free.
    struct Memoria {
        quint64 ramTotale = 0;
        quint64 ramDisponibile = 0;
        quint64 virtualeTotale = 0;
        quint64 virtualeDisponibile = 0;
    };
    // Reads the text of /proc/meminfo (values in kB); a missing line counts as 0.
    static Memoria leggiMemoria(const QByteArray& meminfo);
    // Bytes to megabytes (1024 * 1024), rounded to the nearest, halves to the even number.
    static quint64 megabyte(quint64 bytes);
    // Four lines joined by CR LF: "     Total RAM = <n>MB" and so on.
    static QString testoMemoria(const Memoria& memoria);
    // The memory text of this computer now.
    static QString StatoMemoria();

    // --- Support archive ---------------------------------------------------------------------------
    // "ORVANTESKAL_dd-mm-yyyy_<group><operator>-<application, four digits>.zip".
    static QString nomeArchivio(const QDate& date, const QString& grupOpe, const QString& operatore, int domanda);
    // Writes the support archive of the current application into the program folder from the open
    // connection (a consistent snapshot), stores its path in gNomeZipAssistenza and removes the
    // application's support archives of other days. Throws db::Error when the archive cannot be made;
    // an older archive of the same name is then left as it was.
    static QString ZippaBaseDati();

    // --- Support form ------------------------------------------------------------------------------
    struct Dati {
        QString email;
        QString programma;
        QString grupOpe;
        QString operatore;
        QString denominazione;
        QString sistema;
        QString browser;
        QString memoria;
        QString archivio;
    };
    // The pairs of the query, in the order the form expects them.
    static QList<std::pair<QString, QString>> coppie(const Dati& dati);
    // The query text: the pairs joined by "&", every key and value Windows-1252 and percent-encoded.
    static QByteArray testoQuery(const Dati& dati);
    // The current request's values (e-mail setting, program version, current application, memory now,
    // gNomeZipAssistenza); stores the query text in gParametriAssistenza and returns it.
    static QByteArray ComponiParametriAssistenza(const QString& sistema, const QString& browser);
    // The support form's address: [CONNESSIONE] ASSISTENZA of the configuration file, or the
    // service's own when missing.
    static QUrl indirizzoModulo();
    static QUrl urlModulo(const QUrl& indirizzo, const QByteArray& query);

    // --- The request -------------------------------------------------------------------------------
    using Stato = std::function<void(const QString&)>;
    struct Esito {
        QUrl url;              // the support form to open; empty when the request stopped
        bool chiudere = false; // the archive failed: the window closes
    };
    // "Accedi" up to the form: reopens the database for this station alone (refusing while another
    // station holds it), makes the archive, reopens the database in the installation's mode and
    // builds the query. Every refusal and failure is shown here; stato receives the status texts.
    static Esito prepara(const QString& sistema, const QString& browser, const Stato& stato);
};

} // namespace transmission
