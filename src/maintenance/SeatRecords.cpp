/*
 * Loads and updates the seats of the register's members from compo.tx1, splitting each record line
 * into fields and converting them with the FieldConversions helpers. For the installation,
 * CaricaComponenti inserts every record into the given table and upserts a copy into
 * PromotoriSostenitori_Compo through PromotoriCopy. For the database update, AggCorsiCompo adds
 * records whose key (GrupOpe, Operatore, Componente) is new and changes existing ones; where the
 * record leaves a field empty, it keeps the stored value. For the seats table it also writes the
 * same copy. Key and Seat hold views into the current record's fields, so each is built and used
 * within one record.
 */
#include "maintenance/SeatRecords.h"

#include "db/Connection.h"
#include "maintenance/FieldConversions.h"
#include "maintenance/InstallationLoad.h"
#include "maintenance/RecordLine.h"
#include "maintenance/RuntimeError.h"
#include "maintenance/StartupProgress.h"
#include "maintenance/TextFile.h"
#include "shell/DE.h"
#include "ui/Messages.h"

#include <limits>
#include <optional>

namespace maintenance {

namespace {

const QString PromotoriCompo = QStringLiteral("PromotoriSostenitori_Compo");
// Widths of the telephone columns, which an existing row receives whole up to them.
constexpr int CorsiCompoPhoneWidth = 20;
constexpr int PromotoriPhoneWidth = 10;

// The number after the last "/", its blanks removed, at most n characters: a part of the field.
QStringView phone(QStringView field, int n)
{
    // For example, with n = 10, "0521/ 234567" keeps " 234567" after the slash, drops the leading
    // blank and gives "234567". A field without "/" is used whole. The result views into field, so
    // field's text must outlive it.
    const qsizetype slash = field.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        field = field.mid(slash + 1);
    while (!field.isEmpty() && field.front() == QLatin1Char(' '))
        field = field.mid(1);
    return trimBlanks(field.left(n));
}

QVariant unlessEmpty(const QString& value)
{
    // An empty value becomes Null, which coalesce in the update statements turns into keeping the
    // stored value.
    return value.isEmpty() ? QVariant() : QVariant(value);
}

qint64 leadingWhole(QStringView field)
{
    // The number found at the field's start is rounded to a whole number, with the qint32 limits
    // passed to interoArrotondato as its range.
    return interoArrotondato(numeroIniziale(field), std::numeric_limits<qint32>::min(),
                             std::numeric_limits<qint32>::max());
}

// Views into the record's fields (a line split into views, or into texts), which must outlive them.
struct Key {
    QStringView grupOpe;
    qint32 operatore;
    qint16 componente;
    // Reads fields 0 to 2. grupOpe stays a view, so values() copies it into a QString before
    // binding.
    template <typename Fields>
    explicit Key(const Fields& f)
        : grupOpe(testo(QStringView(f[0]), 1))
        , operatore(numero32(f[1]))
        , componente(numero16(f[2]))
    {
    }
    // The order matches the WHERE clauses: GrupOpe, Operatore, Componente.
    QVariantList values() const { return {grupOpe.toString(), operatore, componente}; }
};

// The values a compo.tx1 record gives its seat's copy among the promoting entities, most of them
// shared with the seat itself, converted once.
struct Seat {
    Key key;
    // Field 12, the district code, has no place here; the seats table converts it separately.
    QStringView tipo, denominazione, comune, cap, indirizzo, pref, tel, prefFax, fax, stato, citta;
    qint32 ateco;
    // Reads fields 0 to 15, skipping 12. The telephones are cut to the copy's width of 10.
    template <typename Fields>
    explicit Seat(const Fields& f)
        : key(f)
        , tipo(testo(QStringView(f[3]), 2))
        , denominazione(testo(QStringView(f[4]), 100))
        , comune(testo(QStringView(f[5]), 6))
        , cap(testo(QStringView(f[6]), 5))
        , indirizzo(testo(QStringView(f[7]), 50))
        , pref(testo(QStringView(f[8]), 4))
        , tel(phone(f[9], PromotoriPhoneWidth))
        , prefFax(testo(QStringView(f[10]), 10))
        , fax(phone(f[11], PromotoriPhoneWidth))
        , stato(testo(QStringView(f[13]), 30))
        , citta(testo(QStringView(f[14]), 30))
        , ateco(codice(f[15]))
    {
    }
};

// The copy of a compo.tx1 record among the promoting entities' seats; Email is left as it is.
class PromotoriCopy {
public:
    // On a key already present, every listed column is overwritten. Email is not listed, so a new
    // row gets the column's default and an existing row keeps its own.
    explicit PromotoriCopy(db::Connection& connection)
        : m_write(connection,
                  QStringLiteral("INSERT INTO PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente, TipoCompo, "
                                 "Denominazione, CodComune, Cap, Indirizzo, Pref, Tel, PrefFax, Fax, StatoEstero, "
                                 "CittaEstero, Riferimento, ID_ATECO_2007) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, ?) ON CONFLICT (GrupOpe, Operatore, Componente) DO UPDATE SET GrupOpe = "
                                 "excluded.GrupOpe, TipoCompo = excluded.TipoCompo, Denominazione = "
                                 "excluded.Denominazione, CodComune = excluded.CodComune, Cap = excluded.Cap, "
                                 "Indirizzo = excluded.Indirizzo, Pref = excluded.Pref, Tel = excluded.Tel, PrefFax = "
                                 "excluded.PrefFax, Fax = excluded.Fax, StatoEstero = excluded.StatoEstero, "
                                 "CittaEstero = excluded.CittaEstero, Riferimento = excluded.Riferimento, "
                                 "ID_ATECO_2007 = excluded.ID_ATECO_2007"))
    {
    }
    void write(const Seat& seat)
    {
        // Added when missing, else changed. (A replacing insert would cost a statement journal per row.)
        m_write.run(seat.key.grupOpe, seat.key.operatore, seat.key.componente, seat.tipo, seat.denominazione,
                    seat.comune, seat.cap, seat.indirizzo, seat.pref, seat.tel, seat.prefFax, seat.fax, seat.stato,
                    seat.citta, QStringView(), seat.ateco);
    }

private:
    db::PreparedStatement m_write;
};

// For "only when not empty" on a telephone column: the condition looks at the field itself.
QVariant phoneUnlessEmpty(const QString& field, int width)
{
    // The test looks at the whole field, not at the number after the slash, so a field holding
    // only a prefix and "/" can give an empty string instead of Null.
    return testo(field, 10).isEmpty() ? QVariant() : QVariant(phone(field, width).toString());
}

} // namespace

QString SeatRecords::EstraiNumero(const QString& text)
{
    // For example, "02 / 1234" gives "1234"; text without "/" is trimmed whole.
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    return trimBlanks(slash < 0 ? text : text.mid(slash + 1));
}

void SeatRecords::CaricaComponenti(const QString& path, const QString& table, StartupProgress* progress)
{
    const QString step = QStringLiteral("durante il caricamento dei dati anagrafici dei COMPONENTI");
    // The lambda raises the counter that caricaFile passes in, once per record.
    InstallationLoad::caricaFile(step, QStringLiteral("COMPONENTE"), progress, [&](qint64& count) {
        db::Connection& connection = shell::DE::CorsiDB();
        TextLines lines(path);
        if (progress)
            progress->startFile(path, table);
        // Email and Riferimento are written as empty strings. The telephone columns here take up
        // to 20 characters, against 10 in the copy.
        db::PreparedStatement insert(
            connection, QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table) +
                            QStringLiteral(" (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, "
                                           "Cap, Indirizzo, Tel, Fax, Cod_Quartiere, StatoEstero, CittaEstero, Email, "
                                           "Riferimento, ID_ATECO_2007) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                           "?, '', '', ?)"));
        PromotoriCopy copy(connection);
        // The fields are bound as views into the line, which holds until the next one is read.
        VisteCampi f;
        QString line;
        while (lines.next(line)) {
            // Each line is trimmed and split into f, replacing the previous record's views.
            SpezzaRecord(trimBlanks(QStringView(line)), f);
            const Seat seat(f);
            // The insert comes before the copy, so a throwing insert leaves no copy of that
            // record. The district code is the field's leading number.
            insert.run(seat.key.grupOpe, seat.key.operatore, seat.key.componente, seat.tipo, seat.denominazione,
                       seat.comune, seat.cap, seat.indirizzo, phone(f[9], CorsiCompoPhoneWidth),
                       phone(f[11], CorsiCompoPhoneWidth), leadingWhole(f[12]), seat.stato, seat.citta, seat.ateco);
            copy.write(seat);
            ++count;
            if (progress)
                progress->setCount(count);
        }
    });
}

bool SeatRecords::AggCorsiCompo(const QString& path, const QString& table)
{
    // The companies table has its own field layout: StatoEstero at 12, CittaEstero at 13, Email at
    // 14, Riferimento at 15 and the ATECO code at 16, with no district code.
    const bool companies = table == PromotoriCompo;
    qint64 count = 0;
    try {
        db::Connection& connection = shell::DE::CorsiDB();
        // The whole file is read before any row is written.
        const QStringList lines = TextFile::readLines(path);
        const QString quoted = db::quoteIdentifier(table);
        const QString where = QStringLiteral(" WHERE GrupOpe = ? AND Operatore = ? AND Componente = ?");
        // find counts the rows with the record's key, which chooses between update and insert.
        db::PreparedStatement find(connection, QStringLiteral("SELECT count(*) FROM ") + quoted + where);
        // Columns after the key, in the order of the values below; coalesce keeps a stored value where the
        // record gives none.
        const QString insertSql =
            companies ? QStringLiteral(" (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, "
                                       "Indirizzo, Cap, Tel, Fax, StatoEstero, CittaEstero, Email, Riferimento, "
                                       "ID_ATECO_2007) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      : QStringLiteral(" (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, "
                                       "Indirizzo, Cap, Tel, Fax, Cod_Quartiere, StatoEstero, CittaEstero, Email, "
                                       "Riferimento, ID_ATECO_2007) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                       "'', '', ?)");
        db::PreparedStatement insert(connection, QStringLiteral("INSERT INTO ") + quoted + insertSql);
        const QString updateSql =
            companies
                ? QStringLiteral(" SET GrupOpe = ?, Operatore = ?, Componente = ?, TipoCompo = ?, "
                                 "Denominazione = ?, CodComune = ?, Indirizzo = ?, Cap = coalesce(?, Cap), "
                                 "Tel = coalesce(?, Tel), Fax = coalesce(?, Fax), "
                                 "StatoEstero = coalesce(?, StatoEstero), CittaEstero = coalesce(?, CittaEstero), "
                                 "Email = coalesce(?, Email), Riferimento = coalesce(?, Riferimento), "
                                 "ID_ATECO_2007 = ?")
                : QStringLiteral(" SET GrupOpe = ?, Operatore = ?, Componente = ?, TipoCompo = ?, "
                                 "Denominazione = ?, CodComune = ?, Indirizzo = ?, Cap = coalesce(?, Cap), "
                                 "Tel = coalesce(?, Tel), Fax = coalesce(?, Fax), "
                                 "Cod_Quartiere = coalesce(?, Cod_Quartiere), "
                                 "StatoEstero = coalesce(?, StatoEstero), CittaEstero = coalesce(?, CittaEstero), "
                                 "ID_ATECO_2007 = ?");
        // The SET values come first and the key last, matching the bound list values +
        // key.values().
        db::PreparedStatement update(connection, QStringLiteral("UPDATE ") + quoted + updateSql + where);
        std::optional<PromotoriCopy> copy;
        // Only the seats table gets the copy; updating the companies table writes none.
        if (!companies)
            copy.emplace(connection);

        Campi f;
        for (const QString& line : lines) {
            SpezzaRecord(trimBlanks(line), f);
            const Key key(f);
            const bool exists = find.scalar(key.values()).toLongLong() > 0;
            // In the file the order is CodComune (5), Cap (6), Indirizzo (7), but the statements
            // take Indirizzo before Cap, so field 7 is bound before field 6.
            QVariantList values =
                key.values() + QVariantList{testo(f[3], 2), testo(f[4], 100), testo(f[5], 6), testo(f[7], 50)};
            if (companies) {
                const int phoneWidth = PromotoriPhoneWidth;
                // For an existing row, an empty Cap or telephone becomes Null and keeps the stored
                // value, while a new row takes them as they are. The later fields become Null when
                // empty in both cases.
                values << (exists ? unlessEmpty(testo(f[6], 5)) : QVariant(testo(f[6], 5)))
                       << (exists ? phoneUnlessEmpty(f[9], phoneWidth) : QVariant(phone(f[9], 10).toString()))
                       << (exists ? phoneUnlessEmpty(f[11], phoneWidth) : QVariant(phone(f[11], 10).toString()))
                       << unlessEmpty(testo(f[12], 30)) << unlessEmpty(testo(f[13], 30))
                       << unlessEmpty(testo(f[14], 80)) << unlessEmpty(testo(f[15], 30)) << codice(f[16]);
            } else if (exists) {
                values << unlessEmpty(testo(f[6], 5)) << phoneUnlessEmpty(f[9], CorsiCompoPhoneWidth)
                       << phoneUnlessEmpty(f[11], CorsiCompoPhoneWidth)
                       << (trimBlanks(f[12]).isEmpty() ? QVariant() : QVariant(leadingWhole(f[12])))
                       << unlessEmpty(testo(f[13], 30)) << unlessEmpty(testo(f[14], 30)) << codice(f[15]);
            } else {
                // A new row takes every field as given, and a blank district code still goes
                // through leadingWhole.
                values << testo(f[6], 5) << phone(f[9], 10).toString() << phone(f[11], 10).toString()
                       << leadingWhole(f[12]) << testo(f[13], 30) << testo(f[14], 30) << codice(f[15]);
            }
            if (exists)
                update.exec(values + key.values());
            else
                insert.exec(values);
            // Seat(f) converts the record again with the copy's widths.
            if (copy)
                copy->write(Seat(f));
            ++count;
        }
    } catch (const RuntimeError& e) {
        // The first failing record ends the loop. Rows written before it stay in the caller's open
        // transaction, which AggiornaOperatori does not commit when this returns false.
        ui::critical(e.loaderMessage(QStringLiteral("durante il caricamento dei dati anagrafici del COMPONENTE/I")),
                     QStringLiteral("Aggiornamento Base Dati - AggCorsiCompo"));
        return false;
    } catch (const db::Error& e) {
        ui::critical(RuntimeError(e).loaderMessage(
                         QStringLiteral("durante il caricamento dei dati anagrafici del COMPONENTE/I")),
                     QStringLiteral("Aggiornamento Base Dati - AggCorsiCompo"));
        return false;
    }
    // A file without any record line reaches here with count 0 and is refused. The message names
    // the file after the table.
    if (count == 0) {
        ui::critical(companies
                         ? QStringLiteral("ATTENZIONE: il file Componenti.txt contenente le anagrafiche dei "
                                          "Componenti dei soggetti Promotosi Sostenitori da aggiornare risulta "
                                          "vuoto. Impossibile continuare l'operazione di aggiornamento.")
                         : QStringLiteral("ATTENZIONE: il file Compo.TX1 contenente le anagrafiche dei Componenti "
                                          "da aggiornare risulta vuoto. Impossibile continuare l'operazione di "
                                          "aggiornamento."),
                     QStringLiteral("Aggiornamento Base Dati"));
        return false;
    }
    return true;
}

} // namespace maintenance
