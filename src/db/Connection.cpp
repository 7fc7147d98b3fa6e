/*
 * Runs the program's SQLite databases through a cipher-enabled SQLite. Connection locks a sibling
 * ".lck" file with flock, opens and keys the database, registers orv_fold and returns query
 * results as QVariant rows. The internal Statement is the one-shot prepared statement behind
 * query, scalar, exec and KeyedNumbers, while PreparedStatement keeps one compiled statement for
 * repeated bindings. Every SQLite failure becomes a db::Error with the result code and an Italian
 * description, and Transaction rolls back on destruction unless commit returned. The free helpers
 * build UPDATE, INSERT and DELETE statements from quoted identifiers and ? parameters, and
 * KeyedNumbers serves a sorted table of (text, number) → value pairs to SQL as a function.
 */
#include "db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace db {

namespace {

// Set only after the password check; SQLite then waits up to 5 s for another connection's lock
// before reporting SQLITE_BUSY.
constexpr int BusyTimeoutMs = 5000;

QString tr(const char* text)
{
    return QString::fromUtf8(text);
}

// SQLite reports its failures in English: the user reads them in Italian. Where SQLite's own words
// name what was refused (a table, a column, a constraint) they follow, for whoever gives support.
QString descrizione(int rc, const char* sqlite)
{
    // Without SQLite's own message, the generic text for the code is used instead.
    const QString dettaglio = QString::fromUtf8(sqlite ? sqlite : sqlite3_errstr(rc));
    // Extended codes are reduced to their primary code: SQLITE_CONSTRAINT_UNIQUE (2067) & 0xff is
    // 19, SQLITE_CONSTRAINT.
    switch (rc & 0xff) {
    case SQLITE_BUSY: return tr("La base dati è occupata da un'altra postazione.");
    case SQLITE_LOCKED: return tr("La base dati è bloccata da un'altra operazione in corso.");
    case SQLITE_FULL: return tr("Spazio su disco esaurito.");
    case SQLITE_IOERR: return tr("Errore di lettura o scrittura sul disco.");
    case SQLITE_CORRUPT: return tr("La base dati è danneggiata.");
    case SQLITE_NOTADB: return tr("Il file non è una base dati leggibile con la password impostata.");
    case SQLITE_CANTOPEN: return tr("Impossibile aprire il file della base dati.");
    case SQLITE_READONLY: return tr("La base dati è in sola lettura.");
    case SQLITE_PERM: return tr("Accesso alla base dati negato.");
    case SQLITE_NOMEM: return tr("Memoria insufficiente.");
    case SQLITE_INTERRUPT: return tr("Operazione interrotta.");
    case SQLITE_TOOBIG: return tr("Dato troppo grande per la base dati.");
    case SQLITE_MISMATCH: return tr("Tipo di dato non valido.");
    case SQLITE_CONSTRAINT: return tr("Dato rifiutato da un vincolo della base dati (") + dettaglio + tr(").");
    case SQLITE_ERROR: return tr("Istruzione non eseguibile sulla base dati (") + dettaglio + tr(").");
    default: return tr("Errore della base dati (") + dettaglio + tr(").");
    }
}

Error sqliteError(int rc, sqlite3* db)
{
    // With no connection handle, sqlite3_errmsg cannot be asked, so descrizione falls back to
    // sqlite3_errstr.
    return Error(rc, descrizione(rc, db ? sqlite3_errmsg(db) : nullptr));
}

// Null or invalid values bind as SQL NULL. Every integer type goes through toLongLong, and strings
// and any other type bind as UTF-8 text of toString. SQLITE_TRANSIENT makes SQLite copy the bytes,
// so the temporary QByteArray may die at the end of the case.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (value.isNull() || !value.isValid()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULongLong: sqlite3_bind_int64(stmt, index, value.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(stmt, index, value.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// Integers always come back as qlonglong and text as QString. The byte count gives the length
// rather than a terminating zero.
QVariant columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_NULL: return QVariant();
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
    }
    }
}

