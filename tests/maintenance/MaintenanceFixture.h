#pragma once

#include "ProgramFolder.h"
#include "db/Connection.h"
#include "maintenance/TextFile.h"
#include "shell/DE.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

// Texts in failures as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace test {

// Cp1252 files in the program folder and quick looks at the database.
inline void writeLines(const ProgramFolder& folder, const QString& name, const QStringList& lines)
{
    QDir().mkpath(QFileInfo(folder.filePath(name)).absolutePath());
    maintenance::TextFile::writeLines(folder.filePath(name), lines);
}

inline bool fileExists(const ProgramFolder& folder, const QString& name)
{
    return QFileInfo::exists(folder.filePath(name));
}

inline qlonglong count(const QString& table)
{
    return shell::DE::CorsiDB().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

inline QVariant valueOf(const QString& sql, const QVariantList& params = {})
{
    return shell::DE::CorsiDB().scalar(sql, params);
}

// Copies a folder of the sample data set (resources/sample/<part>) into the program folder.
inline void copySample(const ProgramFolder& folder, const QString& part)
{
    const QDir source(QStringLiteral(ORV_SAMPLE_DIR "/") + part);
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), folder.filePath(name));
}

// A '#' record line as the central service writes it: "#", the fields joined by "#,#", and "#".
inline QString recordLine(const QStringList& fields)
{
    return QLatin1Char('#') + fields.join(QStringLiteral("#,#")) + QLatin1Char('#');
}

// A '#' record line of a register file, its fields given by name in the order of the file's layout; a
// field not given is empty.
class Record {
public:
    explicit Record(const QStringList& layout)
        : m_layout(layout)
        , m_values(layout.size())
    {
    }
    Record& set(const QString& field, const QString& value)
    {
        const qsizetype index = m_layout.indexOf(field);
        if (index < 0)
            throw std::invalid_argument("no field " + field.toStdString() + " in this layout");
        m_values[index] = value;
        return *this;
    }
    QString line() const { return recordLine(m_values); }

private:
    QStringList m_layout;
    QStringList m_values;
};

// The layouts of the register files: oper.tx1, compo.tx1 and the company download's Componenti.txt.
inline const QStringList OperLayout = {
    QStringLiteral("GrupOpe"),    QStringLiteral("Operatore"),   QStringLiteral("Denominazione"),
    QStringLiteral("TipoOper"),   QStringLiteral("CodFisc"),     QStringLiteral("LegNome"),
    QStringLiteral("LegComNasc"), QStringLiteral("LegProvNasc"), QStringLiteral("DataNascita"),
    QStringLiteral("ProvCCIAA"),  QStringLiteral("CodCCIAA"),    QStringLiteral("AnnoCCIAA"),
    QStringLiteral("AttEcono")};
inline const QStringList CompoLayout = {
    QStringLiteral("GrupOpe"),       QStringLiteral("Operatore"),     QStringLiteral("Componente"),
    QStringLiteral("TipoCompo"),     QStringLiteral("Denominazione"), QStringLiteral("CodComune"),
    QStringLiteral("Cap"),           QStringLiteral("Indirizzo"),     QStringLiteral("Pref"),
    QStringLiteral("Tel"),           QStringLiteral("PrefFax"),       QStringLiteral("Fax"),
    QStringLiteral("Cod_Quartiere"), QStringLiteral("StatoEstero"),   QStringLiteral("CittaEstero"),
    QStringLiteral("ID_ATECO_2007")};
inline const QStringList ComponentiLayout = {
    QStringLiteral("GrupOpe"),     QStringLiteral("Operatore"),     QStringLiteral("Componente"),
    QStringLiteral("TipoCompo"),   QStringLiteral("Denominazione"), QStringLiteral("CodComune"),
    QStringLiteral("Cap"),         QStringLiteral("Indirizzo"),     QStringLiteral("Pref"),
    QStringLiteral("Tel"),         QStringLiteral("PrefFax"),       QStringLiteral("Fax"),
    QStringLiteral("StatoEstero"), QStringLiteral("CittaEstero"),   QStringLiteral("Email"),
    QStringLiteral("Riferimento"), QStringLiteral("ID_ATECO_2007")};

