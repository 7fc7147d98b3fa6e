/*
 * Loads the reference tables from text files in the program folder, either at start-up or during a
 * database update. run reads the INSTALLA/AGGIORNA flag files and, for each listed table whose
 * file is present, calls loadTable; it then moves the file to the archive folder. loadTable
 * retries loadOnce under the update driver and otherwise reports the failure and ends the program.
 * loadOnce writes a whole file in one transaction, either replacing the table or inserting and
 * updating by key. fillShipped loads a separate table list from a given folder and throws instead
 * of ending the program.
 */
#include "maintenance/ReferenceTables.h"

#include "db/Connection.h"
#include "maintenance/BusyCursor.h"
#include "maintenance/FieldConversions.h"
#include "maintenance/FileProcedures.h"
#include "maintenance/RecordLine.h"
#include "maintenance/RuntimeError.h"
#include "maintenance/StartupProgress.h"
#include "maintenance/TableColumns.h"
#include "maintenance/TextFile.h"
#include "shell/DE.h"
#include "shell/Program.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"
#include "ui/Messages.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace maintenance {

namespace {

// Startup shows the progress panel; Update is the only driver that retries a failed table.
enum class Driver { Startup, Update };

// Every file field is first cut to this many characters, whatever its column.
constexpr int MaxFieldLength = 500;

const QString LoadTitle = QStringLiteral("Installazione/Aggiornamento tabelle di decodifica");

// record is the 1-based number of the data record being written when the error came, with the
// header line not counted; connectionLost is read from connection.isOpen() after the error.
struct LoadFailure {
    RuntimeError error;
    qint64 record;
    bool connectionLost;
};

// A failure that the same file would meet again: its records, its values, a table name the database
// lacks, a file that cannot be read. A database that is unreachable, busy, locked or full is no
// fault of the file, which then stays for the next run.
bool fileAtFault(const LoadFailure& failure)
{
    return !failure.connectionLost && failure.error.lasting();
}

// Moves a file that failed to load into BAD and says so, or says what the user must do instead.
QString setAside(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    try {
        // The file keeps its name inside BAD under the program folder. If the move throws, the
        // message asks the user to remove the file by hand, because it would meet the same failure
        // at the next start.
        SpostaFile(path, shell::state().gPathApp + ReferenceTables::badFolder() + QLatin1Char('/') + name);
        return QStringLiteral("\n\nIl file ") + name +
               QStringLiteral(" è stato spostato nella cartella BAD: al prossimo avvio le altre tabelle saranno "
                              "caricate senza di esso.");
    } catch (const RuntimeError& e) {
        return QStringLiteral("\n\nImpossibile spostare il file ") + name + QStringLiteral(" nella cartella BAD (") +
               e.description() +
               QStringLiteral("): toglierlo dalla cartella del programma prima di riavviare il programma.");
    }
}

QVariant fieldValue(const QString& field, const ColumnInfo& column)
{
    // A field that is exactly NULL, in any case and without blanks, becomes a database Null.
    if (field.toUpper() == QLatin1String("NULL"))
        return {};
    // The file's rule (500 characters, then trimmed), then the column's width, which SQLite does not keep.
    QString text = trimBlanks(field.left(MaxFieldLength));
    // Example: with width 4, "AB  CD" becomes "AB  " after left(4) and "AB" after the second trim;
    // a width of 0 sets no limit.
    if (column.width > 0 && text.size() > column.width)
        text = trimBlanks(text.left(column.width));
    switch (column.kind) {
    // Integer and real columns go through numero and numeroDecimale; text and blob columns keep
    // the trimmed text.
    case ColumnInfo::Kind::Integer: return QVariant(qlonglong(numero(text)));
    case ColumnInfo::Kind::Real: return QVariant(numeroDecimale(text));
    case ColumnInfo::Kind::Text:
    case ColumnInfo::Kind::Blob: break;
    }
    return QVariant(text);
}

QString joined(const QStringList& parts, const QString& separator)
{
    return parts.join(separator);
}

// One attempt at one table, in one transaction, in the mode install gives unless the file's first line
// changes it (the change stays for the following files). Returns the records stored.
qint64 loadOnce(db::Connection& connection, const QString& path, const ReferenceTables::Table& table, bool& install,
                StartupProgress* progress)
{
    qint64 stored = 0;
    try {
        // The file is read and the columns are looked up before anything is stored, so an
        // unreadable file or a missing table becomes a LoadFailure for record 1.
        const QStringList lines = TextFile::readLines(path);
        const QList<ColumnInfo> columns = TableColumns::of(connection, table.name);
        // The first n columns are written by position: field i of a record goes to column i, so
        // fewer columns cannot be loaded.
        if (columns.size() < table.n)
            throw RuntimeError(RuntimeError::ItemNotFound, QStringLiteral("La tabella ") + table.name +
                                                               QStringLiteral(" ha meno colonne del previsto"));
        if (!lines.isEmpty()) {
            // Only an exact first line switches the mode. install is a reference, so from
            // loadTable it is gInstallaTabelle, and the new mode holds for every later file.
            if (lines.first() == QLatin1String("INSTALLAZIONE"))
                install = true;
            else if (lines.first() == QLatin1String("AGGIORNAMENTO"))
                install = false;
        }

        QList<int> written;
        // A column named LOGO among the first n is left out of both the INSERT and the UPDATE, so
        // its stored value survives an update and its field is ignored.
        for (int i = 0; i < table.n; ++i) {
            if (columns.at(i).name != QLatin1String("LOGO"))
                written << i;
        }
        const int keyCount = int(table.keys.size());
        const QString quotedTable = db::quoteIdentifier(table.name);
        QStringList names;
        QStringList marks;
        QStringList sets;
        for (int i : written) {
            names << db::quoteIdentifier(columns.at(i).name);
            marks << QStringLiteral("?");
            sets << db::quoteIdentifier(columns.at(i).name) + QStringLiteral(" = ?");
        }
        QStringList keyTests;
        // Key tests use the table's first keyCount columns by position; table.keys supplies only
        // how many there are. Example: Prov_Asse has two keys, so rows match on its first two
        // columns.
        for (int k = 0; k < keyCount; ++k)
            keyTests << db::quoteIdentifier(columns.at(k).name) + QStringLiteral(" = ?");
        const QString where = joined(keyTests, QStringLiteral(" AND "));

        // The delete and every row of the file fall inside this one transaction, which is
        // committed only after the last record.
        db::Transaction transaction(connection);
        // In install mode the table is emptied first and then only receives inserts.
        if (install)
            connection.exec(QStringLiteral("DELETE FROM ") + quotedTable);
        db::PreparedStatement insert(connection, QStringLiteral("INSERT INTO ") + quotedTable + QStringLiteral(" (") +
                                                     joined(names, QStringLiteral(", ")) +
                                                     QStringLiteral(") VALUES (") +
                                                     joined(marks, QStringLiteral(", ")) + QLatin1Char(')'));
        std::optional<db::PreparedStatement> find;
        std::optional<db::PreparedStatement> update;
        if (!install) {
            find.emplace(connection,
                         QStringLiteral("SELECT count(*) FROM ") + quotedTable + QStringLiteral(" WHERE ") + where);
            update.emplace(connection, QStringLiteral("UPDATE ") + quotedTable + QStringLiteral(" SET ") +
                                           joined(sets, QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where);
        }
        if (progress)
            progress->startFile(path, table.name);

        Campi campi;
        for (qsizetype l = 1; l < lines.size(); ++l) {
            SpezzaRecord(trimBlanks(lines.at(l)), campi);
            QVariantList values;
            values.reserve(written.size() + keyCount);
            for (int i : written)
                values << fieldValue(campi[i], columns.at(i));
            if (install) {
                insert.exec(values);
            } else {
                // Keys compare with the values as they are stored, bound as parameters.
                QVariantList keys;
                for (int k = 0; k < keyCount; ++k)
                    keys << fieldValue(campi[k], columns.at(k));
                // The update's parameters are the SET values followed by the key values, matching
                // the SET list and then the WHERE clause.
                if (find->scalar(keys).toLongLong() > 0)
                    update->exec(values + keys);
                else
                    insert.exec(values);
            }
            // stored counts the rows written so far, so stored + 1 in the handlers below is the
            // failing record's number.
            ++stored;
            if (progress)
                progress->setCount(stored);
        }
        transaction.commit();
        if (progress)
            progress->setCount(stored, true);
        return stored;
    } catch (const RuntimeError& e) {
        // The connection's state is read after the error, so a failure that closed the connection
        // is not blamed on the file.
        throw LoadFailure{e, stored + 1, !connection.isOpen()};
    } catch (const db::Error& e) {
        throw LoadFailure{RuntimeError(e), stored + 1, !connection.isOpen()};
    }
}

[[noreturn]] void reportAndEnd(const LoadFailure& failure, const QString& table, const QString& path)
{
    // Example: a failure on record 3 of Comuni reads "... della tabella Comuni, record 3.
    // Impossibile continuare.", followed by setAside's note when the file is at fault.
    ui::critical(failure.error.errorePrefix() + QStringLiteral("\ndurante l'aggiornamento della tabella ") + table +
                     QStringLiteral(", record ") + QString::number(failure.record) +
                     QStringLiteral(".\nImpossibile continuare.") + (fileAtFault(failure) ? setAside(path) : QString()),
                 LoadTitle);
    shell::endProgram();
}

void loadTable(const QString& path, const ReferenceTables::Table& table, Driver driver, StartupProgress* progress)
{
    try {
        // An empty file is not an error: the user may skip it or end the program. On Yes the
        // function returns, and run still archives the file.
        if (FileVuoto(path)) {
            const ui::Button answer =
                ui::msgBox(QStringLiteral("ATTENZIONE: il file ") + path +
                               QStringLiteral(" è vuoto. Continuare l'operazione di aggiornamento sulle altre "
                                              "tabelle (scegliendo No il programma verrà chiuso) ?"),
                           ui::Buttons::YesNo, ui::Icon::None, LoadTitle);
            if (answer != ui::Button::Yes)
                shell::endProgram();
            return;
        }
    } catch (const RuntimeError& e) {
        // An error while checking emptiness counts as record 1 with the connection open, so the
        // file is moved aside when the error is lasting.
        reportAndEnd(LoadFailure{e, 1, false}, table.name, path);
    }

    bool debugRetried = false;
    bool reopened = false;
    for (;;) {
        try {
            // The shared mode is passed by reference, so a first line that changes it also changes
            // it for the retry and for every later table.
            loadOnce(shell::DE::CorsiDB(), path, table, shell::state().gInstallaTabelle, progress);
            return;
        } catch (const LoadFailure& failure) {
            if (driver == Driver::Update) {
                // When shell::isDebug() is true, the first failure is shown and the table is tried
                // once more.
                if (shell::isDebug() && !debugRetried) {
                    debugRetried = true;
                    ui::msgBox(failure.error.description());
                    continue;
                }
                // A lost connection is reopened once with ApriDBEsclusivo(false), and the whole
                // table is loaded again from its first record.
                if (failure.connectionLost && !reopened) {
                    reopened = true;
                    shell::DE::ApriDBEsclusivo(false);
                    continue;
                }
            }
            // Start-up failures, and update failures past their retries, end the program here.
            reportAndEnd(failure, table.name, path);
        }
    }
}

void run(Driver driver)
{
    const QString folder = shell::state().gPathApp;
    const QString installa = shell::ProgramFiles::find(folder, ReferenceTables::flagInstalla());
    const QString aggiorna = shell::ProgramFiles::find(folder, ReferenceTables::flagAggiorna());
    // With both flags present, neither mode can be chosen: nothing is loaded and both flags stay.
    if (!installa.isEmpty() && !aggiorna.isEmpty()) {
        ui::warn(QStringLiteral("Rilevata presenza di entrambi i files INSTALLA.TAB e AGGIORNA.TAB. \n"
                                "Ambiguità nell'operazione da eseguire sulle tabelle di decodifica. \n"
                                "Impossibile continuare. Si procederà con il caricamento della procedura senza "
                                "alcuna modifica delle tabelle di decodifica."),
                 QStringLiteral("Installa/Aggiorna tabelle di decodifica"));
        return;
    }
    if (installa.isEmpty() && aggiorna.isEmpty())
        return;
    const QString flag = installa.isEmpty() ? aggiorna : installa;
    // The flag found sets the starting mode; a file's first line may still change it.
    shell::state().gInstallaTabelle = !installa.isEmpty();

    // The flag goes only after every table has loaded, so a run that fails part-way is taken up again
    // at the next start; removing it must therefore be possible before anything is loaded.
    const QString flagMessage = QStringLiteral("Impossibile aggiornare le tabelle di decodifica (file flag non "
                                               "cancellabile)");
    const QString flagTitle = QStringLiteral("Quintavel Feralto - Aggiornamento tabelle");
    if (!QFileInfo(QFileInfo(flag).absolutePath()).isWritable()) {
        ui::critical(flagMessage, flagTitle);
        return;
    }

    std::optional<StartupProgress> progress;
    if (driver == Driver::Startup) {
        progress.emplace();
        progress->show(shell::state().gInstallaTabelle ? QStringLiteral("INSTALLAZIONE TABELLE")
                                                       : QStringLiteral("AGGIORNAMENTO TABELLE"),
                       QStringLiteral("Attendere ...."));
    }
    BusyCursor cursor(driver == Driver::Startup);

    // Tables load in list() order; a table whose driver flag is off, or whose file is absent, is
    // passed over without a message.
    for (const ReferenceTables::Table& table : ReferenceTables::list()) {
        if (driver == Driver::Startup ? !table.startup : !table.update)
            continue;
        const QString path = shell::ProgramFiles::find(folder, ReferenceTables::fileName(table));
        if (path.isEmpty())
            continue;
        loadTable(path, table, driver, progress ? &*progress : nullptr);
        // Each file is archived under its table's name with .txt, whether it was loaded or skipped
        // as empty; so ParamPFA.tx1 is archived as ParamPFA.txt.
        SpostaFile(path,
                   folder + ReferenceTables::archiveFolder() + QLatin1Char('/') + table.name + QStringLiteral(".txt"));
    }

    // A flag that is already gone counts as removed; only one that is still there is reported.
    if (!QFile::remove(flag) && QFileInfo::exists(flag))
        ui::critical(flagMessage, flagTitle);
}

// Builds a Table from Latin-1 names; by default it is loaded both at start-up and on update.
ReferenceTables::Table table(const char* name, int n, std::initializer_list<const char*> keys, bool startup = true,
                             bool update = true)
{
    ReferenceTables::Table t{QString::fromLatin1(name), n, {}, startup, update};
    for (const char* key : keys)
        t.keys << QString::fromLatin1(key);
    return t;
}

} // namespace

const QList<ReferenceTables::Table>& ReferenceTables::list()
{
    // The order here is the load order. Qualifica loads only at start-up and ParamPFA only on
    // update.
    static const QList<Table> tables = {
        table("Asse", 2, {"CodAsse"}),
        table("Prov_Asse", 2, {"Prov", "CodAsse"}),
        table("AttEcono", 2, {"AttEcono"}),
        table("Azione", 4, {"CodAsse", "CodMisura", "CodAzione"}),
        table("Prov_Azione", 4, {"Prov", "CodAsse", "CodMisura", "CodAzione"}),
        table("AzioneDestin", 4, {"CodAsse", "CodMisura", "CodAzione", "CodDest"}),
        table("AzionePercorsi", 4, {"CodAsse", "CodMisura", "CodAzione", "CodPerc"}),
        table("AzioneScolari", 4, {"CodAsse", "CodMisura", "CodAzione", "CodScol"}),
        table("CentroCosto", 2, {"CodCentro"}),
        table("CentroCostoSpesa", 3, {"CodCentro", "CodSpesa"}),
        table("Certif", 2, {"CodCert"}),
        table("Comparto", 3, {"CodSetto", "CodComp"}),
        table("Componenti", 7, {"GrupOpe", "Operatore", "Componente"}),
        table("Comuni", 6, {"CodComune"}),
        table("Comuni_Quartieri", 3, {"ComIstat", "Cod_Quartiere"}),
        table("Destin", 2, {"CodDest"}),
        table("Metadati", 3, {"ID"}),
        table("Legami", 5, {"PROV", "ID"}),
        table("Misura", 3, {"CodAsse", "CodMisura"}),
        table("Prov_Misura", 3, {"Prov", "CodAsse", "CodMisura"}),
        table("Operatori", 6, {"GrupOpe", "Operatore"}),
        table("Orari", 2, {"CodOra"}),
        table("OreParamVoucher", 4, {"PROV", "MinOre", "MaxOre"}),
        table("Percorsi", 3, {"CodPerc"}),
        table("Province", 4, {"Prov"}),
        table("ProvinceLoghiIndir", 7, {"Prov"}),
        table("Qualifica", 2, {"CodQualif"}, true, false),
        table("Regioni", 2, {"Regione"}),
        table("Scolari", 2, {"CodScol"}),
        table("Settore", 2, {"CodSetto"}),
        table("StatiEsteri", 3, {"CodStato"}),
        table("TipoCompo", 2, {"TipoCompo"}),
        table("TipoFormazione", 2, {"CodAzi"}),
        table("TipoFormazioneParamAC", 6, {"Prov", "CodAzi"}),
        table("TipoOper", 3, {"GrupOpe", "TipoOper"}),
        table("ParamPFA", 3, {"SIGPROV"}, false, true),
    };
    return tables;
}

const QList<ReferenceTables::Table>& ReferenceTables::shippedList()
{
    // Both driver flags are off for every entry, so run passes these tables over and only
    // fillShipped loads them.
    static const QList<Table> tables = {
        table("DB_T_ATECO_2007", 4, {"ID_ATECO"}, false, false),
        table("Finalita", 2, {"CodFin"}, false, false),
        table("T_AreaProfessionale", 2, {"CodAreaProf"}, false, false),
        table("T_SottoAreaProfessionale", 3, {"CodAreaProf", "CodSottAreaProf"}, false, false),
        table("T_AreaSottoarea", 3, {"ID_AREA_PROFESSIONALE", "ID_SOTTOAREA"}, false, false),
        table("MassimaliPar", 3, {"Prov", "CodCentro"}, false, false),
    };
    return tables;
}

void ReferenceTables::fillShipped(db::Connection& connection, const QString& folder)
{
    for (const Table& table : shippedList()) {
        const QString path = folder + QLatin1Char('/') + fileName(table);
        if (!QFileInfo::exists(path))
            throw RuntimeError(RuntimeError::FileNotFound, path);
        // A fresh true for each table, so each one starts by emptying its table unless its file's
        // first line is AGGIORNAMENTO.
        bool install = true;
        try {
            loadOnce(connection, path, table, install, nullptr);
        } catch (const LoadFailure& failure) {
            // Rethrown with the same number and a description that names the table and record, for
            // example "Finalita, record 2: ..." followed by the error's own text.
            throw RuntimeError(failure.error.number(), table.name + QStringLiteral(", record ") +
                                                           QString::number(failure.record) + QStringLiteral(": ") +
                                                           failure.error.description());
        }
    }
}

QString ReferenceTables::fileName(const Table& table)
{
    // ParamPFA is the only table read from a .tx1 file.
    return table.name == QLatin1String("ParamPFA") ? QStringLiteral("ParamPFA.tx1")
                                                   : table.name + QStringLiteral(".txt");
}

void ReferenceTables::InstallaAggiornaTabelle()
{
    run(Driver::Startup);
}

void ReferenceTables::AggiornaTabelleDecodifica()
{
    run(Driver::Update);
}

} // namespace maintenance