// A prepared statement that finalizes itself.
class Statement {
public:
    // Only the first statement in sql is compiled. The parameter count must match exactly;
    // otherwise SQLITE_RANGE is thrown, naming the SQL.
    Statement(sqlite3* db, const QString& sql, const QVariantList& params)
        : m_db(db)
    {
        const QByteArray text = sql.toUtf8();
        int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr);
        if (rc != SQLITE_OK)
            throw sqliteError(rc, db);
        if (sqlite3_bind_parameter_count(m_stmt) != params.size())
            throw Error(SQLITE_RANGE, tr("Numero di parametri errato per: ") + sql);
        for (int i = 0; i < params.size(); ++i)
            bindValue(m_stmt, i + 1, params.at(i));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True for each row, false at the end; any other result code throws.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw sqliteError(rc, m_db);
    }
    sqlite3_stmt* handle() const { return m_stmt; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// orv_fold(text): the text as name searches compare it, without case and accents ("Forlì" = "FORLI").
void foldFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    // NULL in gives NULL out, so a NULL column never matches a search.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray folded = foldForSearch(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

// With no key bytes, no cipher is configured and no key is set.
void applyKey(sqlite3* db, const QString& key)
{
    const QByteArray bytes = key.toUtf8();
    if (bytes.isEmpty())
        return;
    // The cipher's page size is part of the file format (set in CMake with the rest of the cipher);
    // as this connection's default it holds for its copies too.
    sqlite3mc_config_cipher(db, "sqlcipher", "default:legacy_page_size", ORV_CIPHER_PAGE_SIZE);
    // The key must be set before the first read; open() checks it right after, with the
    // sqlite_master count.
    sqlite3_key(db, bytes.constData(), int(bytes.size()));
}

// Every file the program opens may have come from outside (chosen at installation, put back from an
// archive, shared by the stations): no SQL may rewrite its schema or its pages behind SQLite's back.
// Loading extensions is left out of the engine altogether.
void defend(sqlite3* db)
{
    // Applied before the key and before any SQL runs on the handle.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

} // namespace

// what() and description() carry the same Italian text.
Error::Error(int code, const QString& description)
    : std::runtime_error(description.toStdString())
    , m_code(code)
    , m_description(description)
{
}

// Non-positive codes never count. Positive ones are reduced to their primary SQLite code, so a
// constraint violation counts as a data fault and SQLITE_BUSY does not.
bool Error::dataFault() const
{
    if (m_code <= 0)
        return false;
    switch (m_code & 0xff) {
    case SQLITE_ERROR:
    case SQLITE_TOOBIG:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE: return true;
    default: return false;
    }
}

DeletedRowError::DeletedRowError(const QString& table)
    : Error(Error::DeletedRow, tr("Impossibile trovare la riga da aggiornare (tabella ") + table +
                                   tr("): è stata cancellata da un'altra postazione."))
{
}

// Linear search ignoring case; the first matching column wins, and -1 means the column is absent.
int Rows::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An unknown column or an out-of-range row gives an invalid QVariant instead of throwing.
QVariant Rows::value(qsizetype row, const QString& column) const
{
    const int index = columnIndex(column);
    if (index < 0 || row < 0 || row >= rows.size())
        return {};
    return rows.at(row).at(index);
}

Connection::~Connection()
{
    close();
}

// Takes an exclusive, non-blocking flock on the same .lck file Connection::open locks. It
// therefore fails while any connection holds a shared or exclusive lock on it, even from another
// open in this process.
DatabaseLock::DatabaseLock(const QString& databasePath)
{
    const QString lockPath = Connection::lockFilePath(databasePath);
    // O_CLOEXEC keeps the lock descriptor out of child processes; 0666 is reduced by the umask.
    m_fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        const int err = errno;
        throw Error(err, QStringLiteral("Impossibile creare il file di blocco della base dati ") +
                             QDir::toNativeSeparators(lockPath) + QStringLiteral(": ") +
                             QString::fromLocal8Bit(std::strerror(err)));
    }
    // LOCK_NB makes a held lock fail at once instead of waiting.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        throw Error(Error::InUse, QStringLiteral("La base dati è in uso da parte di un'altra postazione."));
    }
}

