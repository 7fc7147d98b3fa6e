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

QString phone(const QString& field, int n)
{
    QStringView number(field);
    const qsizetype slash = number.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        number = number.mid(slash + 1);
    while (!number.isEmpty() && number.front() == QLatin1Char(' '))
        number = number.mid(1);
    number = number.left(n);
    while (!number.isEmpty() && number.back() == QLatin1Char(' '))
        number.chop(1);
    return number.toString();
}

QVariant unlessEmpty(const QString& value)
{
    return value.isEmpty() ? QVariant() : QVariant(value);
}

qint64 leadingWhole(const QString& field)
{
    return interoArrotondato(numeroIniziale(field), std::numeric_limits<qint32>::min(),
                             std::numeric_limits<qint32>::max());
}

struct Key {
    QString grupOpe;
    qint32 operatore;
    qint16 componente;
    explicit Key(const Campi& f)
        : grupOpe(testo(f[0], 1))
        , operatore(numero32(f[1]))
        , componente(numero16(f[2]))
    {
    }
    QVariantList values() const { return {grupOpe, operatore, componente}; }
};

// The copy of a compo.tx1 record among the promoting entities' seats; Email is left as it is.
class PromotoriCopy {
public:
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
    void write(const Key& key, const Campi& f)
    {
        const QString tipo = testo(f[3], 2), denominazione = testo(f[4], 100), comune = testo(f[5], 6),
                      cap = testo(f[6], 5), indirizzo = testo(f[7], 50), pref = testo(f[8], 4),
                      tel = phone(f[9], PromotoriPhoneWidth), prefFax = testo(f[10], 10),
                      fax = phone(f[11], PromotoriPhoneWidth), stato = testo(f[13], 30), citta = testo(f[14], 30);
        const qint32 ateco = codice(f[15]);
        // Added when missing, else changed. (A replacing insert would cost a statement journal per row.)
        m_write.run(key.grupOpe, key.operatore, key.componente, tipo, denominazione, comune, cap, indirizzo, pref, tel,
                    prefFax, fax, stato, citta, QString(), ateco);
    }

private:
    db::PreparedStatement m_write;
};

// For "only when not empty" on a telephone column: the condition looks at the field itself.
QVariant phoneUnlessEmpty(const QString& field, int width)
{
    return testo(field, 10).isEmpty() ? QVariant() : QVariant(phone(field, width));
}

} // namespace

QString SeatRecords::EstraiNumero(const QString& text)
{
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    return trimBlanks(slash < 0 ? text : text.mid(slash + 1));
}

void SeatRecords::CaricaComponenti(const QString& path, const QString& table, StartupProgress* progress)
{
    const QString step = QStringLiteral("durante il caricamento dei dati anagrafici dei COMPONENTI");
    InstallationLoad::caricaFile(step, QStringLiteral("COMPONENTE"), progress, [&](qint64& count) {
        db::Connection& connection = shell::DE::CorsiDB();
        TextLines lines(path);
        if (progress)
            progress->startFile(path, table);
        db::PreparedStatement insert(
            connection, QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table) +
                            QStringLiteral(" (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, "
                                           "Cap, Indirizzo, Tel, Fax, Cod_Quartiere, StatoEstero, CittaEstero, Email, "
                                           "Riferimento, ID_ATECO_2007) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                           "?, '', '', ?)"));
        PromotoriCopy copy(connection);
        Campi f;
        QString line;
        while (lines.next(line)) {
            SpezzaRecord(trimBlanks(line), f);
            const Key key(f);
            insert.run(key.grupOpe, key.operatore, key.componente, testo(f[3], 2), testo(f[4], 100), testo(f[5], 6),
                       testo(f[6], 5), testo(f[7], 50), phone(f[9], CorsiCompoPhoneWidth),
                       phone(f[11], CorsiCompoPhoneWidth), leadingWhole(f[12]), testo(f[13], 30), testo(f[14], 30),
                       codice(f[15]));
            copy.write(key, f);
            ++count;
            if (progress)
                progress->setCount(count);
        }
    });
}

bool SeatRecords::AggCorsiCompo(const QString& path, const QString& table)
{
    const bool companies = table == PromotoriCompo;
    qint64 count = 0;
    try {
        db::Connection& connection = shell::DE::CorsiDB();
        const QStringList lines = TextFile::readLines(path);
        const QString quoted = db::quoteIdentifier(table);
        const QString where = QStringLiteral(" WHERE GrupOpe = ? AND Operatore = ? AND Componente = ?");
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
        db::PreparedStatement update(connection, QStringLiteral("UPDATE ") + quoted + updateSql + where);
        std::optional<PromotoriCopy> copy;
        if (!companies)
            copy.emplace(connection);

        Campi f;
        for (const QString& line : lines) {
            SpezzaRecord(trimBlanks(line), f);
            const Key key(f);
            const bool exists = find.scalar(key.values()).toLongLong() > 0;
            QVariantList values =
                key.values() + QVariantList{testo(f[3], 2), testo(f[4], 100), testo(f[5], 6), testo(f[7], 50)};
            if (companies) {
                const int phoneWidth = PromotoriPhoneWidth;
                values << (exists ? unlessEmpty(testo(f[6], 5)) : QVariant(testo(f[6], 5)))
                       << (exists ? phoneUnlessEmpty(f[9], phoneWidth) : QVariant(phone(f[9], 10)))
                       << (exists ? phoneUnlessEmpty(f[11], phoneWidth) : QVariant(phone(f[11], 10)))
                       << unlessEmpty(testo(f[12], 30)) << unlessEmpty(testo(f[13], 30))
                       << unlessEmpty(testo(f[14], 80)) << unlessEmpty(testo(f[15], 30)) << codice(f[16]);
            } else if (exists) {
                values << unlessEmpty(testo(f[6], 5)) << phoneUnlessEmpty(f[9], CorsiCompoPhoneWidth)
                       << phoneUnlessEmpty(f[11], CorsiCompoPhoneWidth)
                       << (trimBlanks(f[12]).isEmpty() ? QVariant() : QVariant(leadingWhole(f[12])))
                       << unlessEmpty(testo(f[13], 30)) << unlessEmpty(testo(f[14], 30)) << codice(f[15]);
            } else {
                values << testo(f[6], 5) << phone(f[9], 10) << phone(f[11], 10) << leadingWhole(f[12])
                       << testo(f[13], 30) << testo(f[14], 30) << codice(f[15]);
            }
            if (exists)
                update.exec(values + key.values());
            else
                insert.exec(values);
            if (copy)
                copy->write(key, f);
            ++count;
        }
    } catch (const RuntimeError& e) {
        ui::critical(e.loaderMessage(QStringLiteral("durante il caricamento dei dati anagrafici del COMPONENTE/I")),
                     QStringLiteral("Aggiornamento Base Dati - AggCorsiCompo"));
        return false;
    } catch (const db::Error& e) {
        ui::critical(RuntimeError(e).loaderMessage(
                         QStringLiteral("durante il caricamento dei dati anagrafici del COMPONENTE/I")),
                     QStringLiteral("Aggiornamento Base Dati - AggCorsiCompo"));
        return false;
    }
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
