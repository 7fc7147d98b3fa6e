#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The reference lists of the course window. Each filler answers the whole list, the empty item
// first, then one item per row: "code  description" with the code as the item's data (descriptions
// alone where the window shows no code). Database failures throw db::Error.
namespace courses {

struct Voce {
    QString testo;
    QVariant codice;
};

// The province's axes, measures and actions, as the plan window reads them; an empty parent code
// leaves its condition out.
QList<Voce> IniAsse(const QString& prov);
QList<Voce> IniMisura(const QString& prov, const QString& codAsse);
QList<Voce> IniAzione(const QString& prov, const QString& codAsse, const QString& codMisura);
// Recipients and schooling levels allowed for the action; empty codes give the empty item alone.
QList<Voce> IniDesta(const QString& codAsse, const QString& codMisura, const QString& codAzione);
QList<Voce> IniScol(const QString& codAsse, const QString& codMisura, const QString& codAzione);
QList<Voce> IniSetto();
QList<Voce> IniComp(const QString& codSetto);
QList<Voce> IniCert();
QList<Voce> IniCmbArea();
QList<Voce> IniCmbSottoArea(const QString& codArea);
QList<Voce> IniCmbFinalita();
// The qualifications' descriptions in their order, then "Altro".
QList<Voce> IniQualifica();
QString Altro();

// The parent code that filters a dependent list: the code of the chosen item, "0" when none.
QString CodicePadre(const QString& item);

// The action rule of a new course: every course of an application uses one axis, measure and action.
// azioniDomanda is the application's combination ("" without courses); the message when the chosen
// action breaks the rule.
std::optional<QString> RegolaAzione(const QString& azioniDomanda, const QString& asse, const QString& misura,
                                    const QString& azione);

// The plan's axis, measure and action as list items ("" each when the plan has no card).
struct AsseMisuraAzione {
    QString asse;
    QString misura;
    QString azione;
};
AsseMisuraAzione AzioniPiano(qint64 numDoma, const QString& pfa);

} // namespace courses