DatabaseLock::~DatabaseLock()
{
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
}

// For example, "/data/archivio.db" locks "/data/archivio.db.lck".
QString Connection::lockFilePath(const QString& databasePath)
{
    return databasePath + QStringLiteral(".lck");
}

// The order is fixed. Close the previous database, lock, open, set defensive mode, set the key,
// register orv_fold, check the key with a read, and only then set the busy timeout and journal
// mode. On every throw the lock is released and m_db is left null.
void Connection::open(const QString& path, const QString& key, OpenMode mode, bool create)
{
    close();
    const bool exists = QFileInfo::exists(path);
    if (!exists && !create)
        throw Error(Error::NotFound, tr("File di database non trovato: ") + QDir::toNativeSeparators(path));

    const QByteArray lockPath = QFile::encodeName(lockFilePath(path));
    m_lockFd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_lockFd < 0)
        throw Error(Error::InUse,
                    tr("Impossibile creare il file di blocco della base dati: ") + QString::fromLocal8Bit(lockPath));
    // Shared connections coexist with one another; a shared opener fails only against an exclusive
    // holder, hence the two messages.
    if (::flock(m_lockFd, (mode == OpenMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        releaseLock();
        throw Error(Error::InUse, mode == OpenMode::Exclusive
                                      ? tr("La base dati è in uso da parte di un'altra postazione.")
                                      : tr("La base dati è aperta in modo esclusivo da un'altra postazione."));
    }

    const QByteArray file = QFile::encodeName(path);
    // A connection is used by the user-interface thread only: SQLite's own locking would be pure cost.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const Error error = sqliteError(rc, m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        releaseLock();
        throw error;
    }
    defend(m_db);
    applyKey(m_db, key);
    sqlite3_create_function(m_db, "orv_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldFunction, nullptr,
                            nullptr);
    // Kept so snapshotTo can key its copy the same way.
    m_key = key;
    m_path = path;
    m_mode = mode;
    try {
        // The first read tells a wrong password from a good one.
        scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const Error& e) {
        close();
        // A wrong key shows as SQLITE_NOTADB on the first read, and it is reported as
        // Error::WrongKey.
        if (e.code() == SQLITE_NOTADB)
            throw Error(Error::WrongKey, tr("La base dati non è leggibile: password errata o file non valido."));
        throw;
    }
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    // With DELETE mode, the rollback journal is removed at the end of each transaction, so between
    // transactions only the database file and its .lck remain.
    query(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

// sqlite3_close_v2 defers the close while statements are still open instead of failing. Calling
// close twice is harmless, and the lock is released only after the database handle is gone.
void Connection::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_key.clear();
    releaseLock();
}

void Connection::releaseLock()
{
    if (m_lockFd >= 0) {
        ::flock(m_lockFd, LOCK_UN);
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

void Connection::fail(int rc) const
{
    throw sqliteError(rc, m_db);
}

// All rows are read into memory. The column names come from the statement, so an empty result
// still lists its columns.
Rows Connection::query(const QString& sql, const QVariantList& params) const
{
    if (!m_db)
        throw Error(SQLITE_MISUSE, tr("La connessione alla base dati è chiusa."));
    Statement stmt(m_db, sql, params);
    Rows result;
    const int count = sqlite3_column_count(stmt.handle());
    for (int i = 0; i < count; ++i)
        result.columns << QString::fromUtf8(sqlite3_column_name(stmt.handle(), i));
    while (stmt.step()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row << columnValue(stmt.handle(), i);
        result.rows << row;
    }
    return result;
}

// Only the first column of the first row is read; no row or no column gives an invalid QVariant,
// and later rows are never stepped.
QVariant Connection::scalar(const QString& sql, const QVariantList& params) const
{
    if (!m_db)
        throw Error(SQLITE_MISUSE, tr("La connessione alla base dati è chiusa."));
    Statement stmt(m_db, sql, params);
    if (stmt.step() && sqlite3_column_count(stmt.handle()) > 0)
        return columnValue(stmt.handle(), 0);
    return {};
}

// Steps through every row and discards them. sqlite3_changes counts the last completed INSERT,
// UPDATE or DELETE, so after another kind of statement it still reports an earlier count.
// updateByKey relies on 0 meaning that no row matched.
int Connection::exec(const QString& sql, const QVariantList& params)
{
    if (!m_db)
        throw Error(SQLITE_MISUSE, tr("La connessione alla base dati è chiusa."));
    Statement stmt(m_db, sql, params);
    while (stmt.step()) {
    }
    return sqlite3_changes(m_db);
}

// Runs several semicolon-separated statements without parameters. SQLite's message is copied into
// the Error before sqlite3_free releases it.
void Connection::execScript(const QString& sql)
{
    if (!m_db)
        throw Error(SQLITE_MISUSE, tr("La connessione alla base dati è chiusa."));
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const Error error(rc, descrizione(rc, message ? message : sqlite3_errmsg(m_db)));
        sqlite3_free(message);
        throw error;
    }
}

qint64 Connection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

void Connection::beginTransaction()
{
    // IMMEDIATE takes the write lock at once, so a conflict with another station surfaces here,
    // after the busy timeout, rather than halfway through the writes.
    exec(QStringLiteral("BEGIN IMMEDIATE"));
}
void Connection::commit()
{
    exec(QStringLiteral("COMMIT"));
}
void Connection::rollback()
{
    // Does nothing in autocommit mode, for example when SQLite has already rolled the transaction
    // back after an error.
    if (inTransaction())
        exec(QStringLiteral("ROLLBACK"));
}
bool Connection::inTransaction() const
{
    // Autocommit 0 means a transaction is open.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

// Writes to target + ".tmp" and renames only a complete copy, so target is either untouched or
// whole. A stale temporary file is removed first, and every failure removes the partial copy.
void Connection::snapshotTo(const QString& target) const
{
    if (!m_db)
        throw Error(SQLITE_MISUSE, tr("La connessione alla base dati è chiusa."));
    const QString temporary = target + QStringLiteral(".tmp");
    QFile::remove(temporary);
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(temporary).constData(), &dest,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto cleanup = [&] {
        sqlite3_close(dest);
        QFile::remove(temporary);
    };
    if (rc != SQLITE_OK) {
        const Error error = sqliteError(rc, dest);
        cleanup();
        throw error;
    }
    // Pages are copied between connections keyed alike, so the copy has the same password.
    defend(dest);
    applyKey(dest, m_key);
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", m_db, "main");
    if (!backup) {
        const Error error(SQLITE_ERROR, descrizione(SQLITE_ERROR, sqlite3_errmsg(dest)));
        cleanup();
        throw error;
    }
    // -1 copies all pages in one step; any result but SQLITE_DONE means the copy is incomplete.
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const Error error(rc, descrizione(rc, nullptr));
        cleanup();
        throw error;
    }
    sqlite3_close(dest);
    dest = nullptr;
    // std::rename replaces an existing target.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        const int err = errno;
        QFile::remove(temporary);
        throw Error(SQLITE_CANTOPEN, tr("Impossibile scrivere la copia ") + QDir::toNativeSeparators(target) +
                                         QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err)));
    }
}