// Records that load cleanly, each field with a value of its own.
inline Record operRecord(int number)
{
    return Record(OperLayout)
        .set(QStringLiteral("GrupOpe"), QStringLiteral("A"))
        .set(QStringLiteral("Operatore"), QString::number(number))
        .set(QStringLiteral("Denominazione"), QStringLiteral("NOME SRL"))
        .set(QStringLiteral("TipoOper"), QStringLiteral("01"))
        .set(QStringLiteral("CodFisc"), QStringLiteral("CF01"))
        .set(QStringLiteral("LegNome"), QStringLiteral("ROSSI MARIO"))
        .set(QStringLiteral("LegComNasc"), QStringLiteral("MORLAN"))
        .set(QStringLiteral("LegProvNasc"), QStringLiteral("MR"))
        .set(QStringLiteral("DataNascita"), QStringLiteral("05031970"))
        .set(QStringLiteral("ProvCCIAA"), QStringLiteral("PC"))
        .set(QStringLiteral("CodCCIAA"), QStringLiteral("7654321"))
        .set(QStringLiteral("AnnoCCIAA"), QStringLiteral("1999"))
        .set(QStringLiteral("AttEcono"), QStringLiteral("7"));
}
inline Record seatRecord(int number)
{
    return Record(CompoLayout)
        .set(QStringLiteral("GrupOpe"), QStringLiteral("A"))
        .set(QStringLiteral("Operatore"), QString::number(number))
        .set(QStringLiteral("Componente"), QStringLiteral("1"))
        .set(QStringLiteral("TipoCompo"), QStringLiteral("SL"))
        .set(QStringLiteral("Denominazione"), QStringLiteral("SEDE"))
        .set(QStringLiteral("CodComune"), QStringLiteral("001001"))
        .set(QStringLiteral("Cap"), QStringLiteral("10901"))
        .set(QStringLiteral("Indirizzo"), QStringLiteral("Via Roma 1"))
        .set(QStringLiteral("Pref"), QStringLiteral("0199"))
        .set(QStringLiteral("Tel"), QStringLiteral("0199/ 4551234"))
        .set(QStringLiteral("PrefFax"), QStringLiteral("0198"))
        .set(QStringLiteral("Fax"), QStringLiteral("0198/ 4559876"))
        .set(QStringLiteral("Cod_Quartiere"), QStringLiteral("3"))
        .set(QStringLiteral("StatoEstero"), QStringLiteral("FRANCIA"))
        .set(QStringLiteral("CittaEstero"), QStringLiteral("PARIGI"))
        .set(QStringLiteral("ID_ATECO_2007"), QStringLiteral("855"));
}

// A company's seat as the company download carries it.
inline Record companySeatRecord(int number)
{
    return Record(ComponentiLayout)
        .set(QStringLiteral("GrupOpe"), QStringLiteral("E"))
        .set(QStringLiteral("Operatore"), QString::number(number))
        .set(QStringLiteral("Componente"), QStringLiteral("1"))
        .set(QStringLiteral("TipoCompo"), QStringLiteral("SL"))
        .set(QStringLiteral("Denominazione"), QStringLiteral("OFFICINA"))
        .set(QStringLiteral("CodComune"), QStringLiteral("001015"))
        .set(QStringLiteral("Cap"), QStringLiteral("10915"))
        .set(QStringLiteral("Indirizzo"), QStringLiteral("Via Uno 1"))
        .set(QStringLiteral("Pref"), QStringLiteral("0199"))
        .set(QStringLiteral("Tel"), QStringLiteral("0199/ 4551234"))
        .set(QStringLiteral("PrefFax"), QStringLiteral("0198"))
        .set(QStringLiteral("Fax"), QStringLiteral("0198/ 4559876"))
        .set(QStringLiteral("StatoEstero"), QStringLiteral("FRANCIA"))
        .set(QStringLiteral("CittaEstero"), QStringLiteral("PARIGI"))
        .set(QStringLiteral("Email"), QStringLiteral("sede@officina.it"))
        .set(QStringLiteral("Riferimento"), QStringLiteral("ROSSI"))
        .set(QStringLiteral("ID_ATECO_2007"), QStringLiteral("855"));
}

// A field one character longer than a column that keeps its characters first to last (from 1, after
// the prefix), and what the column keeps of it: the last character kept is "K", the one past it "X".
struct Cut {
    QString given;
    QString kept;
};
inline Cut cut(int last, int first = 1, const QString& prefix = {})
{
    const QString given = prefix + QString(last - 1, QLatin1Char('w')) + QStringLiteral("KX");
    return {given, given.mid(prefix.size() + first - 1, last - first + 1)};
}
// A telephone field, prefix "/" number, whose number is cut at the last character.
inline Cut phoneCut(int last)
{
    return cut(last, 1, QStringLiteral("+39/0199/ "));
}

