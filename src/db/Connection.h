#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

enum class OpenMode { Shared, Exclusive };

// Every database failure is reported as an Error carrying a number and a description, the two
// parts the program's messages show.
class Error : public std::runtime_error {
public:
    Error(int code, const QString& description);
    int code() const { return m_code; }
    QString description() const { return m_description; }
    // True when the statement's own values or names were refused (a constraint, a type, a size, a table
    // or column the schema lacks): the same data fails again. False for a database that could not be
    // used (busy, locked, full, closed, unreadable).
    bool dataFault() const;

    // Numbers of our own, beside SQLite's result codes.
    static constexpr int InUse = -1001;            // the lock file is held by another connection
    static constexpr int NotFound = -1002;         // the database file is missing
    static constexpr int WrongKey = -1003;         // the file cannot be read with the password given
    static constexpr int DeletedRow = -2147217864; // the row to update is gone

private:
    int m_code;
    QString m_description;
};

// An update located its row by key and found none: another station deleted it.
class DeletedRowError : public Error {
public:
    explicit DeletedRowError(const QString& table);
};

// The result of a query: column names and rows of values (a Null column is a null QVariant).
struct Rows {
    QStringList columns;
    QList<QVariantList> rows;

    qsizetype size() const { return rows.size(); }
    bool isEmpty() const { return rows.isEmpty(); }
    // Column names compare without regard to case, as the database does.
    int columnIndex(const QString& name) const;
    QVariant value(qsizetype row, const QString& column) const;
};

// Ordered column/value pairs for inserts and key-only updates.
using Fields = QList<std::pair<QString, QVariant>>;

// One connection to an encrypted database in SQLCipher's format. Every open connection holds a lock
// on a file beside the database: shared for a normal opening, exclusive (taken without waiting) for
// an exclusive one, so an exclusive opening fails while any other connection, in this or another
// process, is open.
// Failures throw db::Error.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database, or creates it when create is true and the file is missing.
    void open(const QString& path, const QString& key, OpenMode mode, bool create = false);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    OpenMode mode() const { return m_mode; }

    Rows query(const QString& sql, const QVariantList& params = {}) const;
    // First column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;
    // Runs one statement; returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs several statements without parameters (schema scripts).
    void execScript(const QString& sql);
    qint64 lastInsertRowId() const;

    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Writes a consistent, encrypted snapshot of the open database to target: into a temporary
    // file first, renamed into place only when complete, so a failed copy never replaces a good one.
    void snapshotTo(const QString& target) const;

    static QString lockFilePath(const QString& databasePath);

private:
    friend class PreparedStatement;
    friend class KeyedNumbers;
    [[noreturn]] void fail(int rc) const;
    void releaseLock();

    sqlite3* m_db = nullptr;
    int m_lockFd = -1;
    QString m_key; // kept only to key the snapshots; never logged
    QString m_path;
    OpenMode m_mode = OpenMode::Shared;
};

// A statement prepared once and run many times with fresh values (bulk loads). Values are always
// bound. It must not outlive its connection's opening. Failures throw db::Error.
class PreparedStatement {
public:
    PreparedStatement(Connection& connection, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Runs the statement; returns the number of rows it changed.
    int exec(const QVariantList& params);
    // First column of the first row, or a null value when there is no row.
    QVariant scalar(const QVariantList& params);

    // The same with the values given directly (texts or views of them, whole numbers, doubles, QVariant for
    // Null), which spares a value list per row.
    template <typename... Values> int run(const Values&... values)
    {
        begin(int(sizeof...(Values)));
        int index = 0;
        (bindOne(++index, values), ...);
        return step();
    }

    // Binding by position, for callers that assemble many rows into one statement: begin() with the
    // number of values, bind each (from 1), then step(), which returns the rows changed. A text is encoded
    // into a buffer of the statement's own, so it need not outlive the call.
    void begin(int count);
    void bindText(int index, QStringView text);
    void bindInteger(int index, qint64 value);
    void bindNull(int index);
    int step();

private:
    void bindAll(const QVariantList& params);
    void bindOne(int index, const QString& text) { bindText(index, text); }
    void bindOne(int index, QStringView text) { bindText(index, text); }
    void bindOne(int index, double value);
    void bindOne(int index, const QVariant& value);
    template <typename Integer>
    requires std::is_integral_v<Integer>
    void bindOne(int index, Integer value) { bindInteger(index, qint64(value)); }

    Connection& m_connection;
    sqlite3_stmt* m_stmt = nullptr;
    QList<QByteArray> m_texts; // one reusable UTF-8 buffer per parameter
};

// Whole numbers held in memory by a key of a text and a whole number, which the connection's SQL reads as
// the function `name`(text, number) while the object lives: the number held, or Null. The text compares
// as NOCASE columns do (ASCII letters without regard to case). A statement that joins one table to another
// through it costs a look-up in memory per row, where a correlated subquery costs two B-tree searches.
class KeyedNumbers {
public:
    // Holds the rows of `sql`, each (text, whole number, value); where a key comes more than once the
    // lowest value holds. Rows with a Null, or a number or value that is not an integer, are left out:
    // they would equal no key the function is asked for. Failures throw Error.
    KeyedNumbers(Connection& connection, const QString& name, const QString& sql, const QVariantList& params = {});
    ~KeyedNumbers();
    KeyedNumbers(const KeyedNumbers&) = delete;
    KeyedNumbers& operator=(const KeyedNumbers&) = delete;

    // The number held for the key (its text folded already), if any.
    std::optional<qint64> find(const std::string& text, qint64 number);

private:
    struct Entry {
        std::string text; // UTF-8, ASCII letters in lower case
        qint64 number;
        qint64 value;
    };

    Connection& m_connection;
    QByteArray m_name;
    // In key order, one per key: a few contiguous blocks where a hash would hold a node per key. Statements
    // mostly ask in the order the rows were read, so the entry after the last one found is tried first.
    std::vector<Entry> m_entries;
    std::size_t m_next = 0;
};

// The lock every connection holds on the file beside the database, taken exclusively without
// waiting and without opening the database: held while the database file is replaced, so that no
// station keeps working on the file that goes away. Throws Error(InUse) while a connection is open.
class DatabaseLock {
public:
    explicit DatabaseLock(const QString& databasePath);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

private:
    int m_fd = -1;
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& m_connection;
    bool m_done = false;
};

// Key-only update: the row is located by its key columns alone, so the last save wins; when no
// row matches, DeletedRowError is thrown.
void updateByKey(Connection& connection, const QString& table, const Fields& key, const Fields& values);
void insertRow(Connection& connection, const QString& table, const Fields& values);
int deleteByKey(Connection& connection, const QString& table, const Fields& key);

// Quotes an identifier written by the program (never a value).
QString quoteIdentifier(const QString& name);
// A name as searches compare it: without case and accents. Every connection has it as the SQL
// function orv_fold(), so "orv_fold(Name) LIKE orv_fold(?)" finds "Forlì" from "FORLI" or "forlì".
QString foldForSearch(const QString& text);
// Escapes a typed text for "LIKE ? ESCAPE '\'" as a prefix search.
QString likePrefix(const QString& typed);

} // namespace db