// Compiled once; each use then goes through begin, the bind calls and step, or through exec or
// scalar.
PreparedStatement::PreparedStatement(Connection& connection, const QString& sql)
    : m_connection(connection)
{
    if (!connection.m_db)
        throw Error(SQLITE_MISUSE, tr("La connessione alla base dati è chiusa."));
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(connection.m_db, text.constData(), int(text.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        connection.fail(rc);
}

PreparedStatement::~PreparedStatement()
{
    sqlite3_finalize(m_stmt);
}

void PreparedStatement::begin(int count)
{
    if (!m_connection.m_db)
        throw Error(SQLITE_MISUSE, tr("La connessione alla base dati è chiusa."));
    // Resetting clears the previous run but keeps earlier bindings, so every parameter should be
    // bound again. m_texts only grows, one buffer per parameter.
    sqlite3_reset(m_stmt);
    if (sqlite3_bind_parameter_count(m_stmt) != count)
        throw Error(SQLITE_RANGE, tr("Numero di parametri errato per: ") + QString::fromUtf8(sqlite3_sql(m_stmt)));
    if (m_texts.size() < count)
        m_texts.resize(count);
}

void PreparedStatement::bindText(int index, QStringView text)
{
    // Encoded into this parameter's own buffer, which stays put until the next binding. Most values
    // are plain ASCII, copied as they are; from the first other character on the encoder takes over.
    QByteArray& buffer = m_texts[index - 1];
    const qsizetype size = text.size();
    // A UTF-16 unit needs at most 3 UTF-8 bytes. When the buffer is short, it grows to twice that
    // plus slack, so later values of similar length reuse it. For example, "Forlì" copies "Forl"
    // as ASCII, then the encoder writes ì as 2 bytes, 6 in all.
    if (buffer.size() < size * 3 + 1)
        buffer.resize(size * 6 + 16);
    char* const begin = buffer.data();
    const char16_t* const in = text.utf16();
    qsizetype ascii = 0;
    while (ascii < size && in[ascii] < 0x80) {
        begin[ascii] = char(in[ascii]);
        ++ascii;
    }
    char* end = begin + ascii;
    if (ascii < size) {
        QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        end = encoder.appendToBuffer(end, text.mid(ascii));
    }
    // SQLITE_STATIC lets SQLite read the buffer in place. That is why each parameter has its own
    // buffer, which must not move or change until the statement is stepped or this index is bound
    // again. index is 1-based and must not exceed the count given to begin.
    sqlite3_bind_text(m_stmt, index, buffer.constData(), int(end - buffer.constData()), SQLITE_STATIC);
}

void PreparedStatement::bindInteger(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

void PreparedStatement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
}

void PreparedStatement::bindOne(int index, double value)
{
    sqlite3_bind_double(m_stmt, index, value);
}

void PreparedStatement::bindOne(int index, const QVariant& value)
{
    // Strings take the bindText path and reuse their buffer; other types go through bindValue,
    // which lets SQLite copy.
    if (value.typeId() == QMetaType::QString)
        bindText(index, *static_cast<const QString*>(value.constData()));
    else
        bindValue(m_stmt, index, value);
}

void PreparedStatement::bindAll(const QVariantList& params)
{
    begin(int(params.size()));
    for (int i = 0; i < params.size(); ++i)
        bindOne(i + 1, params.at(i));
}

// Runs to completion, discarding any rows. The statement is reset on success and on error alike,
// so it can be reused right after a throw.
int PreparedStatement::step()
{
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE) {
        const Error error = sqliteError(rc, m_connection.m_db);
        sqlite3_reset(m_stmt);
        throw error;
    }
    sqlite3_reset(m_stmt);
    return sqlite3_changes(m_connection.m_db);
}

int PreparedStatement::exec(const QVariantList& params)
{
    bindAll(params);
    return step();
}

QVariant PreparedStatement::scalar(const QVariantList& params)
{
    bindAll(params);
    const int rc = sqlite3_step(m_stmt);
    QVariant value;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        const Error error = sqliteError(rc, m_connection.m_db);
        sqlite3_reset(m_stmt);
        throw error;
    }
    // The reset discards any rows after the first.
    if (rc == SQLITE_ROW && sqlite3_column_count(m_stmt) > 0)
        value = columnValue(m_stmt, 0);
    sqlite3_reset(m_stmt);
    return value;
}

