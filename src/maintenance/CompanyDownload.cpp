/*
 * Downloads from the central service the companies listed in the selection window, writes the
 * reply as a package in the program folder, unpacks it into Operatori.txt and Componenti.txt,
 * compares the operators received with those asked for, and loads both files into the two
 * PromotoriSostenitori tables. ScaricoAziende drives each round and calls ControllaScarico while
 * the window still exists, then CaricaAziende, which runs CaricaOperatoriPromotori and the seat
 * load in one transaction. Two function-local static pointers, the selection window and the
 * request under way, are shared by the static methods; AnnullaInet cancels through the second.
 */
#include "maintenance/CompanyDownload.h"

#include "db/Connection.h"
#include "maintenance/DownloadFailure.h"
#include "maintenance/FieldConversions.h"
#include "maintenance/FileProcedures.h"
#include "maintenance/FrmScaricoAziende.h"
#include "maintenance/LogViewer.h"
#include "maintenance/PackageFiles.h"
#include "maintenance/RecordLine.h"
#include "maintenance/ReferenceTables.h"
#include "maintenance/RuntimeError.h"
#include "maintenance/SeatRecords.h"
#include "maintenance/TextFile.h"
#include "maintenance/frmInstOper.h"
#include "net/ServiceClient.h"
#include "shell/DE.h"
#include "shell/Main.h"
#include "shell/Program.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/UserSettings.h"
#include "shell/WaitCursor.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QSet>

#include <utility>

using namespace Qt::StringLiterals;
using net::ServiceClient;

