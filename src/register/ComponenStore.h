#pragma once

#include "db/Connection.h"
#include "register/ListItem.h"

#include <QList>
#include <QString>

namespace reg {

// The database side of the legal-seat window. Values are always bound; failures throw db::Error.
class ComponenStore {
public:
    // The contact data the window saves for a seat, with the seat's key.
    struct Contatti {
        QString grupOpe;
        qint32 operatore = 0;
        qint32 componente = 0;
        QString cap;
        QString tel;
        QString fax;
        QString email;
        QString riferimento;
        QString pec;
    };

    // The operator's seats of QryCompo by number: its legal seats, or all of them.
    static db::Rows sedi(const db::Connection& connection, const QString& grupOpe, qint32 operatore,
                         bool soloSediLegali);
    // One seat of QryCompo (empty when gone).
    static db::Rows sede(const db::Connection& connection, const QString& grupOpe, qint32 operatore, qint32 componente);
    // The seat's whole register row, kept to put it back if another station deletes it.
    static db::Rows rigaSede(const db::Connection& connection, const QString& grupOpe, qint32 operatore,
                             qint32 componente);
    // Seat types: code and "code  description", in key order.
    static QList<ListItem> tipiCompo(const db::Connection& connection);
    // The legal seat's contact columns of the application (CAP, Tel, Fax, Email, Riferimento, PECSL).
    static db::Rows contattiDomanda(const db::Connection& connection, qint32 numDoma);

    // The operator's lowest and highest seat number; 0 when there is none or the look-up fails.
    static qint32 PrimoComponente(const db::Connection& connection, const QString& grupOpe, qint32 operatore);
    static qint32 UltimoComponente(const db::Connection& connection, const QString& grupOpe, qint32 operatore);

    // The legal seat's contacts into the application row; a missing application row is an
    // ordinary error (3021): the seat row is the one the user may put back.
    static void salvaDomanda(db::Connection& connection, qint32 numDoma, const Contatti& contatti);
    // The contacts into the seat's register row; the seat type is never written. Throws
    // db::DeletedRowError when the row is gone.
    static void salvaSede(db::Connection& connection, const Contatti& contatti);
    // Puts the seat's whole register row back as it was read.
    static void reinserisciSede(db::Connection& connection, const db::Rows& riga);
};

} // namespace reg