Transaction::Transaction(Connection& connection)
    : m_connection(connection)
{
    // If BEGIN throws, no object exists and the destructor never rolls back.
    m_connection.beginTransaction();
}

Transaction::~Transaction()
{
    // Exceptions are swallowed, because a throw from a destructor during unwinding would end the
    // program.
    if (!m_done) {
        try {
            m_connection.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    m_connection.commit();
    // m_done is set only after COMMIT returns; if COMMIT throws, the destructor still rolls back.
    m_done = true;
}

QString foldForSearch(const QString& text)
{
    // NFD splits "ì" into "i" plus a combining grave accent. Dropping the non-spacing marks leaves
    // "i", and case folding then makes "Forlì" and "FORLI" both "forli".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    return folded.toCaseFolded();
}

QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    // Inner quotes are doubled: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString likePrefix(const QString& typed)
{
    QString escaped;
    escaped.reserve(typed.size() + 1);
    for (const QChar c : typed) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped + QLatin1Char('%');
}

namespace {

// Key values are appended after any already in params, so updateByKey's SET values come first,
// matching the placeholder order. An empty key yields an empty clause, and the statement built on
// it fails to prepare.
QString whereClause(const Fields& key, QVariantList& params)
{
    QStringList parts;
    for (const auto& [column, value] : key) {
        parts << quoteIdentifier(column) + QStringLiteral(" = ?");
        params << value;
    }
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

void updateByKey(Connection& connection, const QString& table, const Fields& key, const Fields& values)
{
    QStringList sets;
    QVariantList params;
    for (const auto& [column, value] : values) {
        sets << quoteIdentifier(column) + QStringLiteral(" = ?");
        params << value;
    }
    const QString where = whereClause(key, params);
    const QString sql = QStringLiteral("UPDATE ") + quoteIdentifier(table) + QStringLiteral(" SET ") +
                        sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where;
    // SQLite counts every row the WHERE matched, even when its values did not change, so 0 means
    // the row is gone.
    if (connection.exec(sql, params) == 0)
        throw DeletedRowError(table);
}

void insertRow(Connection& connection, const QString& table, const Fields& values)
{
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (const auto& [column, value] : values) {
        columns << quoteIdentifier(column);
        marks << QStringLiteral("?");
        params << value;
    }
    connection.exec(QStringLiteral("INSERT INTO ") + quoteIdentifier(table) + QStringLiteral(" (") +
                        columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                    params);
}

// Returns the number of rows removed; unlike updateByKey, 0 is not treated as an error.
int deleteByKey(Connection& connection, const QString& table, const Fields& key)
{
    QVariantList params;
    const QString where = whereClause(key, params);
    return connection.exec(QStringLiteral("DELETE FROM ") + quoteIdentifier(table) + QStringLiteral(" WHERE ") + where,
                           params);
}

namespace {

// The text as NOCASE compares it: ASCII letters in lower case.
std::string foldedText(const unsigned char* text, int bytes)
{
    // Only A-Z are lowered, as NOCASE does; bytes of accented letters are left alone, so "È" and
    // "è" stay distinct.
    std::string folded(reinterpret_cast<const char*>(text), size_t(bytes));
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return folded;
}

// -1, 0 or 1 as the key (text, number) sorts before, with or after the other.
int compareKeys(const std::string& text, qint64 number, const std::string& otherText, qint64 otherNumber)
{
    // Text is compared first, byte by byte, and the number only when the texts are equal.
    if (const int byText = text.compare(otherText))
        return byText < 0 ? -1 : 1;
    return number < otherNumber ? -1 : number > otherNumber ? 1 : 0;
}

void keyedNumber(sqlite3_context* context, int, sqlite3_value** argv)
{
    // A NULL text or a non-integer number gives NULL, as does a key with no entry.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) != SQLITE_INTEGER) {
        sqlite3_result_null(context);
        return;
    }
    auto* numbers = static_cast<KeyedNumbers*>(sqlite3_user_data(context));
    const std::optional<qint64> value = numbers->find(
        foldedText(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0])), sqlite3_value_int64(argv[1]));
    if (value)
        sqlite3_result_int64(context, *value);
    else
        sqlite3_result_null(context);
}

} // namespace

// The sql must yield text, integer and integer columns; rows with a NULL text or a non-integer
// number or value are skipped. Entries are sorted, and equal keys collapse to the smallest value:
// ("abc", 1, 7) and ("ABC", 1, 5) keep 5. The function gets this object as its user data, so the
// object must outlive every statement that calls the function.
KeyedNumbers::KeyedNumbers(Connection& connection, const QString& name, const QString& sql, const QVariantList& params)
    : m_connection(connection)
    , m_name(name.toUtf8())
{
    if (!connection.m_db)
        throw Error(SQLITE_MISUSE, tr("La connessione alla base dati è chiusa."));
    Statement statement(connection.m_db, sql, params);
    sqlite3_stmt* const stmt = statement.handle();
    while (statement.step()) {
        if (sqlite3_column_type(stmt, 0) == SQLITE_NULL || sqlite3_column_type(stmt, 1) != SQLITE_INTEGER ||
            sqlite3_column_type(stmt, 2) != SQLITE_INTEGER)
            continue;
        m_entries.push_back({foldedText(sqlite3_column_text(stmt, 0), sqlite3_column_bytes(stmt, 0)),
                             sqlite3_column_int64(stmt, 1), sqlite3_column_int64(stmt, 2)});
    }
    const auto before = [](const Entry& a, const Entry& b) {
        return compareKeys(a.text, a.number, b.text, b.number) < 0;
    };
    // Rows read in key order, as a register's usually are, need no sorting.
    if (!std::is_sorted(m_entries.begin(), m_entries.end(), before))
        std::sort(m_entries.begin(), m_entries.end(), before);
    std::size_t kept = 0;
    for (Entry& entry : m_entries) {
        // After sorting, an entry not strictly after the last kept one has the same key, so it
        // only lowers the kept value.
        if (kept > 0 && !before(m_entries[kept - 1], entry)) {
            m_entries[kept - 1].value = std::min(m_entries[kept - 1].value, entry.value);
            continue;
        }
        // Skips the move when the entry is already in place, since no earlier duplicate shifted
        // it.
        if (&m_entries[kept] != &entry)
            m_entries[kept] = std::move(entry);
        ++kept;
    }
    m_entries.resize(kept);
    // Only the program's own statements may call it, never a trigger or view a database brings.
    const int rc = sqlite3_create_function_v2(connection.m_db, m_name.constData(), 2,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, this, keyedNumber,
                                              nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw sqliteError(rc, connection.m_db);
}

KeyedNumbers::~KeyedNumbers()
{
    // Registering a null function removes it. This is skipped once the connection is closed,
    // because closing drops the functions with the handle.
    if (m_connection.m_db)
        sqlite3_create_function_v2(m_connection.m_db, m_name.constData(), 2, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
}

std::optional<qint64> KeyedNumbers::find(const std::string& text, qint64 number)
{
    // m_next points just past the last hit, so lookups in ascending key order, as when a query
    // walks a register in key order, are found without a search.
    std::size_t at = m_next;
    if (at >= m_entries.size() || compareKeys(m_entries[at].text, m_entries[at].number, text, number) != 0) {
        // Otherwise a binary search runs over the sorted entries. A miss leaves m_next at the
        // position where the key would be.
        const auto found = std::partition_point(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
            return compareKeys(entry.text, entry.number, text, number) < 0;
        });
        at = std::size_t(found - m_entries.begin());
        if (at >= m_entries.size() || compareKeys(m_entries[at].text, m_entries[at].number, text, number) != 0) {
            m_next = at;
            return std::nullopt;
        }
    }
    m_next = at + 1;
    return m_entries[at].value;
}

} // namespace db
