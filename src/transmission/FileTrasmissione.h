#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace transmission {

class RecordCancelletto;

// The transmission file of one application: the '#' record lines Z, A, B, I, J, K, L, O, E and the
// end line "#Z#,#EOF#", Windows-1252 with CR LF. It only reads the database. The lines are written
// to a temporary file renamed into place once complete, so a failed writing leaves no file under
// the file's name (an older file of that name is removed too, as the writing replaces it).
class FileTrasmissione {
public:
    // folder: where the file goes (the program folder), with or without a trailing "/".
    explicit FileTrasmissione(QString folder);

    // Names, writes and completes the file of numDoma; returns its name without folder, or the
    // empty text after a failure, which every step has already reported through ui::Messages.
    QString Nomina_e_Crea(qint32 numDoma);

    // "ORVANTESKAL_6_<NumDoma>.<GrupOpe><Operatore>", "DEBUG_" in front with the command line DEBUG;
    // the empty text (reported) when the application is missing.
    QString NomeFile(qint32 numDoma);

private:
    using Righe = QList<QByteArray>;
    using Corpo = std::function<void(qint32, Righe&)>;

    // Runs one writer: its lines, or false once it has shown why it stopped.
    bool scrivi(const QString& procedura, qint32 numDoma, const Corpo& corpo, Righe& righe);

    RecordCancelletto prefisso(QChar lettera, qint32 numDoma) const;
    RecordCancelletto prefissoRichiedente(QChar lettera, qint32 numDoma) const;

    void ScriviRec_Z(qint32 numDoma, Righe& righe);
    void ScriviRec_A(qint32 numDoma, Righe& righe);
    void ScriviRec_B(qint32 numDoma, Righe& righe);
    void ScriviRec_I(qint32 numDoma, Righe& righe);
    void ScriviRec_J(qint32 numDoma, Righe& righe);
    void ScriviRec_K(qint32 numDoma, Righe& righe);
    void ScriviRec_L(qint32 numDoma, Righe& righe);
    void ScriviRec_O(qint32 numDoma, Righe& righe);
    void ScriviRec_E(qint32 numDoma, Righe& righe);

    QString m_folder;
    QString m_dataCreazione; // yyyymmdd, the same in every record of one file
    QVariant m_grupOpeNome;  // read by NomeFile, for record Z
    QVariant m_operatoreNome;
    QVariant m_grupOpe; // read by ScriviRec_B, for records J, K, L and E
    QVariant m_operatore;
};

// The single entry of the callers: writes application numDoma's file into the program folder
// (gPathApp) and keeps its name in gNomeFileTrasm (the empty text while writing and after a failure).
// True when the file is complete.
bool CreaFile(qint32 numDoma);

// The same into folder; *fileName (when given) receives the name without folder, or the empty text.
bool ScriviFileTrasmissione(const QString& folder, qint32 numDoma, QString* fileName = nullptr);

// The conversions of the file's fields.
// Amount: "###########0.00" rounded half away from zero on the decimal value, "." before the cents.
QString Importo(double valore);
// The first "," among the characters before the last one turned into ".".
QString VirgolaInPunto(const QString& testo);
// Year, month and day joined, a one-character day or month getting a leading "0".
QString DataAAAAMMGG(const QString& giorno, const QString& mese, const QString& anno);
// "10", "20" or "30" for the three purposes, the empty text for any other (or Null).
QString CodiceFinalita(const QVariant& finalita);

} // namespace transmission
