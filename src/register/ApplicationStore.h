#pragma once

#include "db/Connection.h"

#include <QList>
#include <QString>

namespace reg {

// The database side of the application list: operators, provinces, the applications of one
// operator in one province, deletion and the writing of a new application. Values are always
// bound; database failures throw db::Error.
class ApplicationStore {
public:
    struct Operator {
        QString grupOpe;
        qint64 operatore = 0;
        QString denominazione;
    };
    struct Province {
        QString prov;
        QString sigProv;
        QString desProv;
    };
    struct Application {
        qint32 numDoma = 0;
        qint64 domanda = 0;
        bool stampata = false;
        bool trasmessa = false;
    };

    // The only province the list offers.
    static QString provinciaOfferta() { return QStringLiteral("001"); }

    // Every operator of the register, by group and number.
    static QList<Operator> operatori(const db::Connection& connection);
    // The offered provinces, by abbreviation and name.
    static QList<Province> province(const db::Connection& connection);
    // The applications of one operator in one province, by province name and progressive number.
    static QList<Application> domande(const db::Connection& connection, const QString& grupOpe, qint64 operatore,
                                      const QString& prov);

    enum class DeleteResult { Deleted, Missing, Printed };
    // Deletes only the Domande row; an application printed in final is never deleted, whatever the
    // caller believed.
    static DeleteResult eliminaDomanda(db::Connection& connection, qint32 numDoma);

    // 1 + the highest Domanda of the operator in the province; 1 when there is none.
    static qint64 prossimaDomanda(const db::Connection& connection, const QString& grupOpe, qint64 operatore,
                                  const QString& prov);

    enum class CreateResult { Created, MissingOperator, MissingLegalSeat };
    // Writes the new application in one transaction: its leading columns, the operator's register
    // data and its legal seat (the first 'SL' seat). When the register row or the legal seat is
    // missing nothing is written. A number already in use throws db::Error.
    static CreateResult creaDomanda(db::Connection& connection, qint32 numDoma, const QString& grupOpe,
                                    qint64 operatore, const QString& prov);

    // Domande column <- register column, named once.
    static const QList<std::pair<QString, QString>>& colonneOperatore();
    static const QList<std::pair<QString, QString>>& colonneSedeLegale();
};

} // namespace reg
