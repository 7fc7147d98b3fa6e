#pragma once

#include "db/Connection.h"

#include <QString>

namespace reg {

// Section 1.2 of an application as the proposing-entity window writes it: the thirty columns of the
// application row, the first twenty-two of which also go to the operator register. Built from the
// stored row (every column read Null-safe) or from the window's boxes, so the two compare directly.
struct OperatorRecord {
    QString GrupOpe;
    qint32 Operatore = 0;
    QString DenominazioneOp;
    QString TipoOper;
    QString CodFisc;
    qint32 Corrispondenza = 0;
    QString LegNome;
    QString LegComNasc;
    QString LegProvNasc;
    QString LegGGNasc;
    QString LegMMNasc;
    QString LegAAAANasc;
    QString ContIBAN;
    QString ContDesBanca;
    QString ContAge;
    QString ContIndirAge;
    QString ContNumCC;
    QString ContIntCC;
    QString ProvCCIAA;
    QString CodCCIAA;
    QString AnnoCCIAA;
    qint32 AttEcono = 0;
    bool ATS = false;
    QString A_GGPrece;
    QString A_MMPrece;
    QString A_AAAAPrece;
    QString A_DomPROV;
    QString A_DomPrece;
    QString A_Direttiva;
    QString A_AnnoDirettiva;

    // A Null column reads as the empty text or 0, so a box showing it empty is unchanged.
    static OperatorRecord fromRow(const db::Rows& rows, qsizetype row = 0);

    // The thirty application columns, in the order they are written.
    db::Fields domandeFields() const;
    // The twenty-two register columns, under the register's names.
    db::Fields registroFields() const;
};

// True when every compared value is equal, texts compared exactly (case and blanks count). Beside
// the pairs of the window's change check, the call and its year are compared too, so a change to
// them alone is not lost on leaving.
bool DatiInvariatiOp(const OperatorRecord& stored, const OperatorRecord& shown);

} // namespace reg
