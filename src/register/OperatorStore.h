#pragma once

#include "db/Connection.h"
#include "register/ListItem.h"
#include "register/OperatorRecord.h"

#include <QList>
#include <QString>

namespace reg {

// The database side of the proposing-entity window. Values are always bound; failures throw
// db::Error.
class OperatorStore {
public:
    // The code of the region itself among the bodies an earlier application was presented to.
    static QString codiceRegione() { return QStringLiteral("VLD"); }
    static QString descrizioneRegione() { return QStringLiteral("REGIONE VALDORIA"); }

    // The application's row of QryDomande; empty when the application is gone.
    static db::Rows domanda(const db::Connection& connection, qint32 numDoma);
    // The application's whole Domande row, kept to put it back if another station deletes it.
    static db::Rows rigaDomande(const db::Connection& connection, qint32 numDoma);

    // The four lists, without their empty first item, in key order.
    static QList<ListItem> tipiOperatore(const db::Connection& connection, const QString& grupOpe);
    static QList<ListItem> sediOperatore(const db::Connection& connection, const QString& grupOpe, qint32 operatore);
    static QList<ListItem> attivitaEconomiche(const db::Connection& connection);
    static QList<ListItem> provinceDomanda(const db::Connection& connection);
    // Item text of a seat of the correspondence list.
    static QString testoSede(const QVariant& componente, const QVariant& denominazione, const QVariant& tipoCompo,
                             const QVariant& indirizzo);

    // Members of the application's temporary association.
    static int ContaOperAttOp(const db::Connection& connection, qint32 numDoma);
    static void EliminaOperAtt(db::Connection& connection, qint32 numDoma);

    // Birth place: a commune (with its province abbreviation), a foreign state, or neither. Names
    // compare without regard to case, accented letters included.
    enum class Luogo { Comune, StatoEstero, NonTrovato };
    struct EsitoLuogo {
        Luogo luogo = Luogo::NonTrovato;
        QString sigProv;
    };
    static EsitoLuogo cercaLuogoNascita(const db::Connection& connection, const QString& nome);

    // The thirty application columns. Throws db::DeletedRowError when the row is gone, db::Error when
    // the application is printed in final.
    static void salvaDomanda(db::Connection& connection, qint32 numDoma, const OperatorRecord& record);
    // The twenty-two register columns. An operator the register no longer holds is an ordinary
    // error (3021), not a deleted row: the application row is the one the user may put back.
    static void salvaRegistro(db::Connection& connection, const QString& grupOpe, qint32 operatore,
                              const OperatorRecord& record);
    // Puts the whole application row back as it was read.
    static void reinserisciDomanda(db::Connection& connection, const db::Rows& riga);

    // Throws db::Error (SQLITE_READONLY) when the application is printed in final.
    static void rifiutaSeStampata(const db::Connection& connection, qint32 numDoma);
};

} // namespace reg