namespace maintenance {

namespace {

// Written at the program folder plus this name, but handed to SpacchettaFile by this name alone.
const QString Pacchetto = u"$tmpFiles.tx1"_s;
const QString FileOperatori = u"Operatori.txt"_s;
const QString FileComponenti = u"Componenti.txt"_s;
const QString TabellaOper = u"PromotoriSostenitori_Oper"_s;
const QString TabellaCompo = u"PromotoriSostenitori_Compo"_s;

// A function-local static shared by the static methods; being a QPointer, it reads null once the
// window object is destroyed.
QPointer<FrmScaricoAziende>& selezione()
{
    static QPointer<FrmScaricoAziende> window;
    return window;
}

// Set only while post() runs, so the panel's cancel reaches the live client; the QPointer also
// turns null when that stack client is destroyed.
QPointer<ServiceClient>& richiestaInCorso()
{
    static QPointer<ServiceClient> client;
    return client;
}

// A package's sections end with an "EOF" line: a name holding the letters (GEOFISICA) is no end.
bool haRigaEOF(const QString& text)
{
    // Each line is trimmed, which also drops a trailing carriage return, and must equal EOF as a
    // whole, case aside: "eof" ends a section, "GEOFISICA" does not.
    for (QStringView line : QStringView(text).split(u'\n'))
        if (line.trimmed().compare(u"EOF", Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A company as the comparison sees it: its group and its code by value, so "007" asked is 7 received.
QString chiave(const QString& gruppo, const QString& codice)
{
    // Group and code are trimmed; the code is numeric only when non-empty and all digits, and then
    // toLongLong drops leading zeros: group A with code 007 gives A, the 0x1F separator and 7, the
    // key of code 7, while code 7B stays text.
    const QString c = trimBlanks(codice);
    bool numeric = !c.isEmpty();
    for (QChar ch : c)
        numeric = numeric && ch.isDigit();
    return trimBlanks(gruppo) + u'\x1f' + (numeric ? QString::number(c.toLongLong()) : c);
}

void mostraConteggio(QLabel* label, const QString& table, qint64 count)
{
    if (!label)
        return;
    label->setText(u"Tabella '"_s + table + u"' in caricamento : "_s + QString::number(count));
    // repaint() draws at once: the load loop keeps the GUI thread busy and does not go back to the
    // event loop between records.
    label->repaint();
}

void removeAll(const QString& folder, const QString& name)
{
    // Deletes every path findAll returns; the first that cannot be removed throws PermissionDenied
    // and leaves the rest.
    for (const QString& path : shell::ProgramFiles::findAll(folder, name))
        if (!QFile::remove(path))
            throw RuntimeError(RuntimeError::PermissionDenied, u"Impossibile cancellare il file "_s + path);
}

// Company files that were not loaded go to BAD: the reference-table load looks for files of these names
// in the program folder too, and would take a leftover one for a table of its own.
void metteDaParte(const QString& folder)
{
    // A name not found is skipped; a found file goes to the BAD folder under its own name.
    for (const QString& name : {FileOperatori, FileComponenti}) {
        const QString path = shell::ProgramFiles::find(folder, name);
        if (!path.isEmpty())
            SpostaFile(path, folder + ReferenceTables::badFolder() + u'/' + name);
    }
}

void writePackage(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncates any earlier package and appends CRLF after the reply's bytes; an open failure or a
    // write returning -1 throws PathFileAccess with the file's error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes + "\r\n") < 0)
        throw RuntimeError(RuntimeError::PathFileAccess,
                           u"Impossibile scrivere il file "_s + path + u": "_s + file.errorString());
}

} // namespace

FrmScaricoAziende* CompanyDownload::finestra()
{
    return selezione();
}

void CompanyDownload::scaricaFinestra()
{
    // delete on a null data() does nothing; the pointer is cleared either way.
    delete selezione().data();
    selezione() = nullptr;
}

void CompanyDownload::mostraSelezione(QWidget* parent)
{
    // An existing window is reused with the list it had; any result but Accepted unloads it.
    if (!selezione())
        selezione() = new FrmScaricoAziende(parent);
    if (ui::openModal(*selezione()) != QDialog::Accepted)
        scaricaFinestra();
}

void CompanyDownload::AnnullaInet()
{
    if (richiestaInCorso())
        richiestaInCorso()->cancel();
}

void CompanyDownload::ScaricoAziende(QWidget* mainWindow)
{
    // Null when the widget is not a shell::Main: then no panel is hidden and the load gets no
    // counter label.
    auto* main = qobject_cast<shell::Main*>(mainWindow);
    auto nascondiPannello = [main] {
        if (main)
            main->pnlAttesa()->setVisible(false);
    };
    const QString folder = shell::state().gPathApp;
    // Once a round has unpacked its files, every way out that does not load them puts them aside.
    bool spacchettati = false;
    // std::exchange clears the flag before metteDaParte runs, so the files are moved aside at most
    // once per unpack, even if esci runs again or the move throws. The flag survives a retried
    // round, so a later round that fails before unpacking still moves the earlier round's files.
    const auto esci = [&] {
        nascondiPannello();
        if (std::exchange(spacchettati, false))
            metteDaParte(folder);
    };
    const auto erroreMain = [](const RuntimeError& e) {
        ui::msgBox(u"Errore in Main.ScaricoAziende - "_s + QString::number(e.number()) + u" - "_s + e.description(),
                   ui::Buttons::Ok, ui::Icon::Critical);
    };
    // A download that finds no company offers the selection again; each round is one request.
    for (;;) {
        FrmScaricoAziende* window = selezione();
        if (!window) {
            nascondiPannello();
            return;
        }
        // Each round holds its own WaitCursor; every branch that shows a message calls restore()
        // on it first.
        shell::WaitCursor wait;
        try {
            ServiceClient::Reply reply;
            const QUrl url = ServiceClient::serviceUrl(u"AZIENDE"_s);
            {
                ServiceClient client;
                richiestaInCorso() = &client;
                reply = client.post({url, ServiceClient::formBody(window->coppie()), ServiceClient::Body::Form, {}});
                richiestaInCorso() = nullptr;
            }
            const ServiceClient::Outcome outcome = ServiceClient::classify(reply, true);
            // A completed reply classed ServiceError with blank text is not reported as a download
            // failure: it goes on to the EOF check, which finds no EOF line in blank text and
            // shows the transmission error instead.
            const bool vuota =
                reply.completed && outcome == ServiceClient::Outcome::ServiceError && reply.text.trimmed().isEmpty();
            if (outcome != ServiceClient::Outcome::Good && !vuota) {
                wait.restore();
                // The user's own cancel from the waiting panel is no failure to report.
                if (reply.errorCode != ServiceClient::ErrCancelled)
                    reportDownloadFailure(reply, url);
                esci();
                return;
            }
            if (!haRigaEOF(reply.text)) {
                wait.restore();
                ui::msgBox(u"Si sono verificati degli errori in fase di trasmissione.\nSi consiglia di riprovare in "
                           u"un secondo momento."_s,
                           ui::Buttons::Ok, ui::Icon::Critical, u"Errore di trasmissione"_s);
                esci();
                return;
            }

            const QString pacchetto = folder + Pacchetto;
            writePackage(pacchetto, reply.bytes);
            // Older company files are deleted first, so any found after unpacking came from this
            // package.
            removeAll(folder, FileOperatori);
            removeAll(folder, FileComponenti);
            // Set before unpacking, so an exception thrown partway still sends what was unpacked
            // to BAD through esci in the catch.
            spacchettati = true;
            const UnpackResult unpacked = SpacchettaFile(Pacchetto, PackageFiles::companyDownloadNames());
            QFile::remove(pacchetto);
            // Refused entries are only reported; the accepted files are still checked and loaded.
            if (!unpacked.refused.isEmpty()) {
                wait.restore();
                ui::msgBox(
                    u"Il pacchetto ricevuto dal server contiene file non ammessi, che non sono stati scritti:"_s +
                        u"\n\n"_s + unpacked.refused.join(u'\n'),
                    ui::Buttons::Ok, ui::Icon::Exclamation, u"Scarico soggetti Proponenti / Sostenitori"_s);
            }

            // Runs while the window still exists, since scaricaFinestra below deletes it; missing
            // companies are logged but do not stop the load.
            ControllaScarico(window->voci());

            const QString operatori = shell::ProgramFiles::find(folder, FileOperatori);
            // No operators file, or an empty one, means no company came: the user may edit the
            // list in the same window and a new round follows, or cancel, which unloads the window
            // and moves Componenti.txt aside through esci.
            if (operatori.isEmpty() || FileVuoto(operatori)) {
                nascondiPannello();
                wait.restore();
                ui::msgBox(u"Non è stato scaricato nessun soggetto Proponente / Sostenitore valido.\n\nControllare "
                           u"l'elenco degli operatori da scaricare e rieffettuare lo scarico."_s,
                           ui::Buttons::Ok, ui::Icon::Information, u"Scarico soggetti Proponenti / Sostenitori"_s);
                if (ui::openModal(*window) != QDialog::Accepted) {
                    scaricaFinestra();
                    esci();
                    return;
                }
                continue;
            }

            // window is not used after this, since the round ends in return.
            scaricaFinestra();
            // CaricaAziende moves the files itself, to BAD or to the archive, so esci is not
            // needed here.
            const bool caricate = CaricaAziende(main ? main->LblCont() : nullptr);
            nascondiPannello();
            // The date says when the companies were last loaded: a failed load leaves it as it was.
            if (caricate)
                shell::SaveSetting(u"LastUpdate"_s, shell::today().toString(u"dd/MM/yyyy"_s));
            return;
        } catch (const RuntimeError& e) {
            wait.restore();
            erroreMain(e);
            try {
                esci();
            } catch (const RuntimeError& f) {
                erroreMain(f);
            }
            return;
        }
    }
}

void CompanyDownload::ControllaScarico(const QStringList& richieste)
{
    const QString folder = shell::state().gPathApp;
    const QString operatori = shell::ProgramFiles::find(folder, FileOperatori);
    // Without Operatori.txt it returns silently, leaving that case to ScaricoAziende.
    if (operatori.isEmpty())
        return;
    try {
        QSet<QString> ricevute;
        TextLines lines(operatori);
        Campi f;
        QString line;
        while (lines.next(line)) {
            SpezzaRecord(trimBlanks(line), f);
            // Each record's group and code become one key; duplicates collapse in the set.
            ricevute.insert(chiave(f[0], f[1]));
        }
        // Compared company by company: equal counts do not hide a company that did not come.
        QStringList mancanti;
        for (const QString& voce : richieste)
            if (!ricevute.contains(chiave(voce.left(1), shell::TestoDopoTrattino(voce))))
                mancanti << u"Azienda: "_s + voce;
        if (mancanti.isEmpty())
            return;
        // Every existing Scarico.log is deleted before a fresh one is written in the program
        // folder.
        removeAll(folder, u"Scarico.log"_s);
        const QString log = folder + u"Scarico.log"_s;
        TextFile::writeLines(log, QStringList{u"Le seguenti aziende, indicate da procedura per lo scarico dei dati da "
                                              u"Internet:"_s,
                                              QString()} +
                                      mancanti +
                                      QStringList{QString(), u"non sono presenti nel DataBase centrale."_s,
                                                  u"Verificare la correttezza dei dati ed effettuare un nuovo scarico "
                                                  u"da Internet."_s});
        ui::msgBox(u"E' stato creato un file di log con nome: "_s + log +
                       u", contenente gli errori riscontrati in fase di scarico da Internet. E' possibile leggerlo con "
                       u"un editor di testo.\n\nPremendo OK il file verrà visualizzato."_s,
                   ui::Buttons::Ok, ui::Icon::Information, u"SCARICO AZIENDE"_s);
        VisLog(log);
    } catch (const RuntimeError& e) {
        ui::msgBox(u"Errore nel controllo dei dati scaricati."_s + e.description(), ui::Buttons::Ok, ui::Icon::Critical,
                   u"ControllaScarico"_s);
    }
}

bool CompanyDownload::CaricaAziende(QLabel* lblCont)
{
    const QString folder = shell::state().gPathApp;
    bool caricate = false;
    try {
        const QString operatori = shell::ProgramFiles::resolve(folder, FileOperatori);
        const QString componenti = shell::ProgramFiles::resolve(folder, FileComponenti);
        {
            // Companies and their seats land together or not at all.
            db::Transaction transaction(shell::DE::CorsiDB());
            // && short-circuits, so failed operators skip the seat load; commit() runs only when
            // both succeeded, and the block ends the transaction before any file is moved.
            caricate = CaricaOperatoriPromotori(operatori, TabellaOper, {u"GrupOpe='"_s, u"Operatore="_s}, lblCont) &&
                       SeatRecords::AggCorsiCompo(componenti, TabellaCompo);
            if (caricate)
                transaction.commit();
        }
        if (!caricate) {
            metteDaParte(folder);
            ui::msgBox(u"Durante l'aggiornamento 'Soggetti Proponenti / Sostenitori' si sono verificati dei problemi, "
                       u"è consigliabile riprovare."_s,
                       ui::Buttons::Ok, ui::Icon::Information, u"Aggiornamento"_s);
            return false;
        }
        // The data is committed by now, so a RuntimeError while archiving is shown but true is
        // still returned and LastUpdate gets saved.
        const QString archivio = folder + ReferenceTables::archiveFolder() + u'/';
        SpostaFile(operatori, archivio + FileOperatori);
        SpostaFile(componenti, archivio + FileComponenti);
        ui::msgBox(u"Aggiornamento 'Soggetti Proponenti / Sostenitori' effettuato con successo."_s, ui::Buttons::Ok,
                   ui::Icon::Information, u"Aggiornamento"_s);
    } catch (const RuntimeError& e) {
        ui::msgBox(u"Errore in Main.CaricaAziende - "_s + QString::number(e.number()) + u" - "_s + e.description(),
                   ui::Buttons::Ok, ui::Icon::Critical);
    } catch (const db::Error& e) {
        ui::msgBox(u"Errore in Main.CaricaAziende - "_s + QString::number(e.code()) + u" - "_s + e.description(),
                   ui::Buttons::Ok, ui::Icon::Critical);
        caricate = false;
        // The database kept nothing of them: the files go aside, as after any load that failed.
        try {
            metteDaParte(folder);
        } catch (const RuntimeError& f) {
            ui::msgBox(u"Errore in Main.CaricaAziende - "_s + QString::number(f.number()) + u" - "_s + f.description(),
                       ui::Buttons::Ok, ui::Icon::Critical);
        }
    }
    return caricate;
}

bool CompanyDownload::CaricaOperatoriPromotori(const QString& path, const QString& table, const QStringList& prefissi,
                                               QLabel* lblCont)
{
    // A missing file gives false without a message.
    if (!QFileInfo::exists(path))
        return false;
    const QStringList colonne = {u"GrupOpe"_s, u"Operatore"_s, u"Denominazione"_s, u"TipoOper"_s, u"CodFisc"_s};
    qint64 count = 0;
    mostraConteggio(lblCont, table, count);
    try {
        // The key is named by the prefixes, up to the first empty one; its values are bound.
        QList<int> chiave;
        QStringList condizioni;
        // At most 50 prefixes, stopping at the first empty one; the column is the text before "=",
        // trimmed and matched case aside: "GrupOpe='" gives GrupOpe and "Operatore=" gives
        // Operatore, so the key is columns 0 and 1. An unknown name throws ItemNotFound.
        for (qsizetype i = 0; i < prefissi.size() && i < 50 && !prefissi.at(i).isEmpty(); ++i) {
            const QString colonna = prefissi.at(i).section(u'=', 0, 0).trimmed();
            int indice = -1;
            for (int k = 0; k < colonne.size() && indice < 0; ++k)
                if (colonne.at(k).compare(colonna, Qt::CaseInsensitive) == 0)
                    indice = k;
            if (indice < 0)
                throw RuntimeError(RuntimeError::ItemNotFound, u"Colonna sconosciuta: "_s + colonna);
            chiave << indice;
            condizioni << db::quoteIdentifier(colonne.at(indice)) + u" = ?"_s;
        }
        if (chiave.isEmpty())
            throw RuntimeError(RuntimeError::ItemNotFound, u"Nessuna chiave per la tabella "_s + table);
        db::Connection& connection = shell::DE::CorsiDB();
        const QString quoted = db::quoteIdentifier(table);
        const QString where = u" WHERE "_s + condizioni.join(u" AND "_s);
        // Prepared once and rerun per record; update binds the five values and then the key
        // values, seven parameters for the default key.
        db::PreparedStatement find(connection, u"SELECT count(*) FROM "_s + quoted + where);
        db::PreparedStatement insert(connection, u"INSERT INTO "_s + quoted +
                                                     u" (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc) "
                                                     u"VALUES (?, ?, ?, ?, ?)"_s);
        db::PreparedStatement update(connection, u"UPDATE "_s + quoted +
                                                     u" SET GrupOpe = ?, Operatore = ?, Denominazione = ?, "
                                                     u"TipoOper = ?, CodFisc = ?"_s +
                                                     where);
        TextLines lines(path);
        Campi f;
        QString line;
        while (lines.next(line)) {
            SpezzaRecord(trimBlanks(line), f);
            // Cut to the column and trimmed, as every register load: a blank after the group breaks no key.
            const QVariantList valori{testo(f[0], 1), qlonglong(numero32(f[1])), testo(f[2], 100), testo(f[3], 2),
                                      testo(f[4], 16)};
            QVariantList valoriChiave;
            for (int indice : std::as_const(chiave))
                valoriChiave << valori.at(indice);
            // With no row for the key one is added; otherwise every row with that key takes the
            // record's values.
            if (find.scalar(valoriChiave).toLongLong() == 0)
                insert.exec(valori);
            else
                update.exec(valori + valoriChiave);
            // count is the records written, so the message's count + 1 is the failing one: a
            // failure on the third line reads record 3.
            ++count;
            mostraConteggio(lblCont, table, count);
        }
    } catch (const std::exception& error) {
        // Any std::exception becomes a RuntimeError for one message: a RuntimeError as is, a
        // db::Error converted, anything else numbered 0 with its what() text. The counter label is
        // cleared on both ends.
        const auto* db = dynamic_cast<const db::Error*>(&error);
        const auto* runtime = dynamic_cast<const RuntimeError*>(&error);
        const RuntimeError e = runtime ? *runtime
                               : db    ? RuntimeError(*db)
                                       : RuntimeError(0, QString::fromLocal8Bit(error.what()));
        ui::msgBox(e.errorePrefix() + u"\ndurante l'aggiornamento della tabella "_s + table + u", record "_s +
                       QString::number(count + 1) + u".\nImpossibile continuare con l'aggiornamento."_s,
                   ui::Buttons::Ok, ui::Icon::Critical, u"Aggiornamento tabelle di decodifica"_s);
        if (lblCont)
            lblCont->clear();
        return false;
    }
    if (lblCont)
        lblCont->clear();
    return true;
}

} // namespace maintenance
