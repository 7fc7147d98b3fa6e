#pragma once

#include "db/Connection.h"

#include <QString>
#include <QStringList>

// The rows of an application's temporary association (CorsiOperAtt) and what the member and seat
// pickers read of the register. Values bound; failures throw db::Error; nothing is written for an
// application printed in final (db::Error with code plan::SolaLettura).
namespace plan {

// Grid rows: NumDoma, GrupOpe, Operatore, Denominazione, Capofila ("x" or ""), Componente,
// TipoErogazione. capofilaPrima: the lead row first, then by group and number (after a command);
// otherwise by group and number only (after a plan load).
db::Rows righeATS(qint32 numDoma, bool capofilaPrima);

// Adds the member's seatless row, or reuses the one it has (its name read again from the register).
void aggiungiMembro(qint32 numDoma, const QString& grupOpe, qint64 operatore);
void eliminaRigaATS(qint32 numDoma, const QString& grupOpe, qint64 operatore, qint64 componente);

enum class EsitoSede { Salvata, Duplicata };
// Moves the member's row of sedePrec to the new seat with the delivery type and lead flag; a row
// that another station removed is added again. Duplicata, with nothing changed, when the member
// already holds the new seat.
EsitoSede SalvaDatiSedeAccreditata(qint32 numDoma, const QString& grupOpe, qint64 operatore, qint64 nuovaSede,
                                   bool capofila, qint64 sedePrec, const QString& tipoErogazione);
int ContaSediEnte(qint32 numDoma, const QString& grupOpe, qint64 operatore);

// Member picker: "G  N  Name" for every register operator by group and number, each operator once.
QStringList vociOperatori();
// The operator has a seat in the application's territorial scope (codAreaTerr '6'), or is the
// applicant and has its legal seat.
bool OperatoreInAmbito(const QString& grupOpe, qint64 operatore, const QString& grupRichiedente,
                       qint64 operRichiedente);
// Seat picker lines of the member's qualifying seats, by seat number.
QStringList righeSedi(const QString& grupOpe, qint64 operatore, const QString& grupRichiedente, qint64 operRichiedente);
// One seat line: number to 5, name cut to 20 with "." or " " to 21, address, commune, joined by " - ".
QString rigaSede(qint64 componente, const QString& nome, const QString& indirizzo, const QString& comune);

} // namespace plan