// A value read back from the database, Null told apart from the empty text.
inline QString shown(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("<Null>") : value.toString();
}

// A column of the row of an operator (or of its first seat) of a register table, shown as above.
inline QString columnOf(const char* table, const char* column, int operatore)
{
    return shown(valueOf(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM ") +
                             QLatin1String(table) + QStringLiteral(" WHERE Operatore = ?"),
                         {operatore}));
}

// A value a column holds after a load, in the row of an operator (or of its first seat).
struct Stored {
    const char* table;
    const char* column;
    int operatore;
    const char* value;
};
inline void expectStored(const QList<Stored>& rows)
{
    for (const Stored& row : rows) {
        SCOPED_TRACE(std::string(row.table) + "." + row.column + " " + std::to_string(row.operatore));
        EXPECT_EQ(columnOf(row.table, row.column, row.operatore), QLatin1String(row.value));
    }
}

// A column, the record field it is made from, and what the first installation keeps of a field one
// character too long.
struct InstallationCase {
    const char* table;
    const char* column;
    const char* field;
    Cut value;
};

// Runs the cases through one installation file, after the other records: for each case a row given a
// field too long, and one given it empty, which stores the empty text. load(lines) loads the file, in one
// transaction as in the installation.
template <typename MakeRecord, typename Load>
void runInstallationCases(const QList<InstallationCase>& cases, MakeRecord record, const QStringList& others, Load load)
{
    QStringList lines = others;
    for (int i = 0; i < int(cases.size()); ++i) {
        const QString field = QLatin1String(cases.at(i).field);
        lines << record(100 + i).set(field, cases.at(i).value.given).line() << record(200 + i).set(field, {}).line();
    }
    {
        db::Transaction transaction(shell::DE::CorsiDB());
        load(lines);
        transaction.commit();
    }
    for (int i = 0; i < int(cases.size()); ++i) {
        const InstallationCase& c = cases.at(i);
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(columnOf(c.table, c.column, 100 + i), c.value.kept);
        EXPECT_EQ(columnOf(c.table, c.column, 200 + i), QString());
    }
}

// How an update writes a column when the record's field is empty.
enum class WhenEmpty {
    Written,        // the empty text, into a new row and an existing one
    Kept,           // an existing row keeps its value; a new row gets the empty text
    KeptNullWhenNew // not written: an existing row keeps its value, a new row has none
};

// A column, the record field it is made from, what a new and an existing row keep of a field one
// character too long, and what an empty field does.
struct UpdateCase {
    const char* table;
    const char* column;
    const char* field;
    Cut newRow;
    Cut existingRow;
    WhenEmpty empty;
    const char* before; // the existing row's value
};

// Runs the cases through one update file, after the other records: for each case a new and an existing
// row given a field too long, and an existing and a new row given it empty. store(number) puts an existing row in
// place, load(lines) runs the update.
template <typename MakeRecord, typename Store, typename Load>
void runUpdateCases(const QList<UpdateCase>& cases, MakeRecord record, const QStringList& others, Store store,
                    Load load)
{
    // As in the update, one transaction.
    db::Transaction transaction(shell::DE::CorsiDB());
    QStringList lines = others;
    for (int i = 0; i < int(cases.size()); ++i) {
        const UpdateCase& c = cases.at(i);
        const QString field = QLatin1String(c.field);
        store(200 + i);
        store(300 + i);
        lines << record(100 + i).set(field, c.newRow.given).line()
              << record(200 + i).set(field, c.existingRow.given).line() << record(300 + i).set(field, {}).line()
              << record(400 + i).set(field, {}).line();
    }
    ASSERT_TRUE(load(lines));
    transaction.commit();
    for (int i = 0; i < int(cases.size()); ++i) {
        const UpdateCase& c = cases.at(i);
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(columnOf(c.table, c.column, 100 + i), c.newRow.kept);
        EXPECT_EQ(columnOf(c.table, c.column, 200 + i), c.existingRow.kept);
        EXPECT_EQ(columnOf(c.table, c.column, 300 + i),
                  c.empty == WhenEmpty::Written ? QString() : QString::fromLatin1(c.before));
        EXPECT_EQ(columnOf(c.table, c.column, 400 + i),
                  c.empty == WhenEmpty::KeptNullWhenNew ? QStringLiteral("<Null>") : QString());
    }
}

// The names of the files of a folder (sorted).
inline QStringList filesIn(const QString& path)
{
    return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace test
