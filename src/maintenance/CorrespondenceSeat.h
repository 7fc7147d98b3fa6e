#pragma once

#include <QString>

namespace maintenance {

// The correspondence seat of an operator (Corrispondenza): by default its legal seat, the CorsiCompo
// row with TipoCompo "SL" (the lowest seat number when there are several).
class CorrespondenceSeat {
public:
    // The legal seat's number as text, "0" when there is none. With the mode "Installazione" a missing
    // legal seat is reported, the installation is undone and the program ends.
    static QString SedeLegaleOperatore(const QString& grupOpe, qint32 operatore, const QString& modo);
    // Sets every operator's correspondence seat, in CorsiOper and PromotoriSostenitori_Oper. With
    // "Installazione" the first operator (in key order) without a legal seat ends the program as above.
    // Throws db::Error.
    static void AggiornaCorrispondenza(const QString& modo);
    // Register update: for each operator of the file whose row has no correspondence seat yet (Null or 0),
    // sets it to the legal seat, or 0 when there is none. Returns false after showing its message when the
    // file is empty or a line fails (an operator missing from the table included).
    static bool AggCorsiOperCorrisp(const QString& path, const QString& table, const QString& logPath);
};

} // namespace maintenance
