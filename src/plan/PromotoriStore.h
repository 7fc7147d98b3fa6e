#pragma once

#include "db/Connection.h"

#include <QList>
#include <QSet>
#include <QString>

#include <utility>

namespace plan {

// The database side of the promoting-entities windows and their operator picker. Values are always
// bound; failures throw db::Error. Nothing is ever written to an application printed in final.
class PromotoriStore {
public:
    // An entity of the register: group letter and number.
    using Chiave = std::pair<QString, qint32>;

    // The entities of an application, in group and number order: NumDoma, Gruppo, Codice,
    // Denominazione (from the register), Promotore.
    static db::Rows elenco(const db::Connection& connection, qint32 numDoma);
    static qlonglong conta(const db::Connection& connection, qint32 numDoma);
    static bool elencato(const db::Connection& connection, qint32 numDoma, const QString& grupOpe, qint32 operatore);

    // A new entity row: not the promoter, no correspondence seat, e-mail or reference person.
    // Throws db::Error when the application is printed in final or already lists the entity.
    static void aggiungi(db::Connection& connection, qint32 numDoma, const QString& grupOpe, qint32 operatore);
    // Deletes the application's row of that entity; returns the rows deleted. Throws db::Error when
    // the application is printed in final.
    static int rimuovi(db::Connection& connection, qint32 numDoma, const QString& grupOpe, qint32 operatore);

    // The operator's other applications (any province) that list at least one entity, by number.
    static QList<qint32> domandeConSoggetti(const db::Connection& connection, qint32 numDoma, const QString& grupOpe,
                                            qint32 operatore);
    // Copies every entity row of application "da" into application "a", keeping promoter flag,
    // correspondence seat, e-mail and reference person, in one transaction: all rows or none. An
    // entity that "a" lists already (added meanwhile by another station) keeps its own row. Returns
    // the rows added. Throws db::Error (nothing copied) when "a" is printed in final.
    static int importa(db::Connection& connection, qint32 da, qint32 a);

    static bool stampata(const db::Connection& connection, qint32 numDoma);
    static void rifiutaSeStampata(const db::Connection& connection, qint32 numDoma);

    // The register of promoting and supporting entities, in group and number order, all groups for
    // an empty group: GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, ProgrSedeLeg.
    static db::Rows registro(const db::Connection& connection, const QString& gruppo);

    enum class Criterio {
        DenominazioneContiene, // the name contains the text, without regard to case and accents
        CodFiscContiene,       // the tax code contains the text
        CodFiscUguale,         // the tax code is the text
    };
    // Keys of the register rows (within the group, all for an empty group) that meet the criterion.
    // The typed text is a literal: quotes, "%" and "_" are characters like any other.
    static QSet<Chiave> trova(const db::Connection& connection, const QString& gruppo, Criterio criterio,
                              const QString& testo);
};

} // namespace plan
